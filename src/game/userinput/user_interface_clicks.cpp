// What a click of the main view (or of an empire-window row) does: select, focus the camera,
// finish the pending cursor action, or give the default order for what was clicked, on an
// entity or at the point of a gravity well's grid under the cursor; and which cursor the main
// view shows for it.
#include "engine/debug/assert.h"
#include "engine/directx/direct_input.h"
#include "engine/sound/sound_system.h"
#include "game/command/entity_id_list.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/render/camera_system.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

namespace {

constexpr int kButtonLeft = 0;
constexpr int kButtonRight = 1;

// With shift held the order goes out with stopAllOrders false, so it doesn't ask for earlier
// orders to be dropped.
bool StopAllOrders() { return !UserActionSupport::IsShiftHeld(); }

Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

Entity* AbilityInSlot(const Entity* entity, int slot) {
    ZV_ASSERT_MSG(slot >= 0, u"i >= 0");
    ZV_ASSERT_MSG(slot < IAbilityContainer::MaxNumAbilities, u"i < MAX_SIZE");
    if (slot < 0 || slot >= IAbilityContainer::MaxNumAbilities) return nullptr;
    const IAbilityContainer* container = entity != nullptr ? entity->GetIAbilityContainerPtr() : nullptr;
    return container != nullptr ? container->GetAbility(slot) : nullptr;
}

int AbilityTargetting(const Entity* abilityEntity) {
    const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
    if (ability == nullptr || ability->GetAbilityDef() == nullptr) return -1;
    return ability->GetAbilityDef()->m_buffApplyAction.GetTargetting();
}

}  // namespace

// The click that ends a band box drag isn't also taken as a click on whatever lies under the
// cursor. OnEntityClicked does nothing for the middle button, so a middle click is left to the
// camera steps below.
void UserInterface::OnCursorClick(int button) {
    if (!m_IsBandBoxJustFinished) {
        OnEntityClicked(GetEntityUnderCursor(), button, m_EntityUnderCursorContext, -1);
    }
    // The middle button also moves camera 0: a second click on the focused sub-selection
    // toggles the zoom level, any other focuses the selection.
    if (button != 2 || !g_CameraSystem.IsCameraEnabled(0)) return;
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    // The null test comes first, because with no sub-selection and no focus both sides would be
    // null and count as a match.
    if (sub != nullptr && sub == g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget) {
        ToggleCameraZoomLevel();
    } else {
        FocusCameraOnSelection();
    }
}

// Clicking the only selected entity again moves the camera to it. Clicking one of several selected
// entities narrows the selection to that one.
void UserInterface::SelectClickedEntity(Entity* entity) {
    if (entity == nullptr || entity->GetIUserInterfacePtr() == nullptr) return;
    if (g_Selection.IsSelected(entity) && g_Selection.GetSelectedEntities().Size() == 1) {
        FocusCameraOnEntity(0, entity, false, false, 0.0f);
    } else {
        g_Selection.SelectOnly(entity);
    }
}

// The entity that answers for UserActionType::Any must be able to build ships and must have no
// weapons, so an armed builder gets no rally point as its default action. One with a weapon part
// but an empty weapon list still qualifies.
bool UserInterface::CanSetRallyPoint() {
    if (g_Selection.GetActionEntityOrFirst(UserActionType::SetRallyPoint) == nullptr) return false;
    const Entity* first = g_Selection.GetActionEntityOrFirst(UserActionType::Any);
    if (first == nullptr || first->GetIShipBuilderFactoryPtr() == nullptr) return false;
    const IWeaponOwner* weapons = first->GetIWeaponOwnerPtr();
    return weapons == nullptr || weapons->GetWeapons().empty();
}

// Tries attack, ability, move and rally point in that order and takes the first that fits, so a
// target that could be both attacked and reached is attacked. Right clicks and the hover cursor
// both ask here, so the cursor goes by the same rules as the order. showMessages reaches the
// travel check alone, and hovering passes false. Without a target or an active player the action
// comes back as constructed.
PendingCursorAction UserInterface::GetDefaultAction(Entity* entity, bool showMessages) {
    PendingCursorAction action;
    Entity* target = GetRepresentativeEntity(entity);
    if (target == nullptr || UserActionSupport::GetActivePlayer() == nullptr) return action;
    if (UserActionSystem::CanAnyAttackTarget(g_Selection.GetEntitiesForAction(UserActionType::Attack), target, true,
                                             false)) {
        action.m_State = PendingCursorActionState::Attack;
        return action;
    }
    Entity* user = g_Selection.GetActionEntity(UserActionType::UseAbility);
    const Entity* userWell = GravityWellOf(user);
    // A user and a target outside any well would both give null, so the user's well is checked
    // before the two are compared.
    if (user != nullptr && userWell != nullptr && userWell == GravityWellOf(target)) {
        // Slots are tried from 0 up and the first usable one wins: if slots 1 and 3 both accept
        // the target, slot 1 is used. Abilities that take an arbitrary target are passed over
        // here; PerformPendingActionAtPoint handles those.
        for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
            const Entity* ability = AbilityInSlot(user, slot);
            if (ability == nullptr || AbilityTargetting(ability) != BuffInstantActionTargetting::SingleTarget) continue;
            if (!UserActionSystem::CanUseAbilityOnTarget(user, target, slot, false)) continue;
            action.m_State = PendingCursorActionState::UseAbility;
            action.m_pAbilityUser = user;
            action.m_AbilityIndex = slot;
            return action;
        }
    }
    if (UserActionSystem::CheckMoversCanTravel(g_Selection.GetEntitiesForAction(UserActionType::Move), target,
                                               showMessages)) {
        action.m_State = PendingCursorActionState::Move;
        return action;
    }
    if (CanSetRallyPoint()) action.m_State = PendingCursorActionState::SetRallyPoint;
    return action;
}

// Module placement takes its planet from the action and sends a galaxy position. The other actions
// send an offset from target.m_pTarget, so they need both that entity and a point, and end early
// if one is absent.
void UserInterface::PerformPendingActionAtPoint(const PendingCursorAction& action, const CursorTarget& target) {
    using S = PendingCursorActionState;
    if (action.m_State == S::PlaceModule) {
        Entity* planet = action.m_pPlanet;
        const IPlanet* planetPart = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
        const EntitySystem* registry = GetGameEntitySystem();
        if (planetPart == nullptr || planetPart->modules == nullptr || registry == nullptr) return;
        // The dummy of the module type gives access to its definition before a module of that type
        // is built.
        const Entity* dummy = registry->GetDummyEntity(action.m_ModuleType, GetPlayerOwnerIndex(planet));
        const IPlanetModule* module = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
        const IPlanetModuleDefinition* definition = module != nullptr ? module->GetDefinition() : nullptr;
        // Resource extractors stand at their asteroids, never at a point.
        if (definition == nullptr || definition->resourceExtractionType != -1) return;
        const GalaxyPosition position = target.GetGalaxyPosition();
        const Entity* owner = GetPlayerOwner(planet);
        if (planetPart->modules->CanBuildModule(action.m_ModuleType, owner, false, false, false, true, nullptr, false,
                                                position) != CanBuildPlanetModuleStatus::CanBuild) {
            return;
        }
        AddRemovePlanetModuleCommand command;
        command.planetID = planet->GetEntityID();
        command.moduleType = action.m_ModuleType;
        command.count = 1;
        // The position is given, so none is to be assigned, and -1 names no asteroid, since
        // extractors have been turned away above.
        command.assignPositions = false;
        command.position = position;
        command.resourceAsteroidID = -1;
        UserActionSupport::Send(command);
        return;
    }
    if (!target.m_HasPoint || target.m_pTarget == nullptr) return;
    const Vector3 offset = target.GetOffset();
    switch (action.m_State) {
        case S::Move: {
            const Selection::EntityList movers = g_Selection.GetEntitiesForAction(UserActionType::Move);
            if (movers.IsEmpty()) return;
            Entity* leader = g_Selection.GetActionEntity(UserActionType::Move);
            SetCapitalShipsMoveToTargetCommand command;
            command.subSelectedID = leader != nullptr ? leader->GetEntityID() : -1;
            ToEntityIDList(movers, command.moverIDs);
            command.targetID = target.m_pTarget->GetEntityID();
            command.useTargetOffset = true;
            command.targetOffset = offset;
            command.stopAllOrders = StopAllOrders();
            UserActionSupport::Send(command);
            // The check for an empty list above guarantees that there is a first mover to speak
            // when leader is null.
            Entity* speaker = leader != nullptr ? leader : *movers.Begin();
            if (IUnitSound* voice = speaker->GetIUnitSoundPtr()) voice->PlayUnitSound(UnitSoundType::ONGENERALORDERISSUED);
            break;
        }
        case S::SetRallyPoint: {
            const Entity* builder = g_Selection.GetActionEntity(UserActionType::SetRallyPoint);
            if (builder == nullptr) return;
            MoveToRallyPointCommand command;
            command.shipBuilderID = builder->GetEntityID();
            command.rallySettingPlayerIndex = UserActionSupport::GetActivePlayerIndex();
            command.targetID = target.m_pTarget->GetEntityID();
            command.useTargetOffset = true;
            command.targetOffset = offset;
            UserActionSupport::Send(command);
            if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"UI_COMMON_SETRALLY");
            break;
        }
        case S::UseAbility: {
            const Entity* ability = AbilityInSlot(action.m_pAbilityUser, action.m_AbilityIndex);
            // Only an ability that accepts an arbitrary target can be used on a point; a
            // single-target one needs a click on an entity.
            if (ability == nullptr || AbilityTargetting(ability) != BuffInstantActionTargetting::ArbitraryTarget) return;
            UserActionSystem::ApplyUseAbilityAtOffset(action.m_pAbilityUser, action.m_AbilityIndex, target.m_pTarget,
                                                      offset);
            break;
        }
        // Attack and the pings have no form for a point, so a click on empty space sends nothing
        // for them.
        default: break;
    }
}

// The left button focuses with shift, selects when no action is pending, and otherwise finishes
// the pending action. The right button gives the default order for the entity clicked or, on empty
// space near a planet, moves or sets a rally point. Other buttons are ignored. A right click on an
// entity doesn't look at the pending action at all.
void UserInterface::OnEntityClicked(Entity* entity, int button, int context, int infoContext) {
    using S = PendingCursorActionState;
    if (button == kButtonLeft) {
        // Returning even without an entity keeps a shift click on empty space from clearing the
        // selection.
        if (g_DirectInput.IsShiftDown()) {
            if (entity != nullptr) FocusCameraOnEntity(0, entity, false, false, 0.0f);
            return;
        }
        if (m_PendingCursorAction.m_State == S::None) {
            if (entity == nullptr) {
                g_Selection.SelectOnly(nullptr);
                return;
            }
            const EntityList group = GetClickedEntities(entity, context, infoContext);
            if (!group.IsEmpty()) {
                SelectEntities(group, true);
            } else {
                SelectClickedEntity(entity);
            }
            return;
        }
        // A copy: applying the action may change the pending one.
        const PendingCursorAction pending = m_PendingCursorAction;
        if (entity != nullptr) {
            ApplyCursorAction(nullptr, pending, entity);
        } else {
            ApplyPendingActionAtCursor();
        }
        // One left click uses up the pending action, whether or not it could be applied.
        if (g_UserActionSystem != nullptr) {
            g_UserActionSystem->SetPendingActionState(S::None);
        } else {
            m_PendingCursorAction = PendingCursorAction();
        }
        return;
    }
    if (button != kButtonRight) return;
    if (entity != nullptr) {
        const EntityList group = GetClickedEntities(entity, context, infoContext);
        if (group.IsEmpty()) {
            ApplyCursorAction(nullptr, GetDefaultAction(entity, true), entity);
        } else {
            // The group's first entity decides the action for all: if it can be attacked, the
            // whole group becomes the target.
            ApplyCursorActionToEntities(GetDefaultAction(*group.Begin(), false), group);
        }
        return;
    }
    if (context == EntityUnderCursorContext::EmpireWindow) return;
    // A pending action other than a move waits for its left click, so a right click on empty space
    // leaves it in place.
    if (m_PendingCursorAction.m_State != S::None && m_PendingCursorAction.m_State != S::Move) return;
    Entity* planet = GetGridPlanet();
    if (planet == nullptr || !IsCameraNearPlanet(planet)) return;
    const bool hasMover = g_Selection.GetActionEntityOrFirst(UserActionType::Move) != nullptr;
    const bool canRally = CanSetRallyPoint();
    if (hasMover && IsCameraNearPlanet(planet)) {
        const CursorTarget target = GetCursorTarget(planet, S::Move);
        PendingCursorAction move = m_PendingCursorAction;
        move.m_State = S::Move;
        PerformPendingActionAtPoint(move, target);
    } else if (canRally) {
        const CursorTarget target = GetCursorTarget(planet, S::SetRallyPoint);
        PendingCursorAction rally = m_PendingCursorAction;
        rally.m_State = S::SetRallyPoint;
        PerformPendingActionAtPoint(rally, target);
    } else if (g_UserActionSystem != nullptr) {
        // Nothing selected can move or take a rally point, so the click just ends a pending move.
        g_UserActionSystem->SetPendingActionState(S::None);
    } else {
        m_PendingCursorAction = PendingCursorAction();
    }
}

// An empty result tells the callers to treat the entity by itself. Otherwise the order counts:
// ApplyCursorActionToEntities and the default action both go by the first entry, which is why a
// fleet puts its leader there.
UserInterface::EntityList UserInterface::GetClickedEntities(Entity* entity, int context, int infoContext) const {
    EntityList result;
    if (entity == nullptr) return result;
    if (const IPipCloud* cloud = entity->GetIPipCloudPtr()) {
        Galaxy::EntityList sorted;
        cloud->GetSortedEntities(sorted);
        for (Entity* member : sorted) result.PushBack(member);
        return result;
    }
    if (const IFleet* fleet = entity->GetIFleetPtr()) {
        Entity* leader = fleet->GetLeader();
        if (leader == nullptr) return result;
        result.PushBack(leader);
        for (Entity* member : fleet->GetShips()) {
            // The leader is already in front and may also be among the ships, so it is skipped
            // here: leader B with ships A, B and C gives B, A, C.
            if (member != leader) result.PushBack(member);
        }
        return result;
    }
    const IEmpireWindow* row = entity->GetIEmpireWindowPtr();
    // Stacked entities count only for a click from the empire window; elsewhere the entity is
    // taken by itself and infoContext isn't read.
    if (context == EntityUnderCursorContext::EmpireWindow && row != nullptr) {
        ZV_ASSERT_MSG(infoContext != -1, u"empireWindowContext != EmpireWindowInfoContext::Invalid");
        ZV_ASSERT_MSG(infoContext >= 0, u"i >= 0");
        ZV_ASSERT_MSG(infoContext < IEmpireWindow::kNumRows, u"i < MAX_SIZE");
        // An invalid row gives an empty list.
        if (infoContext < 0 || infoContext >= IEmpireWindow::kNumRows) return result;
        const EmpireWindowRowState::EntityList& stacked = row->rows[infoContext].stackedEntities;
        // A row with no stack leaves the list empty rather than holding the entity alone, so a
        // left click goes to SelectClickedEntity, where a second click moves the camera.
        if (stacked.IsEmpty()) return result;
        result.PushBack(entity);
        for (Entity* member : stacked) result.PushBack(member);
    }
    return result;
}

// With canApply null the action is carried out; with a flag it is only tested. The flag is raised
// to true but never lowered, so a caller must set it to false first, as ChooseCursorKind does.
// State None returns with the flag untouched.
void UserInterface::ApplyCursorAction(bool* canApply, const PendingCursorAction& action, Entity* entity) {
    using S = PendingCursorActionState;
    Entity* target = GetRepresentativeEntity(entity);
    // The operations store their answer only in the test form; here a test that is refused
    // leaves the caller's flag as it was.
    bool accepted = false;
    bool* answer = canApply != nullptr ? &accepted : nullptr;
    switch (action.m_State) {
        case S::None: return;
        case S::Attack:
            if (target == nullptr) return;
            UserActionSystem::ApplyAttack(answer, target);
            break;
        case S::Move: UserActionSystem::ApplyMove(answer, target); break;
        case S::UseAbility:
            UserActionSystem::ApplyUseAbility(answer, target, action.m_pAbilityUser, action.m_AbilityIndex);
            break;
        case S::PlaceModule:
            UserActionSystem::ApplyPlaceModule(answer, target, action.m_ModuleType, action.m_pPlanet);
            break;
        case S::SetRallyPoint: UserActionSystem::ApplySetRallyPoint(answer, target); break;
        case S::Ping: UserActionSystem::ApplyPing(answer, target); break;
        case S::PingAllyAttack: UserActionSystem::ApplyPingAlly(answer, target, 0); break;
        case S::PingAllyDefend: UserActionSystem::ApplyPingAlly(answer, target, 1); break;
        default: ZV_ASSERT_MSG(false, u"false"); return;
    }
    if (canApply != nullptr && accepted) *canApply = true;
}

// Only an attack is given the whole list. For a fleet of five, an attack passes all five as
// targets, while a move or an ability goes by the first entry alone.
void UserInterface::ApplyCursorActionToEntities(const PendingCursorAction& action, const EntityList& entities) {
    if (entities.IsEmpty()) return;
    Entity* first = *entities.Begin();
    if (action.m_State == PendingCursorActionState::Attack) {
        UserActionSystem::ApplyAttackToTargets(first, entities);
        return;
    }
    ApplyCursorAction(nullptr, action, first);
}

// Serves a left click that finds no entity while an action is pending. Without a grid planet
// nothing is sent, though OnEntityClicked still ends the action afterwards.
void UserInterface::ApplyPendingActionAtCursor() {
    Entity* planet = GetGridPlanet();
    if (planet == nullptr) return;
    const CursorTarget target = GetCursorTarget(planet, m_PendingCursorAction.m_State);
    PerformPendingActionAtPoint(m_PendingCursorAction, target);
}

// Picks the shape for the default right-click order, when no action is pending. Attack and move
// have their own; a rally point or ability that a right click would give still shows the default
// cursor.
int UserInterface::GetCursorKindForAction(const PendingCursorAction& action) {
    using S = PendingCursorActionState;
    switch (action.m_State) {
        case S::None:
        case S::UseAbility:
        case S::PlaceModule:
        case S::SetRallyPoint:
        case S::Ping:
        case S::PingAllyAttack:
        case S::PingAllyDefend: return Cursor::RenderState::Default;
        case S::Attack: return Cursor::RenderState::RightClickAttack;
        case S::Move: return Cursor::RenderState::RightClickMove;
        default: ZV_ASSERT_MSG(false, u"false"); return -1;
    }
}

// Follows the same order as a left click: shift first, then no pending action, then the pending
// one, which is tried out on the hovered entity.
int UserInterface::ChooseCursorKind() {
    using S = PendingCursorActionState;
    using K = Cursor::RenderState;
    if (g_DirectInput.IsShiftDown()) return K::Focus;
    const PendingCursorAction& pending = m_PendingCursorAction;
    if (pending.m_State == S::None) {
        Entity* pointed = m_pEntityUnderCursorForHUD != nullptr ? m_pEntityUnderCursorForHUD : GetEntityUnderCursor();
        return GetCursorKindForAction(GetDefaultAction(pointed, false));
    }
    int kind = -1;
    switch (pending.m_State) {
        case S::Attack: kind = K::Attack; break;
        case S::Move: kind = K::CapitalShipMove; break;
        case S::UseAbility: kind = K::CapitalShipUseAbility; break;
        case S::PlaceModule: kind = K::ModulePlacement; break;
        case S::SetRallyPoint: kind = K::SetRallyPoint; break;
        case S::Ping: kind = K::Ping; break;
        case S::PingAllyAttack: kind = K::AllyPingAttack; break;
        case S::PingAllyDefend: kind = K::AllyPingDefend; break;
        default: ZV_ASSERT_MSG(false, u"false"); return -1;
    }
    // With no entity under the cursor the action's own cursor stays, since a point in empty space
    // isn't tested here.
    if (Entity* hovered = GetEntityUnderCursor()) {
        // Has to start false: ApplyCursorAction leaves it alone when the action is refused.
        bool canApply = false;
        // A copy: the test form sends nothing, but the record must not change under it.
        const PendingCursorAction action = pending;
        ApplyCursorAction(&canApply, action, hovered);
        if (!canApply) kind = K::InvalidAction;
    }
    return kind;
}

}  // namespace Zorv
