#!/usr/bin/env python3
"""Summary of soak folders (scripts/soak.sh), merging all their processes: crashes, time-outs, non-finite
members, escapes and the outcome per mountain, and each process's memory at drop 10 against drop 200 and its
last drop. Works on folders still being written. With --before, the per-mountain outcome of other soaks
beside these, before -> after.

    scripts/soak_summary.py DIR [DIR...] [--before DIR [--before DIR...]]
"""
import argparse, glob, json, os

INJURIES = ("cuts", "bruises", "torn_ligaments", "broken_bones", "concussions", "brain_damage")


def runs(folders):
    """(name, lines, exit code or None, drops asked for or None) of each process in the soak folders."""
    for path in sorted(p for f in folders for p in glob.glob(os.path.join(f, "run-*.jsonl"))):
        folder = os.path.dirname(path)
        name = os.path.basename(path)[4:-6]
        def read(ext):
            p = os.path.join(folder, f"run-{name}.{ext}")
            return open(p).read().strip() if os.path.exists(p) else None
        lines = [json.loads(l) for l in open(path) if l.startswith("{\"drop\"")]
        asked = read("drops")
        yield name, lines, read("rc"), int(asked) if asked else None


def per_mountain(rows):
    table = {}
    for m in range(16):
        rs = [r for r in rows if r["mountain"] == m]
        if not rs:
            continue
        n = len(rs)
        table[m] = {
            "drops": n,
            "crew": sum(r["crew"] for r in rs) / n,
            "escapes": sum(r["escapes"] for r in rs),
            "timed_out": sum(r["timed_out"] for r in rs),
            "non_finite": sum(r.get("non_finite", 0) for r in rs),
            "seconds": sum(r["sim_seconds"] for r in rs) / n,
            "longest": max(r["sim_seconds"] for r in rs),
            "injuries": sum(sum(r[k] for k in INJURIES) for r in rs) / n,
            "payout": sum(r["payout"] for r in rs) / n,
        }
    return table


def memory(name, lines):
    by_drop = {l["drop"]: l for l in lines}
    marks = [d for d in (1, 10, 50, 100, 200) if d in by_drop]
    if lines and lines[-1]["drop"] not in marks:
        marks.append(lines[-1]["drop"])
    text = ", ".join(f"drop {d}: {by_drop[d]['rss_kb'] / 1024:.1f}/{by_drop[d]['peak_rss_kb'] / 1024:.1f}" for d in marks)
    return f"run {name}: memory resident/peak MB, {text}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folders", nargs="+")
    ap.add_argument("--before", action="append", help="a soak folder to compare with, shown first")
    args = ap.parse_args()

    rows, crashes = [], 0
    for name, lines, rc, asked in runs(args.folders):
        if rc is None:
            print(f"run {name}: still running or killed, {len(lines)} of {asked or '?'} drops")
        elif rc != "0" or (asked is not None and len(lines) != asked):
            crashes += 1
            print(f"run {name}: CRASHED or failed, exit code {rc}, {len(lines)} of {asked or '?'} drops")
        print(memory(name, lines))
        for l in lines:
            if l["timed_out"] or l.get("non_finite", 0) or l["escapes"]:
                print(f"run {name}: drop {l['drop']} mountain {l['mountain']} seed {l['seed']}: timed out "
                      f"{l['timed_out']}, non-finite {l.get('non_finite', 0)}, escapes {l['escapes']}, "
                      f"{l['sim_seconds']:.1f} s")
        rows += lines
    print(f"drops {len(rows)}, crashed runs {crashes}, timed out {sum(r['timed_out'] for r in rows)}, "
          f"non-finite members {sum(r.get('non_finite', 0) for r in rows)}, escapes {sum(r['escapes'] for r in rows)}")

    after = per_mountain(rows)
    if not args.before:
        print("| mountain | drops | mean crew | escapes | timed out | mean s of play | longest s | mean injuries | mean payout |")
        print("|---|---|---|---|---|---|---|---|---|")
        for m, t in after.items():
            print(f"| {m} | {t['drops']} | {t['crew']:.0f} | {t['escapes']} | {t['timed_out']} | {t['seconds']:.1f} | "
                  f"{t['longest']:.0f} | {t['injuries']:.0f} | {t['payout']:.0f} |")
        return
    before = per_mountain([l for _, lines, _, _ in runs(args.before) for l in lines])
    print("| mountain | drops | escapes | mean s of play | mean injuries | mean payout |")
    print("|---|---|---|---|---|---|")
    sums = [0.0] * 6
    for m in sorted(set(before) | set(after)):
        b, a = before.get(m), after.get(m)
        def pair(key, fmt):
            return " -> ".join(fmt.format(t[key]) if t else "-" for t in (b, a))
        print(f"| {m} | {pair('drops', '{}')} | {pair('escapes', '{}')} | {pair('seconds', '{:.1f}')} | "
              f"{pair('injuries', '{:.0f}')} | {pair('payout', '{:.0f}')} |")
        if b and a:
            for i, key in enumerate(("seconds", "injuries", "payout")):
                sums[2 * i] += b[key]
                sums[2 * i + 1] += a[key]
    print(f"| sum of means | | | {sums[0]:.0f} -> {sums[1]:.0f} | {sums[2]:.0f} -> {sums[3]:.0f} | "
          f"{sums[4]:.0f} -> {sums[5]:.0f} |")


if __name__ == "__main__":
    main()
