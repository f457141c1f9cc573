#!/usr/bin/env bash
# ./run builds the program it starts and nothing else: a copy of ./run and
# tools/deps.sh in a scratch folder, with cmake, dpkg-query and the program
# replaced by stand-ins that write down how they were called.
# Usage: run_builds_only_the_editor.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: run_builds_only_the_editor.sh SOURCE_DIR}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sendora-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tools" "$scratch/bin" "$scratch/build/app"
cp "$source_dir/run" "$scratch/run"
cp "$source_dir/tools/deps.sh" "$scratch/tools/deps.sh"
log=$scratch/log
cat >"$scratch/bin/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >>"$log"
STUB
cat >"$scratch/bin/dpkg-query" <<'STUB'
#!/bin/sh
printf installed
STUB
cat >"$scratch/build/app/sendora" <<STUB
#!/bin/sh
echo "started sendora \$*" >>"$log"
STUB
chmod +x "$scratch/bin/cmake" "$scratch/bin/dpkg-query" "$scratch/build/app/sendora"

failed=0
check() {  # check WHAT EXPECTED-LINE...
  local what=$1
  shift
  for line in "$@"; do
    grep -qxF -- "$line" "$log" || { echo "$what: no line '$line' in:" >&2; cat "$log" >&2; failed=1; }
  done
}

# The editor: only its target, then it starts with the arguments given.
: >"$log"
PATH="$scratch/bin:$PATH" DISPLAY=:99 SENDORA_JOBS=2 "$scratch/run" list.conf
check "editor" "cmake --build build -j 2 --target sendora" "started sendora list.conf"
[ "$(grep -c -- '--build' "$log")" -eq 1 ] || { echo "editor: more than one build" >&2; failed=1; }

# A build without the editor: only sendora-cli, which then starts.
: >"$log"
rm "$scratch/build/app/sendora"
printf "CMAKE_GENERATOR:INTERNAL=Ninja\nSENDORA_GUI:BOOL=OFF\n" >"$scratch/build/CMakeCache.txt"
mkdir -p "$scratch/build/cli"
cat >"$scratch/build/cli/sendora-cli" <<STUB
#!/bin/sh
echo "started sendora-cli \$*" >>"$log"
STUB
chmod +x "$scratch/build/cli/sendora-cli"
PATH="$scratch/bin:$PATH" SENDORA_JOBS=2 "$scratch/run"
check "command line" "cmake --build build -j 2 --target sendora-cli" "started sendora-cli --help"
exit $failed
