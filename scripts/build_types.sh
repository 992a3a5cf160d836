#!/usr/bin/env bash
# Builds every standard build type with GCC and with Clang, warnings as errors, and fails on
# the first that does not build cleanly. Takes a few minutes; not part of `make test`.
#   bash scripts/build_types.sh [OUT_DIR]   (default build-types/)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-types}
bash scripts/deps.sh clang
for cc in gcc clang; do
  cxx=g++
  [ "$cc" = clang ] && cxx=clang++
  for type in Debug Release RelWithDebInfo MinSizeRel; do
    dir="$out/$cc-$type"
    echo "== $cc $type"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_COMPILER="$cxx" \
      -DQV_WERROR=ON >/dev/null
    cmake --build "$dir" -j "$(nproc)" >"$dir/build.log" 2>&1 || {
      grep -E 'error|warning' "$dir/build.log" | head -20
      echo "$cc $type: FAILED (see $dir/build.log)"
      exit 1
    }
  done
done
echo "every build type builds cleanly with gcc and clang"
