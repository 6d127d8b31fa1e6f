/*
 * Keeps the object tree, its placements and the enabled state of components, and hands routines
 * and reparenting to SceneManager. Active state travels down: SetActive compares the effective
 * state before and after its flag changes, and only a difference walks the subtree. Placement is
 * worked out up through the parents on each call, with nothing cached. Setters that alter the
 * picture mark the scene dirty.
 */
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace engine {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake, or under an inactive object, only the flag changes. Past here enabledCalled_
    // pairs the hooks, and it is set before each hook so that a nested SetEnabled sees the current
    // state.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    }
    if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
    SceneManager::MarkDirty();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) { SceneManager::StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { SceneManager::StopRoutines(*this); }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    // Under an inactive parent both readings are false, so the flag changes without a walk.
    bool wasActive = activeInHierarchy();
    active_ = on;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
    SceneManager::MarkDirty();
}

void GameObject::PropagateActive(bool nowActive) {
    // Children whose own flag is off stay as they are.
    SceneManager::OnActiveChanged(*this, nowActive);
    // Indexed with the size read afresh, so a child appended during the walk cannot invalidate the
    // loop.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->PropagateActive(nowActive);
}

void GameObject::SetRect(const Rect& r) {
    if (rect_ == r) return;
    rect_ = r;
    SceneManager::MarkDirty();
}

void GameObject::SetTurned(bool on) {
    turned_ = on;
    SceneManager::MarkDirty();
}

Placement GameObject::WorldPlacement() const {
    Placement parentPlacement = parent_ ? parent_->WorldPlacement() : Placement{};
    // The local frame's origin in the parent's frame: the rect's top-left, or
    // its bottom-right corner when turned half a turn.
    float r = turned_ ? -1.f : 1.f;
    // Rect {10, 20, 100, 50} turned under an unturned parent at zero has its origin at (110, 70);
    // with scale -1, local (100, 50) lands at (10, 20).
    Vec2 origin = turned_ ? Vec2{rect_.x + rect_.w, rect_.y + rect_.h} : Vec2{rect_.x, rect_.y};
    Placement p;
    // Two turned levels multiply back to +1, upright.
    p.scale = parentPlacement.scale * r;
    p.offset = parentPlacement.Apply(origin);
    return p;
}

Rect GameObject::WorldRect() const { return WorldPlacement().ApplyRect(rect_.w, rect_.h); }

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& child = *children_.back();
    child.parent_ = this;
    SceneManager::MarkDirty();
    return child;
}

void GameObject::SetParent(GameObject* newParent) { SceneManager::Reparent(*this, newParent); }

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) {
            // Taken out before the erase, which would otherwise destroy the object along with its
            // slot.
            auto self = std::move(list[i]);
            list.erase(list.begin() + long(i));
            list.push_back(std::move(self));
            break;
        }
    SceneManager::MarkDirty();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match there beats a
// direct child further on. A destroyed child hides its subtree.
GameObject* GameObject::FindDescendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (auto* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// An object counts as its own descendant.
bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
    // c is empty after the move, so the component is reached through the list, its owner already
    // set.
    SceneManager::OnComponentAttached(*components_.back());
}

} // namespace engine
