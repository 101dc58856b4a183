#!/usr/bin/env python3
"""Gives the plain boxes of level templates a look: every solid box collider written in a level
(ground, walls, counters) gets a child "Look" with a cube and a material (the ground's for boxes
tagged Ground, plaster for the rest). Walls are drawn low, whatever their collider's height, so
the camera sees into the houses and a carried piece, held higher, passes over them.

Then every neighbour's house becomes a place: a floor of its own (boards in a house, paving in a
fenced yard, whose fence is drawn as wood), a rug under the furniture, lamps and plants in its
corners and bushes outside its walls; a path leads from the home to each house. All of it is
looks only: nothing gets a collider, so no gameplay changes. Template instances are left alone:
their templates carry their own look. Running it again changes nothing.

    tools/dress_levels.py assets/levels/*.prefab.json
"""
import json
import math
import sys

GROUND = {"material": "ground/meadow"}
WALL = {"material": "walls/plaster"}
FENCE = {"material": "walls/fence"}
LOW_WALL = 0.9  # drawn height of walls: under a carried piece (held 1.2 up) and low for the camera
HOUSE = "neighbours/neighbour-house"
DOOR = "hazards/door"
ITEM = "loot/furniture-item"


def verge_material(ground, shade):
    """The land beyond the fence: the level's ground, darker, with the same texture."""
    out = {"color": [round(c * shade, 3) for c in ground["color"]]}
    for key in ("texture", "worldTiling"):
        if key in ground:
            out[key] = ground[key]
    return out


def has_look(node):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            return True
    return any(child.get("name") == "Look" for child in node.get("children", []))


def dress(level):
    """Dresses a whole level: its houses and paths first, then the looks of its boxes."""
    changed = furnish_level(level)
    return dress_boxes(level) or changed


def dress_boxes(node):
    changed = False
    if "prefab" not in node and not has_look(node) and "scale" not in node:
        for c in node.get("components", []):
            if c.get("type") == "BoxCollider" and not c.get("isTrigger", False):
                centre = list(c.get("center", [0, 0, 0]))
                size = list(c.get("size", [1, 1, 1]))
                if node.get("tag") == "Ground":
                    centre[1] -= 0.02  # just below the floors that stand on it, so they never flicker
                elif size[1] > LOW_WALL:
                    centre[1] += (LOW_WALL - size[1]) / 2  # same foot, lower top
                    size[1] = LOW_WALL
                look = {
                    "name": "Look",
                    "position": [round(v, 3) for v in centre],
                    "scale": size,
                    "components": [
                        {"type": "MeshFilter", "primitive": "Cube"},
                        {"type": "MeshRenderer", "sharedMaterial": GROUND if node.get("tag") == "Ground"
                         else node.pop("look", WALL)},
                    ],
                }
                node.setdefault("children", []).append(look)
                changed = True
                break
    for child in node.get("children", []):
        if child.get("name") != "Look":
            changed = dress_boxes(child) or changed
    return changed


def rect_of(node):
    """(x0, z0, x1, z1) of a wall's collider, in its house's coordinates."""
    c = node["components"][0]
    x, _, z = node["position"]
    w, d = c["size"][0], c["size"][2]
    return x - w / 2, z - d / 2, x + w / 2, z + d / 2


def cube(name, pos, scale, material, shadows=False):
    renderer = {"type": "MeshRenderer", "sharedMaterial": {"material": material}}
    if not shadows:
        renderer["castShadows"] = False
    return {"name": name, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale],
            "components": [{"type": "MeshFilter", "primitive": "Cube"}, renderer]}


def prop(name, model, pos, yaw=0, scale=None):
    renderer = {"type": "MeshRenderer"}
    if model.startswith("rug"):
        renderer["castShadows"] = False  # flat on the floor: a shadow pass for nothing
    p = {"name": name, "position": [round(v, 3) for v in pos],
         "components": [{"type": "MeshFilter", "model": {"model": f"props/{model}"}}, renderer]}
    if yaw:
        p["rotation"] = [0, yaw, 0]
    if scale:
        p["scale"] = [round(v, 3) for v in scale]
    return p


def furnish(house, number):
    """Floor, rug, lamps, plants and bushes for one neighbour's house (children named Dress*)."""
    kids = house.setdefault("children", [])
    if any(k.get("name", "").startswith("Dress") for k in kids):
        return False
    items = [k["position"] for k in kids if k.get("prefab") == ITEM]
    walls = [k for k in kids if "prefab" not in k and any(c.get("type") == "BoxCollider" for c in k.get("components", []))]
    fenced = any(k.get("prefab") == DOOR for k in kids)
    if not items:
        return False
    rects = [rect_of(w) for w in walls]
    ix0, ix1 = min(p[0] for p in items) - 1.6, max(p[0] for p in items) + 1.6
    iz0, iz1 = min(p[2] for p in items) - 1.6, max(p[2] for p in items) + 1.6
    if fenced or len(walls) >= 3:
        # The walls close the place: its floor fills them.
        x0, z0 = min(r[0] for r in rects), min(r[1] for r in rects)
        x1, z1 = max(r[2] for r in rects), max(r[3] for r in rects)
    else:
        # An open house: from its furniture back past where its owner keeps watch, out to its
        # side wall, and as far the other way.
        half = max([abs(ix0), abs(ix1)] + [max(abs(r[0]), abs(r[2])) for r in rects])
        x0, x1 = -half, half
        z0 = iz0 - 0.6
        z1 = max([iz1 + 7] + [r[3] for r in rects])
    for w in walls:
        if fenced:
            w["look"] = FENCE
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
    out = [cube("DressFloor", (mx, 0.0, mz), (x1 - x0, 0.04, z1 - z0),
                "ground/yard" if fenced else "ground/floorboards")]
    # A rug under the furniture, in the colour its pieces stand out on: blue under anything red,
    # warm under anything blue.
    kinds = {c.get("m_Obstacle", {}).get("furniture") for k in kids if k.get("prefab") == ITEM
             for c in k.get("components", [])}
    warm = not kinds & {"armchair"} and (kinds & {"armsofa", "bed"} or number % 2)
    out.append(prop("DressRug", "rug" if warm else "rug-blue", ((ix0 + ix1) / 2, 0.02, (iz0 + iz1) / 2),
                    scale=(ix1 - ix0 - 0.4, 1, iz1 - iz0 - 0.6)))
    inset = 0.8
    corners = [(x0 + inset, z1 - inset), (x1 - inset, z1 - inset), (x0 + inset, z0 + inset), (x1 - inset, z0 + inset)]
    back = "plant" if fenced else ("lamp" if number % 3 else "table-lamp")
    for i, (cx, cz) in enumerate(corners):
        kind = back if i < 2 else "plant"
        if fenced and i >= 2:
            continue  # the yard's front corners are by its door: keep them clear
        out.append(prop(f"DressCorner{i}", kind, (cx, 0.02, cz), yaw=(number * 37 + i * 90) % 360))
    # Bushes outside each long wall, set off by the wall's side.
    for i, (wx0, wz0, wx1, wz1) in enumerate(rects):
        if wz1 - wz0 < 6 or fenced:
            continue
        side = -1 if (wx0 + wx1) / 2 < mx else 1
        bx = (wx0 if side < 0 else wx1) + side * 1.1
        for j, t in enumerate((0.25, 0.75)):
            out.append(prop(f"DressBush{i}{j}", "bush", (bx, 0.0, wz0 + (wz1 - wz0) * t), yaw=(number * 53 + j * 120) % 360))
    kids.extend(out)
    return True


def lay_paths(level):
    """A trodden path from the home to each house's front, drawn on the ground."""
    if any(c.get("name") == "DressPaths" for c in level.get("children", [])):
        return False
    fronts = []
    for c in level.get("children", []):
        if c.get("prefab") != HOUSE:
            continue
        hx, _, hz = c["position"]
        items = [k["position"] for k in c.get("children", []) if k.get("prefab") == ITEM]
        doors = [k["position"] for k in c.get("children", []) if k.get("prefab") == DOOR]
        front = doors[0] if doors else (0, 0, min(p[2] for p in items) - 2.2) if items else None
        if front is not None:
            fronts.append((hx + front[0], hz + front[2]))
    if not fronts:
        return False
    pieces, start = [], (0.0, 6.5)  # just north of the home's slots
    for i, (fx, fz) in enumerate(fronts):
        dx, dz = fx - start[0], fz - start[1]
        length = (dx * dx + dz * dz) ** 0.5
        if length < 1:
            continue
        yaw = math.degrees(math.atan2(dx, dz))
        piece = cube(f"Path{i}", ((start[0] + fx) / 2, 0.004, (start[1] + fz) / 2), (1.6, 0.02, length), "ground/path")
        piece["rotation"] = [0, round(yaw, 2), 0]
        pieces.append(piece)
    level.setdefault("children", []).append({"name": "DressPaths", "children": pieces})
    return True


def furnish_level(level):
    digits = "".join(ch for ch in level.get("name", "") if ch.isdigit())
    number = int(digits) if digits else 0
    changed = False
    for c in level.get("children", []):
        if c.get("prefab") == HOUSE:
            changed = furnish(c, number) or changed
    return lay_paths(level) or changed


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
