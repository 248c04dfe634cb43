// The user actions that send commands: squads, abilities and capital-ship levels, planet
// modules and upgrades, starbase upgrades, the market and bounties. Each command goes with
// the local player as its sender; the machines that execute it check that the sender may act
// for what it names.
#include "engine/debug/assert.h"
#include "engine/core/settings.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/unit_sound.h"
#include "engine/sound/sound_system.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

// ---- The shared helpers ----

Galaxy* UserActionSupport::GetGalaxy() {
    // The sub-selected entity's own galaxy comes first; the command system's galaxy is the
    // fallback when nothing is sub-selected or the entity has none.
    if (const Entity* sub = g_Selection.GetSubSelectedEntity()) {
        if (sub->GetGalaxy() != nullptr) return sub->GetGalaxy();
    }
    // Null when there is no session or command system. The helpers below pass that null on, so a
    // caller has to test the result before using it.
    return g_Game != nullptr && g_Game->GetCommandSystem() != nullptr ? g_Game->GetCommandSystem()->GetGalaxy() : nullptr;
}

// GetGalaxy, GetPlayers, GetActivePlayer and GetActiveIPlayer form a chain in which a missing link
// gives null at the end instead of a crash, so callers can test the last result alone.
PlayerSystem* UserActionSupport::GetPlayers() {
    Galaxy* galaxy = GetGalaxy();
    return galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
}

// Gives -1 when there is no player system. Code that uses the index as a slot, such as the bounty
// searches below, tests for this first.
int UserActionSupport::GetActivePlayerIndex() {
    const PlayerSystem* players = GetPlayers();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

Entity* UserActionSupport::GetActivePlayer() {
    const PlayerSystem* players = GetPlayers();
    return players != nullptr ? players->GetActivePlayer() : nullptr;
}

// Null has two causes here: no active player, or an active player entity without a player part.
IPlayer* UserActionSupport::GetActiveIPlayer() {
    Entity* player = GetActivePlayer();
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool UserActionSupport::IsShiftHeld() { return g_DirectInput.IsShiftDown(); }

// Without a session or a command system the command is dropped silently, which is why the actions
// call this with no check of their own.
void UserActionSupport::Send(Command& command) {
    if (g_Game != nullptr && g_Game->GetCommandSystem() != nullptr) g_Game->GetCommandSystem()->SendCommand(command);
}

namespace {

// The settings that place new modules without a click.
constexpr int kSettingIsAutoPlaceModuleActive = 87;
// A raw index for g_Settings->GetBool, like the one above it. Both must agree with the order of
// the settings themselves, unlike SettingIndex in the dispatch code, which finds an index by its
// key.
constexpr int kSettingAlwaysAutoPlaceExtractors = 94;

// Every order is queued behind the current ones while Shift is held.
bool StopAllOrders() { return !UserActionSupport::IsShiftHeld(); }

// The pointer to member picks which pair of amounts to read, so one helper serves buying, selling,
// the buckets and bounties. Shift selects the large amount of the pair. Without the table of
// amounts the result is 0, which callers send on as it is.
float PressAmount(const ButtonPressAmount ActionButtonAmounts::*which) {
    const ActionButtonAmounts* amounts = GetActionButtonAmounts();
    if (amounts == nullptr) return 0.0f;
    const ButtonPressAmount& amount = amounts->*which;
    return UserActionSystem::IsLargeStepHeld() ? amount.largeAmount : amount.smallAmount;
}

// Null covers a missing entity, an entity without an ability container and whatever null the
// container returns. The slot is handed over unchecked, so its range is the container's concern.
Entity* AbilityInSlot(const Entity* entity, int slot) {
    const IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    return container != nullptr ? container->GetAbility(slot) : nullptr;
}

// The value carries a sign: buying and selling pass the press amount unchanged, while the bucket
// actions negate it for a decrease.
void SendMarket(int action, int resource, float value) {
    ChangeMarketCommand command;
    command.action = action;
    command.playerIndex = UserActionSupport::GetActivePlayerIndex();
    command.resource = resource;
    command.value = value;
    UserActionSupport::Send(command);
}

}  // namespace

// ---- Squads ----

void UserActionSystem::LaunchOrDockSquadType(int squadType, bool isLaunch) {
    // At most one launch or dock command goes out per input update. LaunchOrDockSquads tests the
    // same stamp, so a press for one type and a press for all squads in the same update also count
    // as one.
    if (m_LastLaunchDockInputUpdate == g_UserInputUpdateCount) return;
    // The stamp is set before the selection is read, so a call that finds no entities still uses
    // up this update.
    m_LastLaunchDockInputUpdate = g_UserInputUpdateCount;
    LaunchOrDockSquadCommand command;
    ToEntityIDList(g_Selection.GetEntitiesForAction(UserActionType::ManageSquads), command.entityIDs);
    command.squadTypeIndex = squadType;
    command.isLaunch = isLaunch;
    // Shift held gives false here, which leaves the current orders in place and queues this one
    // behind them.
    command.stopAllOrders = StopAllOrders();
    UserActionSupport::Send(command);
}

void UserActionSystem::LaunchOrDockSquads(bool isLaunch) {
    // Shares its stamp with LaunchOrDockSquadType: whichever of the two is called first in an
    // input update wins.
    if (m_LastLaunchDockInputUpdate == g_UserInputUpdateCount) return;
    m_LastLaunchDockInputUpdate = g_UserInputUpdateCount;
    LaunchOrDockSquadCommand command;
    // The list comes from the Squad action here, not from ManageSquads as in the version for a
    // single type, so the two can act on different entities.
    ToEntityIDList(g_Selection.GetEntitiesForAction(UserActionType::Squad), command.entityIDs);
    // -1 stands where a type index from 0 up would be, so the command is not limited to one squad
    // type.
    command.squadTypeIndex = -1;
    command.isLaunch = isLaunch;
    command.stopAllOrders = StopAllOrders();
    UserActionSupport::Send(command);
}

namespace {

// Shared by the increase and decrease actions. A press is spread over several commands of one step
// each: with a count of 5 and a delta of -1, five commands go out, each lowering the request by
// one.
void SendSquadRequests(int squadType, int delta) {
    const int count = UserActionSystem::GetBuildCountPerPress();
    if (count <= 0) return;
    // The owners are read once, before the loop, so every command of this press names the same
    // entities. Their ids are written again each time because each pass has a fresh command.
    const Selection::EntityList owners = g_Selection.GetEntitiesForAction(UserActionType::ManageSquads);
    for (int i = 0; i < count; ++i) {
        ChangeSquadRequestCommand command;
        ToEntityIDList(owners, command.squadOwnerIDs);
        command.squadTypeIndex = squadType;
        command.delta = delta;
        UserActionSupport::Send(command);
    }
}

}  // namespace

void UserActionSystem::IncreaseSquadRequest(int squadType) { SendSquadRequests(squadType, +1); }

void UserActionSystem::DecreaseSquadRequest(int squadType) { SendSquadRequests(squadType, -1); }

// ---- Abilities ----

void UserActionSystem::UseAbility(int slot) {
    // Only the one entity that answers for the action uses the ability, even when several are
    // selected; ToggleAbilityAutoCast, by contrast, works on the whole list.
    Entity* user = g_Selection.GetActionEntity(UserActionType::UseAbility);
    Entity* abilityEntity = AbilityInSlot(user, slot);
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    if (ability == nullptr || ability->GetAbilityDef() == nullptr || abilityEntity->GetDef() == nullptr) return;
    // Asked before the cursor state changes, so an ability that can't be used now leaves any
    // pending cursor action as it was.
    if (!ability->CanUseAbility(false, true, UISimulationContext::UI)) return;
    const int targetting = ability->GetAbilityDef()->m_buffApplyAction.GetTargetting();
    // These two kinds of targetting need a click, so the press sends nothing yet: it stores the
    // user and the slot for the cursor. All other kinds fall through to the command below.
    if (targetting == BuffInstantActionTargetting::SingleTarget ||
        targetting == BuffInstantActionTargetting::ArbitraryTarget) {
        SetPendingActionState(PendingCursorActionState::UseAbility);
        if (UserInterface* userInterface = GetUserInterface()) {
            userInterface->m_PendingCursorAction.m_pAbilityUser = user;
            userInterface->m_PendingCursorAction.m_AbilityIndex = slot;
        }
        return;
    }
    // No target is needed here, so the target id is -1 and the position is a default one. The
    // ability goes by its definition's name, not by its slot. The user can't be null, because
    // AbilityInSlot has found an ability on it.
    SetCapitalShipUseAbilityCommand command(user->GetEntityID(), -1, Vector3(), abilityEntity->GetDef()->name,
                                            StopAllOrders());
    UserActionSupport::Send(command);
}

void UserActionSystem::ToggleAbilityAutoCast(int slot) {
    // The ability of the action entity decides for the whole group: its availability and its
    // present state are the ones that count.
    const Entity* source = AbilityInSlot(g_Selection.GetActionEntity(UserActionType::UseAbility), slot);
    const IAbility* sourceAbility = source != nullptr ? source->GetIAbilityPtr() : nullptr;
    if (sourceAbility == nullptr || source->GetDef() == nullptr || !sourceAbility->IsAutoCastAvailable()) return;
    SetAbilityAutoCastCommand command;
    for (const Entity* entity : g_Selection.GetEntitiesForAction(UserActionType::UseAbility)) {
        const Entity* copy = AbilityInSlot(entity, slot);
        // The same slot can hold another ability on another kind of ship, so a copy is taken only
        // when its definition name matches the source's.
        if (copy != nullptr && copy->GetDef() != nullptr && copy->GetDef()->name == source->GetDef()->name) {
            command.abilityEntityIDs.PushBack(copy->GetEntityID());
        }
    }
    // The source itself should be among the matches, since its owner comes from the same action
    // type as the list. An empty list therefore means that the two selection queries disagree.
    ZV_ASSERT_MSG(command.abilityEntityIDs.Size() > 0, u"abilityIDs.Size() > 0");
    // One new value goes to all copies instead of each being flipped. If the source is on and two
    // others are off, all three are set to off, so the group ends up in step.
    command.isAutoCastEnabled = !sourceAbility->IsAutoCastOn(UISimulationContext::UI);
    UserActionSupport::Send(command);
}

// ---- Capital ship levels ----

void UserActionSystem::IncreaseAbilityLevel(int slot) {
    const Entity* ship = g_Selection.GetActionEntity(UserActionType::CapitalShip);
    // The slot has to hold an ability on this ship; an empty slot ends the press without a
    // command.
    if (ship == nullptr || AbilityInSlot(ship, slot) == nullptr) return;
    IncreaseCapitalAbilityLevelCommand command;
    command.capitalShipID = ship->GetEntityID();
    command.abilityIndex = slot;
    UserActionSupport::Send(command);
}

// The command holds a direction and not a target level, so the caller needs no knowledge of how
// many levels are queued.
void UserActionSystem::ChangeQueuedPurchasedLevel(bool doIncrease) {
    const Entity* ship = g_Selection.GetActionEntity(UserActionType::CapitalShip);
    if (ship == nullptr) return;
    ChangeCapitalShipQueuedPurchasedLevelCommand command;
    command.capitalShipID = ship->GetEntityID();
    command.doIncrease = doIncrease;
    UserActionSupport::Send(command);
}

// ---- Planet modules ----

int UserActionSystem::GetBuildCountPerPress() {
    // The counts come from the gameplay constants, so these must be loaded before the first press.
    // Squad requests, ship requests and planet modules all take their number per press from here.
    ZV_ASSERT_MSG(AreGameplayConstantsStarted(), u"m_IsStartedUp");
    const EconomyData& economy = GetGameplayConstants().economyData;
    return UserActionSupport::IsShiftHeld() ? economy.buildCountLargePerButtonPress : economy.buildCountSmallPerButtonPress;
}

void UserActionSystem::BuildPlanetModule(int id) {
    // An invalid name means that this id stands for no module type at present, and the press ends
    // before anything is changed.
    const EntityDefName name = GetPlanetModuleTypeForAction(id, false);
    if (!name.IsValid()) return;
    Entity* planet = g_Selection.GetActionEntity(UserActionType::BuildPlanetModule);
    if (planet == nullptr) return;
    const EntitySystem* registry = GetGameEntitySystem();
    // The dummy entity gives access to the type's definition without a real module being built. It
    // is looked up for the owner of the planet, who need not be the local player.
    const Entity* dummy = registry != nullptr ? registry->GetDummyEntity(name, GetPlayerOwnerIndex(planet)) : nullptr;
    const IPlanetModule* dummyModule = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
    const IPlanetModuleDefinition* definition = dummyModule != nullptr ? dummyModule->GetDefinition() : nullptr;
    // A resource type of -1 marks a module that extracts nothing. When no dummy or definition is
    // found, the module counts as an ordinary one.
    const bool isExtractor = definition != nullptr && definition->resourceExtractionType != -1;
    // The first setting places every kind of module at once, the second only extractors. With the
    // first off and the second on, an extractor is sent straight away while any other module waits
    // for a click.
    const bool autoPlace = g_Settings->GetBool(kSettingIsAutoPlaceModuleActive) ||
                           (g_Settings->GetBool(kSettingAlwaysAutoPlaceExtractors) && isExtractor);
    if (autoPlace) {
        AddRemovePlanetModuleCommand command;
        command.planetID = planet->GetEntityID();
        command.moduleType = name;
        command.count = GetBuildCountPerPress();
        // Positions are assigned for ordinary modules only. For an extractor neither a position
        // nor an asteroid is named here, in contrast to BuildResourceAsteroidExtractor, which
        // names its asteroid.
        command.assignPositions = !isExtractor;
        command.resourceAsteroidID = -1;
        UserActionSupport::Send(command);
    } else {
        // Manual placing sends no command yet: the planet and the type wait in the pending cursor
        // action until the player picks a spot.
        SetPendingActionState(PendingCursorActionState::PlaceModule);
        if (UserInterface* userInterface = GetUserInterface()) {
            userInterface->m_PendingCursorAction.m_pPlanet = planet;
            userInterface->m_PendingCursorAction.m_ModuleType = name;
        }
    }
    // The spoken reply is for a sub-selected constructor frigate and follows both branches, so
    // with manual placing it is heard before the spot is picked.
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    const IFrigate* frigate = sub != nullptr ? sub->GetIFrigatePtr() : nullptr;
    if (frigate != nullptr && frigate->HasRole(FrigateRoleType::ModuleConstructor)) {
        if (IUnitSound* sound = const_cast<Entity*>(sub)->GetIUnitSoundPtr()) {
            sound->PlayUnitSound(UnitSoundType::ONGENERALORDERISSUED);
        }
    }
}

// Collects the modules one press may cancel: of the given type, still under construction and not
// being scuttled. They come in the order of the planet's list, and the result is empty when no
// planet is selected.
List<Entity*> UserActionSystem::GetCancellablePlanetModules(const EntityDefName& name, int maximum) {
    List<Entity*> result;
    const Entity* planet = g_Selection.GetActionEntity(UserActionType::BuildPlanetModule);
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr || part->modules == nullptr) return result;
    // A copy: nothing below may change the planet's list while it is walked.
    List<Entity*> modules;
    for (Entity* module : part->modules->allModules) modules.PushBack(module);
    for (Entity* module : modules) {
        // Tested before a module is added, so a maximum of 0 gives an empty list, and with a
        // maximum of 5 and eight matches the first five are returned.
        if (result.Size() >= maximum) break;
        if (module == nullptr || module->GetDef() == nullptr || !(module->GetDef()->name == name)) continue;
        const IBuildOverTime* build = module->GetIBuildOverTimePtr();
        // A module without a build part counts as finished, so neither kind can be cancelled here.
        if (build == nullptr || build->IsConstructionFinished()) continue;
        const IScuttle* scuttle = module->GetIScuttlePtr();
        // Modules already marked for scuttling are passed over, so that a further press reaches
        // the next unfinished ones instead of naming the same ones again.
        if (scuttle != nullptr && scuttle->IsScuttled()) continue;
        result.PushBack(module);
    }
    return result;
}

void UserActionSystem::CancelPlanetModules(int id) {
    const EntityDefName name = GetPlanetModuleTypeForAction(id, false);
    if (!name.IsValid()) return;
    // The limit follows Shift just as it does for building, so one press can cancel as many
    // modules as one press can order.
    const List<Entity*> modules = GetCancellablePlanetModules(name, GetBuildCountPerPress());
    if (modules.IsEmpty()) return;
    AddRemovePlanetModuleCommand command;
    // The command is the one used for building. For a removal the modules are named by their own
    // ids, so the planet, the asteroid and the count all stay at -1.
    command.planetID = -1;
    command.resourceAsteroidID = -1;
    command.count = -1;
    command.assignPositions = false;
    ToEntityIDList(modules, command.removeEntityIds);
    UserActionSupport::Send(command);
}

// ---- Planet and starbase upgrades ----

void UserActionSystem::ChangePlanetUpgrade(int path, bool doIncrease) {
    const Entity* planet = g_Selection.GetActionEntity(UserActionType::PlanetUpgrade);
    // Valid paths run from 0 to Count - 1; anything else is dropped before it reaches a command.
    if (planet == nullptr || path < 0 || path >= PlanetUpgradePathType::Count) return;
    ChangePlanetUpgradeQueuedLevelCommand command;
    command.planetID = planet->GetEntityID();
    command.pathType = path;
    command.doIncrease = doIncrease;
    UserActionSupport::Send(command);
}

void UserActionSystem::QueueStarBaseUpgrade(int id, bool isIncrease) {
    const Entity* starBase = g_Selection.GetActionEntity(UserActionType::StarBase);
    // The assertion reports a press without a starbase; the null tests after it still end the
    // action quietly if execution goes on.
    ZV_ASSERT_MSG(starBase != nullptr, u"starBase != 0");
    const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
    if (part == nullptr || part->GetDef() == nullptr) return;
    const int index = GetStarBaseUpgradeIndexForAction(id);
    // The size is cast to a signed number so that an index of -1 compares as less than it. As an
    // unsigned value, -1 would become huge and trip the assertion; this way it is simply turned
    // away by the range test.
    const int count = static_cast<int>(part->GetDef()->upgradeTypes.size());
    ZV_ASSERT_MSG(index < count, u"upgradeIndex < starBase->GetIStarBasePtr()->GetDef().upgradeTypes.Size()");
    if (index < 0 || index >= count) return;
    // The command names the upgrade by its entity id, so the index is needed only on this side.
    const Entity* upgrade = part->GetUpgrade(index);
    if (upgrade == nullptr) return;
    ChangeStarBaseUpgradeQueueCommand command;
    command.upgradeEntityID = upgrade->GetEntityID();
    command.isIncrease = isIncrease;
    UserActionSupport::Send(command);
}

// ---- Market and bounty ----

void UserActionSystem::BuyResource(int resource) {
    SendMarket(ChangeMarketCommand::kBuy, resource, PressAmount(&ActionButtonAmounts::buyButtonPressAmount));
}

void UserActionSystem::SellResource(int resource) {
    SendMarket(ChangeMarketCommand::kSell, resource, PressAmount(&ActionButtonAmounts::sellButtonPressAmount));
    // The coin sound belongs to the press: it plays at once and does not wait for the command to
    // be carried out.
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"EFFECT_COINDROP");
}

void UserActionSystem::ChangeMarketBucketQuantity(int resource, bool increase) {
    const float amount = PressAmount(&ActionButtonAmounts::bucketQuantityButtonPressAmount);
    // One action covers both directions through the sign: with a press amount of 100, an increase
    // sends 100 and a decrease sends -100.
    SendMarket(ChangeMarketCommand::kPutIntoBucket, resource, increase ? amount : -amount);
}

void UserActionSystem::ChangeMarketBucketPrice(int resource, bool increase) {
    const float amount = PressAmount(&ActionButtonAmounts::bucketPriceButtonPressAmount);
    // Uses the same sign rule as the quantity, but with its own press amount, so price and
    // quantity steps can be tuned apart.
    SendMarket(ChangeMarketCommand::kChangePricePerc, resource, increase ? amount : -amount);
}

// Picks the player a bounty should go on: the one with the highest bounty among those the pirates
// may raid. Players at peace with the local player are left out unless all remaining players are.
// Returns -1 when nobody qualifies.
int UserActionSystem::GetBountyTargetPlayer() {
    const int active = UserActionSupport::GetActivePlayerIndex();
    Galaxy* galaxy = UserActionSupport::GetGalaxy();
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    const IPlayer* activePlayer = UserActionSupport::GetActiveIPlayer();
    // Player slots run from 0 to 9, so an active index outside that range, including -1 for none,
    // ends the search.
    if (active < 0 || active > 9 || activePlayer == nullptr || players == nullptr || galaxy == nullptr) return -1;
    // Without a pirate player nobody could act on a bounty, so there is no target.
    if (players->GetNPCPlayer(NPCType::PirateRaider) == nullptr) return -1;
    const PlayerAlliance& alliance = activePlayer->GetAlliance();
    auto atPeaceWith = [&](int index) { return alliance.HasAlliance(index, AllianceType::PeaceTreaty, false); };
    // This first pass decides whether the peace filter applies. With players 1 and 2 left and
    // peace with 1 only, just 2 is considered below; with peace with both, the filter is dropped,
    // as it would leave nobody.
    bool atPeaceWithAll = true;
    // Only the players still in the game (occupied and not lost) can spoil the peace.
    for (int index = 0; index < 10; ++index) {
        if (index == active || !players->IsSlotOccupied(index)) continue;
        const Entity* player = players->GetPlayer(index);
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (part == nullptr || part->GetVictoryStatus() == IPlayer::kVictoryStatusLost) continue;
        if (!atPeaceWith(index)) atPeaceWithAll = false;
    }
    const PirateRaidSystem& pirates = galaxy->m_pirateRaidSystem;
    // The pirates' current target matters only for choosing among players without a bounty.
    const Entity* pirateTarget = pirates.GetCurrentTargetPlayer();
    int result = -1;
    float best = 0.0f;
    // Whether the result so far is a zero-bounty candidate (which the pirates' own target may
    // still replace); a candidate with a positive bounty is never replaced by a zero one.
    bool resultIsZero = false;
    for (int index = 0; index < 10; ++index) {
        if (index == active || !players->IsSlotOccupied(index)) continue;
        const Entity* player = players->GetPlayer(index);
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        if (part == nullptr || part->GetVictoryStatus() == 2 || !pirates.CanBeRaidTarget(player)) continue;
        // Skips treaty partners as long as at least one remaining player is not at peace with the
        // local player.
        if (!atPeaceWithAll && atPeaceWith(index)) continue;
        const float bounty = players->GetTotalBountyOnPlayer(index, false);
        // The comparison is strict, so the lower slot wins a tie. For bounties of 0, 300, 300 and
        // 0 in slots 1 to 4, slot 1 is taken first, slot 2 replaces it, and slots 3 and 4 change
        // nothing.
        if (bounty > best) {
            result = index;
            best = bounty;
            resultIsZero = false;
        } else if (bounty == 0.0f) {
            // The first player without a bounty holds the place until the pirates' target turns
            // up. If slots 1 to 3 all have 0 and the target is 3, the result is 3.
            if (result == -1 || (resultIsZero && player == pirateTarget)) {
                result = index;
                resultIsZero = true;
            }
        }
    }
    return result;
}

// Shift has two roles in these actions: here it enlarges the step, while for orders it queues them
// behind the current ones.
bool UserActionSystem::IsLargeStepHeld() { return UserActionSupport::IsShiftHeld(); }

// Finds the player for the bounty key. It follows the same plan as GetBountyTargetPlayer, one pass
// for the peace rule and one for the choice, but it requires an active pirate raid system and
// treats players without a bounty differently.
int UserActionSystem::GetHighestEnemy() {
    const int active = UserActionSupport::GetActivePlayerIndex();
    Galaxy* galaxy = UserActionSupport::GetGalaxy();
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    const IPlayer* activePlayer = UserActionSupport::GetActiveIPlayer();
    if (active < 0 || active > 9 || activePlayer == nullptr || players == nullptr || galaxy == nullptr) return -1;
    const PirateRaidSystem& pirates = galaxy->m_pirateRaidSystem;
    if (pirates.state == PirateRaidState::Inactive) return -1;
    const PlayerAlliance& alliance = activePlayer->GetAlliance();
    auto atPeaceWith = [&](int index) { return alliance.HasAlliance(index, AllianceType::PeaceTreaty, false); };
    // Gathers the tests for another player who is still in the game and returns the entity, so
    // that both passes below judge by the same rule.
    auto inGame = [&](int index) -> const Entity* {
        if (index == active || !players->IsSlotOccupied(index)) return nullptr;
        const Entity* player = players->GetPlayer(index);
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        return part != nullptr && part->GetVictoryStatus() != IPlayer::kVictoryStatusLost ? player : nullptr;
    };
    // Stays true when there is no other player left, in which case the second pass finds nobody
    // and the result is -1.
    bool everyoneAllied = true;
    for (int index = 0; index < 10; ++index) {
        if (inGame(index) != nullptr && !atPeaceWith(index)) everyoneAllied = false;
    }
    const Entity* pirateTarget = pirates.GetCurrentTargetPlayer();
    int choice = -1;
    float best = 0.0f;
    for (int index = 0; index < 10; ++index) {
        const Entity* player = inGame(index);
        if (player == nullptr || !pirates.CanBeRaidTarget(player)) continue;
        if (!everyoneAllied && atPeaceWith(index)) continue;
        // The flag is true here and false in GetBountyTargetPlayer, so the two searches may work
        // from different totals for the same player.
        const float bounty = players->GetTotalBountyOnPlayer(index, true);
        // Suppose slot 1 has 300 and slot 2 has 0 but is the pirates' target: the choice moves to
        // 2 while the best stays at 300. Slot 3 then needs more than 300 to take over.
        if (bounty > best) {
            choice = index;
            best = bounty;
        } else if (bounty == 0.0f && (choice == -1 || player == pirateTarget)) {
            // The best stays: a later candidate must still beat the earlier bounty.
            choice = index;
        }
    }
    return choice;
}

void UserActionSystem::IncreaseBountyOnPlayer(int playerIndex) {
    // GetHighestEnemy returns -1 when nobody qualifies, so the bounty key then does nothing.
    if (playerIndex == -1) return;
    ChangePlayerBountyCommand command;
    command.playerChangingBounty = UserActionSupport::GetActivePlayerIndex();
    command.bountyPlayerIndex = playerIndex;
    command.delta = PressAmount(&ActionButtonAmounts::changeBountyButtonPressAmount);
    // This action can only raise a bounty. A delta of 0, as when the press amounts are missing,
    // passes the assertion.
    ZV_ASSERT_MSG(command.delta >= 0.0f, u"delta >= 0.f");
    UserActionSupport::Send(command);
}

bool UserActionSystem::IsActivePlayerPlaying() {
    const IPlayer* player = UserActionSupport::GetActiveIPlayer();
    // Without an active player the answer is false, the same as for a player who has lost.
    return player != nullptr && player->GetVictoryStatus() != IPlayer::kVictoryStatusLost;
}

}  // namespace Zorv
