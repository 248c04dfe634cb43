/*
 * Carries out scripted tutorial steps by changing the running game directly instead of issuing
 * player commands. The tutorial runner calls the current state's Update until isDone is true: a
 * state that sets it first gets a single attempt whatever the outcome, while one that returns
 * before setting it is tried again at the next call. Planets and ships are kept as names,
 * definitions and player indices and looked up in the galaxy's lists when the step runs, so a step
 * can act on ships that did not exist when the script was built. The shared lookups come first,
 * and the states below build on them.
 */
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"

#include "engine/debug/assert.h"
#include "engine/platform/store_user_statistics.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_manager.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"

namespace Zorv {

// Fetched anew at each use, so no state keeps a galaxy pointer that could outlive its game. The
// result can be null, and callers must test it.
Galaxy* GetTutorialGalaxy() { return g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr; }

namespace TutorialLookups {

// Walks the planet list in order, so when two planets share a design name the earlier one wins.
// Without a game the answer is the same null as for an unknown name.
Entity* FindPlanetByName(const TutorialPlanetName& name) {
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return nullptr;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        if (part != nullptr && StringLibrary::Compare(part->designName.CStr(), name.CStr()) == 0) return planet;
    }
    return nullptr;
}

// The report does not replace the null check: the result is still null for a missing planet. The
// constructors below ignore the result and call this only for its report, so a misspelt name shows
// up when the script is built and not when the step is reached.
Entity* FindPlanetByNameOrLog(const TutorialPlanetName& name) {
    Entity* planet = FindPlanetByName(name);
    if (planet == nullptr) ZV_ERROR_AT(u"Galaxy Tutorial Scenario has no entity with the name: %s\n", name.CStr());
    return planet;
}

// Returns the list by value, so a caller may add to it, or create entities while walking it,
// without touching the orbit body's own record.
Galaxy::EntityList PlayerEntitiesAtPlanet(Galaxy& galaxy, const Entity* planet, int player) {
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    Entity* playerEntity = galaxy.GetPlayerSystem()->GetPlayer(player);
    if (body == nullptr || playerEntity == nullptr) return Galaxy::EntityList();
    const PlayerOrbitBodyInfo* info = body->GetPlayerOrbitBodyInfo(playerEntity);
    // A player with no record at this orbit body gives an empty list, so callers need no separate
    // case for it.
    return info != nullptr ? info->ownedChildren : Galaxy::EntityList();
}

}  // namespace TutorialLookups

namespace {

// Null both for an index without a player entity and for an entity without a player part, so one
// test at the caller covers both.
IPlayer* PlayerOf(Galaxy& galaxy, int playerIndex) {
    Entity* player = galaxy.GetPlayerSystem()->GetPlayer(playerIndex);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The entity must not be null; callers test that first. An entity without a definition matches no
// name.
bool HasDefinition(const Entity* entity, const EntityDefName& name) {
    return entity->GetDef() != nullptr && entity->GetDef()->name == name;
}

// The first capital ship of the galaxy's list owned by the player whose definition matches.
Entity* FindCapitalShip(Galaxy& galaxy, int player, const EntityDefName& def) {
    for (Entity* ship : galaxy.GetEntityListOfType(EntityType::CapitalShip)) {
        // Ships without the capital ship part are passed over here, which is why callers use
        // GetICapitalShipPtr on the result without testing it again.
        if (ship == nullptr || ship->GetICapitalShipPtr() == nullptr) continue;
        // With several ships of the same definition the first in list order is chosen, so
        // consecutive experience and ability steps work on the same ship as long as the list order
        // holds.
        if (GetPlayerOwnerIndex(ship) == player && HasDefinition(ship, def)) return ship;
    }
    return nullptr;
}

// The player's first entity in the planet's gravity well whose definition matches.
Entity* FindPlayerEntityAtPlanet(Galaxy& galaxy, Entity* planet, int player, const EntityDefName& def) {
    for (Entity* entity : TutorialLookups::PlayerEntitiesAtPlanet(galaxy, planet, player)) {
        // Null entries are skipped before HasDefinition, which would dereference them.
        if (entity != nullptr && HasDefinition(entity, def)) return entity;
    }
    return nullptr;
}

}  // namespace

// ---- InstantBuildFrigateTutorialState ----

InstantBuildFrigateTutorialState::InstantBuildFrigateTutorialState(const Char* planetName_, int player_,
                                                                   const EntityDefName& frigateDef_)
    : planetName(planetName_), player(player_), frigateDef(frigateDef_) {
    // This constructor leaves factoryDef at its default, and that is what sends Update down the
    // single planet branch.
    TutorialLookups::FindPlanetByNameOrLog(planetName);
}

void InstantBuildFrigateTutorialState::Update(const GalaxyTutorial::Events&) {
    // Set before any lookup, so a missing planet or factory cannot hold up the script.
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    // An invalid factory definition selects the form that names a planet. The ship is then created
    // there for the player without checking who owns the planet.
    if (!factoryDef.IsValid()) {
        Entity* planet = TutorialLookups::FindPlanetByName(planetName);
        if (planet == nullptr) return;
        IShipBuilder::CreateShipAtBuilder(frigateDef, player, -1, false, planet, nullptr, false);
        galaxy->ProcessCreatedEntities();
        return;
    }
    // A copy: the new ships may join the planets' lists.
    const Galaxy::EntityList planets = galaxy->GetEntityListOfType(EntityType::Planet);
    for (Entity* planet : planets) {
        if (planet == nullptr) continue;
        Galaxy::EntityList candidates = TutorialLookups::PlayerEntitiesAtPlanet(*galaxy, planet, player);
        // The planet goes in last, so a matching factory in its gravity well is preferred to the
        // planet itself.
        candidates.PushBack(planet);
        for (Entity* factory : candidates) {
            // The ownership test matters for the planet added above: unlike the rest of the list,
            // it was not taken from the player's own record.
            if (factory == nullptr || GetPlayerOwnerIndex(factory) != player || !HasDefinition(factory, factoryDef)) continue;
            const IChild* child = factory->GetIChildPtr();
            // A factory with a child part builds at the planet found above it. One without a child
            // part can only be its own builder, and only if it is a planet.
            Entity* builder = child != nullptr ? child->GetParentOfKind(ParentKind::Planet, true)
                                               : (factory->GetIPlanetPtr() != nullptr ? factory : nullptr);
            if (builder != nullptr) {
                IShipBuilder::CreateShipAtBuilder(frigateDef, player, -1, false, builder, factory, false);
                galaxy->ProcessCreatedEntities();
            }
            // Leaves after the first matching factory, even when no builder was found for it.
            // Three matching factories at one planet give one ship; one factory at each of two
            // planets gives two.
            break;
        }
    }
}

// ---- Experience and abilities ----

void GiveExperienceTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* ship = galaxy != nullptr ? FindCapitalShip(*galaxy, player, capitalShipDef) : nullptr;
    // Returning with isDone still false is what makes the state wait: the search is repeated at
    // the next update until the ship exists.
    if (ship == nullptr) return;
    ship->GetICapitalShipPtr()->AddExperience(amount);
    // Set in the same call that adds the experience, so the amount is granted once.
    isDone = true;
}

void GiveEnoughExperienceToReachLevelState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    for (Entity* ship : galaxy->GetEntityListOfType(EntityType::CapitalShip)) {
        ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
        if (part == nullptr || GetPlayerOwnerIndex(ship) != player || !HasDefinition(ship, capitalShipDef)) continue;
        // A ship already at the level does not end the search. With level 3 and matching ships at
        // levels 5, 3 and 1, the first two are passed over and the third is raised to 3.
        if (part->GetExperienceLevel() >= level) continue;
        part->RaiseExperienceLevel(level, false);
        // One ship is raised per step; further matching ships below the level stay as they are.
        return;
    }
}

void ForceUpgradeAbilityTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* ship = galaxy != nullptr ? FindCapitalShip(*galaxy, player, capitalShipDef) : nullptr;
    if (ship == nullptr) return;
    // Only the ship is waited for. Once it exists the step is finished, so a missing ability or a
    // refused upgrade is reported once and not retried.
    isDone = true;
    IAbilityContainer* abilities = ship->GetIAbilityContainerPtr();
    const int abilityIndex = abilities != nullptr ? abilities->FindAbilityIndex(abilityDef) : -1;
    // The range is tested first, so GetAbility is not called with the -1 that stands for a missing
    // container or ability.
    const bool validIndex = abilityIndex >= 0 && abilityIndex < IAbilityContainer::MaxNumAbilities &&
                            abilities->GetAbility(abilityIndex) != nullptr;
    ZV_ASSERT_MSG(validIndex,
                  u"(abilityIndex >= 0) && ((*i)->GetIAbilityContainerPtr()->GetNumAbilities() > abilityIndex)");
    // The return is needed besides the assertion, so that an invalid index goes no further even
    // where execution continues after a failed assertion.
    if (!validIndex) return;
    ICapitalShip* part = ship->GetICapitalShipPtr();
    // The ship's own rules still apply: the level is raised only if the ship could raise it now,
    // so an earlier step may have to supply the experience.
    const bool canIncrease = part->GetCanIncreaseAbilityLevelStatus(abilityIndex, false, UISimulationContext::Simulation) ==
                             CanIncreaseAbilityLevelStatus::CAN_INCREASE;
    ZV_ASSERT_MSG(canIncrease,
                  u"(*i)->GetICapitalShipPtr()->GetCanIncreaseAbilityLevelStatus(abilityIndex, false, "
                  u"UISimulationContext::Simulation) == ICapitalShip::CanIncreaseAbilityLevelStatus::CAN_INCREASE");
    if (!canIncrease) return;
    part->IncreaseAbilityLevel(abilityIndex);
}

void ForceSetAutocastAbilityTutorialState::Update(const GalaxyTutorial::Events&) {
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* ship = galaxy != nullptr ? FindCapitalShip(*galaxy, player, capitalShipDef) : nullptr;
    if (ship == nullptr) return;
    isDone = true;
    IAbilityContainer* abilities = ship->GetIAbilityContainerPtr();
    Entity* abilityEntity = abilities != nullptr ? abilities->GetAbilityByDefName(abilityDef) : nullptr;
    // A missing container, a missing ability and an entity without an ability part all end in the
    // same null, which the single check below reports.
    IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    ZV_ASSERT_MSG(ability != nullptr, u"ability != NULL");
    if (ability == nullptr) return;
    ZV_ASSERT_MSG(ability->IsAutoCastAvailable(), u"IsAutoCastAvailable()");
    ability->SetAutoCastEnabled(autocast);
}

// ---- Killing and moving ----

ForceKillAllEntitiesTutorialState::ForceKillAllEntitiesTutorialState(const Char* planetName_) : planetName(planetName_) {
    TutorialLookups::FindPlanetByNameOrLog(planetName);
}

void ForceKillAllEntitiesTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Entity* planet = TutorialLookups::FindPlanetByName(planetName);
    const IParent* parent = planet != nullptr ? planet->GetIParentPtr() : nullptr;
    if (parent == nullptr) return;
    Galaxy::EntityList descendants;
    // The descendants are gathered into a separate list before the first kill, so changes to the
    // hierarchy caused by a kill do not disturb the walk.
    parent->GetDescendants(descendants, false);
    for (Entity* entity : descendants) {
        // Entities without a damage part are skipped and stay in the gravity well.
        if (IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr) damage->Kill(nullptr, true);
    }
}

ForceExitGravityWellTutorialState::ForceExitGravityWellTutorialState(int player_, const EntityDefName& shipDef_,
                                                                     const Char* destinationPlanetName_)
    : player(player_), shipDef(shipDef_), destinationPlanetName(destinationPlanetName_) {
    TutorialLookups::FindPlanetByNameOrLog(destinationPlanetName);
}

void ForceExitGravityWellTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* destination = TutorialLookups::FindPlanetByName(destinationPlanetName);
    ZV_ASSERT_MSG(destination != nullptr, u"destination != NULL");
    if (galaxy == nullptr || destination == nullptr) return;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        const IOrbitBody* orbitBody = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
        if (orbitBody == nullptr) continue;
        // At most one ship is moved per planet, but every planet is visited: matching ships in
        // three gravity wells mean three ships moved in the same update.
        Entity* ship = FindPlayerEntityAtPlanet(*galaxy, planet, player, shipDef);
        ISpatialModification* modification = ship != nullptr ? ship->GetISpatialModificationPtr() : nullptr;
        const ISpatial* planetSpatial = planet->GetISpatialPtr();
        if (modification == nullptr || planetSpatial == nullptr) continue;
        // The normalized direction keeps only the bearing to the destination, and the radius sets
        // the distance. With the destination straight along +x and a radius of 1000, the ship is
        // put at the planet's position plus (1000, 0, 0).
        const Vector3 offset = GetVectorBetweenEntities(planet, destination).GetNormalized() * orbitBody->GetMoveAreaRadius();
        // A copy, so adding the offset moves the ship's target position and not the planet.
        GalaxyPosition position = planetSpatial->basis.Pos;
        position += offset;
        modification->GetModifiableBasis().Pos = position;
        // The position was written straight into the basis, so the change has to be announced
        // here, after the write.
        PreparedTargetWalks::NoteChange(ship);
    }
}

void ForceHyperspaceToTargetTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* destination = TutorialLookups::FindPlanetByName(targetPlanetName);
    ZV_ASSERT_MSG(destination != nullptr, u"destination != NULL");
    if (galaxy == nullptr || destination == nullptr) return;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (planet == nullptr) continue;
        Entity* ship = FindPlayerEntityAtPlanet(*galaxy, planet, player, shipDef);
        IOrder* order = ship != nullptr ? ship->GetIOrderPtr() : nullptr;
        if (order == nullptr) continue;
        const IMove* move = ship->GetIMovePtr();
        // The move stops at the ship's own arrival distance from the destination, or 0 without a
        // move part. The state is already done when the order is given, so a script that needs the
        // ship to have arrived must wait in a later step.
        order->PushMoveToleranceOrder(destination, true, 0, false, move != nullptr ? move->GetArrivalDistance(destination) : 0.0f);
    }
}

// ---- Building and research ----

void ForceQueueFrigateGalaxyTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (planet == nullptr || !HasDefinition(planet, planetDef)) continue;
        if (IShipBuilder* builder = planet->GetIShipBuilderPtr()) {
            // The request is made in the name of the planet's owner, since this state holds no
            // player of its own.
            builder->AddFrigateRequest(frigateDef, GetPlayerOwnerIndex(planet));
        }
        // Only the first planet of the definition counts. If it has no ship builder, nothing is
        // queued and later planets are not tried.
        return;
    }
}

void ForceDoAllResearchUpToTier::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    // Acts on whoever is the active player when the step runs; no player index is stored.
    IPlayer* player = galaxy != nullptr ? PlayerOf(*galaxy, galaxy->GetPlayerSystem()->GetActivePlayerIndex()) : nullptr;
    if (player == nullptr) return;
    PlayerResearch& research = player->GetResearch();
    for (Entity* subject : research.researchSubjects) {
        IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* definition = part != nullptr ? part->GetDefinition() : nullptr;
        if (definition == nullptr) continue;
        const int field = definition->m_ResearchField;
        if (field == ResearchField::Artifact || field == ResearchField::PactBonus || field == ResearchField::ResearchUnlock) {
            continue;
        }
        // The tier itself is included: with tier 2, subjects of tiers 0, 1 and 2 are completed and
        // tier 3 is left alone.
        if (definition->m_Tier > tier) continue;
        // Levels the player has queued can no longer be researched once the subject is full:
        // they are cancelled (and refunded) as the player would cancel them, so that none
        // completes beyond the last level.
        for (int guard = definition->m_MaxNumResearchLevels; part->m_QueuedLevels > 0 && guard >= 0; --guard) {
            // The guard ends the loop even if a cancel leaves the queue count unchanged. For a
            // subject with 3 levels it runs through 3, 2, 1 and 0, so at most four cancels are
            // made.
            part->CancelUpgrade();
        }
        // Written directly, without the cost or time of research. The assignment does not apply
        // the level's effects, which is why the modifiers are recomputed below.
        part->m_CurrentLevel = definition->m_MaxNumResearchLevels;
    }
    // What the levels grant takes effect at once.
    research.RecomputeModifiers(true, false);
    // Both recomputations stand after the loop, so they see the new levels of all subjects at once
    // and need not run per subject.
    research.RecomputeModifiers(false, false);
}

void GiveResourcesTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    // Here the player is the index given by the script, which need not be the active player.
    // Without such a player nothing is paid and the script moves on.
    IPlayer* part = galaxy != nullptr ? PlayerOf(*galaxy, player) : nullptr;
    if (part == nullptr) return;
    part->AddResource(Resource::Credits, kResourceChangeContext, credits);
    part->AddResource(Resource::Metal, kResourceChangeContext, metal);
    part->AddResource(Resource::Crystal, kResourceChangeContext, crystal);
}

// ---- Debug toggles and hyperspace ----

void ChangeEnableDamageTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    // The toggle states the opposite of the member: enabled true stores false, meaning damage is
    // not disabled. It lives outside this state and keeps the value after the step ends.
    GetDamageDisabledToggle().value = !enabled;
}

void ChangeEnableNoSlotRestrictionsState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    // Stored without inversion, unlike the damage toggle above, because this toggle and the member
    // have the same sense.
    GetNoSlotRestrictionsToggle().value = enabled;
}

void EnableHyperspaceNodeTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Entity* planet = TutorialLookups::FindPlanetByName(planetName);
    IOrbitBody* node = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    ZV_ASSERT_MSG(node != nullptr, u"node != 0");
    // Starting a tutorial switches every orbit body's node off, so a script opens its destinations
    // one planet at a time with this state.
    if (node != nullptr) node->isAvailableHyperspaceNode = true;
}

void DoPingAtEndOfPhaseLaneTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* from = TutorialLookups::FindPlanetByName(fromPlanetName);
    Entity* to = TutorialLookups::FindPlanetByName(toPlanetName);
    if (galaxy == nullptr || from == nullptr || to == nullptr) return;
    const IOrbitBody* fromBody = from->GetIOrbitBodyPtr();
    // Both ends must be orbit bodies with a ping part, or no rally point is set.
    if (fromBody == nullptr || to->GetIOrbitBodyPtr() == nullptr || from->GetIPingPtr() == nullptr ||
        to->GetIPingPtr() == nullptr) {
        return;
    }
    bool joined = false;
    for (Entity* lane : fromBody->GetPhaseLaneConnections()) {
        const IPlanetConnection* part = lane != nullptr ? lane->GetIPlanetConnectionPtr() : nullptr;
        // Only a direct lane counts. If lanes join A to B and B to C, a step from A to C finds no
        // connection and does nothing.
        if (part != nullptr && part->GetOtherEnd(from) == to) {
            joined = true;
            break;
        }
    }
    IShipBuilder* builder = from->GetIShipBuilderPtr();
    if (!joined || builder == nullptr) return;
    // The radius follows the research of the from-planet's owner, while the rally point below is
    // set for the active player; the two can be different players.
    const float exitRadius =
        IHyperspace::GetHyperspaceExitRadiusForPlayer(galaxy->GetPlayerResearchLookup(), GetPlayerOwnerIndex(from), from);
    // Points from the from-planet toward the other, at the distance where ships leave the well. It
    // is relative to the from-planet, as the rally point call takes the planet and the offset
    // separately.
    const Vector3 offset = GetVectorBetweenEntities(from, to).GetNormalized() * exitRadius;
    builder->SetRallyPointWithOffset(galaxy->GetPlayerSystem()->GetActivePlayerIndex(), from, offset);
}

// ---- Quests and statistics ----

GiveMissionTutorialState::GiveMissionTutorialState(int sender, int target, const Price& price, float killValue)
    : receiver(-1), senderPlayer(nullptr) {
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy != nullptr) {
        // Fixed when the script is built, so a later change of the active player does not redirect
        // the quest. Without a game it stays -1.
        receiver = galaxy->GetPlayerSystem()->GetActivePlayerIndex();
        PlayerSystem& players = *galaxy->GetPlayerSystem();
        // The range test guards the array access. A sender outside the normal players leaves
        // senderPlayer null, and Update then creates no quest.
        if (sender >= 0 && sender < PlayerSetup::MaxNormalPlayerCount) senderPlayer = players.normalPlayers[sender];
    }
    questInfo.SenderIndex = sender;
    questInfo.ReceiverIndex = receiver;
    questInfo.TargetIndex = target;
    questInfo.Type = QuestType::KillShips;
    // The reward is left empty; the price passed in goes into its own field, so the two must not
    // be swapped.
    questInfo.Reward = Price();
    questInfo.Price = price;
    questInfo.KillValue = killValue;
    questInfo.Duration = kDuration;
    questInfo.IsPirateQuest = false;
    questInfo.PlanetID = -1;
    questInfo.Level = 0;
}

void GiveMissionTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    // The sender's entity was kept at construction, but its player part is looked up only now.
    IPlayer* sender = senderPlayer != nullptr ? senderPlayer->GetIPlayerPtr() : nullptr;
    if (galaxy == nullptr || sender == nullptr) return;
    QuestManager& manager = sender->GetDiplomacyAI().questManager;
    // The quest is recorded with the sender's own quest manager, and only if one was created.
    if (Entity* quest = manager.CreateQuest(questInfo)) manager.AddSentQuest(quest);
    // Runs after the quest is recorded, so the manager already lists it when created entities are
    // processed.
    galaxy->ProcessCreatedEntities();
}

void SteamStatTutorialComplete::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    // Without a store platform there are no statistics and the step simply ends. The state runs
    // once per script, so each completed run adds 1.
    if (IStoreUserStatistics* statistics = GetStoreUserStatistics()) statistics->AddToStatPair(statA, statB, 1);
}

}  // namespace Zorv
