/*
 * Parses JSON text into a tree owned by a Document and hands out Readers, small views that each
 * point at one value of it or at nothing. Parse checks the nesting before it builds the tree; Root
 * gives the first Reader, and Child, At and MemberAt step down from there. The As calls fall back
 * silently, while the keyed calls such as Number and Points look up a member with Child and report
 * a bad one through Mistyped. Its log lines get their place from Path, which climbs a
 * child-to-parent map built on first use.
 */
#include "engine/content/detail/JsonDetail.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine::json {

namespace {
// An object's members as the vector they are kept in, for reading by index.
const Json::object_t::Container& Members(const Json& j) {
    // get_ref throws on any other kind, so check is_object() first.
    return j.get_ref<const Json::object_t&>();
}
} // namespace

struct Document::Impl {
    Json root;
    bool parsed = false;
    std::string file;
    // Each value's parent and place in it, built on the first Path() asked: lines about
    // content are rare, and a loader that never logs pays nothing.
    struct Place {
        const Json* parent;
        size_t index;
    };
    std::unordered_map<const Json*, Place> places;
    bool placesBuilt = false;

    // Walks the tree with its own stack instead of recursion. The root gets no entry, and that is
    // what ends the climb in Path(). The keys are node addresses, so the tree must not change once
    // this has run.
    void BuildPlaces() {
        placesBuilt = true;
        std::vector<const Json*> stack{&root};
        while (!stack.empty()) {
            const Json* j = stack.back();
            stack.pop_back();
            if (j->is_array()) {
                const auto& items = j->get_ref<const Json::array_t&>();
                for (size_t i = 0; i < items.size(); ++i) {
                    places[&items[i]] = {j, i};
                    stack.push_back(&items[i]);
                }
            } else if (j->is_object()) {
                const auto& members = Members(*j);
                for (size_t i = 0; i < members.size(); ++i) {
                    places[&members[i].second] = {j, i};
                    stack.push_back(&members[i].second);
                }
            }
        }
    }
};

namespace {
const Json* J(const void* p) {
    return static_cast<const Json*>(p);
}

// The deepest nesting of arrays and objects in the text, read without the parser (whose
// DOM the readers would then walk recursively); where it first passes `limit`, as a line.
int DeepLine(std::string_view text, int limit) {
    // Brackets inside strings and comments do not count. With a limit of 2, the third bracket of
    // "[[[" makes depth 3 and its line is returned; 0 means the limit was never passed.
    int depth = 0, line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // An escaped character is skipped, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            // The outer loop steps over the newline found here, so it has to be counted now.
            if (i < text.size()) ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line;
            // Moves to the closing slash; the loop's own increment then passes it.
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// A key as one step of a path: speed stays as it is, while "Level 1" becomes ["Level 1"] and an
// empty key [""]. The result is never empty, so Path() can look at its first character.
std::string Quoted(std::string_view key) {
    std::string out;
    bool plain = !key.empty();
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) plain = false;
    if (plain) return std::string(key);
    out = "[\"";
    out += key;
    out += "\"]";
    return out;
}
} // namespace

// These are defined here because unique_ptr needs the complete Impl to destroy it, and the header
// only declares it.
Document::Document() : impl(std::make_unique<Impl>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::Parse(std::string_view text, const std::string& file) {
    // A new Impl drops the old tree, its place map and the parsed flag together, so Readers from
    // an earlier Parse must not be used any more. The file name is set before anything can fail,
    // which lets the empty root of a failed document still name its file.
    impl = std::make_unique<Impl>();
    impl->file = file;
    if (int line = DeepLine(text, kMaxDepth)) {
        Log::Error(file, ": nested deeper than ", kMaxDepth, " levels (line ", line,
                   "); nothing loaded");
        return false;
    }
    try {
        // The arguments after the text are no callback, exceptions on and comments ignored.
        impl->root = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        std::string message = e.what();
        if (size_t end = message.find("] "); message.rfind("[json.", 0) == 0 && end != message.npos)
            message.erase(0, end + 2);
        Log::Error(file, ": malformed JSON: ", message, "; nothing loaded");
        impl->root = Json();
        return false;
    }
    impl->parsed = true;
    return true;
}

// Readers keep this Document's address for their paths and file name, so it must stay in place
// while they are used.
Reader Document::Root() const {
    return impl->parsed ? Reader(&impl->root, this) : Reader(nullptr, this);
}

const std::string& Document::File() const {
    return impl->file;
}

bool Reader::IsNull() const {
    return node && J(node)->is_null();
}
bool Reader::IsBool() const {
    return node && J(node)->is_boolean();
}
bool Reader::IsNumber() const {
    return node && J(node)->is_number();
}
bool Reader::IsInteger() const {
    return node && J(node)->is_number_integer();
}
bool Reader::IsText() const {
    return node && J(node)->is_string();
}
bool Reader::IsArray() const {
    return node && J(node)->is_array();
}
bool Reader::IsObject() const {
    return node && J(node)->is_object();
}
const char* Reader::TypeName() const {
    return node ? J(node)->type_name() : "nothing";
}

int Reader::Size() const {
    // The kind is tested first because the library's size() is 1 for a number, text or flag.
    return IsArray() || IsObject() ? int(J(node)->size()) : 0;
}

Reader Reader::At(int index) const {
    // The empty Reader answers false to every kind test, so a call such as At(1).IsNumber() needs
    // no bounds check before it.
    if (!IsArray() || index < 0 || index >= Size()) return Reader(nullptr, doc);
    return Reader(&J(node)->get_ref<const Json::array_t&>()[size_t(index)], doc);
}

bool Reader::Has(std::string_view key) const {
    return Child(key).Exists();
}

// A linear search over the members. When nothing matches, or this value is no object, the result
// remembers this node as its parent so that Path() can name what was looked for. If this Reader is
// itself empty there is no parent to keep, and the path is the last key alone.
Reader Reader::Child(std::string_view key) const {
    if (IsObject())
        for (const auto& member : Members(*J(node)))
            if (member.first == key) return Reader(&member.second, doc);
    return Reader(node, key, doc);
}

std::string_view Reader::KeyAt(int index) const {
    if (!IsObject() || index < 0 || index >= Size()) return {};
    // The view points at the key inside the document and lives as long as the tree.
    return Members(*J(node))[size_t(index)].first;
}

Reader Reader::MemberAt(int index) const {
    if (!IsObject() || index < 0 || index >= Size()) return Reader(nullptr, doc);
    return Reader(&Members(*J(node))[size_t(index)].second, doc);
}

std::string Reader::AsText(const std::string& fallback) const {
    return IsText() ? J(node)->get<std::string>() : fallback;
}

double Reader::AsDouble(double fallback) const {
    if (!IsNumber()) return fallback;
    double d = J(node)->get<double>();
    return std::isfinite(d) ? d : fallback;
}

float Reader::AsNumber(float fallback) const {
    // Infinity stands for a value that is not a number. It fails the range test below just as 1e39
    // does, so one comparison covers both cases.
    double d = AsDouble(std::numeric_limits<double>::infinity());
    return std::abs(d) <= std::numeric_limits<float>::max() ? float(d) : fallback;
}

bool Reader::AsBool(bool fallback) const {
    return IsBool() ? J(node)->get<bool>() : fallback;
}

std::optional<int64_t> Reader::AsInt64() const {
    if (!IsNumber()) return std::nullopt;
    const Json& j = *J(node);
    // is_number_integer() is also true for unsigned values, and the parser stores 5 as unsigned
    // and -5 as signed. Unsigned ones go on to the range check below.
    if (j.is_number_integer() && !j.is_number_unsigned()) return j.get<int64_t>();
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(u);
    }
    // Whole numbers too long for 64 bits also arrive here, as the parser stores them as doubles.
    double d = j.get<double>();
    // 2^63 is the first double beyond the range; the lowest is exactly -2^63.
    if (!std::isfinite(d) || d != std::floor(d) || d >= 9223372036854775808.0 ||
        d < -9223372036854775808.0)
        return std::nullopt;
    return int64_t(d);
}

std::optional<int> Reader::AsInt() const {
    auto v = AsInt64();
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

// Leaves `out` alone when it returns false. Items after the second are ignored, so [1, 2, 3] reads
// as (1, 2), and a plain 2 gives (2, 2).
bool Reader::ReadVec2(Vector2& out) const {
    if (IsArray() && Size() >= 2 && At(0).IsNumber() && At(1).IsNumber()) {
        out = {At(0).AsNumber(0), At(1).AsNumber(0)};
        return true;
    }
    if (IsObject() && Child("x").IsNumber() && Child("y").IsNumber()) {
        out = {Child("x").AsNumber(0), Child("y").AsNumber(0)};
        return true;
    }
    if (IsNumber()) {
        out = {AsNumber(0), AsNumber(0)};
        return true;
    }
    return false;
}

Vector2 Reader::AsVec2(Vector2 fallback) const {
    Vector2 v;
    return ReadVec2(v) ? v : fallback;
}

Value Reader::Scalar() const {
    if (!node) return Value();
    const Json& j = *J(node);
    switch (j.type()) {
    case Json::value_t::boolean:
        return Value(j.get<bool>());
    case Json::value_t::number_integer:
        return Value(j.get<int64_t>());
    // Plain non-negative integers such as 5 come through here, so they are turned into signed
    // values whenever they fit.
    case Json::value_t::number_unsigned: {
        uint64_t u = j.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return Value(double(u));
        return Value(int64_t(u));
    }
    case Json::value_t::number_float:
        return Value(j.get<double>());
    case Json::value_t::string:
        return Value(j.get<std::string>());
    default:
        return Value();
    }
}

std::string Reader::Dump(size_t limit) const {
    if (!node) return "nothing";
    // One line without indentation. The replace handler puts a substitute character where invalid
    // UTF-8 would otherwise make dump() throw.
    std::string text = J(node)->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

// Only logs. The caller must return its fallback itself, as the keyed calls do with the comma
// operator.
void Reader::Mistyped(const char* expected) const {
    if (!Exists())
        Error("should be ", expected, "; using the default");
    else
        Error("should be ", expected, ", not ", Dump(), "; using the default");
}

std::string Reader::String(std::string_view k, const std::string& fallback) const {
    Reader v = Child(k);
    // A member written as null does exist, so it is reported as mistyped and not treated as
    // missing.
    if (!v.Exists()) return fallback;
    if (!v.IsText()) return v.Mistyped("text"), fallback;
    return v.AsText();
}

float Reader::Number(std::string_view k, float fallback) const {
    Reader v = Child(k);
    if (!v.Exists()) return fallback;
    // AsNumber gives back only finite values of its own, so infinity can mark failure without
    // being mistaken for content. Comparing with `fallback` could not tell a bad value from a good
    // one that equals it.
    float bad = std::numeric_limits<float>::infinity();
    float f = v.AsNumber(bad);
    if (f == bad) return v.Mistyped("a number"), fallback;
    return f;
}

int Reader::Int(std::string_view k, int fallback) const {
    Reader v = Child(k);
    if (!v.Exists()) return fallback;
    auto i = v.AsInt();
    if (!i) return v.Mistyped("a whole number in the int range"), fallback;
    return *i;
}

bool Reader::Bool(std::string_view k, bool fallback) const {
    Reader v = Child(k);
    if (!v.Exists()) return fallback;
    if (v.IsBool()) return v.AsBool(fallback);
    // Numbers count as flags: 0 is false and anything else, 0.5 included, is true.
    if (v.IsNumber()) return v.AsDouble(0) != 0;
    return v.Mistyped("true or false"), fallback;
}

Vector2 Reader::Vec2(std::string_view k, Vector2 fallback) const {
    Reader v = Child(k);
    if (!v.Exists()) return fallback;
    Vector2 out;
    if (!v.ReadVec2(out)) return v.Mistyped("[x, y]"), fallback;
    return out;
}

Color Reader::ColorValue(std::string_view k, Color fallback) const {
    Reader v = Child(k);
    if (!v.Exists()) return fallback;
    Color c = fallback;
    // Text that FromHex refuses is no array either, so it drops through to the log line at the
    // end.
    if (v.IsText() && Color::FromHex(v.AsText().c_str(), c)) return c;
    if (v.IsArray() && (v.Size() == 3 || v.Size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        bool ok = true;
        for (int i = 0; i < v.Size(); ++i) {
            if (!v.At(i).IsNumber())
                ok = false;
            else
                parts[i] = v.At(i).AsNumber(0);
        }
        // Numbers above 1 are bytes (0-255).
        bool bytes =
            parts[0] > 1 || parts[1] > 1 || parts[2] > 1 || (v.Size() == 4 && parts[3] > 1);
        if (ok) {
            // One part above 1 puts the whole array on the byte scale: [255, 51, 0] becomes (1,
            // 0.2, 0), while [1, 1, 1] stays white.
            if (bytes)
                for (float& p : parts)
                    p /= 255.0f;
            // The division above also scaled the unused alpha, so it is set back to opaque.
            if (v.Size() == 3) parts[3] = 1;
            return {parts[0], parts[1], parts[2], parts[3]};
        }
    }
    v.Mistyped("a colour (\"#RRGGBB\" or [r, g, b, a])");
    return fallback;
}

// Stops at the first bad item and leaves the rest of `out` as the caller filled it: for [1, "a",
// 3] it writes out[0] and returns 1. Items beyond `count` are ignored.
int Reader::Numbers(std::string_view k, float* out, int count) const {
    Reader v = Child(k);
    if (!v.Exists()) return 0;
    if (!v.IsArray()) return v.Mistyped("a list of numbers"), 0;
    int n = 0;
    for (int i = 0; i < v.Size() && n < count; ++i) {
        float bad = std::numeric_limits<float>::infinity();
        float f = v.At(i).AsNumber(bad);
        if (f == bad) return v.At(i).Mistyped("a number"), n;
        out[n++] = f;
    }
    return n;
}

// Appends to `out` without clearing it. A bad point ends the reading, but those before it stay.
void Reader::Points(std::string_view k, std::vector<Vector2>& out) const {
    Reader list = Child(k);
    if (!list.Exists()) return;
    if (!list.IsArray()) return list.Mistyped("a list of points");
    for (int i = 0; i < list.Size(); ++i) {
        Vector2 p;
        if (!list.At(i).ReadVec2(p)) return list.At(i).Mistyped("a point [x, y]");
        out.push_back(p);
    }
}

std::string Reader::Path() const {
    if (!doc) return {};
    // The map is filled in through a const Document, so first calls from two threads must not
    // overlap.
    Document::Impl& d = *doc->impl;
    const void* at = node ? node : parent;
    std::vector<std::string> parts;
    if (!node && parent) parts.push_back(Quoted(key));
    if (!node && !parent && !key.empty()) return Quoted(key);
    if (at && at != &d.root) {
        if (!d.placesBuilt) d.BuildPlaces();
        const Json* j = J(at);
        // Collects the steps from the value up to the root. For a missing x in
        // layers[2].objects[0] they are x, [0], objects, [2], layers; the loop below joins them in
        // reverse, with no dot before a bracket.
        for (auto it = d.places.find(j); it != d.places.end(); it = d.places.find(j)) {
            const Json& p = *it->second.parent;
            if (p.is_array())
                parts.push_back("[" + std::to_string(it->second.index) + "]");
            else
                parts.push_back(Quoted(Members(p)[it->second.index].first));
            j = &p;
        }
    }
    std::string path;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if (!path.empty() && (*part)[0] != '[') path += '.';
        path += *part;
    }
    return path;
}

const std::string& Reader::File() const {
    // Static because a reference is returned, and a default Reader has no document to lend one.
    static const std::string none = "JSON";
    return doc ? doc->File() : none;
}

std::string Reader::Where() const {
    std::string path = Path();
    return path.empty() ? File() + ": " : File() + ": " + path + ": ";
}

} // namespace engine::json
