#include "modes/campaign_mode_controller.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "modes/campaign_adverts.h"
#include "modes/campaign_rules.h"
#include "modes/game_controller.h"
#include "modes/hud_lose.h"
#include "modes/hud_win.h"
#include "modes/ui_controller.h"

namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

framework::SoundManager* Sounds() {
    return framework::SoundManager::Instance();
}

template <class Panel>
Panel* FindPanel(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<Panel>() : nullptr;
}

}  // namespace

HudWin* CampaignModeController::FindHudWin() {
    UIController* ui = UIController::Instance();
    return ui ? FindPanel<HudWin>(ui->hudWin) : nullptr;
}

HudLose* CampaignModeController::FindHudLose() {
    UIController* ui = UIController::Instance();
    return ui ? FindPanel<HudLose>(ui->hudLose) : nullptr;
}

void CampaignModeController::RegisterListeners() {
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<bool>(*this, EventID::ViewAdsx2CoinEndGame, [](const bool&) {});
    framework::RegisterListener<int>(*this, EventID::GetComboKill,
                                     [this](const int& count) { OnComboKill(count); });
    framework::RegisterListener(
        *this, EventID::SelectBoosterDone,
        [this](engine::Component*, const std::any&) { OnSelectBoosterDone(); });
    framework::RegisterListener(*this, EventID::GameStart,
                                [this](engine::Component*, const std::any&) { StartGame(); });
    framework::RegisterListener<bool>(*this, EventID::GameEnd,
                                      [this](const bool& isWin) { EndGame(isWin); });
    framework::RegisterListener(*this, EventID::FinishStage,
                                [this](engine::Component*, const std::any&) { OnFinishStage(); });
    framework::RegisterListener<float>(
        *this, EventID::BonusCoinCollected,
        [this](const float& percent) { OnBonusCoinCollected(percent); });
}

void CampaignModeController::InitMode() {
    RegisterListeners();
    isAllowSpawnSideEnemy_ = false;
    const MapType map = MapUtils::GetMapType(GameData::currentStage.id);
    if (framework::SoundManager* sounds = Sounds())
        sounds->PlayMusicFromBeginning(engine::Format("music_map_{0}", static_cast<int>(map)));
}

void CampaignModeController::OnSelectBoosterDone() {
    GameController& game = *GameController::Instance();
    game.SetIsPaused(false);
    game.SetIsGameStarted(true);
    framework::PostEvent(*this, EventID::GameStart);
}

void CampaignModeController::StartGame() {
    GameController& game = *GameController::Instance();
    if (BaseUnit* hero = game.Player()) hero->SetEnabled(true);
    clock_.Stop();
    clock_ = StartRoutine(PlayClock());
}

engine::Routine CampaignModeController::PlayClock() {
    for (;;) {
        GameController* game = GameController::Instance();
        if (!game->IsPaused()) {
            const int seconds = game->PlayTime();
            if (UIController* ui = UIController::Instance())
                ui->UpdateGameTime(seconds / 60, seconds % 60);
            game->SetPlayTime(seconds + 1);
        }
        co_await engine::Wait(1);
    }
}

void CampaignModeController::OnCoinPickedUp(float value) {
    coinCollected += static_cast<int>(value);
    if (UIController* ui = UIController::Instance()) ui->UpdateCoinCollectedText(coinCollected);
}

void CampaignModeController::OnComboKill(int count) {
    coinBonusComboKill += CampaignRules::ComboBonusCoins(count);
    highestComboKill = std::max(highestComboKill, count);
}

void CampaignModeController::OnBonusCoinCollected(float percent) {
    coinCollected = CampaignRules::ApplyCoinBonus(coinCollected, percent);
}

void CampaignModeController::OnFinishStage() {
    GameController& game = *GameController::Instance();
    game.SetIsPaused(true);
    game.DeactiveEnemies();
    isAllowSpawnSideEnemy_ = false;
}

void CampaignModeController::EndGame(bool isWin) {
    // A stage ends once: a second GameEnd (a late revive timeout, a double tap) must not grant
    // the rewards again.
    if (outcome_ != StageOutcome::Playing) return;
    outcome_ = isWin ? StageOutcome::Won : StageOutcome::Lost;
    clock_.Stop();
    StartRoutine(ChangeMusic(isWin));
    if (!isWin) {
        if (framework::SoundManager* sounds = Sounds())
            sounds->PlaySfx(sv::SOUND_SFX_VOICE_GAME_OVER);
        if (HudLose* lose = FindHudLose()) lose->Open();
    } else {
        const StageData stage = GameData::currentStage;
        SetProgressDailyQuest();
        if (GameData::staticCampaignStageData)
            coinCollected +=
                GameData::staticCampaignStageData->GetCoinCompleteStage(stage.id, stage.difficulty);
        coinTotal += coinCollected + coinBonusComboKill;
        grantedRewards_ = CampaignRules::WinRewards(stage.id, stage.difficulty, coinTotal);
        HudWin* win = FindHudWin();
        if (win) win->Open(grantedRewards_);
        MapUtils::UnlockCampaignProgress(stage);
        RewardUtils::Receive(grantedRewards_);
        if (win) {
            win->winRewards = grantedRewards_;
            win->ShowRewards();
        }
    }
    ShowInterstitialAfterStage();
}

void CampaignModeController::SetProgressDailyQuest() {
    if (!GameData::selectingBoosters) return;
    const std::vector<BoosterType>& selected = GameData::selectingBoosters->items;
    if (selected.empty()) return;
    framework::PostEvent(*this, EventID::UseBooster);
    const std::pair<BoosterType, EventID> kinds[] = {
        {BoosterType::Damage, EventID::UseBoosterDamage},
        {BoosterType::Critical, EventID::UseBoosterCritical},
        {BoosterType::Speed, EventID::UseBoosterSpeed},
        {BoosterType::CoinMagnet, EventID::UseBoosterCoinMagnet}};
    for (const auto& [type, event] : kinds)
        if (std::find(selected.begin(), selected.end(), type) != selected.end())
            framework::PostEvent(*this, event);
}

engine::Routine CampaignModeController::ChangeMusic(bool isWin) {
    framework::SoundManager* sounds = Sounds();
    if (!sounds) co_return;
    const UserProfile* profile = ProfileManager::UserProfile();
    const float remembered = profile ? static_cast<float>(profile->musicVolume) : 1.0f;
    for (float volume = remembered - kMusicFadeStep; volume > 0; volume -= kMusicFadeStep) {
        sounds->AdjustMusicVolume(volume);
        co_await engine::WaitRealtime(kMusicFadeStepSeconds);
    }
    sounds = Sounds();
    if (!sounds) co_return;
    sounds->AdjustMusicVolume(remembered);
    sounds->StopMusic();
    const std::string_view piece = isWin ? sv::SOUND_MUSIC_WIN : sv::SOUND_MUSIC_LOSE;
    for (const engine::AudioClipPtr& clip : sounds->MusicClips())
        if (clip && clip->Name() == piece) sounds->PlaySfx(clip);
}

void CampaignModeController::ShowInterstitialAfterStage() {
    CampaignAdverts::ShowInterstitial([](bool finished) {
        engine::Time::SetTimeScale(1);
        UserProfile* profile = ProfileManager::UserProfile();
        if (!finished || !profile || !GameData::playerResources) return;
        if (profile->countRewardInterstitialAds >= sv::VIEW_INTERSTITIAL_LIMIT_REWARD_TIMES) return;
        GameData::playerResources->ReceiveGem(sv::VIEW_INTERSTITIAL_GEM_REWARD);
        if (framework::SoundManager* sounds = Sounds()) sounds->PlaySfx(sv::SOUND_SFX_GET_REWARD);
        profile->countRewardInterstitialAds.Set(profile->countRewardInterstitialAds + 1);
        ProfileManager::SaveAll();
    });
}
