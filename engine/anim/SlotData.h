#pragma once

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace engine {

// A place on a bone where one attachment at a time is drawn. The order of slots in the
// skeleton is the setup draw order, back to front.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    // Every attachment name this slot can show (from the skins and the animations); timelines
    // and skins refer to these by position, so a frame compares no strings.
    std::vector<std::string> attachmentNames;
    int attachment = -1; // the setup attachment, an index into attachmentNames; -1 for none

    int FindAttachmentName(const std::string& name) const {
        for (size_t i = 0; i < attachmentNames.size(); ++i)
            if (attachmentNames[i] == name) return int(i);
        return -1;
    }
};

} // namespace engine
