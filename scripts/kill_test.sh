#!/usr/bin/env bash
# Kills the game at random moments and checks the save every time: the built-in player plays
# headless (the run saves on every tick, as in play) and is killed with SIGKILL; the next
# start goes on from the same save folder. After every kill savegame.ini must hold all 326
# keys once each, with numbers only, and a fresh start must load exactly those values.
#   scripts/kill_test.sh [KILLS] [SEED]    default 200 kills, seed 1; uses ./build
# The longest wait before a kill is KILL_MAX_MS milliseconds (default 1500).
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-200}"
seed="${2:-1}"
max_ms="${KILL_MAX_MS:-1500}"
case "$kills$seed$max_ms" in
  ''|*[!0-9]*) echo "usage: scripts/kill_test.sh [KILLS] [SEED]" >&2; exit 2 ;;
esac
game="./${KILL_BUILD:-build}/quillvale"
[ -x "$game" ] || { echo "no game binary at $game; build it first (make)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/save" "$work/check"
# A copy of its own, so that a rebuild of the build folder meanwhile cannot get in the way.
cp "$game" "$work/quillvale"
game="$work/quillvale"
export SDL_AUDIODRIVER=dummy
RANDOM=$seed

# The save's keys in the dump's spelling: "store.slain_x" is slain_x, "crop_state7" is
# crop_state[7].
dump_names() {
  awk -F= 'NR > 1 {
    k = $1; sub(/^store\./, "", k)
    if (k ~ /^crop_(state|days)[0-9]+$/) { match(k, /[0-9]+$/); k = substr(k, 1, RSTART - 1) "[" substr(k, RSTART) "]" }
    print k "=" $2 }' "$1"
}

# Checks one save file; prints why it is bad and returns 1, or returns 0.
check_save() {
  local file="$1"
  local keys distinct
  [ "$(head -n 1 "$file")" = "[save1]" ] || { echo "first line is not [save1]"; return 1; }
  keys=$(tail -n +2 "$file" | grep -cE '^[A-Za-z0-9_.]+=-?[0-9.]+(e[-+]?[0-9]+)?$' || true)
  distinct=$(tail -n +2 "$file" | cut -d= -f1 | sort -u | wc -l)
  [ "$(wc -l <"$file")" -eq 327 ] || { echo "$(($(wc -l <"$file") - 1)) lines, not 326"; return 1; }
  [ "$keys" -eq 326 ] || { echo "only $keys of 326 lines are key=number"; return 1; }
  [ "$distinct" -eq 326 ] || { echo "$distinct distinct keys, not 326"; return 1; }
  # The game itself must read back every value: the title loads the save at its first step.
  rm -f "$work/check/"*
  cp "$file" "$work/check/savegame.ini"
  local status=0
  "$game" --headless --steps 1 --save-dir "$work/check" --dump >"$work/dump" 2>"$work/err" ||
    status=$?
  if [ $status != 0 ]; then
    echo "the game did not start on it (exit $status): $(tail -n 3 "$work/err" | tr '\n' ' ')"
    return 1
  fi
  local differ
  differ=$(awk -F= 'NR == FNR { want[$1] = $2; next }
                    ($1 in want) { seen++; if (want[$1] != $2) bad++ }
                    END { if (seen != 326) print "only " seen + 0 " keys loaded"
                          else if (bad) print bad " values read back differently" }' \
           <(dump_names "$file") "$work/dump")
  [ -z "$differ" ] || { echo "$differ"; return 1; }
  return 0
}

saved=0 changed=0 leftover=0
last=""
for ((i = 1; i <= kills; i++)); do
  wait_ms=$((20 + (RANDOM * 32768 + RANDOM) % max_ms))
  "$game" --headless --autoplay --seed $((seed * 1000 + i)) --steps 100000000 \
    --save-dir "$work/save" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v m="$wait_ms" 'BEGIN { printf "%.3f", m / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  file="$work/save/savegame.ini"
  ls "$work/save" | grep -qv '^savegame\.ini$\|^consent\.ini$' && leftover=$((leftover + 1))
  if [ ! -f "$file" ]; then
    if [ $saved = 1 ]; then echo "kill $i after ${wait_ms} ms: the save is gone" >&2; exit 1; fi
    continue  # killed before the very first save
  fi
  saved=1
  if ! why=$(check_save "$file"); then
    mkdir -p build && cp "$file" build/kill-bad-savegame.ini
    echo "kill $i after ${wait_ms} ms: bad save: $why (kept as build/kill-bad-savegame.ini)" >&2
    exit 1
  fi
  sum=$(cksum <"$file")
  [ "$sum" != "$last" ] && changed=$((changed + 1))
  last="$sum"
done
echo "kill test: $kills kills, every save whole (326 keys, read back exactly);" \
  "the save had changed at $changed of them; a temporary file was left beside it after $leftover"
