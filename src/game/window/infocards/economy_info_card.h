// The economy card of the top bar's summaries: where the active player's income of a resource
// comes from, planet by planet and source by source, and how much fleet upkeep takes; or, over
// the slot summaries, how much fleet supply and how many capital-ship slots are free, used and
// under construction. Every pass reads the player anew; nothing is kept between passes.
#pragma once

#include "engine/datastructures/list.h"
#include "engine/render/color.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Brush;
class Entity;
class IPlayer;

class EconomyInfoCard : public DetailedInfoCardContextCallback {
public:
    struct Kind {
        enum Enum : int { ResourceIncome = 0, ShipSlots = 1, CapitalShipSlots = 2 };
    };
    struct IncomeSourceKind {
        enum Enum : int { PlanetTax = 0, TradeNetwork = 1, ResourceExtraction = 2, ResourceRefinery = 3 };
    };

    // One kind of per-entity income; the resource only for extraction and refineries.
    struct IncomeSource {
        // The income rate one owned entity yields the active player for this source.
        float GetIncome(Entity* entity) const;

        int sourceKind = IncomeSourceKind::PlanetTax;
        int resource = -1;
    };

    // Stores the context and paints the card of the kind; any other kind paints nothing.
    void PaintInfoCard(InfoCardPaintContext& context) override;
    // The card stays by the bottom bar.
    bool IsForFullScreenDialog() const override { return false; }

    void PaintResourceIncomeCard();
    // The sign colour of a value ("positive" above 0.0001, "negative" below -0.0001, else
    // "subValue") faded with the card.
    Color GetSignColor(float value) const;
    // The gains, then the losses of the list, at most "maxIndividualPlanetIncomeItems" lines
    // together with the losses kept first, and the overflow line when some were left out.
    void PaintIndividualIncomes(const List<Entity*>& entities, const IncomeSource& source);
    void PaintIndividualIncomeLines(const List<Entity*>& entities, const IncomeSource& source, int limit);
    void PaintFleetUpkeep();

    // The fleet supply card and the capital-ship slot card.
    void PaintShipSlotsCard();
    void PaintShipSlotCounts();
    void PaintSlotsUnderConstruction();
    void PaintCapitalShipSlotsCard();
    // The capital ships by level, highest first; nothing without capital ships.
    void PaintCapitalShipList();

    int kind = Kind::ResourceIncome;
    int resource = -1;
    // The pass in progress; valid only during it.
    InfoCardPaintContext* context = nullptr;

private:
    // The income line of a total: the template's literals in "normal", the icon, "%.1f" of |v|
    // in the sign colour of signValue.
    void PaintIncomeLine(const Char* stringId, Brush* icon, float value, float signValue);
    // The research level's icon of the fleet (ship slots) or capital-ship level table.
    Brush* GetSlotLevelIcon(int modifierType) const;
    const IPlayer* ActivePlayer() const;
    Color Named(Color HUDColor::*member) const;
};

}  // namespace Zorv
