#!/usr/bin/env bash
# A long seeded autoplay run: the built-in player plays headless for STEPS steps with its own
# save folder, and the run must end with exit status 0 (under the sanitizer build any memory
# fault or undefined behaviour ends it with an error instead).
#   scripts/soak.sh [STEPS] [SEED]     default 50000 steps, seed 1, on build-asan
#   scripts/soak.sh --memory [STEPS]   peak memory of a STEPS-step run (default 100000) on the
#                                      optimised build, against the same run's first quarter
# SOAK_BUILD picks the build folder (default build-asan, or build for --memory); a missing
# sanitizer build is configured and built first.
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

# Runs the player for $1 steps; prints the peak resident memory in kB.
run() {
  rm -rf "$work/save" && mkdir -p "$work/save"
  /usr/bin/time -f '%M' -o "$work/peak" \
    env SDL_AUDIODRIVER=dummy "./$build/quillvale" --headless --autoplay --seed "$seed" \
      --steps "$1" --save-dir "$work/save" --dump >"$work/dump" 2>"$work/err" || {
    echo "soak: the run of $1 steps failed (exit $?):" >&2
    tail -40 "$work/err" >&2
    exit 1
  }
  cat "$work/peak"
}

if [ $memory = 0 ]; then
  start=$(date +%s.%N)
  run "$steps" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$steps" -v a="$start" -v b="$end" -v d="$build" \
    'BEGIN { printf "soak: %d autoplay steps on %s passed in %.1f s\n", s, d, b - a }'
  grep -E '^(current_stage|level|gold|hp|enemies_slain)=' "$work/dump" | tr '\n' ' '
  echo
  # How far the player got over all its runs: the gems it spent between runs carry it further.
  awk -F= '$1 == "best_stage" { d = $2 } $1 == "bosses_slain" { b = $2 } $1 == "total_runs" { r = $2 }
    END { printf "best day reached: %d; bosses defeated: %d; runs started: %d\n", d, b, r }' \
    "$work/dump"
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
