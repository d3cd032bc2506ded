#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// The shop's two pages: coins bought with gems or medals, tournament tickets bought with gems.
enum class ShopPage { Coin, Ticket };

// The shop: every currency exchange as a card with what it gives and its price. A card asks for
// confirmation and exchanges (see Exchanges); a price the purse cannot pay shows in the warning
// colour, and choosing it says what is missing instead. Prices and balances follow the purse
// while the shop is open.
class ShopController : public engine::Component {
  public:
    struct Card {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Text> amount, price;
        ShopPage page = ShopPage::Coin;
        bool payWithMedals = false;
        int spent = 0, received = 0;
    };

    // Builds the hidden shop on `parent` (a full menu panel).
    static ShopController& Build(engine::Scene& scene, engine::Transform& parent);

    void ShowPage(ShopPage page);
    ShopPage Page() const { return page_; }
    // The card's exchange: confirmation, or a toast when the purse is short.
    void Choose(const Card& card);
    void Refresh();

    std::vector<Card> cards;
    engine::Ref<engine::ui::Button> tabCoins, tabTickets;
    engine::Ref<engine::ui::Text> textTickets;

    void OnEnable() override;
    void Update() override;

  private:
    struct Purse {
        int gem = -1, medal = -1, ticket = -1;
        bool operator==(const Purse&) const = default;
    };
    static Purse Current();

    ShopPage page_ = ShopPage::Coin;
    Purse shown_;
    engine::Ref<engine::GameObject> coinPage_, ticketPage_;
};
