#!/usr/bin/env bash
# The core's include rules. Each folder of model/ includes only itself and
# the folders below it, and nothing outside model/:
#
#   format <- document <- io <- vdr <- merge <- list
#
# (model/CMakeLists.txt links the libraries the same way). Every source
# file of the core lies in one of those folders, and no file of the tree
# names a core header by a path outside them ("model/NAME.h" for
# "model/FOLDER/NAME.h"); model/version.h is generated.
#
#   tools/check-model-includes.sh [ROOT]     ROOT: the source tree (default: this one)
#
# Prints each offending line as FILE:LINE: TEXT with the rule it breaks,
# and exits 1 when there is one.
set -uo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root" || exit 2

# folder: the folders below it, which it may include besides itself.
rules=(
  "format:"
  "document:format"
  "io:format document"
  "vdr:format document io"
  "merge:format document io vdr"
  "list:format document io vdr merge"
)

folders=()
for rule in "${rules[@]}"; do folders+=("${rule%%:*}"); done
folder_list=$(IFS=,; echo "${folders[*]}")
status=0
problem() {
  echo "$1" >&2
  status=1
}

for f in model/*; do
  case ${f#model/} in
    CMakeLists.txt | version.h.in) ;;
    *)
      if [ ! -d "$f" ]; then
        problem "$f: the core's files lie in one of its folders (${folders[*]})"
      elif ! printf '%s\n' "${folders[@]}" | grep -qx "${f#model/}"; then
        problem "$f/: no such folder of the core (${folders[*]}); add it to the rules of $0"
      fi
      ;;
  esac
done

for rule in "${rules[@]}"; do
  folder=${rule%%:*}
  allowed="$folder ${rule#*:}"
  allowed_list=$(echo $allowed | tr ' ' ,)
  [ -d "model/$folder" ] || continue
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    problem "$hit  <- model/$folder/ includes only model/{$allowed_list}/"
  done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "model/$folder" |
    awk -v allowed="$allowed" '
      BEGIN { n = split(allowed, a, " "); for (i = 1; i <= n; ++i) ok["model/" a[i] "/"] = 1 }
      {
        text = $0
        sub(/^[^:]*:[0-9]*:/, "", text)
        match(text, /"[^"]*"/)
        path = substr(text, RSTART + 1, RLENGTH - 2)
        prefix = path
        if (match(path, /^model\/[^\/]*\//)) prefix = substr(path, 1, RLENGTH); else prefix = ""
        if (!(prefix in ok)) print
      }')
done

# The whole tree: a core header only by its folder.
dirs=()
for d in app ui model export cli settings tools tests bench; do [ -d "$d" ] && dirs+=("$d"); done
if [ ${#dirs[@]} -gt 0 ]; then
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    problem "$hit  <- a core header is named with its folder: model/{$folder_list}/NAME.h"
  done < <(grep -rnE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]model/[^/">]*[">]' "${dirs[@]}" |
    grep -vE '[<"]model/version\.h[">]')
  folder_pattern=$(IFS='|'; echo "${folders[*]}")
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    problem "$hit  <- no such folder of the core (${folders[*]})"
  done < <(grep -rnE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]model/[^/">]*/' "${dirs[@]}" |
    grep -vE "[<\"]model/($folder_pattern)/")
fi

if [ $status -eq 0 ]; then echo "the core's includes follow its folders' rules"; fi
exit $status
