/*
 * Keeps an object's pose relative to its parent and works out the world pose only when it is read.
 * Local setters store the value and call MarkDirty, which bumps the version, tells the listeners
 * and spreads the dirty flag downwards; world readers call UpdateWorld, which brings the ancestors
 * up to date first. World setters convert into the parent's space and go through the local ones.
 * SetParent reads the old world pose, relinks the tree, then rewrites the local values.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A divisor within 1e-12 of zero gives 0, so an axis scaled flat yields a finite number instead of
// infinity or NaN.
float SafeDivide(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
} // namespace

TransformListener::~TransformListener() {
    if (listened) listened->RemoveListener(this);
}

// Cuts the listeners' links back to this transform, so that one destroyed later does not call
// RemoveListener on a dead object.
Transform::~Transform() {
    for (TransformListener* l = listeners; l;) {
        TransformListener* next = l->nextListener;
        l->listened = nullptr;
        l->nextListener = nullptr;
        l = next;
    }
}

void Transform::AddListener(TransformListener* listener) {
    if (listener->listened == this) return;
    if (listener->listened) listener->listened->RemoveListener(listener);
    listener->listened = this;
    listener->nextListener = listeners;
    listeners = listener;
}

void Transform::RemoveListener(TransformListener* listener) {
    if (listener->listened != this) return;
    for (TransformListener** at = &listeners; *at; at = &(*at)->nextListener)
        if (*at == listener) {
            *at = listener->nextListener;
            break;
        }
    listener->listened = nullptr;
    listener->nextListener = nullptr;
}

void Transform::NotifyLayerChanged() {
    for (TransformListener* l = listeners; l; l = l->nextListener)
        l->LayerChanged();
}

void Transform::MarkDirty() {
    // The count and the calls come before the dirty test, so a second change made before anyone
    // reads the pose is still noticed here.
    ++version;
    for (TransformListener* l = listeners; l; l = l->nextListener)
        l->TransformChanged();
    if (dirty) return; // a dirty transform's descendants are dirty already
    dirty = true;
    for (Transform* child : children)
        child->MarkDirty();
}

// A clean transform has only clean ancestors, since MarkDirty reaches down and this cleans the
// parent first; that is why it may return at once.
void Transform::UpdateWorld() const {
    if (!dirty) return;
    if (parent) {
        parent->UpdateWorld();
        worldScale = Vector3::Scale(parent->worldScale, localScale);
        worldRotation = parent->worldRotation * localRotation;
        worldPosition = parent->worldPosition +
                        parent->worldRotation * Vector3::Scale(parent->worldScale, localPosition);
    } else {
        worldScale = localScale;
        worldRotation = localRotation;
        worldPosition = localPosition;
    }
    dirty = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    dirty = false; // force the walk: children must see the change
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls.
    localRotation = q.Normalized();
    dirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale = s;
    dirty = false;
    MarkDirty();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::Self) delta = Rotation() * delta;
    SetPosition(Position() + delta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // The order of the product picks the axes: q on the right turns about the object's own, q on
    // the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation * q);
    else
        SetRotation(q * Rotation());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition + worldRotation * Vector3::Scale(worldScale, local);
}

// Undoes the steps of TransformPoint in reverse. With position x 10, scale x 2 and no rotation,
// world x 14 gives (14 - 10) / 2 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    Vector3 v = worldRotation.Inverse() * (world - worldPosition);
    return {SafeDivide(v.x, worldScale.x), SafeDivide(v.y, worldScale.y),
            SafeDivide(v.z, worldScale.z)};
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children.size())) {
        Log::Error("Transform: child ", index, " out of range on ", gameObject->name);
        return nullptr;
    }
    return children[index];
}

// For "Arm/Hand" the first round reads "Arm" and the second starts at index 4. The first child
// with a matching name is followed without backtracking, so a second "Arm" further down the list
// is not tried.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const Transform* next = nullptr;
        for (Transform* child : t->children)
            if (child->gameObject->name == part) {
                next = child;
                break;
            }
        t = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent ? parent->children : gameObject->SiblingsOfRoot();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return; // roots keep their load order
    auto& list = parent->children;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places with this child already taken out: moving A to 2 among A, B, C
    // leaves B, C and puts A last. SetAsLastSibling passes 3, which is clamped to 2.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent ? int(parent->children.size()) : 0);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Going from no parent to no parent does work only for an object that is not in a scene.
    if (newParent == parent && (newParent || gameObject->IsInScene())) return;
    // IsChildOf is also true for the transform itself, so self-parenting is refused here too.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform: cannot parent ", gameObject->name, " under its own descendant ",
                   newParent->gameObject->name);
        return;
    }
    // Taken while the old parent is still linked; a dirty pose read later would be worked out
    // against the new one.
    Vector3 p = Position();
    Quaternion r = Rotation();
    Vector3 s = LossyScale();

    if (parent) std::erase(parent->children, this);
    parent = newParent;
    ++hierarchyVersion;
    if (parent) parent->children.push_back(this);
    gameObject->OnParentChanged();

    if (worldPositionStays) {
        if (parent) {
            localPosition = parent->InverseTransformPoint(p);
            localRotation = (parent->Rotation().Inverse() * r).Normalized();
            Vector3 ps = parent->LossyScale();
            localScale = {SafeDivide(s.x, ps.x), SafeDivide(s.y, ps.y), SafeDivide(s.z, ps.z)};
        } else {
            localPosition = p;
            localRotation = r;
            localScale = s;
        }
    }
    dirty = false;
    MarkDirty();
    gameObject->RefreshActiveInHierarchy();
}

} // namespace engine
