#!/bin/bash
# Runs every GoogleTest binary of a test build once more with its tests shuffled (in shards, one process each,
# so the tests of a shard share their globals in a random order), optionally with the machine's clock set to
# another date:
#   test-orders.sh BUILD_DIR SEED [DATE]    DATE as faketime reads it, e.g. "2033-06-15 21:30:00"
# Prints the output of each failing shard and exits non-zero when one failed.
set -eu
build=$1
seed=$2
date=${3:-}
shards=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_shard() {
    local binary=$1 index=$2
    local log="$logs/$(basename "$binary").$index.log"
    local status=0
    if [ -n "$date" ]; then
        # faketime's library is preloaded ahead of the sanitizer runtime; the monotonic clock stays real so
        # timeouts keep their length.
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
            GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index \
            faketime -m --exclude-monotonic "$date" "$binary" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1 || status=$?
    else
        GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index \
            "$binary" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1 || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        echo "FAILED: $(basename "$binary") shard $index of $shards, seed $seed${date:+, clock at $date} (exit $status)"
        cat "$log"
        return 1
    fi
}

failed=0
running=0
for binary in "$build"/tests/*_tests; do
    [ -x "$binary" ] || continue
    for ((index = 0; index < shards; index++)); do
        if [ "$running" -ge "$shards" ]; then
            wait -n || failed=1
            running=$((running - 1))
        fi
        run_shard "$binary" "$index" &
        running=$((running + 1))
    done
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "shuffled run passed: seed $seed${date:+, clock at $date}"
