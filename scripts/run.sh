#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. Its program folder (settings,
# connections and the SQLite database) is build-run/program unless BRELVO_HOME names another.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$SRC/build-run}
bash "$SRC/scripts/install-packages.sh" run
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$SRC CCACHE_NOHASHDIR=true
cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRELVO_BUILD_TESTS=OFF -DBRELVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target brelvo
exec "$BUILD/program/brelvo" "$@"
