#include "meta/hud_select_booster.h"

#include <algorithm>
#include <string>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

constexpr float kCell = 118, kGap = 18;
const Color kUnselected{0.5f, 0.55f, 0.65f, 1};

Color DifficultyColor(Difficulty d) {
    switch (d) {
        case Difficulty::Normal:
            return Color::FromRgba8(120, 220, 90);
        case Difficulty::Hard:
            return Color::FromRgba8(255, 170, 40);
        default:
            return Color::FromRgba8(255, 80, 60);
    }
}

std::vector<BoosterType>& Choice() {
    if (!GameData::selectingBoosters) GameData::selectingBoosters.emplace();
    return GameData::selectingBoosters->items;
}

int32_t Owned(BoosterType type) {
    return GameData::playerBoosters ? GameData::playerBoosters->GetQuantityHave(type) : 0;
}

}  // namespace

const std::vector<BoosterType>& HudSelectBooster::Offered() {
    static const std::vector<BoosterType> kinds{BoosterType::Hp, BoosterType::Damage,
                                                BoosterType::CoinMagnet, BoosterType::Speed,
                                                BoosterType::Critical};
    return kinds;
}

HudSelectBooster& HudSelectBooster::Create(Scene& scene, Transform& parent,
                                           std::function<void()> onHome) {
    auto& shade = ub::Panel(scene, parent, "Hud Select Booster", Color{0, 0, 0, 0.6f});
    shade.SetBlocksInput(true);
    auto& sheet = shade.gameObject().AddComponent<HudSelectBooster>();
    sheet.onHome_ = std::move(onHome);
    Ref<HudSelectBooster> self(sheet);

    auto& box =
        ub::Picture(scene, shade.transform(), "Box", "Art/Menu/panel", {0.5f, 0.5f}, {880, 560});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    sheet.stage_ =
        Ref<ui::Text>(ub::Label(scene, b, "Stage", "", 46, {0.5f, 0}, {600, 60}, {0, 40}));
    sheet.difficulty_ =
        Ref<ui::Text>(ub::Label(scene, b, "Difficulty", "", 30, {0.5f, 0}, {600, 40}, {0, 100}));
    sheet.level_ =
        Ref<ui::Text>(ub::Label(scene, b, "Level", "", 30, {0.5f, 0}, {200, 44}, {-120, 150}));
    ub::Picture(scene, b, "Grenade Icon", "Art/Hud/icon_grenade", {0.5f, 0}, {44, 44}, {60, 150});
    sheet.grenades_ = Ref<ui::Text>(ub::Label(scene, b, "Grenades", "", 30, {0.5f, 0}, {120, 44},
                                              {140, 150}, ui::TextAnchor::MiddleLeft));
    ub::Label(scene, b, "Boosters Title", "CHOOSE YOUR BOOSTERS", 28, {0.5f, 0}, {700, 40},
              {0, 206});

    const auto& kinds = Offered();
    const float width = kinds.size() * kCell + (kinds.size() - 1) * kGap;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const BoosterType type = kinds[i];
        const std::string number = std::to_string(static_cast<int>(type));
        ui::RectTransform& cell = ui::CreateUiObject(scene, "Booster " + number, b);
        cell.Place({0.5f, 0}, {kCell, kCell}, {-width / 2 + kCell / 2 + i * (kCell + kGap), 256});
        cell.SetPivot({0.5f, 0});
        auto& frame = cell.gameObject().AddComponent<ui::Image>("Art/Hud/booster_frame");
        auto& button = cell.gameObject().AddComponent<ui::Button>();
        button.onClick.AddListener([self, type] {
            if (self) self->Select(type);
        });
        button.SetClickSound([] {
            if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
        });
        ui::RectTransform& icon = ui::CreateUiObject(scene, "Icon", cell.transform());
        icon.SetAnchors({0.16f, 0.16f}, {0.84f, 0.84f});
        icon.SetSizeDelta({0, 0});
        icon.gameObject()
            .AddComponent<ui::Image>(framework::StaticValue::PATH_SPRITE_BOOSTER_ICON + number)
            .SetRaycastTarget(false);
        // The marker of a chosen booster is named by its number.
        ub::Picture(scene, cell.transform(), number, "Art/Ui/toggle_check", {1, 0}, {40, 40},
                    {10, -10});
        auto& count = ub::Label(scene, cell.transform(), "Count", "", 26, {1, 1}, {70, 32},
                                {-6, -4}, ui::TextAnchor::LowerRight);
        sheet.entries_.push_back({type, Ref<ui::Image>(frame), Ref<ui::Text>(count)});
    }

    ub::TextButton(
        scene, b, "Home", "HOME", {0.5f, 1}, {220, 76}, {-200, -36},
        [self] {
            if (self) self->Home();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    auto& start =
        ub::TextButton(scene, b, "Start", "START", {0.5f, 1}, {300, 84}, {130, -32}, [self] {
            if (self) self->ClosePowerUpAndStartGame();
        });
    // Keyboard and gamepad players land on START; back is HOME.
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&start);
    scope.SetBackAction([self] {
        if (self) self->Home();
    });
    shade.gameObject().SetActive(false);
    return sheet;
}

void HudSelectBooster::OnEnable() {
    std::erase_if(Choice(), [](BoosterType t) { return Owned(t) <= 0; });
    Refresh();
}

void HudSelectBooster::Refresh() {
    const bool campaign = GameData::mode == GameMode::Campaign;
    if (stage_) {
        stage_->gameObject().SetActive(campaign);
        stage_->SetText("STAGE " + GameData::currentStage.id);
    }
    if (difficulty_) {
        difficulty_->gameObject().SetActive(campaign);
        difficulty_->SetText(
            ToUpperInvariant(EnumName(GameData::currentStage.difficulty).value_or("")));
        difficulty_->SetColor(DifficultyColor(GameData::currentStage.difficulty));
    }
    const UserProfile* profile = ProfileManager::UserProfile();
    if (level_) {
        const auto* rambo = profile && GameData::playerRambos
                                ? GameData::playerRambos->Find(profile->ramboId.data())
                                : nullptr;
        level_->SetText(Format("Lv: {0}", rambo ? rambo->level : 0));
    }
    if (grenades_) {
        const int32_t grenades = profile && GameData::playerGrenades
                                     ? GameData::playerGrenades->GetQuantityHave(profile->grenadeId)
                                     : 0;
        grenades_->SetText(Format("x{0:n0}", grenades));
    }
    for (const Entry& e : entries_) {
        const int32_t owned = Owned(e.type);
        const bool chosen = IsSelected(e.type);
        if (ui::Image* frame = e.frame.Get()) {
            frame->SetColor(chosen ? Color::White() : kUnselected);
            if (auto* button = frame->GetComponent<ui::Button>())
                button->SetInteractable(owned > 0);
            if (Transform* marker =
                    frame->transform().Find(std::to_string(static_cast<int>(e.type))))
                marker->gameObject().SetActive(chosen);
        }
        if (ui::Text* count = e.count.Get()) count->SetText(Format("x{0:n0}", owned));
    }
}

bool HudSelectBooster::IsSelected(BoosterType type) const {
    const auto& choice = Choice();
    return std::find(choice.begin(), choice.end(), type) != choice.end();
}

void HudSelectBooster::Select(BoosterType type) {
    if (Owned(type) <= 0) return;
    auto& choice = Choice();
    if (const auto it = std::find(choice.begin(), choice.end(), type); it != choice.end())
        choice.erase(it);
    else
        choice.push_back(type);
    Refresh();
}

void HudSelectBooster::ClosePowerUpAndStartGame() {
    // Once per opening: a second call would spend the boosters and start the stage again.
    if (!gameObject().ActiveSelf()) return;
    gameObject().SetActive(false);
    for (BoosterType type : Choice())
        if (GameData::playerBoosters) GameData::playerBoosters->Consume(type, 1);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(kStartSound);
    GameData::selectingBoosters->Save();
    framework::PostEvent<framework::EventID::SelectBoosterDone>();
}

void HudSelectBooster::Home() {
    if (onHome_) onHome_();
}
