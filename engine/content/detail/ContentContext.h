#pragma once

#include <string>

namespace engine {

struct ComponentTypeInfo;
struct FieldInfo;

// Where the value being applied right now comes from (file, object path, component field), so
// that a problem found deep inside a field's conversion, such as an asset path that names no
// file, is logged with the place a content author has to fix. A scope on the stack, per thread;
// it only keeps pointers, and builds text only when a line is written.
class ContentContext {
public:
    ContentContext(const std::string& file, const std::string& path,
                   const ComponentTypeInfo* type = nullptr, const FieldInfo* field = nullptr,
                   const std::string* jsonPath = nullptr);
    ~ContentContext();
    ContentContext(const ContentContext&) = delete;
    ContentContext& operator=(const ContentContext&) = delete;

    // "file: json.path: Object/Path: Type.field: " for the innermost scope, or "" outside any.
    static std::string Prefix();

private:
    const std::string& file;
    const std::string& path;
    const ComponentTypeInfo* type;
    const FieldInfo* field;
    const std::string* jsonPath;
    ContentContext* outer;
};

} // namespace engine
