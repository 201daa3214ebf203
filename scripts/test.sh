#!/bin/sh
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DQORVEL_SANITIZE=ON -DQORVEL_WERROR=ON -DQORVEL_TESTS=ON -DQORVEL_BENCHMARKS=OFF \
    -DQORVEL_BUILD_VERSION=Local >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --output-on-failure -j "$(nproc)" "$@"
