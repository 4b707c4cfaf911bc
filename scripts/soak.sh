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

python3 - "$out" "$drops" <<'PY'
import glob, json, os, sys
out, drops = sys.argv[1], int(sys.argv[2])
rows, crashes = [], 0
for path in sorted(glob.glob(os.path.join(out, "run-*.jsonl"))):
    run = os.path.basename(path)[4:-6]
    rc = open(os.path.join(out, f"run-{run}.rc")).read().strip()
    lines = [json.loads(l) for l in open(path) if l.startswith("{")]
    if rc != "0" or len(lines) != drops:
        crashes += 1
        print(f"run {run}: exit code {rc}, {len(lines)} of {drops} drops")
    by_drop = {l["drop"]: l for l in lines}
    if 10 in by_drop and lines:
        print(f"run {run}: peak memory {by_drop[10]['peak_rss_kb'] / 1024:.1f} MB at drop 10, "
              f"{lines[-1]['peak_rss_kb'] / 1024:.1f} MB at drop {lines[-1]['drop']}")
    rows += lines
print(f"drops {len(rows)}, crashed runs {crashes}, timed out {sum(r['timed_out'] for r in rows)}, "
      f"non-finite members {sum(r.get('non_finite', 0) for r in rows)}, escapes {sum(r['escapes'] for r in rows)}")
print("| mountain | drops | escapes | timed out | mean game s | mean injuries | mean payout |")
print("|---|---|---|---|---|---|---|")
for m in range(16):
    rs = [r for r in rows if r["mountain"] == m]
    if not rs:
        continue
    inj = [r["cuts"] + r["bruises"] + r["torn_ligaments"] + r["broken_bones"] + r["concussions"] + r["brain_damage"]
           for r in rs]
    n = len(rs)
    print(f"| {m} | {n} | {sum(r['escapes'] for r in rs)} | {sum(r['timed_out'] for r in rs)} | "
          f"{sum(r['sim_seconds'] for r in rs) / n:.1f} | {sum(inj) / n:.0f} | {sum(r['payout'] for r in rs) / n:.0f} |")
PY
