#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <vector>

// Forgiving reads of the renderer's small JSON asset files: a missing or mistyped field gives
// its default (mistyped ones with a log line), so bad content never stops the game. Keeps the
// JSON library out of the headers.
namespace engine::json {

class Reader {
public:
    Reader() = default;
    bool IsObject() const;
    bool IsArray() const;
    bool Has(const char* key) const;
    Reader Child(const char* key) const;
    int Size() const;
    Reader At(int index) const;

    std::string String(const char* key, const std::string& fallback) const;
    float Number(const char* key, float fallback) const;
    bool Bool(const char* key, bool fallback) const;
    Vector2 Vec2(const char* key, Vector2 fallback) const;
    Color ColorValue(const char* key, Color fallback) const;
    // Up to `count` numbers of an array field into `out`; how many were read.
    int Numbers(const char* key, float* out, int count) const;
    // An array of [x, y] pairs (or {"x":, "y":} objects).
    void Points(const char* key, std::vector<Vector2>& out) const;
    // This value itself as a number / point (for array items).
    float AsNumber(float fallback) const;
    Vector2 AsVec2(Vector2 fallback) const;

private:
    friend class Document;
    explicit Reader(const void* node, const std::string* where) : node(node), where(where) {}
    void Mistyped(const char* key, const char* expected) const;
    const void* node = nullptr;
    const std::string* where = nullptr;
};

class Document {
public:
    Document();
    ~Document();
    // False with a log line naming `what` on a syntax error.
    bool Parse(const std::string& text, const std::string& what);
    Reader Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine::json
