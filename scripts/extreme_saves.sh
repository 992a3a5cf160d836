#!/usr/bin/env bash
# Hostile saves: every one of the save's 326 keys set to one extreme value at a time (huge,
# negative, 2e9, 1e308, the infinities a save keeps, -0, tiny, int's ends, fractions), then
# seeded mixes of them, each played headless by the built-in player from the title and straight
# into the main game, its last frame drawn by the software renderer and everything printed by
# --dump, the built-in player's own lines too. Every run must end with exit status 0 and print
# no sanitizer report; on the sanitizer build any undefined behaviour or memory fault fails it.
# One windowed start on SDL's dummy driver reads a window.ini at int's ends. The save's keys
# are read from a save the game writes itself.
#   scripts/extreme_saves.sh [STEPS] [MIXES]   default 3000 steps, 6 mixes, on build-asan
# EXTREME_BUILD picks the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

steps="${1:-3000}"
mixes="${2:-6}"
case "$steps$mixes" in
  ''|*[!0-9]*) echo "usage: scripts/extreme_saves.sh [STEPS] [MIXES]" >&2; exit 2 ;;
esac
game="./${EXTREME_BUILD:-build-asan}/quillvale"
[ -x "$game" ] || { echo "no game binary at $game; build it first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# The keys, from a save the game writes at the start of a run.
mkdir -p "$work/keys"
"$game" --headless --steps 70 --room rm_maingame --save-dir "$work/keys" >/dev/null 2>&1
keys=$(tail -n +2 "$work/keys/savegame.ini" | cut -d= -f1)
[ "$(echo "$keys" | wc -l)" -eq 326 ] || { echo "the game's own save does not hold 326 keys" >&2; exit 1; }

values=(1e300 -1e300 -5 2e9 -2e9 1e308 -1e308 inf -inf -0 0 1e-300 -1e-300 2147483648 \
        -2147483649 4294967296 9007199254740993 0.5 -0.5 1e21 123456.789)
failed=0
runs=0

# Plays one save folder from the title and from the main game; names the case on a failure.
play() {
  local name="$1" dir="$2" seed="$3" how
  for how in "" "--room rm_maingame"; do
    cp "$dir/start.ini" "$dir/savegame.ini"
    runs=$((runs + 1))
    # shellcheck disable=SC2086
    # The last frame is drawn by the software renderer too, as a screenshot.
    if ! "$game" --headless --autoplay --seed "$seed" --steps "$steps" --save-dir "$dir" $how \
        --screenshot "$dir/last.png" --dump >/dev/null 2>"$dir/err.txt" || grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$dir/err.txt"; then
      echo "FAILED: $name ${how:-from the title}"
      grep -m5 -E 'runtime error|ERROR|SUMMARY' "$dir/err.txt" || tail -n 5 "$dir/err.txt"
      failed=$((failed + 1))
    fi
  done
}

for v in "${values[@]}"; do
  dir="$work/all_$v"
  mkdir -p "$dir"
  { echo "[save1]"; for k in $keys; do echo "$k=$v"; done; } >"$dir/start.ini"
  play "every key $v" "$dir" 1
done

# Mixes: every key its own extreme value or an ordinary one, drawn from a seeded generator.
for m in $(seq 1 "$mixes"); do
  dir="$work/mix_$m"
  mkdir -p "$dir"
  RANDOM=$m
  { echo "[save1]"
    for k in $keys; do
      if [ $((RANDOM % 3)) -eq 0 ]; then echo "$k=$((RANDOM % 20))"
      else echo "$k=${values[$((RANDOM % ${#values[@]}))]}"; fi
    done; } >"$dir/start.ini"
  play "mix $m" "$dir" "$m"
done

# A window placed at int's ends, on SDL's dummy video driver.
dir="$work/window"
mkdir -p "$dir"
printf '[window]\nx=-2147483648\ny=2147483647\nwidth=2147483647\nheight=-2147483648\nmaximized=1\n' \
  >"$dir/window.ini"
runs=$((runs + 1))
if ! SDL_VIDEODRIVER=dummy "$game" --steps 30 --save-dir "$dir" >/dev/null 2>"$dir/err.txt" ||
    grep -qE 'runtime error|AddressSanitizer' "$dir/err.txt"; then
  echo "FAILED: window.ini at int's ends"
  grep -m5 -E 'runtime error|ERROR|SUMMARY' "$dir/err.txt" || tail -n 5 "$dir/err.txt"
  failed=$((failed + 1))
fi

echo "extreme saves: $((runs - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
