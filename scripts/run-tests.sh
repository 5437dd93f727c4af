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

STATE=$(mktemp -d /tmp/brelvo-tests.XXXXXX)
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

# Line tables are all a failing test's or a sanitizer's stack trace needs, at a fraction of the
# full debug information's compile and link time.
DEBUG_FLAGS=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1)
build debug "$BUILD" "${DEBUG_FLAGS[@]}" &
build_pid=$!
phase servers start_test_servers "$STATE"
wait "$build_pid"
build sanitize "$BUILD-sanitize" "${DEBUG_FLAGS[@]}" -DBRELVO_SANITIZE=ON

export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen BRELVO_REQUIRE_ENGINES=1
mkdir -p "$STATE/xdg" && chmod 0700 "$STATE/xdg" && export XDG_RUNTIME_DIR=$STATE/xdg
# The sanitized tests first, so the run closes on the summary of the whole suite.
run_tests() {  # ctest arguments...
  ctest "$@" --output-on-failure -j "$JOBS" --no-tests=error | tee "$STATE/ctest.log"
  local rc=${PIPESTATUS[0]}
  grep -E '^[0-9]+% tests passed|^Total Test time' "$STATE/ctest.log" >"$STATE.summary" || true
  return "$rc"
}
phase "tests sanitize" run_tests --test-dir "$BUILD-sanitize" -L sanitize
phase "tests debug" run_tests --test-dir "$BUILD"
