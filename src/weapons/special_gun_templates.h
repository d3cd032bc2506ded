#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine
class GunTesla;
class GunFlame;
class GunLaser;
class GunFireBall;
class GunKamePower;
class GunRocketChaser;
class GunSplit;

// The parts the special guns add to the common gun template (picture, fire and muzzle points,
// emitter): their beams, flame, charge glow and ready point.
void AddSpecialGunParts(engine::GameObject& root, GunTesla& gun);
void AddSpecialGunParts(engine::GameObject& root, GunFlame& gun);
void AddSpecialGunParts(engine::GameObject& root, GunLaser& gun);
void AddSpecialGunParts(engine::GameObject& root, GunFireBall& gun);
void AddSpecialGunParts(engine::GameObject& root, GunKamePower& gun);
void AddSpecialGunParts(engine::GameObject& root, GunRocketChaser& gun);
void AddSpecialGunParts(engine::GameObject& root, GunSplit& gun);

// The special guns' projectiles and the laser's muzzle glow.
void RegisterSpecialBulletTemplates(engine::TemplateRegistry& templates);
