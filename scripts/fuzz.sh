#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang in build-fuzz and runs each one for a
# bounded time. Exits non-zero when any target finds a crash.
#   scripts/fuzz.sh [SECONDS]    seconds per target; default 60, or $FUZZ_SECONDS
# Crash inputs are kept as build-fuzz/crash-TARGET-*; the growing corpus in build-fuzz/corpus/TARGET,
# seeded from fuzz/seeds/TARGET and helped by the dictionary fuzz/TARGET.dict when they exist.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${FUZZ_SECONDS:-60}}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac

# Undefined behaviour counts as a crash, not a line on the log that the run goes past.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQV_FUZZ=ON -DQV_BENCH=OFF -DQV_WERROR=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

targets=()
for f in fuzz/*_fuzz.cpp; do
  [ -e "$f" ] && targets+=("$(basename "$f" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in fuzz/" >&2
  exit 1
fi
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$t"
  mkdir -p "$corpus"
  dirs=("$corpus")
  [ -d "fuzz/seeds/$t" ] && dirs+=("fuzz/seeds/$t")
  extra=()
  [ -f "fuzz/$t.dict" ] && extra+=("-dict=fuzz/$t.dict")
  echo "== $t for ${seconds}s"
  if ! "./build-fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/crash-$t-" ${extra[@]+"${extra[@]}"} "${dirs[@]}"; then
    echo "== $t FAILED; the input that broke it is in build-fuzz/crash-$t-*" >&2
    status=1
  fi
done
exit $status
