#!/usr/bin/env bash
# A long seeded autoplay run: the built-in player plays headless for STEPS steps with its own
# save folder, and the run must end with exit status 0 (under the sanitizer build any memory
# fault or undefined behaviour ends it with an error instead).
#   scripts/soak.sh [STEPS] [SEED]     default 50000 steps, seed 1, on build-asan, once at each
#                                      of the game speeds 0.25, 1, 2 and 3 side by side
#                                      (SOAK_SPEEDS="..." for others); then the
#                                      late game: LATE_STEPS steps (default 30000) from each
#                                      of the saves in tests/saves (runs on days 59, 149 and
#                                      399, with the upgrades a player has there), which must
#                                      go on into the next days: the elf archers from day 63,
#                                      the bosses of days 60 and 150 and the Dark One on day 400
#   scripts/soak.sh --memory [STEPS]   peak memory of a STEPS-step run (default 100000) on the
#                                      optimised build, against the same run's first quarter
# SOAK_BUILD picks the build folder (default build-asan, or build for --memory); a missing
# sanitizer build is configured and built first. Every run must also stay live: the built-in
# player's watch finds no day standing still, no enemy left in range past its health, no gold,
# gems, health or experience that is no number and no pause nothing can close
# (autoplay.liveness_faults=0; its findings are printed).
set -euo pipefail
cd "$(dirname "$0")/.."

memory=0
if [ "${1:-}" = "--memory" ]; then
  memory=1
  shift
fi
steps="${1:-$([ $memory = 1 ] && echo 100000 || echo 50000)}"
seed="${2:-1}"
case "$steps$seed" in
  ''|*[!0-9]*) echo "usage: scripts/soak.sh [--memory] [STEPS] [SEED]" >&2; exit 2 ;;
esac

build="${SOAK_BUILD:-$([ $memory = 1 ] && echo build || echo build-asan)}"
if [ ! -x "$build/quillvale" ]; then
  if [ "$build" = build-asan ]; then
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON -DQV_BENCH=OFF \
      >/dev/null
    cmake --build build-asan -j "$(nproc)" --target quillvale
  else
    echo "no game binary in $build; build it first (make)" >&2
    exit 1
  fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the player for $1 steps, from a fresh save or from the save file $2, at game speed $3
# (default 3), in the folder $4 (default $work); prints the peak resident memory in kB.
run() {
  local at="${4:-$work}"
  rm -rf "$at/save" && mkdir -p "$at/save"
  [ -z "${2:-}" ] || cp "$2" "$at/save/savegame.ini"
  /usr/bin/time -f '%M' -o "$at/peak" \
    env SDL_AUDIODRIVER=dummy "./$build/quillvale" --headless --autoplay --seed "$seed" \
      --autoplay-speed "${3:-3}" --steps "$1" --save-dir "$at/save" --dump >"$at/dump" \
      2>"$at/err" || {
    echo "soak: the run of $1 steps at speed ${3:-3} failed (exit $?):" >&2
    tail -40 "$at/err" >&2
    exit 1
  }
  if ! grep -q '^autoplay.liveness_faults=0$' "$at/dump"; then
    echo "soak: the run of $1 steps at speed ${3:-3} did not stay live:" >&2
    grep 'liveness' "$at/err" "$at/dump" >&2 || true
    exit 1
  fi
  cat "$at/peak"
}

if [ $memory = 0 ]; then
  speeds="${SOAK_SPEEDS:-0.25 1 2 3}"
  start=$(date +%s.%N)
  pids=()
  for speed in $speeds; do
    mkdir -p "$work/speed$speed"
    run "$steps" "" "$speed" "$work/speed$speed" >/dev/null &
    pids+=($!)
  done
  failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ $failed = 0 ] || exit 1
  end=$(date +%s.%N)
  awk -v s="$steps" -v a="$start" -v b="$end" -v d="$build" -v n="$speeds" \
    'BEGIN { printf "soak: %d autoplay steps at each of the speeds %s on %s passed in %.1f s\n", s, n, d, b - a }'
  for speed in $speeds; do
    printf 'speed %s: ' "$speed"
    grep -E '^(current_stage|level|gold|hp|enemies_slain)=' "$work/speed$speed/dump" | tr '\n' ' '
    echo
    # How far the player got over all its runs: the gems it spent between runs carry it further.
    awk -F= '$1 == "best_stage" { d = $2 } $1 == "bosses_slain" { b = $2 } $1 == "total_runs" { r = $2 }
      END { printf "  best day reached: %d; bosses defeated: %d; runs started: %d\n", d, b, r }' \
      "$work/speed$speed/dump"
  done
  late_steps="${LATE_STEPS:-30000}"
  for save in tests/saves/day*.ini; do
    start=$(date +%s.%N)
    run "$late_steps" "$save" >/dev/null
    end=$(date +%s.%N)
    # The resumed run must have gone on past its saved day, and the kinds of the days it met
    # must have been there to fight.
    awk -F= -v s="$late_steps" -v a="$start" -v b="$end" -v name="$(basename "$save" .ini)" '
      NR == FNR { was[$1] = $2; next }
      { now[$1] = $2 }
      END {
        from = was["current_stage"]; to = now["current_stage"]
        if (now["total_runs"] > was["total_runs"]) to = now["best_stage"]
        printf "soak from %s: %d steps in %.1f s, day %d to day %d; bosses defeated %d, elf archers %d, Dark One %d\n",
          name, s, b - a, from, to, now["bosses_slain"] - was["bosses_slain"],
          now["slain_elfarcher"] - was["slain_elfarcher"], now["slain_darkone"] - was["slain_darkone"]
        bad = ""
        if (to <= from) bad = "the resumed run did not get past its day"
        if (from < 63 && to > 64 && now["slain_elfarcher"] == was["slain_elfarcher"]) bad = "no elf archer on days 63 and 66"
        if (to > from + 1 && now["bosses_slain"] == was["bosses_slain"]) bad = "no boss defeated"
        if (from < 400 && to > 400 && now["slain_darkone"] == was["slain_darkone"]) bad = "the Dark One of day 400 was not defeated"
        if (bad != "") { print "soak from " name ": " bad > "/dev/stderr"; exit 1 }
      }' "$save" <(sed -n 's/^\([a-z_]*\)=/\1=/p' "$work/dump")
  done
  exit 0
fi

# The first quarter of a seeded run is the same as a shorter run with the same seed, so its
# peak is the baseline: what the whole run adds beyond it is growth.
quarter=$(run $((steps / 4)))
whole=$(run "$steps")
counts_q=$(grep -c '^count\.' "$work/dump" || true)
awk -v q="$quarter" -v w="$whole" -v s="$steps" 'BEGIN {
  printf "peak resident memory, %d autoplay steps: %.1f MB (budget 100 MB)\n", s, w / 1024
  printf "peak after the first quarter: %.1f MB; growth over the last three quarters: %.1f MB\n",
         q / 1024, (w - q) / 1024
  if (w > 100 * 1024) { print "over the memory budget" > "/dev/stderr"; exit 1 }
}'
echo "live kinds at the end: $counts_q; entities: $(grep '^count\.' "$work/dump" |
  awk -F= '{ n += $2 } END { print n + 0 }')"
