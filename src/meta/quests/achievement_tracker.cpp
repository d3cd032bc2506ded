#include "meta/quests/achievement_tracker.h"

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/enum_names.h"
#include "meta/quests/run_end.h"

AchievementTracker& AchievementTracker::Create(engine::Scene& scene) {
    return scene.CreateObject("AchievementTracker").AddComponent<AchievementTracker>();
}

void AchievementTracker::OnFirstAwake() {
    loadedListener_ = engine::Engine::Current().Scenes().AddLoadedListener(
        [this](engine::Scene&) { OnSceneLoaded(); });
}

void AchievementTracker::OnDestroy() {
    subscriptions_.Clear();
    if (loadedListener_ && engine::Engine::Exists())
        engine::Engine::Current().Scenes().RemoveLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void AchievementTracker::OnSceneLoaded() {
    if (!started_ && GameData::playerAchievements) {
        started_ = true;
        CreateAchievements();
    }
    if (started_) Init();
}

void AchievementTracker::CreateAchievements() {
    for (const auto& achievement : achievements_) {
        if (!achievement) continue;
        achievement->Unsubscribe();
        scene().Destroy(achievement->gameObject());
    }
    achievements_.clear();
    for (const AchievementTemplate& from : AchievementTemplates()) {
        engine::GameObject& object = scene().CreateObject(
            std::string(engine::EnumName(from.type).value_or("Quest")), &transform());
        BaseAchievement& achievement = from.create(object);
        achievement.SetProgressToDefault();
        achievements_.emplace_back(achievement);
    }
}

void AchievementTracker::Init() {
    for (const auto& achievement : achievements_) {
        if (!achievement) continue;
        if (achievement->IsAlreadyCompleted()) {
            achievement->Unsubscribe();
            continue;
        }
        achievement->Init();
        achievement->SetProgressToDefault();
    }
    subscriptions_.Clear();
    ListenForRunEnd(subscriptions_, *this, [this] { Save(); });
}

void AchievementTracker::SetProgressToDefault() {
    for (const auto& achievement : achievements_)
        if (achievement) achievement->SetProgressToDefault();
}

void AchievementTracker::Save() {
    if (!GameData::playerAchievements) return;
    for (const auto& achievement : achievements_)
        if (achievement && achievement->IsCounting()) achievement->Save();
    GameData::playerAchievements->Save();
}

BaseAchievement* AchievementTracker::Find(AchievementType type) const {
    for (const auto& achievement : achievements_)
        if (achievement && achievement->type == type) return achievement.Get();
    return nullptr;
}
