#!/usr/bin/env bash
# Refreshes the translation catalogues from the sources: every text of the
# window (tr(), QT_TRANSLATE_NOOP) and every message of the core
# (SENDORA_TRANSLATE_NOOP, model/format/message.h). Run it after adding or changing
# a text, translate what it marks unfinished (Qt Linguist, or by hand in the
# .ts), and commit the .ts; the build turns it into a .qm.
#
#   tools/update-translations.sh                 every translations/sendora_*.ts
#   tools/update-translations.sh FILE.ts         that catalogue (created when missing)
#   tools/update-translations.sh FILE.ts -- SRC  the same, with further sources (the tests use it)
#
# LUPDATE names the lupdate to run (default: Qt 6's).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
  for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then lupdate=$candidate; break; fi
  done
fi
if [ -z "$lupdate" ]; then
  echo "update-translations: no lupdate found (Debian: apt-get install qt6-l10n-tools)" >&2
  exit 1
fi

catalogues=()
extra=()
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then shift; extra=("$@"); break; fi
  catalogues+=("$1")
  shift
done
if [ ${#catalogues[@]} -eq 0 ]; then
  catalogues=("$root"/translations/sendora_*.ts)
fi

# No line numbers in the catalogue (they would change with every edit), no
# entries kept for texts the sources no longer have. lupdate's parser does
# not follow "namespace sendora::ui {" and says so for every class; it files the
# texts under the bare class name, where the program's translator finds them
# (ui/translation.cpp), so those two notes are left out.
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -extensions cpp,h \
  -tr-function-alias QT_TRANSLATE_NOOP+=SENDORA_TRANSLATE_NOOP \
  app ui model export "${extra[@]}" -ts "${catalogues[@]}" \
  2> >(grep -v -e 'Qualifying with unknown namespace/class' -e 'Ignoring definition of undeclared qualified class' >&2)
