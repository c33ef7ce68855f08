#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang and libclang-rt-14-dev) and runs
# each for the given time, all at once, then prints what each found.
#   scripts/fuzz.sh SECONDS [TARGET...]     targets: content rich_text route_progress
# Each target grows its own corpus under build-fuzz/corpus/<target> (seeded from
# fuzz/corpus/<target>) and keeps crashing inputs in build-fuzz/findings/<target>/.
# It keeps going after a finding, so one run reports every distinct one it met.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content rich_text route_progress)
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang libclang-rt-14-dev)" >&2; exit 1; }

cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j4 --target "${targets[@]/#/fuzz_}"

export LONGHAUL_CONTENT_DIR="$PWD/content"
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$t findings=build-fuzz/findings/$t
    mkdir -p "$corpus" "$findings"
    cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
    build-fuzz/bin/fuzz_"$t" "$corpus" -max_total_time="$seconds" -fork=1 -ignore_crashes=1 \
        -ignore_timeouts=1 -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$findings"/ >build-fuzz/fuzz-"$t".log 2>&1 &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done

for t in "${targets[@]}"; do
    log=build-fuzz/fuzz-$t.log
    execs=$(grep -oE 'exec/s:? [0-9]+' "$log" | tail -1 || true)
    runs=$(grep -oE '#[0-9]+' "$log" | tail -1 || true)
    cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 || true)
    found=$(find build-fuzz/findings/"$t" -type f | wc -l)
    echo "$t: ${runs:-#0} inputs, ${cov:-cov: ?}, ${execs:-exec/s ?}, corpus $(ls build-fuzz/corpus/"$t" | wc -l), findings $found"
done
exit $status
