// The resource market's hover card, for the market tab of the NPC screen and the HUD's quick
// market: the unit prices of metal or crystal, what one press of a buy or sell button costs or
// yields (the large amount while the modifier key is held), the player's standing offer in
// the market bucket, and the key bindings of the button's actions. Prices, bucket values and
// the modifier are read at every paint.
#pragma once

#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "game/userinput/user_input_system.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Brush;

class MarketScreenInfoCard : public DetailedInfoCardContextCallback {
public:
    struct Kind {
        enum Enum : int { PriceWindow = 0, BuyButton, SellButton, BucketPriceButton, BucketQuantityButton };
    };

    virtual ~MarketScreenInfoCard() = default;

    void PaintInfoCard(InfoCardPaintContext& context) override;
    // A docked card shows at the detailed window's fixed place, another next to the cursor.
    bool IsForFullScreenDialog() const override { return IsDocked(); }
    bool IsDocked() const { return docked; }

    // Kind 1 (2) for the resource with the button's icon and press amounts; both colours 0.
    // Then the card is shown.
    void ShowBuy(int resource_, Brush* icon_, const ButtonPressAmount& amount, bool docked_);
    void ShowSell(int resource_, Brush* icon_, const ButtonPressAmount& amount, bool docked_);
    // Every field at once (the price and bucket buttons), then the card is shown.
    void Set(int kind_, int resource_, Brush* icon_, bool docked_, const Color& buyPriceColour_ = Color{0, 0, 0, 0},
             const Color& sellPriceColour_ = Color{0, 0, 0, 0});
    // In the detailed info card (nothing without one).
    void Show();

    // The localized name of credits (0), metal (1) or crystal (2); another is reported and empty.
    static const Char* GetResourceName(int resource);

    void PaintPrice(InfoCardPaintContext& context);
    void PaintBuy(InfoCardPaintContext& context);
    void PaintSell(InfoCardPaintContext& context);
    void PaintBucketPrice(InfoCardPaintContext& context);
    void PaintBucketQuantity(InfoCardPaintContext& context);
    // The bucket amounts of the resource of every normal player still in the game.
    void PaintCombinedBucketQuantity(InfoCardPaintContext& context);
    // The active player's bucket amount at its asking price.
    void PaintBucketTotalPrice(InfoCardPaintContext& context);

    bool docked = false;
    int kind = -1;
    int resource = -1;
    Brush* icon = nullptr;
    Color buyPriceColour{0.0f, 0.0f, 0.0f, 0.0f};
    Color sellPriceColour{0.0f, 0.0f, 0.0f, 0.0f};
    ButtonPressAmount pressAmount;

private:
    void PaintTrade(InfoCardPaintContext& context, bool isBuy);
};

// The HUD's card; null while none is installed.
MarketScreenInfoCard* GetMarketScreenInfoCard();
void SetMarketScreenInfoCard(MarketScreenInfoCard* card);

}  // namespace Zorv
