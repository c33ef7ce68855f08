#!/usr/bin/env bash
# Soak run (not part of CI): the autopilot plays JOBS deliveries headless under the address
# and undefined-behaviour sanitizers, and the game's memory is sampled after every delivery.
#   scripts/soak.sh [JOBS] [SEED]      (default 100 jobs, seed 1)
#   SOAK_BIN=path/to/longhaul scripts/soak.sh ...   runs that game instead (a copy of a
#   release build for a quicker run, say); without it the sanitizer build is made first.
# Prints one line per delivery (wall time, resident memory) and a summary: jobs per wall
# minute, peak and final resident memory, and any sanitizer report.
set -euo pipefail
jobs=${1:-100}
seed=${2:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bin=${SOAK_BIN:-}
if [ -z "$bin" ]; then
    if [ ! -d build-asan ]; then cmake --preset asan >/dev/null; fi
    cmake --build build-asan -j4 --target longhaul >/dev/null
    bin=build-asan/bin/longhaul
fi

work=$(mktemp -d /tmp/longhaul-soak.XXXXXX)
log="$work/game.log"
echo "soak: $jobs deliveries, seed $seed, $bin, log $log"
# Leaks are reported at exit; the run goes on past other reports so they are all seen.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
start=$(date +%s)
"$bin" --headless --scene Main --autopilot --jobs "$jobs" --seed "$seed" --fixed-dt 0.02 \
    --seconds 1000000000 --data-dir "$work/data" >"$log" 2>&1 &
pid=$!

rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
peak=0 seen=0 last=0
while kill -0 "$pid" 2>/dev/null; do
    n=$(grep -c "Autopilot: delivered" "$log" || true)
    if [ "$n" -gt "$seen" ]; then
        seen=$n
        last=$(rss "$pid")
        [ "$last" -gt "$peak" ] && peak=$last
        echo "job $seen: $(( $(date +%s) - start )) s, RSS $(( last / 1024 )) MB"
    fi
    now=$(rss "$pid")
    [ "$now" -gt "$peak" ] && peak=$now
    sleep 1
done
status=0
wait "$pid" || status=$?
wall=$(( $(date +%s) - start ))
delivered=$(grep -c "Autopilot: delivered" "$log" || true)
reports=$(grep -cE "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$log" || true)
echo "soak: $delivered deliveries in $wall s ($(awk -v j="$delivered" -v s="$wall" 'BEGIN {printf "%.2f", (s > 0) ? j * 60 / s : 0}') per wall minute)"
echo "soak: peak RSS $(( peak / 1024 )) MB, RSS after the last delivery $(( last / 1024 )) MB, exit status $status"
grep "Autopilot summary" "$log" || true
if [ "$reports" -gt 0 ]; then
    echo "soak: $reports sanitizer report(s):"
    grep -E -A8 "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$log" | head -80
    exit 1
fi
echo "soak: no sanitizer reports"
