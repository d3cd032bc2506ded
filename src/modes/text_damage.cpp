/*
 * Shows a hit as a floating number and returns the object to a pool when its animation ends.
 * ShowDamage picks the style and the number and passes both to SetText; Animate then runs the
 * tweens, whose last step calls Deactive. As the object is reused, text, colour, scale and outline
 * are set anew for a showing.
 */
#include "modes/text_damage.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"

void TextDamage::SetText(std::string text, engine::Color color, float size) {
    engine::TextRenderer* t = textDamage.Get();
    if (!t) return;
    t->text = std::move(text);
    // This replaces the alpha too, which undoes the 0 that the previous fade left behind.
    t->color() = color;
    t->fontSize = size;
}

const std::string& TextDamage::Text() const {
    // A static string, because the method returns a reference that must outlive the call.
    static const std::string none;
    const engine::TextRenderer* t = textDamage.Get();
    return t ? t->text : none;
}

TextDamage::Style TextDamage::StyleFor(const AttackData& attackData) const {
    if (attackData.weapon == WeaponType::Grenade) return {colorGrenadeDamage, sizeGrenadeDamage};
    if (attackData.isCritical) return {colorCriticalDamage, sizeCritDamage};
    return {colorNormalDamage, sizeNormalDamage};
}

long long TextDamage::DamageNumber(float damage, float jitter) {
    // A damage of 2.5 with jitter 1 shows 25; an exact half goes to the even neighbour under the
    // default rounding mode.
    return static_cast<long long>(std::nearbyint(double(jitter) * damage * 10.0));
}

void TextDamage::ShowDamage(const AttackData& attackData) {
    const Style style = StyleFor(attackData);
    const float jitter = engine::Random::Range(kJitterMin, kJitterMax);
    SetText(std::to_string(DamageNumber(attackData.damage, jitter)), style.color, style.size);
}

void TextDamage::Animate() {
    if (engine::TextRenderer* text = textDamage.Get()) text->style.outlineColor.a = outlineAlpha_;
    engine::Transform& t = transform();
    auto& tweens = engine::Tweens();
    t.SetLocalScale({0.4f, 0.4f});
    auto pop = tweens.Scale(t, 1, 0.12f);
    pop->SetEase(engine::Ease::OutBack);
    auto rise = tweens.MoveY(t, t.Position().y + kRiseUnits, kRiseSeconds);
    rise->SetEase(engine::Ease::OutQuad);
    auto fade = tweens.Value(gameObject(), 1, 0, kFadeSeconds, [this](float a) {
        if (engine::TextRenderer* text = textDamage.Get()) {
            text->color().a = a;
            text->style.outlineColor.a = a * outlineAlpha_;
        }
    });
    auto sequence = tweens.NewSequence();
    // Pop and rise start together, and the fade enters at 0.7 - 0.25 = 0.45 s, so it ends with the
    // rise.
    sequence->Append(pop).Join(rise).Insert(kRiseSeconds - kFadeSeconds, fade);
    sequence->AppendCallback([this] { Deactive(); });
    sequence->SetTarget(gameObject());
}

void TextDamage::Deactive() {
    SetText("", colorNormalDamage, sizeNormalDamage);
    if (isInGame) {
        BaseEffect::Deactive();
        return;
    }
    // The preview path bypasses the base class, so it stops its own tweens before the object is
    // stored for reuse.
    engine::Tweens().Kill(gameObject());
    framework::PoolingPreviewController::Instance()
        ->Pool(framework::PreviewPoolKind::TextDamage)
        .Store(gameObject());
    gameObject().SetActive(false);
}
