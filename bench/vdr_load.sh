#!/usr/bin/env bash
# How long VDR itself takes to load a channel list: starts Debian's vdr
# headless with the test plugin (tests/vdr/plugin, built with the tests), has
# its own loader read FILE RUNS times over SVDRP ("PLUG sndcheck LOAD") and
# prints the wall time of each load in milliseconds, and the CPU time (user
# + system, all of VDR's threads, in steps of the kernel's clock tick) VDR
# spent meanwhile.
#
#   bench/vdr_load.sh PLUGIN_DIR FILE [RUNS]
#   bench/vdr_load.sh build-bench/tests/vdr/plugins /tmp/list100000.conf 9
set -euo pipefail

plugins=$(cd "${1:?usage: vdr_load.sh PLUGIN_DIR FILE [RUNS]}" && pwd)
file=$(realpath "${2:?usage: vdr_load.sh PLUGIN_DIR FILE [RUNS]}")
runs=${3:-5}
port=$((20000 + RANDOM % 20000))
dir=$(mktemp -d "${TMPDIR:-/tmp}/sendora-vdr-load.XXXXXX")
mkdir -p "$dir"/{config,video,cache,res}
echo 127.0.0.1 >"$dir/config/svdrphosts.conf"
: >"$dir/config/channels.conf"
printf 'S19.2E  Astra 1\nC       Cable\nT       Terrestrial\n' >"$dir/config/sources.conf"

setsid /usr/bin/vdr -u root -c "$dir/config" -v "$dir/video" -E- --cachedir="$dir/cache" --resdir="$dir/res" \
  -D- --no-kbd -L "$plugins" -P sndcheck -p "$port" -l 0 </dev/null >"$dir/vdr.log" 2>&1 &
vdr=$!
trap 'kill -- -$vdr 2>/dev/null || kill $vdr 2>/dev/null; wait $vdr 2>/dev/null; rm -rf "$dir"' EXIT

for _ in $(seq 100); do
  if { exec 3<>"/dev/tcp/127.0.0.1/$port"; } 2>/dev/null; then break; fi
  sleep 0.1
done
read -r greeting <&3
case $greeting in 220*) ;; *) echo "VDR did not answer: $greeting" >&2; exit 1 ;; esac

tick=$(getconf CLK_TCK)
# utime + stime of the whole process, in clock ticks (fields 14 and 15 after the name).
cpu() { local stat; stat=$(<"/proc/$vdr/stat"); stat=${stat##*) }; set -- $stat; echo $((${12} + ${13})); }
for _ in $(seq "$runs"); do
  before=$(cpu)
  start=$(date +%s%N)
  printf 'PLUG sndcheck LOAD %s\r\n' "$file" >&3
  read -r reply <&3
  end=$(date +%s%N)
  case $reply in *loaded*) ;; *) echo "VDR did not load $file: $reply" >&2; exit 1 ;; esac
  echo "$(((end - start) / 1000000)) ms, CPU $((($(cpu) - before) * 1000 / tick)) ms"
done
printf 'QUIT\r\n' >&3
