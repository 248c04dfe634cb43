/*
 * Spends the computer player's resources in steps. Update orders the kinds of purchase by spending
 * per weight, tries them in turn and repeats until nothing more is bought or the step's purchase
 * limit is reached. A Try method looks for something buyable, queues it at the game's own builders
 * and books its credits, which moves its kind back in the next ordering. One that is short of
 * resources reports Saving and leaves its price through NoteWanted, and Update holds that price
 * back from other kinds. The titan reserve must be refreshed after a purchase, because later tries
 * read it.
 */
#include "game/ai/build_ai.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/player/player_setup.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_income.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"
#include "game/research/research_modifier_tables.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/player/player_economy.h"
#include "game/player/player_economy_ship_slots.h"

namespace Zorv {

namespace {

// The checksums are added up in 32 bits with wrap-around; an empty list gives 0.
uint32_t FloatSum(std::initializer_list<float> values) {
    uint32_t sum = 0;
    for (float v : values) sum += CheckSum::Fletcher32(v);
    return sum;
}

}  // namespace

// The order is the build preference: GetNextFrigateToBuild takes the first role with an affordable
// frigate, and TryFrigate appends the roles in this order behind those it puts in front. Scouts,
// colony ships, star base constructors and mine layers are not listed; TryFrigate queues those for
// waiting missions.
const int BuildAI::kBuildRoles[kBuildRoleCount] = {
    FrigateRoleType::Light,       FrigateRoleType::Heavy,      FrigateRoleType::Lrm,   FrigateRoleType::Carrier,
    FrigateRoleType::AntiFighter, FrigateRoleType::AntiModule, FrigateRoleType::Siege,
};

// Maps a draw from 0 to 1 onto the whole numbers from 1 to the weight. With weight 5 a draw of
// 0.73 gives 3.65, cut to 3, and so 4. A draw of exactly 1 would give 6, which the outer min
// brings back to 5. A weight below 1 counts as 1.
int BuildBountyAI::BidLimitOf(float draw, int weight) {
    const int w = std::max(weight, 1);
    return std::min(static_cast<int>(draw * static_cast<float>(w)) + 1, w);
}

void BuildBountyAI::PrepareBidLimit(const PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    const bool normal = index >= 0 && index < PlayerSetup::MaxNormalPlayerCount;
    const int weight = normal ? playerAI.GetSpendingWeight(PlayerAISpendingType::MaxBountyBidCount) : 1;
    // The draw is made even where the weight is 1 and the result is 1 whatever comes, so the
    // shared stream advances once per call for normal and other players alike.
    const float draw = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    maxBidCount = BidLimitOf(draw, weight);
}

void BuildAI::AddCreditsSpent(int category, float credits) {
    // A value that is not finite would stay in the running sum for good and spoil the comparisons
    // in OrderKinds, so it is dropped. The -1 that CategoryOf gives for an unknown kind is dropped
    // as well.
    if (category < 0 || category >= BuildAISpendingCategory::Count || !std::isfinite(credits)) return;
    creditsSpent[category] += credits;
}

Entity* BuildAI::GetNextFrigateToBuild(const PlayerAI& playerAI) const {
    const IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (race == nullptr || registry == nullptr) return nullptr;
    // Walks the roles in build order and stops at the first definition that is found, affordable
    // and has a dummy; a cheaper frigate of a later role is not looked for. The result is the
    // shared dummy entity, not a ship, and null can also mean that nothing is affordable now.
    for (int role : kBuildRoles) {
        for (const EntityDefName& name : race->entities.frigateInfo.frigatesByRoleType[role]) {
            const ShipDefinitionValues values = GetShipDefinitionValues(name, ShipKind::Frigate);
            if (!values.found || !owner->GetEconomy().CanAfford(values.basePrice, false, 0)) continue;
            if (Entity* dummy = registry->GetDummyEntity(name, owner->GetIndex())) return dummy;
        }
    }
    return nullptr;
}

const Entity* BuildAI::GetRepresentativeFrigate(const IPlayer& player, int role) {
    const IPlayerDef* race = player.GetPlayerDef();
    const EntitySystem* registry = GetGameEntitySystem();
    if (race == nullptr || registry == nullptr || role < 0 || role >= FrigateRoleType::Count) return nullptr;
    for (const EntityDefName& name : race->entities.frigateInfo.frigatesByRoleType[role]) {
        // Peeks instead of asking for the player's dummy, so no player index is given. A name that
        // yields no dummy, or one that is no frigate, is passed over.
        const Entity* dummy = registry->PeekDummyEntity(name);
        if (dummy != nullptr && dummy->GetIFrigatePtr() != nullptr) return dummy;
    }
    return nullptr;
}

int BuildAI::CountQueuedFrigates(const IPlayer& player) {
    int count = 0;
    for (Entity* planet : player.GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        // Requests are counted page by page, and frigates are asked for on pages 0 and 1. The two
        // false flags leave out titans and capital ships.
        for (int page = 0; page < 2; ++page) {
            count += builder->GetNumRequestsOfKind(false, false, player.GetIndex(), page, UISimulationContext::Simulation);
        }
    }
    return count;
}

namespace {

// The requests of one kind of large ship the player has at its own planets.
int CountQueuedLargeShips(const IPlayer& player, bool titans) {
    int count = 0;
    for (Entity* planet : player.GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        // The two flags are opposites, so a call counts either titans or capital ships, never both
        // together. Large ships are asked for on page 0.
        count += builder->GetNumRequestsOfKind(titans, !titans, player.GetIndex(), 0, UISimulationContext::Simulation);
    }
    return count;
}

}  // namespace

int BuildAI::CountQueuedCapitalShips(const IPlayer& player) { return CountQueuedLargeShips(player, false); }

int BuildAI::CountQueuedTitans(const IPlayer& player) { return CountQueuedLargeShips(player, true); }

// Turns the player's spending weights into one weight per kind; 0 or less takes the kind out of
// OrderKinds. Frigates, capital ships and titans share the ship weight, so between them the
// credits spent so far and then the kind order decide.
int BuildAI::WeightOf(const PlayerAI& playerAI, Kind kind) {
    using T = PlayerAISpendingType;
    switch (kind) {
        case Kind::Frigate:
        case Kind::CapitalShip:
        case Kind::Titan: return playerAI.GetSpendingWeight(T::BuildShip);
        case Kind::StarBaseUpgrade: return playerAI.GetSpendingWeight(T::UpgradeStarBase);
        case Kind::ModuleCivilian: return playerAI.GetSpendingWeight(T::BuildModuleCivilian);
        case Kind::ModuleTactical: return playerAI.GetSpendingWeight(T::BuildModuleTactical);
        case Kind::ModuleResearch: return playerAI.GetSpendingWeight(T::BuildModuleResearch);
        case Kind::Research: return playerAI.GetSpendingWeight(T::UpgradeResearch);
        case Kind::PlanetUpgrade: {
            int sum = 0;
            for (int type : {T::UpgradePlanetArtifactLevel, T::UpgradePlanetPopulation, T::UpgradePlanetInfastructure,
                             T::UpgradePlanetSocial, T::UpgradePlanetIndustry}) {
                // A negative weight counts as 0, so that it cannot cancel the other paths: weights
                // of 2, -1, 3, 0 and 0 give 5. TryPlanetUpgrade skips the same paths when it picks
                // one.
                sum += std::max(0, playerAI.GetSpendingWeight(type));
            }
            return sum;
        }
        default: return 0;
    }
}

// Some kinds book into one category: a titan counts as capital-ship spending, and civilian and
// research modules share the logistics category. Buying one of such a pair therefore raises the
// share of both in OrderKinds.
int BuildAI::CategoryOf(Kind kind) {
    using C = BuildAISpendingCategory;
    switch (kind) {
        case Kind::Frigate: return C::Frigate;
        case Kind::CapitalShip:
        case Kind::Titan: return C::CapitalShip;
        case Kind::StarBaseUpgrade: return C::StarBaseUpgrade;
        case Kind::ModuleTactical: return C::PlanetModuleTactical;
        case Kind::ModuleCivilian:
        case Kind::ModuleResearch: return C::PlanetModuleLogistics;
        case Kind::Research: return C::Research;
        case Kind::PlanetUpgrade: return C::PlanetUpgrade;
        default: return -1;
    }
}

// An insertion sort by credits spent per point of weight, the smallest share first. With 600
// credits spent on frigates at weight 3 and 300 on research at weight 1 the shares are 200 and
// 300, so frigates are tried first. While nothing is spent the shares are 0 and the kinds come in
// the order of the enum.
FixedVector<BuildAI::Kind, static_cast<int>(BuildAI::Kind::Count)> BuildAI::OrderKinds(
    const int (&weights)[static_cast<int>(Kind::Count)], const FixedArray<float, BuildAISpendingCategory::Count>& spent) {
    constexpr int kCount = static_cast<int>(Kind::Count);
    int kinds[kCount] = {};
    float share[kCount] = {};
    int count = 0;
    for (int k = 0; k < kCount; ++k) {
        // Leaves out the kinds that are not to be bought, and keeps the division below from
        // meeting a weight of zero.
        if (weights[k] <= 0) continue;
        const int category = CategoryOf(static_cast<Kind>(k));
        const float value = category >= 0 ? spent[category] / static_cast<float>(weights[k]) : 0.0f;
        // Inserted after every kind of a smaller or equal share: ties stay in kind order.
        int at = count;
        while (at > 0 && share[at - 1] > value) {
            kinds[at] = kinds[at - 1];
            share[at] = share[at - 1];
            --at;
        }
        kinds[at] = k;
        share[at] = value;
        ++count;
    }
    FixedVector<Kind, kCount> order;
    for (int i = 0; i < count; ++i) order.Add(static_cast<Kind>(kinds[i]));
    return order;
}

// Runs one step of spending. The price being saved for lasts across the purchases of the step and
// starts empty at the next one. What a kind leaves in wanted is read before the next kind is
// tried, so hasWanted is cleared after a try; otherwise one kind's price could be taken for
// another's.
void BuildAI::Update(PlayerAI& playerAI) {
    // The Try methods use the owner without testing it; they rely on this check.
    if (playerAI.GetOwner() == nullptr) return;
    starBaseUpgradeCount = CountQueuedStarBaseUpgrades(*playerAI.GetOwner());
    titanSavings = ComputeTitanReserve(playerAI);
    int weights[static_cast<int>(Kind::Count)] = {};
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k) weights[k] = WeightOf(playerAI, static_cast<Kind>(k));
    // Without any weight the player still keeps a frigate queued.
    bool any = false;
    for (int w : weights) any = any || w > 0;
    if (!any) weights[static_cast<int>(Kind::Frigate)] = 1;
    BuyFleetResourcesAtMarket(playerAI);
    // Runs before the purchases and whatever the weights are. It buys nothing: it may start the
    // scuttling of a module, so that a later step finds slots for the factory.
    MakeRoomForFrigateFactory(playerAI);
    hasWanted = false;
    savedFor = Price();
    bool saving = false;
    Kind savingKind = Kind::Count;
    for (int purchase = 0; purchase < kPurchasesPerStep; ++purchase) {
        bool bought = false;
        // The order is worked out once per purchase from the spending booked so far. After a
        // purchase the loop breaks and the outer loop orders the kinds anew, so a kind that has
        // just bought may fall behind the others.
        for (Kind kind : OrderKinds(weights, creditsSpent)) {
            const Outcome outcome = TryKind(playerAI, kind);
            if (outcome == Outcome::Nothing) {
                hasWanted = false;
                continue;
            }
            if (outcome == Outcome::Saving) {
                // The first purchase the player cannot pay yet is saved for: its price is held
                // back from the kinds after it, which still buy what leaves it.
                if (!saving && hasWanted) {
                    // The market is tried at once, but the kind is not tried again in this pass.
                    // It gets its next chance in a later pass, after another kind has bought
                    // something, or in a later step.
                    BuyShortfallAtMarket(playerAI, wanted);
                    savedFor = wanted;
                    saving = true;
                    savingKind = kind;
                }
                hasWanted = false;
                continue;
            }
            // The kind that was saved for has bought now, so its price must no longer hold back
            // the kinds that follow.
            if (saving && kind == savingKind) {
                savedFor = Price();
                saving = false;
            }
            bought = true;
            break;
        }
        hasWanted = false;
        // A pass in which no kind buys ends the step before the purchase limit is reached.
        if (!bought) return;
        // The next purchase sees the ship slots the requests just queued take, and a reserve
        // for what is now queued is dropped.
        playerAI.GetOwner()->GetEconomy().UpdateShipSlots();
        starBaseUpgradeCount = CountQueuedStarBaseUpgrades(*playerAI.GetOwner());
        titanSavings = ComputeTitanReserve(playerAI);
    }
}

// Sells first and buys second, both towards the price. Selling raises missing credits from the
// metal and crystal beyond the price and a fixed reserve; buying fills up missing metal and
// crystal from the credits beyond the price. The order matters, because the buying half starts
// from the credits that the sales brought in.
void BuildAI::BuyShortfallAtMarket(PlayerAI& playerAI, const Price& price) {
    IPlayer* owner = playerAI.GetOwner();
    Entity* entity = owner != nullptr ? owner->GetEntity() : nullptr;
    Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    // The index is handed to the market for prices and trades, so an owner outside the range of
    // normal players leaves without trading.
    if (galaxy == nullptr || index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return;
    PlayerEconomy& economy = owner->GetEconomy();
    for (int resource : {static_cast<int>(Resource::Metal), static_cast<int>(Resource::Crystal)}) {
        // Read anew for each resource, so crystal is sold just for the part of the gap that the
        // metal sale left open.
        const float lacking = price.credits - economy.GetResource(Resource::Credits);
        if (!(lacking > 0.0f)) break;
        const float keep = (resource == Resource::Metal ? price.metal : price.crystal) + kMarketResourceReserve;
        const float spare = economy.GetResource(resource) - keep;
        const float unit = galaxy->m_Market.GetSellPrice(resource, index).GetEffectivePrice();
        if (!(spare > 0.0f) || !(unit > 0.0f) || !std::isfinite(unit)) continue;
        // Sells no more than the gap needs. With 300 credits lacking and 2 credits per unit, 150
        // units are enough; with just 100 to spare those 100 go, and crystal is asked for the
        // rest. The tests above are written as !(x > 0), which also turns away a value that is not
        // a number.
        galaxy->m_Market.Sell(resource, index, std::min(spare, lacking / unit));
    }
    float credits = economy.GetResource(Resource::Credits);
    for (int resource : {static_cast<int>(Resource::Metal), static_cast<int>(Resource::Crystal)}) {
        const float need = (resource == Resource::Metal ? price.metal : price.crystal) - economy.GetResource(resource);
        if (!(need > 0.0f)) continue;
        const float unit = galaxy->m_Market.GetBuyPrice(resource, index).GetEffectivePrice();
        // With 1500 credits and a price of 1000, 100 units of missing metal at 4 each cost 400 and
        // leave 1100, so they are bought. At 6 each they would leave 900, so they are passed over.
        // It is the whole shortfall or nothing.
        const float cost = need * unit;
        // Only when the credits pay for the shortfall and the purchase's own credits besides.
        if (!(unit > 0.0f) || !std::isfinite(cost) || credits - cost < price.credits) continue;
        galaxy->m_Market.Buy(resource, index, need);
        // Read again, so that the test for crystal counts what the metal has just cost.
        credits = economy.GetResource(Resource::Credits);
    }
}

// Trades ahead for a batch of heavy frigates before the purchases of the step are tried. Nothing
// is put into savedFor here, so the purchases that follow are free to spend the result on
// something else.
void BuildAI::BuyFleetResourcesAtMarket(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    if (race == nullptr) return;
    const Price price = FleetResourcesWanted(*owner, race->entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Heavy]);
    if (price.credits > 0.0f || price.metal > 0.0f || price.crystal > 0.0f) BuyShortfallAtMarket(playerAI, price);
}

// A default price means that nothing is wanted. It is returned when the race has no heavy frigate,
// the credits are below the limit, the definition is not found or the free supply cannot hold even
// one such frigate, since resources traded in would then have no ship to go to.
Price BuildAI::FleetResourcesWanted(const IPlayer& owner, const PlayerDefEntities::Page& heavy) {
    if (heavy.IsEmpty() || owner.GetEconomy().GetResource(Resource::Credits) < kCargoModuleCreditLimit) return Price();
    const ShipDefinitionValues values = GetShipDefinitionValues(*heavy.ConstBegin(), ShipKind::Frigate);
    if (!values.found) return Price();
    const PlayerEconomyShipSlots& slots = owner.GetEconomy().shipSlots;
    // The three ship classes draw on one maximum, so their supply is added up. With a maximum of
    // 100 and 60, 30 and 5 used, 5 is left, and a frigate that takes 6 asks for no trade.
    const float used = slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByCapitalShips + slots.supplySlotsUsedByTitans;
    if (slots.maxQueuedSupplySlots - used < values.slotCount) return Price();
    const float many = static_cast<float>(kRichFrigateCount);
    // The first heavy frigate of the page stands for the role. AffordsManyOf compares with the
    // same multiple of the same price, so a trade that fills up all three resources also makes the
    // player count as rich there.
    Price price = values.basePrice;
    price.credits *= many;
    price.metal *= many;
    price.crystal *= many;
    return price;
}

// Sends a kind to the method that buys it. The role lists are preference orders, which TryModule
// rearranges by what the player owns already; the counts passed with them must match their lengths
// of 6, 5 and 2.
BuildAI::Outcome BuildAI::TryKind(PlayerAI& playerAI, Kind kind) {
    static const int kCivilianRoles[] = {PlanetModuleRoleType::FRIGATEFACTORY, PlanetModuleRoleType::CAPITALSHIPFACTORY,
                                         PlanetModuleRoleType::REFINERY, PlanetModuleRoleType::TRADEPORT,
                                         PlanetModuleRoleType::CULTURE, PlanetModuleRoleType::TITANFACTORY};
    static const int kTacticalRoles[] = {PlanetModuleRoleType::WEAPONDEFENSE, PlanetModuleRoleType::HANGARDEFENSE,
                                         PlanetModuleRoleType::SHIELDGENERATOR, PlanetModuleRoleType::REPAIRPLATFORM,
                                         PlanetModuleRoleType::ANTIMATTERRECHARGER};
    static const int kResearchRoles[] = {PlanetModuleRoleType::RESEARCHCOMBAT, PlanetModuleRoleType::RESEARCHNONCOMBAT};
    switch (kind) {
        case Kind::Frigate: return TryFrigate(playerAI);
        case Kind::CapitalShip: return TryCapitalShip(playerAI);
        case Kind::ModuleCivilian: {
            // The asteroids' extractors pay for everything else: they come first.
            const Outcome extractor = TryExtractor(playerAI);
            // An extractor that is short of resources ends the civilian try with Saving, so the
            // other civilian roles are not tried while one is being saved for.
            if (extractor != Outcome::Nothing) return extractor;
            return TryModule(playerAI, kCivilianRoles, 6);
        }
        case Kind::ModuleTactical: return TryModule(playerAI, kTacticalRoles, 5);
        case Kind::ModuleResearch: return TryModule(playerAI, kResearchRoles, 2);
        case Kind::Research: return TryResearch(playerAI);
        case Kind::PlanetUpgrade: return TryPlanetUpgrade(playerAI);
        case Kind::Titan: return TryTitan(playerAI);
        case Kind::StarBaseUpgrade: return TryStarBaseUpgrade(playerAI);
        default: return Outcome::Nothing;
    }
}

namespace {

// Whether a purchase test refused for want of credits, metal or crystal: the step then saves
// towards the purchase. Each test's status names the three the same way.
template <class Status>
bool IsShortOf(int status) {
    // A template because each status enum may number the three names differently. The caller must
    // name the enum its status came from, or the number would be compared with the wrong list.
    return status == Status::NotEnoughCredits || status == Status::NotEnoughMetal || status == Status::NotEnoughCrystal;
}

bool IsShortOfResources(int status) { return IsShortOf<CanRequestShipStatus>(status); }

// True as soon as one frigate of the names is owned, or requested at one of the player's planets.
// TryFrigate asks this for scouts, so a single scout has to do, however many explore missions
// wait.
bool OwnsOrQueuesRole(const IPlayer& player, const PlayerDefEntities::Page& names) {
    for (Entity* ship : player.GetEntities().ownedFrigates) {
        const EntityDef* def = ship != nullptr ? ship->GetDef() : nullptr;
        for (const EntityDefName& name : names) {
            if (def != nullptr && def->name == name) return true;
        }
    }
    for (Entity* planet : player.GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        for (const EntityDefName& name : names) {
            if (builder->GetNumRequests(EntityDefName(), EntityDefName(), name, player.GetIndex(),
                                        UISimulationContext::Simulation) > 0) {
                return true;
            }
        }
    }
    return false;
}

// The missions of the type that wait for a ship, less the player's frigates of the names that
// serve no mission and those it has queued: how many more such frigates the missions want.
int FrigatesWantedFor(const PlayerAI& playerAI, int missionType, const PlayerDefEntities::Page& names) {
    // With three missions waiting, one matching frigate idle and one queued, the result is 1. It
    // falls to 0 or below when there are as many frigates as missions or more, so the callers test
    // for a value above 0.
    int waiting = 0;
    for (Entity* entity : playerAI.missionManagement.GetMissions()) {
        const IMission* mission = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
        if (mission != nullptr && mission->GetMissionType() == missionType && !mission->IsDone() &&
            mission->roster.IsEmpty()) {
            ++waiting;
        }
    }
    const IPlayer& player = *playerAI.GetOwner();
    int have = 0;
    for (Entity* ship : player.GetEntities().ownedFrigates) {
        const EntityDef* def = ship != nullptr ? ship->GetDef() : nullptr;
        const IMissionRosterMember* member = ship != nullptr ? ship->GetIMissionRosterMemberPtr() : nullptr;
        // A frigate without a roster part counts as idle; one whose roster part names a mission is
        // taken and does not count.
        if (def == nullptr || (member != nullptr && member->m_pMission != nullptr)) continue;
        for (const EntityDefName& name : names) {
            if (def->name == name) ++have;
        }
    }
    for (Entity* planet : player.GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        for (const EntityDefName& name : names) {
            have += builder->GetNumRequests(EntityDefName(), EntityDefName(), name, player.GetIndex(),
                                            UISimulationContext::Simulation);
        }
    }
    return waiting - have;
}

// An empty roster marks the mission as waiting: once a ship has joined, the mission no longer asks
// for a scout.
bool ExploreMissionWaits(const PlayerAI& playerAI) {
    for (Entity* entity : playerAI.missionManagement.GetMissions()) {
        const IMission* mission = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
        if (mission != nullptr && mission->GetMissionType() == MissionType::Explore && !mission->IsDone() &&
            mission->roster.IsEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Fills a list of candidates, then buys the first name that a planet accepts. Frigates that a
// mission waits for stand alone in the list and pass by the queue limit and the supply checks. The
// ordinary warships are considered when the mission cases have listed nothing.
BuildAI::Outcome BuildAI::TryFrigate(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner->GetPlayerDef();
    if (race == nullptr) return Outcome::Nothing;
    const int index = owner->GetIndex();
    const auto& byRole = race->entities.frigateInfo.frigatesByRoleType;
    // The candidates in the order they are tried.
    FixedVector<EntityDefName, 64> candidates;
    // The four mission cases exclude one another in this order: while a scout is wanted, no colony
    // ship is listed. If the race has no frigate of the wanted role the list stays empty, and the
    // ordinary choice below takes over.
    const bool wantsScout = ExploreMissionWaits(playerAI) && !OwnsOrQueuesRole(*owner, byRole[FrigateRoleType::Scout]);
    if (wantsScout) {
        for (const EntityDefName& name : byRole[FrigateRoleType::Scout]) candidates.AddIfNotFull(name);
    } else if (FrigatesWantedFor(playerAI, MissionType::Colonize, byRole[FrigateRoleType::Colony]) > 0) {
        for (const EntityDefName& name : byRole[FrigateRoleType::Colony]) candidates.AddIfNotFull(name);
    } else if (FrigatesWantedFor(playerAI, MissionType::BuildStarBase, byRole[FrigateRoleType::StarBaseConstructor]) > 0) {
        for (const EntityDefName& name : byRole[FrigateRoleType::StarBaseConstructor]) candidates.AddIfNotFull(name);
    } else if (playerAI.GetSpendingWeight(PlayerAISpendingType::BuildMines) > 0 &&
               FrigatesWantedFor(playerAI, MissionType::BuildMines, byRole[FrigateRoleType::MineLayer]) > 0) {
        for (const EntityDefName& name : byRole[FrigateRoleType::MineLayer]) candidates.AddIfNotFull(name);
    }
    // A rich player queues up to its fleet supply: the money is there, only the factories'
    // pace holds the ships back.
    const bool rich = AffordsManyOf(*owner, byRole[FrigateRoleType::Heavy]);
    // A weight of 3 lets three frigates stand in the queues of the player's planets together, and
    // a weight of 0 or less still allows one. The count it is compared with does not tell roles
    // apart, so frigates queued for missions use up the limit as well.
    const int limit = rich ? std::numeric_limits<int>::max()
                           : std::max(1, playerAI.GetSpendingWeight(PlayerAISpendingType::BuildShip));
    if (candidates.IsEmpty()) {
        // The supply a capital ship waits for is kept for it, but by a rich player: the supply
        // a fight frees comes at once, and the larger ship takes it first (LargeShipTakesSupply);
        // kept back, the rest of it waited idle for ships to be lost while nothing was fought.
        const bool keepsSupply = !rich && (CapitalShipWaitsForShipSlots(playerAI, true) || TitanWaitsForShipSlots(playerAI));
        if (CountQueuedFrigates(*owner) >= limit || keepsSupply || LargeShipTakesSupply(playerAI)) {
            return Outcome::Nothing;
        }
        // Siege frigates first while the attacks want bombers for the planets they clear.
        if (playerAI.GetSiegeFrigatesWanted(byRole[FrigateRoleType::Siege]) > 0) {
            for (const EntityDefName& name : byRole[FrigateRoleType::Siege]) candidates.AddIfNotFull(name);
        }
        // A player rich enough for many of them builds its heavy frigates before the light ones:
        // they fight with the same weapons for the same supply and take far more punishment.
        if (rich) {
            for (const EntityDefName& name : byRole[FrigateRoleType::Heavy]) candidates.AddIfNotFull(name);
        }
        // These roles include the siege and heavy names that may stand in front already, so the
        // additions above change the order of trial and not which frigates can be built. Names
        // beyond the 64 places of the list are left out.
        for (int role : kBuildRoles) {
            for (const EntityDefName& name : byRole[role]) candidates.AddIfNotFull(name);
        }
    }
    Outcome outcome = Outcome::Nothing;
    for (const EntityDefName& name : candidates) {
        // The frigate goes to the planet that takes it with the fewest of the player's frigates
        // queued (the first of equal ones): each planet builds one ship per factory at a time,
        // so the queues spread over all the player's factories.
        IShipBuilder* best = nullptr;
        int bestQueued = 0;
        for (Entity* planet : owner->GetEntities().ownedPlanets) {
            IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
            if (builder == nullptr) continue;
            const int status =
                builder->GetCanRequestShipStatusForFrigate(name, index, false, false, false, UISimulationContext::Simulation);
            if (status == CanRequestShipStatus::Ok) {
                const int queued = CountQueuedFrigatesAt(*builder, index);
                // Strictly fewer, so that equal queues keep the earlier planet: with queues of 2,
                // 1 and 1 the frigate goes to the second planet.
                if (best == nullptr || queued < bestQueued) {
                    best = builder;
                    bestQueued = queued;
                }
                continue;
            }
            if (IsShortOfResources(status)) {
                outcome = Outcome::Saving;
                // A planet short of resources does not end the walk. Another one may still take
                // the frigate, and a planet found that way wins over Saving below.
                NoteWanted(builder->GetRequestPrice(EntityDefName(), EntityDefName(), name, index, false,
                                                    UISimulationContext::Simulation));
            }
        }
        if (best != nullptr) {
            const Price price =
                best->GetRequestPrice(EntityDefName(), EntityDefName(), name, index, false, UISimulationContext::Simulation);
            // Checked before the request is added, as nothing here takes a request back. A refusal
            // ends the try for the remaining candidates too, cheaper ones included.
            if (!LeavesTitanReserve(*owner, price)) return SaveForTitan();
            best->AddFrigateRequest(name, index);
            AddCreditsSpent(BuildAISpendingCategory::Frigate, price.credits);
            return Outcome::Bought;
        }
        // The first frigate the player could build but cannot pay yet is saved for.
        if (outcome == Outcome::Saving) return outcome;
    }
    return outcome;
}

bool BuildAI::WantsAnotherCargoModule(const IPlayer& owner, int role) {
    // Roles other than refinery and trade port are not limited here. For these two a player below
    // the credit limit may go on building; from the limit upwards one owned module of the role is
    // enough, and a role the player has none of stays open.
    if (role != PlanetModuleRoleType::REFINERY && role != PlanetModuleRoleType::TRADEPORT) return true;
    if (owner.GetEconomy().GetResource(Resource::Credits) < kCargoModuleCreditLimit) return true;
    for (Entity* module : owner.GetEntities().ownedPlanetModules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def != nullptr && def->planetModuleRoleType == role) return false;
    }
    return true;
}

bool BuildAI::AffordsManyOf(const IPlayer& player, const PlayerDefEntities::Page& names) {
    // The first name of the page stands for the whole role, and all three resources must cover
    // kRichFrigateCount times its price. If that count were 10 and the price 400 credits, 50 metal
    // and no crystal, the player would need 4000 credits and 500 metal, and the crystal test would
    // pass with 0.
    if (names.IsEmpty()) return false;
    const ShipDefinitionValues values = GetShipDefinitionValues(*names.ConstBegin(), ShipKind::Frigate);
    if (!values.found) return false;
    const Price& price = values.basePrice;
    const float many = static_cast<float>(kRichFrigateCount);
    const PlayerEconomy& economy = player.GetEconomy();
    return economy.GetResource(Resource::Credits) >= price.credits * many &&
           economy.GetResource(Resource::Metal) >= price.metal * many &&
           economy.GetResource(Resource::Crystal) >= price.crystal * many;
}

// Counts as CountQueuedFrigates does, but at a single planet's builder; TryFrigate compares the
// results to find the shortest queue.
int BuildAI::CountQueuedFrigatesAt(const IShipBuilder& builder, int playerIndex) {
    int count = 0;
    for (int page = 0; page < 2; ++page) {
        count += builder.GetNumRequestsOfKind(false, false, playerIndex, page, UISimulationContext::Simulation);
    }
    return count;
}

// Does nothing while the queue is at its limit or the last capital-ship slots are kept for a
// titan. Otherwise the names go on in the order of CapitalShipsInTurn, so the type the player has
// fewest of is also the first that may be saved for.
BuildAI::Outcome BuildAI::TryCapitalShip(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner->GetPlayerDef();
    if (race == nullptr || CountQueuedCapitalShips(*owner) >= CapitalShipQueueLimit(*owner) ||
        KeepsCapitalShipSlotsForTitan(*owner)) {
        return Outcome::Nothing;
    }
    return TryLargeShip(playerAI, CapitalShipsInTurn(*owner, race->entities.capitalShipInfo.page), false);
}

PlayerDefEntities::Page BuildAI::CapitalShipsInTurn(const IPlayer& owner, const PlayerDefEntities::Page& names) {
    // Each type's ships owned and requested at the player's planets; the fewest first, a tie
    // in the race's order, so a player's capital ships come as a mix of its race's kinds.
    constexpr int kSize = PlayerDefEntities::kPageSize;
    int counts[kSize] = {};
    for (int i = 0; i < names.Size(); ++i) {
        for (Entity* ship : owner.GetEntities().ownedCapitalShips) {
            const EntityDef* def = ship != nullptr ? ship->GetDef() : nullptr;
            if (def != nullptr && def->name == names[i]) ++counts[i];
        }
        // Requests count like finished ships. Without them a step with more than one purchase
        // would queue the same type again, since a queued ship is not in the owned list yet.
        for (Entity* planet : owner.GetEntities().ownedPlanets) {
            const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
            if (builder != nullptr) {
                counts[i] += builder->GetNumCapitalShipRequests(names[i], owner.GetIndex(), UISimulationContext::Simulation);
            }
        }
    }
    // Indices are sorted instead of names, so that counts stays aligned with the page. Counts of
    // 2, 0 and 1 give the order 1, 2, 0, which puts the second type first and the first type last.
    int order[kSize] = {};
    for (int i = 0; i < names.Size(); ++i) order[i] = i;
    // The stable sort is what keeps the race's order among equal counts; std::sort gives no such
    // promise.
    std::stable_sort(order, order + names.Size(), [&](int a, int b) { return counts[a] < counts[b]; });
    PlayerDefEntities::Page inTurn;
    for (int i = 0; i < names.Size(); ++i) inTurn.AddIfRoom(names[order[i]]);
    return inTurn;
}

// A player that is not rich queues one capital ship at a time. A rich one may queue as many as its
// capital-ship slot maximum, and still one when that maximum is 0.
int BuildAI::CapitalShipQueueLimit(const IPlayer& owner) {
    const IPlayerDef* race = owner.GetPlayerDef();
    if (race == nullptr || !AffordsManyOf(owner, race->entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Heavy])) return 1;
    return std::max(1, owner.GetEconomy().shipSlots.maxQueuedCapitalShipSlots);
}

// Asks the planets whether a titan or a capital ship could be requested right now, under the same
// limits that TryTitan and TryCapitalShip apply. If so, TryFrigate steps back and leaves the
// supply to the large ship. A large ship that is refused, for want of money for example, gives
// false here and does not stop the frigates.
bool BuildAI::LargeShipTakesSupply(const PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    if (race == nullptr) return false;
    const int index = owner->GetIndex();
    const bool capital =
        CountQueuedCapitalShips(*owner) < CapitalShipQueueLimit(*owner) && !KeepsCapitalShipSlotsForTitan(*owner);
    const bool titan =
        !race->entities.titanInfo.page.IsEmpty() && owner->GetEntities().ownedTitans.IsEmpty() && CountQueuedTitans(*owner) == 0;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        if (titan && builder->GetCanRequestShipStatusForTitan(*race->entities.titanInfo.page.ConstBegin(), index, false, false,
                                                              false, UISimulationContext::Simulation) ==
                         CanRequestShipStatus::Ok) {
            return true;
        }
        if (!capital) continue;
        for (const EntityDefName& name : race->entities.capitalShipInfo.page) {
            if (builder->GetCanRequestShipStatusForCapitalShip(name, index, false, false, false,
                                                               UISimulationContext::Simulation) == CanRequestShipStatus::Ok) {
                return true;
            }
        }
    }
    return false;
}

BuildAI::Outcome BuildAI::TryTitan(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner->GetPlayerDef();
    // An owned titan or a queued one ends the try, so this method does not queue a second one
    // beside it.
    if (race == nullptr || !owner->GetEntities().ownedTitans.IsEmpty() || CountQueuedTitans(*owner) > 0) return Outcome::Nothing;
    return TryLargeShip(playerAI, race->entities.titanInfo.page, true);
}

// Serves capital ships and titans alike. For a name the planets are asked in order, and the first
// that accepts gets the request. If none accepts and one was short of resources, the search stops
// with Saving, so a later name is not bought in place of the one being saved for.
BuildAI::Outcome BuildAI::TryLargeShip(PlayerAI& playerAI, const PlayerDefEntities::Page& names, bool titan) {
    IPlayer& owner = *playerAI.GetOwner();
    const int index = owner.GetIndex();
    const int noFactory = titan ? CanRequestShipStatus::NoTitanFactories : CanRequestShipStatus::NoCapitalShipFactories;
    bool factory = false;
    for (const EntityDefName& name : names) {
        Outcome outcome = Outcome::Nothing;
        for (Entity* planet : owner.GetEntities().ownedPlanets) {
            IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
            if (builder == nullptr) continue;
            const int status = titan ? builder->GetCanRequestShipStatusForTitan(name, index, false, false, false,
                                                                                UISimulationContext::Simulation)
                                     : builder->GetCanRequestShipStatusForCapitalShip(name, index, false, false, false,
                                                                                      UISimulationContext::Simulation);
            // The request price takes the titan, capital-ship and frigate names in that order, and
            // the two that are not meant stay empty. It is read before the status is judged,
            // because the purchase and the saving both need it.
            const Price price = builder->GetRequestPrice(titan ? name : EntityDefName(), titan ? EntityDefName() : name,
                                                         EntityDefName(), index, false, UISimulationContext::Simulation);
            if (status == CanRequestShipStatus::Ok) {
                // The titan reserve is the titan's own price, so the titan is not measured against
                // it; a capital ship is.
                if (!titan && !LeavesTitanReserve(owner, price)) return SaveForTitan();
                if (titan) {
                    builder->AddTitanRequest(name, index);
                } else {
                    builder->AddCapitalShipRequest(name, index);
                }
                AddCreditsSpent(BuildAISpendingCategory::CapitalShip, price.credits);
                return Outcome::Bought;
            }
            if (IsShortOfResources(status)) {
                outcome = Outcome::Saving;
                NoteWanted(price);
            }
            // An answer other than the missing factory is taken to mean that the planet has one,
            // even when it refuses for another reason. One such planet is enough to skip the
            // factory purchase below.
            factory = factory || status != noFactory;
        }
        if (outcome == Outcome::Saving) return outcome;
    }
    // No owned planet has the factory yet: the factory comes first.
    if (!factory && !names.IsEmpty()) {
        // The factory goes through the module path, so it is booked as a logistics module and not
        // as a capital ship, and its price is the one saved for when it cannot be paid yet.
        const int role[] = {titan ? PlanetModuleRoleType::TITANFACTORY : PlanetModuleRoleType::CAPITALSHIPFACTORY};
        return TryModule(playerAI, role, 1);
    }
    return Outcome::Nothing;
}

// The reserve is the titan's price, and it exists just while a planet refuses the titan for want
// of resources. If the planets give other answers nothing is held back, because saving alone would
// not bring the titan. Owning or queueing one ends the reserve too, so Update works it out again
// after each purchase.
Price BuildAI::ComputeTitanReserve(const PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    if (race == nullptr || race->entities.titanInfo.page.IsEmpty() || !owner->GetEntities().ownedTitans.IsEmpty()) return Price();
    const EntityDefName& name = *race->entities.titanInfo.page.ConstBegin();
    const int index = owner->GetIndex();
    if (CountQueuedTitans(*owner) > 0) return Price();
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder == nullptr) continue;
        const int status =
            builder->GetCanRequestShipStatusForTitan(name, index, false, false, false, UISimulationContext::Simulation);
        if (IsShortOfResources(status)) {
            return builder->GetRequestPrice(name, EntityDefName(), EntityDefName(), index, false,
                                            UISimulationContext::Simulation);
        }
    }
    return Price();
}

// The reserve per resource is the larger of the titan's price and the price saved for in this
// step, not their sum. With 3000 and 1000 credits it is 3000: out of 3500 credits a purchase of
// 400 leaves 3100 and passes, while one of 600 leaves 2900 and is refused.
bool BuildAI::LeavesTitanReserve(const IPlayer& owner, const Price& price) const {
    const PlayerEconomy& economy = owner.GetEconomy();
    const float reserve[3] = {std::max(titanSavings.credits, savedFor.credits), std::max(titanSavings.metal, savedFor.metal),
                              std::max(titanSavings.crystal, savedFor.crystal)};
    const float cost[3] = {price.credits, price.metal, price.crystal};
    const int resources[3] = {Resource::Credits, Resource::Metal, Resource::Crystal};
    for (int i = 0; i < 3; ++i) {
        // Only what the purchase spends is held back: a resource it does not use stays its own.
        if (reserve[i] > 0.0f && cost[i] > 0.0f && economy.GetResource(resources[i]) - cost[i] < reserve[i]) return false;
    }
    return true;
}

// The titan's price is noted even when savedFor caused the refusal. In that case Update is saving
// already and does not take the noted price over.
BuildAI::Outcome BuildAI::SaveForTitan() {
    NoteWanted(titanSavings);
    return Outcome::Saving;
}

// Keeps capital ships from using up the slots that a titan is about to need. A race without
// titans, a player that owns one and a player that has one queued keep nothing back.
bool BuildAI::KeepsCapitalShipSlotsForTitan(const IPlayer& owner) {
    const IPlayerDef* race = owner.GetPlayerDef();
    if (race == nullptr || race->entities.titanInfo.page.IsEmpty() || !owner.GetEntities().ownedTitans.IsEmpty()) return false;
    if (CountQueuedTitans(owner) > 0) return false;
    // Only once the titan's research is done: a titan the research does not yet allow keeps
    // nothing back.
    const ShipDefinitionValues titan = GetShipDefinitionValues(*race->entities.titanInfo.page.ConstBegin(), ShipKind::Titan);
    if (!titan.found || (titan.prerequisites != nullptr && !owner.GetResearch().MeetsPrerequisites(*titan.prerequisites, false, false))) {
        return false;
    }
    const PlayerEconomyShipSlots& slots = owner.GetEconomy().shipSlots;
    // Kept only while the titan just fits: with more slots free a capital ship leaves it room,
    // with fewer the titan cannot be queued anyway.
    return slots.maxQueuedCapitalShipSlots - slots.usedCapitalShipSlots == kTitanCapitalShipSlots;
}

// Adds up the queued stages over the upgrade tracks of the player's star bases. Empty track places
// and entities without the needed part add nothing. Update stores the result and counts again
// after each purchase.
int BuildAI::CountQueuedStarBaseUpgrades(const IPlayer& player) {
    int count = 0;
    for (Entity* starBase : player.GetEntities().ownedStarBases) {
        const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
        if (part == nullptr) continue;
        for (int i = 0; i < IStarBase::kMaxUpgrades; ++i) {
            Entity* track = part->GetUpgrade(i);
            const IStarBaseUpgrade* upgrade = track != nullptr ? track->GetIStarBaseUpgradePtr() : nullptr;
            if (upgrade != nullptr) count += upgrade->GetQueuedStageCount(UISimulationContext::Simulation);
        }
    }
    return count;
}

BuildAI::Outcome BuildAI::TryStarBaseUpgrade(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    using S = IStarBaseUpgrade::CanQueueNextStageStatus;
    for (Entity* starBase : owner->GetEntities().ownedStarBases) {
        const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
        const IBuildOverTime* build = starBase != nullptr ? starBase->GetIBuildOverTimePtr() : nullptr;
        // A star base still under construction is passed over; one without a construction part
        // counts as finished.
        if (part == nullptr || (build != nullptr && !build->IsConstructionFinished())) continue;
        bool queued = false;
        // A star base with a queued stage is left alone until that stage is done, so the upgrades
        // spread over the star bases instead of piling up on the first. The loop condition ends
        // the search at the first queued track.
        for (int i = 0; i < IStarBase::kMaxUpgrades && !queued; ++i) {
            Entity* track = part->GetUpgrade(i);
            const IStarBaseUpgrade* upgrade = track != nullptr ? track->GetIStarBaseUpgradePtr() : nullptr;
            queued = upgrade != nullptr && upgrade->GetQueuedStageCount(UISimulationContext::Simulation) > 0;
        }
        if (queued) continue;
        for (int i = 0; i < IStarBase::kMaxUpgrades; ++i) {
            Entity* track = part->GetUpgrade(i);
            IStarBaseUpgrade* upgrade = track != nullptr ? track->GetIStarBaseUpgradePtr() : nullptr;
            if (upgrade == nullptr) continue;
            const int status = upgrade->GetCanQueueNextStageStatus(false, false, UISimulationContext::Simulation);
            const Price price = upgrade->GetNextStagePrice(UISimulationContext::Simulation);
            // The first track in order that is short of resources ends the whole try, even if a
            // later track or star base could be paid for now.
            if (IsShortOf<S>(status)) {
                NoteWanted(price);
                return Outcome::Saving;
            }
            if (status != S::CanQueue) continue;
            if (!LeavesTitanReserve(*owner, price)) return SaveForTitan();
            upgrade->QueueNextStage();
            AddCreditsSpent(BuildAISpendingCategory::StarBaseUpgrade, price.credits);
            return Outcome::Bought;
        }
    }
    return Outcome::Nothing;
}

namespace {

// The module definitions a build pass asks its planets for, one name after another. A name's
// definition is the same on every planet, but asking hands the name's shared dummy to the
// planet's owner: the answer is kept for as long as the owner asked for stays the same (the
// dummy then stays where the asking would leave it), and asked afresh for another owner.
// A pass keeps one while it asks for the names of one player's planets and gives no dummy to
// another player between two askings.
class ModuleDefinitionAsker {
public:
    // Kept answers are matched by the address of the name, not by its text, so a name must stay in
    // place while the asker lives. The callers walk the race's pages by reference, which gives the
    // same address for every planet.
    const IPlanetModuleDefinition* Get(const PlanetModules& modules, const EntityDefName& name) {
        const int ownerIndex = PlanetIncome::OwnerIndex(modules.planet);
        for (Kept& kept : asked) {
            if (kept.name != &name) continue;
            // An answer for another owner replaces the kept one, so a name has a single entry, and
            // going back to the earlier owner asks again.
            if (kept.ownerIndex != ownerIndex) {
                kept.ownerIndex = ownerIndex;
                kept.def = modules.GetModuleDefinition(name);
            }
            return kept.def;
        }
        // A null answer is kept as well, so a missing definition is not asked for again at each
        // planet of the same owner.
        asked.push_back(Kept{&name, ownerIndex, modules.GetModuleDefinition(name)});
        return asked.back().def;
    }

private:
    struct Kept {
        const EntityDefName* name;
        int ownerIndex;
        const IPlanetModuleDefinition* def;
    };
    std::vector<Kept> asked;
};

}  // namespace

// Tries the scarcer resource on the player's planets before the other one. A shortage is noted but
// does not stop the search here, since an extractor for another asteroid may still be affordable.
// Saving is therefore returned only after the whole walk has bought nothing.
BuildAI::Outcome BuildAI::TryExtractor(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner->GetPlayerDef();
    if (race == nullptr) return Outcome::Nothing;
    // The resource the player holds less of first.
    const PlayerEconomy& economy = owner->GetEconomy();
    // Equal amounts put metal first: with 200 of both the order is metal, crystal, and with 150
    // crystal against 200 metal it is crystal, metal.
    const int first = economy.GetResource(Resource::Crystal) < economy.GetResource(Resource::Metal) ? Resource::Crystal
                                                                                                      : Resource::Metal;
    const int resources[2] = {first, first == Resource::Metal ? Resource::Crystal : Resource::Metal};
    Entity* playerEntity = owner->GetEntity();
    Outcome outcome = Outcome::Nothing;
    ModuleDefinitionAsker definitions;
    for (int resource : resources) {
        for (const auto& names : race->entities.planetModuleInfo.modulesByRoleType) {
            for (const EntityDefName& name : names) {
                for (Entity* planet : owner->GetEntities().ownedPlanets) {
                    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
                    if (part == nullptr || part->modules == nullptr) continue;
                    PlanetModules& modules = *part->modules;
                    const IPlanetModuleDefinition* def = definitions.Get(modules, name);
                    // The walk covers the names of every role, and this test picks out the
                    // extractors: a module that extracts nothing, or the other resource, does not
                    // match.
                    if (def == nullptr || def->resourceExtractionType != resource) continue;
                    Entity* asteroid = part->resources.FindFreeResourceAsteroid(resource);
                    if (asteroid == nullptr) continue;
                    // Asked first without a position, because this answer already tells a lack of
                    // resources from other refusals. The check with the asteroid's position
                    // follows for a module that can be built.
                    const int status = modules.CanBuildModule(name, false, asteroid);
                    if (IsShortOf<CanBuildPlanetModuleStatus>(status)) {
                        outcome = Outcome::Saving;
                        NoteWanted(modules.GetModulePrice(name, playerEntity));
                        continue;
                    }
                    if (status != CanBuildPlanetModuleStatus::CanBuild) continue;
                    const ISpatial* spatial = asteroid->GetISpatialPtr();
                    const GalaxyPosition where = spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
                    // The position is checked too: a build the planet would refuse is a fault.
                    if (modules.CanBuildModuleAt(name, false, false, false, asteroid, where) !=
                        CanBuildPlanetModuleStatus::CanBuild) {
                        continue;
                    }
                    const Price price = modules.GetModulePrice(name, playerEntity);
                    if (!LeavesTitanReserve(*owner, price)) return SaveForTitan();
                    // Credits are booked after the build has returned a module. A null result
                    // moves on to the next planet and leaves the spending as it was.
                    if (modules.BuildModule(name, where, asteroid) == nullptr) continue;
                    AddCreditsSpent(BuildAISpendingCategory::PlanetModuleLogistics, price.credits);
                    return Outcome::Bought;
                }
            }
        }
    }
    return outcome;
}

// Walks role, then name, then planet. When a name is short of resources the remaining planets are
// still asked, and if none takes it the try ends with Saving before later names and roles. The
// slot checks stand before the status check, so a planet whose slots are being kept cannot start
// saving for a module it would not get.
BuildAI::Outcome BuildAI::TryModule(PlayerAI& playerAI, const int* roles, int roleCount) {
    IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner->GetPlayerDef();
    if (race == nullptr) return Outcome::Nothing;
    const auto& byRole = race->entities.planetModuleInfo.modulesByRoleType;
    // The roles the player owns no module of, then the others (the owned roles gathered in one
    // walk over the modules).
    static_assert(PlanetModuleRoleType::Count <= 64, "one bit per role");
    // Answers for a role outside the range of the bit mask, where a shift by the role must not be
    // made.
    const auto owns = [owner](int role) {
        for (Entity* module : owner->GetEntities().ownedPlanetModules) {
            const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
            const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            if (def != nullptr && def->planetModuleRoleType == role) return true;
        }
        return false;
    };
    uint64_t ownedRoles = 0;
    for (Entity* module : owner->GetEntities().ownedPlanetModules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        const int role = def != nullptr ? def->planetModuleRoleType : -1;
        // Role 5 sets bit 5, which is the value 32. The one is 64 bits wide because shifting a
        // 32-bit value by 32 or more is undefined.
        if (role >= 0 && role < PlanetModuleRoleType::Count) ownedRoles |= uint64_t{1} << role;
    }
    FixedVector<int, PlanetModuleRoleType::Count> order;
    // Pass 0 takes the roles not owned and pass 1 the owned ones, both in the order of the list.
    // For roles A, B and C with A owned, the result is B, C, A.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < roleCount; ++i) {
            const int role = roles[i];
            const bool owned =
                role >= 0 && role < PlanetModuleRoleType::Count ? (ownedRoles >> role & 1u) != 0 : owns(role);
            if (owned == (pass == 1)) order.AddIfNotFull(role);
        }
    }
    Entity* playerEntity = owner->GetEntity();
    // Filled in by the call below. It stays 0 when there is no planet to keep free, and the null
    // planet returned then matches no planet in the loop.
    float titanSlots = 0.0f;
    const Entity* titanPlanet = FindTitanFactoryPlanet(*owner, titanSlots);
    const float frigateFactorySlots = FrigateFactorySlotsKept(*owner);
    ModuleDefinitionAsker definitions;
    for (int role : order) {
        if (role < 0 || role >= PlanetModuleRoleType::Count) continue;
        if (!WantsAnotherCargoModule(*owner, role)) continue;
        const bool keepsTitanSlots = IsHeldBackForTitanFactory(*owner, role);
        for (const EntityDefName& name : byRole[role]) {
            Outcome outcome = Outcome::Nothing;
            for (Entity* planet : owner->GetEntities().ownedPlanets) {
                IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
                if (part == nullptr || part->modules == nullptr) continue;
                PlanetModules& modules = *part->modules;
                const IPlanetModuleDefinition* def = definitions.Get(modules, name);
                // Extractors stand on asteroids, which their own planner would choose.
                if (def == nullptr || def->resourceExtractionType != Resource::Invalid) continue;
                if (keepsTitanSlots && planet == titanPlanet &&
                    !LeavesTitanFactorySlots(modules, *def, titanSlots)) {
                    continue;
                }
                // The frigate factory's slots are kept on every planet, the titan factory's on the
                // chosen planet alone. This check binds the titan factory as well, so it cannot
                // take the room that a missing frigate factory needs.
                if (role != PlanetModuleRoleType::FRIGATEFACTORY && frigateFactorySlots > 0.0f &&
                    !LeavesTitanFactorySlots(modules, *def, frigateFactorySlots)) {
                    continue;
                }
                const int status = modules.CanBuildModule(name, false, nullptr);
                if (IsShortOf<CanBuildPlanetModuleStatus>(status)) {
                    outcome = Outcome::Saving;
                    NoteWanted(modules.GetModulePrice(name, playerEntity));
                    continue;
                }
                if (status != CanBuildPlanetModuleStatus::CanBuild) continue;
                GalaxyPosition where;
                if (!BuildPlanetModulesAI::ComputeModulePlacement(name, planet, where)) continue;
                // A place the planet would refuse (taken since it was chosen) is passed over.
                if (modules.CanBuildModuleAt(name, false, false, false, nullptr, where) != CanBuildPlanetModuleStatus::CanBuild) {
                    continue;
                }
                const Price price = modules.GetModulePrice(name, playerEntity);
                // The titan's own factory is what the reserve waits for; it is not held back.
                if (role != PlanetModuleRoleType::TITANFACTORY && !LeavesTitanReserve(*owner, price)) return SaveForTitan();
                if (modules.BuildModule(name, where, nullptr) == nullptr) continue;
                // The category follows the role that was built and not the kind that asked,
                // because TryLargeShip comes through here for its factories too.
                AddCreditsSpent(role == PlanetModuleRoleType::WEAPONDEFENSE || role == PlanetModuleRoleType::HANGARDEFENSE ||
                                        role == PlanetModuleRoleType::SHIELDGENERATOR ||
                                        role == PlanetModuleRoleType::REPAIRPLATFORM ||
                                        role == PlanetModuleRoleType::ANTIMATTERRECHARGER
                                    ? BuildAISpendingCategory::PlanetModuleTactical
                                    : BuildAISpendingCategory::PlanetModuleLogistics,
                                price.credits);
                return Outcome::Bought;
            }
            if (outcome == Outcome::Saving) return outcome;
        }
    }
    return Outcome::Nothing;
}

// Chooses the planet with the highest civilian slot maximum, whatever part of it is in use, among
// those where the titan factory takes civilian slots. The result is null, with slots at 0, when
// the race has no titan or no titan factory, when a module of that role is owned already or when
// no planet qualifies.
const Entity* BuildAI::FindTitanFactoryPlanet(const IPlayer& owner, float& slots) {
    slots = 0.0f;
    const IPlayerDef* race = owner.GetPlayerDef();
    if (race == nullptr || race->entities.titanInfo.page.IsEmpty()) return nullptr;
    const auto& factories = race->entities.planetModuleInfo.modulesByRoleType[PlanetModuleRoleType::TITANFACTORY];
    if (factories.IsEmpty()) return nullptr;
    for (Entity* module : owner.GetEntities().ownedPlanetModules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::TITANFACTORY) return nullptr;
    }
    const Entity* best = nullptr;
    float bestSlots = 0.0f;
    for (Entity* planet : owner.GetEntities().ownedPlanets) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part == nullptr || part->modules == nullptr || part->planetUpgrade == nullptr) continue;
        const IPlanetModuleDefinition* def = part->modules->GetModuleDefinition(*factories.ConstBegin());
        if (def == nullptr || def->planetUpgradeSlotType != PlanetUpgradeModuleSlotType::Civilian) continue;
        const float max = part->planetUpgrade->GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
        // slots is written together with the choice, so it belongs to the planet returned. Equal
        // maxima keep the earlier planet.
        if (best == nullptr || max > bestSlots) {
            best = planet;
            bestSlots = max;
            slots = def->planetUpgradeSlotCount;
        }
    }
    return best;
}

namespace {

// A null module counts as dead, and one without a damage part counts as alive.
bool IsDeadModule(const Entity* module) {
    const IDamage* damage = module != nullptr ? const_cast<Entity*>(module)->GetIDamagePtr() : nullptr;
    return module == nullptr || (damage != nullptr && damage->IsDead);
}

// A dead module that is still in the owned list does not count, so its role reads as missing from
// the moment it dies.
bool OwnsLiveModuleOfRole(const IPlayer& owner, int role) {
    for (Entity* module : owner.GetEntities().ownedPlanetModules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def != nullptr && def->planetModuleRoleType == role && !IsDeadModule(module)) return true;
    }
    return false;
}

}  // namespace

// Picks a module to scuttle when the player has no frigate factory and no room for one. It first
// makes sure that civilian slots are the obstacle everywhere, then chooses a planet and then a
// module on it. Null means that nothing is to be given up. The scuttling itself is started by
// MakeRoomForFrigateFactory.
Entity* BuildAI::FindModuleToGiveUpForFrigateFactory(const IPlayer& owner) {
    const IPlayerDef* race = owner.GetPlayerDef();
    if (race == nullptr) return nullptr;
    const PlayerDefEntities::Page& factories = race->entities.planetModuleInfo.modulesByRoleType[PlanetModuleRoleType::FRIGATEFACTORY];
    if (factories.IsEmpty()) return nullptr;
    // Not while the player owns one (built or building) or gives up a module already.
    if (OwnsLiveModuleOfRole(owner, PlanetModuleRoleType::FRIGATEFACTORY)) return nullptr;
    for (Entity* module : owner.GetEntities().ownedPlanetModules) {
        const IScuttle* scuttle = module != nullptr ? module->GetIScuttlePtr() : nullptr;
        // One scuttling at a time: the slots of a module that is being scuttled are still to come
        // free, and a second module could be lost for nothing.
        if (scuttle != nullptr && scuttle->IsScuttled() && !IsDeadModule(module)) return nullptr;
    }
    const EntityDefName& name = *factories.ConstBegin();
    // Only when every owned planet refuses the factory for want of civilian slots: the planet of
    // the most civilian slots that can hold it (the first of equal ones) gives up a module.
    Entity* best = nullptr;
    float bestSlots = 0.0f;
    for (Entity* planet : owner.GetEntities().ownedPlanets) {
        IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part == nullptr || part->modules == nullptr || part->planetUpgrade == nullptr) continue;
        PlanetModules& modules = *part->modules;
        const IPlanetModuleDefinition* def = modules.GetModuleDefinition(name);
        if (def == nullptr || def->planetUpgradeSlotType != PlanetUpgradeModuleSlotType::Civilian) return nullptr;
        const int status = modules.CanBuildModule(name, false, nullptr);
        // A planet with another answer stops the whole search: if it could build the factory, or
        // lacks just the money, no module has to go. A planet reported as not owned has no say and
        // is skipped.
        if (status != CanBuildPlanetModuleStatus::NoCivilianSlotAvailable) {
            if (status == CanBuildPlanetModuleStatus::NotOwnedByPlayer) continue;
            return nullptr;
        }
        const float max = part->planetUpgrade->GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
        // A planet whose total is smaller than the factory could not hold it even with no other
        // module on it.
        if (max < def->planetUpgradeSlotCount) continue;
        if (best == nullptr || max > bestSlots) {
            best = planet;
            bestSlots = max;
        }
    }
    if (best == nullptr) return nullptr;
    PlanetModules& modules = *best->GetIPlanetPtr()->modules;
    const float need = modules.GetModuleDefinition(name)->planetUpgradeSlotCount;
    const float free = bestSlots - modules.GetUsedModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
    // The civilian module that brings the room with the fewest slots, else (none brings it
    // alone) the one of the most slots, the first of equal ones; never a ship factory.
    Entity* chosen = nullptr;
    float chosenSlots = 0.0f;
    bool chosenBrings = false;
    for (Entity* module : modules.allModules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        // The list belongs to the planet and not to the player, so the owner is compared as well.
        // A module that cannot be scuttled or is dead already would bring no new room.
        if (def == nullptr || def->planetUpgradeSlotType != PlanetUpgradeModuleSlotType::Civilian ||
            IPlayerOwned::GetEntityPlayerOwnerIndex(module) != owner.GetIndex() || module->GetIScuttlePtr() == nullptr ||
            IsDeadModule(module)) {
            continue;
        }
        const int role = def->planetModuleRoleType;
        if (role == PlanetModuleRoleType::CAPITALSHIPFACTORY || role == PlanetModuleRoleType::TITANFACTORY) continue;
        const float slots = def->planetUpgradeSlotCount;
        if (!(slots > 0.0f)) continue;
        // With 10 slots needed and 4 free, modules of 4, 6 and 8 slots would make 8, 10 and 12, so
        // the 6 is chosen. With modules of 2 and 4 neither is enough, and the 4 goes; once it is
        // dead a later step can choose another.
        const bool brings = free + slots >= need;
        // A module that brings the room beats one that does not, whatever their sizes. Between two
        // of the same sort the strict comparisons keep the earlier of equal ones.
        const bool better = chosen == nullptr || (brings && !chosenBrings) ||
                            (brings == chosenBrings && (brings ? slots < chosenSlots : slots > chosenSlots));
        if (better) {
            chosen = module;
            chosenSlots = slots;
            chosenBrings = brings;
        }
    }
    return chosen;
}

// Gives the civilian slots to leave free on a planet while the player has no live frigate factory,
// and 0 afterwards, which switches the check in TryModule off. The first planet whose definition
// takes civilian slots answers for the others.
float BuildAI::FrigateFactorySlotsKept(const IPlayer& owner) {
    const IPlayerDef* race = owner.GetPlayerDef();
    if (race == nullptr) return 0.0f;
    const PlayerDefEntities::Page& factories = race->entities.planetModuleInfo.modulesByRoleType[PlanetModuleRoleType::FRIGATEFACTORY];
    if (factories.IsEmpty()) return 0.0f;
    if (OwnsLiveModuleOfRole(owner, PlanetModuleRoleType::FRIGATEFACTORY)) return 0.0f;
    for (Entity* planet : owner.GetEntities().ownedPlanets) {
        IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        const IPlanetModuleDefinition* def =
            part != nullptr && part->modules != nullptr ? part->modules->GetModuleDefinition(*factories.ConstBegin()) : nullptr;
        if (def != nullptr && def->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Civilian) return def->planetUpgradeSlotCount;
    }
    return 0.0f;
}

void BuildAI::MakeRoomForFrigateFactory(PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    Entity* module = owner != nullptr ? FindModuleToGiveUpForFrigateFactory(*owner) : nullptr;
    IScuttle* scuttle = module != nullptr ? module->GetIScuttlePtr() : nullptr;
    // The call is a toggle, so it is made on a module that is not scuttled yet; repeating it could
    // take the order back.
    if (scuttle != nullptr && !scuttle->IsScuttled()) scuttle->ToggleScuttle();
}

// True for a role that must leave room for the titan factory. The titan factory itself is free,
// and so are the frigate and capital-ship factories until the player owns one: with a frigate
// factory owned, a second is held back like the other roles.
bool BuildAI::IsHeldBackForTitanFactory(const IPlayer& owner, int role) {
    if (role == PlanetModuleRoleType::TITANFACTORY) return false;
    if (role != PlanetModuleRoleType::FRIGATEFACTORY && role != PlanetModuleRoleType::CAPITALSHIPFACTORY) return true;
    // The player's first frigate and capital-ship factories come before the titan's.
    for (Entity* module : owner.GetEntities().ownedPlanetModules) {
        const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def != nullptr && def->planetModuleRoleType == role) return true;
    }
    return false;
}

// The caller passes the slots to keep, for the titan factory or for the frigate factory. With a
// maximum of 20, 12 used and a module of 4, 4 stay free, which is enough to keep 4 and too few to
// keep 5. A module that takes no civilian slots passes, as it leaves them untouched.
bool BuildAI::LeavesTitanFactorySlots(const PlanetModules& modules, const IPlanetModuleDefinition& def, float slots) {
    if (def.planetUpgradeSlotType != PlanetUpgradeModuleSlotType::Civilian || modules.upgrade == nullptr) return true;
    const float max = modules.upgrade->GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
    const float used = modules.GetUsedModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, true);
    return max - used - def.planetUpgradeSlotCount >= slots;
}

// True when a planet refuses the titan for want of ship slots; TryFrigate then leaves the supply
// to the titan, unless the player is rich. A refusal for another reason holds no supply back.
bool BuildAI::TitanWaitsForShipSlots(const PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    if (race == nullptr || race->entities.titanInfo.page.IsEmpty() || !owner->GetEntities().ownedTitans.IsEmpty()) {
        return false;
    }
    const EntityDefName& name = *race->entities.titanInfo.page.ConstBegin();
    if (CountQueuedTitans(*owner) > 0) return false;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder != nullptr && builder->GetCanRequestShipStatusForTitan(name, owner->GetIndex(), false, false, false,
                                                                           UISimulationContext::Simulation) ==
                                      CanRequestShipStatus::NotEnoughShipSlots) {
            return true;
        }
    }
    return false;
}

// Has two callers. TryFrigate sets supplyOnly to learn whether frigates should leave supply to a
// capital ship. WaitsForShipSlots leaves it unset, so that full capital-ship slots count as well,
// since research can raise both maxima.
bool BuildAI::CapitalShipWaitsForShipSlots(const PlayerAI& playerAI, bool supplyOnly) {
    const IPlayer* owner = playerAI.GetOwner();
    const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    // At the queue limit the next capital ship waits for its turn and not for slots, so it does
    // not count as waiting.
    if (race == nullptr || CountQueuedCapitalShips(*owner) >= CapitalShipQueueLimit(*owner)) return false;
    // The factory names the supply before the capital-ship slots: a capital ship that the slots
    // refuse as well does not wait for the supply, and the frigates may take it.
    const PlayerEconomyShipSlots& slots = owner->GetEconomy().shipSlots;
    if (supplyOnly && slots.maxQueuedCapitalShipSlots - slots.usedCapitalShipSlots < 1) return false;
    // Nor does one the capital-ship step leaves out for the titan's slots.
    if (supplyOnly && KeepsCapitalShipSlotsForTitan(*owner)) return false;
    for (const EntityDefName& name : race->entities.capitalShipInfo.page) {
        for (Entity* planet : owner->GetEntities().ownedPlanets) {
            const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
            if (builder == nullptr) continue;
            const int status = builder->GetCanRequestShipStatusForCapitalShip(name, owner->GetIndex(), false, false, false,
                                                                              UISimulationContext::Simulation);
            if (status == CanRequestShipStatus::NotEnoughShipSlots ||
                (!supplyOnly && status == CanRequestShipStatus::NotEnoughCapitalShipSlots)) {
                return true;
            }
        }
    }
    return false;
}

// Tells TryResearch whether more ship slots would help a ship that is held up now. The frigate
// half looks at a single frigate, the first affordable one in build order, and answers false when
// there is none.
bool BuildAI::WaitsForShipSlots(const PlayerAI& playerAI) {
    if (CapitalShipWaitsForShipSlots(playerAI, false)) return true;
    const IPlayer* owner = playerAI.GetOwner();
    Entity* next = playerAI.buildAI.GetNextFrigateToBuild(playerAI);
    if (owner == nullptr || next == nullptr || next->GetDef() == nullptr) return false;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        const IShipBuilder* builder = planet != nullptr ? planet->GetIShipBuilderPtr() : nullptr;
        if (builder != nullptr && builder->GetCanRequestShipStatusForFrigate(next->GetDef()->name, owner->GetIndex(), false,
                                                                             false, false, UISimulationContext::Simulation) ==
                                      CanRequestShipStatus::NotEnoughShipSlots) {
            return true;
        }
    }
    return false;
}

namespace {

// One matching table among the subject's float modifiers is enough. TryResearch gives such a
// subject its best rank, but just while a ship waits for slots.
bool RaisesShipSlots(const IResearchSubject& subject) {
    const IResearchSubjectDefinition* def = subject.GetDefinition();
    if (def == nullptr) return false;
    for (const ResearchFloatModifierTable& table : def->floatModifierTables) {
        if (table.modifierType == ResearchFloatModifierType::ShipMaxSlots ||
            table.modifierType == ResearchFloatModifierType::CapitalShipMaxSlots) {
            return true;
        }
    }
    return false;
}

using WantedSubjects = FixedVector<EntityDefName, 16>;

// The research the factories ask for, as OpensTheWay describes it: the same for every subject
// of one player.
WantedSubjects FindWantedSubjects(const IPlayer& player, const IPlayerDef& race) {
    const EntitySystem* registry = GetGameEntitySystem();
    WantedSubjects wanted;
    // The capital-ship factories' prerequisites go in first. The list holds 16 names, so when it
    // fills up the later and deeper ones are left out.
    for (int role : {static_cast<int>(PlanetModuleRoleType::CAPITALSHIPFACTORY), static_cast<int>(PlanetModuleRoleType::TITANFACTORY)}) {
        for (const EntityDefName& name : race.entities.planetModuleInfo.modulesByRoleType[role]) {
            const Entity* module = registry != nullptr ? registry->GetDummyEntity(name, player.GetIndex()) : nullptr;
            const IPlanetModule* part = module != nullptr ? const_cast<Entity*>(module)->GetIPlanetModulePtr() : nullptr;
            const IPlanetModuleDefinition* moduleDef = part != nullptr ? part->GetDefinition() : nullptr;
            if (moduleDef == nullptr) continue;
            for (const ResearchPrerequisite& entry : moduleDef->prerequisites.entries) wanted.AddIfNotFull(entry.Subject);
        }
    }
    // A round follows just the names that the round before it added, because from moves up to the
    // old size. If the factories ask for A, A for B and B for C, the rounds add B, then C, then
    // what C asks for. The end is read before the inner loop, so names added in a round wait for
    // the next one.
    for (int depth = 0, from = 0; depth < 3; ++depth) {
        const int to = wanted.Size();
        for (int i = from; i < to; ++i) {
            for (Entity* other : player.GetResearch().researchSubjects) {
                const IResearchSubject* otherPart = other != nullptr ? other->GetIResearchSubjectPtr() : nullptr;
                const IResearchSubjectDefinition* otherDef = otherPart != nullptr ? otherPart->GetDefinition() : nullptr;
                if (otherDef == nullptr || other->GetDef() == nullptr || !(other->GetDef()->name == wanted[i])) continue;
                for (const ResearchPrerequisite& entry : otherDef->m_Prerequisites.entries) wanted.AddIfNotFull(entry.Subject);
            }
        }
        from = to;
    }
    return wanted;
}

// The subjects that open what the build AI cannot yet buy: the research the race's capital-
// ship and titan factories ask for (the capital-ship factories' first) and, through their own
// prerequisites, what that research asks for (three steps deep); and every subject that lets
// planets of a kind be colonized.
// The wanted research is worked out at the first subject that needs it and kept for the
// others of the pass: it reads the race, the factories' definitions and the subjects'
// prerequisites, none of which a pass changes, and the factories' shared dummies it hands to
// the player stay with it (the pass hands no dummy to anyone else).
bool OpensTheWay(const IPlayer& player, const IResearchSubject& subject, std::optional<WantedSubjects>& kept) {
    const IResearchSubjectDefinition* def = subject.GetDefinition();
    const Entity* entity = subject.m_pThisEntity;
    if (def == nullptr || entity == nullptr || entity->GetDef() == nullptr) return false;
    // Tested before the wanted list, so a subject that makes planets colonizable is accepted
    // without the list being built.
    for (const ResearchBoolModifierTable& table : def->boolModifierTables) {
        if (table.modifierType == ResearchBoolModifierType::PlanetIsColonizable) return true;
    }
    const IPlayerDef* race = player.GetPlayerDef();
    if (race == nullptr) return false;
    // The list lives in the caller's variable. TryResearch starts each pass with an empty one, so
    // a list does not outlast the research state it was read from.
    if (!kept.has_value()) kept = FindWantedSubjects(player, *race);
    for (const EntityDefName& name : *kept) {
        if (entity->GetDef()->name == name) return true;
    }
    return false;
}

// TryResearch compares the result with a subject's field and gives a match rank 2. The research
// style, like other styles not named here, has no preferred field.
int PreferredField(int style) {
    switch (style) {
        case PlayerAIStyle::Aggressive: return ResearchField::Combat;
        case PlayerAIStyle::Defensive: return ResearchField::Defense;
        case PlayerAIStyle::Economic: return ResearchField::NonCombat;
        default: return ResearchField::Invalid;
    }
}

}  // namespace

// Starts the next level of one subject, or saves for it. A single walk ranks the payable subjects
// and those short of resources separately, and the two winners are weighed against each other at
// the end.
BuildAI::Outcome BuildAI::TryResearch(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    const PlayerResearch& research = owner->GetResearch();
    const int style = playerAI.GetStyle();
    int upgrading = 0;
    for (Entity* entity : research.researchSubjects) {
        const IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        if (subject != nullptr && subject->IsUpgrading(UISimulationContext::Simulation)) ++upgrading;
    }
    // The research style runs up to two subjects at once and the others one. At the limit nothing
    // is started and nothing is saved for.
    if (upgrading >= (style == PlayerAIStyle::Research ? 2 : 1)) return Outcome::Nothing;
    // Worked out once before the loop, as it asks the planets' builders and does not depend on the
    // subject.
    const bool slots = WaitsForShipSlots(playerAI);
    const int field = PreferredField(style);
    // The best subject by rank (slots, the style's field, any), then by the next level's
    // credits, the first of equal ones; the same for the ones short of resources.
    IResearchSubject* best = nullptr;
    int bestRank = 4;
    float bestCredits = 0.0f;
    bool saving = false;
    int savingRank = 4;
    Price savingPrice;
    std::optional<WantedSubjects> wantedSubjects;
    for (Entity* entity : research.researchSubjects) {
        IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        if (subject == nullptr) continue;
        const int status = subject->GetUpgradeStatus(false, false, UISimulationContext::Simulation);
        if (status != IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED &&
            status != IResearchSubject::UpgradeStatus::CannotAfford) {
            continue;
        }
        const IResearchSubjectDefinition* def = subject->GetDefinition();
        // A lower rank is better. The cases are tested from the best down, so a subject that fits
        // more than one takes the best of them, and one without a definition stays at 3.
        int rank = 3;
        if (slots && RaisesShipSlots(*subject)) {
            rank = 0;
        } else if (subject->m_CurrentLevel == 0 && OpensTheWay(*owner, *subject, wantedSubjects)) {
            // Just a subject still at level 0 can open the way; from level 1 on, the same subject
            // is ranked by its field or not at all.
            rank = 1;
        } else if (def != nullptr && def->m_ResearchField == field) {
            rank = 2;
        }
        if (status == IResearchSubject::UpgradeStatus::CannotAfford) {
            // Strictly better, so the first subject of a rank sets the price to save for.
            if (rank < savingRank) {
                savingRank = rank;
                savingPrice = subject->GetNextLevelPrice(UISimulationContext::Simulation);
            }
            saving = true;
            continue;
        }
        const float credits = subject->GetNextLevelPrice(UISimulationContext::Simulation).credits;
        // Rank goes before price: a subject of rank 1 at 900 credits beats one of rank 2 at 300,
        // and of two at rank 1 the cheaper wins.
        if (best == nullptr || rank < bestRank || (rank == bestRank && credits < bestCredits)) {
            best = subject;
            bestRank = rank;
            bestCredits = credits;
        }
    }
    // A subject of a better rank that cannot be paid yet is saved for.
    if (saving && (savingRank < bestRank || best == nullptr)) {
        // Reached, for example, when a rank 1 subject is short of resources and the best payable
        // one has rank 3. At equal ranks the payable subject is started instead.
        NoteWanted(savingPrice);
        return Outcome::Saving;
    }
    if (best == nullptr) return Outcome::Nothing;
    const Price price = best->GetNextLevelPrice(UISimulationContext::Simulation);
    if (!LeavesTitanReserve(*owner, price)) return SaveForTitan();
    best->StartUpgrade(true);
    AddCreditsSpent(BuildAISpendingCategory::Research, price.credits);
    return Outcome::Bought;
}

// Goes through the player's planets in order and queues one stage on the first planet that has
// none queued and accepts a path. Later planets get their turn while the earlier ones are busy. A
// planet whose preferred path is short of resources ends the walk with Saving.
BuildAI::Outcome BuildAI::TryPlanetUpgrade(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    using T = PlayerAISpendingType;
    using P = PlanetUpgradePathType;
    struct PathWeight {
        int path;
        int weight;
    };
    // With weights of 2, 5, 0, 5 and 1 in this order, the sorted paths are infrastructure,
    // industry, population, artifact level and social; the loop below then skips social for its
    // weight of 0.
    PathWeight paths[] = {{P::Population, playerAI.GetSpendingWeight(T::UpgradePlanetPopulation)},
                          {P::Infrastructure, playerAI.GetSpendingWeight(T::UpgradePlanetInfastructure)},
                          {P::Social, playerAI.GetSpendingWeight(T::UpgradePlanetSocial)},
                          {P::Industry, playerAI.GetSpendingWeight(T::UpgradePlanetIndustry)},
                          {P::ArtifactLevel, playerAI.GetSpendingWeight(T::UpgradePlanetArtifactLevel)}};
    // The highest weight first, equal ones in the order above.
    std::stable_sort(std::begin(paths), std::end(paths), [](const PathWeight& a, const PathWeight& b) { return a.weight > b.weight; });
    bool saving = false;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part == nullptr || part->planetUpgrade == nullptr) continue;
        PlanetUpgrade& upgrade = *part->planetUpgrade;
        bool queued = false;
        for (int type = 0; type < P::Count; ++type) {
            // Path types of weight 0 are looked at as well, so a stage queued on one of them also
            // keeps the planet out.
            queued = queued || upgrade.GetPath(type).GetQueuedStageCount(UISimulationContext::Simulation) > 0;
        }
        if (queued) continue;
        for (const PathWeight& entry : paths) {
            if (entry.weight <= 0) continue;
            const PlanetUpgradePath& path = upgrade.GetPath(entry.path);
            const int status = path.GetCanQueueNextStageStatus(false, UISimulationContext::Simulation);
            if (IsShortOf<PlanetUpgradePath::CanQueueNextStageStatus>(status)) {
                NoteWanted(path.GetNextStagePrice(UISimulationContext::Simulation));
                saving = true;
                // Stops at the path that is short, so that a path of lower weight is not bought in
                // its place.
                break;
            }
            if (status != PlanetUpgradePath::CanQueueNextStageStatus::CanQueue) continue;
            const Price price = path.GetNextStagePrice(UISimulationContext::Simulation);
            if (!LeavesTitanReserve(*owner, price)) return SaveForTitan();
            // The planet can still refuse the stage; nothing is booked then, and the next path is
            // tried.
            if (!upgrade.IncreaseQueuedLevel(owner->GetIndex(), entry.path)) continue;
            AddCreditsSpent(BuildAISpendingCategory::PlanetUpgrade, price.credits);
            return Outcome::Bought;
        }
        if (saving) return Outcome::Saving;
    }
    return Outcome::Nothing;
}

uint32_t BuildAI::GetCheckSum() const {
    // The bid limit and the booked credits carry over from one step to the next and steer later
    // choices. The prices held back are not included; Update works them out anew at its start.
    uint32_t sum = static_cast<uint32_t>(bounty.maxBidCount);
    for (float spent : creditsSpent) sum += CheckSum::Fletcher32(spent);
    return sum;
}

// A plain sum of the three amounts' checksums, so their order in the list makes no difference.
uint32_t MinorFactionAbilityAI::GetCheckSum() const { return FloatSum({savingsCredits, savingsMetal, savingsCrystal}); }

}  // namespace Zorv
