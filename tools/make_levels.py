#!/usr/bin/env python3
"""Builds every level template assets/levels/NN-*.prefab.json, the play scene's level list, the
shared ground's material list and the README's level table from the short descriptions below.

A level is described by its houses (open houses and fenced yards, with their items), neighbours,
hazards, home slots and look; this script expands them into the nested JSON templates the game
loads. Run it from anywhere: python3 tools/make_levels.py (--check only compares the committed
files with what it would write). Then `heisthold check-assets` validates the result.

Layout conventions: the player's home sits at the origin with its slots in one or two rows just
south of the thief's start, and the neighbours' houses lie further north. Every fenced yard is
closed on all four sides; its door is the only way in (the compiler checks this).
"""
import json
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import dress_levels  # noqa: E402

WALL_LAYER = 12  # the obstacle layer that neighbours' patrols and the navmesh avoid
DOOR_GAP = 1.9   # the opening left in a yard's front fence for the door's leaf (2 wide)


def box(name, pos, size, layer=WALL_LAYER):
    return {"name": name, "layer": layer, "position": list(pos),
            "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": list(size)}]}


def item(name, kind, pos):
    return {"name": name, "prefab": "loot/furniture-item", "position": list(pos),
            "components": [{"type": "RealObstacles", "m_Obstacle": {"furniture": kind}}]}


def item_row(kinds, z=-6):
    """Items in a row; the long wall pieces keep 6 from their neighbours so each stays reachable."""
    widths = [3 if k.startswith("wall-") else 1.5 for k in kinds]
    xs, x = [], 0.0
    for i, w in enumerate(widths):
        if i:
            x += max(3.0, widths[i - 1] + w)
        xs.append(x)
    shift = xs[-1] / 2
    return [(k, round(px - shift, 2), z) for k, px in zip(kinds, xs)]


def house(name, host, pos, items, floor, walls=(), doors=(), patrol=None):
    """items: (kind, x, z) relative to the house; floor: (x, z, w, d) of the blocked floor."""
    children = [item(f"{kind.title().replace('-', '')}{i}", kind, (x, 0, z)) for i, (kind, x, z) in enumerate(items)]
    children += [box(f"Wall{i}", (x, 0, z), (w, 2, d)) for i, (x, z, w, d) in enumerate(walls)]
    children += [{"name": f"Door{i}", "prefab": "hazards/door", "position": [x, 0, z], "rotation": [0, yaw, 0]}
                 for i, (x, z, yaw) in enumerate(doors)]
    fx, fz, fw, fd = floor
    home_fields = {"type": "NeighBorsHome", "hostName": host}
    if patrol is not None:
        home_fields["checkMoveRange"] = patrol
    return {"name": name, "prefab": "neighbours/neighbour-house", "position": list(pos),
            "components": [home_fields],
            "overrides": {"Floor": {"position": [fx, 0, fz],
                                    "components": [{"type": "NavMeshObstacle", "size": [fw, 1, fd]}]}},
            "children": children}


def neighbour(name, house_name, pos, yaw, cone=None, catch=None, chase=None, dizzy=None):
    fields = {"type": "NeighBors", "home": {"ref": house_name, "component": "NeighBorsHome"}}
    if dizzy is not None:
        fields["timeDizzy"] = dizzy
    if catch is not None:
        fields["checkStealerRanger"] = catch
    if chase is not None:
        fields["chaseSpeed"] = chase
    n = {"name": name, "prefab": "neighbours/neighbour", "position": list(pos), "rotation": [0, yaw, 0],
         "components": [fields]}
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


# --- Houses: an open house or a yard fenced on every side, at a site north of the home ---------

GUARD_DIZZY = 8  # a stunned guard stays down long enough to carry one item out of his reach

SITES = {"W": (-10, 26), "E": (10, 26), "M": (0, 32), "NW": (-10, 42), "NE": (10, 42), "C": (0, 27)}


def open_house(site, host, kinds, guard=False, chase=None, cone=(80, 9), side_wall=True):
    """A house open to the lane, with a wall on its outer side. A guard stands by the furniture
    looking down the lane, so only a stun (or a long wait) gets an item out under his nose."""
    sx, sz = SITES[site]
    items = item_row(kinds)
    span = items[-1][1] - items[0][1] + 3
    walls = []
    if side_wall and sx != 0:
        outer = 1 if sx > 0 else -1
        walls.append((outer * (span / 2 + 2), 0, 0.5, 12))
    parts = [house(f"{host}House", host, (sx, 0, sz), items, floor=(0, -6, span, 3), walls=walls,
                   patrol=6 if guard else None)]
    if guard:
        parts.append(neighbour(host, f"{host}House", (sx + 1, 0, sz - 3), 180, cone=(100, 10), chase=chase, dizzy=GUARD_DIZZY))
    else:
        parts.append(neighbour(host, f"{host}House", (sx + 2, 0, sz + 3), 180, cone=cone, chase=chase))
    return parts


def yard(site, host, kinds, guard=False, chase=None, cone=(60, 6)):
    """Furniture in a yard fenced on all four sides; the door in the front fence is the only way in."""
    sx, sz = SITES[site]
    items = item_row(kinds, z=-3)  # well back from the door, out of reach through it
    span = items[-1][1] - items[0][1] + 3
    hw = max(5.25, span / 2 + 2)
    front, back = -9.25, 4.75
    piece = hw - DOOR_GAP / 2
    walls = [(-hw, (front + back) / 2, 0.5, back - front + 0.5), (hw, (front + back) / 2, 0.5, back - front + 0.5),
             (0, back, 2 * hw + 0.5, 0.5),
             (-(DOOR_GAP / 2 + piece / 2), front, piece, 0.5), (DOOR_GAP / 2 + piece / 2, front, piece, 0.5)]
    parts = [house(f"{host}Yard", host, (sx, 0, sz), items, floor=(0, -3, span, 3), walls=walls,
                   doors=[(0, front, 0)], patrol=4 if guard else round(2 * hw - 3, 1))]
    if guard:
        # He keeps close to his furniture; a second stun gun for the second trip lies off to the
        # side, where the thief does not pick it up on his way past.
        parts.append(gun(f"StunGun{host}", (sx * 1.5 if sx else 6, 0, 9)))
        parts.append(neighbour(host, f"{host}Yard", (sx + 1, 0, sz - 6), 180, cone=(100, 10), chase=chase, dizzy=GUARD_DIZZY,
                               catch=2.5))
    else:
        # Shut in with the thief, he sees less and must come closer to catch him.
        parts.append(neighbour(host, f"{host}Yard", (sx + 2, 0, sz + 2), 180, cone=cone, chase=chase, catch=2.5))
    return parts


def lane_guns(*sites):
    """A stun gun on the lane to each named site, where the thief passes it on his way in."""
    return [gun(f"StunGun{s}", (SITES[s][0] * 0.6, 0, 12)) for s in sites]


def lane_cameras(*specs):
    """(x, off) pairs: a camera at the lane's mouth and a drum beside it."""
    out = []
    for i, (x, off) in enumerate(specs):
        out.append(camera(f"Camera{i}", (x, 0, 10), 0, off=off))
        if not off:
            out.append(drum(f"Drum{i}", (round(x * 0.7, 2), 0, 7)))
    return out


# --- The home ------------------------------------------------------------------------------

SLOT_STEP = 2.4
SLOT_Z = 3.0


def home(slots, step=None):
    """One row of slots that nothing stands in front of: the thief walks straight onto each. A
    slot's trigger reaches a unit and a half north, where a thief walking home lets go."""
    step = step or min(SLOT_STEP, 12 / max(1, len(slots) - 1))  # eight slots still fit a phone's width
    first = -step * (len(slots) - 1) / 2
    children = [{"name": f"Slot{i}", "prefab": "loot/slot", "position": [round(first + step * i, 2), 0, SLOT_Z],
                 "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0.75],
                                 "size": [round(min(2.2, step - 0.1), 2), 1, 3.5]},
                                {"type": "MaskObstacles", "m_Obstacle": {"furniture": kind}}]}
                for i, kind in enumerate(slots)]
    return [{"name": "PlayerHome", "prefab": "loot/home-row", "position": [0, 0, 0], "children": children}]


# --- Looks ---------------------------------------------------------------------------------

GROUNDS = ["meadow", "sand", "clay", "slate", "snow", "moss", "dune", "brick", "heather", "ash"]
GROUND_COLOURS = {"meadow": [0.36, 0.62, 0.30], "sand": [0.85, 0.76, 0.52], "clay": [0.72, 0.45, 0.32],
                  "slate": [0.45, 0.48, 0.52], "snow": [0.92, 0.94, 0.97], "moss": [0.27, 0.45, 0.22],
                  "dune": [0.93, 0.66, 0.38], "brick": [0.58, 0.30, 0.26], "heather": [0.55, 0.42, 0.58],
                  "ash": [0.30, 0.30, 0.28]}
PALETTES = {
    "meadow": {"coneCalm": {"material": "cone-calm"}, "homeFloor": [1, 1, 1]},
    "sand": {"coneCalm": {"material": "ground-colours/cone-calm-sand"}, "homeFloor": [0.92, 0.9, 0.95]},
    "clay": {"coneCalm": {"material": "ground-colours/cone-calm-clay"}, "homeFloor": [1.05, 1.02, 0.95]},
    "slate": {"coneCalm": {"material": "cone-calm"}, "homeFloor": [1.05, 1.0, 0.92]},
    "snow": {"coneCalm": {"material": "ground-colours/cone-calm-snow"}, "homeFloor": [0.95, 0.88, 0.8]},
    "moss": {"coneCalm": {"material": "cone-calm"}, "homeFloor": [1.05, 1.02, 0.95]},
    "dune": {"coneCalm": {"material": "ground-colours/cone-calm-sand"}, "homeFloor": [0.9, 0.9, 0.98]},
    "brick": {"coneCalm": {"material": "ground-colours/cone-calm-clay"}, "homeFloor": [1.05, 1.02, 0.95]},
    "heather": {"coneCalm": {"material": "cone-calm"}, "homeFloor": [1.05, 1.02, 0.95]},
    "ash": {"coneCalm": {"material": "cone-calm"}, "homeFloor": [1.08, 1.05, 1.0]},
}
VERGE_SIZE = 400
VERGE_SHADE = 0.74


def ground_of(number):
    """The ground a level is played on (the game counts levels from 1)."""
    return GROUNDS[max(number, 1) % len(GROUNDS)]


TREES = [["scenery/tree-pine"], ["scenery/tree-round"]]
PROPS = ["scenery/rock", "scenery/hedge", "scenery/spinner"]


def dressing(number, w, d, centre_z):
    """Props scattered outside the play lanes, different on every level."""
    rng = random.Random(number)
    props = []
    kinds = [PROPS[(number + k) % len(PROPS)] for k in range(2)]
    for i in range(6):
        side = -1 if i % 2 else 1
        x = side * rng.uniform(w / 2 - 9, w / 2 - 4)
        z = rng.uniform(centre_z - d / 2 + 5, centre_z + d / 2 - 5)
        kind = kinds[i % 2]
        y = 3 if kind == "scenery/spinner" else 0
        props.append({"name": f"Prop{i}", "prefab": kind, "position": [round(x, 2), y, round(z, 2)],
                      "rotation": [0, rng.randrange(0, 360, 15), 0]})
    return props


def level(number, name, slots, extra, size=(60, 60), centre_z=14, player_z=5.5, plain=False, slot_step=None):
    """plain: the first level, kept to the ground, the home and the house, nothing to distract."""
    w, d = size
    ground = {"name": "Ground", "prefab": "scenery/ground", "position": [0, -0.5, centre_z], "scale": [w, 1, d]}
    if number == len(ORDER):
        # The ground's list stops at the last level but one; the last level brings its own.
        own = GROUNDS[number % len(GROUNDS)]
        ground["components"] = [{"type": "SetupGround", "materials": [{"material": f"ground/{own}"}] * number},
                                {"type": "GroundPalette", "palettes": [PALETTES[own]] * number}]
    # The ring stands inside the ground's edge, canopies and all, so no tree grows on the verge.
    scenery = [] if plain else [
        {"name": "TreeRing", "prefab": "scenery/tree-ring", "position": [0, 0, centre_z],
         "rotation": [0, number * 7 % 30, 0],
         "components": [{"type": "GameArea", "gameRange": min(w, d) / 2 - 2, "numberOfTree": 20 + number % 3 * 4,
                         "treeTemplates": [{"prefab": p} for p in TREES[number % 2]]}]},
        *dressing(number, w, d, centre_z)]
    # The plain first level keeps the meadow it was drawn on; no ground list looks it up.
    look = "meadow" if plain else ground_of(number)
    if plain:
        # A plain box of ground with its own look: the first level's scene needs no level loader.
        ground = {"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -0.5, centre_z],
                  "scale": [w, 1, d],
                  "components": [{"type": "BoxCollider", "size": [1, 1, 1], "navigation": True},
                                 {"type": "MeshFilter", "primitive": "Cube"},
                                 {"type": "MeshRenderer", "castShadows": False,
                                  "materials": [{"material": f"ground/{look}"}]}]}
    # Beyond the fence the land runs on in a darker shade of the level's ground, so the edge reads
    # as the edge and the trees around it stand on something. Only a look: nothing collides with it.
    verge = {"name": "Verge", "position": [0, -0.54, centre_z], "scale": [VERGE_SIZE, 1, VERGE_SIZE],
             "components": [{"type": "MeshFilter", "primitive": "Cube"},
                            {"type": "MeshRenderer", "castShadows": False,
                             "materials": [{"material": f"ground/{look}-verge"}]}]}
    return {"name": name, "children": [
        ground,
        verge,
        # Invisible walls along the ground's edge keep everyone on it; the template is a unit
        # square scaled to the ground. Its kinematic body keeps the walls out of the navmesh
        # bake: they stand beyond the walkable ground and would only reshape its border.
        {"name": "WorldEdge", "prefab": "scenery/world-edge", "position": [0, 0, centre_z], "scale": [w, 1, d]},
        *scenery,
        *home(slots, slot_step),
        {"name": "Player", "prefab": "player", "position": [0, 0, player_z]},
        *extra]}


WIDE = dict(size=(66, 72), centre_z=18)

# (file name, what it is for, hazards it must show in the bot's runs, slots, content, level options)
# Hazards: "stun" the bot fires a stun gun on some seed; "steal" the wrecker steals on every seed;
# "door" the bot opens a door.
ORDER = [
    ("01-first-heist", "steering, picking up and placing; one calm neighbour", [],
     ["armchair", "bed", "toilet"],
     [house("NeighbourHouse", "Neighbour", (0, 0, 30), [("armchair", -3, -10), ("bed", 0, -10), ("toilet", 3, -10)],
            floor=(0, -10, 9, 3), walls=[(0, -7, 14, 0.5), (-7.25, 0, 0.5, 14.5), (0, 7.25, 15, 0.5)]),
      neighbour("Neighbour", "NeighbourHouse", (4, 0, 33), 180)],
     dict(size=(40, 56), centre_z=13, player_z=5, plain=True, slot_step=3)),
    ("02-stun-gun", "a stun gun on the way to a neighbour who keeps close to his furniture", ["stun"],
     ["armchair", "bed", "toilet"],
     [house("WestHouse", "West", (-8, 0, 24), [("armchair", -2, -6), ("bed", 2, -6)], floor=(0, -6, 7, 3),
            walls=[(-6.25, 0, 0.5, 12)], patrol=6),
      house("EastHouse", "East", (10, 0, 24), [("toilet", -2, -6)], floor=(0, -6, 3, 3), walls=[(6.25, 0, 0.5, 12)]),
      neighbour("WestNeighbour", "WestHouse", (-6, 0, 26), 180),
      neighbour("EastNeighbour", "EastHouse", (12, 0, 26), 180), gun("StunGun", (0, 0, 10))],
     dict(size=(50, 50), centre_z=12, player_z=5, slot_step=3)),
    ("03-two-watchers", "two neighbours with wider cones to time", [],
     ["cabinet", "table", "shelf", "washer"],
     [*open_house("W", "Ada", ["cabinet", "table"]), *open_house("E", "Bram", ["shelf", "washer"])], {}),
    ("04-first-door", "a yard fenced all round; its automatic door is the only way in", ["door"],
     ["bed", "storage", "armchair"],
     yard("C", "Cole", ["bed", "storage", "armchair"]), {}),
    ("05-camera-lane", "a sweeping security camera on the lane: wait for it to look away", [],
     ["refregerator", "table", "toilet"],
     [*open_house("C", "Dora", ["refregerator", "table", "toilet"]), camera("LaneCamera", (-5, 0, 10), 0)], {}),
    ("06-drum", "a drum by the camera's lane hides the thief while it sweeps", [],
     ["cabinet", "shelf", "armsofa"],
     [*open_house("C", "Emil", ["cabinet", "shelf", "armsofa"]), *lane_cameras((-4, False))], {}),
    ("07-wrecker", "the home wrecker takes placed furniture while the thief is out", ["steal"],
     ["bed", "washer", "table", "armchair"],
     [*open_house("W", "Fay", ["bed", "washer"]), *open_house("E", "Gus", ["table", "armchair"]),
      wrecker((8, 0, -3), 8)], {}),
    ("08-gate-guard", "a guard inside a fenced yard: stun him at the door", ["stun", "door"],
     ["toilet", "storage", "swing"],
     [*yard("C", "Hana", ["toilet", "storage", "swing"], guard=True), gun("StunGun", (0, 0, 12))], {}),
    ("09-three-watchers", "three neighbours and a five-slot home", [],
     ["armsofa", "swing", "bed", "toilet", "table"],
     [*open_house("W", "Ivo", ["armsofa", "swing"]), *open_house("M", "Jon", ["bed"]),
      *open_house("E", "Kit", ["toilet", "table"])], {}),
    ("10-wall-pieces", "wall base, window and door pieces, long and awkward to carry", [],
     ["wall-base", "wall-window", "wall-door", "cabinet"],
     [*open_house("W", "Lea", ["wall-base", "cabinet"]), *open_house("E", "Mia", ["wall-window", "wall-door"])], {}),
    ("11-broken-camera", "two cameras, one switched off: pick the safe lane", [],
     ["washer", "refregerator", "storage", "armchair"],
     [*open_house("W", "Ned", ["washer", "refregerator"]), *open_house("E", "Ola", ["storage", "armchair"]),
      *lane_cameras((-8, False), (8, True))], {}),
    ("12-two-guards", "two guards, two stun guns: one shot each", ["stun"],
     ["bed", "shelf", "table", "toilet"],
     [*open_house("W", "Pia", ["bed", "shelf"], guard=True), *open_house("E", "Rui", ["table", "toilet"], guard=True),
      *lane_guns("W", "E")], {}),
    ("13-fast-chase", "neighbours who run nearly as fast as the thief", [],
     ["cabinet", "armsofa", "washer", "bed"],
     [*open_house("W", "Sol", ["cabinet", "armsofa"], chase=7), *open_house("E", "Tom", ["washer", "bed"], chase=7)],
     {}),
    ("14-two-yards", "two fenced yards, a door each", ["door"],
     ["washer", "refregerator", "storage", "armchair"],
     [*yard("W", "Uma", ["washer", "refregerator"]), *yard("E", "Vic", ["storage", "armchair"])], {}),
    ("15-wrecker-and-camera", "the wrecker at home while a camera watches the lane", ["steal"],
     ["bed", "table", "shelf", "toilet"],
     [*open_house("W", "Wes", ["bed", "table"]), *open_house("E", "Xan", ["shelf", "toilet"]),
      *lane_cameras((-8, False)), wrecker((8, 0, -3), 8)], {}),
    ("16-six-slots", "a six-slot home filled from three houses", [],
     ["cabinet", "table", "shelf", "bed", "toilet", "washer"],
     [*open_house("W", "Yva", ["cabinet", "table"]), *open_house("M", "Zed", ["shelf", "bed"]),
      *open_house("E", "Abe", ["toilet", "washer"])], {}),
    ("17-guarded-yard", "a guard in a yard and a fast neighbour in the open", ["stun", "door"],
     ["armchair", "storage", "swing", "table"],
     [*yard("W", "Bea", ["armchair", "storage"], guard=True), *open_house("E", "Cal", ["swing", "table"], chase=7),
      *lane_guns("W")], {}),
    ("18-four-houses", "four houses and four neighbours for an eight-slot home", [],
     ["cabinet", "bed", "shelf", "washer", "armchair", "toilet", "table", "storage"],
     [*open_house("W", "Dan", ["bed", "shelf"]), *open_house("E", "Eve", ["washer", "armchair"]),
      *open_house("NW", "Fin", ["cabinet", "toilet"]), *open_house("NE", "Gil", ["table", "storage"])], WIDE),
    ("19-doors-and-wrecker", "yards with doors while the wrecker raids the home", ["door", "steal"],
     ["bed", "cabinet", "refregerator", "storage"],
     [*yard("W", "Hal", ["bed", "cabinet"]), *yard("E", "Ida", ["refregerator", "storage"]),
      wrecker((8, 0, -3), 8)], {}),
    ("20-drums-and-chasers", "fast neighbours behind a live camera with its drum; the other camera is off", [],
     ["armsofa", "table", "toilet", "washer"],
     [*open_house("W", "Jan", ["armsofa", "table"], chase=7.5), *open_house("E", "Kai", ["toilet", "washer"], chase=7.5),
      *lane_cameras((-8, False), (8, True))], {}),
    ("21-stun-past-camera", "a guard behind a camera: hide in the drum, then stun him", ["stun"],
     ["shelf", "bed", "cabinet"],
     [*open_house("W", "Lou", ["shelf", "bed"], guard=True), *open_house("E", "Mo", ["cabinet"]), *lane_cameras((8, False)),
      *lane_guns("W")], {}),
    ("22-wrecker-and-guard", "a guard to stun while the wrecker raids the home", ["stun", "steal"],
     ["table", "toilet", "armchair", "swing"],
     [*open_house("W", "Max", ["table", "toilet"], guard=True), *open_house("E", "Nia", ["armchair", "swing"]),
      *lane_guns("W"), wrecker((8, 0, -3), 8)], {}),
    ("23-yards-and-back-house", "two fenced yards and a watched back house", ["door"],
     ["washer", "bed", "storage", "shelf", "table"],
     [*yard("W", "Oto", ["washer", "bed"]), *open_house("M", "Pam", ["storage"]), *yard("E", "Quin", ["shelf", "table"])],
     {}),
    ("24-camera-gauntlet", "a live camera and fast chasers for a six-slot home", [],
     ["cabinet", "armsofa", "refregerator", "toilet", "bed", "washer"],
     [*open_house("W", "Ray", ["cabinet", "armsofa"], chase=8), *open_house("M", "Sue", ["refregerator", "toilet"]),
      *open_house("E", "Tia", ["bed", "washer"], chase=8), *lane_cameras((-8, False), (8, True))], {}),
    ("25-fast-guards", "guards who chase at speed: stun before you grab", ["stun"],
     ["armchair", "table", "shelf", "storage"],
     [*open_house("W", "Ugo", ["armchair", "table"], guard=True, chase=8.5),
      *open_house("E", "Val", ["shelf", "storage"], guard=True, chase=8.5), *lane_guns("W", "E")], {}),
    ("26-doors-cameras-guns", "a guarded yard behind a camera, and a stun gun", ["stun", "door"],
     ["bed", "toilet", "washer", "cabinet"],
     [*yard("W", "Wim", ["bed", "toilet"], guard=True), *open_house("E", "Xia", ["washer", "cabinet"]),
      *lane_cameras((8, False)), *lane_guns("W")], {}),
    ("27-wrecker-doors-cameras", "the wrecker, doors and a camera together", ["door", "steal"],
     ["armsofa", "swing", "table", "refregerator"],
     [*yard("W", "Yan", ["armsofa", "swing"]), *yard("E", "Zoe", ["table", "refregerator"]),
      *lane_cameras((8, False)), wrecker((8, 0, -3), 8)], {}),
    ("28-eight-guarded", "an eight-slot home from guarded houses and fast chasers", ["stun"],
     ["cabinet", "bed", "shelf", "washer", "table", "toilet", "armchair", "storage"],
     [*open_house("W", "Bo", ["cabinet", "bed"], guard=True, chase=8), *open_house("E", "Cy", ["shelf", "washer"]),
      *open_house("NW", "Di", ["table", "toilet"], chase=8), *open_house("NE", "Ed", ["armchair", "storage"]),
      *lane_guns("W")], WIDE),
    ("29-all-but-wrecker", "cameras, drums, doors, guards and fast chasers at once", ["stun", "door"],
     ["bed", "shelf", "washer", "armsofa"],
     [*yard("W", "Flo", ["bed", "shelf"], guard=True), *open_house("E", "Gia", ["washer", "armsofa"], chase=7),
      *lane_cameras((-8, False), (8, True)), *lane_guns("W"),
      gun("StunGunSpare", (-12, 0, 4))],
     {}),
    ("30-grand-heist", "everything: cameras, drums, doors, stun guns and the wrecker", ["stun", "door", "steal"],
     ["shelf", "bed", "cabinet", "washer", "table", "armchair", "refregerator", "storage"],
     [*yard("W", "Ike", ["bed", "cabinet"], guard=True), *yard("E", "Joy", ["washer", "table"]),
      *open_house("NW", "Kip", ["shelf", "armchair"], chase=8), *open_house("NE", "Liv", ["refregerator", "storage"]),
      *lane_cameras((-8, False), (8, True)), *lane_guns("W"), wrecker((8, 0, -3), 8)], WIDE),
]

# Each level's start page names its idea in one short line.
HINTS = {
    "01-first-heist": "Drag to run, walk into furniture to lift it, let go on its slot",
    "02-stun-gun": "Pick up the stun gun and let go near a neighbour to daze him",
    "03-two-watchers": "Two cones to time: go while both look away",
    "04-first-door": "The yard's door opens as you walk up to it",
    "05-camera-lane": "A camera sweeps the lane: wait until it looks away",
    "06-drum": "Touch the drum to hide in it while the camera sweeps",
    "07-wrecker": "The wrecker raids your home while you are out: chase him down",
    "08-gate-guard": "A guard stands in the yard: stun him at the door",
    "09-three-watchers": "Three neighbours: watch every cone before you grab",
    "10-wall-pieces": "Wall pieces are long: carry them wide of the cones",
    "11-broken-camera": "One camera is off: take the lane it watches",
    "12-two-guards": "Two guards, two stun guns: one shot each",
    "13-fast-chase": "These neighbours run almost as fast as you: never be seen",
    "14-two-yards": "Two yards, a door each: one at a time",
    "15-wrecker-and-camera": "Watch the camera, then hurry home before the wrecker strikes",
    "16-six-slots": "Six slots from three houses: plan the shortest trips",
    "17-guarded-yard": "Stun the yard's guard, and keep clear of the fast one",
    "18-four-houses": "Four houses, eight slots: clear one house at a time",
    "19-doors-and-wrecker": "Doors slow you down and the wrecker will not wait",
    "20-drums-and-chasers": "Hide from the live camera; the other one is off",
    "21-stun-past-camera": "Hide in the drum past the camera, then stun the guard",
    "22-wrecker-and-guard": "Stun the guard, then race the wrecker home",
    "23-yards-and-back-house": "Two yards and a watched house behind them",
    "24-camera-gauntlet": "A live camera and fast chasers: patience pays",
    "25-fast-guards": "Fast guards: stun them before you grab",
    "26-doors-cameras-guns": "Past the camera, through the door, stun the guard",
    "27-wrecker-doors-cameras": "Doors, a camera and the wrecker all at once",
    "28-eight-guarded": "Eight slots, guarded houses: one shot, no mistakes",
    "29-all-but-wrecker": "Everything but the wrecker: use every trick",
    "30-grand-heist": "The grand heist: every hazard in one town",
}

# The time a good run takes, from the thief's first step: the bot's slowest winning time over
# seeds 1-3 with a little room (tools/measure_par_times.py writes the table).
PAR_TIMES = json.loads((Path(__file__).resolve().parent / "par_times.json").read_text())


def check_yards_closed(tree, errors):
    """Each yard's furniture must be unreachable from outside except through its door."""
    for node in tree["children"]:
        doors = [c for c in node.get("children", []) if c.get("prefab") == "hazards/door"]
        if not doors:
            continue
        walls = [c for c in node["children"] if c.get("name", "").startswith("Wall")]
        cell = 0.25
        xs = [w["position"][0] for w in walls]
        zs = [w["position"][2] for w in walls]
        x0, x1, z0, z1 = min(xs) - 3, max(xs) + 3, min(zs) - 3, max(zs) + 3
        nx, nz = int((x1 - x0) / cell) + 1, int((z1 - z0) / cell) + 1
        blocked = [[False] * nz for _ in range(nx)]

        def fill(cx, cz, w, d):
            for i in range(max(0, int((cx - w / 2 - x0) / cell)), min(nx, int((cx + w / 2 - x0) / cell) + 1)):
                for j in range(max(0, int((cz - d / 2 - z0) / cell)), min(nz, int((cz + d / 2 - z0) / cell) + 1)):
                    blocked[i][j] = True
        for w in walls:
            size = w["components"][0]["size"]
            fill(w["position"][0], w["position"][2], size[0], size[2])
        for door in doors:  # a closed door's leaf
            yaw = door.get("rotation", [0, 0, 0])[1] % 180
            fill(door["position"][0], door["position"][2], 2.2 if yaw == 0 else 0.5, 0.5 if yaw == 0 else 2.2)
        for it in node["children"]:
            if it.get("prefab") != "loot/furniture-item":
                continue
            start = (int((it["position"][0] - x0) / cell), int((it["position"][2] - z0) / cell))
            seen, todo = {start}, [start]
            while todo:
                i, j = todo.pop()
                if i in (0, nx - 1) or j in (0, nz - 1):
                    errors.append(f"{tree['name']}: {node['name']}/{it['name']} can be reached past the fence")
                    break
                for n in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)):
                    if n not in seen and not blocked[n[0]][n[1]]:
                        seen.add(n)
                        todo.append(n)


OUTPUT = {}  # path -> text, written (or compared, with --check) at the end


def write_json(path, data):
    OUTPUT[Path(path)] = json.dumps(data, indent=1) + "\n"


def main():
    root = Path(__file__).resolve().parent.parent
    out = root / "assets/levels"
    errors = []
    names = []
    for number, (name, _, _, slots, content, options) in enumerate(ORDER, start=1):
        tree = level(number, f"Level{number:02d}", slots, content, **options)
        if name not in HINTS:
            errors.append(f"{name}: no hint for its start page")
        tree["components"] = [{"type": "LevelInfo", "m_hint": HINTS.get(name, ""),
                               "m_parTime": PAR_TIMES.get(name, 0)}]
        dress_levels.dress(tree)
        check_yards_closed(tree, errors)
        kinds = sorted(k for k in slots)
        stock = sorted(c["components"][0]["m_Obstacle"]["furniture"] for part in content
                       for c in part.get("children", []) if c.get("prefab") == "loot/furniture-item")
        if kinds != stock:
            errors.append(f"{name}: the slots ask for {kinds} but the houses hold {stock}")
        write_json(out / f"{name}.prefab.json", tree)
        names.append(name)
    if errors:
        sys.exit("\n".join(errors))
    stale = [old for old in out.glob("*.prefab.json") if old.name[:-len(".prefab.json")] not in names]

    # The play scene lists the levels in play order.
    scene_path = root / "assets/scenes/Play.scene.json"
    scene = json.loads(scene_path.read_text())
    # Each level brings its own verge now.
    scene["objects"] = [obj for obj in scene["objects"] if obj.get("name") != "Outskirts"]
    for obj in scene["objects"]:
        for comp in obj.get("components", []):
            if comp.get("type") == "LevelLoader":
                comp["levels"] = [{"prefab": f"levels/{n}"} for n in names]
    write_json(scene_path, scene)

    # The shared ground: one material per level index (the game counts levels from 1).
    for g, colour in GROUND_COLOURS.items():
        material = root / f"assets/materials/ground/{g}.material.json"
        if not material.exists():  # a tuned colour stays as it is
            write_json(material, {"color": colour})
        write_json(root / f"assets/materials/ground/{g}-verge.material.json",
                   dress_levels.verge_material(json.loads(material.read_text()) if material.exists() else
                                               {"color": colour}, VERGE_SHADE))
    ground_path = root / "assets/prefabs/scenery/ground.prefab.json"
    ground = json.loads(ground_path.read_text())
    for comp in ground["components"]:
        if comp["type"] == "SetupGround":
            comp["materials"] = [{"material": f"ground/{GROUNDS[max(i, 1) % len(GROUNDS)]}"} for i in range(len(names))]
        if comp["type"] == "GroundPalette":
            # The calm cone and the home floor that read well on each ground.
            comp["palettes"] = [PALETTES[GROUNDS[max(i, 1) % len(GROUNDS)]] for i in range(len(names))]
    write_json(ground_path, ground)

    # The list the bot tests read: level number, file, hazards its runs must show.
    lines = [f"{n} {name} {' '.join(h) if h else '-'}" for n, (name, _, h, *_rest) in enumerate(ORDER, start=1)]
    OUTPUT[root / "tests/levels/levels.txt"] = (
        "# Written by tools/make_levels.py: level, file, hazards its bot runs must show\n" + "\n".join(lines) + "\n")

    # The README's level table.
    readme_path = root / "README.md"
    readme = readme_path.read_text()
    rows = ["| # | File | What it is for |", "|---|---|---|"]
    rows += [f"| {n} | `{name}` | {what} |" for n, (name, what, *_rest) in enumerate(ORDER, start=1)]
    table = "<!-- levels -->\n" + "\n".join(rows) + "\n<!-- /levels -->"
    readme = re.sub(r"<!-- levels -->.*?<!-- /levels -->", table, readme, flags=re.S)
    OUTPUT[readme_path] = readme

    if "--check" in sys.argv:
        # The committed files must be what this script writes: nobody edits its output by hand.
        differ = [str(p.relative_to(root)) for p, text in OUTPUT.items() if not p.exists() or p.read_text() != text]
        differ += [str(p.relative_to(root)) + " (not a level any more)" for p in stale]
        if differ:
            sys.exit("out of date, run python3 tools/make_levels.py: " + ", ".join(differ))
        return
    for p, text in OUTPUT.items():
        p.write_text(text)
    for p in stale:
        p.unlink()


if __name__ == "__main__":
    main()
