#!/usr/bin/env bash
# Kills the game at random moments over one data folder and checks after each kill that
# the save passes SQLite's integrity check and holds every value the game had committed.
#   scripts/kill-test.sh [KILLS] [SCENE]        (default 200 kills of the scene Main)
# The game runs headless with --log-level debug, which logs each value before it is saved
# ("Saving 'key' = type:value") and each completed save ("Saved N value(s)"). A value
# counts as committed once its save is logged done; the file may also hold a value whose
# save had begun when the kill came, never an older one. Half of the kills come right
# after a SIGTERM, so they land in the save the game makes as it quits.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
scene=${2:-Main}
game=build/bin/longhaul
[ -x "$game" ] || { echo "build the game first (cmake --build build)" >&2; exit 1; }
work=$(mktemp -d /tmp/longhaul-kill-XXXXXX)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"

failures=0
for ((n = 1; n <= kills; n++)); do
    log=$work/run.log
    "$game" --headless --scene "$scene" --seconds 100000 --data-dir "$data" --log-level debug >"$log" 2>&1 &
    pid=$!
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", r / 32767 * 0.3 }')"
    if ((RANDOM % 2)); then
        kill -TERM "$pid" 2>/dev/null || true
        sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.4f", r / 32767 * 0.005 }')"
    fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cp "$log" "$work/log-$n"

    if ! python3 - "$data/save.db" "$work"/log-* <<'PY'
import re, sqlite3, sys
save, logs = sys.argv[1], sorted(sys.argv[2:], key=lambda p: int(p.rsplit('-', 1)[1]))
# Replay every run's log: committed[key] is the last value saved for sure, maybe[key]
# the values whose save had begun after it.
committed, maybe = {}, {}
for path in logs:
    pending = {}
    for line in open(path, errors='replace'):
        m = re.match(r"\[debug\] Saving '(.*)' = (.*)$", line.rstrip('\n'))
        if m:
            pending[m.group(1)] = m.group(2)
            maybe.setdefault(m.group(1), set()).add(m.group(2))
        elif line.startswith('[debug] Saved '):
            for k, v in pending.items():
                committed[k] = v
                maybe[k] = set()
            pending = {}
db = sqlite3.connect(save)
verdict = db.execute('PRAGMA integrity_check').fetchone()[0]
if verdict != 'ok':
    print('integrity check failed:', verdict); sys.exit(1)
def form(t, v):
    if t in (0,): return f'0:{v.encode().hex()}'
    if t in (2, 5, 6): return f'{t}:{bytes(v).hex()}'
    return f'{t}:{v}'
rows = {k: form(t, v) for k, t, v in db.execute('SELECT key, type, value FROM kv')}
bad = [(k, v, rows.get(k)) for k, v in committed.items() if rows.get(k) != v and rows.get(k) not in maybe.get(k, ())]
for k, want, got in bad: print(f"lost: '{k}' should be {want}, the file holds {got}")
last = open(logs[-1], errors='replace').read()
# How the kill came: in the middle of a save, in the quit's save, or between saves.
inflight = last.rfind('[debug] Saving ') > last.rfind('[debug] Saved ')
with open(sys.argv[1].rsplit("/", 2)[0] + "/kill-stats", 'a') as out:
    out.write(f"{len(committed)} {int(inflight)} {int('Ran ' in last)}\n")
sys.exit(1 if bad else 0)
PY
    then
        failures=$((failures + 1))
        echo "kill $n: the save is not whole (log: $work/log-$n)"
        cp -r "$work" "/tmp/longhaul-kill-failed-$n"
    fi
done
read -r values inflight finished < <(awk '{ v = $1; i += $2; f += $3 } END { print v, i, f }' "$work/kill-stats")
echo "$kills kills ($inflight in the middle of a save, $finished after the game had finished its run), $values committed values checked after each: $failures with a damaged save or a lost value"
[ "$failures" -eq 0 ]
