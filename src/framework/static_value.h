/*
 * Supplies compile-time constants that other code reads by name, so a tag, price or path is
 * spelled in one place. There is no state and no call order. Each value is inline constexpr, which
 * lets any number of source files include the header and still share one definition. The texts are
 * keys matched against data elsewhere, so changing one here means changing the matching asset,
 * tag, layer or scene too. Near the end, two arrays gather the sound names declared above them,
 * for code that has to walk through them.
 */
#pragma once

#include <array>

#include "engine/core/math.h"

// Constants shared by every subsystem: tags, layer names, scene names, ids, prices, resource
// folders and sound names.
namespace framework::StaticValue {

// Input axes and the stick thresholds of the hero's movement.
inline constexpr const char* JOYSTICK_HORIZONTAL = "Horizontal";
inline constexpr const char* JOYSTICK_VERTICAL = "Vertical";
inline constexpr float HORIZONTAL_VALUE_CHANGE = 0.25f;
// Kept apart from the horizontal threshold, although both are 0.25 now, so that one axis can be
// tuned without the other.
inline constexpr float VERTICAL_VALUE_CHANGE = 0.25f;

// Tags
inline constexpr const char* TAG_NONE = "Untagged";
// Tags are plain text, so case and spaces count: "Destructible Obstacle" has a space and two
// capitals, and "Get out Vehicle" has a small "o". A misspelled copy in other code would still
// compile and simply not match.
inline constexpr const char* TAG_MAP = "Map";
inline constexpr const char* TAG_PLAYER = "Player";
inline constexpr const char* TAG_ENEMY = "Enemy";
inline constexpr const char* TAG_DESTRUCTIBLE_OBSTACLE = "Destructible Obstacle";
// The two bullet tags have the same text as the two bullet layer names below. They are separate
// constants, so renaming a tag leaves the layer as it was.
inline constexpr const char* TAG_BULLET_RAMBO = "Bullet Rambo";
inline constexpr const char* TAG_BULLET_ENEMY = "Bullet Enemy";
inline constexpr const char* TAG_FINISH = "Finish";
inline constexpr const char* TAG_ENEMY_BODY_PART = "Enemy Body Part";
inline constexpr const char* TAG_GETOUT_VEHICLE = "Get out Vehicle";
// Upper floors that skill bombs fall through.
inline constexpr const char* TAG_GROUND_UPSTAIRS = "Ground Upstairs";

// Layer names; their numbers come from the physics layer table, looked up once.
inline constexpr int LAYER_DEFAULT = 0;
// Unlike LAYER_DEFAULT, which is already a number, these are names and must go through the layer
// table before they can serve as a layer index or in a mask.
inline constexpr const char* LAYER_NAME_OBSTACLE = "Obstacle";
inline constexpr const char* LAYER_NAME_GROUND = "Ground";
inline constexpr const char* LAYER_NAME_BODY_ENEMY = "Body Enemy";
inline constexpr const char* LAYER_NAME_FOOT_ENEMY = "Foot Enemy";
inline constexpr const char* LAYER_NAME_VEHICLE_ENEMY = "Vehicle Enemy";
inline constexpr const char* LAYER_NAME_BULLET_RAMBO = "Bullet Rambo";
inline constexpr const char* LAYER_NAME_BULLET_ENEMY = "Bullet Enemy";

// Scenes
inline constexpr const char* SCENE_LOADING = "Loading";
// Written as one word with a capital P, unlike the spaced tag and layer names.
inline constexpr const char* SCENE_GAME_PLAY = "GamePlay";
inline constexpr const char* SCENE_LOGIN = "Login";
inline constexpr const char* SCENE_MENU = "Menu";

// Map names
inline constexpr const char* NAME_MAP_1_DESERT = "STORM DESERT";
inline constexpr const char* NAME_MAP_2_LAB = "MUTANT LAB";
inline constexpr const char* NAME_MAP_3_JUNGLE = "SILENT JUNGLE";

// Ids
inline constexpr int FIRST_RAMBO_ID = 0;
// The ids sit in separate blocks: bosses from 1000 to 1005, grenades 500 and 501, melee weapons
// 600 to 602. A new entry should take an unused number in its own block, so that an id still tells
// its kind.
inline constexpr int ID_BOSS_MEGATRON = 1000;
inline constexpr int ID_BOSS_MEGATANK = 1001;
inline constexpr int ID_BOSS_VENOM = 1002;
inline constexpr int ID_BOSS_SUBMARINE = 1003;
inline constexpr int ID_BOSS_PROFESSOR = 1004;
inline constexpr int ID_BOSS_MONKEY = 1005;
inline constexpr int GRENADE_ID_F1 = 500;
inline constexpr int GRENADE_ID_TET_HOLIDAY = 501;
inline constexpr int MELEE_WEAPON_ID_KNIFE = 600;
inline constexpr int MELEE_WEAPON_ID_PAN = 601;
inline constexpr int MELEE_WEAPON_ID_GUITAR = 602;

// Enemy levels
inline constexpr int LEVEL_INCREASE_MODE_HARD = 2;
inline constexpr int LEVEL_INCREASE_MODE_CRAZY = 7;
// Nothing here applies this cap. A level of 15 raised by LEVEL_INCREASE_MODE_CRAZY makes 22, so
// the code that adds the increase has to hold the result at 20.
inline constexpr int MAX_LEVEL_ENEMY = 20;

// Prices and limits
inline constexpr int COST_REVIVE_BY_GEM = 30;
inline constexpr int COST_GEM_PER_POINT_RESET = 30;
inline constexpr int SHARE_FACEBOOK_GEM_REWARD = 5;
inline constexpr int SHARE_FACEBOOK_LIMIT_TIMES = 5;
inline constexpr int VIEW_INTERSTITIAL_GEM_REWARD = 5;
inline constexpr int VIEW_INTERSTITIAL_LIMIT_REWARD_TIMES = 10;
// The entrance numbers belong together: 5 at most, less 2 free ones, leaves 3 paid entrances, and
// there is one price for each of them (75, 150, 300, doubling each time). Raising the maximum to 6
// would need a sixth price, and a third free entrance would leave the first price without a use.
inline constexpr int TOURNAMENT_FREE_ENTRANCE = 2;
inline constexpr int TOURNAMENT_MAX_ENTRANCE = 5;
inline constexpr int COST_ENTRANCE_TOURNAMENT_3RD = 75;
inline constexpr int COST_ENTRANCE_TOURNAMENT_4TH = 150;
inline constexpr int COST_ENTRANCE_TOURNAMENT_5TH = 300;
// The support item prices are bare numbers. Their names give no currency, unlike
// COST_REVIVE_BY_GEM, so the caller has to know which balance it charges.
inline constexpr int COST_SUPPORT_ITEM_HP = 40;
inline constexpr int COST_SUPPORT_ITEM_BOMB = 20;
inline constexpr int COST_SUPPORT_ITEM_GRENADE = 5000;
inline constexpr int SUPPORT_ITEM_GRENADE_INCREASE = 10;

// Resource folders
inline constexpr const char* PATH_RAMBO = "Rambo/";
// The folder paths end in a slash so that a file name can be appended directly: PATH_GUN plus "x"
// gives "Gun/x". Dropping the slash would run folder and name together.
inline constexpr const char* PATH_MAP = "Map/";
inline constexpr const char* PATH_GUN = "Gun/";
inline constexpr const char* PATH_GRENADE = "Grenade/";
inline constexpr const char* PATH_MELEE_WEAPON = "Melee Weapon/";
inline constexpr const char* PATH_GUN_PREVIEW = "Gun Preview/";
inline constexpr const char* PATH_GRENADE_PREVIEW = "Grenade Preview/";
inline constexpr const char* PATH_MELEE_WEAPON_PREVIEW = "Melee Weapon Preview/";
inline constexpr const char* PATH_SPRITE_GUN = "Sprites/Gun/";
inline constexpr const char* PATH_SPRITE_GRENADE = "Sprites/Grenade/";
inline constexpr const char* PATH_SPRITE_MELEE_WEAPON = "Sprites/Melee Weapon/";
inline constexpr const char* PATH_SPRITE_ENEMY_ICON = "Sprites/Enemy Icon/";
inline constexpr const char* PATH_SPRITE_SKILL_LOCK = "Sprites/Skill Lock/";
inline constexpr const char* PATH_SPRITE_SKILL_UNLOCK = "Sprites/Skill Unlock/";
inline constexpr const char* PATH_SPRITE_RANK_ICON = "Sprites/Rank Icon/";
inline constexpr const char* PATH_SPRITE_TOURNAMENT_RANK_ICON = "Sprites/Tournament Rank Icon/";
// Booster icons of the HUD and the pre-stage sheet, by BoosterType number ("Art/Hud/booster_2").
inline constexpr const char* PATH_SPRITE_BOOSTER_ICON = "Art/Hud/booster_";
// The two trigger points are complete object paths, not folders, so nothing is appended to them.
inline constexpr const char* PATH_TRIGGER_POINT_BOMBER = "Objects/trigger_point_bomber";
inline constexpr const char* PATH_TRIGGER_POINT_HELICOPTER = "Objects/trigger_point_helicopter";

// Sounds
inline constexpr const char* SOUND_MUSIC_MENU = "music_menu";
inline constexpr const char* SOUND_MUSIC_MAP_1 = "music_map_1";
inline constexpr const char* SOUND_MUSIC_MAP_2 = "music_map_2";
inline constexpr const char* SOUND_MUSIC_MAP_3 = "music_map_3";
inline constexpr const char* SOUND_MUSIC_BOSS = "music_boss";
inline constexpr const char* SOUND_MUSIC_SURVIVAL = "music_survival";
inline constexpr const char* SOUND_MUSIC_WIN = "music_win";
inline constexpr const char* SOUND_MUSIC_LOSE = "music_lose";
inline constexpr const char* SOUND_SFX_CARTOUCHE = "sfx_cartouche";
inline constexpr const char* SOUND_SFX_EXPLOSIVE = "sfx_explosive";
inline constexpr const char* SOUND_SFX_THROW_GRENADE = "sfx_throw_grenade";
inline constexpr const char* SOUND_SFX_MILITARY_ALARM = "sfx_military_alarm";
inline constexpr const char* SOUND_SFX_WARNING = "sfx_warning";
inline constexpr const char* SOUND_SFX_DOOR_OPEN = "sfx_door_open";
inline constexpr const char* SOUND_SFX_DOOR_CLOSE = "sfx_door_close";
inline constexpr const char* SOUND_SFX_TRIGGER_WATER = "sfx_trigger_water";
inline constexpr const char* SOUND_SFX_PLANE_MOVE = "sfx_plane_move";
inline constexpr const char* SOUND_SFX_VOICE_VICTORY = "sfx_voice_victory";
inline constexpr const char* SOUND_SFX_VOICE_GAME_OVER = "sfx_voice_game_over";
inline constexpr const char* SOUND_SFX_TEXT_TYPING = "sfx_text_typing";
inline constexpr const char* SOUND_SFX_GET_REWARD = "sfx_get_reward";
inline constexpr const char* SOUND_SFX_PURCHASE_SUCCESS = "sfx_purchase_success";
inline constexpr const char* SOUND_SFX_SHOW_DIALOG = "sfx_show_dialog";
inline constexpr const char* SOUND_SFX_UPGRADE_SUCCESS = "sfx_upgrade_success";
inline constexpr const char* SOUND_SFX_SHOW_DAILY_GIFT = "sfx_show_daily_gift";
inline constexpr const char* SOUND_SFX_EQUIP_WEAPON = "sfx_equip_weapon";
inline constexpr const char* SOUND_SFX_START_MISSION = "sfx_start_mission";
// The constant spells the count as a word while the sound name uses a digit, so the text cannot be
// derived from the constant's name.
inline constexpr const char* SOUND_SFX_ONE_STAR = "sfx_get_1_star";
inline constexpr const char* SOUND_SFX_TWO_STAR = "sfx_get_2_star";
inline constexpr const char* SOUND_SFX_THREE_STAR = "sfx_get_3_star";
inline constexpr const char* SOUND_SFX_CRITICAL_HIT = "sfx_critical_hit";
// The size is written out and has to follow the list. One initializer too many does not compile,
// but one too few does, and leaves a null pointer as the last element for whoever walks the array.
inline constexpr std::array<const char*, 8> kMusicNames = {
    SOUND_MUSIC_MENU, SOUND_MUSIC_MAP_1,    SOUND_MUSIC_MAP_2, SOUND_MUSIC_MAP_3,
    SOUND_MUSIC_BOSS, SOUND_MUSIC_SURVIVAL, SOUND_MUSIC_WIN,   SOUND_MUSIC_LOSE};
// The same rule holds for these 23 names. A sound constant added above is not listed until it is
// entered here as well. SoundManager's own click sound, "sfx_click", is not among them.
inline constexpr std::array<const char*, 23> kSfxNames = {
    SOUND_SFX_CARTOUCHE,       SOUND_SFX_EXPLOSIVE,        SOUND_SFX_THROW_GRENADE,
    SOUND_SFX_MILITARY_ALARM,  SOUND_SFX_WARNING,          SOUND_SFX_DOOR_OPEN,
    SOUND_SFX_DOOR_CLOSE,      SOUND_SFX_TRIGGER_WATER,    SOUND_SFX_PLANE_MOVE,
    SOUND_SFX_VOICE_VICTORY,   SOUND_SFX_VOICE_GAME_OVER,  SOUND_SFX_TEXT_TYPING,
    SOUND_SFX_GET_REWARD,      SOUND_SFX_PURCHASE_SUCCESS, SOUND_SFX_SHOW_DIALOG,
    SOUND_SFX_UPGRADE_SUCCESS, SOUND_SFX_SHOW_DAILY_GIFT,  SOUND_SFX_EQUIP_WEAPON,
    SOUND_SFX_START_MISSION,   SOUND_SFX_ONE_STAR,         SOUND_SFX_TWO_STAR,
    SOUND_SFX_THREE_STAR,      SOUND_SFX_CRITICAL_HIT};
// Shared waits, in seconds.
inline constexpr float waitHalfSec = 0.5f;
inline constexpr float waitOneSec = 1.0f;
inline constexpr float waitTwoSec = 2.0f;

// Price labels the player cannot afford.
inline constexpr engine::Color colorNotEnoughMoney{0.96f, 0.18f, 0.38f, 1};
// The same shade as colorNotEnoughMoney, given in bytes: 245/255, 45/255 and 98/255 round to 0.96,
// 0.18 and 0.38. Change both together, or the price labels will differ in colour.
inline constexpr engine::Color color32NotEnoughMoney = engine::Color::FromRgba8(245, 45, 98, 255);

// The date stored before any real one (9 November 1991), in the stored ISO form.
inline constexpr const char* defaultDate = "1991-11-09T00:00:00Z";

}  // namespace framework::StaticValue
