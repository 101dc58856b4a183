#!/usr/bin/env python3
"""Builds the level templates assets/levels/NN-*.prefab.json from the short descriptions below.

A level is described by its houses (with their items and fences), neighbours, hazards and home
slots; this script expands them into the nested JSON templates the game loads, with the shared
ground, world edge, tree ring and home counter. Run from the repository root: python3 tools/make_levels.py,
then python3 tools/dress_levels.py assets/levels/*.prefab.json gives the plain boxes their look
and `heisthold check-assets` validates the result.

Layout conventions: the player's home sits at the origin with its slots along z = 3, the thief
starts north of them at z = 5 behind a counter, and the neighbours' houses lie further north.
"""
import json
from pathlib import Path

WALL_LAYER = 12  # the obstacle layer that neighbours' patrols and the navmesh avoid


def box(name, pos, size, layer=WALL_LAYER):
    return {"name": name, "layer": layer, "position": list(pos),
            "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": list(size)}]}


def item(name, kind, pos):
    return {"name": name, "prefab": "loot/furniture-item", "position": list(pos),
            "components": [{"type": "RealObstacles", "m_Obstacle": {"furniture": kind}}]}


def house(name, host, pos, items, floor, walls=(), doors=()):
    """items: (kind, x, z) relative to the house; floor: (x, z, w, d) of the blocked floor."""
    children = [item(f"{kind.title().replace('-', '')}{i}", kind, (x, 0, z)) for i, (kind, x, z) in enumerate(items)]
    children += [box(f"Wall{i}", (x, 0, z), (w, 2, d)) for i, (x, z, w, d) in enumerate(walls)]
    children += [{"name": f"Door{i}", "prefab": "hazards/door", "position": [x, 0, z], "rotation": [0, yaw, 0]}
                 for i, (x, z, yaw) in enumerate(doors)]
    fx, fz, fw, fd = floor
    return {"name": name, "prefab": "neighbours/neighbour-house", "position": list(pos),
            "components": [{"type": "NeighBorsHome", "hostName": host}],
            "overrides": {"Floor": {"position": [fx, 0, fz],
                                    "components": [{"type": "NavMeshObstacle", "size": [fw, 1, fd]}]}},
            "children": children}


def neighbour(name, house_name, pos, yaw, cone=None, catch=None):
    n = {"name": name, "prefab": "neighbours/neighbour", "position": list(pos), "rotation": [0, yaw, 0],
         "components": [{"type": "NeighBors", "home": {"ref": house_name, "component": "NeighBorsHome"}}]}
    if catch is not None:
        n["components"][0]["checkStealerRanger"] = catch
    if cone:
        angle, distance = cone
        n["overrides"] = {"Cone": {"components": [{"type": "MFieldOfView", "m_radius": angle,
                                                    "m_viewDistance": distance}]}}
    return n


def camera(name, pos, yaw, off=False, speed=None):
    c = {"name": name, "prefab": "hazards/security-camera", "position": list(pos), "rotation": [0, yaw, 0]}
    fields = {}
    if off:
        fields["IsHideCamera"] = True
    if speed is not None:
        fields["speed"] = speed
    if fields:
        c["components"] = [dict({"type": "SecurityCamera"}, **fields)]
    return c


def drum(name, pos):
    return {"name": name, "prefab": "loot/drum", "position": list(pos)}


def gun(name, pos):
    return {"name": name, "prefab": "neighbours/electric-gun", "position": list(pos)}


def wrecker(pos, area):
    return {"name": "WreckerArea", "prefab": "wrecker/wrecker-area", "position": list(pos),
            "components": [{"type": "PlayArea", "checkMoveRange": area}]}


def spinner(name, pos):
    return {"name": name, "prefab": "scenery/spinner", "position": list(pos)}


def home(slots):
    """slots: furniture kinds, laid out in a row along z = 3 from west to east."""
    step = 2.2
    first = -step * (len(slots) - 1) / 2
    children = [{"name": f"Slot{i}", "prefab": "loot/slot", "position": [round(first + step * i, 2), 0, 3],
                 "components": [{"type": "MaskObstacles", "m_Obstacle": {"furniture": kind}}]}
                for i, kind in enumerate(slots)]
    width = step * len(slots) + 1
    return [{"name": "PlayerHome", "prefab": "loot/home-row", "position": [0, 0, 0], "children": children},
            {"name": "HomeCounter", "position": [0, 0.5, 3.45],
             "components": [{"type": "BoxCollider", "size": [round(width, 2), 1, 0.3]}]}]


def level(name, slots, extra, size=(60, 60), centre_z=14):
    w, d = size
    return {"name": name, "children": [
        {"name": "Ground", "prefab": "scenery/ground", "position": [0, -0.5, centre_z], "scale": [w, 1, d]},
        # Invisible walls along the ground's edge keep everyone on it; the template is a unit
        # square scaled to the ground. Its kinematic body keeps the walls out of the navmesh
        # bake: they stand beyond the walkable ground and would only reshape its border.
        {"name": "WorldEdge", "prefab": "scenery/world-edge", "position": [0, 0, centre_z], "scale": [w, 1, d]},
        {"name": "TreeRing", "prefab": "scenery/tree-ring", "position": [0, 0, centre_z],
         "components": [{"type": "GameArea", "gameRange": min(w, d) / 2 + 1}]},
        *home(slots),
        {"name": "Player", "prefab": "player", "position": [0, 0, 5]},
        *extra]}


LEVELS = {}

# 3: a security camera sweeps the lane to the only house; a drum by the home hides the thief, a
# door lets him into the fenced yard, and the wrecker lives far east.
LEVELS["03-camera-lane"] = level("Level03", ["cabinet", "table", "shelf"], [
    house("YardHouse", "Cole", (0, 0, 26), [("cabinet", -3, -8), ("table", 0, -8), ("shelf", 3, -8)],
          floor=(0, -8, 9, 3),
          walls=[(-7.25, -2, 0.5, 16), (7.25, -2, 0.5, 16), (-4.6, -10.25, 5.3, 0.5), (4.6, -10.25, 5.3, 0.5),
                 (0, 6, 15, 0.5)],
          doors=[(0, -10.25, 0)]),
    neighbour("Cole", "YardHouse", (3, 0, 30), 0),
    camera("LaneCamera", (-5, 0, 9), 0),
    drum("Drum", (-2, 0, 7)),
    wrecker((22, 0, -4), 10),
    spinner("Windmill", (-12, 3, 2)),
])

# 4: two cameras, one of them switched off, two fenced yards with doors, and the wrecker close
# enough to come for the furniture.
LEVELS["04-two-yards"] = level("Level04", ["washer", "refregerator", "storage", "armchair"], [
    house("WestYard", "Ada", (-9, 0, 26), [("washer", -2, -7), ("refregerator", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(-5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("EastYard", "Bram", (9, 0, 26), [("storage", -2, -7), ("armchair", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    neighbour("Ada", "WestYard", (-7, 0, 29), 180),
    neighbour("Bram", "EastYard", (11, 0, 29), 180),
    camera("WestCamera", (-9, 0, 10), 0),
    camera("BrokenCamera", (9, 0, 10), 0, off=True),
    drum("WestDrum", (-4, 0, 7)),
    drum("EastDrum", (4, 0, 7)),
    wrecker((18, 0, 2), 10),
])

# 5: three neighbours with wider, longer cones and a five-slot home; no hazards, only watching.
LEVELS["05-three-watchers"] = level("Level05", ["armsofa", "swing", "bed", "toilet", "table"], [
    house("WestHouse", "Dora", (-11, 0, 24), [("armsofa", -2, -6), ("swing", 2, -6)], floor=(0, -6, 7, 3),
          walls=[(-5.25, 0, 0.5, 12)]),
    house("MidHouse", "Emil", (0, 0, 30), [("bed", 0, -6)], floor=(0, -6, 3, 3)),
    house("EastHouse", "Fay", (11, 0, 24), [("toilet", -2, -6), ("table", 2, -6)], floor=(0, -6, 7, 3),
          walls=[(5.25, 0, 0.5, 12)]),
    neighbour("Dora", "WestHouse", (-9, 0, 27), 180, cone=(80, 9)),
    neighbour("Emil", "MidHouse", (2, 0, 33), 180, cone=(80, 9)),
    neighbour("Fay", "EastHouse", (13, 0, 27), 180, cone=(80, 9)),
    spinner("Windmill", (-14, 3, 4)),
])

# 6: the wall pieces (base, window, door) come into play, and two houses each keep a table the
# six-slot home needs. The long wall pieces stand 6 apart from their neighbours so each stays reachable.
LEVELS["06-wall-pieces"] = level("Level06", ["wall-base", "wall-window", "table", "wall-door", "table", "cabinet"], [
    house("WestHouse", "Gus", (-11, 0, 24), [("wall-base", -3, -6), ("table", 3, -6)], floor=(0, -6, 9, 3),
          walls=[(-5.25, 0, 0.5, 12)]),
    house("MidHouse", "Hana", (0, 0, 31), [("wall-window", -3, -6), ("cabinet", 3, -6)], floor=(0, -6, 9, 3)),
    house("EastHouse", "Ivo", (11, 0, 24), [("table", -3, -6), ("wall-door", 3, -6)], floor=(0, -6, 9, 3),
          walls=[(5.25, 0, 0.5, 12)]),
    neighbour("Gus", "WestHouse", (-9, 0, 27), 180, cone=(80, 9)),
    neighbour("Hana", "MidHouse", (2, 0, 34), 180, cone=(80, 9)),
    neighbour("Ivo", "EastHouse", (13, 0, 27), 180, cone=(80, 9)),
    spinner("Windmill", (-16, 3, 4)),
])

# 7: a seven-slot home behind two fenced yards with doors; one camera sweeps the west lane, the
# east one is switched off, and a drum waits by each lane. The wall pieces wait in the back house.
LEVELS["07-seven-rooms"] = level("Level07", ["wall-window", "bed", "shelf", "washer", "wall-base", "armchair",
                                             "toilet"], [
    house("WestYard", "Jon", (-10, 0, 26), [("bed", -2, -7), ("shelf", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(-5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("EastYard", "Kit", (10, 0, 26), [("washer", -2, -7), ("armchair", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("BackHouse", "Lea", (0, 0, 36), [("wall-window", -4, -6), ("toilet", 0, -6), ("wall-base", 4, -6)],
          floor=(0, -6, 11, 3)),
    neighbour("Jon", "WestYard", (-8, 0, 29), 180, cone=(80, 9)),
    neighbour("Kit", "EastYard", (12, 0, 29), 180, cone=(80, 9)),
    neighbour("Lea", "BackHouse", (2, 0, 39), 180, cone=(80, 9)),
    camera("WestCamera", (-10, 0, 10), 0),
    camera("EastCamera", (10, 0, 10), 0, off=True),
    drum("WestDrum", (-5, 0, 7)),
    drum("EastDrum", (5, 0, 7)),
])

# 8: the first eight-slot home, filled from three open houses whose neighbours watch with the
# usual cones; no hazards, so the only new thing is the length of the round.
LEVELS["08-eight-slots"] = level("Level08", ["cabinet", "table", "shelf", "bed", "toilet", "washer", "armchair",
                                             "storage"], [
    house("WestHouse", "Mia", (-12, 0, 24), [("cabinet", -3, -6), ("table", 0, -6), ("shelf", 3, -6)],
          floor=(0, -6, 9, 3), walls=[(-5.25, 0, 0.5, 12)]),
    house("MidHouse", "Ned", (0, 0, 31), [("bed", -2, -6), ("toilet", 2, -6)], floor=(0, -6, 7, 3)),
    house("EastHouse", "Ola", (12, 0, 24), [("washer", -3, -6), ("armchair", 0, -6), ("storage", 3, -6)],
          floor=(0, -6, 9, 3), walls=[(5.25, 0, 0.5, 12)]),
    neighbour("Mia", "WestHouse", (-10, 0, 27), 180, cone=(80, 9)),
    neighbour("Ned", "MidHouse", (2, 0, 34), 180, cone=(80, 9)),
    neighbour("Ola", "EastHouse", (14, 0, 27), 180, cone=(80, 9)),
    spinner("Windmill", (-16, 3, 4)),
])

# 9: the wrecker is back, close enough to come for the furniture, while two live cameras sweep
# the lanes to the fenced yards and a drum by each lane hides the thief. The east camera turns
# slower than usual: at full speed it and the west one leave no gap on some runs.
LEVELS["09-wrecker-returns"] = level("Level09", ["washer", "refregerator", "bed", "storage", "armchair"], [
    house("WestYard", "Pia", (-9, 0, 26), [("washer", -2, -7), ("refregerator", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(-5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("EastYard", "Rui", (9, 0, 26), [("storage", -2, -7), ("armchair", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("BackHouse", "Sol", (0, 0, 36), [("bed", 0, -6)], floor=(0, -6, 3, 3)),
    neighbour("Pia", "WestYard", (-7, 0, 29), 180),
    neighbour("Rui", "EastYard", (11, 0, 29), 180),
    neighbour("Sol", "BackHouse", (2, 0, 39), 180, cone=(80, 9)),
    camera("WestCamera", (-9, 0, 10), 0),
    camera("EastCamera", (9, 0, 10), 0, speed=0.2),
    drum("WestDrum", (-4, 0, 7)),
    drum("EastDrum", (4, 0, 7)),
    wrecker((18, 0, 2), 10),
])

# 10: four houses and four neighbours for an eight-slot home: two fenced yards with doors in
# front, the wall pieces in the two north houses (each 6 from any other item), a live camera on
# the west lane, a switched-off one on the east, and a drum by each lane. The ground is larger so
# the north neighbours stay inside the tree ring.
LEVELS["10-four-houses"] = level("Level10", ["wall-base", "bed", "shelf", "washer", "armchair", "toilet", "table",
                                             "wall-window"], [
    house("WestYard", "Tom", (-11, 0, 26), [("bed", -2, -7), ("shelf", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(-5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("EastYard", "Uma", (11, 0, 26), [("washer", -2, -7), ("armchair", 2, -7)], floor=(0, -7, 7, 3),
          walls=[(5.25, -2, 0.5, 14), (-3.1, -9.25, 4.3, 0.5), (3.1, -9.25, 4.3, 0.5)],
          doors=[(0, -9.25, 0)]),
    house("NorthWest", "Vic", (-9, 0, 40), [("wall-base", -3, -6), ("toilet", 3, -6)], floor=(0, -6, 9, 3)),
    house("NorthEast", "Wes", (9, 0, 40), [("table", -3, -6), ("wall-window", 3, -6)], floor=(0, -6, 9, 3)),
    neighbour("Tom", "WestYard", (-9, 0, 29), 180, cone=(80, 9)),
    neighbour("Uma", "EastYard", (13, 0, 29), 180, cone=(80, 9)),
    neighbour("Vic", "NorthWest", (-7, 0, 43), 180, cone=(80, 9)),
    neighbour("Wes", "NorthEast", (11, 0, 43), 180, cone=(80, 9)),
    camera("WestCamera", (-11, 0, 10), 0),
    camera("EastCamera", (11, 0, 10), 0, off=True),
    drum("WestDrum", (-5, 0, 7)),
    drum("EastDrum", (5, 0, 7)),
], size=(66, 66), centre_z=16)


def main():
    out = Path("assets/levels")
    for name, tree in LEVELS.items():
        (out / f"{name}.prefab.json").write_text(json.dumps(tree, indent=1) + "\n")


if __name__ == "__main__":
    main()
