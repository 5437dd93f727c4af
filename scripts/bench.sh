#!/usr/bin/env bash
# Builds the benchmarks in Release, in a build folder of their own (build-bench), and runs each
# with three repetitions. Every benchmark runs its work and its baseline in turns and prints the
# median of its repetitions' ratios to the baseline, with the lowest and the highest. Arguments name
# the benchmarks to run (Chart_bench …); none runs them all. BENCH_CPUS (a taskset list, e.g. 2-7)
# pins the build and the runs to those cores; BENCH_JOBS limits the build's jobs. The report
# benchmarks run on about 100,000 and about 1,000,000 bookings; the agencies they generate are kept
# in the build folder (bench/agencies/, one file per shape and order) and copied by later runs, so
# only the first run pays for generating them.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BENCH_BUILD_DIR:-$SRC/build-bench}
JOBS=${BENCH_JOBS:-$(nproc)}
REPETITIONS=${BENCH_REPETITIONS:-3}
PIN=()
[[ -n ${BENCH_CPUS:-} ]] && PIN=(taskset -c "$BENCH_CPUS")
cd "$SRC"

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$SRC CCACHE_NOHASHDIR=true
export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen

mkdir -p "$BUILD"
"${PIN[@]}" cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_BUILD_BENCH=ON \
  >"$BUILD/configure.log" || { cat "$BUILD/configure.log"; exit 1; }
mapfile -t ALL < <(cd bench && ls ./*_bench.cpp | sed 's|^\./||; s|\.cpp$||')
if (($#)); then BENCHES=("$@"); else BENCHES=("${ALL[@]}"); fi
"${PIN[@]}" ninja -C "$BUILD" -j "$JOBS" "${BENCHES[@]}"

for bench in "${BENCHES[@]}"; do
  echo "== $bench"
  "${PIN[@]}" "$BUILD/bench/$bench" --benchmark_repetitions="$REPETITIONS"
done
