#!/usr/bin/env bash
# Installs what is needed, builds, starts throwaway MariaDB and Firebird servers on 127.0.0.1 and
# runs every test under TZ=Europe/Berlin; then builds the sanitized tests and runs them too.
# Idempotent; needs root (or sudo) for the packages and the Firebird server.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$SRC/build}
JOBS=$(nproc)
cd "$SRC"

bash scripts/install-packages.sh test

STATE=$(mktemp -d /tmp/brelvo-tests.XXXXXX)
source scripts/lib/servers.sh
finish() {
  local rc=$?
  set +e
  stop_test_servers
  rm -rf "$STATE"
  exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT TERM

# ccache: a fresh clone in another folder still hits.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$SRC CCACHE_NOHASHDIR=true

build() {  # folder, extra cmake arguments...
  local dir=$1; shift
  mkdir -p "$dir"
  cmake -S "$SRC" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >"$dir/configure.log" \
    || { cat "$dir/configure.log"; return 1; }
  cmake --build "$dir" -j "$JOBS" >"$dir/build.log" 2>&1 || { grep -E -A5 'error|FAILED' "$dir/build.log" | head -80; return 1; }
  echo "built $dir"
}
build "$BUILD" &
build_pid=$!
start_test_servers "$STATE"
wait "$build_pid"
build "$BUILD-sanitize" -DBRELVO_SANITIZE=ON

export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen BRELVO_REQUIRE_ENGINES=1
mkdir -p "$STATE/xdg" && chmod 0700 "$STATE/xdg" && export XDG_RUNTIME_DIR=$STATE/xdg
# The sanitized tests first, so the run closes on the summary of the whole suite.
ctest --test-dir "$BUILD-sanitize" --output-on-failure -j "$JOBS" -L sanitize --no-tests=error
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --no-tests=error
