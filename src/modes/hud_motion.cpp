/*
 * Drives small scale animations and a row layout from component callbacks. The two tweened
 * components start when their object is enabled and register their tweens under that object, which
 * lets them kill leftovers before starting again.
 */
#include "modes/hud_motion.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

void HudPopIn::OnEnable() {
    engine::Transform& t = transform();
    // A tween left from an earlier showing would fight the new one over the scale.
    engine::Tweens().Kill(gameObject());
    t.SetLocalScale({fromScale, fromScale});
    engine::Tweens().Scale(t, 1, seconds)->SetEase(engine::Ease::OutBack).SetTarget(gameObject());
}

void HudFlash::OnEnable() {
    engine::Transform& t = transform();
    engine::Tweens().Kill(gameObject());
    t.SetLocalScale({1, 1});
    engine::Tweens()
        .Scale(t, pulseScale, pulseSeconds)
        ->SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(gameObject());
    // A value of 0 or less leaves the node pulsing until something else hides it.
    if (seconds > 0) Invoke("Hide", seconds, [this] { gameObject().SetActive(false); });
}

void HudFlash::OnDisable() {
    transform().SetLocalScale({1, 1});
    // Also called while the engine shuts down, when there is no tween service left.
    if (engine::Engine::Exists()) engine::Tweens().Kill(gameObject());
}

void HudRow::LateUpdate() {
    float x = 0;
    for (engine::Transform* child : transform().Children()) {
        if (!child->gameObject().ActiveSelf()) continue;
        if (auto* rt = child->gameObject().GetComponent<engine::ui::RectTransform>()) {
            rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
            // With a spacing of 56 the shown children sit at x = 0, 56 and 112. Hidden children
            // and those without a RectTransform take no slot.
            x += spacing;
        }
    }
}
