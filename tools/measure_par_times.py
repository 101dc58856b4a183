#!/usr/bin/env python3
"""Measures each level's par time and writes tools/par_times.json, which the level compiler reads.

The bot plays every level on seeds 1, 2 and 3; a level's par is its slowest winning time (from the
thief's first step, `playSeconds` of `run --dump`) with half as much again for a person, rounded up to a whole
second. Run it after a change that makes levels faster or slower, then python3 tools/make_levels.py:
  python3 tools/measure_par_times.py [build/release/heisthold]
It plays about 90 short headless runs (well under a minute on one core); no test runs it.
"""
import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SEEDS = (1, 2, 3)
ROOM = 1.5


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/release/heisthold")
    levels = [line.split()[:2] for line in (ROOT / "tests/levels/levels.txt").read_text().splitlines()
              if line and not line.startswith("#")]
    par = {}
    for number, name in levels:
        times = []
        for seed in SEEDS:
            with tempfile.TemporaryDirectory() as data:
                dump = Path(data) / "dump.json"
                run = subprocess.run([binary, "run", "--headless", "--bot", "--level", number, "--seed", str(seed),
                                      "--seconds", "240", "--data-dir", data, "--dump", str(dump)],
                                     capture_output=True, text=True)
                if run.returncode != 0:
                    sys.exit(f"level {number} seed {seed}: the bot did not win ({run.stdout.splitlines()[-1]})")
                times.append(json.loads(dump.read_text())["playSeconds"])
        par[name] = math.ceil(max(times) * ROOM)
        print(f"{name}: {', '.join(f'{t:.1f}' for t in times)} s -> par {par[name]} s")
    (ROOT / "tools/par_times.json").write_text(json.dumps(par, indent=1) + "\n")


if __name__ == "__main__":
    main()
