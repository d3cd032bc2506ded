/*
 * Defines the integer-backed enumerations that the data tables, the player records and several
 * events share. Each enumeration is followed by a list of its member names, and some are also
 * declared as the payload of an event. Because the integers are what gets stored, a member's
 * number has to stay the same once data has been written with it; new members take unused numbers.
 */
#pragma once

#include <cstdint>

#include "engine/util/enum_names.h"
#include "framework/event_payload.h"

// The enumerations of the game's data tables and player records. All are written to JSON as
// their integer values and read from the integer or the member name.

enum class Difficulty : int32_t { Normal = 0, Hard = 1, Crazy = 2 };
// The names are listed by hand, here and below each enumeration, so a new member has to be added
// in both places.
ENGINE_ENUM_NAMES(Difficulty, Normal, Hard, Crazy);
// Kept by hand as well. The values run from 0 to 2, so a Difficulty can index an array of this
// size directly.
inline constexpr int kDifficultyCount = 3;
FRAMEWORK_EVENT_PAYLOAD(SelectDifficulty, Difficulty);  // the difficulty button chosen

// There is no map 0.
enum class MapType : int32_t { Map_1_Desert = 1, Map_2_Lab = 2, Map_3_Jungle = 3 };
ENGINE_ENUM_NAMES(MapType, Map_1_Desert, Map_2_Lab, Map_3_Jungle);
// The values run from 1 to 3, so a loop over the maps goes from 1 up to and including this count,
// and an array of this size needs the value minus one: Map_2_Lab is 2 and takes slot 1.
inline constexpr int kMapTypeCount = 3;

// Campaign is the mode GameData starts with and returns to in Clear.
enum class GameMode : int32_t { Campaign = 0, Survival = 1 };
ENGINE_ENUM_NAMES(GameMode, Campaign, Survival);

// The numbers come in blocks with gaps between them: 0 to 5 for currencies and the like, 50 to 54
// for boosters, 100 to 108 for guns, 200 and 201 for grenades, 250 and 251 for melee weapons. A
// new reward can take the next free number of its block without moving the others. The run report
// writes these integers as the reward's "type", so a gem reward appears there as 1.
enum class RewardType : int32_t {
    Coin = 0,
    Gem = 1,
    Exp = 2,
    Stamina = 3,
    Medal = 4,
    TournamentTicket = 5,
    // This block does not follow the order of BoosterType, so subtracting 50 is no conversion.
    // BoosterDamage is 51, which would give 1, and that is BoosterType::Grenade, while Damage is
    // 2. The grenade booster has no reward of its own here.
    BoosterHp = 50,
    BoosterDamage = 51,
    BoosterCoinMagnet = 52,
    BoosterSpeed = 53,
    BoosterCritical = 54,
    GunM4 = 100,
    GunSpread = 101,
    GunScarH = 102,
    GunBullpup = 103,
    GunKamePower = 104,
    GunSniperRifle = 105,
    GunTeslaMini = 106,
    GunLaser = 107,
    GunFlame = 108,
    GrenadeF1 = 200,
    GrenadeTet = 201,
    MeleeWeaponPan = 250,
    MeleeWeaponGuitar = 251,
};
ENGINE_ENUM_NAMES(RewardType, Coin, Gem, Exp, Stamina, Medal, TournamentTicket, BoosterHp,
                  BoosterDamage, BoosterCoinMagnet, BoosterSpeed, BoosterCritical, GunM4, GunSpread,
                  GunScarH, GunBullpup, GunKamePower, GunSniperRifle, GunTeslaMini, GunLaser,
                  GunFlame, GrenadeF1, GrenadeTet, MeleeWeaponPan, MeleeWeaponGuitar);

// None is -1 because 0 is a real booster: a zero-initialised value means Hp, not "no booster".
// None has to be ruled out before a value is used as an index.
enum class BoosterType : int32_t {
    None = -1,
    Hp = 0,
    Grenade = 1,
    Damage = 2,
    CoinMagnet = 3,
    Speed = 4,
    Critical = 5,
};
ENGINE_ENUM_NAMES(BoosterType, None, Hp, Grenade, Damage, CoinMagnet, Speed, Critical);
FRAMEWORK_EVENT_PAYLOAD(UseSupportItemBooster, BoosterType);  // the booster handed to the hero
FRAMEWORK_EVENT_PAYLOAD(BuyBooster, BoosterType);             // one more of it was bought

enum class SkillType : int32_t { Passive = 0, Active = 1 };
ENGINE_ENUM_NAMES(SkillType, Passive, Active);

// Spelled as the skill table spells it.
enum class SkillCatergory : int32_t { Offense = 0, Defense = 1, Utility = 2 };
ENGINE_ENUM_NAMES(SkillCatergory, Offense, Defense, Utility);

enum class RankBenefitType : int32_t { MaxHpPackIngame = 0, BonusCoin = 1, BonusExp = 2 };
ENGINE_ENUM_NAMES(RankBenefitType, MaxHpPackIngame, BonusCoin, BonusExp);

// 3 and 5 are reserved.
enum class WayToObtain : int32_t { Coin = 0, Gem = 1, Medal = 2, DailyQuest = 4 };
// The values skip 3, so DailyQuest is fourth in this list but has the value 4. A position in the
// list must not be taken for the value.
ENGINE_ENUM_NAMES(WayToObtain, Coin, Gem, Medal, DailyQuest);

// The numbers rise from Ducky to Legend without a gap, so comparing them as integers follows the
// order of this list.
enum class TournamentRank : int32_t {
    Ducky = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Platinum = 4,
    Diamond = 5,
    Legend = 6,
};
ENGINE_ENUM_NAMES(TournamentRank, Ducky, Bronze, Silver, Gold, Platinum, Diamond, Legend);
FRAMEWORK_EVENT_PAYLOAD(ClaimTournamentRankReward, TournamentRank);  // the rank claimed

// When the player records are loaded, WorldMap, Booster, ActionInGame, Weapon and Character can be
// marked complete from the player's progress. That step leaves the members from MenuFeatures on
// alone.
enum class TutorialType : int32_t {
    WorldMap = 0,
    Booster = 1,
    ActionInGame = 2,
    Weapon = 3,
    Character = 4,
    MenuFeatures = 5,
    RecommendUpgradeCharacter = 6,
    RecommendUpgradeWeapon = 7,
    FreeGift = 8,
    Mission = 9,
    DropGun = 10,
};
ENGINE_ENUM_NAMES(TutorialType, WorldMap, Booster, ActionInGame, Weapon, Character, MenuFeatures,
                  RecommendUpgradeCharacter, RecommendUpgradeWeapon, FreeGift, Mission, DropGun);

// The range starts at -1, so a value cannot serve directly as an array index. Many names also
// occur in AchievementType under other numbers: KILL_ENEMY is 1 here and 0 there, KILL_ENEMY_TANK
// 13 here and 4 there. A cast between the two types would therefore pick the wrong entry.
enum class DailyQuestType : int32_t {
    PLAY_TOURNAMENT = -1,
    COMPLETE_ALL_QUEST = 0,
    KILL_ENEMY = 1,
    KILL_ENEMY_RIFLE = 2,
    KILL_ENEMY_KNIFE = 3,
    KILL_ENEMY_GRENADE = 4,
    KILL_ENEMY_GENERAL = 5,
    KILL_ENEMY_BY_MELEE_WEAPON = 6,
    KILL_ENEMY_BY_GRENADE = 7,
    SHARE_FACEBOOK = 8,
    GET_FREE_COIN = 9,
    VIEW_ADS_X2_REWARD = 10,
    COMPLETE_STAGE = 11,
    COMPLETE_STAGE_WITH_3_STARS = 12,
    KILL_ENEMY_TANK = 13,
    KILL_FINAL_BOSS = 14,
    GET_CRITICAL_HIT = 15,
    USE_BOOSTER_DAMAGE = 16,
    USE_BOOSTER_SPEED = 17,
    USE_BOOSTER_HP = 18,
    USE_BOOSTER_CRITICAL = 19,
    USE_BOOSTER_COIN_MAGNET = 20,
    // The five BUY_BOOSTER members repeat the order of the USE_BOOSTER members above, each 5
    // higher: USE_BOOSTER_HP is 18 and BUY_BOOSTER_HP is 23. Neither block follows the order of
    // BoosterType.
    BUY_BOOSTER_DAMAGE = 21,
    BUY_BOOSTER_SPEED = 22,
    BUY_BOOSTER_HP = 23,
    BUY_BOOSTER_CRITICAL = 24,
    BUY_BOOSTER_COIN_MAGNET = 25,
    BUY_AMMO = 26,
    BUY_GRENADE = 27,
    PASS_SURVIVAL_WAVE_5 = 28,
    USE_BOOSTER = 29,
};
ENGINE_ENUM_NAMES(DailyQuestType, PLAY_TOURNAMENT, COMPLETE_ALL_QUEST, KILL_ENEMY, KILL_ENEMY_RIFLE,
                  KILL_ENEMY_KNIFE, KILL_ENEMY_GRENADE, KILL_ENEMY_GENERAL,
                  KILL_ENEMY_BY_MELEE_WEAPON, KILL_ENEMY_BY_GRENADE, SHARE_FACEBOOK, GET_FREE_COIN,
                  VIEW_ADS_X2_REWARD, COMPLETE_STAGE, COMPLETE_STAGE_WITH_3_STARS, KILL_ENEMY_TANK,
                  KILL_FINAL_BOSS, GET_CRITICAL_HIT, USE_BOOSTER_DAMAGE, USE_BOOSTER_SPEED,
                  USE_BOOSTER_HP, USE_BOOSTER_CRITICAL, USE_BOOSTER_COIN_MAGNET, BUY_BOOSTER_DAMAGE,
                  BUY_BOOSTER_SPEED, BUY_BOOSTER_HP, BUY_BOOSTER_CRITICAL, BUY_BOOSTER_COIN_MAGNET,
                  BUY_AMMO, BUY_GRENADE, PASS_SURVIVAL_WAVE_5, USE_BOOSTER);

enum class AchievementType : int32_t {
    KILL_ENEMY = 0,
    KILL_ENEMY_HARD_MODE = 1,
    KILL_ENEMY_CRAZY_MODE = 2,
    KILL_ENEMY_AIR = 3,
    KILL_ENEMY_TANK = 4,
    KILL_ENEMY_BY_GUN_M4 = 5,
    KILL_ENEMY_BY_GUN_SCAR_H = 6,
    KILL_ENEMY_BY_GUN_AWP = 7,
    KILL_ENEMY_BY_GUN_FAMAS = 8,
    KILL_ENEMY_BY_GUN_SPREAD = 9,
    KILL_ENEMY_BY_GUN_LASER = 10,
    KILL_ENEMY_BY_GUN_ROCKET_CHASER = 11,
    KILL_ENEMY_BY_GRENADE = 12,
    KILL_ENEMY_BY_MELEE_WEAPON = 13,
    KILL_ENEMY_RIFLE = 14,
    KILL_ENEMY_GENERAL = 15,
    KILL_ENEMY_KNIFE = 16,
    KILL_ENEMY_FIRE = 17,
    KILL_ENEMY_GRENADE = 18,
    KILL_ENEMY_SNIPER = 19,
    KILL_3_ENEMIES_BY_GRENADE_AT_ONCE = 20,
    PLAY_STAGE = 21,
    WIN_STAGE = 22,
    WIN_STAGE_WITHOUT_REVIVING = 23,
    WIN_STAGE_HARD_MODE = 24,
    WIN_STAGE_CRAZY_MODE = 25,
    COMPLETE_ALL_DAILY_QUESTS = 26,
    // Each map takes six numbers: normal, hard and crazy, then the same three for a perfect
    // completion. With the map from 1 and the difficulty from 0, the value is 27 + 6 * (map - 1) +
    // difficulty, plus 3 for perfect. Map 2 on hard and perfect gives 27 + 6 + 1 + 3 = 37. Map 3
    // has no members, and the formula would give 39 for it, which is KILL_FINAL_BOSS.
    COMPLETE_MAP_1_NORMAL = 27,
    COMPLETE_MAP_1_HARD = 28,
    COMPLETE_MAP_1_CRAZY = 29,
    COMPLETE_MAP_1_NORMAL_PERFECT = 30,
    COMPLETE_MAP_1_HARD_PERFECT = 31,
    COMPLETE_MAP_1_CRAZY_PERFECT = 32,
    COMPLETE_MAP_2_NORMAL = 33,
    COMPLETE_MAP_2_HARD = 34,
    COMPLETE_MAP_2_CRAZY = 35,
    COMPLETE_MAP_2_NORMAL_PERFECT = 36,
    COMPLETE_MAP_2_HARD_PERFECT = 37,
    COMPLETE_MAP_2_CRAZY_PERFECT = 38,
    KILL_FINAL_BOSS = 39,
    KILL_FINAL_BOSS_HARD_MODE = 40,
    KILL_FINAL_BOSS_CRAZY_MODE = 41,
    OWN_NORMAL_GUN = 42,
    OWN_SPECIAL_GUN = 43,
    RANK_REACH_LEVEL = 44,
    // Critical comes before Hp here, the other way round from DailyQuestType, so a fixed offset
    // does not turn one block into the other. Damage is 45 against 16 there, a difference of 29,
    // but Hp is 48 against 18, a difference of 30.
    USE_BOOSTER_DAMAGE = 45,
    USE_BOOSTER_SPEED = 46,
    USE_BOOSTER_CRITICAL = 47,
    USE_BOOSTER_HP = 48,
    USE_BOOSTER_COIN_MAGNET = 49,
    VIEW_ADS_X2_REWARD = 50,
    GET_FREE_COIN = 51,
};
ENGINE_ENUM_NAMES(AchievementType, KILL_ENEMY, KILL_ENEMY_HARD_MODE, KILL_ENEMY_CRAZY_MODE,
                  KILL_ENEMY_AIR, KILL_ENEMY_TANK, KILL_ENEMY_BY_GUN_M4, KILL_ENEMY_BY_GUN_SCAR_H,
                  KILL_ENEMY_BY_GUN_AWP, KILL_ENEMY_BY_GUN_FAMAS, KILL_ENEMY_BY_GUN_SPREAD,
                  KILL_ENEMY_BY_GUN_LASER, KILL_ENEMY_BY_GUN_ROCKET_CHASER, KILL_ENEMY_BY_GRENADE,
                  KILL_ENEMY_BY_MELEE_WEAPON, KILL_ENEMY_RIFLE, KILL_ENEMY_GENERAL,
                  KILL_ENEMY_KNIFE, KILL_ENEMY_FIRE, KILL_ENEMY_GRENADE, KILL_ENEMY_SNIPER,
                  KILL_3_ENEMIES_BY_GRENADE_AT_ONCE, PLAY_STAGE, WIN_STAGE,
                  WIN_STAGE_WITHOUT_REVIVING, WIN_STAGE_HARD_MODE, WIN_STAGE_CRAZY_MODE,
                  COMPLETE_ALL_DAILY_QUESTS, COMPLETE_MAP_1_NORMAL, COMPLETE_MAP_1_HARD,
                  COMPLETE_MAP_1_CRAZY, COMPLETE_MAP_1_NORMAL_PERFECT, COMPLETE_MAP_1_HARD_PERFECT,
                  COMPLETE_MAP_1_CRAZY_PERFECT, COMPLETE_MAP_2_NORMAL, COMPLETE_MAP_2_HARD,
                  COMPLETE_MAP_2_CRAZY, COMPLETE_MAP_2_NORMAL_PERFECT, COMPLETE_MAP_2_HARD_PERFECT,
                  COMPLETE_MAP_2_CRAZY_PERFECT, KILL_FINAL_BOSS, KILL_FINAL_BOSS_HARD_MODE,
                  KILL_FINAL_BOSS_CRAZY_MODE, OWN_NORMAL_GUN, OWN_SPECIAL_GUN, RANK_REACH_LEVEL,
                  USE_BOOSTER_DAMAGE, USE_BOOSTER_SPEED, USE_BOOSTER_CRITICAL, USE_BOOSTER_HP,
                  USE_BOOSTER_COIN_MAGNET, VIEW_ADS_X2_REWARD, GET_FREE_COIN);

// Grade of a weapon stat on the upgrade screens, C lowest.
enum class WeaponStatsGrade : int32_t {
    // The numbers rise with the grade, so an integer comparison ranks them: Grade_S (3) is above
    // Grade_A (2). A zero-initialised grade is Grade_C.
    Grade_C = 0,
    Grade_B = 1,
    Grade_A = 2,
    Grade_S = 3,
    Grade_SS = 4
};
ENGINE_ENUM_NAMES(WeaponStatsGrade, Grade_C, Grade_B, Grade_A, Grade_S, Grade_SS);
