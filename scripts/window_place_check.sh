#!/usr/bin/env bash
# The window opens exactly where it was closed, under a window manager that frames it with a
# title bar (openbox on a virtual display): the game is started, moved and closed, then
# started and closed twice more; every start must open it at the place
# the last one closed it at, with no creep down or to the right.
#   scripts/window_place_check.sh [BUILD]    default ./build
# Installs what it needs through deps.sh (xvfb, xauth, xdotool, openbox).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -x "$build/quillvale" ] || { echo "no game binary in $build; build it first (make)" >&2; exit 1; }
if [ "${QV_IN_XVFB:-}" != 1 ]; then
  bash scripts/deps.sh xvfb xauth xdotool openbox
  exec env QV_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0" "$@"
fi

work="$(mktemp -d)"
wm="" game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
openbox >/dev/null 2>&1 & wm=$!
sleep 1

place() { grep -E '^(x|y)=' "$work/window.ini" | tr '\n' ' '; }

# Starts the game, waits for its window, optionally moves it, then closes it.
one_start() {
  SDL_AUDIODRIVER=dummy "$build/quillvale" --save-dir "$work" >/dev/null 2>&1 & game=$!
  win=$(timeout 20 xdotool search --sync --class org.quillvale.Quillvale | tail -1)
  sleep 2  # the title screen is up and the window manager has placed the window
  [ -n "${1:-}" ] && { xdotool windowmove "$win" "$1" "$2"; sleep 1; }
  kill -TERM "$game"  # SDL hears it as the window's close: the game quits as from the button
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$game" 2>/dev/null; then
    echo "the game did not close"; kill -KILL "$game"; exit 1
  fi
  wait "$game" 2>/dev/null || true
  game=""
}

one_start 300 200
first=$(place)
fail=0
for n in 2 3; do
  one_start
  now=$(place)
  echo "start $n: closed at $now (first closed at $first)"
  [ "$now" = "$first" ] || fail=1
done
[ $fail = 0 ] && echo "the window opened where it was closed, every time" ||
  echo "the window moved between a close and the next start"
exit $fail
