/*
 * Names nodes for people and encodes references to them as text for field values. NodeRef and
 * ParseNodeRef are inverses, and neither checks the index against a tree.
 */
#include "engine/content/PrefabData.h"

#include <charconv>

namespace engine {

const std::string& PrefabData::Source() const {
    static const std::string none = "(content)";
    return sources.empty() ? none : sources[0];
}

std::string PrefabData::PathOf(int node) const {
    std::vector<int> chain;
    // Walks up to the root and is reversed below; an index outside the tree ends the walk, so -1
    // gives "".
    for (int n = node; n >= 0 && n < int(nodes.size()); n = nodes[n].parent)
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += nodes[*it].name;
    }
    return path;
}

ObjectPath PrefabData::NodeRef(int node, std::string_view component) {
    std::string text = "#"; // built in steps: GCC 12 warns falsely on "#" + to_string at -O2
    text += std::to_string(node);
    if (!component.empty()) {
        text += ':';
        text += component;
    }
    return {std::move(text)};
}

// "#12:Door" gives 12 and "Door", "#12" an empty component. `component` is a view into `ref`,
// which must outlive it. On false the outputs mean nothing: "#5x" has already set `node`.
bool PrefabData::ParseNodeRef(const ObjectPath& ref, int& node, std::string_view& component) {
    std::string_view text = ref.path;
    if (text.size() < 2 || text[0] != '#') return false;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data() + 1, end, node);
    if (error != std::errc() || node < 0) return false;
    component = {};
    if (next == end) return true;
    if (*next != ':') return false;
    component = std::string_view(next + 1, size_t(end - next - 1));
    return true;
}

} // namespace engine
