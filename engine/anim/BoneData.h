#pragma once

#include <string>

namespace engine {

// One bone of a skeleton as authored: its place in the tree and its setup pose relative to its
// parent. Lengths and positions are in world units (the file's units times its scale);
// rotations in degrees, counter-clockwise.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1; // always an earlier bone; -1 for a root
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
};

} // namespace engine
