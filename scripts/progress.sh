#!/usr/bin/env bash
# How far the built-in player gets from a fresh save: each seed plays one continuous headless
# game of STEPS steps (1,000,000 by default, 4.6 hours at 60 steps a second) in a save folder of
# its own, up to six at once. The player's own dump lines note its best day, bosses defeated,
# runs and gems earned every three minutes of play; the table shows them after 1, 2 and 4.6
# hours, with where the gems went, and the median over the seeds.
#   scripts/progress.sh [--png FILE] [SEED...]    default seeds 1 to 6, uses ./build
# PROGRESS_STEPS shortens the game (for a quick look); --png draws best day against hours
# played for every seed, and the median, into FILE; PROGRESS_SPEED is the game speed the player
# sets (default 3, as its rules have it). A game that did not stay live (the
# player's watch, see scripts/soak.sh) is named and fails the script after the table.
set -euo pipefail
cd "$(dirname "$0")/.."

png=""
if [ "${1:-}" = "--png" ]; then
  png="${2:?usage: scripts/progress.sh [--png FILE] [SEED...]}"
  shift 2
fi
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5 6)
steps="${PROGRESS_STEPS:-1000000}"
for n in "$steps" "${seeds[@]}"; do
  case "$n" in ''|*[!0-9]*) echo "usage: scripts/progress.sh [--png FILE] [SEED...]" >&2; exit 2 ;; esac
done
game="./${PROGRESS_BUILD:-build}/quillvale"
[ -x "$game" ] || { echo "no game binary at $game; build it first (make)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

play() {
  mkdir -p "$work/save$1"
  SDL_AUDIODRIVER=dummy "$game" --headless --autoplay --autoplay-speed "${PROGRESS_SPEED:-3}" \
    --seed "$1" --steps "$steps" \
    --save-dir "$work/save$1" --dump >"$work/dump$1" 2>"$work/err$1" ||
    { echo "progress: seed $1 failed (exit $?):" >&2; tail -20 "$work/err$1" >&2; return 1; }
}

start=$(date +%s)
running=0
for seed in "${seeds[@]}"; do
  play "$seed" &
  running=$((running + 1))
  if [ $running -ge 6 ]; then wait -n; running=$((running - 1)); fi
done
wait

# One line a seed: the milestones at 1 and 2 hours (the last noted at or before them) and the
# end of the game, then runs, gems earned and where they went.
for seed in "${seeds[@]}"; do
  awk -F= -v seed="$seed" -v steps="$steps" '
    $1 == "autoplay.progress" {
      split($2, p, ",")
      if (p[1] <= 216000) { d1 = p[2]; b1 = p[3] }
      if (p[1] <= 432000) { d2 = p[2]; b2 = p[3] }
    }
    $1 == "best_stage" { d3 = $2 } $1 == "bosses_slain" { b3 = $2 }
    $1 == "total_runs" { runs = $2 } $1 == "gems_earned" { earned = $2 } $1 == "gems" { kept = $2 }
    $1 ~ /^autoplay\.gems_to_/ { sub(/^autoplay\.gems_to_/, "", $1); to[$1] = $2 }
    END {
      if (steps < 432000) { d2 = d3; b2 = b3 }
      if (steps < 216000) { d1 = d3; b1 = b3 }
      printf "%s %d %d %d %d %d %d %d %d %d %d %d %d\n", seed, d1, d2, d3, b1, b2, b3, runs,
        earned, to["permanent"], to["cards"], to["wagon"], kept
    }' "$work/dump$seed"
done >"$work/rows"

# Every game must have stayed live (see scripts/soak.sh): its watch's findings fail the table.
stuck=0
for seed in "${seeds[@]}"; do
  if ! grep -q '^autoplay.liveness_faults=0$' "$work/dump$seed"; then
    echo "progress: seed $seed did not stay live:" >&2
    grep 'liveness' "$work/err$seed" "$work/dump$seed" >&2 || true
    stuck=1
  fi
done

echo "Built-in player from a fresh save, $steps steps a seed ($(( $(date +%s) - start )) s):"
echo
echo "| seed | best day 1 h | 2 h | 4.6 h | bosses 1 h | 2 h | 4.6 h | runs | gems earned | to upgrades | to cards | to the wagon | unspent |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
awk '{ printf "| %s |", $1; for (i = 2; i <= NF; ++i) printf " %s |", $i; print "" }' "$work/rows"
# The median of each column over the seeds (the mean of the middle two for an even count).
awk '{ for (i = 2; i <= NF; ++i) v[i, NR] = $i; cols = NF }
  END {
    n = NR; printf "| median |"
    for (i = 2; i <= cols; ++i) {
      for (j = 1; j <= n; ++j) a[j] = v[i, j]
      for (j = 2; j <= n; ++j) { x = a[j]; k = j - 1; while (k >= 1 && a[k] > x) { a[k + 1] = a[k]; k-- } a[k + 1] = x }
      m = n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      printf " %g |", m
    }
    print ""
  }' "$work/rows"

if [ -n "$png" ]; then
  for seed in "${seeds[@]}"; do
    grep '^autoplay.progress=' "$work/dump$seed" | sed "s/^autoplay.progress=/$seed,/"
    awk -F= -v seed="$seed" -v steps="$steps" '$1 == "best_stage" { d = $2 } $1 == "bosses_slain" { b = $2 }
      END { printf "%s,%d,%d,%d\n", seed, steps, d, b }' "$work/dump$seed"
  done >"$work/points"
  python3 scripts/plot_progress.py "$work/points" "$png"
  echo
  echo "plot: $png"
fi
exit $stuck
