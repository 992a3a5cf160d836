#!/usr/bin/env bash
# Extracts the game's marked texts into po/quillvale.pot and brings every po/LANG.po up to it
# (make po). A new text appears untranslated in each language, a changed one fuzzy; both show in
# msgfmt's statistics, which this prints for each language at the end.
# With --extract-to FILE it only writes the template to FILE (the tests compare it with ours).
set -euo pipefail
cd "$(dirname "$0")/.."
out=po/quillvale.pot.new
[ "${1:-}" = --extract-to ] && out=$2
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --keyword=tr --keyword=trn:1,2 --keyword=N_ \
  --keyword=NN_:1,2 --add-comments=TRANSLATORS: --package-name=quillvale \
  --package-version="$(sed -n 's/^project(quillvale VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
  --msgid-bugs-address=noreply@quillvale.example.org --sort-by-file \
  -o "$out" "${sources[@]}"
[ "$out" = po/quillvale.pot.new ] || exit 0
# The date of the extraction alone never counts as a change.
if [ -f po/quillvale.pot ] &&
   diff -q <(grep -v '^"POT-Creation-Date' po/quillvale.pot) \
           <(grep -v '^"POT-Creation-Date' po/quillvale.pot.new) >/dev/null; then
  rm po/quillvale.pot.new
else
  mv po/quillvale.pot.new po/quillvale.pot
fi
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none "$po" po/quillvale.pot
  printf '%s: ' "$po"
  msgfmt --check --statistics -o /dev/null "$po"
done
