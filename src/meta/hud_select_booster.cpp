/*
 * Builds the sheet shown before a stage and carries out what its buttons ask. Create lays out the
 * widgets once and leaves them hidden; showing the sheet runs OnEnable, whose Refresh reads the
 * profile, purse, boosters and gun again, so the texts come from GameData and not from a copy kept
 * here. Purse events run the same Refresh while the sheet is shown. The chosen boosters live in
 * GameData::selectingBoosters, reached through Choice(), while LoadSpecialGun caches the gun's id,
 * full ammunition and refill price for BuyFullAmmo. Starting the stage spends and saves the choice
 * before it posts the event.
 */
#include "meta/hud_select_booster.h"

#include <algorithm>
#include <string>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

// Side of a booster cell and the space between two of them, in canvas units; Create centres the
// row from these.
constexpr float kCell = 130, kGap = 16;
const Color kFull = Color::White();

// Normal is green and Hard orange; every other difficulty falls to the red default.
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

// Creates the stored choice on first use, so callers need no null check. The result is a reference
// into GameData, so a change made through it changes the choice itself.
std::vector<BoosterType>& Choice() {
    if (!GameData::selectingBoosters) GameData::selectingBoosters.emplace();
    return GameData::selectingBoosters->items;
}

// A missing purse counts as 0 coins: prices above 0 then show in the warning colour and the refill
// cannot be pressed.
int32_t Coins() {
    return GameData::playerResources ? GameData::playerResources->coin : 0;
}

}  // namespace

// Built once and kept for the whole run, so the returned reference stays valid. Create makes one
// button per entry, in this order, from left to right.
const std::vector<BoosterType>& HudSelectBooster::Offered() {
    static const std::vector<BoosterType> kinds{BoosterType::Hp,     BoosterType::Grenade,
                                                BoosterType::Damage, BoosterType::CoinMagnet,
                                                BoosterType::Speed,  BoosterType::Critical};
    return kinds;
}

HudSelectBooster& HudSelectBooster::Create(Scene& scene, Transform& parent,
                                           std::function<void()> onHome) {
    auto& shade = ub::Panel(scene, parent, "Hud Select Booster", Color{0, 0, 0, 0.6f});
    shade.SetBlocksInput(true);
    auto& sheet = shade.gameObject().AddComponent<HudSelectBooster>();
    sheet.onHome_ = std::move(onHome);
    // The button callbacks hold this Ref and test it before each call, so a press that comes after
    // the sheet is destroyed does nothing.
    Ref<HudSelectBooster> self(sheet);

    auto& box =
        ub::Picture(scene, shade.transform(), "Box", "Art/Menu/sheet", {0.5f, 0.5f}, {1040, 700});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    sheet.stage_ =
        Ref<ui::Text>(ub::Label(scene, b, "Stage", "", 46, {0.5f, 0}, {600, 56}, {0, 22}));
    sheet.difficulty_ =
        Ref<ui::Text>(ub::Label(scene, b, "Difficulty", "", 28, {0.5f, 0}, {600, 34}, {0, 78}));
    // The hero's level and grenades on the left, the purse on the right.
    sheet.level_ = Ref<ui::Text>(ub::Label(scene, b, "Level", "", 28, {0, 0}, {150, 40}, {40, 124},
                                           ui::TextAnchor::MiddleLeft));
    ub::Picture(scene, b, "Grenade Icon", "Art/Hud/icon_grenade", {0, 0}, {40, 40}, {190, 124});
    sheet.grenades_ = Ref<ui::Text>(ub::Label(scene, b, "Grenades", "", 28, {0, 0}, {110, 40},
                                              {236, 124}, ui::TextAnchor::MiddleLeft));
    ub::Picture(scene, b, "Coin Icon", "Sprites/Reward Icon/reward_coin", {1, 0}, {40, 40},
                {-330, 124});
    sheet.coins_ = Ref<ui::Text>(ub::Label(scene, b, "Coins", "", 28, {1, 0}, {140, 40},
                                           {-186, 124}, ui::TextAnchor::MiddleLeft));
    ub::Picture(scene, b, "Gem Icon", "Sprites/Reward Icon/reward_gem", {1, 0}, {40, 40},
                {-142, 124});
    sheet.gems_ = Ref<ui::Text>(ub::Label(scene, b, "Gems", "", 28, {1, 0}, {90, 40}, {-40, 124},
                                          ui::TextAnchor::MiddleLeft));
    ub::Label(scene, b, "Boosters Title", "CHOOSE YOUR BOOSTERS", 28, {0.5f, 0}, {700, 40},
              {0, 176});

    const auto& kinds = Offered();
    // Cells plus the gaps between them: six kinds give 6 * 130 + 5 * 16 = 860. The first centre is
    // then at -430 + 65 = -365, each next one 146 further, and the last at 365, so the row is
    // centred on the box.
    const float width = kinds.size() * kCell + (kinds.size() - 1) * kGap;
    for (size_t i = 0; i < kinds.size(); ++i)
        sheet.buttons_.emplace_back(BoosterButton::Create(
            scene, b, kinds[i], {-width / 2 + kCell / 2 + i * (kCell + kGap), 222}));
    sheet.boosterName_ =
        Ref<ui::Text>(ub::Label(scene, b, "Booster Name", "", 26, {0.5f, 0}, {900, 32}, {0, 398}));
    sheet.boosterName_->SetColor(Color::FromRgba8(255, 214, 92));
    sheet.boosterDescription_ =
        Ref<ui::Text>(ub::Label(scene, b, "Booster Description",
                                "Buy boosters with coins; choose the ones to take into the stage.",
                                22, {0.5f, 0}, {900, 30}, {0, 432}));

    // The special gun and its refill.
    ui::RectTransform& gun = ui::CreateUiObject(scene, "Special Gun", b);
    gun.Place({0.5f, 0}, {760, 84}, {0, 476});
    sheet.gunBlock_ = Ref<GameObject>(gun.gameObject());
    auto& gunFrame = gun.gameObject().AddComponent<ui::Image>("Art/Menu/pill");
    gunFrame.SetRaycastTarget(false);
    sheet.gunPicture_ = Ref<ui::Image>(
        ub::Picture(scene, gun.transform(), "Picture", "", {0, 0.5f}, {170, 70}, {20, 0}));
    sheet.ammo_ = Ref<ui::Text>(ub::Label(scene, gun.transform(), "Ammo", "", 28, {0, 0.5f},
                                          {230, 40}, {200, 0}, ui::TextAnchor::MiddleLeft));
    auto& refill = ub::TextButton(
        scene, gun.transform(), "Refill", "", {1, 0.5f}, {260, 64}, {-14, 0},
        [self] {
            if (self) self->BuyFullAmmo();
        },
        Color::FromRgba8(80, 170, 70));
    ub::Label(scene, refill.transform(), "Title", "REFILL", 24, {0, 0.5f}, {110, 40}, {14, 0},
              ui::TextAnchor::MiddleLeft);
    ub::Picture(scene, refill.transform(), "Coin", "Sprites/Reward Icon/reward_coin", {0, 0.5f},
                {32, 32}, {120, 0});
    sheet.refillPrice_ =
        Ref<ui::Text>(ub::Label(scene, refill.transform(), "Price", "", 24, {1, 0.5f}, {100, 40},
                                {-12, 0}, ui::TextAnchor::MiddleRight));
    sheet.refill_ = Ref<ui::Button>(refill);
    // Stands on the same spot and has the same size as the gun block. LoadSpecialGun shows exactly
    // one of the two, so they do not overlap on screen.
    sheet.noGun_ = Ref<GameObject>(ub::Label(scene, b, "No Special Gun", "NO SPECIAL GUN EQUIPPED",
                                             24, {0.5f, 0}, {760, 84}, {0, 476})
                                       .gameObject());
    sheet.noGun_->GetComponent<ui::Text>()->SetColor(Color::FromRgba8(170, 176, 190));

    ub::TextButton(
        scene, b, "Home", "HOME", {0.5f, 1}, {220, 76}, {-200, -22},
        [self] {
            if (self) self->Home();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    auto& start =
        ub::TextButton(scene, b, "Start", "START", {0.5f, 1}, {300, 84}, {130, -18}, [self] {
            if (self) self->ClosePowerUpAndStartGame();
        });
    // Keyboard and gamepad players land on START; back is HOME.
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    // START is the default focus, while back goes through the same Home() as the HOME button, so
    // both ways out behave alike.
    scope.SetDefault(&start);
    scope.SetBackAction([self] {
        if (self) self->Home();
    });
    // Hidden only once everything is built. Activating the object later triggers OnEnable, which
    // fills the texts left empty above.
    shade.gameObject().SetActive(false);
    return sheet;
}

void HudSelectBooster::Awake() {
    // Any change of the purse recolours the prices and the refill.
    auto refresh = [this](int32_t) {
        // A change that comes while the sheet is hidden can be skipped, because OnEnable refreshes
        // everything at the next showing.
        if (gameObject().ActiveSelf()) Refresh();
    };
    framework::RegisterListener<EventID::ConsumeCoin>(*this, refresh);
    framework::RegisterListener<EventID::ReceiveCoin>(*this, refresh);
    framework::RegisterListener<EventID::SelectBooster>(
        *this, [this](const StaticBoosterData& data) {
            // The name and description follow the booster in the event, and then every button
            // updates its highlight, so the one picked before can drop its mark.
            if (boosterName_) boosterName_->SetText(data.boosterName);
            if (boosterDescription_) boosterDescription_->SetText(data.description);
            for (const auto& button : buttons_)
                if (button) button->Highlight();
        });
}

void HudSelectBooster::OnEnable() {
    Refresh();
}

// Tests each widget and each data source before use. Create adds this component before it builds
// the widgets, so a refresh that came that early would pass over the empty references.
void HudSelectBooster::Refresh() {
    const bool campaign = GameData::mode == GameMode::Campaign;
    if (stage_) {
        // Stage and difficulty are shown in campaign mode only. Their texts are set in any mode,
        // which does no harm while they are hidden.
        stage_->gameObject().SetActive(campaign);
        stage_->SetText("STAGE " + GameData::currentStage.id);
    }
    if (difficulty_) {
        difficulty_->gameObject().SetActive(campaign);
        // A difficulty without a name gives an empty text.
        difficulty_->SetText(
            ToUpperInvariant(EnumName(GameData::currentStage.difficulty).value_or("")));
        difficulty_->SetColor(DifficultyColor(GameData::currentStage.difficulty));
    }
    const UserProfile* profile = ProfileManager::UserProfile();
    if (level_) {
        // Without a profile, a hero table or an entry for the hero, the label reads "Lv: 0".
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
    if (coins_) coins_->SetText(Format("{0:n0}", Coins()));
    if (gems_)
        gems_->SetText(
            Format("{0:n0}", GameData::playerResources ? GameData::playerResources->gem : 0));
    for (const auto& button : buttons_)
        if (button) button->Load();
    LoadSpecialGun();
}

// Recomputes all that the gun block shows and the two numbers BuyFullAmmo relies on. Run it after
// any change to the gun, its ammunition or the purse, or the price and the button state go stale.
void HudSelectBooster::LoadSpecialGun() {
    const UserProfile* profile = ProfileManager::UserProfile();
    gunId_ = profile ? profile->gunSpecialId.data() : -1;
    // The id must also exist in the static table. A missing profile gives -1, which fails the
    // first test.
    const bool has = gunId_ >= 0 && GameData::playerGuns && GameData::staticGunData &&
                     GameData::staticGunData->Contains(gunId_);
    if (gunBlock_) gunBlock_->SetActive(has);
    if (noGun_) noGun_->SetActive(!has);
    if (!has) {
        // Zeroed so that no price of an earlier gun remains; BuyFullAmmo then stops at its first
        // check.
        maxAmmo_ = costBuyFullAmmo_ = 0;
        return;
    }
    const int32_t level = GameData::playerGuns->GetGunLevel(gunId_);
    const auto stats = GameData::staticGunData->GetBaseStats(gunId_, level);
    maxAmmo_ = stats ? stats->Ammo() : 0;
    const int32_t current = GameData::playerGuns->GetGunAmmo(gunId_);
    const auto record = GameData::staticGunData->GetData(gunId_);
    // Price per round times the rounds missing: at 3 coins a round with 40 of 100 left, 3 * 60 =
    // 180. The max keeps the cost at 0 when the gun holds more than its full amount.
    costBuyFullAmmo_ = (record ? record->ammoPrice : 0) * std::max(0, maxAmmo_ - current);
    if (gunPicture_) gunPicture_->SetDrawable(sv::PATH_SPRITE_GUN + std::to_string(gunId_));
    if (ammo_) {
        ammo_->SetText(Format("AMMO {0:n0}/{1:n0}", current, maxAmmo_));
        ammo_->SetColor(current >= maxAmmo_ ? kFull : BoosterWarningColor());
    }
    if (refillPrice_) {
        refillPrice_->SetText(Format("{0:n0}", costBuyFullAmmo_));
        refillPrice_->SetColor(Coins() < costBuyFullAmmo_ ? BoosterWarningColor() : kFull);
    }
    // A full gun costs 0, so the button stays enabled and a press reaches the toast in
    // BuyFullAmmo.
    if (refill_) refill_->SetInteractable(Coins() >= costBuyFullAmmo_);
}

// The block is tested too: without a gun LoadSpecialGun hides it and returns early, leaving the
// button's own state as it was.
bool HudSelectBooster::IsRefillEnabled() const {
    return refill_ && refill_->Interactable() && gunBlock_ && gunBlock_->ActiveSelf();
}

// Returns null for a kind that has no button; Select and Buy then leave the boosters alone.
BoosterButton* HudSelectBooster::Button(BoosterType type) const {
    for (const auto& button : buttons_)
        if (button && button->type == type) return button.Get();
    return nullptr;
}

bool HudSelectBooster::IsSelected(BoosterType type) const {
    const auto& choice = Choice();
    return std::find(choice.begin(), choice.end(), type) != choice.end();
}

void HudSelectBooster::Select(BoosterType type) {
    if (BoosterButton* button = Button(type)) button->Select();
}

// The refresh follows even when nothing was bought, bringing the coins, prices and buttons up to
// date.
void HudSelectBooster::Buy(BoosterType type) {
    if (BoosterButton* button = Button(type)) button->Buy();
    Refresh();
}

void HudSelectBooster::BuyFullAmmo() {
    // Covers both a full gun and no gun at all, since both leave the cost at 0.
    if (costBuyFullAmmo_ < 1) {
        if (Popup* popup = Popup::Instance()) popup->ShowToastMessage("Gun has max ammo");
        return;
    }
    auto* sound = framework::SoundManager::Instance();
    // The purse is read now, not when the sheet opened: it may have been spent since.
    auto& purse = GameData::playerResources;
    if (!purse || purse->coin < costBuyFullAmmo_ || !GameData::playerGuns) {
        if (sound) sound->PlaySfxClick();
        // Nothing is spent on this path. Reloading updates the price colour and disables the
        // button if the coins no longer reach.
        LoadSpecialGun();
        return;
    }
    purse->ConsumeCoin(costBuyFullAmmo_);
    if (sound) sound->PlaySfx(sv::SOUND_SFX_PURCHASE_SUCCESS);
    GameData::playerGuns->SetGunAmmo(gunId_, maxAmmo_);
    // Reads the gun again after the coins and ammunition have changed, so listeners of BuyAmmo
    // find the sheet up to date.
    LoadSpecialGun();
    framework::PostEvent<EventID::BuyAmmo>();
}

void HudSelectBooster::ClosePowerUpAndStartGame() {
    // Once per opening: a second call would spend the boosters and start the stage again.
    if (!gameObject().ActiveSelf()) return;
    // Hiding comes first because the check above depends on it: a call made by a listener further
    // down returns at once.
    gameObject().SetActive(false);
    // Takes one of each chosen kind. The choice itself is not cleared here, so the saved list
    // still holds these boosters.
    for (BoosterType type : Choice())
        if (GameData::playerBoosters) GameData::playerBoosters->Consume(type, 1);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(kStartSound);
    // The pointer is set by now, since Choice() in the loop above creates the object if there was
    // none. Saving comes before the event, so the choice is stored by the time the stage begins.
    GameData::selectingBoosters->Save();
    framework::PostEvent<EventID::SelectBoosterDone>();
    if (GameData::isShowingTutorial && GameData::currentStage.id == "1.1")
        framework::PostEvent<EventID::CompleteStep>();
}

// Spends and saves nothing; leaving the stage is up to the callback, and without one the press has
// no effect.
void HudSelectBooster::Home() {
    if (onHome_) onHome_();
}
