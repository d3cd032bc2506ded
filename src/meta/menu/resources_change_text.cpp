/*
 * Animates a signed amount over a parent transform, then deactivates its own object so it can be
 * shown again. Create builds the object hidden, Show moves it to a parent and rewinds it, and
 * Update derives position and opacity from the age alone. Because nothing else carries over
 * between flights, one instance can serve many parents.
 */
#include "meta/menu/resources_change_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"

using namespace engine;

namespace {

const Color kReceived = Color::FromRgba8(110, 235, 90);
const Color kSpent = Color::FromRgba8(255, 80, 70);

}  // namespace

ResourcesChangeText& ResourcesChangeText::Create(Scene& scene, Transform& parent) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, "Resources Change Text", parent);
    rt.Place({0.5f, 0.5f}, {200, 34});
    auto& text = rt.gameObject().AddComponent<ui::Text>("", 26);
    text.SetOutline(Color{0, 0, 0, 0.9f}, 2);
    text.SetRaycastTarget(false);
    auto& change = rt.gameObject().AddComponent<ResourcesChangeText>();
    change.text_ = Ref<ui::Text>(text);
    rt.gameObject().SetActive(false);
    return change;
}

void ResourcesChangeText::Show(Transform& parent, bool received, int32_t amount) {
    transform().SetParent(&parent, false);
    // Placing it again after the change of parent restores the layout from Create, since the last
    // flight left the text displaced.
    if (auto* rt = GetComponent<ui::RectTransform>()) rt->Place({0.5f, 0.5f}, {200, 34});
    if (ui::Text* text = text_.Get()) {
        // The sign comes from `received`, so `amount` is expected as a magnitude; a negative one
        // would print a second sign.
        text->SetText(Format(received ? "+{0:n0}" : "-{0:n0}", amount));
        text->SetColor(received ? kReceived : kSpent);
    }
    age_ = 0;
    gameObject().SetActive(true);
}

void ResourcesChangeText::Update() {
    age_ += Time::unscaledDeltaTime();
    const float t = std::clamp(age_ / kSeconds, 0.0f, 1.0f);
    if (auto* rt = GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition({0, -kRise * t});
    if (ui::Text* text = text_.Get()) {
        Color c = text->GetColor();
        // Fully opaque for the first half, then linear to zero. At age 0.9 of 1.2 seconds t is
        // 0.75, which gives an offset of -34.5 and an alpha of 0.5.
        c.a = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
        text->SetColor(c);
    }
    if (age_ >= kSeconds) gameObject().SetActive(false);
}
