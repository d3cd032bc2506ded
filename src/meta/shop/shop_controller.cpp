/*
 * Sells coins and tickets through cards built from the offer tables in Exchanges. Build makes both
 * pages and one Card per offer, and a card's button leads to Choose, which hands the purchase to
 * Exchanges. Choose does not touch the labels: Update compares the player's balances with the
 * snapshot in shown_ and calls Refresh when they differ, so purchases and changes made elsewhere
 * reach the screen the same way.
 */
#include "meta/shop/shop_controller.h"

#include <span>
#include <string>

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/exchanges.h"
#include "meta/popup.h"
#include "meta/upgrade/preview/rambo_preview.h"
#include "meta/upgrade/upgrade_colors.h"

namespace ub = framework::ui_builders;
namespace colors = upgrade_colors;
using engine::Vec2;

namespace {

constexpr Vec2 kCardSize{270, 250};
constexpr float kCardGap = 22;
// A full row is 4 * 270 + 3 * 22 = 1146 wide and starts at x 30.
constexpr int kCardsPerRow = 4;
constexpr engine::Color kTabOn{0.98f, 0.74f, 0.2f, 1}, kTabOff{0.14f, 0.22f, 0.34f, 1};

engine::GameObject& PageRoot(engine::Scene& scene, engine::Transform& parent, const char* name) {
    engine::ui::RectTransform& page = engine::ui::CreateUiObject(scene, name, parent);
    page.Stretch(0, 180, 0, 0);
    return page.gameObject();
}

void AddCard(ShopController& shop, engine::Scene& scene, engine::Transform& page, int index,
             ShopController::Card card, const char* goods, const char* currency) {
    // Cards fill row by row. Index 5 gives row 1, column 1, placed at x = 30 + 292 = 322 and y =
    // 272.
    const int row = index / kCardsPerRow, column = index % kCardsPerRow;
    const Vec2 at{30 + column * (kCardSize.x + kCardGap), row * (kCardSize.y + kCardGap)};
    engine::ui::RectTransform& rect = engine::ui::CreateUiObject(scene, "Offer", page);
    rect.Place({0, 0}, kCardSize, at);
    rect.gameObject().AddComponent<engine::ui::Image>("Art/Menu/panel", colors::kCard);
    engine::Transform& c = rect.transform();
    ub::Picture(scene, c, "Goods", goods, {0.5f, 0}, {96, 96}, {0, 18});
    card.amount = engine::Ref<engine::ui::Text>(
        ub::Label(scene, c, "Amount", "", 34, {0.5f, 0}, {250, 44}, {0, 118}));
    card.amount->SetColor(colors::kCardEdge);
    engine::ui::Button& buy = ub::TextButton(scene, c, "Buy", "", {0.5f, 0}, {210, 64}, {0, 172},
                                             {}, {0.3f, 0.7f, 0.35f, 1});
    ub::Picture(scene, buy.transform(), "Currency", currency, {0, 0.5f}, {34, 34}, {34, 0});
    card.price = engine::Ref<engine::ui::Text>(ub::Label(scene, buy.transform(), "Price", "", 28,
                                                         {0, 0.5f}, {120, 40}, {78, 0},
                                                         engine::ui::TextAnchor::MiddleLeft));
    card.button = engine::Ref<engine::ui::Button>(&buy);
    // Taken before the push, so it is the new card's own position in `cards`. The button keeps
    // this number and not a pointer, because later cards may move the list's storage. It also
    // differs from `index`, which starts again on the ticket page.
    const size_t slot = shop.cards.size();
    // The card is copied here, so its label and button refs have to be set before this line.
    shop.cards.push_back(card);
    engine::Ref<ShopController> self(&shop);
    buy.onClick.AddListener([self, slot] {
        if (self && slot < self->cards.size()) self->Choose(self->cards[slot]);
    });
}

void Toast(const char* text) {
    // Without a popup the message is dropped.
    if (Popup* popup = Popup::Instance()) popup->ShowToastMessage(text);
}

}  // namespace

ShopController& ShopController::Build(engine::Scene& scene, engine::Transform& parent) {
    engine::ui::RectTransform& root = engine::ui::CreateUiObject(scene, "Shop", parent);
    root.Stretch();
    auto& self = root.gameObject().AddComponent<ShopController>();
    RamboPreview::AddCover(self);
    engine::Transform& r = root.transform();
    ub::Label(scene, r, "Title", "SHOP", 40, {0, 0}, {200, 56}, {690, 112},
              engine::ui::TextAnchor::MiddleLeft);

    // The helper's own captures are used while Build runs, but the click comes later, so the
    // callback copies the Ref and the page.
    const auto tab = [&](const char* name, const char* caption, float x, ShopPage page) {
        engine::Ref<ShopController> shop(&self);
        return engine::Ref<engine::ui::Button>(&ub::TextButton(
            scene, r, name, caption, {0, 0}, {220, 56}, {x, 112},
            [shop, page] {
                if (shop) shop->ShowPage(page);
            },
            kTabOff));
    };
    self.tabCoins = tab("Coins Tab", "COINS", 200, ShopPage::Coin);
    self.tabTickets = tab("Tickets Tab", "TICKETS", 440, ShopPage::Ticket);
    self.textTickets =
        engine::Ref<engine::ui::Text>(&ub::Label(scene, r, "Tickets", "", 26, {1, 0}, {360, 56},
                                                 {-40, 112}, engine::ui::TextAnchor::MiddleRight));

    engine::GameObject& coins = PageRoot(scene, r, "Coin Page");
    self.coinPage_ = engine::Ref<engine::GameObject>(&coins);
    // One count runs through both loops, so medal offers continue the grid where the gem offers
    // end: after three gem cards the first medal card takes column 3 of the first row.
    int index = 0;
    for (const Exchanges::ExchangeOffer& offer : Exchanges::GemToCoinOffers())
        AddCard(self, scene, coins.transform(), index++,
                {.page = ShopPage::Coin, .spent = offer.spent, .received = offer.received},
                "Sprites/Reward Icon/reward_coin", "Sprites/Reward Icon/reward_gem");
    for (const Exchanges::ExchangeOffer& offer : Exchanges::MedalToCoinOffers())
        AddCard(self, scene, coins.transform(), index++,
                {.page = ShopPage::Coin,
                 .payWithMedals = true,
                 .spent = offer.spent,
                 .received = offer.received},
                "Sprites/Reward Icon/reward_coin", "Sprites/Reward Icon/reward_medal");

    engine::GameObject& tickets = PageRoot(scene, r, "Ticket Page");
    self.ticketPage_ = engine::Ref<engine::GameObject>(&tickets);
    // The ticket page has a grid of its own and starts at its first cell.
    index = 0;
    for (const Exchanges::ExchangeOffer& offer : Exchanges::GemToTicketOffers())
        AddCard(self, scene, tickets.transform(), index++,
                {.page = ShopPage::Ticket, .spent = offer.spent, .received = offer.received},
                "Sprites/Reward Icon/reward_tournament_ticket", "Sprites/Reward Icon/reward_gem");
    // Comes last because its Refresh fills the amounts and prices, which were created empty.
    self.ShowPage(ShopPage::Coin);
    return self;
}

void ShopController::ShowPage(ShopPage page) {
    page_ = page;
    if (auto* p = coinPage_.Get()) p->SetActive(page == ShopPage::Coin);
    if (auto* p = ticketPage_.Get()) p->SetActive(page == ShopPage::Ticket);
    if (auto* b = tabCoins.Get())
        b->GetComponent<engine::ui::Image>()->SetColor(page == ShopPage::Coin ? kTabOn : kTabOff);
    if (auto* b = tabTickets.Get())
        b->GetComponent<engine::ui::Image>()->SetColor(page == ShopPage::Ticket ? kTabOn : kTabOff);
    // Refresh covers the cards of both pages, so the hidden page is up to date when its tab is
    // chosen.
    Refresh();
}

ShopController::Purse ShopController::Current() {
    // Before the resources are loaded the purse counts as empty, and any price above zero shows in
    // the warning colour.
    if (!GameData::playerResources) return {0, 0, 0};
    const auto& r = *GameData::playerResources;
    return {r.gem, r.medal, r.tournamentTicket};
}

void ShopController::Refresh() {
    // Update compares against this snapshot; if it were not renewed here, Refresh would run on
    // each frame after the first change.
    shown_ = Current();
    for (Card& card : cards) {
        const int balance = card.payWithMedals ? shown_.medal : shown_.gem;
        if (auto* t = card.amount.Get())
            t->SetText(card.page == ShopPage::Ticket
                           ? engine::Format(card.received == 1 ? "{0} TICKET" : "{0} TICKETS",
                                            card.received)
                           : engine::Format("{0:n0}", card.received));
        if (auto* t = card.price.Get()) {
            t->SetText(engine::Format("{0:n0}", card.spent));
            // A balance equal to the price is enough: 50 gems for a price of 50 shows the normal
            // colour, 49 the warning. The button stays usable, and Choose deals with the shortage.
            t->SetColor(balance < card.spent ? colors::kWarning : colors::kNormal);
        }
    }
    if (auto* t = textTickets.Get()) t->SetText(engine::Format("TICKETS: {0:n0}", shown_.ticket));
}

void ShopController::Choose(const Card& card) {
    if (card.payWithMedals) {
        Exchanges::ExchangeMedalToCoin(card.spent);  // says so itself when medals are short
        return;
    }
    // Reads the balance anew instead of using shown_, which may lag behind until the next Update.
    if (Current().gem < card.spent) {
        Toast("not enough gems");
        return;
    }
    if (card.page == ShopPage::Ticket)
        Exchanges::ExchangeGemToTicket(card.spent);
    else
        Exchanges::ExchangeGemToCoin(card.spent);
}

void ShopController::OnEnable() {
    // Balances may have changed while the shop was disabled. Refresh also copes with an empty card
    // list and unset labels, so it can run before Build has finished.
    Refresh();
}

void ShopController::Update() {
    // Texts are formatted again when gems, medals or tickets change, not on each frame.
    if (!(Current() == shown_)) Refresh();
}
