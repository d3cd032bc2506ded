#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Assembles a fresh object from code and data into the given root.
using TemplateBuilder = std::function<void(GameObject& root)>;

// Templates by resource path ("Gun/gun_3", "Map/1.2"). Instantiating builds a new copy: the root
// and everything the builder adds stay asleep until the build is done and placed, so Awake sees
// finished objects.
class TemplateRegistry {
  public:
    void Register(std::string path, TemplateBuilder builder);
    bool Has(std::string_view path) const;

    // Into the parent's scene when a parent is given, else into `scene`. The position and
    // rotation are world values. Unknown paths are logged and give null.
    GameObject* Instantiate(std::string_view path, Scene& scene, Vec2 position = {},
                            float rotation = 0, Transform* parent = nullptr) const;

  private:
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

}  // namespace engine
