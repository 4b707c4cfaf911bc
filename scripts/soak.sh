#!/usr/bin/env bash
# Long headless soak of the drop: each run plays DROPS drops of a CREW-member crew across the sixteen
# mountains in turn (autoplay --every-mountain), one run per seed, side by side at the lowest priority. A
# crew member lost to the health rule is hired back, so every drop has the whole crew. Prints crashes,
# time-outs, non-finite poses, escapes and payouts per mountain, and each process's memory at drop 10
# against drop 200 and its last drop.
#
#   scripts/soak.sh [--drops 200] [--crew 100] [--runs 1] [--seed 1] [--split 1] [--out DIR]
#                   [--game build/tumblestack]
#
# --split K shares each run's mountains out over K processes (process k plays mountains k, k+K, ...; DROPS
# shared in proportion), each with its own data folder, so a soak finishes K times sooner; the summary
# merges them. Memory over a long run wants --split 1. Too long for CI: run it by hand.
set -euo pipefail

drops=200 crew=100 runs=1 seed=1 split=1 out="" game="build/tumblestack"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --drops) drops="$2"; shift 2 ;;
    --crew) crew="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --split) split="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$game" ]] || { echo "soak: no game at $game (build it first)" >&2; exit 2; }
[[ "$split" =~ ^[0-9]+$ ]] && ((split >= 1 && split <= 16)) || { echo "soak: --split wants 1 to 16" >&2; exit 2; }
[[ -n "$out" ]] || out="$(mktemp -d "${TMPDIR:-/tmp}/tumblestack-soak.XXXXXX")"
mkdir -p "$out"
echo "soak: $runs run(s) of $drops drops over $split process(es) each, crew $crew, results in $out"

# One process: NAME, its drop count, then autoplay's mountain options.
start() {
  local name="$1" n="$2" s="$3"
  shift 3
  rm -rf "$out/data-$name"
  echo "$n" >"$out/run-$name.drops"
  ( nice -n 19 "$game" autoplay --drops "$n" --crew "$crew" "$@" --seed "$s" --data-dir "$out/data-$name" \
      >"$out/run-$name.jsonl" 2>"$out/run-$name.log"; echo $? >"$out/run-$name.rc" ) &
  pids+=($!)
}

pids=()
for ((r = 0; r < runs; ++r)); do
  s=$((seed + r))
  if ((split == 1)); then
    start "$s" "$drops" "$s" --every-mountain
    continue
  fi
  for ((k = 0; k < split; ++k)); do
    list=""
    count=0
    for ((m = k; m < 16; m += split)); do list+="${list:+,}$m"; count=$((count + 1)); done
    start "$s-$k" $(((drops * count + 15) / 16)) "$s" --mountains "$list"
  done
done
for p in "${pids[@]}"; do wait "$p"; done

python3 "$(dirname "$0")/soak_summary.py" "$out"
