#!/usr/bin/env python3
"""Builds the asset pack: python3 generate.py --out DIR [--cache DIR] [--jobs N] [--list]."""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import pack as P  # noqa: E402
from gen.areas import register_all  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="the pack folder (build/assets)")
    ap.add_argument("--cache", help="folder for the build cache (default: OUT/CMakeFiles/asset_gen)")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes (default: one per core)")
    ap.add_argument("--stamp", help="file to touch when the pack is complete")
    ap.add_argument("--list", action="store_true", help="print the pack's files and exit")
    ap.add_argument("--areas", help="comma-separated area modules only (for working on one area)")
    a = ap.parse_args()

    pack = P.Pack()
    register_all(pack, a.areas.split(",") if a.areas else None)
    if a.list:
        print("\n".join(pack.outputs()))
        return 0
    t0 = time.time()
    cache = a.cache or os.path.join(a.out, "CMakeFiles", "asset_gen")
    failures = P.build(pack, a.out, cache, jobs=a.jobs or None)
    if failures:
        for job, e in failures:
            print(f"asset pack: FAILED {', '.join(job.outputs)}: {e}", file=sys.stderr)
        return 1
    if a.stamp:
        os.makedirs(os.path.dirname(a.stamp), exist_ok=True)
        with open(a.stamp, "w") as f:
            f.write("%d files\n" % len(pack.outputs()))
    print(f"asset pack: done in {time.time() - t0:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
