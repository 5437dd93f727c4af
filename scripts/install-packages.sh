#!/usr/bin/env bash
# Installs the Debian 12 packages the program and its tests need. Idempotent: quick when all are there.
# Usage: install-packages.sh [run|test]   (run: only what building and running the program needs)
set -euo pipefail

RUN_PKGS=(g++ clang cmake ninja-build ccache mold pkg-config tzdata fonts-dejavu-core
          fonts-liberation2
          qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-mysql libqt6sql6-ibase libgl-dev
          firebird-dev zlib1g-dev libreoffice-dev libreoffice-writer libcurl4-openssl-dev libsqlite3-dev
          qt6-translations-l10n libreoffice-l10n-de)
TEST_PKGS=(libgtest-dev libgmock-dev libbenchmark-dev libmariadb-dev xvfb xauth libx11-dev libxtst-dev poppler-utils
           mariadb-server mariadb-client firebird3.0-server firebird3.0-utils python3-pyftpdlib
           cups-daemon cups-client libcups2-dev)

pkgs=("${RUN_PKGS[@]}")
[ "${1:-test}" = test ] && pkgs+=("${TEST_PKGS[@]}")

missing=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${pkgs[@]}" 2>/dev/null \
          | awk '$1=="ii"{print $2}' | sort | comm -13 - <(printf '%s\n' "${pkgs[@]}" | sort) || true)
[ -z "$missing" ] && exit 0

SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
echo "installing: $(echo $missing)"
export DEBIAN_FRONTEND=noninteractive
# Firebird's only debconf question (the SYSDBA password of the system instance, which is never started).
echo 'firebird3.0-server shared/firebird/sysdba_password/first_install password masterkey' \
  | $SUDO debconf-set-selections
# Keep package scripts from starting system daemons; our tests start private servers.
made_policy=0
cleanup() { [ "$made_policy" = 1 ] && $SUDO rm -f /usr/sbin/policy-rc.d; return 0; }
trap cleanup EXIT
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod 755 /usr/sbin/policy-rc.d; made_policy=1
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-confold $missing >/dev/null
