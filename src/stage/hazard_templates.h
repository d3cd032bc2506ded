#pragma once

#include <memory>
#include <string_view>

namespace engine {
class TemplateRegistry;
struct AnimationClip;
}  // namespace engine

// The clip at a resource path ("Clip/Rubber Boat/jump"), or null (logged) when it is missing or
// malformed.
std::shared_ptr<const engine::AnimationClip> LoadStageClip(std::string_view path);

// Registers "Objects/rubber_boat": the boat's hull, the hero's seat, its clips (move, jump with
// its landing event, idle, knock-back), the three splashes, the motor and jump sounds.
void RegisterHazardTemplates(engine::TemplateRegistry& templates);
