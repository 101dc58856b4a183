#!/usr/bin/env python3
"""Writes the pages that teach and reward: the store, the level map, the daily reward and the
first-time card (assets/prefabs/ui/*-page.prefab.json with their item and node templates), and
puts them into the play scene: the pages under the UI manager and in its page list, the store's
stock, the looks it dresses the thief and the home in, the level 1 drag hand and the start page's
Store, Home and Colour buttons. Run it again after editing; it changes nothing else in the scene.
  python3 tools/make_progress_pages.py
"""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
UI = ROOT / "assets/prefabs/ui"

INK = [0.05, 0.06, 0.1, 1]
PAPER = [0.98, 0.97, 0.94, 0.97]
GOLD = [1, 0.78, 0.2, 1]
WHITE = [1, 1, 1, 1]


def rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), safe=False):
    r = {"type": "RectTransform", "sizeDelta": list(size), "anchorMin": list(amin),
         "anchorMax": list(amax or amin), "pivot": list(pivot), "anchoredPosition": list(pos)}
    if safe:
        r["safeArea"] = True
    return r


def full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite, color=WHITE, sliced=False, touch=False):
    i = {"type": "Image", "sprite": {"sprite": sprite}, "color": color, "raycastTarget": touch}
    if sliced:
        i.update({"imageType": "Sliced", "border": {"left": 24, "right": 24, "top": 24, "bottom": 24},
                  "pixelsPerUnitMultiplier": 0.8})
    return i


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False,
            "color": color}


def node(name, *components, children=(), active=True):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def button(name, label, size, pos, color, amin=(0.5, 0.5), pivot=(0.5, 0.5), font=52):
    face = {"type": "Image", "sprite": {"sprite": "ui/button-raised"}, "imageType": "Sliced",
            "border": {"left": 36, "right": 36, "top": 36, "bottom": 36}, "pixelsPerUnitMultiplier": 0.6,
            "color": color, "raycastTarget": True}
    return node(name, rect(size, pos, amin, pivot=pivot), face, {"type": "Button"}, {"type": "ButtonBase"},
                children=[node("Label", {"type": "RectTransform", "sizeDelta": [0, 0], "anchorMin": [0, 0],
                                         "anchorMax": [1, 1], "anchoredPosition": [0, 4]}, text(label, font))])


def page(name, kind, page_component, children, backdrop=None, order=None):
    canvas = {"type": "Canvas"}
    if order is not None:
        canvas.update({"overrideSorting": True, "sortingOrder": order})
    comps = [full(), canvas]
    if backdrop:
        comps.append(image("ui/panel", backdrop, touch=True))
    comps += [{"type": "UIConfig", "m_type": kind, "m_anim": {"ref": ".", "component": "ActiveAnim"}},
              {"type": "ActiveAnim"}, page_component]
    return {"name": name, "active": False, "components": comps, "children": children}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


# The store's stock: the thief's colours, then the home floors. A colour of alpha 0 is the game's
# own look; "Day" items unlock with a best run of that many days in a row.
STOCK = [
    ("colour-classic", "Colour", "Classic", [0.17, 0.17, 0.2, 0], "None", 0, 0),
    ("colour-red", "Colour", "Red", [0.8, 0.18, 0.16, 1], "Money", 60, 0),
    ("colour-blue", "Colour", "Blue", [0.16, 0.36, 0.8, 1], "Money", 120, 0),
    ("colour-gold", "Colour", "Gold", [0.95, 0.72, 0.15, 1], "Day", 0, 3),
    ("floor-classic", "Floor", "Classic", [0.85, 0.76, 0.63, 0], "None", 0, 0),
    ("floor-oak", "Floor", "Oak", [0.62, 0.42, 0.22, 1], "Money", 80, 0),
    ("floor-mint", "Floor", "Mint tiles", [0.45, 0.78, 0.66, 1], "Money", 150, 0),
    ("floor-rose", "Floor", "Rose carpet", [0.85, 0.45, 0.55, 1], "Day", 0, 5),
]

CARDS = [
    ("stun-gun", "ElectricGun", "icons/stun-gun", "Stun gun: carry it to a neighbour and let go to daze him"),
    ("camera", "SecurityCamera", "icons/camera", "Camera: never stand in its red spot"),
    ("drum", "Drum", "icons/drum", "Drum: touch it to hide from cameras"),
    ("door", "DoorController", "icons/door", "Door: it opens when you walk up to it"),
    ("wrecker", "Destructor", "icons/wrecker", "Wrecker: he steals from your home while you are out"),
]


def store_item():
    return node("Item", {"type": "RectTransform", "sizeDelta": [225, 250]}, image("ui/rounded", PAPER, True, True),
                {"type": "Button"}, {"type": "ButtonBase"}, children=[
                    node("Chosen", rect([130, 130], [0, 48]), image("ui/ring", [0.3, 0.75, 0.35, 1])),
                    node("Swatch", rect([104, 104], [0, 48]), image("ui/dot")),
                    node("Name", rect([215, 50], [0, -40]), text("", 34, INK)),
                    node("Coin", rect([34, 34], [-62, -88]), image("ui/dot", GOLD)),
                    node("Price", rect([215, 46], [0, -88]), text("", 32, [0.35, 0.3, 0.25, 1]))])


def store_page():
    grid = lambda name, top: node(name, rect([945, 250], [0, top], (0.5, 1), pivot=(0.5, 1)),
                                  {"type": "GridLayoutGroup", "cellSize": [225, 250], "spacing": [15, 15],
                                   "constraint": "FixedColumnCount", "constraintCount": 4})
    label = lambda name, value, top: node(name, rect([945, 60], [0, top], (0.5, 1), pivot=(0.5, 1)),
                                          text(value, 42, [1, 0.85, 0.45, 1], "MiddleLeft"))
    panel = node("Panel", rect([1010, 1110], [0, -30], (0.5, 1), pivot=(0.5, 1), safe=True),
                 image("ui/rounded", [0.05, 0.06, 0.1, 0.97], True, True), children=[
                     node("Title", rect([600, 110], [-170, -20], (0.5, 1), pivot=(0.5, 1)),
                          text("Store", 72, WHITE, "MiddleLeft")),
                     node("Coin", rect([56, 56], [-60, -48], (1, 1))),
                     node("Coins", rect([200, 80], [-100, -35], (1, 1), pivot=(1, 1)),
                          text("0", 52, WHITE, "MiddleRight")),
                     label("ColourLabel", "Thief colour", -140), grid("Colours", -210),
                     label("FloorLabel", "Home floor", -480), grid("Floors", -550),
                     node("Message", rect([945, 70], [0, -815], (0.5, 1), pivot=(0.5, 1)),
                          text("", 40, [1, 0.85, 0.45, 1])),
                     button("Close", "Close", [360, 130], [0, 40], [0.3, 0.55, 0.9, 1], (0.5, 0), (0.5, 0))])
    panel["children"][1]["components"].append(image("ui/dot", GOLD))
    comp = {"type": "UIStore", "m_btnClose": ref("Panel/Close", "Button"),
            "m_colourList": ref("Panel/Colours", "RectTransform"), "m_floorList": ref("Panel/Floors", "RectTransform"),
            "m_itemTemplate": {"prefab": "ui/store-item"}, "m_txtCoins": ref("Panel/Coins", "Text"),
            "m_txtMessage": ref("Panel/Message", "Text")}
    # Over the level's hint (the tutorial canvas sorts at 5).
    return page("UIStore", "UIStore", comp, [panel], order=7)


def map_node():
    stars = [node(f"Star{i}", rect([54, 54], [(i - 1) * 58, -72]), image("ui/star")) for i in range(3)]
    return node("Node", {"type": "RectTransform", "sizeDelta": [220, 240]}, image("ui/rounded", WHITE, True, True),
                {"type": "Button"}, {"type": "ButtonBase"}, children=[
                    node("Number", rect([200, 120], [0, 30]), text("", 80)),
                    *stars,
                    node("Lock", rect([200, 60], [0, -70]), text("locked", 34, [1, 1, 1, 0.8]), active=False)])


def map_page():
    bg = [0.09, 0.11, 0.17, 1]
    view = node("Viewport", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                             "sizeDelta": [-60, -460], "anchoredPosition": [0, 10], "safeArea": True}, children=[
        node("Content", rect([960, 0], [0, 0], (0.5, 1), pivot=(0.5, 1)),
             {"type": "GridLayoutGroup", "cellSize": [220, 240], "spacing": [26, 26], "padding": {"top": 20},
              "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter"},
             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})])
    # Drawn over the list, so nodes scrolled out of the viewport hide under them.
    header = node("Header", rect([0, 240], [0, 0], (0, 1), (1, 1), (0.5, 1)), image("ui/panel", bg, touch=True),
                  children=[node("Title", rect([900, 120], [0, -70], (0.5, 1), pivot=(0.5, 1), safe=True),
                                 text("Levels", 76))])
    footer = node("Footer", rect([0, 220], [0, 0], (0, 0), (1, 0), (0.5, 0)), image("ui/panel", bg, touch=True),
                  children=[button("Close", "Back", [360, 130], [0, 50], [0.3, 0.55, 0.9, 1], (0.5, 0), (0.5, 0))])
    comp = {"type": "UILevelMap", "m_btnClose": ref("Footer/Close", "Button"),
            "m_viewport": ref("Viewport", "RectTransform"), "m_content": ref("Viewport/Content", "RectTransform"),
            "m_nodeTemplate": {"prefab": "ui/map-node"}}
    return page("UILevelMap", "UILevelMap", comp, [view, header, footer], backdrop=bg, order=7)


def daily_page():
    card = node("Card", rect([820, 860], [0, 0]), image("ui/rounded", [0.98, 0.97, 0.94, 1], True), children=[
        node("Title", rect([760, 110], [0, 320]), text("Daily reward", 68, [0.2, 0.55, 0.25, 1])),
        node("Day", rect([760, 150], [0, 180]), text("Day 1", 110, INK)),
        node("Best", rect([760, 70], [0, 70]), text("", 40, [0.35, 0.35, 0.4, 1])),
        node("Coin", rect([90, 90], [-110, -70]), image("ui/dot", GOLD)),
        node("Coins", rect([300, 110], [-50, -70], pivot=(0, 0.5)), text("+0", 80, [0.55, 0.4, 0.05, 1], "MiddleLeft")),
        button("Collect", "Collect", [460, 150], [0, -280], [1, 0.62, 0.15, 1], font=60)])
    comp = {"type": "UIDailyReward", "m_btnCollect": ref("Card/Collect", "Button"), "m_txtDay": ref("Card/Day", "Text"),
            "m_txtBest": ref("Card/Best", "Text"), "m_txtCoins": ref("Card/Coins", "Text")}
    return page("UIDailyReward", "UIDailyReward", comp, [card], backdrop=[0, 0, 0, 0.55], order=7)


def card_page():
    # Under the level's hint, above the thief: nothing of it takes a touch, and the first one ends it.
    card = node("Card", rect([920, 180], [0, -700], (0.5, 1), pivot=(0.5, 1), safe=True),
                image("ui/rounded", PAPER, True), children=[
                    node("Icon", rect([150, 150], [95, 0], (0, 0.5))),
                    node("Line", rect([700, 160], [-20, 0], (1, 0.5), pivot=(1, 0.5)), text("", 42, INK, "MiddleLeft"))])
    card["children"][0]["components"].append(image("icons/camera"))
    comp = {"type": "UICard", "m_icon": ref("Card/Icon", "Image"), "m_text": ref("Card/Line", "Text"),
            "m_cards": [{"m_id": i, "m_kind": k, "m_icon": {"sprite": s}, "m_line": l} for i, k, s, l in CARDS]}
    return page("UICard", "UICard", comp, [card], order=6)


def write(path, data):
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    write(UI / "store-item.prefab.json", store_item())
    write(UI / "store-page.prefab.json", store_page())
    write(UI / "map-node.prefab.json", map_node())
    write(UI / "level-map-page.prefab.json", map_page())
    write(UI / "daily-reward-page.prefab.json", daily_page())
    write(UI / "card-page.prefab.json", card_page())

    scene_path = ROOT / "assets/scenes/Play.scene.json"
    scene = json.loads(scene_path.read_text())
    objects = {o["name"]: o for o in scene["objects"]}
    ui = objects["UIManager"]
    pages = {"UIStore": "ui/store-page", "UILevelMap": "ui/level-map-page", "UIDailyReward": "ui/daily-reward-page",
             "UICard": "ui/card-page"}
    kids = [k for k in ui["children"] if k["name"] not in pages or k["name"] == "UIStore"]
    at = next(i for i, k in enumerate(kids) if k["name"] == "UIStore")
    kids[at] = {"name": "UIStore", "prefab": pages["UIStore"]}
    at = next(i for i, k in enumerate(kids) if k["name"] == "UIPlay")
    kids[at:at] = [{"name": n, "prefab": pages[n]} for n in ("UILevelMap", "UIDailyReward", "UICard")]
    ui["children"] = kids
    manager = next(c for c in ui["components"] if c["type"] == "UIManager")
    listed = [p for p in manager["m_listUIPage"] if p["component"] not in pages or p["component"] == "UIStore"]
    # The card last: the page under the settings is the first one showing in this list.
    listed += [ref(f"UIManager/{n}", n) for n in ("UILevelMap", "UIDailyReward", "UICard")]
    manager["m_listUIPage"] = listed

    start = next(k for k in kids if k["name"] == "UIStart")
    next(c for c in start["components"] if c["type"] == "UIStart")["m_extrasOpenPages"] = True
    menu = next(k for k in start["children"] if k["name"] == "Menu")
    extras = next(k for k in menu["children"] if k["name"] == "Extras")
    extras["children"] = [k for k in extras["children"] if k["name"] != "Soon"]
    for b in extras["children"]:
        for c in b["components"]:
            if c["type"] == "Image":
                c["color"] = [0.3, 0.55, 0.9, 1]
            if c["type"] == "Button":
                c.pop("interactable", None)
        for label in b.get("children", []):
            for c in label["components"]:
                if c["type"] == "Text":
                    c["color"] = WHITE

    play = next(k for k in kids if k["name"] == "UIPlay")
    play["children"] = [k for k in play.get("children", []) if k["name"] != "DragHint"]
    play["children"].append(node("DragHint", full(), {"type": "DragHand", "m_hand": ref("UIManager/UIPlay/DragHint/Hand", "RectTransform"),
                                                      "m_levels": [1], "m_from": [-170, -330], "m_to": [170, -230]},
                                 children=[node("Hand", rect([170, 170]), image("ui/hand"), active=False)]))

    profile = objects["UserDataManager"]
    profile["components"] = [c for c in profile["components"] if c["type"] != "StoreCatalog"]
    profile["components"].append({"type": "StoreCatalog", "m_IsNeedDestroy": False, "m_items": [
        {"m_id": i, "m_kind": k, "m_name": n, "m_color": c, "m_unlockType": u, "m_price": p, "m_days": d}
        for i, k, n, c, u, p, d in STOCK]})
    game = objects["GameManager"]
    game["components"] = [c for c in game["components"] if c["type"] != "StoreLooks"]
    game["components"].append({"type": "StoreLooks", "m_clothColors": ["#2c2c34"]})
    write(scene_path, scene)


if __name__ == "__main__":
    main()
