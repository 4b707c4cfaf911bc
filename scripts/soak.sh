#!/usr/bin/env bash
# Long headless soak of the drop: each run plays DROPS drops of a CREW-member crew across the sixteen
# mountains in turn (autoplay --every-mountain), one run per seed, side by side at low priority. Prints
# crashes, time-outs, non-finite poses, escapes and payouts per mountain, and each run's peak memory at
# drop 10 against its last drop. Too long for CI: run it by hand.
#
#   scripts/soak.sh [--drops 200] [--crew 100] [--runs 2] [--seed 1] [--out DIR] [--game build/tumblestack]
set -euo pipefail

drops=200 crew=100 runs=2 seed=1 out="" game="build/tumblestack"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --drops) drops="$2"; shift 2 ;;
    --crew) crew="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$game" ]] || { echo "soak: no game at $game (build it first)" >&2; exit 2; }
[[ -n "$out" ]] || out="$(mktemp -d "${TMPDIR:-/tmp}/tumblestack-soak.XXXXXX")"
mkdir -p "$out"
echo "soak: $runs run(s) of $drops drops, crew $crew, results in $out"

pids=()
for ((r = 0; r < runs; ++r)); do
  s=$((seed + r))
  rm -rf "$out/data-$s"
  ( nice -n 10 "$game" autoplay --drops "$drops" --crew "$crew" --every-mountain --seed "$s" \
      --data-dir "$out/data-$s" >"$out/run-$s.jsonl" 2>"$out/run-$s.log"; echo $? >"$out/run-$s.rc" ) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

python3 "$(dirname "$0")/soak_summary.py" "$out" "$drops"
