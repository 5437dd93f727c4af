#!/usr/bin/env bash
# Installs what is needed, builds, starts throwaway MariaDB and Firebird servers on 127.0.0.1 and
# runs every test under TZ=Europe/Berlin; then builds the sanitized tests and runs them too.
# Prints the wall time of each phase at the end. Idempotent; needs root (or sudo) for the packages
# and the Firebird server.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$SRC/build}
JOBS=$(nproc)
cd "$SRC"
source scripts/lib/phases.sh
source scripts/lib/servers.sh

# The servers keep their data in memory where there is room: creating a database per test then
# waits for no disk.
memory_folder_or_tmp() {
  local free_kb
  free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 {print $4}')
  if [ "${free_kb:-0}" -ge $(( 2 * 1024 * 1024 )) ]; then echo /dev/shm; else echo /tmp; fi
}
STATE=$(mktemp -d "$(memory_folder_or_tmp)/brelvo-tests.XXXXXX")
finish() {
  local rc=$?
  set +e
  stop_test_servers
  rm -rf "$STATE"
  print_phases
  # The run closes on the test summary, as a test runner's output does.
  [ -s "$STATE.summary" ] && cat "$STATE.summary"
  rm -f "$STATE.summary"
  exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT TERM

phase packages bash scripts/install-packages.sh test

# ccache: a fresh clone in another folder still hits.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$SRC CCACHE_NOHASHDIR=true

configure() {  # folder, extra cmake arguments...
  local dir=$1; shift
  mkdir -p "$dir"
  cmake -S "$SRC" -B "$dir" -G Ninja "$@" >"$dir/configure.log" || { cat "$dir/configure.log"; return 1; }
}
compile() {  # folder
  local dir=$1 misses_before
  misses_before=$(ccache_misses)
  cmake --build "$dir" -j "$JOBS" >"$dir/build.log" 2>&1 \
    || { grep -E -A5 'error|FAILED' "$dir/build.log" | head -80; return 1; }
  phase_note "   $(basename "$dir"): $(grep -c 'Building CXX object' "$dir/build.log") compile steps," \
    "$(( $(ccache_misses) - misses_before )) missed the cache${CCACHE_DISABLE:+ (cache disabled)}"
}
build() {  # name, folder, extra cmake arguments...
  local name=$1 dir=$2; shift 2
  phase "configure $name" configure "$dir" "$@" && phase "build $name" compile "$dir"
}

# clang with precompiled headers builds in half gcc's time. Line tables are all a failing test's
# or a sanitizer's stack trace needs, at a fraction of the full debug information's cost.
DEBUG_FLAGS=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1)
build debug "$BUILD" "${DEBUG_FLAGS[@]}" &
build_pid=$!
phase servers start_test_servers "$STATE"
wait "$build_pid"
build sanitize "$BUILD-sanitize" "${DEBUG_FLAGS[@]}" -DBRELVO_SANITIZE=ON

# The servers, the office, Xvfb and the print system are installed above: a test that cannot bring
# one of them up fails instead of skipping.
export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen BRELVO_REQUIRE_ENGINES=1 BRELVO_REQUIRE_OFFICE=1
mkdir -p "$STATE/xdg" && chmod 0700 "$STATE/xdg" && export XDG_RUNTIME_DIR=$STATE/xdg
# The sanitized tests first, so the run closes on the summary of the whole suite.
run_tests() {  # build folder, ctest arguments...
  local dir=$1; shift
  rm -rf "$dir/test-results"
  ctest --test-dir "$dir" "$@" --output-on-failure -j "$JOBS" --no-tests=error | tee "$STATE/ctest.log"
  local rc=${PIPESTATUS[0]}
  grep -E '^[0-9]+% tests passed|^Total Test time' "$STATE/ctest.log" >"$STATE.summary" || true
  count_test_cases "$dir/test-results" >>"$STATE.summary"
  return "$rc"
}
# ctest counts test programs' shards; their result files count the cases and name the skipped ones.
count_test_cases() {  # folder of GoogleTest result files
  local skipped
  cat "$1"/*.xml 2>/dev/null | grep -o '<testsuites [^>]*>' \
    | awk '{ for (i = 1; i <= NF; i++) if (split($i, kv, "\"") >= 2) n[kv[1]] += kv[2] }
           END { printf "%d test cases run, %d failed, %d disabled", n["tests="], n["failures="] + n["errors="], n["disabled="] }'
  skipped=$(skipped_test_cases "$1")
  printf ', %d skipped\n' "$(grep -c . <<<"$skipped")"
  [ -z "$skipped" ] || sed 's/^/  skipped: /' <<<"$skipped"
}
skipped_test_cases() {  # folder of GoogleTest result files
  cat "$1"/*.xml 2>/dev/null | grep -o '<testcase [^>]*result="skipped"[^>]*>' \
    | sed -E 's/.* name="([^"]*)".*/\1 &/; s/^([^ ]*) .* classname="([^"]*)".*/\2.\1/' | sort -u
}
phase "tests sanitize" run_tests "$BUILD-sanitize" -L sanitize
phase "tests debug" run_tests "$BUILD"
