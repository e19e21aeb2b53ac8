#pragma once

#include "engine/anim/Attachment.h"
#include "engine/core/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A named set of attachments and slot colours: wearing a skin replaces, slot by slot, the
// attachments it names and the colours it gives. What it leaves out comes from the "default"
// skin and the slots' own colours.
struct Skin {
    std::string name;
    // attachments[slot][name index] (see SlotData::attachmentNames); null where the skin has
    // none of that name for the slot.
    std::vector<std::vector<const Attachment*>> attachments;
    std::vector<bool> hasColor; // per slot
    std::vector<Color> colors;  // per slot, where hasColor
    std::vector<std::unique_ptr<Attachment>> storage;

    const Attachment* Get(int slot, int name) const {
        if (slot < 0 || slot >= int(attachments.size())) return nullptr;
        const auto& row = attachments[slot];
        return name >= 0 && name < int(row.size()) ? row[name] : nullptr;
    }
};

} // namespace engine
