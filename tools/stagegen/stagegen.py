#!/usr/bin/env python3
"""Writes the campaign stages 1.5-1.7 and 2.1-2.3: their Tiled maps (resources/Map/<id>.tmj) and
enemy records (resources/JSON/Map Enemy Data/<id>.json).

Each stage is described below in world units (ground top at y = 2, +y up); the maps come out as
Tiled 1.8 saves them, so they can be opened and refined in Tiled. Once a map has been edited there,
drop it from STAGES so that the edit is not written over.

    tools/stagegen/stagegen.py            # write the files
    tools/stagegen/stagegen.py --check    # exit 1 naming every file that differs, write nothing
"""
import json
import os
import sys

PPU = 32          # pixels a unit
MAP_H = 20        # units
GROUND = 2.0      # top of the floor

RIFLE, GENERAL, GRENADE, KNIFE, PARA, BAZOOKA = 0, 1, 2, 3, 7, 11
HEALTH, SPREAD, ROCKET, FAMAS = 0, 3, 4, 5

LOOKS = {
    "desert": {
        "folder": "Art/Stage/Desert",
        # band, art, piece size (units), spacing, bottom y
        "bands": [("far", "dunes_far", (16, 3), 16, 3.4), ("middle", "mesas", (12, 3.2), 12, 2.6),
                  ("near", "rocks_cactus", (8, 2.2), 8, 2.0)],
        "prop": ("palm", (3, 4)),
        "house": ((5, 4), (1.1, 2)),
    },
    "lab": {
        "folder": "Art/Stage/Lab",
        "bands": [("far", "far", (16, 3.6), 16, 3.4), ("middle", "mid", (10.8, 4.15), 12, 2.6),
                  ("near", "low_prop", (5.3, 1.8), 8, 2.0)],
        "prop": ("tall_prop", (1, 3.55)),
        "house": ((5.4, 3.85), (1.1, 2)),
    },
}


def E(kind, x, main=True, move=True, items=(), y=GROUND):
    return {"kind": kind, "x": x, "y": y, "main": main, "move": move, "items": list(items)}


def health(rate=12):
    return (HEALTH, 200, rate)


def gun(kind, rate=25):
    return (kind, 60, rate)


# Zones are (start, end) x in units; `packs[n]` are zone n+1's enemies, released as the hero
# nears the end of the zone before. `plateaus` are raised floor (x0, x1, top), `crates` knee-high
# blocks, `platforms` one-way crate rows (x0, count, top), `bombers` (x, from the left) fly over
# once the hero passes x, at the stage's `level` on Normal.
STAGES = [
    {
        "id": "1.5", "look": "desert", "jet": False, "autoSpawnEvery": 8.0,
        "zones": [(2, 42), (42, 86), (86, 132), (132, 176), (176, 222)],
        "crates": [30, 64, 65, 123, 150],
        "plateaus": [(96, 108, 3)],
        "platforms": [(114, 3, 5.0)],
        "props": [10, 46, 90, 128, 170, 214],
        "houses": [{"x": 70, "units": 4, "kinds": "0, 3, 2"}],
        "bases": [{"x": 160, "units": 6, "kinds": "0, 1, 2"}],
        "waves": [{"at": 196, "center": 206, "total": 4, "kinds": "7"}],
        "sideSpawn": (2, 5),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 19, False), E(GRENADE, 26), E(RIFLE, 33, items=[health()])],
            [E(PARA, 52), E(RIFLE, 58), E(KNIFE, 62, False), E(BAZOOKA, 76, items=[gun(SPREAD)]),
             E(RIFLE, 80, move=False)],
            [E(RIFLE, 94), E(GENERAL, 100, y=3), E(GRENADE, 106, move=False, y=3),
             E(KNIFE, 112, False, items=[health()]), E(PARA, 120), E(RIFLE, 126)],
            [E(BAZOOKA, 140), E(RIFLE, 146), E(KNIFE, 152, False), E(GENERAL, 168, items=[health()])],
            [E(RIFLE, 184), E(GRENADE, 190), E(KNIFE, 194, False), E(BAZOOKA, 204, items=[gun(ROCKET)]),
             E(GENERAL, 212, move=False), E(RIFLE, 216)],
        ],
    },
    {
        "id": "1.6", "look": "desert", "jet": False, "autoSpawnEvery": 7.0,
        "bombers": [(150, True)], "level": 3,
        "zones": [(2, 46), (46, 90), (90, 138), (138, 186), (186, 236)],
        "crates": [20, 21, 58, 104, 160, 161, 200],
        "plateaus": [(26, 36, 3), (118, 132, 3), (208, 222, 3)],
        "platforms": [(62, 3, 5.0), (146, 4, 5.0)],
        "props": [12, 50, 96, 142, 190, 230],
        "houses": [{"x": 112, "units": 5, "kinds": "0, 3, 2"}],
        "bases": [{"x": 76, "units": 5, "kinds": "0, 2, 3"}],
        "waves": [{"at": 150, "center": 168, "total": 5, "kinds": "7, 0"}],
        "sideSpawn": (2, 5),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 18, False), E(GRENADE, 31, move=False, y=3), E(RIFLE, 40),
             E(GENERAL, 43, items=[health()])],
            [E(BAZOOKA, 56), E(RIFLE, 62), E(KNIFE, 66, False), E(PARA, 84),
             E(RIFLE, 86, move=False, items=[gun(FAMAS)])],
            [E(RIFLE, 98), E(GRENADE, 102), E(KNIFE, 108, False, items=[health()]),
             E(GENERAL, 124, y=3), E(BAZOOKA, 130, move=False, y=3), E(RIFLE, 134)],
            [E(PARA, 144), E(RIFLE, 152), E(KNIFE, 156, False), E(GRENADE, 172),
             E(GENERAL, 180, items=[health()])],
            [E(RIFLE, 194), E(BAZOOKA, 198, items=[gun(SPREAD)]), E(KNIFE, 204, False),
             E(GENERAL, 212, y=3), E(GRENADE, 218, move=False, y=3), E(RIFLE, 226), E(PARA, 230)],
        ],
    },
    {
        "id": "1.7", "look": "desert", "jet": True, "autoSpawnEvery": 6.0,
        "bombers": [(190, False)], "level": 4,
        "zones": [(2, 44), (44, 88), (88, 134), (134, 180), (180, 226), (226, 272)],
        "crates": [22, 23, 48, 100, 101, 150, 196, 238],
        "plateaus": [(64, 78, 3), (156, 170, 3), (250, 262, 3)],
        "platforms": [(56, 3, 5.0), (110, 4, 5.0), (204, 4, 5.0)],
        "props": [8, 48, 92, 138, 184, 230, 266],
        "houses": [{"x": 120, "units": 3, "kinds": "0, 3, 2"}, {"x": 244, "units": 2, "kinds": "0"}],
        "bases": [{"x": 32, "units": 4, "kinds": "0, 3"}, {"x": 212, "units": 5, "kinds": "0, 1, 2"}],
        "waves": [{"at": 142, "center": 160, "total": 4, "kinds": "7, 0"}],
        "sideSpawn": (2, 6),
        "packs": [
            [E(RIFLE, 16), E(KNIFE, 20, False), E(GRENADE, 38), E(GENERAL, 41, items=[health()])],
            [E(PARA, 52), E(RIFLE, 58), E(BAZOOKA, 70, move=False, y=3), E(RIFLE, 74, y=3),
             E(KNIFE, 82, False, items=[gun(SPREAD)]), E(GRENADE, 85)],
            [E(RIFLE, 96), E(GENERAL, 104), E(KNIFE, 108, False),
             E(BAZOOKA, 128, items=[health()]), E(RIFLE, 131, move=False)],
            [E(RIFLE, 140), E(GRENADE, 146), E(KNIFE, 152, False), E(GENERAL, 162, y=3),
             E(BAZOOKA, 168, move=False, y=3), E(RIFLE, 176, items=[health()])],
            [E(PARA, 186), E(RIFLE, 192), E(KNIFE, 198, False), E(GRENADE, 202),
             E(GENERAL, 222, items=[gun(ROCKET)])],
            [E(RIFLE, 234), E(BAZOOKA, 240), E(KNIFE, 246, False, items=[health()]),
             E(GENERAL, 254, y=3), E(GRENADE, 258, move=False, y=3), E(RIFLE, 266)],
        ],
    },
    {
        "id": "2.1", "look": "lab", "jet": True, "autoSpawnEvery": 8.0,
        "zones": [(2, 44), (44, 90), (90, 136), (136, 184)],
        "crates": [30, 60, 61, 112, 150],
        "plateaus": [(96, 106, 3)],
        "platforms": [(70, 4, 5.0)],
        "props": [12, 38, 56, 84, 100, 126, 142, 176],
        "houses": [],
        "labDoors": [{"x": 78, "units": 4, "kinds": "0, 3"}, {"x": 166, "units": 5, "kinds": "0, 3, 2"}],
        "waves": [],
        "sideSpawn": (2, 4),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 19, False), E(RIFLE, 26), E(GRENADE, 36, items=[health()])],
            [E(RIFLE, 52), E(KNIFE, 58, False), E(GENERAL, 64), E(BAZOOKA, 84, items=[gun(SPREAD)])],
            [E(RIFLE, 98, y=3), E(GRENADE, 103, move=False, y=3), E(KNIFE, 110, False),
             E(PARA, 118), E(RIFLE, 124, items=[health()]), E(GENERAL, 130)],
            [E(RIFLE, 144), E(BAZOOKA, 152), E(KNIFE, 156, False), E(GENERAL, 174, items=[health()]),
             E(RIFLE, 178, move=False)],
        ],
    },
    {
        "id": "2.2", "look": "lab", "jet": False, "autoSpawnEvery": 7.0,
        "bombers": [(144, True)], "level": 5,
        "zones": [(2, 44), (44, 90), (90, 136), (136, 182), (182, 228)],
        "crates": [24, 25, 70, 116, 160, 161, 206],
        "plateaus": [(50, 60, 3), (140, 152, 3)],
        "platforms": [(30, 3, 5.0), (120, 4, 5.0), (196, 3, 5.0)],
        "props": [10, 40, 48, 86, 94, 132, 178, 190, 222],
        "houses": [{"x": 100, "units": 4, "kinds": "0, 3, 2"}],
        "labDoors": [{"x": 36, "units": 3, "kinds": "0, 3"}, {"x": 166, "units": 5, "kinds": "0, 2, 3"},
                     {"x": 214, "units": 4, "kinds": "0, 11"}],
        "waves": [],
        "sideSpawn": (2, 5),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 18, False), E(GRENADE, 30), E(RIFLE, 40, items=[health()])],
            [E(RIFLE, 54, y=3), E(GENERAL, 58, move=False, y=3), E(KNIFE, 66, False), E(PARA, 76),
             E(BAZOOKA, 84, items=[gun(FAMAS)])],
            [E(RIFLE, 108), E(GRENADE, 114), E(KNIFE, 120, False), E(GENERAL, 128, items=[health()]),
             E(RIFLE, 132, move=False)],
            [E(BAZOOKA, 146, y=3), E(RIFLE, 150, y=3), E(KNIFE, 156, False), E(PARA, 172),
             E(RIFLE, 178, items=[health()])],
            [E(RIFLE, 188), E(GRENADE, 194), E(KNIFE, 200, False), E(GENERAL, 208),
             E(BAZOOKA, 220, move=False, items=[gun(ROCKET)]), E(RIFLE, 224)],
        ],
    },
    {
        "id": "2.3", "look": "lab", "jet": False, "autoSpawnEvery": 6.0,
        "bombers": [(100, False)], "level": 6,
        "zones": [(2, 46), (46, 92), (92, 140), (140, 188), (188, 236)],
        "crates": [22, 56, 57, 108, 150, 151, 190],
        "plateaus": [(28, 40, 3), (118, 132, 3), (210, 224, 3)],
        "platforms": [(62, 4, 5.0), (156, 4, 5.0)],
        "props": [10, 44, 52, 88, 98, 136, 146, 184, 194, 230],
        "houses": [{"x": 74, "units": 4, "kinds": "0, 3, 2"}],
        "labDoors": [{"x": 104, "units": 4, "kinds": "0, 3, 2"}, {"x": 172, "units": 4, "kinds": "0, 3"},
                     {"x": 198, "units": 3, "kinds": "0, 11"}],
        "waves": [{"at": 146, "center": 164, "total": 4, "kinds": "7, 0"}],
        "sideSpawn": (2, 5),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 18, False), E(GRENADE, 34, move=False, y=3), E(RIFLE, 38, y=3),
             E(GENERAL, 43, items=[health()])],
            [E(PARA, 52), E(RIFLE, 60), E(KNIFE, 66, False), E(BAZOOKA, 84, items=[gun(SPREAD)]),
             E(RIFLE, 88, move=False)],
            [E(RIFLE, 98), E(GRENADE, 112), E(KNIFE, 116, False, items=[health()]),
             E(GENERAL, 124, y=3), E(BAZOOKA, 128, move=False, y=3), E(RIFLE, 136)],
            [E(PARA, 146), E(RIFLE, 160), E(KNIFE, 164, False), E(GRENADE, 180),
             E(GENERAL, 184, items=[health()])],
            [E(RIFLE, 194), E(BAZOOKA, 204, items=[gun(ROCKET)]), E(KNIFE, 208, False),
             E(GENERAL, 214, y=3), E(GRENADE, 220, move=False, y=3), E(RIFLE, 228), E(PARA, 232)],
        ],
    },
]


class Writer:
    def __init__(self):
        self.next_id = 1
        self.next_layer = 1

    def obj(self, name, cls, x, y, w, h, props=None, point=False):
        """A rectangle from its bottom-left corner in units (a point: at x, y)."""
        o = {"id": self.next_id, "name": name, "type": cls}
        self.next_id += 1
        if point:
            o.update({"point": True, "x": px(x), "y": py(y), "width": 0, "height": 0})
        else:
            o.update({"x": px(x), "y": py(y + h), "width": px(w), "height": px(h)})
        o.update({"rotation": 0, "visible": True})
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        return o

    def layer(self, name, objects, props=None):
        layer = {"id": self.next_layer, "name": name, "type": "objectgroup", "draworder": "topdown",
                 "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects}
        self.next_layer += 1
        if props:
            layer["properties"] = [prop(k, v) for k, v in props.items()]
        return layer

    def group(self, name, layers, props):
        g = {"id": self.next_layer, "name": name, "type": "group", "opacity": 1, "visible": True,
             "x": 0, "y": 0, "layers": layers, "properties": [prop(k, v) for k, v in props.items()]}
        self.next_layer += 1
        return g


def num(v):
    v = round(v, 3)
    return int(v) if v == int(v) else v


def px(units):
    return num(units * PPU)


def py(units):
    return num((MAP_H - units) * PPU)


class Ref(int):
    """An object property (another object's id)."""


def prop(name, value):
    if isinstance(value, Ref):
        kind = "object"
    elif isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
    return {"name": name, "type": kind, "value": int(value) if kind == "object" else value}


def art(look, name, order, **extra):
    return dict({"art": f"{LOOKS[look]['folder']}/{name}", "order": order}, **extra)


def check_headroom(s):
    """A platform over a step leaves no room to jump up the step: the hero's head meets the platform."""
    steps = list(s["crates"]) + [x for x0, x1, _ in s["plateaus"] for x in (x0, x1)]
    for x0, count, _ in s["platforms"]:
        for x in steps:
            if x0 - 2 <= x <= x0 + count + 2:
                raise SystemExit(f"stagegen: stage {s['id']}: the step at x {x} is under the platform at {x0}")


def build_map(s):
    check_headroom(s)
    w = Writer()
    look = s["look"]
    L = LOOKS[look]
    zones = s["zones"]
    width = zones[-1][1] + 4
    layers = []

    # Points first: the map properties refer to them.
    points = {
        "marginLeft": w.obj("Margin Left", "", 0, 0, 0, 0, point=True),
        "marginRight": w.obj("Margin Right", "", zones[-1][1] + 4, 0, 0, 0, point=True),
        "marginTop": w.obj("Margin Top", "", 0, 11, 0, 0, point=True),
        "marginBottom": w.obj("Margin Bottom", "", 0, 1, 0, 0, point=True),
        "playerSpawnPoint": w.obj("Player Spawn", "", 4, 2.05, 0, 0, point=True),
        "cameraInitialPoint": w.obj("Camera Initial", "", 7.2, 5, 0, 0, point=True),
        "mapEndPoint": w.obj("Map End", "", zones[-1][1] - 2, 2, 0, 0, point=True),
        "jetStartPoint": w.obj("Jet Start", "", -12, 10, 0, 0, point=True),
        "jetDestination": w.obj("Jet Destination", "", 6, 9, 0, 0, point=True),
    }

    background = [w.obj("Sky", "Decoration", -0.8, 0, 16, 10, art(look, "sky", -100, fit=True))]
    for band, name, (bw, bh), step, bottom in L["bands"]:
        count = 48 // step
        order = {"far": -30, "middle": -20, "near": -10}[band]
        for i in range(count):
            x = -24 + i * step + (step - bw) / 2 + 7.2
            background.append(w.obj(f"{band.title()} {i}", "ParalaxPiece", x, bottom, bw, bh,
                                    dict({"band": band}, **art(look, name, order))))
    layers.append(w.layer("Background", background,
                          {"class": "ParalaxObject", "nearSpeed": 1.6, "middleSpeed": 0.9,
                           "farSpeed": 0.35, "startPoint": 24.0, "endPoint": -24.0}))
    layers.append(w.layer("Points", list(points.values())))

    ground = [w.obj("Floor", "", -15, 0, width + 30, GROUND)]
    for x0, x1, top in s["plateaus"]:
        ground.append(w.obj("Raised Floor", "", x0, 0, x1 - x0, top,
                            art(look, "ground", 7, fit=True)))
    layers.append(w.layer("Ground", ground))
    layers.append(w.layer("Obstacle", [w.obj("Crate", "", x - 0.5, GROUND, 1, 1, art(look, "crate", 8))
                                        for x in s["crates"]]))
    platforms = []
    for x0, count, top in s["platforms"]:
        for i in range(count):
            platforms.append(w.obj("Platform Crate", "", x0 + i, top - 1, 1, 1, art(look, "crate", 8)))
    layers.append(w.layer("Platform", platforms))

    decoration = [w.obj(f"Floor {i}", "Decoration", -12 + i * 8, 0, 8, GROUND, art(look, "ground", 5, fit=True))
                  for i in range(int((width + 24) // 8) + 1)]
    prop_name, (pw, ph) = L["prop"]
    for x in s["props"]:
        decoration.append(w.obj("Prop", "Decoration", x - pw / 2, GROUND, pw, ph, art(look, prop_name, 2)))
    layers.append(w.layer("Decoration", decoration))

    # Zones: walls on the zone bounds, the entry and lock triggers just inside, the arrow at the end.
    for n, (x0, x1) in enumerate(zones, start=1):
        final = n == len(zones)
        objs = [w.obj("Wall Start", "ZoneWall", x0 - 0.25, GROUND, 0.5, 12),
                w.obj("Wall End", "ZoneWall", x1 - 0.25, GROUND, 0.5, 12)]
        if n > 1:
            objs.append(w.obj(f"Enter Zone {n}", "MapTriggerPoint", x0 + 1.5, GROUND, 1, 6,
                              {"triggerType": "EnterZone"}))
            objs.append(w.obj(f"Lock Zone {n}", "MapTriggerPoint", x0 + 4.5, GROUND, 1, 6,
                              {"triggerType": "LockZone"}))
        if not final:
            objs.append(w.obj("Onward Arrow", "Decoration", x1 - 3, GROUND, 1, 1.6,
                              art(look, "arrow_sign", 6, appearWhenClear=True)))
        props = {"id": n, "wallStart": Ref(objs[0]["id"]), "wallEnd": Ref(objs[1]["id"]),
                 "wallStartLockDir": "Left", "wallEndLockDir": "Right"}
        if final:
            props["isFinalZone"] = True
        props["class"] = "Zone"
        layers.append(w.group(f"Zone {n}", [w.layer(f"Zone {n} Objects", objs)], props))

    triggers = []
    for n in range(2, len(zones) + 1):
        triggers.append(w.obj(str(n), "MapTriggerPoint", zones[n - 2][1] - 4, GROUND, 1, 6,
                              {"triggerType": "LoadNextEnemyPack"}))
    on, off = s["sideSpawn"]
    triggers.append(w.obj("Side Spawn On", "TriggerPointActiveAutoSpawn", zones[on - 1][0] + 3.5, GROUND, 1, 6,
                          {"isActiveAutoSpawn": True}))
    triggers.append(w.obj("Side Spawn Off", "TriggerPointActiveAutoSpawn", zones[off - 1][0] + 1.5, GROUND, 1, 6,
                          {"isActiveAutoSpawn": False}))
    for wave in s["waves"]:
        center = w.obj("Wave Centre", "", wave["center"], 9, 0, 0, point=True)
        triggers.append(center)
        triggers.append(w.obj("Wave", "TriggerPointSpawnWaveEnemy", wave["at"], GROUND, 1, 6,
                              {"totalEnemies": wave["total"], "enemyTemplates": wave["kinds"],
                               "spawnPointCenter": Ref(center["id"])}))
    layers.append(w.layer("Triggers", triggers))

    pieces = []
    (hw, hh), (dw, dh) = L["house"]
    for h in s["houses"]:
        x = h["x"]
        door = w.obj("House Door", "Decoration", x - dw / 2, GROUND, dw, dh, art(look, "house_door", 11))
        top = w.obj("House Top", "", x, 11, 0, 0, point=True)
        spawn = w.obj("House Spawn", "", x, 2.05, 0, 0, point=True)
        left = w.obj("House Left", "", x - 4, 2.05, 0, 0, point=True)
        right = w.obj("House Right", "", x - 1.5, 2.05, 0, 0, point=True)
        house = w.obj("House", "HouseSpawnEnemy", x - hw / 2, GROUND, hw, hh, dict(art(look, "house", 10), **{
            "isFinalHouse": False, "totalUnits": h["units"], "levelUnit": 2, "timeDelaySpawn": 1.2,
            "enemyTemplates": h["kinds"], "lockPointTop": Ref(top["id"]), "spawnPoint": Ref(spawn["id"]),
            "mostLeftPoint": Ref(left["id"]), "mostRightPoint": Ref(right["id"]), "door": Ref(door["id"]),
            "sensorRadius": 5}))
        pieces += [house, door, top, spawn, left, right]
    for b in s.get("bases", []):
        x = b["x"]
        door = w.obj("Base Door", "Decoration", x - 1.2, GROUND, 2.4, 1.7, art(look, "base_door", 11))
        half = w.obj("Base Half Door", "Decoration", x - 1.2, GROUND + 1.7, 2.4, 0.8,
                     art(look, "base_half_door", 12))
        dest = w.obj("Base Door Open", "", x, GROUND + 2.5, 0, 0, point=True)
        s0 = w.obj("Base Spawn 0", "", x - 0.6, 2.05, 0, 0, point=True)
        s1 = w.obj("Base Spawn 1", "", x + 0.6, 2.05, 0, 0, point=True)
        base = w.obj("Military Base", "MilitaryBase", x - 4, GROUND, 8, 4.2, dict(art(look, "military_base", 10), **{
            "totalUnits": b["units"], "timeBetweenSpawn": 3, "doorMoveSpeed": 1, "enemyTemplates": b["kinds"],
            "door": Ref(door["id"]), "doorDestination": Ref(dest["id"]), "halfTopDoor": Ref(half["id"]),
            "sensorRadius": 7, "spawnPoints": Ref(s0["id"]), "spawnPoints2": Ref(s1["id"])}))
        pieces += [base, door, half, dest, s0, s1]
    for d in s.get("labDoors", []):
        x = d["x"]
        s0 = w.obj("Lab Door Spawn 0", "", x - 0.6, 2.05, 0, 0, point=True)
        s1 = w.obj("Lab Door Spawn 1", "", x + 0.6, 2.05, 0, 0, point=True)
        door = w.obj("Lab Door", "LabDoorSpawnEnemy", x - 2.1, GROUND, 4.2, 3.8, dict(art(look, "lab_door", 10), **{
            "totalUnits": d["units"], "timeBetweenSpawn": 3, "doorMoveSpeed": 1, "enemyTemplates": d["kinds"],
            "sensorRadius": 6, "spawnPoints": Ref(s0["id"]), "spawnPoints2": Ref(s1["id"])}))
        pieces += [door, s0, s1]
    layers.append(w.layer("Set Pieces", pieces))

    kinds = sorted({e["kind"] for pack in s["packs"] for e in pack})
    props = {"stageNameId": s["id"], "controllerType": 0, "isRamboStartOnJet": s["jet"],
             "isAutoSpawnEnemy": True, "enemyPerSpawn": 1, "timeAutoSpawn": s["autoSpawnEvery"],
             "enemyTemplates": ", ".join(map(str, kinds)), "enemyAutoSpawnTemplates": "0, 3"}
    props.update({k: Ref(v["id"]) for k, v in points.items()})
    return {"compressionlevel": -1, "height": MAP_H, "infinite": False, "layers": layers,
            "nextlayerid": w.next_layer, "nextobjectid": w.next_id, "orientation": "orthogonal",
            "properties": [prop(k, v) for k, v in props.items()], "renderorder": "right-down",
            "tiledversion": "1.8.2", "tileheight": PPU, "tilesets": [], "tilewidth": PPU,
            "type": "map", "version": "1.8", "width": int(width)}


def build_enemy_data(s):
    records = []
    for zone, pack in enumerate(s["packs"], start=1):
        for e in pack:
            records.append({"index": len(records), "id": e["kind"], "level": 1,
                            "position": {"x": e["x"], "y": e["y"]}, "zoneId": zone, "packId": zone,
                            "isMainUnit": e["main"], "isCanMove": e["move"], "isCanJump": False,
                            "isRunPassArea": False, "bounty": 0,
                            "items": [{"type": t, "value": v, "dropRate": r} for t, v, r in e["items"]]})
    # A bomber crosses the view once the hero passes its point, at the stage's level on Normal.
    bombers = [{"position": {"x": x, "y": 4}, "isFromLeft": from_left, "levelInNormal": s["level"]}
               for x, from_left in s.get("bombers", [])]
    return {"enemyData": records, "bomberData": bombers, "helicopterData": []}


def text(data):
    return json.dumps(data, indent=1) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    stale = []
    for s in STAGES:
        files = {os.path.join(root, "Map", s["id"] + ".tmj"): text(build_map(s)),
                 os.path.join(root, "JSON", "Map Enemy Data", s["id"] + ".json"): text(build_enemy_data(s))}
        for path, content in files.items():
            old = open(path).read() if os.path.exists(path) else None
            if old == content:
                continue
            if check:
                stale.append(os.path.relpath(path, root))
            else:
                with open(path, "w") as f:
                    f.write(content)
    for path in stale:
        print(f"stagegen: {path} differs from what tools/stagegen/stagegen.py writes")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
