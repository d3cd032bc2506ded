#pragma once

#include "engine/core/template_registry.h"

struct BossTableRow;
namespace engine {
class GameObject;
}

// The professor's template ("Enemy/enemy_1004": its rig and stats path come from that tuning
// file) and the template of his satellites' shot.
namespace BossTemplates {
inline constexpr const char* kBulletProfessor = "Bullet/bullet_boss_professor";
}  // namespace BossTemplates
void BuildProfessorTemplate(engine::GameObject& root, const BossTableRow& row);
void RegisterProfessorProjectiles(engine::TemplateRegistry& templates);
