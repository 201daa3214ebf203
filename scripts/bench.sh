#!/bin/sh
# Builds the benchmarks optimised (no sanitizers) and runs them all.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
. "$root/scripts/jobs.sh"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEL_TESTS=OFF -DQORVEL_BENCHMARKS=ON \
    -DQORVEL_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
for b in "$build"/benchmarks/bench_*; do
    echo "== $(basename "$b")"
    "$b" "$@"
done
