#!/bin/sh
# Installs the Debian packages of scripts/packages.txt that are missing; quick when all are there.
# When another package manager holds the lock, waits for it (up to QORVEL_APT_WAIT seconds, 600 unless given).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
missing=""
for pkg in $(grep -v '^#' "$here/packages.txt"); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done
[ -n "$missing" ] || exit 0

echo "setup: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
wait_limit=${QORVEL_APT_WAIT:-600}

# Runs apt-get, again every 5 s while it fails only because the package lock is held.
apt_get() {
    started=$(date +%s)
    err=$(mktemp)
    while :; do
        # shellcheck disable=SC2086
        if DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout="$wait_limit" "$@" 2>"$err"; then
            cat "$err" >&2
            rm -f "$err"
            return 0
        fi
        if ! grep -q -i "could not get lock\|unable to lock\|is another process using it" "$err"; then
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        if [ $(($(date +%s) - started)) -ge "$wait_limit" ]; then
            cat "$err" >&2
            echo "setup: the package lock stayed held for ${wait_limit} s" >&2
            rm -f "$err"
            return 1
        fi
        echo "setup: waiting for the package lock" >&2
        sleep 5
    done
}

apt_get update
# shellcheck disable=SC2086
apt_get install -y --no-install-recommends $missing
