/*
 * Turns resource paths into shared sprites, with a map in front of the disk. Load answers from the
 * map first, then tries a vector drawable, then a picture, and stores what it got; Add fills the
 * same map directly.
 */
#include "engine/render/art_library.h"

#include <spdlog/spdlog.h>

#include "engine/render/vector_art.h"

namespace engine {

// resources_ reads root_, not the moved-from parameter; this depends on root_ being declared
// first.
ArtLibrary::ArtLibrary(std::filesystem::path resourceRoot)
    : root_(std::move(resourceRoot)), resources_(root_) {}

ArtLibrary* ArtLibrary::Find() {
    return Engine::Exists() ? Engine::Current().GetModule<ArtLibrary>() : nullptr;
}

// Replaces an entry already under that path, so later Load calls return the new sprite.
void ArtLibrary::Add(std::string resourcePath, SpritePtr sprite) {
    sprites_[std::move(resourcePath)] = std::move(sprite);
}

SpritePtr ArtLibrary::Load(std::string_view resourcePath) {
    if (const auto it = sprites_.find(resourcePath); it != sprites_.end()) return it->second;
    const std::string path(resourcePath);
    SpritePtr sprite;
    // Through Resources: paths that leave the root (.., absolute, backslashes, links) are refused.
    const auto vectorFile = resources_.Resolve(path + ".json", ResourceKind::Text);
    const auto pictureFile =
        vectorFile ? std::nullopt : resources_.Resolve(path, ResourceKind::Image);
    if (vectorFile) {
        VectorParseResult parsed = LoadVectorDrawable(*vectorFile);
        if (parsed.drawable) {
            parsed.drawable->name = path;
            sprite = atlas_.Add(std::move(*parsed.drawable));
        } else {
            spdlog::error("art: {}", parsed.error);
        }
    } else if (pictureFile) {
        std::string why;
        if (auto image = Image::Load(*pictureFile, &why))
            sprite = Sprite::FromTexture(Texture::Create(std::move(*image), path));
        else
            spdlog::error("art: cannot read {}: {}", pictureFile->string(), why);
    } else {
        // insert reports true only for a new path, so repeated lookups of a missing file warn
        // once.
        if (reportedAbsent_.insert(path).second)
            spdlog::warn("art: \"{}\" is absent under {}", path, root_.string());
        return nullptr;
    }
    // A file that was found but could not be read is stored as null, so it is neither read nor
    // logged again. An absent file returned earlier and left no entry.
    sprites_.emplace(path, sprite);
    return sprite;
}

}  // namespace engine
