/*
 * Publishes itself as the shared instance and polls the attack stick each frame; without an input
 * module, pressed is false.
 */
#include "weapons/shoot_handler.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

void ShootHandler::Awake() {
    instance = engine::Ref<ShootHandler>(*this);
}

void ShootHandler::Update() {
    const engine::Input* input = engine::Engine::Current().GetModule<engine::Input>();
    pressed = input && input->AttackStickHeld();
}
