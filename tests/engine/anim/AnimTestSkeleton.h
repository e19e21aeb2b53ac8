/*
 * Holds a hand-written skeleton as JSON text and parses it for the animation tests. In "swing" the
 * translate keys go from (0, 0) at time 0 to (4, -2) at time 2, so the point halfway is (2, -1).
 * "beat" has events at its very start, middle and end, and its "hit" replaces the default string
 * but not the default numbers. "short" and "long" have a length and no keys, for tests that only
 * look at time.
 */
#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/anim/detail/SkeletonJson.h"

#include <gtest/gtest.h>

#include <memory>

namespace anim_test {

// A small skeleton whose keys sit on round numbers, so a pose at a given time has a value one
// can work out by hand. Units are the file's with scale 1 (world units = file units).
inline const char* kTestSkeleton = R"({
  "scale": 1,
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 10, "length": 2},
    {"name": "hand", "parent": "arm", "x": 2}
  ],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "box"},
    {"name": "front", "bone": "hand", "attachment": "dot", "color": "#ff0000"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "back": {"box": {"type": "rect", "width": 2, "height": 2, "fill": "#ffffff"}},
      "front": {"dot": {"type": "circle", "radius": 0.5, "fill": "#ffffff"},
                "star": {"type": "polygon", "points": [0, 0, 1, 0, 0, 1]}}
    }},
    {"name": "blue", "colors": {"front": "#0000ff"}, "attachments": {
      "front": {"dot": {"type": "rect", "width": 4, "height": 4}}
    }}
  ],
  "events": {"hit": {"int": 7, "float": 0.5, "string": "default text"}},
  "animations": {
    "swing": {
      "bones": {
        "arm": {
          "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"},
                     {"time": 2, "angle": 0}],
          "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 4, "y": -2}],
          "scale": [{"time": 1, "x": 2, "y": 1}]
        }
      },
      "slots": {
        "front": {
          "color": [{"time": 0, "color": "#ffffffff"}, {"time": 2, "color": "#00000000"}],
          "attachment": [{"time": 0.5, "name": "star"}, {"time": 1.5, "name": null}]
        }
      },
      "drawOrder": [{"time": 1, "order": ["front", "back"]}, {"time": 1.5}]
    },
    "beat": {
      "duration": 1,
      "events": [
        {"time": 0, "name": "start"},
        {"time": 0.5, "name": "hit", "string": "mid"},
        {"time": 1, "name": "end"}
      ]
    },
    "short": {"duration": 0.25},
    "long": {"duration": 3}
  }
})";

// Parses the text anew on each call, so two callers do not share an object. The check is an EXPECT
// because the ASSERT form returns without a value and would not compile here; after a failed parse
// the caller receives the empty pointer.
inline std::shared_ptr<const engine::SkeletonData> LoadTestSkeleton() {
    auto data = engine::SkeletonJson::Parse(kTestSkeleton, "test.json");
    EXPECT_TRUE(data);
    return data;
}

} // namespace anim_test
