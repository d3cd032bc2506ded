#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/vector_atlas.h"
#include "engine/resources/resources.h"

namespace engine {

// Sprites by resource path: "Art/Demo/crate" is the vector drawable root/Art/Demo/crate.json,
// or else the picture root/Art/Demo/crate.png (100 pixels per unit, pivot at its centre). Each
// is read once and shared; vector art goes onto shared atlas pages, rasterised only when first
// drawn, so headless runs never rasterise. Registered as an engine module so game code reaches it
// through the engine.
class ArtLibrary : public EngineModule {
  public:
    explicit ArtLibrary(std::filesystem::path resourceRoot);

    // The library of the running engine, or null.
    static ArtLibrary* Find();

    // Null when absent or invalid (logged once with the reason). An absent file is looked for
    // again at the next call, so art added later (a downloaded or generated picture) is found.
    SpritePtr Load(std::string_view resourcePath);
    // Adds a sprite made in code under a path, so lookups find it.
    void Add(std::string resourcePath, SpritePtr sprite);
    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
    Resources resources_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::set<std::string, std::less<>> reportedAbsent_;
    VectorAtlas atlas_;
};

}  // namespace engine
