/*
 * Parses JSON text and hands out lightweight views that look up fields and fall back when one is
 * absent or has the wrong type. Document owns the parsed tree and the label used in log lines; a
 * Reader holds bare pointers to both, so it must not outlive the Document or be kept across
 * another Parse. Child and At return an empty Reader when nothing is there, so lookups can be
 * chained without checks.
 */
#include "engine/render/JsonRead.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine::json {

using nlohmann::json;

struct Document::Impl {
    json root;
    std::string what;
};

namespace {
const json* Node(const void* p) {
    return static_cast<const json*>(p);
}
} // namespace

Document::Document() : impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Document::~Document() = default;

bool Document::Parse(const std::string& text, const std::string& what) {
    impl->what = what;
    // The false turns off exceptions: a syntax error comes back as a discarded value, which is
    // tested next.
    impl->root = json::parse(text, nullptr, false);
    if (impl->root.is_discarded()) {
        Log::Error(what, ": not valid JSON");
        // Leaves a plain null value, so a Root() taken after a failure finds no fields and yields
        // fallbacks.
        impl->root = json();
        return false;
    }
    return true;
}

Reader Document::Root() const {
    return Reader(&impl->root, &impl->what);
}

bool Reader::IsObject() const {
    return node && Node(node)->is_object();
}
bool Reader::IsArray() const {
    return node && Node(node)->is_array();
}
bool Reader::Has(const char* key) const {
    return IsObject() && Node(node)->contains(key);
}
Reader Reader::Child(const char* key) const {
    // The const operator[] requires the key to exist, so this check must come first.
    if (!Has(key)) return Reader(nullptr, where);
    return Reader(&(*Node(node))[key], where);
}
int Reader::Size() const {
    return IsArray() ? int(Node(node)->size()) : 0;
}
Reader Reader::At(int index) const {
    if (index < 0 || index >= Size()) return Reader(nullptr, where);
    return Reader(&(*Node(node))[size_t(index)], where);
}

void Reader::Mistyped(const char* key, const char* expected) const {
    Log::Error(where ? *where : std::string("JSON"), ": \"", key, "\" should be ", expected,
               "; using the default");
}

std::string Reader::String(const char* key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    const json& v = (*Node(node))[key];
    if (!v.is_string()) return Mistyped(key, "text"), fallback;
    return v.get<std::string>();
}

float Reader::Number(const char* key, float fallback) const {
    if (!Has(key)) return fallback;
    const json& v = (*Node(node))[key];
    if (!v.is_number()) return Mistyped(key, "a number"), fallback;
    return v.get<float>();
}

bool Reader::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = (*Node(node))[key];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return Mistyped(key, "true or false"), fallback;
}

float Reader::AsNumber(float fallback) const {
    if (!node || !Node(node)->is_number()) return fallback;
    return Node(node)->get<float>();
}

Vector2 Reader::AsVec2(Vector2 fallback) const {
    if (!node) return fallback;
    const json& v = *Node(node);
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() &&
        v["y"].is_number())
        return {v["x"].get<float>(), v["y"].get<float>()};
    // A lone number fills both axes: 2 reads as (2, 2).
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    return fallback;
}

Vector2 Reader::Vec2(const char* key, Vector2 fallback) const {
    if (!Has(key)) return fallback;
    Reader child = Child(key);
    // AsVec2 can't report failure, so an implausible point is passed as its fallback, and getting
    // it back means the field was unreadable.
    Vector2 bad{1e30f, 1e30f};
    Vector2 v = child.AsVec2(bad);
    if (v == bad) return Mistyped(key, "[x, y]"), fallback;
    return v;
}

Color Reader::ColorValue(const char* key, Color fallback) const {
    if (!Has(key)) return fallback;
    const json& v = (*Node(node))[key];
    Color c = fallback;
    if (v.is_string() && Color::FromHex(v.get<std::string>().c_str(), c)) return c;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number())
                ok = false;
            else
                parts[i] = v[i].get<float>();
        }
        // Numbers above 1 are bytes (0-255).
        bool bytes =
            parts[0] > 1 || parts[1] > 1 || parts[2] > 1 || (v.size() == 4 && parts[3] > 1);
        if (ok) {
            // One value above 1 puts the whole list on the byte scale, alpha included, so [255, 0,
            // 0, 255] is opaque red.
            if (bytes)
                for (float& p : parts)
                    p /= 255.0f;
            // The preset alpha of 1 was divided too when the values were bytes, so a three-item
            // list sets it back: [255, 0, 0] becomes (1, 0, 0, 1).
            if (v.size() == 3) parts[3] = 1;
            return {parts[0], parts[1], parts[2], parts[3]};
        }
    }
    Mistyped(key, "a colour (\"#RRGGBB\" or [r, g, b, a])");
    return fallback;
}

// Stops at the first non-number and returns how many came before it. Entries of out past that
// count are left as they were, so a caller can preset defaults there.
int Reader::Numbers(const char* key, float* out, int count) const {
    if (!Has(key)) return 0;
    const json& v = (*Node(node))[key];
    if (!v.is_array()) return Mistyped(key, "a list of numbers"), 0;
    int n = 0;
    for (size_t i = 0; i < v.size() && n < count; ++i) {
        if (!v[i].is_number()) return Mistyped(key, "a list of numbers"), n;
        out[n++] = v[i].get<float>();
    }
    return n;
}

void Reader::Points(const char* key, std::vector<Vector2>& out) const {
    Reader list = Child(key);
    if (!Has(key)) return;
    if (!list.IsArray()) return Mistyped(key, "a list of points");
    Vector2 bad{1e30f, 1e30f};
    for (int i = 0; i < list.Size(); ++i) {
        Vector2 p = list.At(i).AsVec2(bad);
        // Points before the bad one have been appended already and stay in out.
        if (p == bad) return Mistyped(key, "a list of [x, y] points");
        out.push_back(p);
    }
}

} // namespace engine::json
