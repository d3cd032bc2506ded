#!/usr/bin/env python3
"""Writes the campaign's generated stages (1.5-1.7, 2.1-2.3, 2.5-2.7 here; map 3's in
jungle_stages.py): their Tiled maps (resources/Map/<id>.tmj) and enemy records
(resources/JSON/Map Enemy Data/<id>.json).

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
SNIPER, FIRE, MONKEY, SPIDER, MARINE, TANK, TANK_CANNON = 4, 5, 8, 9, 10, 102, 103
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
    "jungle": {
        "folder": "Art/Stage/Jungle",
        "bands": [("far", "far", (16, 3.4), 16, 3.4), ("middle", "mid", (11.45, 4.4), 12, 2.6),
                  ("near", "low_prop", (5.3, 1.8), 8, 2.0)],
        "prop": ("tall_prop", (1.6, 4.2)),
        "house": ((5.4, 4.2), (1.1, 2)),
    },
}


def E(kind, x, main=True, move=True, items=(), y=GROUND, pack=None):
    """An enemy record; `pack` releases it by a trigger of its own (the stage's `packTriggers`)."""
    e = {"kind": kind, "x": x, "y": y, "main": main, "move": move, "items": list(items)}
    if pack:
        e["pack"] = pack
    return e


def health(rate=12, value=200):
    return (HEALTH, value, rate)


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
    # From here on the stages bring in the rest of the roster and the hazards (`hazards`; see
    # the Hazards class below): snipers, flame-throwers, spiders and the helicopter in 2.5, the
    # tank and a poison pit in 2.6, a climb to an upper floor in 2.7.
    {
        "id": "2.5", "look": "lab", "jet": False, "autoSpawnEvery": 7.0, "level": 7,
        "helicopters": [150],
        "zones": [(2, 44), (44, 90), (90, 136), (136, 184), (184, 230)],
        "crates": [26, 118, 198],
        "plateaus": [(100, 110, 3)],
        "platforms": [(160, 4, 5.0)],
        "props": [10, 40, 50, 86, 96, 132, 142, 180, 190, 226],
        "houses": [{"x": 206, "units": 4, "kinds": "0, 5, 3"}],
        "labDoors": [{"x": 74, "units": 4, "kinds": "0, 9"}, {"x": 124, "units": 4, "kinds": "0, 3, 5"}],
        "hazards": [{"kind": "barrels", "x": 32}, {"kind": "puddle", "x": 56}, {"kind": "lift", "x": 146, "ledge": 10},
                    {"kind": "drop", "x": 214}],
        "waves": [],
        "sideSpawn": (2, 5),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 18, False), E(SPIDER, 22), E(RIFLE, 38, items=[health()])],
            [E(SNIPER, 52, move=False), E(RIFLE, 62), E(FIRE, 66), E(KNIFE, 70, False), E(SPIDER, 82, items=[gun(SPREAD)])],
            [E(RIFLE, 96), E(SNIPER, 104, move=False, y=3), E(GRENADE, 108, y=3), E(KNIFE, 114, False, items=[health()]),
             E(FIRE, 130)],
            [E(RIFLE, 140), E(SPIDER, 144), E(SNIPER, 152, False, move=False, y=7), E(GENERAL, 168),
             E(RIFLE, 176, items=[health()])],
            [E(FIRE, 190), E(RIFLE, 196), E(KNIFE, 200, False), E(SPIDER, 218, items=[gun(ROCKET)]), E(GENERAL, 224)],
        ],
    },
    {
        "id": "2.6", "look": "lab", "jet": False, "autoSpawnEvery": 6.5, "level": 7,
        "bombers": [(118, True)],
        "zones": [(2, 46), (46, 92), (92, 140), (140, 188), (188, 238)],
        "crates": [22, 104, 150, 151],
        "plateaus": [(26, 34, 3), (196, 206, 3)],
        "platforms": [(124, 4, 5.0)],
        "props": [10, 42, 52, 88, 98, 136, 146, 184, 194, 234],
        "houses": [{"x": 80, "units": 4, "kinds": "0, 9, 2"}],
        "labDoors": [{"x": 112, "units": 4, "kinds": "0, 3"}, {"x": 176, "units": 5, "kinds": "0, 9, 3"},
                     {"x": 222, "units": 3, "kinds": "0, 11"}],
        "hazards": [{"kind": "bridge", "x": 58}, {"kind": "mover", "x": 158, "width": 8},
                    {"kind": "shuttle", "x": 212, "ledge": 0}],
        "waves": [{"at": 96, "center": 110, "total": 4, "kinds": "7, 0"}],
        "sideSpawn": (2, 5),
        "packs": [
            [E(RIFLE, 14), E(SPIDER, 18), E(KNIFE, 20, False), E(SNIPER, 30, move=False, y=3), E(RIFLE, 40, items=[health()])],
            [E(RIFLE, 50), E(FIRE, 54), E(GRENADE, 66), E(KNIFE, 70, False), E(TANK, 86, items=[health(100)])],
            [E(RIFLE, 100), E(SPIDER, 108), E(SNIPER, 116, move=False), E(KNIFE, 120, False, items=[health()]),
             E(FIRE, 132)],
            [E(RIFLE, 146), E(GENERAL, 152), E(SPIDER, 170), E(KNIFE, 174, False), E(RIFLE, 182, items=[health()])],
            [E(FIRE, 194), E(SNIPER, 200, move=False, y=3), E(RIFLE, 204, y=3), E(SPIDER, 224, items=[gun(ROCKET)]),
             E(BAZOOKA, 228), E(GENERAL, 232)],
        ],
    },
    {
        "id": "2.7", "look": "lab", "jet": False, "autoSpawnEvery": 6.0, "level": 8, "marginTop": 17, "entryAt": 6.5,
        "zones": [(2, 46), (46, 92), (92, 140), (140, 188), (188, 236)],
        "crates": [22, 70, 71, 118],
        "plateaus": [(28, 38, 3), (100, 110, 3)],
        "platforms": [(56, 4, 5.0)],
        "props": [10, 44, 50, 88, 96, 126, 134],
        "houses": [{"x": 80, "units": 3, "kinds": "0, 2"}],
        "labDoors": [{"x": 126, "units": 5, "kinds": "0, 9, 3"}],
        "hazards": [{"kind": "puddle", "x": 62}, {"kind": "barrels", "x": 112}, {"kind": "upstairs", "x": 140.5, "length": 97.5}],
        "waves": [{"at": 160, "center": 170, "y": 15, "total": 4, "kinds": "7, 0"}],
        "sideSpawn": (2, 3),
        "packs": [
            [E(RIFLE, 14), E(KNIFE, 18, False), E(SPIDER, 24), E(GRENADE, 34, move=False, y=3), E(RIFLE, 42, items=[health()])],
            [E(SNIPER, 52, move=False), E(RIFLE, 60), E(FIRE, 66), E(KNIFE, 74, False), E(BAZOOKA, 86, items=[gun(SPREAD)])],
            [E(RIFLE, 96), E(SNIPER, 104, move=False, y=3), E(SPIDER, 118), E(KNIFE, 120, False, items=[health()]),
             E(FIRE, 130)],
            [E(RIFLE, 156, y=9), E(SPIDER, 160, y=9), E(GENERAL, 166, y=9), E(KNIFE, 170, False, y=9),
             E(SNIPER, 184, move=False, y=9, items=[health()])],
            [E(FIRE, 194, y=9), E(RIFLE, 200, y=9), E(KNIFE, 204, False, y=9), E(BAZOOKA, 220, y=9, items=[health(100)]),
             E(GENERAL, 228, y=9), E(SPIDER, 232, y=9)],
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


def steel(w, name, x, y, width, height, layer_props=None):
    """A steel slab: a solid of the Ground layer drawn with the hazard kit's platform."""
    return w.obj(name, "", x, y, width, height, dict(art_path("Art/Stage/Hazard/steel_platform", 8, fit=True),
                                                     **(layer_props or {})))


def art_path(path, order, **extra):
    return dict({"art": path, "order": order}, **extra)


class Hazards:
    """The hazards of a stage (`hazards`, each a dict with its `kind` and `x`) and its start on the
    boat (`boat`): solids for the Ground and Obstacle layers, pictures, the hazard objects with
    their points, and the floor they cut away (`pits`: x0, x1, pit floor top)."""

    def __init__(self, w, s):
        self.w, self.look = w, s["look"]
        self.ground, self.obstacle, self.decoration, self.objects, self.pits = [], [], [], [], []
        self.shore = None
        if "boat" in s:
            self.boat(**s["boat"])
        for h in s.get("hazards", []):
            h = dict(h)
            getattr(self, h.pop("kind"))(**h)

    def deco(self, name, x, y, width, height, path, order):
        self.decoration.append(self.w.obj(name, "Decoration", x, y, width, height, art_path(path, order, fit=True)))

    def pit(self, x0, x1, top):
        self.pits.append((x0, x1, top))
        self.ground.append(self.w.obj("Pit Floor", "", x0, 0, x1 - x0, top))
        self.deco("Pit Floor Art", x0, 0, x1 - x0, top, f"{LOOKS[self.look]['folder']}/ground", 5)

    def puddle(self, x, width=4):
        self.objects.append(self.w.obj("Poison Puddle", "PoisonWater", x, GROUND, width, 0.6, {"damagePerSecond": 20}))
        self.deco("Poison Puddle Art", x, GROUND - 0.25, width, 0.4, "Art/Stage/Water/poison_water", 7)

    def barrels(self, x):
        """An exploding barrel between two crates (knee-high, so they can be jumped)."""
        w, crate = self.w, f"{LOOKS[self.look]['folder']}/crate"
        barrel = {"hp": 10, "damage": 60, "isDealDamageAround": True, "yOffsetSpawnEffect": 0.5}
        for name, bx, by, bw, bh, props in [
                ("Crate", x, GROUND, 1, 1, dict({"hp": 30}, **art_path(crate, 8, fit=True))),
                ("Barrel", x + 1.05, GROUND, 0.7, 0.9, dict(barrel, **art_path("Art/Stage/Hazard/barrel", 8, fit=True))),
                ("Crate", x + 2.4, GROUND, 1, 1, dict({"hp": 30}, **art_path(crate, 8, fit=True)))]:
            self.objects.append(w.obj(name, "DestructibleUnit", bx, by, bw, bh, props))

    def bridge(self, x, width=4):
        """A bridge over a shallow pit that blows up under the hero."""
        self.pit(x, x + width, 0.8)
        charges = []
        for i, cx in enumerate((x + 0.9, x + width - 1.5)):
            c = self.w.obj(f"Charge {i}", "Decoration", cx, GROUND - 0.6, 0.6, 0.35,
                           art_path("Art/Stage/Hazard/c4", 9, fit=True))
            self.decoration.append(c)
            charges.append(c)
        self.objects.append(self.w.obj("Bridge", "ExplosiveBridge", x, GROUND - 0.25, width, 0.25, dict(
            {"delayExplode": 0.5, "c4": Ref(charges[0]["id"]), "c42": Ref(charges[1]["id"])},
            **art_path("Art/Stage/Hazard/bridge", 8, fit=True))))

    def lift(self, x, ledge=10, top=7.0):
        """A cage in the floor that rises to a ledge once the hero steps in (a pit under it)."""
        w = self.w
        self.pit(x, x + 2, 0.8)
        cage = steel(w, "Lift Cage", x, GROUND - 0.3, 2, 0.3)
        walls = [w.obj(f"Lift Wall {i}", "", wx, GROUND, 0.2, 2.2, art_path("Art/Stage/Hazard/lift_wall", 9, fit=True))
                 for i, wx in enumerate((x - 0.15, x + 1.95))]
        hatch = w.obj("Lift Hatch", "", x - 0.1, top, 2.2, 0.3, art_path("Art/Stage/Hazard/hatch", 8, fit=True))
        dest = w.obj("Lift Top", "", x + 1, top - 0.15, 0, 0, point=True)
        self.ground += [cage, hatch, steel(w, "Lift Ledge", x + 2.2, top - 0.3, ledge, 0.3)] + walls
        self.objects += [dest, w.obj("Lift", "Elevator", x + 0.3, GROUND, 1.4, 1.6, {
            "destination": Ref(dest["id"]), "baseElevator": Ref(cage["id"]), "top": Ref(hatch["id"]), "moveSpeed": 2,
            "sideColliders": Ref(walls[0]["id"]), "sideColliders2": Ref(walls[1]["id"])})]

    def shuttle(self, x, top=6.0, ledge=6):
        """A platform that shuttles between the floor and `top`, where a ledge `ledge` units long
        may go on (none with 0: keep fights from under a ledge, where the hero cannot shoot)."""
        w = self.w
        self.pit(x, x + 2, 0.8)
        car = steel(w, "Shuttle", x + 0.1, GROUND - 0.3, 1.8, 0.3)
        bot = w.obj("Shuttle Bottom", "", x + 1, GROUND - 0.15, 0, 0, point=True)
        up = w.obj("Shuttle Top", "", x + 1, top - 0.15, 0, 0, point=True)
        self.ground += [car] + ([steel(w, "Shuttle Ledge", x + 2.1, top - 0.3, ledge, 0.3)] if ledge else [])
        self.objects += [bot, up, w.obj("Shuttle Lift", "AutomaticElevator", x + 0.5, top + 0.5, 1, 0.5, {
            "elevator": Ref(car["id"]), "botPoint": Ref(bot["id"]), "topPoint": Ref(up["id"]),
            "speed": 2.5, "waitTime": 1.5})]

    def mover(self, x, width=8):
        """A bar that carries the hero over a pit of poison, started as he comes near."""
        w = self.w
        self.pit(x, x + width, 0.5)
        self.objects.append(w.obj("Poison Pool", "PoisonWater", x + 2, 0.5, width - 4, 0.6, {"damagePerSecond": 20}))
        self.deco("Poison Pool Art", x + 2, 0.25, width - 4, 0.45, "Art/Stage/Water/poison_water", 7)
        a = w.obj("Bar West", "", x + 1.2, GROUND - 0.15, 0, 0, point=True)
        b = w.obj("Bar East", "", x + width - 1.2, GROUND - 0.15, 0, 0, point=True)
        start = w.obj("Start The Bar", "StageEventTrigger", x - 2.4, GROUND, 0.8, 4)
        self.objects += [a, b, start, w.obj("Moving Bar", "MoveByWaypoints", x + 0.2, GROUND - 0.3, 2, 0.3, dict(
            {"speed": 2, "waypoints": Ref(a["id"]), "waypoints2": Ref(b["id"]), "startOnAwake": False,
             "startTrigger": Ref(start["id"])}, **art_path("Art/Stage/Hazard/steel_platform", 8, fit=True)))]

    def drop(self, x):
        """A supply crate held in the air, dropped as the hero walks under it."""
        trigger = self.w.obj("Drop Trigger", "StageEventTrigger", x - 1.5, GROUND, 0.8, 4)
        self.objects += [trigger, self.w.obj("Supply Crate", "DropContainter", x, GROUND + 2.95, 1.2, 1.0, dict(
            {"dropTrigger": Ref(trigger["id"])}, **art_path("Art/Stage/Hazard/supply_crate", 8, fit=True)))]

    def upstairs(self, x, length, top=9.0):
        """Lift doors at x that take the hero to an upper floor running `length` units on: the floor
        behind the doors is walled off, so the stage goes on upstairs. Put them just past a zone's
        start wall, so that the zone before is cleared when he goes up, and the zone's entry
        (`entryAt`) upstairs, past where he comes out."""
        w, hz = self.w, "Art/Stage/Hazard"
        frame_below = w.obj("Door Frame Below", "Decoration", x - 0.55, GROUND, 1.9, 2.4, art_path(f"{hz}/lift_frame", 6, fit=True))
        below = w.obj("Door Below", "Decoration", x - 0.3, GROUND, 1.4, 2.2, art_path(f"{hz}/lift_door", 7, fit=True))
        above = w.obj("Door Above", "Decoration", x + 3.2, top, 1.4, 2.2, art_path(f"{hz}/lift_door", 7, fit=True))
        frame_above = w.obj("Door Frame Above", "Decoration", x + 2.95, top, 1.9, 2.4, art_path(f"{hz}/lift_frame", 6, fit=True))
        self.decoration += [frame_below, below, above, frame_above]
        for i in range(int(length // 4.3) + 1):
            for row, y in enumerate((GROUND, (GROUND + top) / 2)):
                self.deco(f"Building {i}.{row}", x + 1 + i * 4.3, y, 4.3, (top - GROUND) / 2, f"{hz}/concrete_wall", 2)
        floor = w.obj("Upper Floor", "", x + 1.4, top - 0.3, length, 0.3, {"tag": "Ground Upstairs"})
        self.ground.append(floor)
        self.deco("Upper Floor Art", x + 1.4, top - 0.3, length, 0.3, f"{hz}/steel_platform", 5)
        self.obstacle += [w.obj("Wall Behind Doors", "", x + 1.6, GROUND, 0.4, top - 0.3 - GROUND),
                          w.obj("Wall Upstairs Left", "", x + 2.4, top, 0.3, 6)]
        below_open = w.obj("Door Below Open", "", x + 0.4, GROUND + 3.3, 0, 0, point=True)
        above_open = w.obj("Door Above Open", "", x + 3.9, top + 3.3, 0, 0, point=True)
        player = w.obj("Upstairs", "", x + 4.0, top + 0.1, 0, 0, point=True)
        lock = w.obj("Wall Upstairs", "", x + 2.7, top + 1, 0, 0, point=True)
        self.objects += [below_open, above_open, player, lock, w.obj("Lift Doors", "TriggerOpenTransportDoor", x, GROUND, 0.8, 2.2, {
            "startDoor": Ref(below["id"]), "startDoorOpenPosition": Ref(below_open["id"]), "endDoor": Ref(above["id"]),
            "endDoorOpenPosition": Ref(above_open["id"]), "playerPoint": Ref(player["id"]),
            "wallLockLeftUpstairs": Ref(lock["id"]), "objectsShow": Ref(frame_above["id"])})]

    def boat(self, shore, mines=(), ledges=()):
        """The stage begins on the rubber boat on open water up to `shore`, with mines to ram or
        jump, steel ledges over the water (x0, width, top) and a submarine on the boat's heels."""
        w = self.w
        self.shore = shore
        self.deco("Water", -4, 0, shore + 4.5, GROUND + 0.05, "Art/Stage/Water/water", 4)
        # A river bed: one who steps off the shore wades and climbs back out rather than drowns.
        self.ground.append(w.obj("River Bed", "", -4, 0, shore + 4, 0.5))
        for x in mines:
            self.objects.append(w.obj("Mine", "DestructibleUnit", x, GROUND + 0.05, 0.7, 0.7, dict(
                {"isTrigger": True, "hp": 10, "destructEffect": "ExplosionBomb"},
                **art_path("Art/Stage/Water/mine", 7, fit=True))))
        for x0, width, top in ledges:
            self.ground.append(steel(w, "Ledge", x0, top - 0.3, width, 0.3))
        self.objects += [w.obj("Submarine", "ChasingSubmarine", -9, GROUND - 1.1, 5, 1.6, dict(
                             {"defaultOffset": 7.5}, **art_path("Art/Stage/Hazard/submarine", 3, fit=True))),
                         w.obj("Get Out Vehicle", "GetOutVehicle", shore + 0.4, 0.5, 0.5, 4)]

    def floor_spans(self, x0, x1):
        """The floor from x0 to x1 with the pits and the water taken out."""
        spans, start = [], x0 if self.shore is None else self.shore
        for p0, p1, _ in sorted(self.pits):
            spans.append((start, p0))
            start = p1
        return spans + [(start, x1)]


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
        "marginTop": w.obj("Margin Top", "", 0, s.get("marginTop", 11), 0, 0, point=True),
        "marginBottom": w.obj("Margin Bottom", "", 0, 1, 0, 0, point=True),
        "playerSpawnPoint": w.obj("Player Spawn", "", 4, 1.85 if "boat" in s else 2.05, 0, 0, point=True),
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

    hz = Hazards(w, s)
    spans = hz.floor_spans(-15, width + 15)
    ground = [w.obj("Floor", "", x0, 0, x1 - x0, GROUND) for x0, x1 in spans] + hz.ground
    for x0, x1, top in s["plateaus"]:
        ground.append(w.obj("Raised Floor", "", x0, 0, x1 - x0, top,
                            art(look, "ground", 7, fit=True)))
    layers.append(w.layer("Ground", ground))
    layers.append(w.layer("Obstacle", [w.obj("Crate", "", x - 0.5, GROUND, 1, 1, art(look, "crate", 8))
                                        for x in s["crates"]] + hz.obstacle))
    platforms = []
    for x0, count, top in s["platforms"]:
        for i in range(count):
            platforms.append(w.obj("Platform Crate", "", x0 + i, top - 1, 1, 1, art(look, "crate", 8)))
    layers.append(w.layer("Platform", platforms))

    if len(spans) == 1 and hz.shore is None:
        strips = [(-12 + i * 8, 8) for i in range(int((width + 24) // 8) + 1)]
    else:  # strips of at most 8 units that stop at the pits and the shore
        strips = [(x0 + i * 8, min(8, x1 - x0 - i * 8)) for x0, x1 in spans for i in range(int((x1 - x0 + 7.999) // 8))]
    decoration = [w.obj(f"Floor {i}", "Decoration", x, 0, sw, GROUND, art(look, "ground", 5, fit=True))
                  for i, (x, sw) in enumerate(strips)] + hz.decoration
    prop_name, (pw, ph) = L["prop"]
    for x in s["props"]:
        decoration.append(w.obj("Prop", "Decoration", x - pw / 2, GROUND, pw, ph, art(look, prop_name, 2)))
    layers.append(w.layer("Decoration", decoration))

    # Zones: walls on the zone bounds, the entry and lock triggers just inside, the arrow at the end.
    for n, (x0, x1) in enumerate(zones, start=1):
        final = n == len(zones)
        # A stage with an upper floor has walls and triggers reaching it.
        high = s.get("marginTop", 11) > 11
        objs = [w.obj("Wall Start", "ZoneWall", x0 - 0.25, GROUND, 0.5, 16 if high else 12),
                w.obj("Wall End", "ZoneWall", x1 - 0.25, GROUND, 0.5, 16 if high else 12)]
        if n > 1:
            entry = s.get("entryAt", 1.5)
            objs.append(w.obj(f"Enter Zone {n}", "MapTriggerPoint", x0 + entry, GROUND, 1, 13 if high else 6,
                              {"triggerType": "EnterZone"}))
            objs.append(w.obj(f"Lock Zone {n}", "MapTriggerPoint", x0 + entry + 3, GROUND, 1, 13 if high else 6,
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
    tall = 13 if s.get("marginTop", 11) > 11 else 6
    for n in range(2, len(zones) + 1):
        triggers.append(w.obj(str(n), "MapTriggerPoint", zones[n - 2][1] - 4, GROUND, 1, tall,
                              {"triggerType": "LoadNextEnemyPack"}))
    for n, x in sorted(s.get("packTriggers", {}).items()):
        triggers.append(w.obj(str(n), "MapTriggerPoint", x, GROUND, 1, tall, {"triggerType": "LoadNextEnemyPack"}))
    on, off = s["sideSpawn"]
    triggers.append(w.obj("Side Spawn On", "TriggerPointActiveAutoSpawn", zones[on - 1][0] + 3.5, GROUND, 1, 6,
                          {"isActiveAutoSpawn": True}))
    triggers.append(w.obj("Side Spawn Off", "TriggerPointActiveAutoSpawn", zones[off - 1][0] + 1.5, GROUND, 1, 6,
                          {"isActiveAutoSpawn": False}))
    for wave in s["waves"]:
        center = w.obj("Wave Centre", "", wave["center"], wave.get("y", 9), 0, 0, point=True)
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
    if hz.objects:
        layers.append(w.layer("Hazards", hz.objects))

    kinds = sorted({e["kind"] for pack in s["packs"] for e in pack})
    props = {"stageNameId": s["id"], "controllerType": 1 if "boat" in s else 0}
    if "boat" in s:
        props["isBoatAutoMoveFirst"] = True
    props.update({"isRamboStartOnJet": s["jet"],
                  "isAutoSpawnEnemy": True, "enemyPerSpawn": 1, "timeAutoSpawn": s["autoSpawnEvery"],
                  "enemyTemplates": ", ".join(map(str, kinds)),
                  "enemyAutoSpawnTemplates": s.get("sideKinds", "0, 3")})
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
                            "position": {"x": e["x"], "y": e["y"]}, "zoneId": zone, "packId": e.get("pack", zone),
                            "isMainUnit": e["main"], "isCanMove": e["move"], "isCanJump": False,
                            "isRunPassArea": False, "bounty": 0,
                            "items": [{"type": t, "value": v, "dropRate": r} for t, v, r in e["items"]]})
    # A bomber crosses the view once the hero passes its point, at the stage's level on Normal.
    bombers = [{"position": {"x": x, "y": 4}, "isFromLeft": from_left, "levelInNormal": s["level"]}
               for x, from_left in s.get("bombers", [])]
    helicopters = [{"position": {"x": x, "y": 4}, "levelInNormal": s["level"], "isFinalBoss": False}
                   for x in s.get("helicopters", [])]
    return {"enemyData": records, "bomberData": bombers, "helicopterData": helicopters}


def text(data):
    return json.dumps(data, indent=1) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    stale = []
    import jungle_stages  # map 3's descriptions, built from this file's helpers
    for s in STAGES + jungle_stages.STAGES:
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
