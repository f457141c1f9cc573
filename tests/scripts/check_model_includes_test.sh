#!/usr/bin/env bash
# tools/check-model-includes.sh on small trees: a tree that keeps the rules
# passes; one line more that breaks a rule fails, naming that line.
# Usage: check_model_includes_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: check_model_includes_test.sh SOURCE_DIR}
check=$source_dir/tools/check-model-includes.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sendora-includes.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A tree of one header per folder, each including the folder below it.
base() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree/ui"
  local below=
  for folder in format document io vdr merge list; do
    mkdir -p "$scratch/tree/model/$folder"
    {
      echo '#pragma once'
      echo '#include <string>'
      [ -n "$below" ] && echo "#include \"model/$below/$below.h\""
    } >"$scratch/tree/model/$folder/$folder.h"
    below=$folder
  done
  touch "$scratch/tree/model/CMakeLists.txt" "$scratch/tree/model/version.h.in"
  printf '#include "model/list/list.h"\n#include "model/version.h"\n' >"$scratch/tree/ui/window.cpp"
}

failed=0
base
if ! out=$("$check" "$scratch/tree" 2>&1); then
  echo "FAIL: a tree that keeps the rules: $out"
  failed=1
fi

# file | line added to it | what the complaint names (empty: FILE:LINE:TEXT of that line)
cases=(
  'model/format/format.h|#include "model/document/document.h"|'
  'model/vdr/vdr.h|#include "model/merge/merge.h"|'
  'model/io/extra.cpp|#include "ui/window.h"|'
  'model/document/document.h|#  include "model/gui/widget.h"|'
  'ui/window.cpp|#include "model/window_model.h"|'
  'ui/window.cpp|#include "model/gui/widget.h"|'
  'model/stray.cpp|int x;|model/stray.cpp:'
  'model/gui/widget.h|#pragma once|model/gui/'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line named <<<"$c"
  base
  mkdir -p "$(dirname "$scratch/tree/$file")"
  echo "$line" >>"$scratch/tree/$file"
  [ -n "$named" ] || named="$file:$(wc -l <"$scratch/tree/$file"):$line"
  out=$("$check" "$scratch/tree" 2>&1)
  status=$?
  if [ $status -ne 1 ] || ! grep -qF "$named" <<<"$out"; then
    echo "FAIL: $file + '$line': status $status, expected 1 naming $named; output:"
    echo "$out"
    failed=1
  fi
done
exit $failed
