#!/usr/bin/env bash
# How many inputs per second the fuzzers run: each fuzzer of BIN_DIR (the
# fuzzers of build-fuzz/tests/fuzz, as ./test builds them) SECONDS long from
# the real lists and the fixtures, with ./test's options and sanitizer
# settings and a fixed seed, all of them at once (one core each). Prints
# libFuzzer's stat::average_exec_per_sec and the number of inputs run.
#
#   bench/fuzz_speed.sh BIN_DIR [SECONDS] [FUZZER...]
#   bench/fuzz_speed.sh build-fuzz/tests/fuzz 20
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bin=$(cd "${1:?usage: fuzz_speed.sh BIN_DIR [SECONDS] [FUZZER...]}" && pwd)
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_channel_file fuzz_update_merge fuzz_vdr_check fuzz_undo)

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"

dir=$(mktemp -d "${TMPDIR:-/tmp}/sendora-fuzz-speed.XXXXXX")
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/seeds"
if compgen -G "../shared/corpus/*.conf" >/dev/null; then cp ../shared/corpus/*.conf "$dir/seeds"/; fi
find tests/fixtures -type f -print0 | while IFS= read -r -d '' f; do
  cp "$f" "$dir/seeds/fixture-$(echo "$f" | tr '/' '_')"
done

for target in "${targets[@]}"; do
  mkdir "$dir/$target"
  cp -r "$dir/seeds"/. "$dir/$target"/
  "$bin/$target" -max_total_time="$seconds" -max_len=16384 -seed=16 -timeout=20 -dict=tests/fuzz/channels.dict \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/$target-" "$dir/$target" >"$dir/$target.log" 2>&1 &
done
wait
for target in "${targets[@]}"; do
  printf '%s %s exec/s, %s inputs\n' "$target" \
    "$(awk '/stat::average_exec_per_sec/ {print $2}' "$dir/$target.log")" \
    "$(awk '/stat::number_of_executed_units/ {print $2}' "$dir/$target.log")"
done
