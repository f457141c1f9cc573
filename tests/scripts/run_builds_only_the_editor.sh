#!/usr/bin/env bash
# ./run builds the program it starts and nothing else: a copy of ./run and
# tools/deps.sh in a scratch folder, with cmake, dpkg-query and the program
# replaced by stand-ins that write down how they were called. A build/ of its
# own is the product alone: no tests, no benchmarks, none of their packages.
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
cat >"$scratch/bin/dpkg-query" <<STUB
#!/bin/sh
echo "dpkg-query \$*" >>"$log"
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
check "editor" "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSENDORA_TESTS=OFF -DSENDORA_BENCH=OFF" \
  "cmake --build build -j 2 --target sendora" "started sendora list.conf"
[ "$(grep -c -- '--build' "$log")" -eq 1 ] || { echo "editor: more than one build" >&2; failed=1; }
for pkg in libgtest-dev libbenchmark-dev vdr; do
  ! grep -q -- " $pkg\$" "$log" || { echo "editor: ./run looks for $pkg, which only the tests need" >&2; failed=1; }
done
grep -q -- " qt6-base-dev\$" "$log" || { echo "editor: ./run does not look for qt6-base-dev" >&2; failed=1; }

# A build without the editor: only sendora-cli, which then starts.
: >"$log"
rm "$scratch/build/app/sendora"
# It keeps the tests and benchmarks of a build/ that has them (./test's).
printf "CMAKE_GENERATOR:INTERNAL=Ninja\nSENDORA_GUI:BOOL=OFF\nSENDORA_TESTS:BOOL=ON\nSENDORA_BENCH:BOOL=ON\n" \
  >"$scratch/build/CMakeCache.txt"
mkdir -p "$scratch/build/cli"
cat >"$scratch/build/cli/sendora-cli" <<STUB
#!/bin/sh
echo "started sendora-cli \$*" >>"$log"
STUB
chmod +x "$scratch/build/cli/sendora-cli"
PATH="$scratch/bin:$PATH" SENDORA_JOBS=2 "$scratch/run"
check "command line" "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo" \
  "cmake --build build -j 2 --target sendora-cli" "started sendora-cli --help"
exit $failed
