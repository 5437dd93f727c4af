# Throwaway MariaDB and Firebird servers on 127.0.0.1 for the tests. Source this file, call
# start_test_servers <state folder>, and stop_test_servers when done (also from a trap).
# Afterwards BRELVO_TEST_MYSQL and BRELVO_TEST_FIREBIRD name the servers (format in README.md).
# BRELVO_MARIADB_BUFFER_POOL sizes MariaDB's buffer pool (64M, enough for the tests); a benchmark of
# the 1M agencies wants one that holds their bookings, as an agency's server would have (1G).
# BRELVO_MARIADB_OPTIONS adds options to the MariaDB server's command line (a test's own server set
# as an administrator may set it, e.g. "--autocommit=0").

MDB_PID= FB_PID= SERVERS_DIR=

free_port() {  # a port no socket uses, below the range the system hands out to outgoing connections
  local port
  while :; do
    port=$(( 20000 + RANDOM % 12000 ))
    awk -v p="$(printf ':%04X' "$port")" 'substr($2, length($2) - 4) == p {found=1} END {exit !found}' \
      /proc/net/tcp /proc/net/tcp6 2>/dev/null || { echo "$port"; return; }
  done
}

wait_port() {  # host port seconds
  local end=$(( $(date +%s) + $3 ))
  until (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null; do
    [ "$(date +%s)" -lt "$end" ] || { echo "timeout waiting for $1:$2" >&2; return 1; }
    sleep 0.1
  done
}

# The pid of the process that holds the listening socket of a port, in the IPv4 or the IPv6 table;
# nothing while no socket listens on it.
listener_pid() {  # port
  local inode holder
  inode=$(awk -v p="$(printf '%04X' "$1")" '$2 ~ ":"p"$" && $4 == "0A" {print $10; exit}' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null)
  [ -n "$inode" ] || return 0
  holder=$(find /proc/[0-9]*/fd -lname "socket:\[$inode\]" -print -quit 2>/dev/null)
  holder=${holder#/proc/}
  echo "${holder%%/*}"
}

# Whether the process is the one started or a process of its own (a server that listens from a
# child).
descends_from() {  # pid ancestor
  local pid=$1
  while [ -n "$pid" ] && [ "$pid" -gt 1 ]; do
    [ "$pid" = "$2" ] && return 0
    pid=$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null)
  done
  return 1
}

# The process listening on a port must be the one we started (a foreign server could hold it). A
# server may answer on its local socket a moment before its port listens, so the listen is awaited.
check_listener() {  # port pid
  local holder end=$(( $(date +%s) + 30 ))
  while holder=$(listener_pid "$1"); [ -z "$holder" ]; do
    kill -0 "$2" 2>/dev/null || { echo "the server started as pid $2 ended before port $1 listened" >&2; return 1; }
    [ "$(date +%s)" -lt "$end" ] || { echo "nothing listens on port $1 after 30 s" >&2; return 1; }
    sleep 0.1
  done
  descends_from "$holder" "$2" && return 0
  echo "port $1 is held by pid $holder ($(cat "/proc/$holder/comm" 2>/dev/null)), not by the server started as pid $2" >&2
  return 1
}

start_mariadb() {
  local dir=$SERVERS_DIR/mariadb port
  # Every server starting up deletes the temporary tables it finds in its temporary folder: in a
  # folder shared with another server those are the other's tables in use, which fails its reads
  # and can crash it. So each server has a folder of its own.
  mkdir -p "$dir/data" "$dir/tmp"
  port=$(free_port)
  mariadb-install-db --no-defaults --user=root --datadir="$dir/data" --tmpdir="$dir/tmp" \
    --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1 \
    || { echo "mariadb-install-db failed" >&2; grep -i -m 5 'error' "$dir/install.log" >&2; tail -n 20 "$dir/install.log" >&2; return 1; }
  mariadbd --no-defaults --user=root --datadir="$dir/data" --tmpdir="$dir/tmp" --socket="$dir/mysqld.sock" \
    --pid-file="$dir/mysqld.pid" --bind-address=127.0.0.1 --port="$port" \
    --skip-name-resolve --innodb-buffer-pool-size="${BRELVO_MARIADB_BUFFER_POOL:-64M}" --max-connections=500 \
    ${BRELVO_MARIADB_OPTIONS:-} --log-error="$dir/error.log" >"$dir/stdout.log" 2>&1 &
  MDB_PID=$!
  # A machine busy with a build may take a minute to bring InnoDB up.
  local end=$(( $(date +%s) + 120 ))
  until mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; do
    kill -0 "$MDB_PID" 2>/dev/null || { echo "mariadbd died" >&2; tail -n 20 "$dir/error.log" >&2; return 1; }
    [ "$(date +%s)" -lt "$end" ] \
      || { echo "mariadbd did not answer within 120 s" >&2; tail -n 20 "$dir/error.log" >&2; return 1; }
    sleep 0.1
  done
  check_listener "$port" "$MDB_PID" || return 1
  # The test user creates and drops a database of its own for every test; it stands in for the
  # administrator of "/SETUPMYSQL", which creates users and grants them rights.
  mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot -e "
    CREATE USER IF NOT EXISTS 'brelvo'@'127.0.0.1' IDENTIFIED BY 'brelvo';
    GRANT ALL PRIVILEGES ON *.* TO 'brelvo'@'127.0.0.1' WITH GRANT OPTION;" || return 1
  export BRELVO_TEST_MYSQL="brelvo:brelvo@127.0.0.1:$port"
}

start_firebird() {
  local dir=$SERVERS_DIR/firebird port root
  root=/usr/lib/$(gcc -print-multiarch)/firebird/3.0
  mkdir -p "$dir/root" "$dir/lock" "$dir/tmp" "$dir/data"
  port=$(free_port)
  for f in "$root"/*; do ln -sfn "$f" "$dir/root/"; done
  rm -f "$dir/root/firebird.conf" "$dir/root/databases.conf"
  cat >"$dir/root/firebird.conf" <<CONF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $dir/security3.fdb
UdfAccess = None
CONF
  printf 'security.db = %s/security3.fdb\n{\n\tRemoteAccess = false\n}\n' "$dir" >"$dir/root/databases.conf"
  (
    export FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp FIREBIRD=$dir/root
    if [ -f /var/lib/firebird/3.0/system/security3.fdb ]; then
      cp /var/lib/firebird/3.0/system/security3.fdb "$dir/security3.fdb"
    else
      echo "create database '$dir/security3.fdb';" | isql-fb -q
      isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$dir/security3.fdb"
    fi
    echo "create or alter user SYSDBA password 'masterkey' using plugin Srp; commit;" \
      | isql-fb -q -user SYSDBA "$dir/security3.fdb"
  ) || { echo "the security database of Firebird could not be made" >&2; return 1; }
  chown -R firebird:firebird "$dir/lock" "$dir/tmp" "$dir/data" "$dir/security3.fdb" || return 1
  FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp FIREBIRD=$dir/root \
    setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird >"$dir/server.out" 2>&1 &
  FB_PID=$!
  wait_port 127.0.0.1 "$port" 60 || return 1
  check_listener "$port" "$FB_PID" || return 1
  export BRELVO_TEST_FIREBIRD="SYSDBA:masterkey@127.0.0.1:$port$dir/data"
}

start_test_servers() {  # state folder
  SERVERS_DIR=$1
  mkdir -p "$SERVERS_DIR"
  chmod 0755 "$SERVERS_DIR"   # the firebird user must traverse it
  start_mariadb || return 1
  start_firebird
}

# A server that crashed during the run fails the tests that met it: its own account of the crash
# is printed before the state folder goes, so the run tells the cause with the failures.
report_server_crashes() {
  local log=$SERVERS_DIR/mariadb/error.log
  [ -f "$log" ] && grep -q -E 'got signal|Assertion' "$log" || return 0
  echo "The MariaDB server crashed during the run; the end of its error log:" >&2
  tail -n 60 "$log" >&2
}

# Runs under "set -e" too (an exit trap of a script that has it): a kill of a process that has
# ended already, or the wait for a server that ended on a signal, must not end the clean-up before
# the other server is stopped.
stop_test_servers() {
  [ -z "$SERVERS_DIR" ] || report_server_crashes || true
  if [ -n "$FB_PID" ]; then
    kill -TERM "$FB_PID" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$FB_PID" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$FB_PID" 2>/dev/null || true
    wait "$FB_PID" 2>/dev/null || true
    FB_PID=
  fi
  if [ -n "$MDB_PID" ]; then
    mariadb-admin --no-defaults --socket="$SERVERS_DIR/mariadb/mysqld.sock" -uroot shutdown 2>/dev/null \
      || kill -TERM "$MDB_PID" 2>/dev/null || true
    for _ in $(seq 150); do kill -0 "$MDB_PID" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$MDB_PID" 2>/dev/null || true
    wait "$MDB_PID" 2>/dev/null || true
    MDB_PID=
  fi
  return 0
}
