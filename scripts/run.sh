#!/bin/sh
# Builds the client optimised and starts it; extra arguments go to the client (e.g. --headless --frames 60).
# The "Local" client talks to the scripted local game server on 127.0.0.1:5000: when that port is free this
# script starts tools/localserver there (its request log in build/release/localserver.log) and stops it, by its
# process id, when the client ends.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
. "$root/scripts/jobs.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEL_TESTS=OFF -DQORVEL_BENCHMARKS=OFF \
    -DQORVEL_WERROR=ON -DQORVEL_BUILD_VERSION=Local >/dev/null
cmake --build "$build" -j "$jobs" --target qorvel qorvel_localserver

server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}
trap stop_server EXIT
trap 'stop_server; exit 130' INT
trap 'stop_server; exit 143' TERM

server_err="$build/localserver.err"
: >"$server_err"
(cd "$root" && exec "$build/tools/localserver/qorvel_localserver" --port 5000 --log "$build/localserver.log") \
    >/dev/null 2>"$server_err" &
server_pid=$!
# Listening, or gone at once because the port is taken.
tries=0
while [ "$tries" -lt 100 ]; do
    if grep -q "listening on" "$server_err"; then
        break
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
        echo "run.sh: port 5000 is taken; the client talks to whatever listens there" >&2
        break
    fi
    sleep 0.05
    tries=$((tries + 1))
done

set +e
(cd "$root" && "$build/src/qorvel" "$@")
status=$?
set -e
stop_server
exit "$status"
