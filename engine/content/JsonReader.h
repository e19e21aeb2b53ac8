#pragma once

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one reader of JSON content (prefabs, scenes, maps, skeletons, sounds, animators,
// vocabularies, remote configuration) and its one policy for bad content: a missing field
// gives its default quietly; a mistyped or out-of-range one gives its default with one log
// line naming the file and the JSON path ("levels/Level 1.json: layers[2].objects[0].x: ...").
// Documents nested deeper than kMaxDepth are refused whole, so no reader recurses without
// bound. Keeps the JSON library out of the headers.
namespace engine::json {

class Document;

// One value of a document, or nothing (a member that is not there). Cheap to copy; valid
// while its document lives.
class Reader {
public:
    Reader() = default;

    bool Exists() const { return node != nullptr; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const; // a number written without a fraction or exponent
    bool IsText() const;
    bool IsArray() const;
    bool IsObject() const;
    // "object", "array", "string", "number", "boolean", "null", or "nothing".
    const char* TypeName() const;

    // Items of an array, members of an object (in the file's order); 0 for other kinds.
    int Size() const;
    Reader At(int index) const;
    bool Has(std::string_view key) const;
    // A member; when missing, a reader of nothing that still names the key in Path() (it keeps
    // `key` by view: pass text that outlives it).
    Reader Child(std::string_view key) const;
    Reader operator[](std::string_view key) const { return Child(key); }
    std::string_view KeyAt(int index) const; // of an object's member
    Reader MemberAt(int index) const;

    // The value itself, without a word when it has another kind.
    std::string AsText(const std::string& fallback = {}) const;
    double AsDouble(double fallback) const;
    float AsNumber(float fallback) const; // also fallback beyond the float range
    bool AsBool(bool fallback) const;
    // Whole numbers within the range of int / int64 (2.0 is 2; 2.5 and 1e20 are not).
    std::optional<int> AsInt() const;
    std::optional<int64_t> AsInt64() const;
    // [x, y], {"x": x, "y": y} or one number for both.
    Vector2 AsVec2(Vector2 fallback) const;
    bool ReadVec2(Vector2& out) const;
    // A flag, number or text as a Value; none for other kinds. Unsigned numbers beyond the
    // signed range become reals rather than wrap.
    Value Scalar() const;
    // The JSON text of this value, cut to about `limit` characters.
    std::string Dump(size_t limit = 60) const;

    // Members by key, with the policy: the fallback when missing; when mistyped, the fallback
    // and a line naming the file and the member's path.
    std::string String(std::string_view key, const std::string& fallback) const;
    float Number(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    Vector2 Vec2(std::string_view key, Vector2 fallback) const;
    Color ColorValue(std::string_view key, Color fallback) const;
    // Up to `count` numbers of an array member into `out`; how many were read.
    int Numbers(std::string_view key, float* out, int count) const;
    // An array member of [x, y] pairs (or {"x":, "y":} objects).
    void Points(std::string_view key, std::vector<Vector2>& out) const;

    // Where this value sits: "layers[2].objects[0]"; "" for the root. A missing member is
    // named by its parent's path and its key.
    std::string Path() const;
    const std::string& File() const;
    // "file: path: " (or "file: " for the root), the start of every line about content.
    std::string Where() const;
    // Logs `Where()` followed by the words.
    template <typename... Args> void Error(const Args&... args) const {
        if (Log::Enabled(LogLevel::Error))
            Log::Write(LogLevel::Error, Log::Concat(Where(), args...));
    }
    template <typename... Args> void Warning(const Args&... args) const {
        if (Log::Enabled(LogLevel::Warning))
            Log::Write(LogLevel::Warning, Log::Concat(Where(), args...));
    }
    // Says that this value should have been `expected` and that the default is used.
    void Mistyped(const char* expected) const;

    // The same value in the same document, for maps keyed by value.
    const void* Id() const { return node; }
    bool operator==(const Reader& other) const { return node == other.node; }

private:
    friend class Document;
    friend struct Access;
    Reader(const void* node, const Document* doc) : node(node), doc(doc) {}
    Reader(const void* parent, std::string_view key, const Document* doc)
        : parent(parent), key(key), doc(doc) {}
    const void* node = nullptr;
    const void* parent = nullptr; // of a missing member
    std::string_view key;         // of a missing member
    const Document* doc = nullptr;
};

class Document {
public:
    // Deeper than this the document is refused: content never nests so deep, and the readers
    // walk it recursively.
    static constexpr int kMaxDepth = 256;

    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // False, with one line naming `file` (the syntax error and its place, or the depth), when
    // the text is not a document; the root is then nothing. Comments are allowed.
    bool Parse(std::string_view text, const std::string& file);
    Reader Root() const;
    const std::string& File() const;

private:
    friend class Reader;
    friend struct Access;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine::json
