/*
 * Manages an object's components, its active state and lookups by name or tag. The object owns its
 * components and tells the world when one is attached or when its effective active state changes.
 * SetActive and hierarchy changes both end in RefreshActiveInHierarchy, which passes the result
 * down the tree.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace ks {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
    // The transform does not go through AttachComponent, so the world gets no attach notice for
    // it.
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children are destroyed with their parent; unlink whatever still points at us.
    transform_->DetachFromParent();
    for (Transform* child : transform_->children_) child->parent_ = nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // The reference survives the move because the component stays at its heap address. Owner and
    // list are set before the world is told, so hooks that run at once find the component
    // attached.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk. SetActive(true) under an inactive parent sets activeSelf_ but stops here; it takes
    // effect when the parent becomes active.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->OnActiveInHierarchyChanged(*this, now);
    // Copy: hooks may re-parent children while we walk them.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnHierarchyChanged(bool /*wasActiveInHierarchy*/) {
    RefreshActiveInHierarchy();
}

bool GameObject::SendMessage(std::string_view operation, const std::string& argument) {
    bool handled = false;
    // By index, since an operation may add components and move the vector's storage. Disabled and
    // inactive behaviours are not filtered out here, and a true result means the operation was
    // found, not that it succeeded.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || !b->HasOperation(operation)) continue;
        handled = true;
        world_->Guard(*b, "SendMessage", [&] { b->CallOperation(operation, argument); });
    }
    return handled;
}

Handle<GameObject> GameObject::Find(std::string_view name) {
    return World::current().Find(name);
}

Handle<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Handle<GameObject> found;
    World::current().ForEachObject([&](GameObject& o) {
        // The callback returns nothing that could end the walk, so !found keeps the first match.
        if (!found && o.activeInHierarchy() && !o.destroyPending() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::current().ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && !o.destroyPending() && o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

}  // namespace ks
