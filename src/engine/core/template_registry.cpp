/*
 * Maps resource paths to builders and assembles a new object per Instantiate call, holding it
 * asleep until it is built, parented and placed.
 */
#include "engine/core/template_registry.h"

#include <spdlog/spdlog.h>

#include "engine/core/scene.h"

namespace engine {

void TemplateRegistry::Register(std::string path, TemplateBuilder builder) {
    builders_[std::move(path)] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view path) const {
    return builders_.contains(path);
}

GameObject* TemplateRegistry::Instantiate(std::string_view path, Scene& scene, Vec2 position,
                                          float rotation, Transform* parent) const {
    const auto it = builders_.find(path);
    if (it == builders_.end()) {
        spdlog::error("no template registered for \"{}\"", path);
        return nullptr;
    }
    Scene& target = parent ? parent->gameObject().scene() : scene;
    const size_t slash = path.rfind('/');
    // The object is named after the last path segment: "Gun/gun_3" gives "gun_3".
    GameObject& root = target.CreateObject(
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    // CreateObject has already refreshed the empty root, so it is refreshed again under
    // constructing_ before the builder adds anything.
    root.constructing_ = true;
    root.RefreshActive();
    it->second(root);
    if (parent) root.transform().SetParent(parent, false);
    // Set after parenting, because these are world values.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    root.constructing_ = false;
    root.RefreshActive();
    return &root;
}

}  // namespace engine
