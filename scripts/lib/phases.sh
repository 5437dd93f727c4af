# Times the phases of a script run. Source this file, run each step as `phase <name> <command…>`
# and call `print_phases` at the end (also from an EXIT trap, so a failed run shows where the time
# went). `phase` returns its command's exit code; phases may run in background subshells, as their
# lines are kept in a file. A command runs as the left side of `||`, where bash turns "set -e" off
# for all of it: a function run as a phase returns each failure itself.

PHASES_START=$(date +%s)
PHASE_LOG=$(mktemp /tmp/brelvo-phases.XXXXXX)

phase() {  # name command...
    local name=$1 start rc=0
    shift
    start=$(date +%s)
    echo "== $name"
    "$@" || rc=$?
    printf '%-36s %6ss%s\n' "$name" "$(( $(date +%s) - start ))" \
        "$([ "$rc" = 0 ] || echo "  (failed: $rc)")" >>"$PHASE_LOG"
    return "$rc"
}

# A line of its own under the timings (what a phase counted).
phase_note() {
    echo "$*" >>"$PHASE_LOG"
}

print_phases() {
    echo "== phase timings (wall clock, $(nproc) cores)"
    sed 's/^/   /' "$PHASE_LOG"
    printf '   %-36s %6ss\n' total "$(( $(date +%s) - PHASES_START ))"
    rm -f "$PHASE_LOG"
}

# ccache's count of compile steps that missed the cache so far.
ccache_misses() {
    ccache --print-stats 2>/dev/null | awk -F'\t' '$1 == "cache_miss" {print $2}'
}
