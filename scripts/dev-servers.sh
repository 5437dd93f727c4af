#!/usr/bin/env bash
# For development: starts the test servers in the given folder, writes the variables that name
# them to <folder>/env.sh and keeps them running until interrupted.
set -euo pipefail
SRC=$(cd "$(dirname "$0")/.." && pwd)
source "$SRC/scripts/lib/servers.sh"
trap 'stop_test_servers' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
start_test_servers "${1:?usage: dev-servers.sh <folder>}"
printf 'export BRELVO_TEST_MYSQL=%q BRELVO_TEST_FIREBIRD=%q\n' "$BRELVO_TEST_MYSQL" "$BRELVO_TEST_FIREBIRD" >"$1/env.sh"
echo "servers up; source $1/env.sh"
wait
