# Sourced by the build scripts: sets $jobs, the build job count. A sanitizer compile of a large test source
# takes about 2 GiB and the machines have no swap, so the count follows the available memory as well as the
# cores. QORVEL_JOBS overrides it.
if [ -n "${QORVEL_JOBS:-}" ]; then
    jobs=$QORVEL_JOBS
else
    cores=$(nproc)
    avail_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
    if [ -n "$avail_kib" ]; then
        # One job per 2 GiB, keeping 2 GiB for the rest of the machine.
        by_memory=$(((avail_kib - 2 * 1024 * 1024) / (2 * 1024 * 1024)))
    else
        by_memory=$cores
    fi
    jobs=$cores
    if [ "$by_memory" -lt "$jobs" ]; then jobs=$by_memory; fi
    if [ "$jobs" -lt 1 ]; then jobs=1; fi
fi
case "$jobs" in
    '' | *[!0-9]* | 0) echo "QORVEL_JOBS must be a positive number, not '$jobs'" >&2; exit 2 ;;
esac
