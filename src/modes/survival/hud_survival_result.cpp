#include "modes/survival/hud_survival_result.h"

#include "data/game_data.h"
#include "engine/text/format.h"
#include "framework/ui_builders.h"

namespace ub = framework::ui_builders;
using engine::Ref;
using engine::Vec2;

namespace {

// A row of the table: its caption, then the count and points columns.
void Row(engine::Scene& scene, engine::Transform& card, const std::string& caption, float y,
         Ref<engine::ui::Text>* count, Ref<engine::ui::Text>& points) {
    ub::Label(scene, card, caption, caption, 26, {0.5f, 0}, {260, 38}, {-200, y},
              engine::ui::TextAnchor::MiddleLeft);
    if (count)
        *count = Ref<engine::ui::Text>(ub::Label(scene, card, caption + " Count", "0", 26,
                                                 {0.5f, 0}, {140, 38}, {40, y},
                                                 engine::ui::TextAnchor::MiddleRight));
    points =
        Ref<engine::ui::Text>(ub::Label(scene, card, caption + " Points", "0", 26, {0.5f, 0},
                                        {160, 38}, {220, y}, engine::ui::TextAnchor::MiddleRight));
}

void Put(const Ref<engine::ui::Text>& text, int value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(engine::Format("{0:n0}", value));
}

}  // namespace

HudSurvivalResult& HudSurvivalResult::Build(engine::Scene& scene, engine::Transform& parent) {
    auto& hud = AddPanel<HudSurvivalResult>(scene, parent, "Hud Survival Result");
    engine::Transform& c = hud.BuildFrame({760, 610});
    ub::Label(scene, c, "Title", "RUN OVER", 50, {0.5f, 0}, {700, 64}, {0, 52});
    ub::Label(scene, c, "Kills", "KILLS", 20, {0.5f, 0}, {140, 28}, {40, 112},
              engine::ui::TextAnchor::MiddleRight);
    ub::Label(scene, c, "Points", "POINTS", 20, {0.5f, 0}, {160, 28}, {220, 112},
              engine::ui::TextAnchor::MiddleRight);
    Row(scene, c, "Soldiers", 142, &hud.soldierKill, hud.soldierScore);
    Row(scene, c, "Vehicles", 180, &hud.vehicleKill, hud.vehicleScore);
    Row(scene, c, "Bosses", 218, &hud.bossKill, hud.bossScore);
    Row(scene, c, "Best combo", 256, &hud.comboKill, hud.comboKillScore);
    Row(scene, c, "Time bonus", 294, nullptr, hud.timeScore);
    Row(scene, c, "TOTAL", 340, nullptr, hud.totalScore);
    Row(scene, c, "Week's score", 384, nullptr, hud.seasonScore);
    Row(scene, c, "Coins earned", 422, nullptr, hud.coinReward);
    hud.coinReward->SetColor(engine::Color::FromRgba8(255, 214, 74));
    hud.btnMainMenu = Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Main Menu", "MAIN MENU", {0.5f, 1}, {260, 72}, {0, -60},
                       [&hud] { hud.MainMenu(); }, {0.2f, 0.65f, 0.3f, 1}));
    hud.focus->SetDefault(hud.btnMainMenu.Get());
    hud.panel.Get()->SetActive(false);
    return hud;
}

void HudSurvivalResult::Open(const SurvivalResultData& result) {
    if (paid_) return;
    paid_ = true;
    Put(soldierKill, result.soldierKill);
    Put(vehicleKill, result.vehicleKill);
    Put(bossKill, result.bossKill);
    Put(comboKill, result.highestComboKill);
    Put(comboKillScore, result.highestComboKill);
    Put(soldierScore, result.soldierScore);
    Put(vehicleScore, result.vehicleScore);
    Put(bossScore, result.bossScore);
    Put(timeScore, result.timeScore);
    Put(totalScore, result.totalScore);
    Put(seasonScore, GameData::playerTournamentData.score);
    Put(coinReward, result.totalScore);
    if (result.totalScore > 0 && GameData::playerResources)
        GameData::playerResources->ReceiveCoin(result.totalScore);
    CampaignHudPanel::Show();
}

void HudSurvivalResult::MainMenu() {
    BackToMainMenu();
}
