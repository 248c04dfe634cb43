// The two cards of mission offers: the offer button's card (what may be offered to that player
// and, while a mission offered to it runs, its target, time left and goal, or how it ended)
// and the card of a composition row (what that row sets). The player-screen and pirate-screen
// cards hold one as their mission part and paint their own kinds when it paints nothing.
#pragma once

#include "engine/string/string_library.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Brush;
class Entity;

class MissionInfoCard : public DetailedInfoCardContextCallback {
public:
    static constexpr int kOfferCard = 0;
    static constexpr int kRowCard = 1;
    // The highest result of QuestManager::CanOfferQuest.
    static constexpr int kLastCanOfferQuestResult = 17;

    virtual ~MissionInfoCard() = default;

    // Card and row kind -1, everything else empty.
    virtual void Reset();
    // Shows this card in the detailed info-card window.
    virtual void Show();

    // Paints the offer card (kind 0) or a row card (kind 1) and returns true; any other kind
    // paints nothing and returns false.
    bool Paint(InfoCardPaintContext& context);

    void PaintInfoCard(InfoCardPaintContext& context) override { Paint(context); }
    bool IsForFullScreenDialog() const override { return true; }

    // The reason text of a CanOfferQuest result 0..17; null (reported) otherwise.
    static const Char* GetCanOfferQuestStringID(int result);
    // The description of a composition row kind 2..9; null otherwise.
    static const Char* GetRowDescriptionStringID(int rowKind);

    int cardKind = -1;
    int rowKind = -1;
    Brush* icon = nullptr;
    const Char* title = nullptr;
    bool isPirateQuest = false;
    // The player entity the mission would be offered to.
    Entity* receiver = nullptr;
    // The quest entity offered to that player, or null.
    Entity* sentQuest = nullptr;

private:
    void PaintRowCard(InfoCardPaintContext& context);
    void PaintOfferCard(InfoCardPaintContext& context);
};

}  // namespace Zorv
