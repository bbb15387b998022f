# The two commands: `make run` starts the program, `make test` runs every
# test layer. Both install what they need first. `make` alone lists the
# targets.
JOBS ?= $(shell nproc)
# Wine's runs wait on the platform more than they compute: on two cores,
# four kit runs at once take as long each as one alone. The Windows trees'
# tests run twice as many at once as there are jobs.
WINE_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))
TREES := host host-asan host-fuzz win32 clang-cl
SHELL := /bin/bash

.PHONY: help run test setup $(TREES) test-host test-asan test-win32 test-clang-cl test-fuzz \
	fuzz bench e2e test-inproc dist kit job clean

help:
	@echo "make run         build zelvimo.exe and run it under Wine (headless: a screenshot)"
	@echo "make test        every test layer: host, host-asan, win32 and clang-cl under Wine, a bounded fuzz run"
	@echo "make e2e         the end-to-end tests alone, with the driver's case lines"
	@echo "make test-inproc the in-process cases alone, under Wine"
	@echo "make fuzz        the fuzzer of the readout routines until stopped (FUZZ_ARGS for more options)"
	@echo "make bench       the benchmark under Wine (report in build/bench/)"
	@echo "make dist        the download: build/dist/zelvimo-1.0-win32.zip, checked"
	@echo "make kit         the test kit for any Windows: build/dist/zelvimo-1.0-win32-tests.zip"
	@echo "make job         the hosted workflow's Linux job, its own steps, in a bare Debian 12 root (as root;"
	@echo "                 minutes; not in make test); JOB_FRESH=1 makes the root anew; the kit in build/job/"
	@echo "make TREE        configure and build one tree: $(TREES)"
	@echo "make clean       remove build/"

setup:
	@bash tools/setup.sh

# Configures a tree once; afterwards its build re-runs CMake when needed.
build/%/build.ninja: | setup
	cmake --preset $*

$(TREES): %: setup build/%/build.ninja
	cmake --build --preset $* -j $(JOBS)

test-host: host
	ctest --preset host -j $(JOBS)

test-asan: host-asan
	ctest --preset host-asan -j $(JOBS)

test-win32: win32
	ctest --preset win32 -j $(WINE_JOBS)

# The program built in the Visual Studio dialect, judged by the win32
# tree's test programs.
test-clang-cl: clang-cl win32
	ctest --preset clang-cl -j $(WINE_JOBS)

# A bounded run of the fuzzer of the readout routines, about a minute.
test-fuzz: host-fuzz
	ctest --preset host-fuzz

# Every tree at once, each tested as soon as what it needs is built: the
# clang-cl tree's tests take the win32 tree's test programs, so they wait
# for that build, not for its tests, and the fuzzer's minute runs beside
# the Wine runs. Each tree's output goes to build/test-logs/TREE.log; at
# the end a tree that failed has its log printed whole, every other its
# ctest's closing lines, and make fails if any tree failed.
TEST_TREES := host host-asan win32 clang-cl host-fuzz
LOGS := build/test-logs

test: setup
	@rm -rf $(LOGS) && mkdir -p $(LOGS) && date +%s >$(LOGS)/start
	@$(MAKE) --no-print-directory -k -j $(words $(TEST_TREES) $(TEST_TREES)) \
		$(TEST_TREES:%=logged-test-%); status=$$?; \
	for tree in $(TEST_TREES); do \
		if [ -f $(LOGS)/$$tree.failed ]; then \
			echo "==== $$tree: failed; its whole log, $(LOGS)/$$tree.log:"; cat $(LOGS)/$$tree.log; \
		else \
			echo "==== $$tree:"; sed -n '/tests passed\|tests failed/,$$p' $(LOGS)/$$tree.log; \
		fi; \
	done; \
	echo "make test: $$(( $$(date +%s) - $$(cat $(LOGS)/start) )) s in all"; exit $$status

# One step of a tree's test run, its output in the tree's log, and a line
# saying when it ended; a step that fails marks its tree failed.
logged = { $(2); } >>$(LOGS)/$(1).log 2>&1 \
	&& echo "make test: $(1) $(3) at $$(( $$(date +%s) - $$(cat $(LOGS)/start) )) s" \
	|| { touch $(LOGS)/$(1).failed; echo "make test: $(1) FAILED to be $(3), see $(LOGS)/$(1).log"; exit 1; }

.PHONY: $(TEST_TREES:%=logged-build-%) $(TEST_TREES:%=logged-test-%)

# The win32 tree's tests take longest, so its build is the start of the
# longest way to the end: on a machine with few cores the other builds
# yield to it.
$(TEST_TREES:%=logged-build-%): logged-build-%:
	@$(call logged,$*,([ -f build/$*/build.ninja ] || cmake --preset $*) && \
		$(if $(filter win32,$*),,nice -n 10) cmake --build --preset $* -j $(JOBS),built)

# How many tests of a tree run at once; the fuzzer's bounded run is one
# test, a minute long.
tests_at_once = $(if $(filter win32 clang-cl,$(1)),-j $(WINE_JOBS),$(if $(filter host-fuzz,$(1)),,-j $(JOBS)))
$(TEST_TREES:%=logged-test-%): logged-test-%: logged-build-%
	@$(call logged,$*,ctest --preset $* $(call tests_at_once,$*),tested)

logged-test-clang-cl: logged-build-win32

# The fuzzer until stopped, in its build tree: what it learns is kept there
# for the next run, what it finds goes to build/host-fuzz/fuzz-artifacts/.
# More options, e.g. FUZZ_ARGS='-max_total_time=3600 -jobs=8'.
fuzz: host-fuzz
	cd build/host-fuzz && tests/fuzz/readout_fuzzer -artifact_prefix=fuzz-artifacts/ \
		$(FUZZ_ARGS) fuzz-corpus ../../tests/fuzz/corpus

# Under Wine, zelvimo.exe against the least program with the same window,
# both built here, alternated over several rounds; the report goes to
# build/bench/report.md. A benchmark: it never fails on time, and make
# test does not run it.
bench: win32
	bash tools/bench.sh build/win32 build/bench/report.md

# The real program under Wine, driven from outside, at each screen size; the
# driver's own lines, each behind the number of its screen size's test.
e2e: win32
	set -o pipefail; ctest --preset win32 -R e2e -j 6 -V | \
		grep -E '^[0-9]+: (screen|ok|FAIL|n/a|  |[0-9]+ passed)|tests passed|tests failed|Failed'

# The program's own code run case after case in a few processes under Wine.
test-inproc: win32
	ctest --preset win32 -R '^inproc' -j 6

run: win32
	bash tools/run.sh build/win32/zelvimo.exe

# The download, build/dist/zelvimo-1.0-win32.zip, made from the Windows
# build; the script shows that it is reproducible and that its sums verify.
dist: win32
	bash tools/dist.sh build/win32/zelvimo.exe build/dist

# The test kit, build/dist/zelvimo-1.0-win32-tests.zip: the program, the
# drivers and a runner that proves it on anyone's Windows and writes one
# report; tools/kit-report.sh reads a report that came back.
kit: win32
	bash tools/kit.sh build/win32 build/dist

# The hosted workflow's Linux job, run here as its runner would run it:
# its steps read from the workflow, as root, in a copy of a kept bare
# Debian 12 root made by DEBIAN_ROOT (JOB_FRESH=1 makes it anew), on a
# clone of the last commit; the kit it leaves goes to build/job/. Run it
# whenever the workflow or the set-up changes. It needs root, debootstrap
# and the network and takes many minutes, so make test does not run it.
DEBIAN_ROOT ?= ../shared/tools/debian-root.sh
job: setup
	bash tools/job.sh $(if $(JOB_FRESH),--fresh) $(DEBIAN_ROOT) build/job

clean:
	rm -rf build
