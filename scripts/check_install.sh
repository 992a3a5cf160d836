#!/usr/bin/env bash
# Installs a build into a temporary folder and checks the layout a desktop expects: the game's
# command in games/, its manual page, the desktop entry, the icons at every size, the AppStream
# file, the README, the changelog and the copyright file. The desktop entry and the AppStream
# file also go through desktop-file-validate and appstreamcli, and the Debian package that
# `make package` makes goes through lintian (no error, no warning), where those are installed
# (deps.sh installs them).
#   scripts/check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$(cd "$1" && pwd) id=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
cmake --install "$build" --prefix "$dest/usr" >/dev/null
fail=0
need() { [ -e "$dest/usr/$1" ] || { echo "not installed: $1"; fail=1; }; }
need games/quillvale
need share/man/man6/quillvale.6.gz
need share/doc/quillvale/changelog.gz
need share/doc/quillvale/copyright
need "share/applications/$id.desktop"
need "share/metainfo/$id.metainfo.xml"
need share/doc/quillvale/README.md
for n in 16 24 32 48 64 128 256 512; do
  icon="share/icons/hicolor/${n}x${n}/apps/$id.png"
  need "$icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  if [ -e "$dest/usr/$icon" ]; then
    size=$(od -An -tu1 -j16 -N8 "$dest/usr/$icon" |
      awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$size" = "${n}x${n}" ] || { echo "$icon is $size"; fail=1; }
  fi
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dest/usr/share/applications/$id.desktop" || fail=1
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dest/usr/share/metainfo/$id.metainfo.xml" || fail=1
else
  echo "appstreamcli not installed: AppStream file not validated"
fi
"$dest/usr/games/quillvale" --version >/dev/null || { echo "the installed game does not run"; fail=1; }
# The changelog's newest entry is the version the game says it is.
if [ -e "$dest/usr/share/doc/quillvale/changelog.gz" ]; then
  logged=$(gzip -dc "$dest/usr/share/doc/quillvale/changelog.gz" | sed -n '1s/^quillvale (\([^)]*\)).*/\1/p')
  "$dest/usr/games/quillvale" --version | grep -qF "$logged" ||
    { echo "the changelog's newest entry ($logged) is not the game's version"; fail=1; }
fi
if command -v lintian >/dev/null && command -v dpkg-deb >/dev/null && [ -f "$build/CPackConfig.cmake" ]; then
  if (cd "$dest" && cpack --config "$build/CPackConfig.cmake" -B "$dest/package" >/dev/null); then
    lintian --fail-on error,warning "$dest"/package/quillvale_*.deb || fail=1
  else
    echo "the Debian package could not be made"; fail=1
  fi
else
  echo "lintian or dpkg-deb not installed: the Debian package not checked"
fi
exit $fail
