#!/usr/bin/env python3
"""Summary of a soak folder (scripts/soak.sh): crashes, time-outs, non-finite members, escapes, payouts per
mountain and each run's peak memory at drop 10 against its last drop.

    scripts/soak_summary.py DIR [DROPS_PER_RUN]
"""
import glob, json, os, sys
out = sys.argv[1]
drops = int(sys.argv[2]) if len(sys.argv) > 2 else None
rows, crashes = [], 0
for path in sorted(glob.glob(os.path.join(out, "run-*.jsonl"))):
    run = os.path.basename(path)[4:-6]
    rc_path = os.path.join(out, f"run-{run}.rc")
    rc = open(rc_path).read().strip() if os.path.exists(rc_path) else "none (still running or killed)"
    lines = [json.loads(l) for l in open(path) if l.startswith("{")]
    if rc != "0" or (drops is not None and len(lines) != drops):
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
