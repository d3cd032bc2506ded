#include "modes/survival/hud_survival_guide.h"

#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"

namespace ub = framework::ui_builders;

HudSurvivalGuide& HudSurvivalGuide::Build(engine::Scene& scene, engine::Transform& parent) {
    auto& hud = AddPanel<HudSurvivalGuide>(scene, parent, "Hud Survival Guide");
    engine::Transform& c = hud.BuildFrame({760, 500});
    ub::Label(scene, c, "Title", "SURVIVAL", 52, {0.5f, 0}, {700, 70}, {0, 55});
    ub::Label(scene, c, "Rules",
              "Hold the arena against endless waves.\n"
              "Every kill scores by the enemy and its level;\n"
              "a quick wave and a long combo add a bonus.\n"
              "No revive: the run ends when you fall.\n"
              "Your score joins this week's tournament\n"
              "and is paid out in coins.",
              22, {0.5f, 0}, {700, 180}, {0, 120});
    hud.btnStart = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Start", "START", {0.5f, 1}, {240, 76}, {0, -62},
                       [&hud] { hud.StartSurvival(); }, {0.2f, 0.65f, 0.3f, 1}));
    hud.focus->SetDefault(hud.btnStart.Get());
    // The HUD shows the guide (this object) when a survival run opens.
    hud.gameObject().SetActive(false);
    return hud;
}

void HudSurvivalGuide::Open() {
    gameObject().SetActive(true);
    Show();
}

void HudSurvivalGuide::Close() {
    Hide();
    gameObject().SetActive(false);
}

void HudSurvivalGuide::StartSurvival() {
    if (!gameObject().ActiveInHierarchy() || !IsOpen()) return;
    Close();
    PlaySfx(framework::StaticValue::SOUND_SFX_START_MISSION);
    framework::PostEvent<framework::EventID::StartFirstWave>();
}
