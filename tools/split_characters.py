#!/usr/bin/env python3
"""Splits the whole-body character models into the limbs their animation clips turn.

assets/models/characters/<name>.model.json holds a character as one list of parts. The poses
(idle, run, carry, dazed) turn the arms about the shoulders and the legs about the hips, so each
limb is written as a model of its own, its parts moved so that the joint is the model's origin:
<name>-torso, -arm-l, -arm-r, -leg-l, -leg-r. The prefabs put each limb object at its joint.
Run from the repository root after editing a whole-body model: python3 tools/split_characters.py
"""
import json
from pathlib import Path

MODELS = Path("assets/models/characters")

# Joint positions in the whole model's frame (metres), shared by both characters.
JOINTS = {
    "arm-l": (-0.34, 1.42, 0.0),
    "arm-r": (0.34, 1.42, 0.0),
    "leg-l": (-0.14, 0.84, 0.0),
    "leg-r": (0.14, 0.84, 0.0),
}


def limb_of(part):
    """Which limb a part belongs to, by where it sits; None for the torso."""
    x, y, _ = part["position"]
    if y < 0.86 and abs(x) < 0.3 and part["shape"] in ("capsule", "box") and abs(x) > 0.05:
        return "leg-l" if x < 0 else "leg-r"
    if abs(x) > 0.3 and y < 1.4:
        return "arm-l" if x < 0 else "arm-r"
    return None


def split(name):
    whole = json.loads((MODELS / f"{name}.model.json").read_text())
    groups = {"torso": []}
    groups.update({k: [] for k in JOINTS})
    for part in whole["parts"]:
        limb = limb_of(part)
        p = dict(part)
        if limb:
            jx, jy, jz = JOINTS[limb]
            x, y, z = part["position"]
            p["position"] = [round(x - jx, 4), round(y - jy, 4), round(z - jz, 4)]
        groups[limb or "torso"].append(p)
    for key, parts in groups.items():
        lines = ",\n".join("  " + json.dumps(p) for p in parts)
        (MODELS / f"{name}-{key}.model.json").write_text('{"parts": [\n' + lines + "\n]}\n")


def main():
    for name in ("thief", "neighbour"):
        split(name)


if __name__ == "__main__":
    main()
