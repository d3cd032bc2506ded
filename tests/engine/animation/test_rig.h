/*
 * Supplies one shared skeletal rig, written as JSON text and parsed by the engine's own parser, so
 * rig tests can state poses as plain numbers. The data pairs ordinary entries with exceptions: the
 * "red" skin redefines just the hat, and the left-to-attack mix lasts 0 s where the default is 0.2
 * s. Positions in the lists matter too: "hat" is at index 2 of the slots, so its draw order offset
 * of -2 reaches index 0, and inserting a slot before it would change that result.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/animation/rig_parser.h"

namespace animation_test {

// A small rig whose numbers make expected poses easy to state:
//   root ─ body (y 1) ─ arm (x 0.5) ─ hand (x 1)
//        └ aim (x 5, y 1)
// Constant-pose animations "left" / "right" put body.x at -1 / +1; "raise" turns the arm 90°.
inline const char* kTestRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5},
    {"name": "hand", "parent": "arm", "x": 1},
    {"name": "aim", "parent": "root", "x": 5, "y": 1}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#FF000080"},
    {"name": "hat", "bone": "body", "attachment": "hat"},
    {"name": "flash", "bone": "hand"}
  ],
  "ik": [{"name": "aim", "bone": "arm", "target": "aim", "mix": 0}],
  "events": {"hit": {"int": 7, "string": "boom"}, "step": {}},
  "skins": {
    "default": {
      "body": {"body": {"shapes": [{"type": "rect", "w": 1, "h": 2, "color": "#00FF00"}]}},
      "arm": {"arm": {"x": 0.5, "shapes": [{"type": "polygon", "points": [0,0, 1,0, 0,1]}]}},
      "hat": {"hat": {"y": 1, "shapes": [{"type": "ellipse", "r": 0.25, "color": "#FF0000"}]}},
      "flash": {"flash": {"type": "sprite", "region": "Effect/flash", "width": 0.5, "height": 0.25}}
    },
    "red": {
      "hat": {"hat": {"y": 1, "shapes": [{"type": "ellipse", "r": 0.25, "color": "#0000FF"}]}}
    }
  },
  "mix": {"default": 0.2, "pairs": [{"from": "left", "to": "attack", "duration": 0}]},
  "animations": {
    "left": {"duration": 1, "bones": {"body": {"translate": [{"time": 0, "x": -1}]}}},
    "right": {"duration": 1, "bones": {"body": {"translate": [{"time": 0, "x": 1}]}}},
    "raise": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}},
    "walk": {
      "duration": 1,
      "bones": {"body": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}},
      "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step", "int": 2}]
    },
    "attack": {
      "duration": 0.5,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
      "slots": {"flash": {"attachment": [{"time": 0.125, "name": "flash"}, {"time": 0.375, "name": ""}]}},
      "events": [{"time": 0, "name": "step"}, {"time": 0.25, "name": "hit"}]
    },
    "aim": {"duration": 0.25, "ik": {"aim": [{"time": 0, "mix": 1}]}},
    "fade": {"duration": 1, "slots": {"body": {"color": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#00000000"}]}}},
    "reorder": {"duration": 1, "drawOrder": [{"time": 0.5, "offsets": [{"slot": "hat", "offset": -2}]}]},
    "curves": {
      "bones": {"body": {"rotate": [
        {"time": 0, "angle": 0},
        {"time": 1, "angle": 10, "curve": "stepped"},
        {"time": 2, "angle": 20, "curve": [0.25, 0, 0.75, 1]},
        {"time": 3, "angle": 30}
      ]}}
    }
  }
})";

// Tests share the returned rig, so it is handed out as pointer to const: a test can pose it but
// not edit it for the next one. Changing a number in the JSON therefore changes the input of every
// test that calls this.
inline std::shared_ptr<const engine::RigData> TestRig() {
    // A function-local static is initialised on the first call, so the text is parsed once per
    // process and later calls just copy the shared pointer. Only the rig is kept from the parse
    // result.
    static const std::shared_ptr<const engine::RigData> rig =
        engine::ParseRigText(kTestRigJson, "test").rig;
    return rig;
}

}  // namespace animation_test
