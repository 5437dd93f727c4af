#!/usr/bin/env bash
# Builds the benchmarks in Release, in a build folder of their own (build-bench), and runs each
# with three repetitions. Every benchmark runs its work and its baselines in turns, each side once
# before the timed turns (its first run, printed apart), and prints the median of its repetitions'
# ratios to the baseline, with the lowest and the highest. Growth is measured the same way: the
# 1M agency and the 100k agency in turns in one run ("1M÷100k"), as is the 1M agency with one block
# of 3,650 days against without it ("1M+block÷1M") and the free checks with the statement trace on
# against off. Arguments name the benchmarks to run (Chart_bench …); none runs them all, or on a
# server those able to run there. At the end every line with an aim is repeated as a summary (also
# kept in the build folder's bench-summary-<engine>.txt). Each engine's logs have a folder of their
# own (bench-logs/<engine>), so runs on two engines side by side keep their figures apart.
#
# BRELVO_BENCH_ENGINE=mysql|firebird runs the database benchmarks against the MariaDB or Firebird
# server that BRELVO_TEST_MYSQL / BRELVO_TEST_FIREBIRD name (source the env.sh that
# scripts/dev-servers.sh writes; start them with BRELVO_MARIADB_BUFFER_POOL=1G for the 1M agencies,
# whose bookings MariaDB reads from its buffer pool only, as SQLite reads its file from the system's
# cache: the script prints the server's buffer pool and warns below 1G, as the shared test servers
# run with 64M); unset, on SQLite. BENCH_CPUS (a taskset list, e.g. 2-7) pins the
# build and the runs to those cores; BENCH_JOBS limits the build's jobs; BENCH_REPETITIONS sets
# the repetitions; BENCH_FILTER (a regular expression, e.g. 'booking-date|^Chart') runs only the
# benchmarks it matches, so that a server run skips the agencies of other orders, which take long
# to generate there. The benchmarks that start the program as a process (StartUp_bench,
# SaveDuringFirstStart_bench) run under Xvfb (xvfb-run), as its chart is clicked through the X
# server; without xvfb-run they fail.
#
# The report benchmarks run on about 100,000 and about 1,000,000 bookings; the agencies they
# generate are kept in the build folder (bench/agencies/, one file per shape and order) and copied
# by later runs, on a server as databases named brelvo_bench_<key> that later runs use in place,
# so only the first run pays for generating them.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BENCH_BUILD_DIR:-$SRC/build-bench}
JOBS=${BENCH_JOBS:-$(nproc)}
REPETITIONS=${BENCH_REPETITIONS:-3}
ENGINE=${BRELVO_BENCH_ENGINE:-}
PIN=()
[[ -n ${BENCH_CPUS:-} ]] && PIN=(taskset -c "$BENCH_CPUS")
cd "$SRC"

case ${ENGINE,,} in
'' | sqlite) ENGINE=sqlite ;;
mysql | mariadb)
  [[ -n ${BRELVO_TEST_MYSQL:-} ]] || { echo "BRELVO_TEST_MYSQL is not set (source the servers' env.sh)" >&2; exit 1; }
  # user:password@host:port; a server whose buffer pool cannot hold the 1M agencies reads them
  # from its files, and its figures are not those of an agency's server.
  [[ $BRELVO_TEST_MYSQL =~ ^([^:]*):([^@]*)@([^:]*):([0-9]+) ]] || { echo "BRELVO_TEST_MYSQL: user:password@host:port" >&2; exit 1; }
  POOL=$(mariadb --no-defaults -h "${BASH_REMATCH[3]}" -P "${BASH_REMATCH[4]}" -u "${BASH_REMATCH[1]}" \
    -p"${BASH_REMATCH[2]}" -N -e 'SELECT @@innodb_buffer_pool_size' 2>/dev/null || echo 0)
  echo "MariaDB buffer pool: $((POOL / 1048576)) MB"
  ((POOL >= 1073741824)) || echo "warning: the buffer pool is below 1G; start the servers with BRELVO_MARIADB_BUFFER_POOL=1G" >&2 ;;
firebird)
  [[ -n ${BRELVO_TEST_FIREBIRD:-} ]] || { echo "BRELVO_TEST_FIREBIRD is not set (source the servers' env.sh)" >&2; exit 1; } ;;
*) echo "BRELVO_BENCH_ENGINE: mysql, firebird or sqlite" >&2; exit 1 ;;
esac

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache} CCACHE_BASEDIR=$SRC CCACHE_NOHASHDIR=true
export TZ=Europe/Berlin QT_QPA_PLATFORM=offscreen
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

mkdir -p "$BUILD"
"${PIN[@]}" cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRELVO_BUILD_BENCH=ON \
  >"$BUILD/configure.log" || { cat "$BUILD/configure.log"; exit 1; }
if (($#)); then
  BENCHES=("$@")
elif [[ $ENGINE != sqlite ]]; then
  BENCHES=(ReportForm_bench FreeChecks_bench ReportStatistics_bench ResultList_bench PaymentList_bench ChartLoad_bench
    StartUpChecks_bench StartUp_bench)
else
  mapfile -t BENCHES < <(cd bench && ls ./*_bench.cpp | sed 's|^\./||; s|\.cpp$||')
fi
"${PIN[@]}" ninja -C "$BUILD" -j "$JOBS" "${BENCHES[@]}"

LOGS=$BUILD/bench-logs/$ENGINE
mkdir -p "$LOGS"
FAILED=()
for bench in "${BENCHES[@]}"; do
  echo "== $bench ($ENGINE)"
  LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
  RUN=("${PIN[@]}")
  if [[ $bench == StartUp_bench || $bench == SaveDuringFirstStart_bench ]]; then
    if ! command -v xvfb-run >/dev/null; then
      echo "FAILED: $bench clicks the program through an X server: install xvfb (scripts/install-packages.sh)" \
        | tee "$LOGS/$bench.log"
      FAILED+=("$bench")
      continue
    fi
    RUN+=(env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24")
  fi
  FILTER=()
  [[ -n ${BENCH_FILTER:-} ]] && FILTER=(--benchmark_filter="$BENCH_FILTER")
  # A benchmark that fails (a start with a window over its chart, say) fails the script, after
  # the others and the summary.
  "${RUN[@]}" "$BUILD/bench/$bench" --benchmark_repetitions="$REPETITIONS" "${FILTER[@]}" 2>&1 \
    | tee "$LOGS/$bench.log" || FAILED+=("$bench")
  echo "machine's load (1, 5, 15 minutes; $(nproc) cores): $LOAD_BEFORE before, $(cut -d' ' -f1-3 /proc/loadavg) after" \
    | tee -a "$LOGS/$bench.log"
done

SUMMARY=$BUILD/bench-summary-$ENGINE.txt
{
  echo "== Summary ($ENGINE, $(date -u +%FT%TZ), $(git -C "$SRC" rev-parse --short HEAD))"
  for bench in "${BENCHES[@]}"; do
    grep -h -e '(aim' -e 'ms against' -e 'first list' -e 'build beside' -e 'longest wait' -e "machine's load" -e 'FAILED' \
      -e '/ LaterStartWindowFloor:' \
      "$LOGS/$bench.log" | sed "s|^|$bench: |" || true
  done
} | tee "$SUMMARY"
if ((${#FAILED[@]})); then
  echo "failed: ${FAILED[*]}" >&2
  exit 1
fi
