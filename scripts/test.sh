#!/bin/sh
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; extra arguments go
# to ctest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
. "$root/scripts/jobs.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DQORVEL_SANITIZE=ON -DQORVEL_WERROR=ON -DQORVEL_TESTS=ON -DQORVEL_BENCHMARKS=OFF -DQORVEL_PCH=ON \
    -DQORVEL_BUILD_VERSION=Local >/dev/null
cmake --build "$build" -j "$jobs"
# The launch test runs the "Local" client and the local game server built in a folder of their own.
launch="$root/build/launch"
cmake -S "$root" -B "$launch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEL_TESTS=OFF -DQORVEL_BENCHMARKS=OFF \
    -DQORVEL_WERROR=ON -DQORVEL_BUILD_VERSION=Local >/dev/null
cmake --build "$launch" -j "$jobs" --target qorvel qorvel_localserver
export QORVEL_LAUNCH_CLIENT="$launch/src/qorvel"
export QORVEL_LAUNCH_SERVER="$launch/tools/localserver/qorvel_localserver"
# A "Live" client, alone in a folder of its own (no tests, no sanitizers): the Live-binary test reads its symbols
# and texts for developer tools that must not ship.
live="$root/build/live"
cmake -S "$root" -B "$live" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVEL_TESTS=OFF -DQORVEL_BENCHMARKS=OFF \
    -DQORVEL_WERROR=ON -DQORVEL_BUILD_VERSION=Live >/dev/null
cmake --build "$live" -j "$jobs" --target qorvel
export QORVEL_LIVE_CLIENT="$live/src/qorvel"
cd "$build"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --output-on-failure -j "$(nproc)" "$@"
# With no ctest arguments, the whole suite again: shuffled with fixed seeds (QORVEL_TEST_SEEDS), the second and
# third runs with the machine's clock years away, so no test leans on the order, the date or a leftover global.
if [ "$#" -eq 0 ]; then
    run=0
    for seed in ${QORVEL_TEST_SEEDS:-20261230 7 1999}; do
        case $run in
            0) "$root/scripts/test-orders.sh" "$build" "$seed" ;;
            1) "$root/scripts/test-orders.sh" "$build" "$seed" "2021-03-14 08:00:00" ;;
            *) "$root/scripts/test-orders.sh" "$build" "$seed" "2039-11-30 22:00:00" ;;
        esac
        run=$((run + 1))
    done
fi
