// The checks of an order's target before the user action system sends it, the attack
// order's acknowledgement, and the orders that finish a pending cursor action on the entity
// or point the player clicked.
#include "engine/debug/assert.h"
#include "engine/sound/sound_system.h"
#include "game/command/entity_id_list.h"
#include "game/command/types/ping_commands.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/unit_ability_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_support.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/entity_enums.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

namespace {

// The orbit body whose well the entity is in, the entity itself when it is one.
const Entity* GravityWellOf(const Entity* entity) {
    // Null means no entity, no child part or no such parent. Callers compare the result by
    // pointer, either with another entity's well or with a clicked planet.
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// The answers of a mover's check that count: the move is allowed (0, and 6, a target in another
// well while the mover is busy with an automatic order), or the target lies in a well the mover
// cannot jump to (1).
constexpr int kMoveAllowed = 0;
constexpr int kMoveCannotHyperspace = 1;
constexpr int kMoveAlreadyThere = 6;

// Every order is queued behind the current ones while Shift is held.
bool StopAllOrders() { return !UserActionSupport::IsShiftHeld(); }

Entity* AbilityInSlot(const Entity* entity, int slot) {
    // The asserts flag a bad slot, and the plain test below still turns it into null where an
    // assert does not stop the program. With MaxNumAbilities as the slot, the result is null and
    // the container is never asked.
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    ZV_ASSERT_MSG(slot < IAbilityContainer::MaxNumAbilities, u"i < MAX_SIZE");
    if (slot < 0 || slot >= IAbilityContainer::MaxNumAbilities) return nullptr;
    const IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    return container != nullptr ? container->GetAbility(slot) : nullptr;
}

// Commands carry IDs, not pointers, and -1 stands for "no entity" in them. This lets the orders
// pass on an optional leader or target without a test of their own.
int IdOf(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : -1; }

// The type is a plain int because it comes both from UnitSoundType constants and from an ability
// definition's field; the cast happens only here. An entity that is null or has no voice stays
// silent.
void PlayVoice(Entity* entity, int type) {
    if (IUnitSound* voice = entity != nullptr ? entity->GetIUnitSoundPtr() : nullptr) {
        voice->PlayUnitSound(static_cast<UnitSoundType::Enum>(type));
    }
}

// The ability's order acknowledgement, spoken by its user.
void PlayAbilityAcknowledgement(Entity* user, const Entity* abilityEntity) {
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    if (ability == nullptr || ability->GetAbilityDef() == nullptr) return;
    PlayVoice(user, ability->GetAbilityDef()->orderAcknowledgementType);
}

// The ability with which a module constructor builds: of its slots, the highest whose action
// is aimed at modules not being built yet and applies a buff that does the construction.
Entity* GetConstructionAbility(const Entity* entity) {
    if (!CanConstructModules(entity)) return nullptr;
    const IAbilityContainer* container = entity->GetIAbilityContainerPtr();
    if (container == nullptr) return nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    // The loop does not stop at a match, so a later slot replaces an earlier one: with matches in
    // slots 1 and 3, slot 3 is returned. A break would change which ability is chosen.
    Entity* found = nullptr;
    for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
        Entity* abilityEntity = container->GetAbility(slot);
        const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
        const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
        if (def == nullptr) continue;
        const BuffInstantAction& action = def->m_buffApplyAction;
        // One matching constraint is enough, wherever it stands in the filter's list.
        bool aimedAtUnbuilt = false;
        for (int i = 0; i < action.targetFilter.constraints.Size(); ++i) {
            if (action.targetFilter.constraints[i] == TargetConstraint::NotActivelyBeingConstructed) aimedAtUnbuilt = true;
        }
        if (!aimedAtUnbuilt || registry == nullptr) continue;
        // The buff's type is examined through its dummy entity, so its over-time actions can be
        // read although no such buff has been applied to anything.
        const Entity* buff = registry->GetDummyEntity(action.buffType, -1);
        const IBuff* buffPart = buff != nullptr ? buff->GetIBuffPtr() : nullptr;
        if (buffPart != nullptr && buffPart->HasOverTimeActionOfType(BuffOverTimeActionType::DoModuleConstruction)) {
            found = abilityEntity;
        }
    }
    return found;
}

// The mover may bomb the planet now: it has a bombing part whose type bombs at all, and that
// part's test allows this planet.
bool CanBombNow(const Entity* mover, const Entity* planet) {
    const IBombPlanet* bomber = mover != nullptr ? mover->GetIBombPlanetPtr() : nullptr;
    // The definition is tested before the general check, so a ship whose type cannot bomb is ruled
    // out whatever the planet is.
    if (bomber == nullptr || bomber->GetDefinition() == nullptr || !bomber->GetDefinition()->canBomb) return false;
    return IBombPlanet::CanBomb(mover, planet, true, false);
}

Entity* PlanetParentOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::Planet, false) : nullptr;
}

}  // namespace

bool UserActionSystem::CanAttackTarget(const Entity* attacker, const Entity* target, bool requireSameGravityWell,
                                       bool report) {
    // The tests run from the most general to the most specific, and the first that fails decides
    // both the answer and the message. With report false, nothing is posted from here.
    if (attacker == nullptr || target == nullptr) return false;
    // The wells are compared by pointer: two entities share a well only when the same orbit body
    // is found for both.
    if (requireSameGravityWell && GravityWellOf(attacker) != GravityWellOf(target)) {
        if (report) {
            PostGameEvent(u"AttackTargetInvalidAsMustBeInSameOrbitWell",
                          u"IDS_GAMEMESSAGE_ATTACKTARGETINVALIDASMUSTBEINSAMEORBITWELL");
        }
        return false;
    }
    // A planet is attacked only by bombing it.
    if (target->GetIPlanetPtr() != nullptr) return IBombPlanet::CheckBombOrder(attacker, target, report);
    // The qualifier is needed: inside this member the unqualified name finds the member functions,
    // not the free function of the same name. The free function also takes the target first and
    // the attacker second, the reverse of this method.
    const int code = Zorv::CanAttackTarget(target, attacker, false);
    if (code == AttackTargetStatus::Allowed) return true;
    if (report) {
        const Char* event = AttackTargetStatus::GetEventName(code);
        // Each refusal code is expected to have an event name; a code without one trips the assert
        // and posts no message, but the attack is still refused.
        if (event != nullptr) {
            PostGameEvent(event, AttackTargetStatus::GetMessage(code));
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
    }
    return false;
}

bool UserActionSystem::CanAnyAttackTarget(const List<Entity*>& attackers, const Entity* target,
                                          bool requireSameGravityWell, bool report) {
    // The search is silent, since a refusal for one attacker means nothing while another may still
    // be able to attack. It ends at the first one that can.
    for (const Entity* attacker : attackers) {
        if (CanAttackTarget(attacker, target, requireSameGravityWell, false)) return true;
    }
    if (!attackers.IsEmpty() && report) {
        // The first attacker is asked again only for the message, so ten refused attackers give
        // one report instead of ten. The loop has just refused this attacker, so the repeated call
        // must refuse it too, which the assert checks. An empty list is refused without a message.
        const bool verifyCantAttack = !CanAttackTarget(*attackers.Begin(), target, requireSameGravityWell, true);
        ZV_ASSERT_MSG(verifyCantAttack, u"verifyCantAttack");
    }
    return false;
}

bool UserActionSystem::CheckMoversCanTravel(const List<Entity*>& movers, const Entity* target, bool report) {
    bool anyCanGo = false;
    bool anyFailed = false;
    // Starts true and is cleared by any mover with another result. An empty list leaves it true,
    // which is why the report below tests for no movers first.
    bool allCannotHyperspace = true;
    for (const Entity* mover : movers) {
        const IMove* move = mover != nullptr ? mover->GetIMovePtr() : nullptr;
        // Only movers up to and including the first that fails may report, so a group does not
        // repeat its refusals. A mover without a move part gets -1, which counts as a failure but
        // not as a failure to jump.
        const int code = move != nullptr ? move->CheckMoveToTarget(target, report && !anyFailed, true) : -1;
        if (code == kMoveAllowed || code == kMoveAlreadyThere) {
            anyCanGo = true;
            allCannotHyperspace = false;
            continue;
        }
        anyFailed = true;
        if (code != kMoveCannotHyperspace) allCannotHyperspace = false;
    }
    // The group message needs every mover to have answered 1. Codes 1 and 1 post it and return
    // false; 1 and 0 post nothing here and return true; 1 and -1 return false without the group
    // message.
    if (report) {
        if (movers.IsEmpty()) {
            PostGameEvent(u"MoveCannotTravelBetweenPlanets",
                          u"IDS_GAMEMESSAGE_MOVECANNOTTRAVELBETWEENPLANETSNOCONTROLLABLEMOVERS");
        } else if (allCannotHyperspace) {
            PostGameEvent(u"MoveCannotTravelBetweenPlanets",
                          u"IDS_GAMEMESSAGE_MOVECANNOTTRAVELBETWEENPLANETSCANNOTHYPERSPACE");
        }
    }
    // One mover that can go is enough for the whole group to be accepted.
    return anyCanGo;
}

bool UserActionSystem::CanUseAbilityOnTarget(const Entity* entity, const Entity* target, int slot, bool report) {
    const IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    const Entity* abilityEntity = container != nullptr ? container->GetAbility(slot) : nullptr;
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    // Asking for a slot that holds no ability is treated as a caller's error, not as an ordinary
    // refusal, so it asserts and posts no game message.
    if (ability == nullptr) {
        ZV_ASSERT_MSG(false, u"ability");
        return false;
    }
    // Both are asked, so that with report both refusals are shown.
    const bool targetAccepted = ability->CanUseOnTarget(target, true, report, false, false);
    const bool usableNow = ability->CanUseAbility(false, report, UISimulationContext::UI);
    // The two answers are held in variables because joining the calls with && would skip the
    // second after a refusal by the first.
    return targetAccepted && usableNow;
}

void UserActionSystem::PlayAttackAcknowledgement(const List<Entity*>& attackers) {
    if (attackers.IsEmpty()) return;
    // The selection's own choice for the attack action speaks; the first attacker stands in when
    // there is none. One unit answers for the whole group.
    Entity* speaker = g_Selection.GetActionEntity(UserActionType::Attack);
    if (speaker == nullptr) speaker = *attackers.Begin();
    if (IUnitSound* voice = speaker != nullptr ? speaker->GetIUnitSoundPtr() : nullptr) {
        voice->PlayUnitSound(UnitSoundType::ONATTACKORDERISSUED);
    }
}

// ---- Pending cursor actions finished on a click ----

void UserActionSystem::ApplyAttack(bool* canApply, Entity* target) {
    ZV_ASSERT_MSG(target != nullptr, u"target != NULL");
    const List<Entity*> attackers = g_Selection.GetEntitiesForAction(UserActionType::Attack);
    // The canApply pointer selects the mode, here and in the other orders that take it. When
    // given, the call is only a query: the answer is stored, refusals stay silent and nothing is
    // sent. When null, the order is carried out and refusals are reported.
    const bool ok = target != nullptr && CanAnyAttackTarget(attackers, target, false, canApply == nullptr);
    if (canApply != nullptr) {
        *canApply = ok;
        return;
    }
    if (!ok) return;
    SetCapitalShipsAttackTargetCommand attack;
    // All selected attackers go into the command, not just those that passed, because the check
    // asks only whether at least one can attack.
    ToEntityIDList(attackers, attack.attackerIDs);
    attack.targetIDs.PushBack(target->GetEntityID());
    attack.stopAllOrders = StopAllOrders();
    UserActionSupport::Send(attack);
    PlayAttackAcknowledgement(attackers);
    // Against anything but a planet the attack command is the whole order.
    if (target->GetIPlanetPtr() == nullptr) return;
    // Ships that cannot bomb the planet go there with the attack.
    List<Entity*> goers;
    // The list is drawn from the units selected for moving, which need not be the same as the
    // attackers above.
    for (Entity* mover : g_Selection.GetEntitiesForAction(UserActionType::Move)) {
        // A planet is its own orbit body, so a mover whose well is the target has already arrived
        // and needs no move.
        if (GravityWellOf(mover) == target) continue;
        if (CanBombNow(mover, target)) continue;
        goers.PushBack(mover);
    }
    EntityIDList goerIDs;
    ToEntityIDList(goers, goerIDs);
    // The first argument is the leader's ID, as in ApplyMove; -1 sends the group without one.
    SetCapitalShipsMoveToTargetCommand move(-1, goerIDs, target->GetEntityID(), StopAllOrders());
    UserActionSupport::Send(move);
}

void UserActionSystem::ApplyAttackToTargets(Entity* /*clickedEntity*/, const List<Entity*>& targets) {
    const List<Entity*> attackers = g_Selection.GetEntitiesForAction(UserActionType::Attack);
    SetCapitalShipsAttackTargetCommand attack;
    for (const Entity* target : targets) {
        // Targets are filtered one by one and silently: if one of three is refused, the command
        // carries the other two in their given order. A target stays when any attacker can attack
        // it.
        if (target != nullptr && CanAnyAttackTarget(attackers, target, false, false)) {
            attack.targetIDs.PushBack(target->GetEntityID());
        }
    }
    // With no target left there is neither a command nor a spoken answer.
    if (attack.targetIDs.Size() == 0) return;
    ToEntityIDList(attackers, attack.attackerIDs);
    attack.stopAllOrders = StopAllOrders();
    UserActionSupport::Send(attack);
    PlayAttackAcknowledgement(attackers);
}

// Takes the constructors that can work on the clicked module out of a move order and sends each
// its own build order instead. Both leader and movers are references, so the caller continues with
// what is left. Nothing changes unless the target is an unfinished module with a planet as parent.
void UserActionSystem::RedirectConstructorsToModule(Entity*& leader, List<Entity*>& movers, Entity* target) {
    const IPlanetModule* module = target != nullptr ? target->GetIPlanetModulePtr() : nullptr;
    const IBuildOverTime* build = target != nullptr ? target->GetIBuildOverTimePtr() : nullptr;
    if (module == nullptr || build == nullptr || build->IsConstructionFinished()) return;
    const Entity* planet = PlanetParentOf(target);
    // Without this test, constructors that have no planet parent would match a module that has
    // none either, as null equals null below.
    if (planet == nullptr) return;
    for (auto it = movers.Begin(); it != movers.End();) {
        Entity* mover = *it;
        // Only a constructor at the module's own planet is redirected; one at another planet stays
        // in the list and travels with the other movers.
        if (!CanConstructModules(mover) || PlanetParentOf(mover) != planet) {
            ++it;
            continue;
        }
        // Erase returns the next position, so the iterator is advanced by hand only for movers
        // that are kept. Advancing here as well would skip a mover.
        it = movers.Erase(it);
        // A redirected unit must not remain leader of a move it no longer takes part in; the
        // caller then sends -1 as the leader's ID.
        if (leader == mover) leader = nullptr;
        const Entity* construction = GetConstructionAbility(mover);
        ZV_ASSERT_MSG(construction != nullptr, u"constructionAbility != NULL");
        if (construction == nullptr || construction->GetDef() == nullptr) continue;
        // Each constructor gets a separate command because the command names a single user and
        // that user's own ability. The target is the module itself.
        SetCapitalShipUseAbilityCommand build(mover->GetEntityID(), target->GetEntityID(), Vector3(),
                                              construction->GetDef()->name, StopAllOrders());
        UserActionSupport::Send(build);
    }
}

void UserActionSystem::ApplyMove(bool* canApply, Entity* target) {
    // A copy that can be changed, since the redirection below removes entries from it.
    List<Entity*> movers = g_Selection.GetEntitiesForAction(UserActionType::Move);
    const bool ok = CheckMoversCanTravel(movers, target, canApply == nullptr);
    if (canApply != nullptr) {
        *canApply = ok;
        return;
    }
    if (!ok) return;
    Entity* leader = g_Selection.GetActionEntity(UserActionType::Move);
    if (leader == nullptr && !movers.IsEmpty()) leader = *movers.Begin();
    // Remembered before the redirection, which may clear leader. The unit that would have led
    // still acknowledges the order, even if it was sent to build.
    Entity* speaker = leader;
    RedirectConstructorsToModule(leader, movers, target);
    // The redirection may have taken every mover. Of three movers with two redirected, the move
    // command carries one ID; with all three redirected, no move is sent.
    if (!movers.IsEmpty()) {
        EntityIDList moverIDs;
        ToEntityIDList(movers, moverIDs);
        SetCapitalShipsMoveToTargetCommand move(IdOf(leader), moverIDs, IdOf(target), StopAllOrders());
        UserActionSupport::Send(move);
    }
    PlayVoice(speaker, UnitSoundType::ONGENERALORDERISSUED);
}

void UserActionSystem::ApplyUseAbility(bool* canApply, Entity* target, Entity* user, int slot) {
    // A missing user is refused before the check, which would otherwise assert over the absent
    // ability.
    const bool ok = user != nullptr && CanUseAbilityOnTarget(user, target, slot, canApply == nullptr);
    if (canApply != nullptr) {
        *canApply = ok;
        return;
    }
    if (!ok) return;
    const Entity* abilityEntity = AbilityInSlot(user, slot);
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    if (ability == nullptr || ability->GetAbilityDef() == nullptr || abilityEntity->GetDef() == nullptr) return;
    Vector3 offset;
    // A point-aimed ability clicked on its own user is aimed at the user's place in its well.
    if (ability->GetAbilityDef()->m_buffApplyAction.GetTargetting() == BuffInstantActionTargetting::ArbitraryTarget &&
        target == user) {
        // The cast is needed because GravityWellOf returns a const pointer, while target, which
        // takes the well below, is not const.
        Entity* well = const_cast<Entity*>(GravityWellOf(user));
        const ISpatial* wellSpatial = well != nullptr ? well->GetISpatialPtr() : nullptr;
        const ISpatial* userSpatial = user->GetISpatialPtr();
        // Target and offset change together or not at all: an offset from the well makes sense
        // only with the well as target. If either position is lacking, the ability stays aimed at
        // the user with the default offset.
        if (wellSpatial != nullptr && userSpatial != nullptr) {
            target = well;
            offset = wellSpatial->basis.Pos.GetVectorTo(userSpatial->basis.Pos);
        }
    }
    // The target's ID goes through IdOf because the target may be null here, while a null user was
    // refused above.
    SetCapitalShipUseAbilityCommand use(user->GetEntityID(), IdOf(target), offset, abilityEntity->GetDef()->name,
                                        StopAllOrders());
    UserActionSupport::Send(use);
    PlayAbilityAcknowledgement(user, abilityEntity);
}

void UserActionSystem::ApplyUseAbilityAtOffset(Entity* user, int slot, Entity* target, const Vector3& offset) {
    const Entity* abilityEntity = AbilityInSlot(user, slot);
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    // A null user is covered too: AbilityInSlot returns null for it, so the ability is null and
    // the user is not dereferenced below. This order has no query mode, and its checks report
    // directly.
    if (ability == nullptr || abilityEntity->GetDef() == nullptr || target == nullptr) return;
    // Both are asked, so that both refusals can be shown.
    const bool placeAccepted = ability->CanUseAtLocation(target, offset, true, false, UISimulationContext::UI);
    const bool usableNow = ability->CanUseAbility(false, true, UISimulationContext::UI);
    if (!placeAccepted || !usableNow) return;
    SetCapitalShipUseAbilityCommand use(user->GetEntityID(), target->GetEntityID(), offset,
                                        abilityEntity->GetDef()->name, StopAllOrders());
    UserActionSupport::Send(use);
    PlayAbilityAcknowledgement(user, abilityEntity);
}

void UserActionSystem::ApplyPlaceModule(bool* canApply, Entity* slotEntity, const EntityDefName& type, Entity* planet) {
    const IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // Stays false unless the planet has modules and the slot entity has a position, so a query
    // about anything else is answered with no.
    bool ok = false;
    if (planetPart != nullptr && planetPart->modules != nullptr && slotEntity != nullptr &&
        slotEntity->GetISpatialPtr() != nullptr) {
        const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
        const Entity* player = nullptr;
        // An owner index of -1 means the planet is unowned; the build check is then made with a
        // null player.
        if (owned != nullptr && owned->playerOwnerIndex != -1) {
            const Galaxy* galaxy = planet->GetGalaxy();
            // The player is looked up in the planet's own galaxy when it has one; the general
            // player list serves only as the fallback.
            const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : UserActionSupport::GetPlayers();
            player = players != nullptr ? players->GetPlayer(owned->playerOwnerIndex) : nullptr;
        }
        // The build check is given an asteroid only when the clicked slot is one. For other slots
        // it gets null and relies on the position passed along with it.
        const Entity* asteroid = slotEntity->GetIResourceAsteroidPtr() != nullptr ? slotEntity : nullptr;
        ok = planetPart->modules->CanBuildModule(type, player, false, false, false, canApply == nullptr, asteroid,
                                                 false, slotEntity->GetISpatialPtr()->basis.Pos) ==
             CanBuildPlanetModuleStatus::CanBuild;
    }
    if (canApply != nullptr) {
        *canApply = ok;
        return;
    }
    if (!ok) return;
    AddRemovePlanetModuleCommand command;
    command.planetID = planet->GetEntityID();
    command.moduleType = type;
    command.count = 1;
    command.assignPositions = true;
    command.resourceAsteroidID = slotEntity->GetEntityID();
    UserActionSupport::Send(command);
}

void UserActionSystem::ApplySetRallyPoint(bool* canApply, Entity* target) {
    // A query is always answered with yes, whatever the target; the builder is looked up only when
    // the order is carried out.
    if (canApply != nullptr) {
        *canApply = true;
        return;
    }
    const Entity* builder = g_Selection.GetActionEntity(UserActionType::SetRallyPoint);
    if (builder == nullptr) return;
    MoveToRallyPointCommand command;
    command.shipBuilderID = builder->GetEntityID();
    command.rallySettingPlayerIndex = UserActionSupport::GetActivePlayerIndex();
    // A null target is sent as -1, unlike in ApplyPing, where it ends the order.
    command.targetID = IdOf(target);
    command.useTargetOffset = false;
    UserActionSupport::Send(command);
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"UI_COMMON_SETRALLY");
}

void UserActionSystem::ApplyPing(bool* canApply, Entity* target) {
    if (canApply != nullptr) {
        *canApply = true;
        return;
    }
    // A ping names a place: without a target there is nothing to send.
    if (target == nullptr) return;
    PingCommand command;
    command.playerID = UserActionSupport::GetActivePlayerIndex();
    command.entityID = target->GetEntityID();
    UserActionSupport::Send(command);
}

void UserActionSystem::ApplyPingAlly(bool* canApply, Entity* target, int requestType) {
    // The click is widened to its well, so clicking a ship at a planet makes the planet the
    // subject of the request and of the check below.
    const Entity* orbitBody = GravityWellOf(target);
    // Carrying out comes first here and does not repeat the friendliness check below, which serves
    // only the query.
    if (canApply == nullptr) {
        const Entity* sub = g_Selection.GetSubSelectedEntity();
        PingAllyRequestCommand command;
        // The request is addressed to the owner of the sub-selected entity, not to the owner of
        // the clicked target; with nothing sub-selected the requestee is -1.
        command.requesteePlayerID = sub != nullptr ? GetPlayerOwnerIndex(sub) : -1;
        command.requesterPlayerID = UserActionSupport::GetActivePlayerIndex();
        command.requestType = requestType;
        command.targetEntityID = IdOf(orbitBody);
        UserActionSupport::Send(command);
        return;
    }
    const IPlayerOwned* owned = orbitBody != nullptr ? orbitBody->GetIPlayerOwnedPtr() : nullptr;
    // The query uses the owner as far as the active player knows it, so its answer rests on that
    // knowledge and not on the actual owner.
    const int owner = owned != nullptr ? owned->GetPlayerOwnerIndexKnownToActivePlayer() : -1;
    const IPlayer* active = UserActionSupport::GetActiveIPlayer();
    // Without a known owner or an active player there is no alliance to test, so any type of
    // request is allowed.
    if (owner == -1 || active == nullptr) {
        *canApply = true;
        return;
    }
    const bool friendly = active->GetAlliance().IsFriendlyToPlayer(owner);
    // An ally is asked to attack only wells whose known owner is not friendly and to defend only
    // friendly ones. For a friendly owner, attack gives false and defend true; a cancel passes in
    // both cases.
    switch (requestType) {
        case PingAllyRequestCommand::kAttack: *canApply = !friendly; break;
        case PingAllyRequestCommand::kDefend: *canApply = friendly; break;
        case PingAllyRequestCommand::kCancel: *canApply = true; break;
        default: break;
    }
}

}  // namespace Zorv
