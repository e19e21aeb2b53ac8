#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {

enum class Space { Self, World };

class Transform;

// Hears, as they happen, of the changes to an object that a system would otherwise poll every
// object for each step: its world pose (its own move, a parent's, or a new parent) and its
// layer. Calls come from inside the change: note it, do nothing else.
class TransformListener {
public:
    virtual void TransformChanged() = 0;
    virtual void LayerChanged() = 0;

protected:
    TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;
    ~TransformListener();

private:
    friend class Transform;
    Transform* listened = nullptr;
    TransformListener* nextListener = nullptr;
};

// Position, rotation and scale of an object relative to its parent, with the world pose
// derived on demand. Every object has exactly one, made with it.
class Transform final : public Component {
public:
    ~Transform() override;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);
    // Euler angles in degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as the product of the chain's scales (exact without skew).
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    Transform* Parent() const { return parent; }
    Transform* Root();
    // Re-parents; with worldPositionStays the world pose is kept, else the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

    int ChildCount() const { return int(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // The first descendant along a path of names ("Arm/Hand"), or null.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Counts changes to this transform's world pose (its own or a parent's), so that physics
    // can tell code moved it since the last step.
    uint32_t Version() const { return version; }
    // A listener hears of this transform's changes until removed (or either side is gone).
    void AddListener(TransformListener* listener);
    void RemoveListener(TransformListener* listener);
    void NotifyLayerChanged();
    // Counts re-parentings anywhere, so that what is cached from the shape of the tree (a UI
    // element's parent rectangle) can tell it still holds.
    static uint32_t HierarchyVersion() { return hierarchyVersion; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    uint32_t version = 0;
    TransformListener* listeners = nullptr;
    static inline uint32_t hierarchyVersion = 0;

    mutable bool dirty = true;
    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale = Vector3::One();
};

} // namespace engine
