/*
 * Keeps a per-thread chain of scopes, each linked to the one around it, from which log lines take
 * their place text; scopes must end in reverse order on the thread that opened them.
 */
#include "engine/content/detail/ContentContext.h"

#include "engine/core/ComponentType.h"

namespace engine {

namespace {
thread_local ContentContext* innermost = nullptr;
} // namespace

// The strings are held by reference, so they must outlive the scope.
ContentContext::ContentContext(const std::string& file_, const std::string& path_,
                               const ComponentTypeInfo* type_, const FieldInfo* field_,
                               const std::string* jsonPath_)
    : file(file_), path(path_), type(type_), field(field_), jsonPath(jsonPath_), outer(innermost) {
    innermost = this;
}

ContentContext::~ContentContext() {
    innermost = outer;
}

std::string ContentContext::Prefix() {
    const ContentContext* c = innermost;
    if (!c) return {};
    std::string text = c->file + ": ";
    if (c->jsonPath && !c->jsonPath->empty()) text += *c->jsonPath + ": ";
    if (!c->path.empty()) text += c->path + ": ";
    if (c->type) {
        text += c->type->name;
        if (c->field) text += "." + c->field->name;
        text += ": ";
    }
    return text;
}

} // namespace engine
