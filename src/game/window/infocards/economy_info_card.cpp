/*
 * Paints the economy cards for the active player: the income breakdown of one resource, the supply
 * slots of the fleet, or the capital ship slots. PaintInfoCard stores the paint context and then
 * lets kind pick the painter; the helpers draw through that stored context, so the order of their
 * calls is the order of the lines on the card. Income totals are read from the player's rate
 * record, while the lines below them are worked out entity by entity through IncomeSource, sorted
 * by size and cut to the layout's limit. Income figures are printed without a minus sign, and
 * their colour tells a gain from a loss.
 */
#include "game/window/infocards/economy_info_card.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_records.h"
#include "game/player/entity_group.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/window/infocards/entity_group_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// Rates within this distance of zero count as zero, so float residue such as 0.00005 neither takes
// a gain or loss colour nor earns an entity a line of its own.
constexpr float kSignThreshold = 0.0001f;

// Resolves the name at each call and keeps nothing, so no brush pointer is held here from one
// paint to the next.
Brush* SkinBrush(const Char* name) { return GetHUDSkinBrush(FindHUDSkinBrush(name)); }

// Null while there is no game; callers must check before reading the active player or the economy
// options.
const PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// A slot count: rounded down, never below 0.
const Char* CountText(float value) {
    // The floor comes before the clamp: 12.9 gives 12, and an overdrawn -3.2 gives -4, which is
    // then shown as 0.
    const int count = static_cast<int>(std::floor(value));
    return IntToString(count > 0 ? count : 0);
}

// Fixes the second argument at false in one place, so the modifiers this card reads through it are
// all queried the same way.
float GetModifier(const IPlayer& player, int type) { return player.GetResearch().GetResearchFloatModifier(type, false); }

}  // namespace

// ---- Sources of income

float EconomyInfoCard::IncomeSource::GetIncome(Entity* entity) const {
    // A null entity earns exactly 0. PaintIndividualIncomes relies on this to drop null entries
    // before anything dereferences them.
    if (entity == nullptr) return 0.0f;
    // The active player may be missing here. Each kind copes in its own way: the trade sum gives 0
    // without a player, while extraction hands the pointer on as it is.
    const PlayerSystem* players = Players();
    const Entity* activePlayer = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;
    switch (sourceKind) {
        case IncomeSourceKind::PlanetTax:
            // Without a player system the speed scalar passed on is 0 rather than 1.
            return PlayerEconomyRates::GetPlanetTaxIncome(
                entity, players != nullptr ? players->economyOptions.incomeRateGameSpeedScalar : 0.0f);
        case IncomeSourceKind::TradeNetwork: {
            // What the player's trade ports in that gravity well yield.
            if (player == nullptr) return 0.0f;
            // Several ports may orbit the same body, and their yields add up to one figure for it:
            // ports giving 1.5 and 0.5 make 2.0. The whole port list is walked for each body asked
            // about, so the cost grows with bodies times ports.
            float income = 0.0f;
            for (const Entity* port : player->GetEntities().ownedTradePorts) {
                const ITradePort* part = port != nullptr ? port->GetITradePortPtr() : nullptr;
                const IChild* child = port != nullptr ? port->GetIChildPtr() : nullptr;
                // A port counts only if it has both a trade part and a child part, since the child
                // part is what ties it to the body being asked about.
                if (part != nullptr && child != nullptr && child->GetOrbitBody() == entity) {
                    income += part->GetTradeIncome();
                }
            }
            return income;
        }
        case IncomeSourceKind::ResourceExtraction: {
            const IPlanet* planet = entity->GetIPlanetPtr();
            // Only metal and crystal are extracted. Credits, or the -1 that the tax and trade
            // sources carry as their resource, end here with 0.
            if (planet == nullptr || (resource != Resource::Metal && resource != Resource::Crystal)) return 0.0f;
            return planet->resources.GetResourceIncomeRate(resource, activePlayer);
        }
        case IncomeSourceKind::ResourceRefinery: {
            const IPlanet* planet = entity->GetIPlanetPtr();
            if (planet == nullptr || planet->modules == nullptr) return 0.0f;
            if (resource != Resource::Metal && resource != Resource::Crystal) return 0.0f;
            // The refineries are gathered afresh from the planet's modules on each call, so the
            // figure follows modules being built or lost without any cached list to keep up to
            // date.
            PlanetModules::EntityList refineries;
            PlanetModules::GetModulesOfRole(refineries, planet->modules->allModules, PlanetModuleRoleType::REFINERY,
                                            true, true);
            float income = 0.0f;
            for (const Entity* module : refineries) {
                // A module may match the role and still lack the refinery part; such a module adds
                // nothing.
                if (const IRefinery* part = module != nullptr ? module->GetIRefineryPtr() : nullptr) {
                    income += part->GetResourceIncome(resource);
                }
            }
            return income;
        }
        // An unknown kind yields 0, which falls inside the threshold, so its entities get no
        // lines.
        default:
            return 0.0f;
    }
}

// ---- The card

const IPlayer* EconomyInfoCard::ActivePlayer() const {
    // Walks from game to player system to player entity to its player part and gives null as soon
    // as one link is missing. Painters ask again at each use instead of storing the result, so a
    // change of active player shows at the next paint.
    const PlayerSystem* players = Players();
    const Entity* player = players != nullptr ? players->GetActivePlayer() : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// Takes a pointer to a colour member instead of a colour so that the card's current alpha is
// applied on each use. Before the first paint there is no context, and the colour is then fully
// opaque.
Color EconomyInfoCard::Named(Color HUDColor::*member) const {
    return Hud(member, context != nullptr ? context->alpha : 1.0f);
}

// Both comparisons are strict, so a value of exactly plus or minus the threshold is still neutral.
// Callers with an unsigned cost pass it negated to get the loss colour.
Color EconomyInfoCard::GetSignColor(float value) const {
    if (value > kSignThreshold) return Named(&HUDColor::positive);
    if (value < -kSignThreshold) return Named(&HUDColor::negative);
    return Named(&HUDColor::subValue);
}

void EconomyInfoCard::PaintInfoCard(InfoCardPaintContext& paint) {
    // The context is borrowed from the caller and replaced at every paint. It has to be set before
    // the dispatch, because the painters and the colour helpers read it instead of taking a
    // parameter.
    context = &paint;
    // Every part of the card reads the active player; without one there is nothing to say.
    if (ActivePlayer() == nullptr) return;
    switch (kind) {
        case Kind::ResourceIncome: PaintResourceIncomeCard(); break;
        case Kind::ShipSlots: PaintShipSlotsCard(); break;
        case Kind::CapitalShipSlots: PaintCapitalShipSlotsCard(); break;
        default: break;
    }
}

// The printed number and the sign that colours it are separate arguments, so a loss stored as a
// positive rate can still be shown as one: value 2.5 with signValue -2.5 prints 2.5 in the
// negative colour. The context is used unchecked, so call this only after the caller has made sure
// it is set.
void EconomyInfoCard::PaintIncomeLine(const Char* stringId, Brush* icon, float value, float signValue) {
    InfoCard::PaintStringID(*context, stringId, InfoCardStringInfo(icon),
                            InfoCardStringInfo(OneDecimal(std::fabs(value)), GetSignColor(signValue)));
}

// Draws the sections from top to bottom: header, sources of the resource, fleet upkeep, ability
// income for credits, and the total. Each section adds its own gap after itself, so a skipped
// section must skip its gap too or the card shows an empty band.
void EconomyInfoCard::PaintResourceIncomeCard() {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr) return;
    InfoCardPaintContext& paint = *context;
    const PlayerEconomyRates& rates = player->GetRates();
    const PlayerEntities& owned = player->GetEntities();

    // Indexed directly by resource, so the order here and in kTitles must stay that of the enum:
    // credits, metal, crystal, starting at 0.
    static constexpr const Char* kTitleIcons[] = {u"ResourceHUDIconCredits", u"ResourceHUDIconMetal",
                                                  u"ResourceHUDIconCrystal"};
    static constexpr const Char* kTitles[] = {u"IDS_INFOCARD_TITLE_CREDITS", u"IDS_INFOCARD_TITLE_METAL",
                                              u"IDS_INFOCARD_TITLE_CRYSTAL"};
    const bool isKnown = resource >= Resource::Credits && resource <= Resource::Crystal;
    // After the assert the card carries on with an empty header, and the later reads that depend
    // on a known resource fall back to 0, so the arrays are never indexed out of range.
    if (!isKnown) ZV_ASSERT_MSG(false, u"false");
    InfoCard::PaintEntityHeader(paint, isKnown ? SkinBrush(kTitleIcons[resource]) : nullptr,
                                isKnown ? Text(kTitles[resource]) : u"");

    if (resource == Resource::Credits) {
        // Net of planet upkeep, so it can be negative: 3.0 tax against 4.5 upkeep prints 1.5 in
        // the negative colour.
        const float planets = rates.planetTaxIncomeRate - rates.planetUpkeepRate;
        PaintIncomeLine(u"IDSEconomyInfoCardTotalPlanetIncome", SkinBrush(u"InfoCardIconCombinedPlanetIncome"),
                        planets, planets);
        PaintIndividualIncomes(owned.ownedPlanets, IncomeSource{IncomeSourceKind::PlanetTax, -1});
        InfoCard::AddCategoryGap(paint);
        // Owning a port is enough to show this section, even when the network earns nothing; the
        // starbase and capital ship sections below also need a positive rate.
        if (owned.ownedTradePorts.Size() > 0) {
            PaintIncomeLine(u"IDSEconomyInfoCardTotalTradeNetworkIncome", SkinBrush(u"InfoCardIconTradeShip"),
                            rates.tradeNetworkIncomeRate, rates.tradeNetworkIncomeRate);
            // Goes through the bodies the ports orbit, not the ports, so a gravity well with
            // several ports gets a single line.
            PaintIndividualIncomes(owned.ownedTradePortOrbitBodies, IncomeSource{IncomeSourceKind::TradeNetwork, -1});
            InfoCard::AddCategoryGap(paint);
        }
        if (owned.ownedStarBases.Size() > 0 && rates.starBaseTaxIncomeRate > 0.0f) {
            PaintIncomeLine(u"IDSEconomyInfoCardTotalStarBaseIncome", SkinBrush(u"InfoCardIconCombinedStarBaseIncome"),
                            rates.starBaseTaxIncomeRate, rates.starBaseTaxIncomeRate);
            InfoCard::AddCategoryGap(paint);
        }
        // Three conditions must hold: ships to tax, the research that taxes them, and an actual
        // yield.
        if (owned.ownedCapitalShips.Size() > 0 &&
            GetModifier(*player, ResearchFloatModifierType::CapitalShipTaxIncome) > 0.0f &&
            rates.capitalShipIncomeRate > 0.0f) {
            // The capital ships' income shares the starbase line's icon.
            PaintIncomeLine(u"IDSEconomyInfoCardTotalCapitalShipIncome",
                            SkinBrush(u"InfoCardIconCombinedStarBaseIncome"), rates.capitalShipIncomeRate,
                            rates.capitalShipIncomeRate);
            InfoCard::AddCategoryGap(paint);
        }
        // Smuggling gains and losses form one section. The flag makes them share a single gap,
        // whether one line or both were painted.
        bool anySmuggling = false;
        if (rates.smugglingIncomeRate > 0.0f) {
            PaintIncomeLine(u"IDSEconomyInfoCardTotalSmugglingIncome", SkinBrush(u"InfoCardIconTradeShip"),
                            rates.smugglingIncomeRate, rates.smugglingIncomeRate);
            anySmuggling = true;
        }
        if (rates.smugglingLossRate > 0.0f) {
            // The loss rate is stored as a positive number, so it is negated for the colour only.
            PaintIncomeLine(u"IDSEconomyInfoCardTotalSmugglingLoss", SkinBrush(u"InfoCardIconTradeShip"),
                            rates.smugglingLossRate, -rates.smugglingLossRate);
            anySmuggling = true;
        }
        if (anySmuggling) InfoCard::AddCategoryGap(paint);
    } else {
        const bool isMetal = resource == Resource::Metal;
        const float extraction = isMetal ? rates.metalExtractionRate
                                         : resource == Resource::Crystal ? rates.crystalExtractionRate : 0.0f;
        PaintIncomeLine(u"IDSEconomyInfoCardTotalResourceExtractionIncome",
                        SkinBrush(isMetal ? u"ResourceInfoCardIconMetal" : u"ResourceInfoCardIconCrystal"), extraction,
                        extraction);
        // The source carries the resource with it, so the same list code serves metal and crystal;
        // only GetIncome looks at it.
        PaintIndividualIncomes(owned.ownedResourceExtractorPlanets,
                               IncomeSource{IncomeSourceKind::ResourceExtraction, resource});
        InfoCard::AddCategoryGap(paint);
        if (owned.ownedRefineries.Size() > 0) {
            const float refinery = isMetal ? rates.metalRefineryIncomeRate
                                           : resource == Resource::Crystal ? rates.crystalRefineryIncomeRate : 0.0f;
            PaintIncomeLine(u"IDSEconomyInfoCardTotalResourceRefineryIncome", SkinBrush(u"InfoCardIconRefineryShip"),
                            refinery, refinery);
            PaintIndividualIncomes(owned.ownedRefineryPlanets,
                                   IncomeSource{IncomeSourceKind::ResourceRefinery, resource});
            InfoCard::AddCategoryGap(paint);
        }
    }

    // Painted for every resource and placed after the sources, so that the total at the bottom
    // follows the deduction.
    PaintFleetUpkeep();
    InfoCard::AddCategoryGap(paint);

    if (resource == Resource::Credits) {
        // Credits gathered over a minute, spread over its 60 seconds: 90 credits show as 1.5.
        const float abilityIncome = player->buffCreditsThisMinute / 60.0f;
        if (abilityIncome > 0.0f) {
            InfoCard::PaintStringID(paint, u"IDSEconomyInfoCardAbilityIncome",
                                    InfoCardStringInfo(OneDecimal(abilityIncome), GetSignColor(abilityIncome)));
            InfoCard::AddCategoryGap(paint);
        }
    }

    // The true flag asks for the rate with fleet upkeep already taken off, as the subtraction in
    // PaintFleetUpkeep shows. With 10.0 before upkeep and 8.5 after, the upkeep line reads 1.5 and
    // the total 8.5.
    const float total = isKnown ? rates.GetIncomeRate(resource, true) : 0.0f;
    InfoCard::PaintStringID(paint, u"IDSEconomyInfoCardTotalIncomeRate",
                            InfoCardStringInfo(OneDecimal(std::fabs(total)), GetSignColor(total)));
    InfoCard::AddCategoryGap(paint);
}

// Splits the entities into gains and losses, sorts both by size and shares the layout's line limit
// between them. Entities that earn nothing are left out, and gains are painted before losses.
void EconomyInfoCard::PaintIndividualIncomes(const List<Entity*>& entities, const IncomeSource& source) {
    if (context == nullptr) return;
    struct Item {
        Entity* entity;
        float income;
    };
    std::vector<Item> gains;
    std::vector<Item> losses;
    for (Entity* entity : entities) {
        const float income = source.GetIncome(entity);
        if (income > kSignThreshold) {
            gains.push_back({entity, income});
        } else if (income < -kSignThreshold) {
            losses.push_back({entity, income});
        }
    }
    // Comparing magnitudes puts the heaviest loss first: -4.0 comes before -1.0. The stable sort
    // leaves equal incomes in the order of the player's list, so ties do not swap places from one
    // paint to the next.
    const auto byMagnitude = [](const Item& a, const Item& b) { return std::fabs(a.income) > std::fabs(b.income); };
    std::stable_sort(gains.begin(), gains.end(), byMagnitude);
    std::stable_sort(losses.begin(), losses.end(), byMagnitude);

    const InfoCardDef* layout = GetInfoCardLayout();
    // A missing layout or a negative setting becomes 0, which hides all the single lines; the
    // overflow line still appears if there was something to list.
    const int max = std::max(layout != nullptr ? layout->maxIndividualPlanetIncomeItems : 0, 0);
    const int gainCount = static_cast<int>(gains.size());
    const int lossCount = static_cast<int>(losses.size());
    int gainLimit = gainCount;
    int lossLimit = lossCount;
    const bool overflows = gainCount + lossCount > max;
    if (overflows) {
        // Losses are never hidden in favour of gains.
        lossLimit = std::min(lossCount, max);
        gainLimit = max - lossLimit;
    }
    List<Entity*> sorted;
    for (const Item& item : gains) sorted.PushBack(item.entity);
    PaintIndividualIncomeLines(sorted, source, gainLimit);
    sorted.Clear();
    for (const Item& item : losses) sorted.PushBack(item.entity);
    PaintIndividualIncomeLines(sorted, source, lossLimit);
    // This line comes on top of the limit, so a full list takes max + 1 lines on the card.
    if (overflows) {
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDSEconomyInfoCardIndividualPlanetIncomeOverflow",
                                                          Named(&HUDColor::normal)));
    }
}

// Paints the first limit entities in the order given, so the caller must have sorted them. It also
// needs non-null entities, which PaintIndividualIncomes ensures by keeping only those with an
// income.
void EconomyInfoCard::PaintIndividualIncomeLines(const List<Entity*>& entities, const IncomeSource& source,
                                                 int limit) {
    if (context == nullptr) return;
    int painted = 0;
    for (Entity* entity : entities) {
        if (painted >= limit) break;
        ++painted;
        // Worked out a second time, because the sorted list holds only entities. Both calls happen
        // within one paint, with the same source.
        const float income = source.GetIncome(entity);
        const IHUD* hud = entity->GetIHUDPtr();
        const IName* name = entity->GetINamePtr();
        const Color nameColour =
            g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(entity, context->alpha) : Color{};
        Line(*context, InfoCardStringInfo::FormatStringID(
                           u"IDSEconomyInfoCardIndividualPlanetIncome", Named(&HUDColor::normal),
                           InfoCardStringInfo(hud != nullptr ? hud->GetInfoCardIcon() : nullptr),
                           Value(name != nullptr ? name->name.CStr() : u"", nameColour),
                           Value(OneDecimal(std::fabs(income)), GetSignColor(income))));
    }
}

// Shows the percentage from research beside the amount it comes to. The amount is not stored
// anywhere the card reads; it is the difference between the rate before upkeep and the rate after
// it.
void EconomyInfoCard::PaintFleetUpkeep() {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr) return;
    const float percentage = GetModifier(*player, ResearchFloatModifierType::IncomePercLost);
    const bool isKnown = resource >= Resource::Credits && resource <= Resource::Crystal;
    const PlayerEconomyRates& rates = player->GetRates();
    const float upkeep = isKnown ? rates.GetIncomeRate(resource, false) - rates.GetIncomeRate(resource, true) : 0.0f;
    ZV_ASSERT_MSG(upkeep >= 0.0f, u"upkeepRate >= 0.f");
    const InfoCardStringInfo percentText(StringFormat::FormatNumber(StringFormat::Percent, percentage),
                                         Named(&HUDColor::highlight));
    // Negated because upkeep is a cost: 1.5 takes the negative colour, and 0 stays neutral.
    const InfoCardStringInfo amount(OneDecimal(upkeep), GetSignColor(-upkeep));
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDSEconomyInfoCardFleetUpkeep", Named(&HUDColor::normal),
                                                      InfoCardStringInfo(SkinBrush(u"InfoCardIconFleetUpkeep")),
                                                      percentText, amount));
}

// ---- Fleet supply and capital-ship slots

Brush* EconomyInfoCard::GetSlotLevelIcon(int modifierType) const {
    const IPlayer* player = ActivePlayer();
    if (player == nullptr) return nullptr;
    const PlayerResearch& research = player->GetResearch();
    // The modifier is a float but stands for a whole level, so it is floored before the range
    // check; a level equal to kFleetLevelCount is already out of range.
    const int level = static_cast<int>(std::floor(GetModifier(*player, modifierType)));
    if (level < 0 || level >= PlayerResearch::kFleetLevelCount) {
        ZV_ASSERT_MSG(false, u"level >= 0 && level < Size()");
        return nullptr;
    }
    // Level 0 shows the first level's subject.
    const int wanted = level == 0 ? 1 : level;
    // Finds the research subject that grants the wanted level: at level 3, the first one carrying
    // this modifier whose floored value is 3. If none matches, the result is null and the header
    // is painted without an icon.
    for (const Entity* subject : research.researchSubjects) {
        const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        if (part == nullptr || !part->HasFloatModifier(modifierType)) continue;
        if (static_cast<int>(std::floor(research.GetFleetSubjectValue(subject, modifierType))) != wanted) continue;
        const IHUD* hud = subject->GetIHUDPtr();
        return hud != nullptr ? hud->GetHudIcon() : nullptr;
    }
    return nullptr;
}

void EconomyInfoCard::PaintShipSlotsCard() {
    if (context == nullptr || ActivePlayer() == nullptr) return;
    InfoCard::PaintEntityHeader(*context, GetSlotLevelIcon(ResearchFloatModifierType::ShipMaxSlotLevel),
                                Text(u"IDSEconomyInfoCardShipSlots"));
    InfoCard::AddCategoryGap(*context);
    PaintShipSlotCounts();
    InfoCard::AddCategoryGap(*context);
    // The ships using the budget, like ships merged into one counted line, in "normal".
    const PlayerEntities& owned = ActivePlayer()->GetEntities();
    // A fresh group for each list keeps the three classes apart and in this order, since ships are
    // only merged within one group.
    for (const PlayerEntities::EntityList* ships : {&owned.ownedFrigates, &owned.ownedCapitalShips, &owned.ownedTitans}) {
        EntityGroup group;
        group.AddEntities(*ships, true);
        PaintEntityGroupLines(*context, group, context->alpha, EntityGroupInfoCardColumn::ShipSlots, false, true);
    }
    PaintSlotsUnderConstruction();
}

void EconomyInfoCard::PaintShipSlotCounts() {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr) return;
    const PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    // Use is the sum over the three ship classes, each read through its queue with the stored
    // field passed in. Keep new reads of these fields in the same form, or the figures on the card
    // may disagree.
    const float used = slots.supplySlotsUsedByFrigatesQueue.GetValue(slots.supplySlotsUsedByFrigates, 1) +
                       slots.supplySlotsUsedByCapitalShipsQueue.GetValue(slots.supplySlotsUsedByCapitalShips, 1) +
                       slots.supplySlotsUsedByTitansQueue.GetValue(slots.supplySlotsUsedByTitans, 1);
    const float available = slots.maxSupplySlots - used;
    // Use may exceed the maximum: 100 slots with 112 used leaves -12, which is shown as 0 in the
    // neutral colour.
    InfoCard::PaintStringID(*context, u"IDSEconomyInfoCardAvailableShipSlots",
                            InfoCardStringInfo(CountText(available), Named(available > 0.0f ? &HUDColor::positive
                                                                                            : &HUDColor::subValue)));
    // The gap belongs to the line about used slots, so a player without ships gets neither.
    if (used > 0.0f) {
        InfoCard::AddCategoryGap(*context);
        InfoCard::PaintStringID(*context, u"IDSEconomyInfoCardUsedShipSlots",
                                InfoCardStringInfo(CountText(used), Named(&HUDColor::negative)));
    }
}

void EconomyInfoCard::PaintSlotsUnderConstruction() {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr) return;
    const PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    // Shares the item string that takes an icon, a label, a count and an amount; the last argument
    // is empty because these lines have nothing to put there. The amount is in the negative colour
    // as it is taken out of the supply.
    const auto line = [this](const Char* label, float value, const Char* icon, int count) {
        Line(*context, InfoCardStringInfo::FormatStringID(
                           u"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", InfoCardStringInfo(SkinBrush(icon)),
                           Value(Text(label), Named(&HUDColor::normal)),
                           Value(IntToString(count), Named(&HUDColor::highlight)),
                           Value(NoDecimals(value), Named(&HUDColor::negative)), InfoCardStringInfo()));
    };
    // Request counts decide whether a class gets a line at all; with nothing requested this method
    // paints nothing.
    const int titans = slots.numTitanRequestsQueue.GetValue(slots.numTitanRequests, 1);
    const int capitalShips = slots.numCapitalShipRequestsQueue.GetValue(slots.numCapitalShipRequests, 1);
    const int frigates = slots.numFrigateRequestsQueue.GetValue(slots.numFrigateRequests, 1);
    if (titans > 0) {
        line(u"IDSEconomyInfoCardShipSlotsLostToCapitalShipConstruction",
             slots.supplySlotsUsedByTitansQueue.GetValue(slots.supplySlotsUsedByTitans, 1), u"InfoCardIconCapitalShip",
             titans);
    }
    if (capitalShips > 0) {
        line(u"IDSEconomyInfoCardShipSlotsLostToCapitalShipConstruction",
             slots.supplySlotsUsedByCapitalShipsQueue.GetValue(slots.supplySlotsUsedByCapitalShips, 1),
             u"InfoCardIconCapitalShip", capitalShips);
    }
    if (frigates > 0) {
        line(u"IDSEconomyInfoCardShipSlotsLostToFrigateConstruction",
             slots.supplySlotsUsedByFrigateRequestsQueue.GetValue(slots.supplySlotsUsedByFrigateRequests, 1),
             u"InfoCardIconFrigate", frigates);
    }
}

void EconomyInfoCard::PaintCapitalShipSlotsCard() {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr) return;
    InfoCard::PaintEntityHeader(*context, GetSlotLevelIcon(ResearchFloatModifierType::CapitalShipMaxSlotLevel),
                                Text(u"IDSEconomyInfoCardCapitalShipSlots"));
    InfoCard::AddCategoryGap(*context);
    const PlayerEconomyShipSlots& slots = player->GetEconomy().shipSlots;
    // Capital ship slots are whole numbers, unlike supply, but they can be overdrawn in the same
    // way: 4 slots with 6 used gives -2, shown as 0 in the neutral colour.
    const int available = slots.maxCapitalShipSlots - slots.usedCapitalShipSlotsQueue.GetValue(slots.usedCapitalShipSlots, 1);
    InfoCard::PaintStringID(*context, u"IDSEconomyInfoCardAvailableCapitalShipSlots",
                            InfoCardStringInfo(CountText(static_cast<float>(available)),
                                               Named(available > 0 ? &HUDColor::positive : &HUDColor::subValue)));
    InfoCard::AddCategoryGap(*context);
    PaintCapitalShipList();
}

// Lists the player's capital ships, highest level first, up to the layout's limit. Without any
// ships it returns before the heading, so no bare heading is left on the card.
void EconomyInfoCard::PaintCapitalShipList() {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr) return;
    struct Ship {
        Entity* entity;
        int level;
    };
    std::vector<Ship> ships;
    for (Entity* entity : player->GetEntities().ownedCapitalShips) {
        const ICapitalShip* ship = entity != nullptr ? entity->GetICapitalShipPtr() : nullptr;
        // Only entities with a capital ship part are kept, which is why the paint loop below can
        // use the entity and that part without checking them again.
        if (ship != nullptr) ships.push_back({entity, ship->GetExperienceLevel()});
    }
    if (ships.empty()) return;
    InfoCard::PaintText(*context, Text(u"IDSEconomyInfoCardCapitalShipListHeader"), Named(&HUDColor::normal));
    InfoCard::AddCategoryGap(*context);
    // Ships of equal level keep the order of the player's list.
    std::stable_sort(ships.begin(), ships.end(), [](const Ship& a, const Ship& b) { return a.level > b.level; });

    const InfoCardDef* layout = GetInfoCardLayout();
    const int max = layout != nullptr ? layout->maxIndividualCapitalShips : 0;
    const int count = static_cast<int>(ships.size());
    for (int i = 0; i < count; ++i) {
        // Here the overflow line takes the place of the last allowed item, unlike in the income
        // lists: with a limit of 5, 7 ships give 4 lines and the overflow line, while exactly 5
        // ships are all listed. A limit of 0 or less, or no layout, means no limit.
        if (max > 0 && i + 1 == max && count > max) {
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDSEconomyInfoCardCapitalShipListOverflowItem",
                                                              Named(&HUDColor::normal)));
            break;
        }
        Entity* entity = ships[i].entity;
        const ICapitalShip* ship = entity->GetICapitalShipPtr();
        const ICapitalShipDefinition* def = ship->GetCapitalShipDefinition();
        const IHUD* hud = entity->GetIHUDPtr();
        const IName* name = entity->GetINamePtr();
        const Color nameColour =
            g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(entity, context->alpha) : Color{};
        // Levels are counted from 0 but shown from 1, so a new ship at level 0 reads 1. A missing
        // name or definition leaves its field empty and the line is still painted.
        Line(*context, InfoCardStringInfo::FormatStringID(
                           u"IDSEconomyInfoCardCapitalShipListItem", Named(&HUDColor::normal),
                           InfoCardStringInfo(hud != nullptr ? hud->GetInfoCardIcon() : nullptr),
                           Value(name != nullptr ? name->name.CStr() : u"", nameColour),
                           Value(IntToString(ships[i].level + 1), Named(&HUDColor::highlight)),
                           Value(def != nullptr ? Text(def->nameStringID.CStr()) : u"", Named(&HUDColor::normal))));
    }
    // Reached after the overflow break as well, so the list ends with a gap in both cases.
    InfoCard::AddCategoryGap(*context);
}

}  // namespace Zorv
