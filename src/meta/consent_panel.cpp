/*
 * Builds the consent screen and records the player's choice. Both buttons lead to Answer, which
 * stores the value, hides the panel and calls the continuation given to Create. The stored key is
 * also what IsNeeded tests, so an answer that reached the disk keeps the question from coming
 * back.
 */
#include "meta/consent_panel.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

bool ConsentPanel::IsNeeded(const PrefsStore& store, bool euBuild) {
    return euBuild && !store.HasKey(kConsentKey);
}

ConsentPanel& ConsentPanel::Create(Scene& scene, PrefsStore& store, std::function<void()> done) {
    ui::Canvas& canvas = ui::CreateCanvas(scene, "Consent");
    auto& back = ub::Panel(scene, canvas.transform(), "Panel", Color{0.04f, 0.05f, 0.07f, 1},
                           "Art/Menu/background");
    auto& panel = back.gameObject().AddComponent<ConsentPanel>();
    panel.store_ = &store;
    panel.done_ = std::move(done);
    Transform& p = back.transform();
    ub::Panel(scene, p, "Shade", Color{0, 0, 0, 0.55f});
    ub::Label(scene, p, "Title", "YOUR PRIVACY", 46, {0.5f, 0.22f}, {900, 70});
    auto& text = ub::Label(scene, p, "Text",
                           "We would like to show you advertising that matches your interests.\n"
                           "You can agree to personalised advertising, or see advertising that "
                           "is not based on your data.",
                           26, {0.5f, 0.45f}, {980, 200});
    text.SetWrap(true);
    // The button callbacks hold this handle and test it, so a click after the panel is gone does
    // nothing.
    Ref<ConsentPanel> self(panel);
    auto& agree =
        ub::TextButton(scene, p, "Agree", "AGREE", {0.5f, 0.72f}, {300, 80}, {-180, 0}, [self] {
            if (self) self->Agree();
        });
    ub::TextButton(
        scene, p, "Disagree", "NO, THANKS", {0.5f, 0.72f}, {300, 80}, {180, 0},
        [self] {
            if (self) self->Disagree();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    if (auto* ui = Engine::Current().GetModule<ui::UiModule>()) ui->Select(&agree);
    return panel;
}

void ConsentPanel::Answer(const char* value) {
    // The first answer wins: a second click would overwrite the value and run done_ twice.
    if (answered_ || !store_) return;
    answered_ = true;
    store_->SetString(kConsentKey, value);
    // A failed write is logged and the flow continues, so a full disk does not hold the player on
    // this screen.
    if (!store_->Save()) spdlog::warn("The consent answer could not be written to disk");
    gameObject().SetActive(false);
    if (done_) done_();
}
