// The tutorial states that change the game itself, outside the command system: they create
// frigates, grant experience, resources and ability levels, kill, move or order units, queue
// builds, complete research, open hyperspace destinations, set rally points, switch the debug
// toggles for damage and module slots, send a quest and report the finished tutorial. They show
// no text of their own. Most finish in their first update; those that need a capital ship of
// the player wait until it exists.
//
// A tutorial runs only in a game that is not networked, so these direct changes are made on
// the one machine that runs the game. A planet, ability or destination the script names and the
// game does not hold is reported and the state then does nothing.
#pragma once

#include "engine/string/string_library.h"
#include "game/ai/quest_info.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"

namespace Zorv {

class Entity;

// A planet's design name in the tutorial scenario.
using TutorialPlanetName = FixedString<64>;

// The galaxy the tutorial states act on: the running game's; null without a game.
Galaxy* GetTutorialGalaxy();

// The lookups the tutorial states share.
namespace TutorialLookups {
// The first planet of the galaxy's list whose design name equals the name; null when none.
Entity* FindPlanetByName(const TutorialPlanetName& name);
// The same, reporting "Galaxy Tutorial Scenario has no entity with the name: %s\n" when none.
Entity* FindPlanetByNameOrLog(const TutorialPlanetName& name);
// The player's entities in the planet's gravity well (its record of the planet's orbit body);
// empty for a player or planet without one.
Galaxy::EntityList PlayerEntitiesAtPlanet(Galaxy& galaxy, const Entity* planet, int player);
}  // namespace TutorialLookups

// With a planet name: one ship at that planet (the planet its builder, no factory). With a
// factory definition: at every planet where the player owns a matching factory (in its gravity
// well, or the planet itself), one ship built by the first such factory.
class InstantBuildFrigateTutorialState : public GalaxyTutorialState {
public:
    InstantBuildFrigateTutorialState(const Char* planetName_, int player_, const EntityDefName& frigateDef_);
    InstantBuildFrigateTutorialState(const EntityDefName& factoryDef_, int player_, const EntityDefName& frigateDef_)
        : factoryDef(factoryDef_), player(player_), frigateDef(frigateDef_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    TutorialPlanetName planetName;
    EntityDefName factoryDef;
    int player;
    EntityDefName frigateDef;
};

// Waits for the player's first matching capital ship, then adds the experience.
class GiveExperienceTutorialState : public GalaxyTutorialState {
public:
    GiveExperienceTutorialState(int player_, const EntityDefName& capitalShipDef_, float amount_)
        : player(player_), capitalShipDef(capitalShipDef_), amount(amount_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName capitalShipDef;
    float amount;
};

// The first matching capital ship of the player below the level rises to it; finishes at once,
// with or without such a ship.
class GiveEnoughExperienceToReachLevelState : public GalaxyTutorialState {
public:
    GiveEnoughExperienceToReachLevelState(int player_, const EntityDefName& capitalShipDef_, int level_)
        : player(player_), capitalShipDef(capitalShipDef_), level(level_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName capitalShipDef;
    int level;
};

// Waits for the player's first matching capital ship, then spends one of its ability points
// on the ability (nothing, after the report, when it has no such ability or cannot raise it).
class ForceUpgradeAbilityTutorialState : public GalaxyTutorialState {
public:
    ForceUpgradeAbilityTutorialState(int player_, const EntityDefName& capitalShipDef_, const EntityDefName& abilityDef_)
        : player(player_), capitalShipDef(capitalShipDef_), abilityDef(abilityDef_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName capitalShipDef;
    EntityDefName abilityDef;
};

// Waits for the player's first matching capital ship, then switches the ability's auto-cast.
class ForceSetAutocastAbilityTutorialState : public GalaxyTutorialState {
public:
    ForceSetAutocastAbilityTutorialState(int player_, const EntityDefName& capitalShipDef_,
                                         const EntityDefName& abilityDef_, bool autocast_)
        : player(player_), capitalShipDef(capitalShipDef_), abilityDef(abilityDef_), autocast(autocast_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName capitalShipDef;
    EntityDefName abilityDef;
    bool autocast;
};

// Kills everything below the planet that can be damaged; the planet itself stays.
class ForceKillAllEntitiesTutorialState : public GalaxyTutorialState {
public:
    explicit ForceKillAllEntitiesTutorialState(const Char* planetName_);
    void Update(const GalaxyTutorial::Events& events) override;

    TutorialPlanetName planetName;
};

// At every planet, the player's first matching ship in its gravity well is put at the edge of
// the planet's move area, on the side facing the destination.
class ForceExitGravityWellTutorialState : public GalaxyTutorialState {
public:
    ForceExitGravityWellTutorialState(int player_, const EntityDefName& shipDef_, const Char* destinationPlanetName_);
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName shipDef;
    TutorialPlanetName destinationPlanetName;
};

// At every planet, the player's first matching ship in its gravity well is ordered to move to
// the target planet; the move makes the jump.
class ForceHyperspaceToTargetTutorialState : public GalaxyTutorialState {
public:
    ForceHyperspaceToTargetTutorialState(int player_, const EntityDefName& shipDef_, const Char* targetPlanetName_)
        : player(player_), shipDef(shipDef_), targetPlanetName(targetPlanetName_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    EntityDefName shipDef;
    TutorialPlanetName targetPlanetName;
};

// A frigate queued at the first planet of the definition (the builder's own checks apply).
class ForceQueueFrigateGalaxyTutorialState : public GalaxyTutorialState {
public:
    ForceQueueFrigateGalaxyTutorialState(const EntityDefName& frigateDef_, const EntityDefName& planetDef_)
        : frigateDef(frigateDef_), planetDef(planetDef_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    EntityDefName frigateDef;
    EntityDefName planetDef;
};

// Every research subject of the active player up to the tier, at its last level; artifacts,
// pact bonuses and research unlocks stay as they are.
class ForceDoAllResearchUpToTier : public GalaxyTutorialState {
public:
    explicit ForceDoAllResearchUpToTier(int tier_) : tier(tier_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int tier;
};

// Credits, metal and crystal added to the player, booked under the tutorial's context.
class GiveResourcesTutorialState : public GalaxyTutorialState {
public:
    static constexpr int kResourceChangeContext = 15;
    GiveResourcesTutorialState(int player_, float credits_, float metal_, float crystal_)
        : player(player_), credits(credits_), metal(metal_), crystal(crystal_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int player;
    float credits;
    float metal;
    float crystal;
};

// Damage on (enabled) or off: the debug menu's "Damage Disabled" set to the opposite.
class ChangeEnableDamageTutorialState : public GalaxyTutorialState {
public:
    explicit ChangeEnableDamageTutorialState(bool enabled_) : enabled(enabled_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    bool enabled;
};

// The debug menu's "No Slot Restrictions" set to the value.
class ChangeEnableNoSlotRestrictionsState : public GalaxyTutorialState {
public:
    explicit ChangeEnableNoSlotRestrictionsState(bool enabled_) : enabled(enabled_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    bool enabled;
};

// The planet becomes available as a hyperspace destination again.
class EnableHyperspaceNodeTutorialState : public GalaxyTutorialState {
public:
    explicit EnableHyperspaceNodeTutorialState(const Char* planetName_) : planetName(planetName_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    TutorialPlanetName planetName;
};

// The active player's rally point at the from-planet, where ships leave its gravity well
// toward the to-planet along their phase lane; nothing when no lane joins them.
class DoPingAtEndOfPhaseLaneTutorialState : public GalaxyTutorialState {
public:
    DoPingAtEndOfPhaseLaneTutorialState(const Char* fromPlanetName_, const Char* toPlanetName_)
        : fromPlanetName(fromPlanetName_), toPlanetName(toPlanetName_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    TutorialPlanetName fromPlanetName;
    TutorialPlanetName toPlanetName;
};

// The sender asks the active player (at construction) to destroy ships of the target for the
// price: a kill-ships quest lasting 500 seconds, with no reward.
class GiveMissionTutorialState : public GalaxyTutorialState {
public:
    static constexpr float kDuration = 500.0f;
    GiveMissionTutorialState(int sender, int target, const Price& price, float killValue);
    void Update(const GalaxyTutorial::Events& events) override;

    int receiver;
    QuestInfo questInfo;
    Entity* senderPlayer;
};

// Reports the finished tutorial to the store platform's statistics (the pair and 1).
class SteamStatTutorialComplete : public GalaxyTutorialState {
public:
    SteamStatTutorialComplete(int statA_, int statB_) : statA(statA_), statB(statB_) {}
    void Update(const GalaxyTutorial::Events& events) override;

    int statA;
    int statB;
};

}  // namespace Zorv
