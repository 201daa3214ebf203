#!/bin/sh
# Builds the client optimised and starts it; extra arguments go to the client (e.g. --headless --frames 60).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEL_TESTS=OFF -DQORVEL_BENCHMARKS=OFF \
    -DQORVEL_WERROR=ON -DQORVEL_BUILD_VERSION=Local >/dev/null
cmake --build "$build" -j "$(nproc)" --target qorvel
exec "$build/src/qorvel" "$@"
