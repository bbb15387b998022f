# The two commands: `make run` starts the program, `make test` runs every
# test layer. Both install what they need first.
JOBS ?= $(shell nproc)

.PHONY: run test setup host host-asan win32 test-host test-asan test-win32 e2e clean

setup:
	@bash tools/setup.sh

# Configures a tree once; afterwards its build re-runs CMake when needed.
build/%/build.ninja: | setup
	cmake --preset $*

host: setup build/host/build.ninja
	cmake --build --preset host -j $(JOBS)

host-asan: setup build/host-asan/build.ninja
	cmake --build --preset host-asan -j $(JOBS)

win32: setup build/win32/build.ninja
	cmake --build --preset win32 -j $(JOBS)

test-host: host
	ctest --preset host -j $(JOBS)

test-asan: host-asan
	ctest --preset host-asan -j $(JOBS)

test-win32: win32
	ctest --preset win32 -j $(JOBS)

test: test-host test-asan test-win32

run: win32
	bash tools/run.sh build/win32/zelvimo.exe

clean:
	rm -rf build
