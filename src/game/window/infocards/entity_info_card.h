// The record the entity card and its sections share: which entity is described (a live one of
// a galaxy, or the dummy of a definition behind a build or research button), which entity would
// build it, whether the card shows the next level of an ability, whether the active player owns
// and sees it, and the user actions that end the card. The sections are members of the record;
// each paints its lines into the paint context, so a card measures and paints alike.
//
// The value texts of hull, shields and antimatter are free functions: the bottom information
// window of the heads-up display colours the same numbers the same way.
#pragma once

#include <string>

#include "engine/string/string_library.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

class Entity;
struct DetailedInfoCardContext;

struct EntityInfoCard {
    // The derived flags and the alpha are computed once here. The entity must not be null.
    EntityInfoCard(InfoCardPaintContext* paintContext, Entity* entity, Entity* builder, bool showNextLevel,
                   int userInputId, int secondaryUserInputId);
    // The card of an entity context: its entity, its builder (the context's entity, never a
    // number that once held a pointer), its next-level flag and both actions.
    static EntityInfoCard FromContext(InfoCardPaintContext* paintContext, const DetailedInfoCardContext& context);
    // The card of the entity under the pointer: no builder, no next level, no actions.
    static EntityInfoCard ForEntityUnderCursor(InfoCardPaintContext* paintContext, Entity* entity);

    // The whole card: every section in the order of its lines, measured or painted as the
    // paint context says.
    void Paint();

    // Header: the HUD icon with bars, the name and a level as the big number.
    void PaintHeader();
    // The level the header shows (one-based), -1 for none.
    int GetHeaderLevel() const;

    // Durability: present hull, shields and antimatter against their maxima, armor and shield
    // bonus of a live entity; true when the entity is live and can take damage.
    bool PaintDurability();

    // Experience and abilities.
    bool PaintExperience();
    void PaintAbilityPoints();
    void PaintAbilityDescriptions();

    // Status: an own starbase's income, the scuttle progress of an own entity.
    void PaintStarBaseIncome();
    void PaintScuttleProgress();

    // The phase jump in progress, the present order and the queued ones.
    void PaintOrders();
    InfoCardStringInfo::LineRef FormatOrderLine(const IOrder::OrderSegment& segment, bool isQueued);

    // What building a dummy takes: price, time, slots, maxima.
    void PaintCost();
    void PaintBuildTime();
    void PaintPlanetModuleSlots();
    void PaintShipSlots();
    bool PaintMaximumValues();

    // Why a squad, module or ship cannot be requested now (a build button), or a live squad's
    // owner and fighters.
    void PaintSquad();
    void PaintCanBuildPlanetModuleStatus();
    void PaintCanRequestShipStatus();
    void PaintCanRequestShipStatusLine(int status);

    // A carrier's squads of one type (0 to 3), a live squad's owner and fighters, and the
    // carrier's fighter build rate when it differs from normal.
    void PaintSquadsOfType(int squadTypeIndex);
    void PaintSquadOwner();
    void PaintSquadFighters();
    void PaintFighterConstructionRate(Entity* squadOwner, bool gapFirst);

    // A research subject's missing prerequisites (also those of a module dummy), its level,
    // the price and time of its next level and the progress of the level being researched.
    // The research labs the subject's tier needs, in "negative" while the tier is not reached.
    void PaintResearchLabsNeeded();
    void PaintResearchPrerequisites();
    void PaintResearchLevel();
    void PaintResearchUpgradeCostAndTime();
    void PaintResearchUpgradeProgress();

    // Weapons with their damage per second, the reward for destroying an enemy, the planet type.
    bool PaintWeapons();
    bool PaintDestructionReward();
    void PaintPlanetType();

    // The definition's free text.
    void PaintCounterDescription();
    void PaintDescription();

    // A live titan's, capital ship's or starbase's type; the use status and auto-cast state of
    // a live ability; the culture protection of a live entity (true when painted); the unspent
    // command points and squads of an own carrier; and last the key mappings of the actions.
    void PaintShipTypeLines();
    void PaintAbilityStatus();
    bool PaintCultureProtection();
    void PaintCommandPoints();
    void PaintUserInputLines();

    InfoCardPaintContext* paintContext = nullptr;
    Entity* entity = nullptr;
    Entity* builder = nullptr;
    bool showNextLevel = false;
    bool isDummy = false;
    bool isOwnedByActivePlayer = false;
    bool isVisibleToActivePlayer = false;
    float alpha = 1.0f;
    int userInputId = -1;
    int secondaryUserInputId = -1;
};

// Appends the type name's first word, the class descriptor and the further words, single
// spaced, to the destination; every append is bounded by its 256 characters, and a text that
// does not fit is reported and cut there.
void InsertClassDescriptor(FixedString<256>& destination, const Char* typeName);
// The text put in front of item index of count: none for the first, "last" before the last,
// "middle" before the others.
FixedString<256> GetItemSeparator(int index, int count);

// The value texts (the entity must have the part named).
InfoCardStringInfo FormatCurrentHullValue(const Entity* entity, float alpha);
InfoCardStringInfo FormatCurrentShieldsValue(const Entity* entity, float alpha);
InfoCardStringInfo FormatMaxShieldsValue(const Entity* entity, float alpha);
InfoCardStringInfo FormatCurrentAntiMatterValue(const Entity* entity, float alpha);
InfoCardStringInfo FormatMaxAntiMatterValue(const Entity* entity, float alpha);

// The active player's space mines at a star or planet against the most allowed; nothing without
// an active player or without mines.
void PaintSpaceMineCount(InfoCardPaintContext* paintContext, const Entity* entity, float alpha);

}  // namespace Zorv
