#!/usr/bin/env bash
# Builds the fuzz targets (clang, build-fuzz/) and runs each for a while, one after the other:
#   scripts/fuzz.sh [SECONDS [TARGET...]]      (60 s each and every target by default)
# A target's corpus grows in build-fuzz/corpus/TARGET, starting from the committed seeds in fuzz/corpus/ (read,
# never written). A crash, a leak or a failed check keeps its input in build-fuzz/crashes/ and fails the run;
# replay one with build-fuzz/fuzz/TARGET FILE (TS_FUZZ_LOG=1 shows the game's log).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_save_file fuzz_save_values fuzz_image fuzz_gltf)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTS_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "${FUZZ_BUILD_JOBS:-2}" -- "${targets[@]}" >/dev/null

mkdir -p build-fuzz/crashes
# The save targets write a store per input: memory is faster than a disk for that.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
failed=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=build-fuzz/corpus/$target
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  # The picture seeds are tiny; longer inputs reach more of the decoder.
  [ "$name" = image ] && dict+=(-max_len=8192)
  log=build-fuzz/$target.log
  echo "== $target, ${seconds} s"
  if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=1536 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="build-fuzz/crashes/$target-" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$target FAILED; the end of $log:"
    tail -n 40 "$log"
    failed=1
    continue
  fi
  grep -E "^#[0-9]+.*(INITED|DONE)" "$log" | sed -e 's/^/  /'
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log" | sed -e 's/^/  /'
  echo "  corpus: $(find "$work" -type f | wc -l) inputs"
done
exit $failed
