/*
 * Runs the count-down to an entity's scuttling and settles what its owner gets for it.
 * ToggleScuttle starts or stops the count-down, and Update watches it and calls Scuttle when no
 * time remains. Scuttle then kills an entity that can take damage, strips or gives up a planet, or
 * releases anything else from the galaxy. The refund starts from GetScuttleValue, passes the
 * conditions of GetScuttleRefund and is handed to the owning player. Durations are worked out
 * afresh from the owner's research on each call, so research finished during a count-down can move
 * its end.
 */
#include "game/entity/interfaces/ships/scuttle.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_queries.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

// Null when any link of the chain from entity to galaxy to player is absent, or when the owner
// index is -1, which stands for no owner.
IPlayer* OwnerPlayer(const Entity* owner) {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    Entity* player = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// A null player strips nothing, so the result of OwnerPlayer can be passed in unchecked, and a
// true answer proves that the player exists.
bool StripsPlanets(const IPlayer* player) {
    return player != nullptr &&
           player->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle];
}

// The strip settings of the planet's definition; null for anything else.
const PlanetRuinDefinition* RuinDefinitionOf(const Entity* owner) {
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    return planet != nullptr && planet->planetDefinition != nullptr ? &planet->planetDefinition->planetRuinDef : nullptr;
}

// Zero until the gameplay constants have started up.
float StripTime() {
    return g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp() ? g_GameplayConstants->GetPlanetData().stripTime
                                                                               : 0.0f;
}

float DefaultSalvagePercent(const Entity* owner) {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->economyOptions.defaultSalvageRefundPercent : 0.0f;
}


// The planet is asked for the price by definition name, since it can take the player into account;
// without a planet, its modules or a definition, the module's own price is used.
Price ModuleScuttleValue(const IPlanetModule& module, const IPlayer* player) {
    const Entity* entity = module.GetModuleOwner();
    const IPlanet* planet = module.m_pPlanet != nullptr ? module.m_pPlanet->GetIPlanetPtr() : nullptr;
    const EntityDef* def = entity != nullptr ? entity->GetDef() : nullptr;
    Price price;
    if (planet != nullptr && planet->modules != nullptr && def != nullptr) {
        price = planet->modules->GetModulePrice(def->name, player != nullptr ? player->GetEntity() : nullptr);
    } else {
        price = module.GetPrice(entity != nullptr ? entity->GetGalaxy() : nullptr);
    }
    // A spawn count of 0 or less shares nothing out: the module keeps its whole price.
    const int count = module.GetDefinition() != nullptr ? module.GetDefinition()->spawnCount : 1;
    // One purchase may spawn several modules, so each is worth its share: a price of 600 credits
    // with a spawn count of 3 gives 200 per module. The owner's cost adjustment is applied to that
    // share.
    const float divisor = count > 0 ? static_cast<float>(count) : 1.0f;
    price = Price(price.credits / divisor, price.metal / divisor, price.crystal / divisor);
    return player != nullptr ? player->GetEconomy().GetCostAdjustedPrice(price) : price;
}

}  // namespace

// The timer runs from construction on, though nothing is being scuttled yet; ToggleScuttle starts
// it again for a real count-down.
IScuttle::IScuttle(Entity* owner_) : owner(owner_) { ScuttleTimer.Start(); }

IScuttle::ScuttleTimeInfo IScuttle::GetScuttleTimeInfo() const {
    ScuttleTimeInfo info;
    info.baseTime = GetBaseScuttleTime();
    if (const IPlayer* player = OwnerPlayer(owner)) {
        const float m = player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::ScuttleRateAdjustment);
        const float scalar = AdjustmentFactor(m);
        // A rate is turned into a time by its inverse: a scalar of 2 gives a factor of 0.5. A
        // scalar of 0 or less is ignored, which avoids a division by zero, and the default factor
        // stays.
        if (scalar > 0.0f) info.timeFactor = 1.0f / scalar;
    }
    // A planet stripped to the core takes its definition's extra time.
    float extra = 0.0f;
    if (const PlanetRuinDefinition* ruin = RuinDefinitionOf(owner); ruin != nullptr && StripsPlanets(OwnerPlayer(owner))) {
        extra = ruin->extraScuttleTimeOnStrip;
    }
    // The extra time is added after scaling, so scuttle-rate research does not shorten it: a base
    // of 60, a factor of 0.5 and an extra of 20 give 50.
    info.totalTime = info.timeFactor * info.baseTime + extra;
    return info;
}

// With allowInstant the debug switch makes the whole duration 0. The result does not go below 0,
// however late it is asked.
float IScuttle::GetRemainingTime(bool allowInstant) const {
    float total = GetScuttleTimeInfo().totalTime;
    if (allowInstant && IsSimulationDebugSwitchOn(GetInstantBuildTimesToggle())) total = 0.0f;
    return std::max(total - ScuttleTimer.GetElapsedTime(), 0.0f);
}

// One call serves for both starting and cancelling. The early returns cover both, so an entity
// that gains the CannotBeScuttled buff or dies during a count-down cannot have it cancelled here
// either.
void IScuttle::ToggleScuttle() {
    if (owner == nullptr) return;
    const ScuttleTimeInfo info = GetScuttleTimeInfo();
    // Governs messages alone: it depends on who the local player is, so the count-down state must
    // not be made to depend on it.
    const bool showMessages = IsOwnedByLocalPlayer(owner) && info.totalTime > 0.0f;
    if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr()) {
        if (buffs->GetBoolModifier(BuffEntityBoolModifierType::CannotBeScuttled)) return;
    }
    if (const IDamage* damage = owner->GetIDamagePtr()) {
        if (damage->IsDead) return;
    }
    const bool isPlanet = owner->GetIPlanetPtr() != nullptr;
    const bool isStrip = isPlanet && StripsPlanets(OwnerPlayer(owner));
    if (!isScuttling) {
        isScuttling = true;
        // Starting again begins from the full duration; time that passed before a cancel is not
        // credited.
        ScuttleTimer.Start();
        if (showMessages) {
            // The count-down's seconds, rounded to the nearest whole second.
            auto seconds = [](float time) { return static_cast<long long>(std::llround(static_cast<double>(time))); };
            // The strip case is tested first because a planet being stripped also satisfies
            // isPlanet.
            if (isStrip) {
                PostGameEvent(u"ScuttlePlanetStarted", u"IDS_GAMEMESSAGE_STRIPPEDTOTHECORESTARTED",
                              {GetScuttleName(), seconds(StripTime())});
            } else if (isPlanet) {
                PostGameEvent(u"ScuttlePlanetStarted", u"IDS_GAMEMESSAGE_SCUTTLEPLANETSTARTED",
                              {GetScuttleName(), seconds(info.totalTime)});
            } else {
                PostGameEvent(u"ScuttleShipStarted", u"IDS_GAMEMESSAGE_SCUTTLESHIPSTARTED",
                              {GetScuttleName(), seconds(info.totalTime)});
            }
        }
    } else {
        isScuttling = false;
        if (showMessages) {
            if (isStrip) {
                PostGameEvent(u"ScuttlePlanetStopped", u"IDS_GAMEMESSAGE_STRIPPEDTOTHECORESTOPPED", GetScuttleName());
            } else if (isPlanet) {
                PostGameEvent(u"ScuttlePlanetStopped", u"IDS_GAMEMESSAGE_SCUTTLEPLANETSTOPPED", GetScuttleName());
            } else {
                PostGameEvent(u"ScuttleShipStopped", u"IDS_GAMEMESSAGE_SCUTTLESHIPSTOPPED", GetScuttleName());
            }
        }
    }
    // The scuttle button and window of a selected entity follow the new state.
    RefreshSelectionIfSelected(owner);
}

void IScuttle::Update() {
    if (!isScuttling) return;
    if (GetRemainingTime(true) > 0.0f) return;
    // Cleared before Scuttle runs, so the same count-down cannot fire again on the next update and
    // no member is touched after a call that may release the owner.
    isScuttling = false;
    Scuttle(DefaultSalvagePercent(owner));
}

// Call it only while a count-down runs, as the assertion demands. With a total of 40 and 10
// remaining it gives 1 - 10 / 40 = 0.75.
float IScuttle::GetScuttleProgress() const {
    ZV_ASSERT_MSG(IsScuttled(), u"IsScuttled()");
    const float total = GetScuttleTimeInfo().totalTime;
    // A count-down of no length has passed entirely.
    if (!(total > 0.0f)) return 1.0f;
    return std::clamp(1.0f - GetRemainingTime(true) / total, 0.0f, 1.0f);
}

// An entity without a build part counts as fully built, so its refund is not cut for unfinished
// construction.
float IScuttle::GetConstructionPerc() const {
    const IBuildOverTime* build = owner != nullptr ? owner->GetIBuildOverTimePtr() : nullptr;
    return build != nullptr ? build->GetConstructionPerc() : 1.0f;
}

void IScuttle::Scuttle(float salvagePercent) {
    if (owner == nullptr) return;
    if (IDamage* damage = owner->GetIDamagePtr()) {
        // Refund and construction share are taken before Kill, while the entity is still intact.
        // The raw value is asked for because AddScuttleRefund receives the construction share and
        // salvage percentage itself; adjusting here as well would count them twice.
        const Price refund = GetScuttleRefund(false);
        const float constructionPerc = GetConstructionPerc();
        if (IPlayer* player = OwnerPlayer(owner)) player->AddScuttleRefund(refund, constructionPerc, owner, salvagePercent);
        // The second argument is false only when construction stands at exactly 0.
        damage->Kill(nullptr, constructionPerc != 0.0f);
        return;
    }
    if (owner->GetIPlanetPtr() != nullptr) {
        // A planet is stripped to the core for its owner when the research allows it, else
        // given up: it turns neutral, with the buffs research leaves on it.
        IPlayer* player = OwnerPlayer(owner);
        // A planet without an owner has nobody to strip it or give it up, so nothing happens.
        if (player == nullptr) return;
        if (StripsPlanets(player)) {
            // The ruin takes over from here; ownership is not changed in this branch.
            owner->GetIPlanetPtr()->ruin.Start(player->GetEntity(), StripTime());
            return;
        }
        // Must precede the change of owner: the buffs come from the research of the player who is
        // about to lose the planet.
        player->GetResearch().ApplyBuffsToScuttledPlanet(owner);
        if (IPlayerOwned* owned = owner->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
        return;
    }
    // Reached by entities with neither a damage part nor a planet part; they go without any
    // refund.
    if (Galaxy* galaxy = owner->GetGalaxy()) galaxy->ReleaseEntity(owner);
}

// The first matching kind decides, so the order of the tests counts for an entity with more than
// one of these parts. A unit whose definition is null is worth nothing.
Price IScuttle::GetScuttleValue() const {
    if (owner == nullptr) return Price();
    if (const ITitan* titan = owner->GetITitanPtr()) {
        return titan->GetTitanDefinition() != nullptr ? titan->GetTitanDefinition()->basePrice : Price();
    }
    if (const ICapitalShip* ship = owner->GetICapitalShipPtr()) {
        return ship->GetCapitalShipDefinition() != nullptr ? ship->GetCapitalShipDefinition()->basePrice : Price();
    }
    if (const IFrigate* frigate = owner->GetIFrigatePtr()) {
        return frigate->frigateDefinition != nullptr ? frigate->frigateDefinition->basePrice : Price();
    }
    // A planet stripped to the core pays its definition's amounts less what the owner loses
    // of its income; given up, nothing.
    if (owner->GetISquadPtr() == nullptr && owner->GetIPlanetModulePtr() == nullptr) {
        if (const PlanetRuinDefinition* ruin = RuinDefinitionOf(owner)) {
            const IPlayer* player = OwnerPlayer(owner);
            // Also covers a null player, which is why the player can be used unchecked below.
            if (!StripsPlanets(player)) return Price();
            // An IncomePercLost of 0.25 keeps 0.75, so 1000 credits in the definition pay 750.
            const float kept =
                1.0f - player->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::IncomePercLost);
            return Price(ruin->creditsOnStrippedToTheCore * kept, ruin->metalOnStrippedToTheCore * kept,
                         ruin->crystalOnStrippedToTheCore * kept);
        }
    }
    // A planet module: its price for its owner at its planet, shared by the modules of one
    // spawn, then through the owner's cost adjustments.
    if (const IPlanetModule* module = owner->GetIPlanetModulePtr()) return ModuleScuttleValue(*module, OwnerPlayer(owner));
    // A starbase: what its creation and its upgrades cost.
    if (const IStarBase* starBase = owner->GetIStarBasePtr()) return starBase->GetTotalPrice();
    // A space mine: its mine section's scuttle value.
    if (const ISpaceMine* mine = owner->GetISpaceMinePtr()) {
        return mine->spaceMineDefinition != nullptr ? mine->spaceMineDefinition->scuttleValue : Price();
    }
    // Squads are worth nothing.
    if (owner->GetISquadPtr() != nullptr || owner->GetIPlanetPtr() != nullptr) return Price();
    // An entity of a kind with no rule above is reported and worth nothing; a new kind that can be
    // scuttled needs its own branch before this point.
    ZV_ASSERT_MSG(false, u"false");
    return Price();
}

// Gives the raw value, or with applyAdjustments what the player's ComputeScuttleRefund makes of
// it. Entities without an owner get nothing.
Price IScuttle::GetScuttleRefund(bool applyAdjustments) const {
    if (owner == nullptr || IPlayerOwned::GetEntityPlayerOwnerIndex(owner) == -1) return Price();
    const IDamage* damage = owner->GetIDamagePtr();
    // An ExpiryTime of -1 marks an entity with no set end, so one that is due to expire pays
    // nothing. Planets qualify without this test.
    const bool due = (damage != nullptr && damage->ExpiryTime == -1.0f) || owner->GetIPlanetPtr() != nullptr;
    if (!due) return Price();
    const Price value = GetScuttleValue();
    if (!applyAdjustments) return value;
    const IPlayer* player = OwnerPlayer(owner);
    if (player == nullptr) return value;
    return player->ComputeScuttleRefund(value, GetConstructionPerc(), owner, DefaultSalvagePercent(owner));
}

// The key "IsScuttled" holds the flag of a running count-down, not of a finished one. The timer is
// saved with it, so a loaded count-down keeps its elapsed time.
void IScuttle::ReadContents(Archive& archive) {
    archive.ReadBool(u"IsScuttled", isScuttling);
    archive.ReadObject(u"ScuttleTimer", ScuttleTimer);
}

void IScuttle::WriteContents(Archive& archive) {
    archive.WriteBool(u"IsScuttled", isScuttling);
    archive.WriteObject(u"ScuttleTimer", ScuttleTimer);
}

// Elapsed time is part of the sum, so two simulations whose flags agree but whose timers differ
// are still told apart. A timer that is not valid adds nothing.
uint32_t IScuttle::GetCheckSum() const {
    uint32_t sum = isScuttling ? 1u : 0u;
    if (ScuttleTimer.IsValid()) sum += CheckSum::Fletcher32(ScuttleTimer.GetElapsedTime());
    return sum;
}

}  // namespace Zorv
