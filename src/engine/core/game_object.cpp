/*
 * Maintains each object's effective active state, which combines its own switch with its
 * ancestors', and passes changes to components and children. SetActive, reparenting and the end of
 * construction matter only through RefreshActive, which stops wherever the result is unchanged.
 * Hooks run in the middle of these walks and may alter the tree, so the loops work by index or
 * over copies.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// True while the scene, this object or an ancestor is under construction. Child searches use it to
// look into objects that are not active yet.
bool GameObject::building() const {
    if (scene_->building_) return true;
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (t->gameObject().constructing_) return true;
    return false;
}

void GameObject::OnParentChanged() {
    // The active state is settled first, so objects that the move made inactive are not notified.
    RefreshActive();
    NotifyParentChanged();
}

void GameObject::NotifyParentChanged() {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (!IsRemoved(*components_[i])) components_[i]->OnTransformParentChanged();
    // Copied because a hook may reparent children and so change the live list.
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* c : children) c->gameObject().NotifyParentChanged();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.Parent();
    // A root has no parent to ask, so the scene stands in: roots stay inactive while it is being
    // built.
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : !scene_->building_;
    const bool now = activeSelf_ && parentActive && !constructing_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or children, or switch this object again: index loops and
    // re-checks keep that safe.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A hook has switched the object again, and that nested call has already dealt with the
        // components. Going on would repeat its work.
        if (activeInHierarchy_ != now) return;
        components_[i]->Refresh();
    }
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* c : children)
        if (activeInHierarchy_ == now) c->gameObject().RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before Refresh, which reads it and may run Awake at once.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    c.Refresh();
}

bool GameObject::IsRemoved(const Component& c) {
    return c.destroyPending_;
}

// Only sets flags down the subtree and runs no hooks. From here on component lookups pass over the
// marked components.
void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& c : components_) c->destroyPending_ = true;
    for (Transform* child : transform_.Children()) child->gameObject().MarkDestroyPending();
}

}  // namespace engine
