/*
 * Ties components to one named object and gives typed access to them. AddComponent builds a
 * component and hands it to AttachComponent, which takes ownership and tells the world; the
 * lookups scan components_ with dynamic_cast and follow transform links up or down the tree.
 * Component's own lookup templates are defined at the end, because they need GameObject to be
 * complete.
 */
#pragma once
// A named, tagged object in a scene: a transform, components and children.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace ks {

class Scene;

class GameObject final : public Object {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs the creation hooks of components that were never active, OnEnable / OnDisable otherwise.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Scene& scene() const { return *scene_; }

    /// Creates a component of type T on this object (the creation hooks run as the world decides).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // Gives the first match in order of attachment, or an empty handle. T may be a base class, and
    // neither enabled nor active state is checked.
    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Searches this object, then its descendants depth-first in child order.
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts at this object, then climbs; inactive objects and disabled components count too.
    template <class T>
    Handle<T> GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the named operation on every behaviour of this object that has it; false when none has.
    bool SendMessage(std::string_view operation, const std::string& argument = {});

    /// An active object with exactly this name (UTF-8 compare), searching every loaded scene.
    static Handle<GameObject> Find(std::string_view name);
    static Handle<GameObject> FindWithTag(std::string_view tag);
    // Plain pointers cannot tell when an object is destroyed, so use the list at once rather than
    // store it.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool destroyPending() const { return destroyPending_; }

    // Engine bookkeeping.
    void OnHierarchyChanged(bool wasActiveInHierarchy);

private:
    friend class World;
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    template <class T>
    T* FindInChildren(bool includeInactive) const;

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // True when activeSelf_ holds here and on every ancestor. It is cached, so a change of parent
    // must reach OnHierarchyChanged or the value goes stale. It starts true because a new object
    // is active and has no parent yet.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Borrowed: components_ owns the transform, so it must stay in that list for as long as the
    // object is used.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component types");
    // T's constructor runs before the component has an owner, so it cannot use gameObject() or
    // world(); work that needs them belongs in a lifecycle hook.
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves owned null.
    T& ref = *owned;
    AttachComponent(std::move(owned));
    return ref;
}

template <class T>
Handle<T> GameObject::GetComponent() const {
    // A component waiting to be destroyed is still in the list, so it has to be skipped
    // explicitly.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return {};
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    // An inactive object hides its whole subtree, since nothing below it can be active. Only
    // objects are tested: a disabled component on an active object is still found.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Handle<T> own = GetComponent<T>()) return own.get();
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().FindInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
Handle<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    // Parents come before their children: for A with children B and D, and C under B, the result
    // lists matches from A, B, C, then D.
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (Transform* child : transform_->children()) {
        std::vector<T*> sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
Handle<T> GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (Handle<T> found = t->gameObject().GetComponent<T>()) return found;
    return {};
}

template <class T>
Handle<T> Component::GetComponent() const {
    // This and the two lookups below dereference owner_, so they work only once the component is
    // attached.
    return owner_->GetComponent<T>();
}
template <class T>
Handle<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Handle<T> Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace ks
