#!/usr/bin/env bash
# Kills the game at random moments and checks the save every time: two copies of the built-in
# player play headless on one save folder (the run saves on every tick, as in play), each is
# killed with SIGKILL at a moment of its own, and the next pair goes on from the same folder.
# Only the copy holding the folder's lock writes. After every kill savegame.ini must hold all
# 326 keys once each, with numbers only, and a fresh start must load exactly those values; at
# most one temporary file (the killed writer's) may be left, and the next start removes it.
# The rotating backups savegame.bak1.ini to bak3 (one each five minutes of play, which headless
# play reaches in a fraction of a second), and savegame.bak0.ini where a kill came between a new
# backup's write and its move into place, must each be one whole save too, and no kill may leave
# fewer of them than there were. Every third pair starts with the backups aged by an hour, so
# the first save of the session rotates them, and both copies are killed within a few
# milliseconds of the new backup's write, before or while the others move down.
#   scripts/kill_test.sh [KILLS] [SEED] [SAVE]    default 200 kills, seed 1; uses ./build
# With SAVE (for example tests/saves/day400.ini, a run on day 399) the first pair starts from
# that save, so the kills fall in the late game's large numbers and kinds.
# The longest wait before a kill is KILL_MAX_MS milliseconds (default 1500). The players must
# stay live too: their watch (see scripts/soak.sh) finds nothing standing still before a kill.
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-200}"
seed="${2:-1}"
start_save="${3:-}"
[ -z "$start_save" ] || [ -f "$start_save" ] || { echo "no save file $start_save" >&2; exit 2; }
max_ms="${KILL_MAX_MS:-1500}"
case "$kills$seed$max_ms" in
  ''|*[!0-9]*) echo "usage: scripts/kill_test.sh [KILLS] [SEED] [SAVE]" >&2; exit 2 ;;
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

# Checks that a file is one whole save: [save1] and 326 distinct key=number lines. Prints why
# not and returns 1, or returns 0.
check_whole() {
  local file="$1"
  local keys distinct
  [ "$(head -n 1 "$file")" = "[save1]" ] || { echo "first line is not [save1]"; return 1; }
  keys=$(tail -n +2 "$file" | grep -cE '^[A-Za-z0-9_.]+=-?[0-9.]+(e[-+]?[0-9]+)?$' || true)
  distinct=$(tail -n +2 "$file" | cut -d= -f1 | sort -u | wc -l)
  [ "$(wc -l <"$file")" -eq 327 ] || { echo "$(($(wc -l <"$file") - 1)) lines, not 326"; return 1; }
  [ "$keys" -eq 326 ] || { echo "only $keys of 326 lines are key=number"; return 1; }
  [ "$distinct" -eq 326 ] || { echo "$distinct distinct keys, not 326"; return 1; }
}

# Checks one save file as check_whole does, and that the game reads back every value.
check_save() {
  local file="$1"
  check_whole "$file" || return 1
  # The game itself must read back every value: the title loads the save in the first step.
  # A run saved at its game over is reset as it loads, so only its whole form is checked.
  if grep -qE '^hp=(-|0$)' "$file"; then
    over=$((over + 1))
    return 0
  fi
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

saved=0 changed=0 leftover=0 with_backups=0 all_backups=0 over=0 in_rotation=0 good_before=0
if [ -n "$start_save" ]; then
  cp "$start_save" "$work/save/savegame.ini"
  saved=1
fi
last=""
# A random wait in milliseconds, from 20 up to max_ms.
random_ms() { echo $((20 + (RANDOM * 32768 + RANDOM) % max_ms)); }
sleep_ms() { sleep "$(awk -v m="$1" 'BEGIN { printf "%.3f", m / 1000 }')"; }
# Backups an hour old: the first save of the next session keeps a new one.
age_backups() {
  local bak
  for bak in "$1"/savegame.bak[0123].ini; do [ -f "$bak" ] && touch -d '1 hour ago' "$bak"; done
  return 0
}

# Waits, without sleeping, until the file is newer than the marker (up to 3 s), then a further
# random 0 to 6 ms:
# a rotation takes a few milliseconds, far less than any sleep's wake-up would allow.
now_us() { echo "${EPOCHREALTIME/./}"; }
catch_rotation() {
  local until=$(($(now_us) + 3000000))
  while ! [ "$1" -nt "$work/marker" ] && [ "$(now_us)" -lt $until ]; do :; done
  until=$(($(now_us) + RANDOM % 6000))
  while [ "$(now_us)" -lt $until ]; do :; done
}

for ((i = 1; i <= kills; i++)); do
  first_ms=$(random_ms) second_ms=$(random_ms) offset_ms=$((RANDOM % 100))
  rotating=$((i % 3 == 0))
  if ((rotating)); then
    age_backups "$work/save"
    touch "$work/marker"
  fi
  "$game" --headless --autoplay --seed $((seed * 1000 + i)) --steps 100000000 \
    --save-dir "$work/save" >/dev/null 2>"$work/err.first" &
  first=$!
  sleep_ms "$offset_ms"
  "$game" --headless --autoplay --seed $((seed * 1000 + i + 500000)) --steps 100000000 \
    --save-dir "$work/save" >/dev/null 2>"$work/err.second" &
  second=$!
  if ((rotating)); then
    # Both killed as soon as the new backup is written, before or while it moves into place.
    catch_rotation "$work/save/savegame.bak0.ini"
    kill -KILL "$first" "$second" 2>/dev/null || true
    wait "$first" "$second" 2>/dev/null || true
    wait_ms="the new backup's write and a few"
  else
    # The earlier of the two kills first, then the other.
    early=$first late=$second early_ms=$first_ms late_ms=$second_ms
    if [ "$second_ms" -lt "$first_ms" ]; then
      early=$second late=$first early_ms=$second_ms late_ms=$first_ms
    fi
    sleep_ms "$early_ms"
    kill -KILL "$early" 2>/dev/null || true
    wait "$early" 2>/dev/null || true
    sleep_ms $((late_ms - early_ms))
    kill -KILL "$late" 2>/dev/null || true
    wait "$late" 2>/dev/null || true
    wait_ms="$first_ms and ${second_ms}"
  fi

  # Each player's watch tells at once what no longer goes on; a kill keeps what it told.
  if grep -h 'liveness' "$work/err.first" "$work/err.second" >"$work/stuck"; then
    echo "kill $i: the game did not stay live:" >&2
    cat "$work/stuck" >&2
    exit 1
  fi
  file="$work/save/savegame.ini"
  temps=$(ls "$work/save" | grep -c '\.tmp-' || true)
  [ "$temps" -gt 0 ] && leftover=$((leftover + 1))
  if [ "$temps" -gt 1 ]; then
    echo "kill $i after ${wait_ms} ms: $temps temporary files beside the save" >&2
    ls -la "$work/save" >&2
    exit 1
  fi
  if [ ! -f "$file" ]; then
    if [ $saved = 1 ]; then echo "kill $i after ${wait_ms} ms: the save is gone" >&2; exit 1; fi
    continue  # killed before the very first save
  fi
  saved=1
  check_save "$file" >"$work/why" || {
    why=$(cat "$work/why")
    mkdir -p build && cp "$file" build/kill-bad-savegame.ini
    echo "kill $i after ${wait_ms} ms: bad save: $why (kept as build/kill-bad-savegame.ini)" >&2
    exit 1
  }
  # The backups, each written whole or not at all like the save itself, and never fewer than
  # before (three at most once the rotation has settled).
  backups=0
  [ -e "$work/save/savegame.bak0.ini" ] && in_rotation=$((in_rotation + 1))
  for bak in "$work/save"/savegame.bak[0123].ini; do
    [ -e "$bak" ] || continue
    backups=$((backups + 1))
    if ! why=$(check_whole "$bak"); then
      mkdir -p build && cp "$bak" build/kill-bad-backup.ini
      echo "kill $i after ${wait_ms} ms: bad backup $(basename "$bak"): $why" \
        "(kept as build/kill-bad-backup.ini)" >&2
      exit 1
    fi
  done
  want=$((good_before < 3 ? good_before : 3))
  if [ $backups -lt $want ]; then
    echo "kill $i after ${wait_ms} ms: $backups backups left of $good_before" >&2
    ls -la "$work/save" >&2
    exit 1
  fi
  good_before=$backups
  [ $backups -gt 0 ] && with_backups=$((with_backups + 1))
  [ $backups -ge 3 ] && all_backups=$((all_backups + 1))
  sum=$(cksum <"$file")
  [ "$sum" != "$last" ] && changed=$((changed + 1))
  last="$sum"
done
echo "kill test: $kills kills of two copies on one folder, every save whole (326 keys, read" \
  "back exactly); the save had changed at $changed of them; the killed writer's temporary" \
  "file was left beside it after $leftover (removed at the next start); backups were there" \
  "after $with_backups kills, all three after $all_backups, every one whole and never fewer" \
  "than before; $in_rotation kills came between a new backup's write and its move into place" \
  "(savegame.bak0.ini left, read as the newest); $over saves held a run at its game over" \
  "(checked whole only, as loading resets such a run)"
