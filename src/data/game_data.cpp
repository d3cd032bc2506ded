/*
 * Looks up the gem value of a gun and puts the process-wide game data back to its starting state.
 * Both functions work on the static members of GameData, so after Clear the lookup finds nothing
 * until the tables are loaded again.
 */
#include "data/game_data.h"

std::optional<int32_t> GameData::GetGunValueGem(int32_t gunId) {
    // An unloaded table and a gun missing from it give the same empty result.
    if (!gunValueGem) return std::nullopt;
    const auto it = gunValueGem->find(gunId);
    if (it == gunValueGem->end()) return std::nullopt;
    return it->second;
}

void GameData::Clear() {
    // These values repeat the initialisers in the class and have to change with them.
    mode = GameMode::Campaign;
    currentStage = {};
    isAutoFire = false;
    isAutoCollectCoin = false;
    isUseRevive = false;
    isShowingTutorial = false;
    playerTournamentData = {};
    survivalUsingBooster = BoosterType::None;
    durationNextGift = 0;
    timeCloseFreeGift = 0;

    // Resetting destroys the contents, so references into a table or record taken earlier dangle.
    // It also makes LoadTable read the tables again.
    rankNames.reset();
    gunValueGem.reset();
    campaignStageLevelData.reset();
    tournamentTopRankRewards.reset();
    staticGunData.reset();
    staticGrenadeData.reset();
    staticMeleeWeaponData.reset();
    staticCampaignStageData.reset();
    staticCampaignBoxRewardData.reset();
    staticRecommendGunData.reset();
    staticRamboData.reset();
    staticRamboSkillData.reset();
    staticBoosterData.reset();
    staticDailyQuestData.reset();
    staticAchievementData.reset();
    staticRankData.reset();
    staticFreeGiftData.reset();
    staticTournamentRankData.reset();

    playerProfile.reset();
    playerResources.reset();
    playerRambos.reset();
    playerRamboSkills.reset();
    playerGuns.reset();
    playerGrenades.reset();
    playerMeleeWeapons.reset();
    playerCampaignProgress.reset();
    playerCampaignStageProgress.reset();
    playerCampaignPerfectProgress.reset();
    playerCampaignRewardProgress.reset();
    playerBoosters.reset();
    selectingBoosters.reset();
    playerDailyQuests.reset();
    playerAchievements.reset();
    playerTutorials.reset();
}
