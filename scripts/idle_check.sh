#!/usr/bin/env bash
# The game at rest must keep a phone cool. On a virtual display (Xvfb) this checks that the
# window holds 60 steps a second by sleeping between frames rather than spinning, and that
# minimised and hidden it draws nothing and costs next to no processor time.
#   scripts/idle_check.sh [SECONDS]    seconds per measurement, default 10; uses ./build
# Needs xvfb-run and xdotool (apt-get install -y xvfb xauth xdotool); twm, when installed,
# manages the window so that it can be minimised (without a window manager there is nothing
# to minimise to, and only hiding is checked).
# Shares are of one core, from /proc/PID/stat: the whole process, and the game's own thread
# (the rest is the display's software OpenGL on a machine without a graphics card).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-10}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/idle_check.sh [SECONDS]" >&2; exit 2 ;;
esac
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null ||
    { echo "needs $tool: sudo apt-get install -y xvfb xauth xdotool" >&2; exit 1; }
done
[ -x build/quillvale ] || { echo "no game binary in build; build it first (make)" >&2; exit 1; }

if [ "${QV_IN_XVFB:-}" != 1 ]; then
  exec env QV_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x900x24" bash "$0" "$@"
fi

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp build/quillvale "$work/quillvale"
export SDL_AUDIODRIVER=dummy
tck=$(getconf CLK_TCK)

# Wall seconds of a windowed run of $1 steps.
timed_run() {
  mkdir -p "$work/rate"
  local t0 t1
  t0=$(date +%s.%N)
  "$work/quillvale" --seed 1 --steps "$1" --save-dir "$work/rate" >/dev/null 2>&1
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}

# Processor ticks so far of the process and of its first (the game's) thread.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
main_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/task/$pid/stat"; }

# Share of one core over $seconds, "process main-thread" in percent.
measure() {
  local a m b n
  a=$(ticks); m=$(main_ticks)
  sleep "$seconds"
  b=$(ticks); n=$(main_ticks)
  awk -v a="$a" -v b="$b" -v m="$m" -v n="$n" -v t="$tck" -v s="$seconds" \
    'BEGIN { printf "%.1f %.1f\n", 100 * (b - a) / t / s, 100 * (n - m) / t / s }'
}

# Steps a second without the start-up: the difference of a short and a long run.
short=$(timed_run 300)
long=$(timed_run $((300 + 60 * seconds)))
rate=$(awk -v a="$short" -v b="$long" -v n=$((60 * seconds)) 'BEGIN { printf "%.1f", n / (b - a) }')

# The main game screen, paused by its pause button; a game without one rests unpaused.
printf '120 tap @btn_pause\n' >"$work/pause.txt"
mkdir -p "$work/save"
paused="paused"
if ! "$work/quillvale" --headless --steps 0 --room rm_maingame --script "$work/pause.txt" \
    --save-dir "$work/save" >/dev/null 2>&1; then
  : >"$work/pause.txt"
  paused="unpaused (no pause button yet)"
fi
"$work/quillvale" --seed 1 --room rm_maingame --script "$work/pause.txt" --steps 100000000 \
  --save-dir "$work/save" >/dev/null 2>&1 &
pid=$!
sleep 4
win=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
[ -n "$win" ] || { echo "idle check: the game opened no window" >&2; exit 1; }
read -r shown shown_main <<<"$(measure)"
xdotool windowunmap "$win"
sleep 1
read -r hidden hidden_main <<<"$(measure)"
xdotool windowmap "$win"
sleep 1
# Minimising needs a window manager; it takes over the window already on the screen.
minimised="" minimised_main=""
if command -v twm >/dev/null; then
  # In a UTF-8 locale twm asks for a font set the X font packages lack, and quits.
  LC_ALL=C twm >/dev/null 2>&1 &
  wm=$!
  sleep 1
  xdotool windowminimize "$win"
  sleep 1
  read -r minimised minimised_main <<<"$(measure)"
fi

echo "steps a second in the window: $rate (budget 60)"
echo "shown, $paused: $shown % of a core, the game's thread $shown_main %"
[ -n "$minimised" ] &&
  echo "minimised: $minimised % of a core, the game's thread $minimised_main % (budget 2 %)"
echo "hidden: $hidden % of a core, the game's thread $hidden_main % (budget 2 %)"

status=0
awk -v r="$rate" 'BEGIN { exit !(r >= 57 && r <= 63) }' ||
  { echo "idle check: the window does not hold 60 steps a second" >&2; status=1; }
# A loop that spins keeps its thread busy all the time; a paced one sleeps most of each frame.
awk -v m="$shown_main" 'BEGIN { exit !(m < 50) }' ||
  { echo "idle check: the game's thread is busy most of the time while shown" >&2; status=1; }
for share in $minimised $hidden; do
  awk -v s="$share" 'BEGIN { exit !(s <= 2) }' ||
    { echo "idle check: out of sight the game uses $share % of a core" >&2; status=1; }
done
exit $status
