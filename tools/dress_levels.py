#!/usr/bin/env python3
"""Gives the plain boxes of level templates a look: every solid box collider written in a level
(ground, walls, counters) gets a child "Look" with a cube of the collider's size and a material
(the ground's for boxes tagged Ground, plaster for the rest). Template instances are left alone:
their templates carry their own look. Running it again changes nothing.

    tools/dress_levels.py assets/levels/*.prefab.json
"""
import json
import sys

GROUND = {"material": "ground/meadow"}
WALL = {"material": "walls/plaster"}


def has_look(node):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            return True
    return any(child.get("name") == "Look" for child in node.get("children", []))


def dress(node):
    changed = False
    if "prefab" not in node and not has_look(node) and "scale" not in node:
        for c in node.get("components", []):
            if c.get("type") == "BoxCollider" and not c.get("isTrigger", False):
                centre = list(c.get("center", [0, 0, 0]))
                if node.get("tag") == "Ground":
                    centre[1] -= 0.02  # just below the floors that stand on it, so they never flicker
                look = {
                    "name": "Look",
                    "position": centre,
                    "scale": c.get("size", [1, 1, 1]),
                    "components": [
                        {"type": "MeshFilter", "primitive": "Cube"},
                        {"type": "MeshRenderer", "sharedMaterial": GROUND if node.get("tag") == "Ground" else WALL},
                    ],
                }
                node.setdefault("children", []).append(look)
                changed = True
                break
    for child in node.get("children", []):
        if child.get("name") != "Look":
            changed = dress(child) or changed
    return changed


def main(paths):
    for path in paths:
        with open(path) as f:
            level = json.load(f)
        if dress(level):
            with open(path, "w") as f:
                json.dump(level, f, indent=1)
                f.write("\n")
            print("dressed", path)


if __name__ == "__main__":
    main(sys.argv[1:])
