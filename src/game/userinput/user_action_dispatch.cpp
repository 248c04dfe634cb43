// The one entry through which key bindings and the display's buttons act: the pre-filter,
// then the action of the input id (most send a command for the selection with the local
// player as its sender, some change the interface state or open a screen), then the button
// sound and the tutorial's note.
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/debug/profiler_card.h"
#include "engine/network/network_system.h"
#include "engine/sound/sound_system.h"
#include "game/command/entity_id_list.h"
#include "game/command/types/ping_commands.h"
#include "game/command/types/planet_module_commands.h"
#include "game/command/types/queue_upgrade_commands.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/ship_request_commands.h"
#include "game/command/types/unit_order_commands.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/core/game_session.h"
#include "game/player/game_event_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/userinput/user_interface.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/planets/resource_asteroid_definition.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/support/front_end.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

// The display through which these actions reach the rename window, the owned-entity lists and the
// empire window. It is null until one is set, so each user tests it. Only the pointer is kept, so
// it must be reset before the display goes away.
IInputActionDisplay* g_InputActionDisplay = nullptr;

using U = UserInputID;
using T = UserActionType;

// The first argument of the tutorial's mark, which tells it that the note is about an input
// action; the input id follows as the second.
constexpr int kTutorialInputAction = 26;
constexpr int kSoundButtonPress = 0;

// The index of a setting by its key; -1 (reported) for an unknown key.
int SettingIndex(const Char* key) {
    // A plain search over all keys, run once per toggle. Looking the key up keeps the callers
    // right even when settings change places.
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        if (StringLibrary::Compare(Settings::GetKeyName(i), key) == 0) return i;
    }
    ZV_ASSERT_MSG(false, u"false");
    return -1;
}

// An unknown key gives an index of -1 and changes nothing. The save follows the toggle directly,
// so the new value doesn't depend on a later save.
void ToggleSettingAndSave(const Char* key) {
    const int index = SettingIndex(key);
    if (g_Settings == nullptr || index < 0) return;
    g_Settings->ToggleBool(index);
    g_Settings->Save();
}

// AE yields the single entity that answers for an action type, and L below yields all of them.
// Which one a branch uses decides whether a press acts on one entity or on the whole group.
Entity* AE(int type) { return g_Selection.GetActionEntity(type); }
Selection::EntityList L(int type) { return g_Selection.GetEntitiesForAction(type); }
// Turns a missing entity into the id -1, so a command can be filled in without a separate null
// test.
int EntityIdOf(const Entity* entity) { return entity != nullptr ? entity->GetEntityID() : -1; }

// Sends the group command for the list of the type, when it is not empty.
template <class C>
void SendGroupSetting(int type) {
    // Only the ids are filled in, so the new value of the setting isn't decided here. A command
    // type used with this template needs a default constructor and an entityIDs list.
    const Selection::EntityList entities = L(type);
    if (entities.IsEmpty()) return;
    C command;
    ToEntityIDList(entities, command.entityIDs);
    UserActionSupport::Send(command);
}

// The screen actions test this first, because the HUD may be missing or not yet started.
bool IsHUDStarted() { return g_HUD != nullptr && g_HUD->IsStartedUp(); }

// The screen is closed when shown (and it allows closing), else shown by the operation.
template <class Show>
void ToggleScreen(int child, Show show) {
    // Returning here also protects the operations passed in, which use g_HUD without a test of
    // their own.
    if (!IsHUDStarted()) return;
    FrontEndScreen* screen = g_HUD->GetScreen(child);
    if (screen != nullptr && screen->IsVisible()) {
        // A visible screen that may not be closed stays as it is: the press neither hides it nor
        // opens it a second time.
        if (screen->IsClosable()) screen->Hide();
        return;
    }
    // Reached when the screen is hidden, and also when the HUD has no such screen object yet.
    show();
}

// The tab each research and NPC screen id opens on (-1 the screen's default).
constexpr int kResearchTabs[6] = {-1, 0, 1, 2, 5, 4};
// Both tables are indexed by the distance from the first id of their range. The fifth research id,
// at distance 4, opens tab 5, and the second and third NPC ids open tabs 1 and 0.
constexpr int kNPCTabs[3] = {-1, 1, 0};

// The request commands of a build or cancel id, count times; the type is looked up anew for
// every command.
template <class C, class Lookup>
void RunBuildLoop(int builderType, Lookup lookup) {
    // The builder is read once, so all the commands of a press go to the same one. With no builder
    // its id is -1.
    Entity* builder = AE(builderType);
    // Shift raises the count through GetBuildCountPerPress. Each unit gets its own command, so a
    // count of 5 sends five requests.
    const int count = UserActionSystem::GetBuildCountPerPress();
    for (int i = 0; i < count; ++i) {
        C command;
        command.shipBuilderID = EntityIdOf(builder);
        command.requestingPlayerIndex = UserActionSupport::GetActivePlayerIndex();
        command.shipType = lookup();
        UserActionSupport::Send(command);
    }
}

// Finds the upgrade entity behind a titan upgrade id and sends a command for it. There is no
// cancel direction, unlike for starbase upgrades, so the command holds the id alone.
void DoTitanUpgrade(int id) {
    Entity* titan = AE(T::Titan);
    ZV_ASSERT_MSG(titan != nullptr, u"titan != 0");
    const ITitan* part = titan != nullptr ? titan->GetITitanPtr() : nullptr;
    if (part == nullptr) return;
    const int index = UserActionSystem::GetTitanUpgradeIndexForAction(id);
    const ITitanDefinition* definition = part->GetTitanDefinition();
    // A missing definition counts as having no upgrade types, so any index from 0 up is then
    // reported by the assertion.
    const int typeCount = definition != nullptr ? static_cast<int>(definition->upgradeTypes.size()) : 0;
    ZV_ASSERT_MSG(index < typeCount, u"upgradeIndex < titan->GetITitanPtr()->GetDefinition().upgradeTypes.Size()");
    // A negative index means that the id stands for no upgrade; the press ends without a report.
    Entity* upgrade = index >= 0 ? part->GetUpgrade(index) : nullptr;
    if (upgrade == nullptr) return;
    DoTitanUpgradeCommand command;
    command.upgradeEntityID = upgrade->GetEntityID();
    UserActionSupport::Send(command);
}

void BuildResourceAsteroidExtractor() {
    Entity* asteroid = AE(T::ResourceAsteroid);
    const IResourceAsteroid* part = asteroid != nullptr ? asteroid->GetIResourceAsteroidPtr() : nullptr;
    if (part == nullptr || part->definition == nullptr) return;
    // The extractor type depends on both the asteroid's definition and the local player, so it
    // can't be read from the input id as other module types are.
    const EntityDefName type = part->definition->GetExtractorDefName(UserActionSupport::GetActivePlayer());
    ZV_ASSERT_MSG(type.IsValid(), u"type.IsValid()");
    if (!type.IsValid()) return;
    // The asteroid belongs to a planet as its child, so the planet for the command is found
    // through the parent. Without a child part or a parent the planet id is -1.
    const IChild* child = asteroid->GetIChildPtr();
    AddRemovePlanetModuleCommand command;
    command.planetID = EntityIdOf(child != nullptr ? child->GetParent() : nullptr);
    command.moduleType = type;
    // The count is fixed at 1 whatever Shift says, because the command names one asteroid.
    command.count = 1;
    command.assignPositions = false;
    // Naming the asteroid settles where the extractor goes, which is why no position is assigned.
    command.resourceAsteroidID = asteroid->GetEntityID();
    UserActionSupport::Send(command);
}

void CancelResourceAsteroidExtractor() {
    Entity* asteroid = AE(T::ResourceAsteroid);
    const IResourceAsteroid* part = asteroid != nullptr ? asteroid->GetIResourceAsteroidPtr() : nullptr;
    // An asteroid without an extractor has nothing to cancel, so no command is sent.
    if (part == nullptr || part->extractor == nullptr) return;
    // Cancelling works by toggling the scuttle state of the extractor, not through the module
    // command that CancelPlanetModules uses.
    ToggleScuttleCapitalShipCommand command;
    command.entityID = part->extractor->GetEntityID();
    UserActionSupport::Send(command);
}

void TogglePaused() {
    if (g_Game == nullptr) return;
    // In a networked game the pause goes out as a command, so that it reaches all players'
    // machines, and the local state isn't touched here.
    if (g_Game->IsNetworked()) {
        const NetworkSystem* network = GetGameNetworkSystem();
        // A client that isn't connected sends nothing, and it doesn't fall back to a local pause
        // either.
        if (network == nullptr || network->GetGameClient().GetConnectStatus() != GameClient::Connected) return;
        TogglePausedCommand command;
        command.playerIndex = UserActionSupport::GetActivePlayerIndex();
        UserActionSupport::Send(command);
        return;
    }
    // Without a network there is nobody to agree with, so the pause is switched directly and no
    // command is needed.
    g_Game->ChangeLocalPause(!g_Game->IsPaused(), true);
}

// The game event a galaxy-event response opens: the selected one of any category, else the
// newest of all.
const GameEvent* GetEventToRespondTo(const GameEventSystem& events) {
    // A selected event wins over any newer one. When several categories have a selected event, the
    // lowest category is taken.
    for (int category = 0; category < GameEventCategory::Count; ++category) {
        if (const GameEvent* event = events.GetSelectedEvent(category)) return event;
    }
    const GameEvent* newest = nullptr;
    for (int category = 0; category < GameEventCategory::Count; ++category) {
        const GameEvent* event = events.GetSelectedOrNewestEvent(category);
        // The comparison is strict, so equal times keep the lower category: with times of 40, 90
        // and 90 in the first three categories, the second one's event is returned.
        if (event != nullptr && (newest == nullptr || event->gameTime > newest->gameTime)) newest = event;
    }
    return newest;
}

void RespondToGalaxyEvent() {
    // A selection takes the key for itself: the camera moves to it and the events aren't looked
    // at.
    if (!g_Selection.GetSelectedEntities().IsEmpty()) {
        UserInterface::FocusCameraOnSelection();
        return;
    }
    const GameEventSystem* events = GetCreatedGameEventSystem();
    const GameEvent* event = events != nullptr ? GetEventToRespondTo(*events) : nullptr;
    if (event == nullptr) return;
    // A copy: opening the event may change the lists.
    const GameEvent opened = *event;
    // Both calls work on the copy, so the second one still has valid data even if the first
    // changed the event lists.
    opened.PerformFocusAction();
    opened.FocusEntity();
}

void TogglePinned() {
    EmpireWindow* window = GetEmpireWindow();
    if (window == nullptr) return;
    // The selection is copied, because unpinning below removes entities from the selection while
    // the loop runs.
    const Selection::EntityList selected = g_Selection.GetSelectedEntities();
    // The first loop only decides and the second applies. If two of three selected entities are
    // pinned, all three end up pinned; if all three are pinned, all three are unpinned. An empty
    // selection passes through both loops unchanged.
    bool allPinned = true;
    for (Entity* entity : selected) {
        ZV_ASSERT_MSG(entity->GetIEmpireWindowPtr() != nullptr, u"entity->GetIEmpireWindowPtr() != 0");
        if (!window->GetPinnedEntities().Contains(entity)) allPinned = false;
    }
    for (Entity* entity : selected) {
        if (entity->GetIEmpireWindowPtr() == nullptr) continue;
        window->SetEntityPinned(entity, !allPinned);
        // An entity that has just been unpinned leaves the selection as well, whereas pinning
        // leaves the selection alone.
        if (allPinned) g_Selection.RemoveEntity(entity);
    }
}

void SelectAllPinned() {
    // The old selection is cleared before the window is tested, so without a window the result is
    // an empty selection.
    g_Selection.SelectOnly(nullptr);
    const EmpireWindow* window = GetEmpireWindow();
    if (window == nullptr) return;
    // A copy of the pinned list, so that adding to the selection can't disturb the walk over it.
    const auto pinned = window->GetPinnedEntities();
    for (Entity* entity : pinned) {
        if (!g_Selection.IsSelected(entity)) g_Selection.AddEntity(entity);
    }
}

void RemoveAllPinned() {
    EmpireWindow* window = GetEmpireWindow();
    if (window == nullptr) return;
    // Bounded by the list's length: an entry that would not leave ends the loop.
    for (int guard = window->GetPinnedEntities().Size(); guard > 0 && !window->GetPinnedEntities().IsEmpty(); --guard) {
        // Takes the first entry afresh on each pass, since unpinning shortens the list and an
        // iterator kept from the pass before might no longer be valid.
        window->SetEntityPinned(*window->GetPinnedEntities().Begin(), false);
    }
}

void SetFreeLook() {
    // The state lives in the settings and not in the camera, so it is saved along with them.
    ToggleSettingAndSave(u"IsCameraFreeRotateEnabled");
}

void OpenRenameWindow() {
    IInputActionDisplay* display = GetInputActionDisplay();
    if (display == nullptr) return;
    // May be null; the display is still called then, and the assertion checks the name part only
    // when there is an entity.
    Entity* entity = AE(T::Rename);
    ZV_ASSERT_MSG(entity == nullptr || entity->GetINamePtr() != nullptr, u"_entity->GetINamePtr() != NULL");
    display->ToggleRenameWindow(entity);
    // The window has just been opened or closed, so the action states are checked again first and
    // the grid is rebuilt after that. The other order could build the grid from outdated states.
    if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
    if (IActionGridDisplay* grid = GetActionGridDisplay()) grid->RebuildActionGrid();
}

// The stop of an ally request: sent at once, without a target.
void SendPingAllyStop() {
    // The ally addressed is the owner of the sub-selected entity, so no target has to be clicked.
    // The owner is -1 when nothing is sub-selected or the entity has no owner part.
    const Entity* sub = g_Selection.GetSubSelectedEntity();
    PingAllyRequestCommand command;
    command.requesteePlayerID = sub != nullptr && sub->GetIPlayerOwnedPtr() != nullptr
                                    ? IPlayerOwned::GetEntityPlayerOwnerIndex(sub)
                                    : -1;
    command.requesterPlayerID = UserActionSupport::GetActivePlayerIndex();
    command.requestType = PingAllyRequestCommand::kCancel;
    command.targetEntityID = -1;
    UserActionSupport::Send(command);
}

// The rally point of the selected builder cleared: a rally order without a target.
void ClearRallyPoint() {
    Entity* builder = AE(T::SetRallyPoint);
    if (builder == nullptr) return;
    MoveToRallyPointCommand command;
    command.shipBuilderID = builder->GetEntityID();
    command.rallySettingPlayerIndex = UserActionSupport::GetActivePlayerIndex();
    // The missing target is what turns a rally order into a clearing one, so this -1 must not be
    // replaced by the builder's own id.
    command.targetID = -1;
    command.useTargetOffset = false;
    UserActionSupport::Send(command);
    // Comes after the test for a builder, so the sound isn't heard when there was no rally point
    // owner to send for.
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(u"UI_COMMON_SETRALLY");
}

// The ids that play no button sound: the screens, the market and bounty ids, the camera ids
// and the owned-entity lists.
bool IsSilentAction(int id) { return (id >= 23 && id <= 36) || (id >= 50 && id <= 61) || (id >= 286 && id <= 295); }

}  // namespace

IInputActionDisplay* GetInputActionDisplay() { return g_InputActionDisplay; }
void SetInputActionDisplay(IInputActionDisplay* display) { g_InputActionDisplay = display; }

// These ids still work while the debug menu or the profiler card is open. Being on the list lifts
// only those two tests: IsInputActionBlocked still applies the rest.
bool UserActionSystem::IsAlwaysAllowedInputAction(int id) {
    switch (id) {
        case U::TakeScreenShot:
        case U::ActionTogglePaused:
        case U::ActionDoEscapeAction:
        case U::ActionOpenGameMenuScreen:
        case U::DEBUG_TOGGLE_DISABLEMINIMUMDISTANCETOTARGET:
        case U::DEBUG_ATTEMPT_SINGLESTEP:
        case U::DebugToggleProfiler:
        case U::DEBUG_TOGGLEPLAYERAI:
        case U::DEBUG_IGNORESENSORS: return true;
        default: return false;
    }
}

// Runs the tests from the general to the particular and stops at the first that blocks. Without
// checkInputFocus the keyboard, debug menu and profiler tests are skipped, but the front-end,
// availability and can-do tests still apply.
bool UserActionSystem::IsInputActionBlocked(int id, bool checkInputFocus) const {
    if (checkInputFocus) {
        // While a text field or the like holds the keyboard, only the escape action and the game
        // menu get through. The list of always allowed ids doesn't count here, so a screenshot key
        // is blocked as well.
        if (g_HUD != nullptr && g_HUD->IsKeyboardCaptured() && id != U::ActionDoEscapeAction &&
            id != U::ActionOpenGameMenuScreen) {
            return true;
        }
        const GameDebugMenu* gameMenu = g_Game != nullptr ? g_Game->GetDebugMenu() : nullptr;
        // The debug menu of the game and that of the engine have the same effect, so one of them
        // being open is enough.
        const bool debugMenuOpen = (gameMenu != nullptr && gameMenu->shown) || (g_DebugMenu != nullptr && g_DebugMenu->IsShown());
        if (debugMenuOpen && !IsAlwaysAllowedInputAction(id)) return true;
        const ProfilerCard* profiler = g_Core != nullptr ? g_Core->GetProfilerCard() : nullptr;
        if (profiler != nullptr && profiler->IsVisible() && !IsAlwaysAllowedInputAction(id)) return true;
    }
    // From here on no id is exempt, not even the always allowed ones, and it makes no difference
    // where the input came from.
    if (IsFrontEndScreenOpenOrPending()) return true;
    if (!IsActionAvailable(id, false)) return true;
    return !CanDoAction(id, true);
}

void UserActionSystem::SelectOwnedEntitiesOfCategory(int category) {
    const IInputActionDisplay* display = GetInputActionDisplay();
    // Without a display the function returns before the selection is touched, so the current
    // selection is kept.
    if (display == nullptr) return;
    // The list is fetched before the selection is cleared. A category without entities still
    // clears the selection.
    const List<Entity*> entities = display->GetOwnedEntitiesOfCategory(category);
    g_Selection.SelectOnly(nullptr);
    for (Entity* entity : entities) {
        // Empty entries are passed over, and the test for an existing selection keeps an entity
        // that is listed twice from being added twice.
        if (entity != nullptr && !g_Selection.IsSelected(entity)) g_Selection.AddEntity(entity);
    }
}

// Only a blocked input returns false. Once past the filter the result is true, even when the
// branch found nothing to act on. Many branches compare plain numbers, so the ranges must follow
// the order of UserInputID; the distance from the start of a range often serves as the slot or
// index.
bool UserActionSystem::HandleInputAction(int id, bool checkInputFocus) {
    if (IsInputActionBlocked(id, checkInputFocus)) return false;
    UserInterface* userInterface = GetUserInterface();
    // Decided from the id before the action runs; the move branch may still turn it off.
    bool playSound = !IsSilentAction(id);
    if (id == U::ActionTogglePaused) {
        TogglePaused();
    } else if (id == U::ActionIncreaseGameSpeed || id == U::ActionDecreaseGameSpeed) {
        if (g_Game != nullptr) g_Game->ChangeGameSpeed(id == U::ActionIncreaseGameSpeed);
    } else if (id == U::ActionCycleSubSelected || id == U::ActionCycleSubSelectedReverse) {
        g_Selection.CycleSubSelected(id == U::ActionCycleSubSelected);
    } else if (id == U::ActionDoEscapeAction) {
        // The HUD is told the opposite of checkInputFocus, so it can tell whether the input went
        // through the focus tests.
        if (IsHUDStarted()) g_HUD->OnEscapeAction(!checkInputFocus);
    } else if (id == U::ActionOpenGameMenuScreen || id == U::ActionOpenNetworkStatusScreen) {
        // Both ids open the same escape menu, on page 0 for the game menu and page 3 for the
        // network status.
        if (IsHUDStarted()) g_HUD->ToggleEscapeMenu(id == U::ActionOpenGameMenuScreen ? 0 : 3);
    } else if (id == U::ActionOpenPlayerScreen) {
        ToggleScreen(HUD::ChildPlayerScreen, [] { g_HUD->ShowPlayerScreen(-1); });
    } else if (id == U::ActionOpenRelationshipsScreen) {
        ToggleScreen(HUD::ChildRelationshipsScreen, [] { g_HUD->ShowRelationshipsScreen(-1); });
    } else if (id >= U::ActionOpenResearchScreen && id <= U::ActionOpenResearchScreen + 5) {
        // The sixth id of the range, at distance 5, maps to tab 4 and the fifth to tab 5, so the
        // order of the ids is not that of the tabs.
        if (IsHUDStarted()) g_HUD->ToggleResearchScreen(kResearchTabs[id - U::ActionOpenResearchScreen]);
    } else if (id >= U::ActionOpenNPCScreen && id <= U::ActionOpenNPCScreen + 2) {
        if (IsHUDStarted()) g_HUD->ToggleNPCScreen(kNPCTabs[id - U::ActionOpenNPCScreen]);
    } else if (id == U::ActionBuyMetal || id == U::ActionBuyCrystal) {
        // Resource 1 is metal and 2 is crystal, here and in the market branches that follow.
        BuyResource(id == U::ActionBuyMetal ? 1 : 2);
    } else if (id == U::ActionSellMetal || id == U::ActionSellCrystal) {
        SellResource(id == U::ActionSellMetal ? 1 : 2);
    } else if (id == 39 || id == 40 || id == 45 || id == 46) {
        // Ids 39 and 40 raise and lower the metal quantity, 45 and 46 the crystal quantity. Id 46
        // therefore gives resource 2 and a decrease.
        ChangeMarketBucketQuantity(id <= 40 ? 1 : 2, id == 39 || id == 45);
    } else if (id == 41 || id == 42 || id == 47 || id == 48) {
        // The price ids directly follow the quantity ids of the same resource: 41 and 42 for
        // metal, 47 and 48 for crystal. Id 47 gives resource 2 and an increase.
        ChangeMarketBucketPrice(id <= 42 ? 1 : 2, id == 41 || id == 47);
    } else if (id == U::ActionIncreaseBountyOnHighestEnemy) {
        // The target is worked out anew at each press, so repeated presses can move to another
        // player as bounties change.
        IncreaseBountyOnPlayer(GetHighestEnemy());
    } else if (id >= 52 && id <= 54) {
        // The three ids stand for zoom levels 0 to 2, so id 53 selects level 1.
        UserInterface::ZoomCameraToLevel(id - 52);
    } else if (id == U::ActionCameraZoomInstantWithContext) {
        UserInterface::ToggleCameraZoomLevel();
    } else if (id == U::ActionCameraFocus) {
        UserInterface::FocusCameraOnSelection();
    } else if (id == U::ActionCameraToggleFreeLook) {
        SetFreeLook();
    } else if (id == U::ActionCameraToggleScreenShotMode) {
        // The screenshot mode hides the interface overlays, or brings them back.
        if (g_Settings != nullptr) g_Settings->ToggleInterfaceOverlays();
    } else if (id == U::ActionCameraToggleZoomToCursor) {
        ToggleSettingAndSave(u"IsCameraZoomToCursor");
    } else if (id == 64 || id == 66 || id == 68 || id == 70) {
        // The even ids open a page and the odd ones between them go back to the root. For id 68
        // the index is (68 - 64) / 2 = 2, the capital ship tactics page.
        static constexpr int kPages[4] = {ActionGridState::ManageSquadrons, ActionGridState::CapitalShipInternals,
                                          ActionGridState::CapitalShipTactics, ActionGridState::TitanInternals};
        SetActionGridState(kPages[(id - 64) / 2]);
    } else if (id == 65 || id == 67 || id == 69 || id == 71) {
        SetActionGridState(ActionGridState::Root);
    } else if (id == U::ActionOpenRenameWindow) {
        OpenRenameWindow();
    } else if (id == U::ACTION_CAPITALSHIP_ATTACK) {
        SetPendingActionState(PendingCursorActionState::Attack);
    } else if (id == U::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE) {
        SendGroupSetting<ChangeAutoAttackRangeCommand>(T::CombatShip);
    } else if (id == U::ACTION_FLEET_CHANGECOHESIONRANGE) {
        SendGroupSetting<ChangeCohesionRangeCommand>(T::FleetLeader);
    } else if (id == U::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK) {
        SendGroupSetting<ToggleAutoAttackCommand>(T::Attack);
    } else if (id == U::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD) {
        SendGroupSetting<ToggleAutoSquadBuildCommand>(T::ManageSquads);
    } else if (id == U::ACTION_CAPITALSHIP_MOVE) {
        // A second press while the move cursor is already waiting leaves it in place and stays
        // silent.
        if (userInterface != nullptr && userInterface->m_PendingCursorAction.m_State == PendingCursorActionState::Move) {
            playSound = false;
        } else {
            SetPendingActionState(PendingCursorActionState::Move);
        }
    } else if (id == U::ActionToggleAutoJoinFleet) {
        SendGroupSetting<ToggleAutoJoinFleetCommand>(T::Fleet);
    } else if (id == U::ActionToggleGroupHyperspaceShortCut) {
        SetGroupHyperspaceStateCommand command;
        ToEntityIDList(L(T::GroupHyperspace), command.entityIDs);
        // State 2 is the one value that switches the group off; any other state switches all of
        // the listed entities on.
        command.isEnabled = GetSelectionFlagState() != 2;
        UserActionSupport::Send(command);
    } else if (id == U::ActionCreateFleet) {
        CreateFleetCommand command;
        // The leader and the members come from the same action type, so the leader is the entity
        // that answers for the list.
        command.leaderID = EntityIdOf(AE(T::Fleet));
        ToEntityIDList(L(T::Fleet), command.shipIDs);
        UserActionSupport::Send(command);
    } else if (id == U::ActionDisbandFleet) {
        const Selection::EntityList fleet = L(T::Fleet);
        if (!fleet.IsEmpty()) {
            DisbandFleetCommand command;
            ToEntityIDList(fleet, command.shipIDs);
            UserActionSupport::Send(command);
        }
    } else if (id == U::ActionRetreat) {
        SetShipsRetreatCommand command;
        ToEntityIDList(L(T::CombatShip), command.moverIDs);
        UserActionSupport::Send(command);
    } else if (id == U::ACTION_CAPITALSHIP_STOP) {
        SetCapitalShipsStopCommand command;
        ToEntityIDList(L(T::Stop), command.moverIDs);
        UserActionSupport::Send(command);
        // Stopping also drops a pending cursor action. Otherwise the next click could still issue
        // the attack or move that was waiting and undo the stop.
        SetPendingActionState(PendingCursorActionState::None);
    } else if (id >= 85 && id <= 89) {
        // Five ids for five slots: id 87 uses the ability in slot 2. The next two ranges of five
        // work the same way.
        UseAbility(id - 85);
    } else if (id >= 90 && id <= 94) {
        ToggleAbilityAutoCast(id - 90);
    } else if (id >= 95 && id <= 99) {
        IncreaseAbilityLevel(id - 95);
    } else if (id >= 100 && id <= 103) {
        IncreaseSquadRequest(id - 100);
    } else if (id >= 104 && id <= 107) {
        DecreaseSquadRequest(id - 104);
    } else if (id >= 108 && id <= 115) {
        // Ids 108 to 111 launch the types 0 to 3 and ids 112 to 115 dock the same types. Id 113
        // gives (113 - 108) % 4 = 1 and a dock.
        LaunchOrDockSquadType((id - 108) % 4, id <= 111);
    } else if (id == U::ActionSquadDock || id == U::ActionSquadLaunch) {
        LaunchOrDockSquads(id == U::ActionSquadLaunch);
    } else if (id == U::ActionToggleScuttle) {
        ToggleScuttleCapitalShipCommand command;
        command.entityID = EntityIdOf(AE(T::Scuttle));
        UserActionSupport::Send(command);
    } else if (id == U::ACTION_CAPITALSHIP_TOGGLEAUTOSPENDABILITYPOINTS) {
        if (Entity* ship = AE(T::CapitalShip)) {
            ToggleCapitalShipItemCommand command;
            command.shipID = ship->GetEntityID();
            command.item = ToggleCapitalShipItemCommand::kAutoSpendAbilityPoints;
            UserActionSupport::Send(command);
            if (Entity* titan = AE(T::Titan)) {
                ToggleCapitalShipItemCommand titanCommand;
                titanCommand.shipID = titan->GetEntityID();
                titanCommand.item = ToggleCapitalShipItemCommand::kAutoSpendAbilityPoints;
                UserActionSupport::Send(titanCommand);
            }
        }
    } else if (id == 120 || id == 121) {
        ChangeQueuedPurchasedLevel(id == 120);
    } else if (id == 122 || id == 134 || id == 136 || id == 138 || id == 140 || id == 142 || id == 244 || id == 336) {
        // The starting value serves id 336, the one id of this branch without a case of its own.
        int page = ActionGridState::StarBaseUpgradeManagement;
        switch (id) {
            case 122: page = ActionGridState::TitanManagement; break;
            case 134: page = ActionGridState::CapitalShipManagement; break;
            case 136: page = ActionGridState::FrigateManagement0; break;
            case 138: page = ActionGridState::FrigateManagement1; break;
            case 140: page = ActionGridState::PlanetModuleManagementOrbit0; break;
            case 142: page = ActionGridState::PlanetModuleManagementOrbit1; break;
            case 244: page = ActionGridState::PlanetUpgradeManagement; break;
            default: break;
        }
        SetGuardedActionGridState(page);
    } else if (id == 123 || id == 135 || id == 137 || id == 139 || id == 141 || id == 143 || id == 245 || id == 337) {
        // Each of these ids is one higher than the id that opens the matching page, and all of
        // them lead back to the root.
        SetGuardedActionGridState(ActionGridState::Root);
    } else if (id >= 124 && id <= 133) {
        DoTitanUpgrade(id);
    } else if (id >= 144 && id <= 153) {
        // The lookup gets the raw id, both here and in the cancel range that follows, so the type
        // functions have to know the adding and the cancelling ids alike.
        RunBuildLoop<AddTitanRequestCommand>(T::BuildTitan, [this, id] { return GetTitanTypeForAction(id, false); });
    } else if (id >= 154 && id <= 163) {
        RunBuildLoop<RemoveTitanRequestCommand>(T::BuildTitan, [this, id] { return GetTitanTypeForAction(id, false); });
    } else if (id >= 164 && id <= 173) {
        RunBuildLoop<AddCapitalShipRequestCommand>(T::BuildCapitalShip,
                                                   [this, id] { return GetCapitalShipTypeForAction(id, false); });
    } else if (id >= 174 && id <= 183) {
        RunBuildLoop<RemoveCapitalShipRequestCommand>(T::BuildCapitalShip,
                                                      [this, id] { return GetCapitalShipTypeForAction(id, false); });
    } else if (id >= 184 && id <= 193) {
        RunBuildLoop<AddFrigateRequestCommand>(T::BuildFrigate, [this, id] { return GetFrigateTypeForAction(id); });
    } else if (id >= 194 && id <= 203) {
        RunBuildLoop<RemoveFrigateRequestCommand>(T::BuildFrigate, [this, id] { return GetFrigateTypeForAction(id); });
    } else if (id >= 204 && id <= 223) {
        BuildPlanetModule(id);
    } else if (id >= 224 && id <= 243) {
        // Covers as many ids as the build range before it, and the same type lookup serves both.
        CancelPlanetModules(id);
    } else if (id >= 246 && id <= 263) {
        // Population, infrastructure, civilian and tactical modules, home, artifact level,
        // social, industry, smuggler.
        static constexpr int kPaths[9] = {0, 5, 1, 2, 3, 4, 6, 7, 8};
        // Ids 246 to 254 raise a path and ids 255 to 263 lower it. For id 257, (257 - 246) % 9 is
        // 2, which the table turns into path 1, with a decrease.
        ChangePlanetUpgrade(kPaths[(id - 246) % 9], id <= 254);
    } else if (id == U::ActionBuildResourceAsteroidExtractor) {
        BuildResourceAsteroidExtractor();
    } else if (id == U::ActionCancelBuildResourceAsteroidExtractor) {
        CancelResourceAsteroidExtractor();
    } else if (id == U::ACTION_RESPOND_TO_GALAXYEVENT) {
        RespondToGalaxyEvent();
    } else if (id == U::ActionToggleShowInfoCards) {
        ToggleSettingAndSave(u"ShowInfoCards");
    } else if (id == U::ActionToggleShowConnections) {
        ToggleSettingAndSave(u"ShowConnections");
    } else if (id == U::ActionToggleShowNames) {
        ToggleSettingAndSave(u"ShowNames");
    } else if (id == U::ActionToggleEmpireWindowStacked) {
        ToggleSettingAndSave(u"IsEmpireWindowStacked");
    } else if (id == U::ActionToggleShowMainViewIcons) {
        ToggleSettingAndSave(u"ShowMainViewIcons");
    } else if (id == U::ActionToggleTeamColors) {
        ToggleSettingAndSave(u"ShowTeamColors");
    } else if (id == U::ActionToggleIsAutoPlaceModuleActive) {
        ToggleSettingAndSave(u"IsAutoPlaceModuleActive");
        // The grid is rebuilt at once, so that it doesn't go on showing the state from before the
        // toggle.
        if (IActionGridDisplay* display = GetActionGridDisplay()) display->RebuildActionGrid();
    } else if (id == U::ActionToggleIsPinned) {
        TogglePinned();
    } else if (id == U::ActionSelectAllPinned) {
        SelectAllPinned();
    } else if (id == U::ActionRemoveAllPinned) {
        RemoveAllPinned();
    } else if (id >= 275 && id <= 277) {
        if (IInputActionDisplay* display = GetInputActionDisplay()) display->RequestEmpireWindowNodes(id - 275);
    } else if (id == U::ActionPing) {
        SetPendingActionState(PendingCursorActionState::Ping);
    } else if (id == U::ActionPingAllyAttack) {
        SetPendingActionState(PendingCursorActionState::PingAllyAttack);
    } else if (id == U::ActionPingAllyDefend) {
        SetPendingActionState(PendingCursorActionState::PingAllyDefend);
    } else if (id == U::ActionPingAllyStop) {
        SendPingAllyStop();
    } else if (id == U::ActionSetRallyPoint) {
        SetPendingActionState(PendingCursorActionState::SetRallyPoint);
    } else if (id == U::ActionClearRallyPoint) {
        ClearRallyPoint();
    } else if (id >= 286 && id <= 295) {
        // The ten ids stand for the categories 0 to 9 of the display's owned-entity lists.
        SelectOwnedEntitiesOfCategory(id - 286);
    } else if (id >= 296 && id <= 305) {
        // Ten ids store the groups 0 to 9, and the ten ids after them select the same groups.
        if (userInterface != nullptr) userInterface->MapHotKeyGroup(id - 296);
    } else if (id >= 306 && id <= 315) {
        if (userInterface != nullptr) userInterface->SelectHotKeyGroup(id - 306);
    } else if (id >= 316 && id <= 335) {
        // The names' digits: column, then row.
        const int slot = (id - 316) % 10;
        // -1 stands for a button without an action. It also remains when there are no grid slots,
        // so the press then runs nothing.
        int left = -1;
        int right = -1;
        if (IActionGridSlots* slots = GetActionGridSlots()) {
            // The grid is five columns wide. For id 333 the slot is (333 - 316) % 10 = 7, which is
            // column 2 and row 1. Both mouse buttons' actions are read here and one is chosen
            // below.
            left = slots->GetActionGridSlotAction(slot % 5, slot / 5, 0);
            right = slots->GetActionGridSlotAction(slot % 5, slot / 5, 1);
        }
        // Ids up to 325 run the left action of a slot and the ids from 326 on the right one. The
        // chosen action then goes through the whole filter under its own id.
        const int action = id <= 325 ? left : right;
        // A slot never runs a grid button again: that could only go round in circles.
        if (action != -1 && (action < 316 || action > 335)) HandleInputAction(action, true);
    } else if (id >= 338 && id <= 357) {
        // Ids 338 to 347 raise an upgrade and ids 348 to 357 lower it; the upgrade's index is
        // worked out from the raw id.
        QueueStarBaseUpgrade(id, id <= 347);
    } else if (id < 18 || id > 357) {
        // Only ids outside the range 18 to 357 are reported. An id within it that has no branch
        // passes without a report.
        ZV_ASSERT_MSG(false, u"false");
    }
    // 50, 51 and 57..60 are read as held keys by the camera (nothing here).
    if (playSound && g_SoundSystem != nullptr) g_SoundSystem->PlayUISound(kSoundButtonPress);
    // The galaxy is looked up after the action has run, because the action may have changed the
    // selection that GetGalaxy starts from.
    if (Galaxy* galaxy = UserActionSupport::GetGalaxy()) galaxy->GetTutorial().MarkInputAction(kTutorialInputAction, id);
    return true;
}

}  // namespace Zorv
