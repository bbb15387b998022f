#!/usr/bin/env bash
# Runs the hosted workflow's Linux job here as its runner would: the job's
# own steps, read from the workflow file, in order, as root, in a bare
# Debian 12 root as small as the container image the job names, with a
# clone of this clone's last commit as the checkout, owned by another user
# as the runner's workspace is. It fails as the job would, naming the first
# step that failed and its exit code. What it leaves: the kit that the
# Windows jobs fetch, copied into OUTPUT_DIR once its member times are
# found to be the commit's.
#
#   tools/job.sh [--fresh] DEBIAN_ROOT_SCRIPT OUTPUT_DIR
#
# DEBIAN_ROOT_SCRIPT runs a command in a Debian root (`--suite bookworm
# --bare --root DIR`), making it with debootstrap first when DIR holds none.
# A pristine bare root is kept and copied for each run; --fresh makes it
# anew first. The job's root stays after the run for a look inside, until
# the next. Needs root, the network (apt, npm) and several minutes.
#
# Stand-ins for the steps that use an action: the checkout is the clone;
# an upload of an artefact checks that its paths hold files, as its
# `if-no-files-found` says. A step or a job with anything else that only a
# hosted runner gives (another action or shell, an expression) fails the
# run, naming it, rather than being run otherwise than it would be.
set -euo pipefail

fresh=()
[ "${1:-}" = --fresh ] && { fresh=(--fresh); shift; }
[ $# -eq 2 ] || { echo "usage: job.sh [--fresh] DEBIAN_ROOT_SCRIPT OUTPUT_DIR" >&2; exit 2; }
debian_root=$(realpath "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
job=linux
[ "$(id -u)" -eq 0 ] || { echo "job: needs root (debootstrap, mounts, chroot)" >&2; exit 2; }

# The roots, and an empty folder as the current one of the root's script,
# which mounts it inside.
base=/var/tmp/zelvimo-job
pristine=$base/pristine-root
root=$base/root
empty=$base/here
# The paths inside a container job: the workspace, the runner's temporary
# folder (its step scripts) and HOME.
workspace=/__w/zelvimo/zelvimo
temp=/__w/_temp
home=/github/home
# The hosted runner's user, who owns the workspace; the steps are root's.
runner_user=1001:1001

fail() { echo "job: $*" >&2; exit 1; }

# The workflow and the steps as the runner's clone of this commit has
# them: only what is committed is run.
commit=$(git -C "$top" rev-parse HEAD)
commit_time=$(git -C "$top" show -s --format=%ct "$commit")
[ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ] ||
  echo "job: the clone's changes that are not committed are not run" >&2
mkdir -p "$base"
workflow=$base/kit.yml
git -C "$top" show "$commit:.github/workflows/kit.yml" >"$workflow"
json=$(node "$here/workflow-lint/yaml-json.js" "$top/build/tools/workflow-lint" "$workflow")
linux=$(jq -e --arg job "$job" '.jobs[$job]' <<<"$json") || fail ".github/workflows/kit.yml has no job $job"
# What the stand-ins can honour; anything else fails the run by name.
unknown() {  # unknown WHAT JSON ALLOWED-KEYS...
  local what=$1 object=$2 extra
  shift 2
  extra=$(jq -r --args '[keys[] | select(IN($ARGS.positional[]) | not)] | join(", ")' "$@" <<<"$object")
  [ -z "$extra" ] || fail "no stand-in for $what's $extra"
}
unknown "job $job" "$linux" name runs-on container timeout-minutes env steps
image=$(jq -r '.container.image // .container // ""' <<<"$linux")
case "$image" in
  debian:12|debian:bookworm) ;;
  *) fail "job $job runs in '$image', not the Debian 12 image this root stands for" ;;
esac
[ "$(jq '[del(.steps[]?.if) | .. | strings | select(contains("${{"))] | length' <<<"$linux")" -eq 0 ] ||
  fail "job $job has an expression, which only a hosted runner evaluates"
job_minutes=$(jq -r '."timeout-minutes" // 360' <<<"$linux")
count=$(jq '.steps | length' <<<"$linux")
# Each step's condition, without the ${{ }} it may be written in.
condition() { jq -r '.if // "" | sub("^\\$\\{\\{ *(?<e>.*?) *\\}\\}$"; "\(.e)")' <<<"$1"; }
for ((i = 0; i < count; i++)); do
  step=$(jq ".steps[$i]" <<<"$linux")
  unknown "step $((i + 1))" "$step" name id run uses with if shell working-directory env timeout-minutes
  case "$(jq -r '.uses // "run"' <<<"$step")" in
    run|actions/checkout@*|actions/upload-artifact@*) ;;
    *) fail "no stand-in for step $((i + 1))'s uses: $(jq -r .uses <<<"$step")" ;;
  esac
  case "$(jq -r '.shell // ""' <<<"$step")" in
    ''|bash|sh) ;;
    *) fail "no stand-in for step $((i + 1))'s shell: $(jq -r .shell <<<"$step")" ;;
  esac
  case "$(condition "$step")" in
    ''|'success()'|'always()'|'failure()') ;;
    *) fail "no stand-in for step $((i + 1))'s if: $(jq -r .if <<<"$step")" ;;
  esac
done

# A process of an earlier run still inside the job's root is ended by its
# id before the root goes; then the root is a copy of the pristine one.
end_processes_in_root() {
  local proc pid left=()
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && left+=("${proc#/proc/}")
  done
  [ ${#left[@]} -eq 0 ] && return 0
  echo "job: ending what the job left running in its root: ${left[*]}" >&2
  kill "${left[@]}" 2>/dev/null || true
  sleep 2
  for pid in "${left[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
}
end_processes_in_root
rm -rf --one-file-system "$root"
if [ ${#fresh[@]} -gt 0 ] || [ ! -f "$pristine/.made" ]; then
  started=$(date +%s)
  mkdir -p "$empty"
  (cd "$empty" && "$debian_root" --suite bookworm --bare --root "$pristine" "${fresh[@]}" true)
  echo "job: a bare Debian 12 root made in $(( $(date +%s) - started )) s" >&2
fi
cp -a "$pristine" "$root"
mkdir -p "$root$workspace" "$root$temp" "$root$home"
chown "$runner_user" "$root$workspace" "$root/__w/zelvimo"

# Each step runs in the root by itself, in the workspace, with the
# runner's variables (JOBS passed on when given, for a shared machine).
in_root() {  # in_root SECONDS COMMAND...
  local seconds=$1
  shift
  (cd "$empty" && timeout --kill-after=30 "$seconds" "$debian_root" --suite bookworm --bare --root "$root" \
    env HOME="$home" CI=true GITHUB_ACTIONS=true GITHUB_WORKSPACE="$workspace" RUNNER_TEMP="$temp" \
      ${JOBS:+JOBS=$JOBS} "$@")
}

# The clone as the checkout makes one, of the one commit, trusted for its
# own git alone as the checkout's is; then all of it the runner's user's.
checkout() {
  local git=(git -c safe.directory="$root$workspace" -C "$root$workspace")
  "${git[@]}" init -q &&
    "${git[@]}" fetch -q --depth=1 "file://$top" "$commit" &&
    "${git[@]}" checkout -q --force --detach "$commit" &&
    chown -R "$runner_user" "$root$workspace"
}

upload() {  # upload STEP_JSON: an artefact's paths, each relative to the workspace
  local step=$1 missing=() pattern found when
  when=$(jq -r '.with."if-no-files-found" // "warn"' <<<"$step")
  while IFS= read -r pattern; do
    case "$pattern" in ''|'!'*) continue ;; esac
    found=$(cd "$root$workspace" && shopt -s nullglob globstar && for f in $pattern; do [ -e "$f" ] && { echo "$f"; break; }; done)
    [ -n "$found" ] || missing+=("$pattern")
  done < <(jq -r '.with.path' <<<"$step")
  [ ${#missing[@]} -eq 0 ] && return 0
  case "$when" in
    error) echo "job: no files found at ${missing[*]}" >&2; return 1 ;;
    warn) echo "job: warning: no files found at ${missing[*]}" >&2 ;;
  esac
}

run_step() {  # run_step STEP_JSON NUMBER SECONDS
  local step=$1 number=$2 seconds=$3 uses shell directory
  uses=$(jq -r '.uses // ""' <<<"$step")
  case "$uses" in
    actions/checkout@*) checkout; return ;;
    actions/upload-artifact@*) upload "$step"; return ;;
  esac
  jq -r '.run' <<<"$step" >"$root$temp/step-$number.sh"
  directory=$(jq -r '."working-directory" // "."' <<<"$step")
  # The runner's shells: bash -e unless named (sh where no bash is).
  case "$(jq -r '.shell // ""' <<<"$step")" in
    '') shell=(bash -e); [ -x "$root/bin/bash" ] || shell=(sh -e) ;;
    bash) shell=(bash --noprofile --norc -eo pipefail) ;;
    sh) shell=(sh -e) ;;
  esac
  local variables=()
  mapfile -t variables < <(jq -r --argjson job "$linux" '($job.env // {}) + (.env // {}) | to_entries[] | "\(.key)=\(.value)"' <<<"$step")
  in_root "$seconds" env "${variables[@]}" bash -c 'cd "$GITHUB_WORKSPACE" && cd "$1" && shift && exec "$@"' step \
    "$directory" "${shell[@]}" "$temp/step-$number.sh"
}

deadline=$(( $(date +%s) + job_minutes * 60 ))
failed=
for ((i = 0; i < count; i++)); do
  step=$(jq ".steps[$i]" <<<"$linux")
  name=$(jq -r --arg n "$((i + 1))" '.name // .run // .uses // $n' <<<"$step")
  case "$(condition "$step")" in
    ''|'success()') [ -z "$failed" ] || { echo "job: skipped: $name"; continue; } ;;
    'failure()') [ -n "$failed" ] || { echo "job: skipped: $name"; continue; } ;;
  esac
  seconds=$(( deadline - $(date +%s) ))
  step_minutes=$(jq -r '."timeout-minutes" // 0' <<<"$step")
  [ "$step_minutes" -eq 0 ] || [ $((step_minutes * 60)) -ge "$seconds" ] || seconds=$((step_minutes * 60))
  [ "$seconds" -gt 0 ] || { failed=${failed:-"the job ran past its $job_minutes minutes"}; break; }
  echo "job: ==== $name"
  started=$(date +%s)
  status=0
  run_step "$step" "$((i + 1))" "$seconds" || status=$?
  echo "job: ==== $name: exit code $status, $(( $(date +%s) - started )) s"
  if [ "$status" -ne 0 ] && [ -z "$failed" ]; then
    failed="step '$name' failed with exit code $status"
    [ "$status" -ne 124 ] || failed="step '$name' ran past its time limit"
  fi
done
end_processes_in_root
[ -z "$failed" ] || fail "$failed"

# The kit that the Windows jobs fetch: the artefacts that a job needing
# this one downloads, each the path of this job's upload of that name.
kits=$(jq -r --arg job "$job" '
  [.jobs[] | select(.needs == $job or (.needs | arrays | index($job))) | .steps[]
    | select((.uses // "") | startswith("actions/download-artifact@")) | .with.name] as $fetched
  | .jobs[$job].steps[] | select(.with.name as $name | $fetched | index($name)) | .with.path' <<<"$json")
[ -n "$kits" ] || fail "no job fetches an artefact of job $job"
while IFS= read -r kit; do
  zip=$root$workspace/$kit
  [ -f "$zip" ] || fail "no kit at $kit"
  # A zip's DOS times have two seconds' steps, read here in UTC as the
  # zip writes them.
  members=0
  while read -r stamp member; do
    members=$((members + 1))
    member_time=$(date -u -d "${stamp:0:8} ${stamp:9:2}:${stamp:11:2}:${stamp:13:2}" +%s)
    [ $(( member_time - commit_time )) -le 1 ] && [ $(( commit_time - member_time )) -le 1 ] ||
      fail "$kit: $member has the time $member_time, not the last commit's $commit_time"
  done < <(TZ=UTC0 zipinfo -T -s "$zip" | awk 'NF >= 8 && $1 ~ /^-/ { print $7, $8 }')
  [ "$members" -gt 0 ] || fail "$kit: no member read"
  cp "$zip" "$out/"
  echo "job: $out/$(basename "$kit"), its members at the last commit's time ($commit_time)"
done <<<"$kits"
echo "job: the job's steps passed on commit $commit"
