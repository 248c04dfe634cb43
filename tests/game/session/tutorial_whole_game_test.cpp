// The first tutorial on the sample data, as a new player meets it: from the program's start-up
// through the main menu and the single-player screen's tutorial tab by clicks, then played to
// its last state by doing, through the mouse and the keyboard, what each state asks; the
// tutorial's end returns to the front end. Not one assertion, not one definition, string or
// layout not found, and no window left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/core.h"
#include "engine/window/main_window.h"
#include "engine/window/window.h"
#include "engine/time/time_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_type.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/galaxy/galaxy_tutorial_interface_states.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/galaxy/galaxy_tutorial_watching_states.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/session/game.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/hudwindows/scuttle_window.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/userinput/user_action_system.h"
#include "game/window/support/hud.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

bool Shows(int index) {
    return g_FrontEnd != nullptr && g_FrontEnd->currentScreenIndex == index && g_FrontEnd->pendingScreenIndex == -1 &&
           g_FrontEnd->GetScreen(index)->IsVisible();
}

bool InGame() { return g_Game->IsGameStarted(); }

// The sample's top bar takes the first 56 rows of the screen: a click above this row lands on it.
constexpr int kBelowTheTopBar = 60;

// Plays the running tutorial as its texts ask, through input events only.
class TutorialPlayer {
public:
    explicit TutorialPlayer(WholeGame& whole_) : whole(whole_) {
        basic = g_Game->GetGalaxy().GetTutorial().GetStateCount() == 94;
    }

    GalaxyTutorial& Tutorial() { return g_Game->GetGalaxy().GetTutorial(); }
    int Active() { return g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(); }

    // Still one of the galaxy's ships or planets: a ship the player looked at may have been
    // destroyed since, while frames ran.
    static constexpr EntityType::Enum kPlayedTypes[] = {
        EntityType::CapitalShip,        EntityType::Frigate,         EntityType::Planet,
        EntityType::PlanetModuleShipFactory, EntityType::PlanetModuleStandard, EntityType::PlanetModuleTradePort,
        EntityType::PlanetModuleRefinery, EntityType::PlanetModuleWeaponDefense, EntityType::PlanetModuleHangarDefense,
        EntityType::StarBase};
    static bool IsInGame(const Entity* entity) {
        if (entity == nullptr) return false;
        for (EntityType::Enum type : kPlayedTypes) {
            for (Entity* e : g_Game->GetGalaxy().GetEntityListOfType(type)) {
                if (e == entity) return true;
            }
        }
        return false;
    }
    // The ships and planets of the galaxy of the player (-2 any) whose definition is the name.
    std::vector<Entity*> Find(int player, const Char* defName) {
        std::vector<Entity*> found;
        for (EntityType::Enum type : kPlayedTypes) {
            for (Entity* e : g_Game->GetGalaxy().GetEntityListOfType(type)) {
                if (player != -2 && GalaxyTutorial::GetOwnerIndex(e) != player) continue;
                const EntityDef* def = e->GetDef();
                if (defName != nullptr && (def == nullptr || StringLibrary::Compare(def->name.GetName(), defName) != 0)) {
                    continue;
                }
                found.push_back(e);
            }
        }
        return found;
    }
    Entity* First(int player, const Char* defName) {
        std::vector<Entity*> all = Find(player, defName);
        return all.empty() ? nullptr : all.front();
    }
    Entity* Planet(const Char* name) { return Tutorial().FindPlanetByName(name); }

    // Where camera 0 shows the entity; false when it is off the open main view, above the top
    // bar or behind the bottom bar of the heads-up display, where a click does not reach it.
    static bool ScreenOf(Entity* entity, Point& point) {
        if (!IsInGame(entity) || entity->GetIRenderPtr() == nullptr) return false;
        if (!g_CameraSystem.GetCamera(0).ProjectToScreen(entity->GetIRenderPtr()->GetRenderPosition(), point)) {
            return false;
        }
        return ClickReaches(point);
    }
    // A point of the open main view where a click reaches the galaxy: inside the screen, below
    // the top bar, above the bottom bar, and on no panel of the heads-up display (the quick
    // market, the victory column, the game-event strip, the empire window's rows). Windows
    // as large as the screen are layers: their panels are looked at instead. The chat strip
    // never takes a click; the scuttle panel takes one only while it counts down.
    static bool ClickReaches(const Point& point) {
        if (!(point.x > 4 && point.x < 1020 && point.y > kBelowTheTopBar && point.y < 560)) return false;
        return g_MainWindow == nullptr || !IsOnAPanel(*g_MainWindow, point);
    }
    static bool IsOnAPanel(const Window& layer, const Point& point) {
        for (int i = 0; i < layer.GetChildren().Size(); ++i) {
            const Window& child = *layer.GetChildren()[i];
            const Rectangle& area = child.GetArea();
            if (!child.IsVisible() || !area.Contains(point)) continue;
            if (StringLibrary::Compare(child.GetName(), u"ChatWindow") == 0) continue;
            if (StringLibrary::Compare(child.GetName(), u"ScuttleWindow") == 0 && ScuttleWindow::GetShownEntity() == nullptr) {
                continue;
            }
            const bool isLayer = area.left <= 0 && area.top <= 0 && area.right >= 1024 && area.bottom >= 768;
            if (!isLayer || IsOnAPanel(child, point)) return true;
        }
        return false;
    }
    // Frames until the camera has come to rest (a zoom or a focus eases in over frames): a
    // player points at what stands still.
    void Settle(Entity* entity) {
        Point before;
        bool was = ScreenOf(entity, before);
        float distance = ZoomDistance();
        for (int i = 0; i < 30; ++i) {
            whole.Frame();
            Point now;
            const bool is = ScreenOf(entity, now);
            const float d = ZoomDistance();
            const bool still = is == was && std::abs(now.x - before.x) <= 1 && std::abs(now.y - before.y) <= 1 &&
                               std::abs(d - distance) <= 0.002f * distance;
            if (still) return;
            was = is;
            before = now;
            distance = d;
        }
    }
    bool ClickEntity(Entity* entity, int button = 0) {
        Settle(entity);
        Point at;
        const bool on = ScreenOf(entity, at);
        if (!on) return false;
        return whole.ClickAt(at, button);
    }
    bool HoverEntity(Entity* entity) {
        Settle(entity);
        Point at;
        const bool on = ScreenOf(entity, at);
        if (!on) return false;
        g_Cursor->position = at;
        whole.Frames(2);
        return true;
    }

    static float ZoomDistance() { return g_CameraSystem.GetCameraController(0).distanceToTarget; }
    // One turn of the mouse wheel away from the camera's target.
    void WheelOut() {
        g_Cursor->position = kOpenView;
        whole.Input().MouseMove(2, -120);
        whole.Frames(3);
        // The zoom-out key held for a while.
        whole.Input().Press(kPageDownKey);
        whole.Frames(8);
        whole.Input().Release(kPageDownKey);
        whole.Frames(2);
    }
    // The wheel turned out until the entity is on the screen.
    bool EnsureOnScreen(Entity* entity) {
        Point at;
        for (int i = 0; i < 40 && entity != nullptr; ++i) {
            if (ScreenOf(entity, at)) return true;
            WheelOut();
        }
        return false;
    }
    // The camera sent to the ship by a click on it as the one selected ship, then zoomed by the
    // zoom keys, the cursor on the ship, until it looks from about the distance. A ship too far
    // away to be drawn, or hidden behind the heads-up display, is first zoomed in on.
    void FocusAndZoomTo(Entity* ship, float distance) {
        if (ship == nullptr) return;
        EnsureOnScreen(ship);
        Point at;
        if (!(Drawn(ship) && ScreenOf(ship, at))) ComeNear(ship, distance);
        if (!(Selects(ship) && g_Selection.GetSelectedEntities().Size() == 1)) ClickEntity(ship);
        ClickEntity(ship);
        for (int i = 0; i < 300; ++i) {
            const float now = ZoomDistance();
            if (now < distance * 1.25f && now > distance * 0.8f) break;
            if (ScreenOf(ship, at)) g_Cursor->position = at;
            // Slow steps near the distance, which a full step would overshoot.
            ZoomStep(now > distance, now < distance * 4.0f && now > distance * 0.25f);
            if (i % 8 == 7) Settle(ship);
        }
        Settle(ship);
    }
    // A zoom key tapped: held for a frame, released for a frame. A slow step is a turn of the
    // mouse wheel with Shift held, the cursor where it is.
    void ZoomStep(bool in, bool slow = false) {
        if (slow) {
            whole.Input().Press(kLeftShiftKey);
            whole.Input().MouseMove(2, in ? 120 : -120);
            whole.Frame();
            whole.Input().Release(kLeftShiftKey);
            whole.Frame();
            return;
        }
        const int key = in ? kPageUpKey : kPageDownKey;
        whole.Input().Press(key);
        whole.Frame();
        whole.Input().Release(key);
        whole.Frame();
    }
    // The entity made the whole selection by a click on it, the camera first brought near when
    // it is too far away to be drawn.
    void SelectAlone(Entity* entity) {
        if (entity == nullptr || (Selects(entity) && g_Selection.GetSelectedEntities().Size() == 1)) return;
        EnsureOnScreen(entity);
        Point at;
        if (!(Drawn(entity) && ScreenOf(entity, at))) ComeNear(entity, kWellViewDistance);
        ClickEntity(entity);
    }
    // The camera zoomed in towards the ship, the cursor on it (the camera zooms towards the
    // cursor), until the ship is drawn on the screen; seen from far, a well's ships are folded
    // into their planet's icon.
    void ComeNear(Entity* ship, float distance) {
        Point at;
        for (int i = 0; i < 60 && !(Drawn(ship) && ScreenOf(ship, at)) && ZoomDistance() > distance * 0.25f; ++i) {
            if (!EnsureOnScreen(ship)) return;
            ScreenOf(ship, at);
            g_Cursor->position = at;
            ZoomStep(true);
            Settle(ship);
        }
    }
    // The right button held while the mouse moves sideways: the camera turns.
    void DragRight() {
        g_Cursor->position = {512, 300};
        whole.Input().MouseButton(1, true);
        whole.Frame();
        for (int i = 0; i < 4; ++i) {
            whole.Input().MouseMove(0, 40);
            whole.Frame();
        }
        whole.Input().MouseButton(1, false);
        whole.Frame();
    }
    // A band box over the whole main view: every ship of the player on the screen.
    // A band box over the open main view, from its top-left corner to its bottom-right one, each
    // corner where a press reaches the galaxy rather than a panel of the heads-up display.
    void BandBoxAll() {
        Point from{5, kBelowTheTopBar + 1};
        Point to{1019, 559};
        for (int step = 0; step < 100 && !ClickReaches(from); ++step) from = {from.x + 6, from.y + 4};
        for (int step = 0; step < 100 && !ClickReaches(to); ++step) to = {to.x - 6, to.y - 4};
        g_Cursor->position = from;
        whole.Frame();
        whole.Input().MouseButton(0, true);
        whole.Frame();
        g_Cursor->position = to;
        whole.Frames(2);
        whole.Input().MouseButton(0, false);
        whole.Frames(2);
    }
    bool Selects(Entity* entity) const {
        for (Entity* e : g_Selection.GetSelectedEntities()) {
            if (e == entity) return true;
        }
        return false;
    }
    static Entity* WellOf(Entity* entity) {
        const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
        return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    }
    // Inside the band box of BandBoxAll, which spans the open main view.
    static bool InBandBox(Entity* entity) {
        Point at;
        return ScreenOf(entity, at);
    }
    // Drawn in the main view as the player sees it: the entity's mesh among those camera 0 drew,
    // or its icon. Seen from far enough, a well's ships fold into their planet's icon and are
    // neither; a band box then no longer takes them.
    static bool Drawn(Entity* entity) {
        IRender* render = IsInGame(entity) ? entity->GetIRenderPtr() : nullptr;
        if (render == nullptr) return false;
        if (render->GetVisibility(0).IsCameraStampCurrent()) return true;
        IMainViewIcon* icon = entity->GetIMainViewIconPtr();
        return icon != nullptr && icon->GetVisibility(0).IsCacheValid();
    }
    // Inside the band box of BandBoxAll and drawn there.
    static bool Boxable(Entity* entity) { return Drawn(entity) && InBandBox(entity); }
    static int CountBoxable(const std::vector<Entity*>& ships) {
        return static_cast<int>(std::count_if(ships.begin(), ships.end(), Boxable));
    }
    // The player's ships, each well's by itself: the camera sent to one of them and turned out a
    // step at a time until all the ships of that well are inside the band box, or until a step
    // would fold them into their planet's icon (that step is taken back); the band box selects
    // those it holds and the planet is right-clicked once it is on the screen. Ships already at
    // the planet's well or on their way in hyperspace are left alone; ships the box missed are
    // sent by a later call.
    void SendShipsTo(Entity* planet) {
        Entity* target = WellOf(planet);
        std::vector<Entity*> done;
        for (int guard = 0; guard < 8; ++guard) {
            std::vector<Entity*> group;
            Entity* well = nullptr;
            for (Entity* ship : Find(Active(), nullptr)) {
                if (ship->GetIPlanetPtr() != nullptr || ship->GetIMovePtr() == nullptr ||
                    IHyperspace::GetState(ship) != HyperspaceState::None) {
                    continue;
                }
                // Builders stay where they build.
                if (std::u16string(ship->GetDef()->name.GetName()).find(u"ModuleConstructor") != std::u16string::npos) {
                    continue;
                }
                if (RecentlyOrdered(moved, ship)) continue;
                Entity* at = WellOf(ship);
                if (at == nullptr || at == target || std::find(done.begin(), done.end(), at) != done.end()) continue;
                if (well == nullptr) well = at;
                if (at == well) group.push_back(ship);
            }
            if (well == nullptr) return;
            done.push_back(well);
            if (!BandBoxGroup(group)) continue;
            EnsureOnScreen(planet);
            if (ClickEntity(planet, 1)) RememberSelected(moved);
        }
    }
    // The ships of one well selected by a band box: the camera sent to the first and turned out
    // a step at a time until all of them are inside the box, or until a step folds them into
    // their planet's icon (that step is taken back). False when the box took none of them.
    bool BandBoxGroup(std::vector<Entity*> group) {
        if (group.empty()) return false;
        FocusAndZoomTo(group.front(), kWellViewDistance);
        std::erase_if(group, [](Entity* ship) { return !IsInGame(ship); });
        for (int i = 0; i < 80 && !group.empty() && CountBoxable(group) < static_cast<int>(group.size()); ++i) {
            const int before = CountBoxable(group);
            if (before == 0) break;
            g_Cursor->position = kOpenView;
            ZoomStep(false, true);
            Settle(group.front());
            if (CountBoxable(group) < before) {
                for (int j = 0; j < 10 && CountBoxable(group) < before; ++j) {
                    g_Cursor->position = kOpenView;
                    ZoomStep(true, true);
                    Settle(group.front());
                }
                break;
            }
        }
        BandBoxAll();
        return std::any_of(group.begin(), group.end(), [this](Entity* ship) { return Selects(ship); });
    }
    // The player's ships sent to the planet's well, and those that are there band-boxed and the
    // planet right-clicked: an attack, which the bombers among them carry out.
    void AttackPlanet(Entity* planet) {
        SendShipsTo(planet);
        Entity* well = WellOf(planet);
        std::vector<Entity*> group;
        for (Entity* ship : Find(Active(), nullptr)) {
            if (ship->GetIPlanetPtr() == nullptr && ship->GetIMovePtr() != nullptr && WellOf(ship) == well &&
                IHyperspace::GetState(ship) == HyperspaceState::None && !RecentlyOrdered(attacking, ship)) {
                group.push_back(ship);
            }
        }
        if (!BandBoxGroup(group)) return;
        EnsureOnScreen(planet);
        if (ClickEntity(planet, 1)) RememberSelected(attacking);
    }
    // The orders the player gave, each ship with the frame of its order: an order is given once
    // and given again only when the ship has not carried it out after a while.
    struct Ordered {
        Entity* ship;
        int frame;
    };
    static int Now() { return g_CameraSystem.GetFrameCounter(0); }
    static bool RecentlyOrdered(const std::vector<Ordered>& orders, Entity* ship) {
        return std::any_of(orders.begin(), orders.end(), [ship](const Ordered& order) {
            return order.ship == ship && Now() - order.frame < kOrderPatience;
        });
    }
    static void RememberSelected(std::vector<Ordered>& orders) {
        for (Entity* ship : g_Selection.GetSelectedEntities()) {
            std::erase_if(orders, [ship](const Ordered& order) { return order.ship == ship; });
            orders.push_back({ship, Now()});
        }
    }

    // The input's first key binding tapped, with its modifier keys held.
    bool PressInput(int id) {
        for (const auto& mapping : g_UserInputSystem.m_UserInputMappings[id].m_Mappings) {
            if (mapping.device != UserInputSystem::Device::KEYBOARD) continue;
            if (mapping.isShiftDown) whole.Input().Press(kLeftShiftKey);
            if (mapping.isCtrlDown) whole.Input().Press(kLeftControlKey);
            whole.Tap(mapping.deviceInputID);
            if (mapping.isCtrlDown) whole.Input().Release(kLeftControlKey);
            if (mapping.isShiftDown) whole.Input().Release(kLeftShiftKey);
            whole.Frame();
            return true;
        }
        ADD_FAILURE() << "no key for input " << id;
        return false;
    }
    // A click on the action grid's slot that shows the action.
    // The slot's second action (a toggle beside its own) takes the right button.
    bool ClickSlot(int action) {
        const Rectangle area = GetTutorialScreenQueries().GetActionSlotRect(action);
        if (area.right <= area.left) return false;
        return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2}, SlotButtonOf(action));
    }
    static int SlotButtonOf(int action) {
        IActionGridSlots* slots = GetActionGridSlots();
        if (slots == nullptr) return 0;
        for (int x = 0; x < UserInputGrid::kColumns; ++x) {
            for (int y = 0; y < UserInputGrid::kRows; ++y) {
                if (slots->GetActionGridSlotAction(x, y, 0) == action) return 0;
            }
        }
        for (int x = 0; x < UserInputGrid::kColumns; ++x) {
            for (int y = 0; y < UserInputGrid::kRows; ++y) {
                if (slots->GetActionGridSlotAction(x, y, 1) == action) return 1;
            }
        }
        return 0;
    }
    bool ClickOk() {
        auto* window = dynamic_cast<TutorialWindow*>(GetTutorialWindow());
        return window != nullptr && whole.Click(window->def.okButton);
    }

    // What the current state asks, done once.
    void Act(GalaxyTutorialState* state);
    // The same for the states of the later tutorials; false for a state it does not know.
    bool ActLater(GalaxyTutorialState* state);

    // A click on the middle of the top bar's button of the action; a screen still open over it
    // is first closed by the escape key.
    bool ClickTopBar(int action) {
        if (g_HUD != nullptr && g_HUD->IsAnyFullScreenOpen()) {
            PressInput(UserInputID::ActionDoEscapeAction);
            whole.Frames(3);
        }
        const Rectangle area = GetTutorialScreenQueries().GetTopBarButtonRect(action);
        if (area.right <= area.left) return false;
        return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }
    // The player's research subject of the definition.
    Entity* Subject(const EntityDefName& name) {
        for (Entity* e : g_Game->GetGalaxy().GetEntityListOfType(EntityType::ResearchSubject)) {
            if (GalaxyTutorial::GetOwnerIndex(e) == Active() && e->GetDef() != nullptr &&
                GalaxyTutorial::MatchesDefName(e->GetDef()->name, name)) {
                return e;
            }
        }
        return nullptr;
    }
    // A click on the middle of the first rectangle the tutorial window frames.
    bool ClickHighlight() {
        auto* window = dynamic_cast<TutorialWindow*>(GetTutorialWindow());
        if (window == nullptr || window->highlightAreas.Size() == 0) return false;
        const Rectangle area = window->highlightAreas[0];
        return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }
    // The action's grid slot clicked; when the grid does not show it, the player's home planet
    // and then each ship of the player in turn is selected alone until it does.
    bool ClickGridAction(int action) {
        if (ClickSlot(action)) return true;
        std::vector<Entity*> candidates;
        for (Entity* e : Find(Active(), nullptr)) {
            if (e->GetIPlanetPtr() != nullptr) candidates.push_back(e);
        }
        for (Entity* e : Find(Active(), nullptr)) {
            if (e->GetIPlanetPtr() == nullptr) candidates.push_back(e);
        }
        for (Entity* e : candidates) {
            SelectAlone(e);
            whole.Frames(2);
            if (ClickSlot(action)) return true;
        }
        return false;
    }
    // The module of the role the player builds, as the player's race names it.
    static const Char* ModuleOfRole(int role) {
        using R = PlanetModuleRoleType;
        switch (role) {
            case R::TRADEPORT: return u"ModuleTechTradePort";
            case R::REFINERY: return u"ModuleTechRefinery";
            case R::CULTURE: return u"ModuleTechCultureCenter";
            case R::WEAPONDEFENSE: return u"PLANETMODULE_TECHORBITALGAUSSDEFENSE";
            case R::HANGARDEFENSE: return u"ModuleTechHangarDefense";
            case R::REPAIRPLATFORM: return u"ModuleTechRepairPlatform";
            case R::SPACEMINE: return u"ModuleTechSpaceMines";
            case R::RESEARCHCOMBAT: return u"ModuleTechLabMilitary";
            case R::RESEARCHNONCOMBAT: return u"ModuleTechLabCivilian";
            default: return u"";
        }
    }
    // The build button of the module on the grid page that shows it, the page opened first by
    // its button; false when no selected builder shows it.
    bool ClickBuildButton(const Char* module) {
        for (int page : {UserInputID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0,
                         UserInputID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1}) {
            for (int k = 0; k < 20; ++k) {
                const int action = UserInputID::ActionPlanetBuildPlanetModule0 + k;
                const EntityDefName type = g_UserActionSystem->GetPlanetModuleTypeForAction(action, true);
                if (StringLibrary::Compare(type.GetName(), module) == 0 && ClickSlot(action)) return true;
            }
            ClickSlot(page);
            whole.Frames(2);
        }
        for (int k = 0; k < 20; ++k) {
            const int action = UserInputID::ActionPlanetBuildPlanetModule0 + k;
            const EntityDefName type = g_UserActionSystem->GetPlanetModuleTypeForAction(action, true);
            if (StringLibrary::Compare(type.GetName(), module) == 0 && ClickSlot(action)) return true;
        }
        return false;
    }
    // A module of the role placed at the named planet: its builder selected (the module
    // constructor in the planet's well, else the planet), the build button clicked and the
    // module put down by a click beside the planet, further out at each try.
    void PlaceModule(WatchForModuleQueuedCountTutorialState* state) {
        Entity* planet = Planet(state->planetName.CStr());
        if (planet == nullptr) return;
        // The planet builds its own modules; a module constructor in its well is the other
        // builder.
        std::vector<Entity*> builders{planet};
        for (Entity* e : Find(Active(), u"FrigateTechModuleConstructor")) {
            if (WellOf(e) == WellOf(planet)) builders.push_back(e);
        }
        EnsureOnScreen(planet);
        bool clicked = false;
        for (Entity* builder : builders) {
            if (!Selects(builder) || g_Selection.GetSelectedEntities().Size() != 1) {
                SelectAlone(builder);
                whole.Frames(2);
            }
            if (ClickBuildButton(ModuleOfRole(state->moduleType))) {
                clicked = true;
                break;
            }
        }
        if (!clicked) return;
        // A point of the band around the planet where its modules stand, a little further
        // round and out at each try.
        const IPlanet* part = planet->GetIPlanetPtr();
        if (part == nullptr || part->modules == nullptr || planet->GetIRenderPtr() == nullptr) return;
        const EntityDefName module(ModuleOfRole(state->moduleType));
        const float low = part->modules->GetMinPlacementDistance(module);
        const float high = part->modules->GetMaxPlacementDistance(module);
        const float distance = low + (high - low) * (0.25f + 0.15f * static_cast<float>(placeTry % 4));
        // Seen from far, a click beside the planet lands on the planet itself: the camera comes
        // nearer until the band lies well apart from it.
        for (int i = 0; i < 30; ++i) {
            Point centre, edge;
            const GalaxyPosition rim(planet->GetIRenderPtr()->GetRenderPosition(), Vector3(low, 0.0f, 0.0f));
            if (!ScreenOf(planet, centre) || !g_CameraSystem.GetCamera(0).ProjectToScreen(rim, edge)) break;
            if (std::abs(edge.x - centre.x) + std::abs(edge.y - centre.y) > 60) break;
            g_Cursor->position = centre;
            ZoomStep(true);
            Settle(planet);
        }
        ++placeTry;
        Point at{-1, -1};
        GalaxyPosition spot;
        for (int step = 0; step < 12; ++step) {
            const float angle = 0.5236f * static_cast<float>(step + placeTry);
            spot = GalaxyPosition(planet->GetIRenderPtr()->GetRenderPosition(),
                                  Vector3(distance * std::cos(angle), 0.0f, distance * std::sin(angle)));
            if (g_CameraSystem.GetCamera(0).ProjectToScreen(spot, at) && ClickReaches(at)) {
                break;
            }
        }
        if (ClickReaches(at)) whole.ClickAt(at);
    }
    // The starbase constructor taken out of the way of the planet's modules by a move order,
    // to a spot of the well where the starbase has room, and its ability then aimed at its own
    // place by a click on the ship.
    void BuildStarBase(WatchForStarBaseBuiltTutorialState*) {
        Entity* constructor = First(Active(), u"FrigateTechStarBaseConstructor");
        Entity* well = WellOf(constructor);
        IAbilityContainer* abilities = constructor != nullptr ? constructor->GetIAbilityContainerPtr() : nullptr;
        Entity* ability = abilities != nullptr ? abilities->GetAbility(0) : nullptr;
        if (well == nullptr || well->GetIOrbitBodyPtr() == nullptr || ability == nullptr ||
            ability->GetIAbilityPtr() == nullptr || constructor->GetISpatialPtr() == nullptr) {
            return;
        }
        const IOrbitBody& body = *well->GetIOrbitBodyPtr();
        // The room a starbase needs, as far as the ability reaches.
        const IAbility& part = *ability->GetIAbilityPtr();
        if (part.GetAbilityDef() == nullptr) return;
        const float room = part.GetAbilityDef()->m_buffApplyAction.range.GetValue(part.GetLevel(UISimulationContext::Simulation));
        if (!Selects(constructor) || g_Selection.GetSelectedEntities().Size() != 1) {
            SelectAlone(constructor);
            whole.Frames(2);
        }
        const GalaxyPosition& here = constructor->GetISpatialPtr()->basis.Pos;
        if (!body.HasRoomForStarBase(here, constructor, true, room)) {
            // A spot beyond the modules, a little further round at each try.
            const GalaxyPosition centre = well->GetISpatialPtr()->basis.Pos;
            GalaxyPosition spot = centre;
            for (int step = 0; step < 12; ++step) {
                const float angle = 0.5236f * static_cast<float>(step + placeTry);
                const float distance = 2.5f * room + 1000.0f;
                spot = GalaxyPosition(centre, Vector3(distance * std::cos(angle), 0.0f, distance * std::sin(angle)));
                if (body.HasRoomForStarBase(spot, constructor, true, room)) break;
            }
            ++placeTry;
            // Seen from a little further out, so that the spot shows beside the ship.
            FocusAndZoomTo(constructor, 2.0f * kWellViewDistance);
            Point at;
            if (g_CameraSystem.GetCamera(0).ProjectToScreen(spot, at) && ClickReaches(at)) {
                whole.ClickAt(at, 1);
                whole.Frames(300);
            } else {
                WheelOut();
            }
            return;
        }
        EnsureOnScreen(constructor);
        if (!ClickSlot(UserInputID::ACTION_CAPITALSHIP_ABILITY_0)) return;
        whole.Frames(2);
        ClickEntity(constructor);
        whole.Frames(30);
    }
    // A click on the subject's button of the research screen.
    bool ClickSubject(const EntityDefName& name) {
        Rectangle area;
        if (!GetTutorialScreenQueries().GetResearchSubjectButtonRect(Subject(name), area)) return false;
        return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }

    // A point of the main view that no window of the heads-up display covers.
    static constexpr Point kOpenView{700, 300};
    static constexpr int kLeftShiftKey = 0x2A;
    static constexpr int kLeftControlKey = 0x1D;
    static constexpr int kPageDownKey = 0xD1;
    static constexpr int kPageUpKey = 0xC9;
    // Near enough to a planet for its well's grid and its ships' own icons.
    static constexpr float kWellViewDistance = 10000.0f;

    // Frames a player waits for an order to be carried out before giving it again.
    static constexpr int kOrderPatience = 600;

private:
    WholeGame& whole;
    // The first tutorial, whose colony capital ship does what most of its states ask.
    bool basic = true;
    int upgradeSlot = 0;
    int placeTry = 0;
    std::vector<Ordered> moved;
    std::vector<Ordered> attacking;
};

template <class T>
T* As(GalaxyTutorialState* state) {
    return dynamic_cast<T*>(state);
}

void TutorialPlayer::Act(GalaxyTutorialState* state) {
    if (ActLater(state)) return;
    const int me = Active();
    Entity* capital = First(me, u"CAPITALSHIP_TECHCOLONY");
    if (As<WaitForClickOKGalaxyTutorialState>(state) != nullptr || As<WatchForClickOKGalaxyTutorialState>(state)) {
        ClickOk();
    } else if (As<WatchForEntityUnderCursorTutorialState>(state) != nullptr) {
        EnsureOnScreen(capital);
        HoverEntity(capital);
    } else if (As<WatchForEntitySelectedTutorialState>(state) != nullptr) {
        EnsureOnScreen(capital);
        ClickEntity(capital);
    } else if (As<WatchForMultipleSelectionTutorialState>(state) != nullptr) {
        EnsureOnScreen(capital);
        BandBoxAll();
    } else if (As<WatchForEntityFocusedTutorialState>(state) != nullptr) {
        // A click on the one selected ship sends the camera to it.
        EnsureOnScreen(capital);
        if (!(Selects(capital) && g_Selection.GetSelectedEntities().Size() == 1)) ClickEntity(capital);
        ClickEntity(capital);
    } else if (As<WatchForZoomOutThresholdTutorialState>(state) != nullptr) {
        WheelOut();
    } else if (As<RotateCameraGalaxyTutorialState>(state) != nullptr) {
        DragRight();
    } else if (As<WatchForMoveToArbitraryTutorialState>(state) != nullptr) {
        // A point of the well is only taken while the camera is near it.
        Point at;
        FocusAndZoomTo(capital, kWellViewDistance);
        if (ScreenOf(capital, at)) whole.ClickAt({at.x + 150, at.y + 100}, 1);
    } else if (auto* grid = As<WatchForActionGridUserInputActionTutorialState>(state)) {
        SelectAlone(capital);
        ClickSlot(grid->actionId);
    } else if (As<WatchForSquadBuiltTutorialState>(state) != nullptr) {
        ClickSlot(UserInputID::ActionSquadOwnerBuild0);
    } else if (As<WatchForMoveToTargetTutorialState>(state) != nullptr) {
        SendShipsTo(Planet(u"Asteroid-0"));
    } else if (As<WatchForNoAbilityPointsTutorialState>(state) != nullptr) {
        ClickSlot(UserInputID::ACTION_CAPITALSHIP_ABILITY_UPGRADE_0 + upgradeSlot);
        upgradeSlot = (upgradeSlot + 1) % 5;
    } else if (auto* owned = As<WatchForPlanetOwnershipTutorialState>(state)) {
        if (owned->player == me) {
            // The capital ship settles the asteroid: its colonise ability, then the planet.
            Entity* asteroid = Planet(u"Asteroid-0");
            SelectAlone(capital);
            EnsureOnScreen(asteroid);
            if (ClickSlot(UserInputID::ACTION_CAPITALSHIP_ABILITY_0)) ClickEntity(asteroid);
        } else {
            // The enemy's world is bombed until nobody holds it.
            AttackPlanet(Planet(u"Volcanic-0"));
            whole.Frames(200);
        }
    } else if (auto* count = As<WatchForPlayerChildrenCountTutorialState>(state)) {
        if (StringLibrary::Compare(count->planetDefName.GetName(), u"PlanetVolcanic") == 0) {
            SendShipsTo(Planet(u"Volcanic-0"));
        }
        whole.Frames(50);
    } else if (As<WatchForPlanetBombedTutorialState>(state) != nullptr) {
        AttackPlanet(Planet(u"Volcanic-0"));
        whole.Frames(100);
    } else if (As<WatchForAllFrigatesDestroyedTutorialState>(state) != nullptr) {
        // A fight the ships take up by themselves.
        whole.Frames(40);
    } else {
        // States that need nothing from the player.
        whole.Frames(10);
    }
}

bool TutorialPlayer::ActLater(GalaxyTutorialState* state) {
    if (auto* research = As<WatchForResearchQueuedTutorialState>(state)) {
        ClickSubject(research->defName);
    } else if (As<EmpireWindowToggleExpandPlanetGalaxyTutorialState>(state) != nullptr ||
               As<WatchForToggleSearchWindowTutorialState>(state) != nullptr ||
               As<WatchForRespondToGameEventTutorialState>(state) != nullptr) {
        // What the window frames for the player.
        ClickHighlight();
        whole.Frames(5);
    } else if (auto* module = As<WatchForModuleQueuedCountTutorialState>(state)) {
        PlaceModule(module);
    } else if (auto* starBase = As<WatchForStarBaseBuiltTutorialState>(state)) {
        BuildStarBase(starBase);
    } else if (As<WatchForSubSelectedEntityChanged>(state) != nullptr) {
        PressInput(UserInputID::ActionCycleSubSelected);
    } else if (auto* group = As<WatchForControlGroupFormedTutorialState>(state)) {
        PressInput(UserInputID::ActionMapHotKeyGroup0 + group->group);
    } else if (As<WatchForQueuedOrdersGalaxyTutorialState>(state) != nullptr) {
        // Two move orders beside the sub-selected ship, the second queued behind the first by
        // Shift.
        Entity* ship = g_Selection.GetSubSelectedEntity();
        Point at;
        // The ship's own orders: it is selected alone (a group moves as one) from where the
        // well's space is open; afterwards the control group is selected again by its key.
        FocusAndZoomTo(ship, kWellViewDistance);
        Settle(ship);
        if (ScreenOf(ship, at)) {
            const Point first{std::clamp(at.x + 120, 60, 960), std::clamp(at.y - 60, 80, 520)};
            const Point second{std::clamp(at.x - 120, 60, 960), std::clamp(at.y + 40, 80, 520)};
            whole.ClickAt(first, 1);
            whole.Input().Press(kLeftShiftKey);
            whole.Frame();
            whole.ClickAt(second, 1);
            whole.Input().Release(kLeftShiftKey);
            whole.Frame();
            PressInput(UserInputID::ActionSelectHotKeyGroup1);
        }
    } else if (As<WatchForRallyPointSetGalaxyTutorialState>(state) != nullptr) {
        // The rally point's slot, then the planet the ships are to gather at.
        Entity* home = g_Selection.GetSubSelectedEntity();
        if (ClickSlot(UserInputID::ActionSetRallyPoint)) ClickEntity(home);
    } else if (auto* selected = As<WatchForEntitySelectedTutorialState>(state);
               selected != nullptr && !basic) {
        Entity* wanted = First(Active(), selected->defName.GetName());
        EnsureOnScreen(wanted);
        if (!ClickEntity(wanted)) ComeNear(wanted, kWellViewDistance);
    } else if (auto* grid = As<WatchForActionGridUserInputActionTutorialState>(state); grid != nullptr && !basic) {
        // A module's build button is found on the page of the selected builder that shows it.
        const bool isBuild = grid->actionId >= UserInputID::ActionPlanetBuildPlanetModule0 &&
                             grid->actionId <= UserInputID::ActionPlanetBuildPlanetModule19;
        const EntityDefName module =
            isBuild ? g_UserActionSystem->GetPlanetModuleTypeForAction(grid->actionId, false) : EntityDefName();
        if (!(module.IsValid() && ClickBuildButton(module.GetName()))) ClickGridAction(grid->actionId);
    } else if (auto* top = As<WatchForUserInputActionTutorialState>(state);
               top != nullptr && As<WatchForActionGridUserInputActionTutorialState>(state) == nullptr) {
        ClickTopBar(top->actionId);
    } else {
        return false;
    }
    return true;
}

// The tutorial started as a player starts it: the single-player screen from the main menu,
// its tutorial tab and the first tutorial's button, each by a click.
using TutorialButton = GalaxyTutorialTypeButton SinglePlayerTutorialContentWindow::*;

void StartTutorialFromTheFrontEnd(WholeGame& whole, TutorialButton button) {
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    ASSERT_NE(g_FrontEnd, nullptr);
    whole.Frames(120);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
    auto* setup = static_cast<SinglePlayerSetupScreen*>(g_FrontEnd->GetScreen(SinglePlayerSetupScreen::kScreenIndex));
    // The tutorial tab is the first.
    ASSERT_TRUE(whole.Click(*setup->tabWindow.GetTabButton(0)));
    whole.Frames(5);
    ASSERT_TRUE((setup->tutorial.*button).IsVisibleInTree());
    whole.ExpectNoFaults("tutorial tab");
    ASSERT_TRUE(whole.Click(setup->tutorial.*button));
    for (int i = 0; i < 600 && !(InGame() && g_Game->GetGalaxy().GetTutorial().GetCurrentStateIndex() >= 0); ++i) {
        whole.Frame();
    }
    ASSERT_TRUE(InGame());
    whole.ExpectNoFaults("tutorial start");
}

void StartFirstTutorialFromTheFrontEnd(WholeGame& whole) {
    StartTutorialFromTheFrontEnd(whole, &SinglePlayerTutorialContentWindow::basicGameplayButton);
}

// The state (counted from 1) where the ships, arrived at the asteroid, are to destroy the pirates.
constexpr int kPiratesLesson = 56;

// Plays the script by input until the state of the number (counted from 1) is current, or to
// its end with 0; every state must finish within its share of frames, without a report.
void PlayUntil(WholeGame& whole, int stateNumber, int stateCount = 94) {
    TutorialPlayer player(whole);
    GalaxyTutorial& tutorial = player.Tutorial();
    ASSERT_EQ(tutorial.GetStateCount(), stateCount);
    int lastIndex = -1;
    int framesOnState = 0;
    while (InGame()) {
        const int index = tutorial.GetCurrentStateIndex();
        if (index >= tutorial.GetStateCount() || (stateNumber > 0 && index + 1 >= stateNumber)) break;
        if (index != lastIndex) {
            lastIndex = index;
            framesOnState = 0;
        }
        GalaxyTutorialState* state = tutorial.GetState(index);
        ASSERT_NE(state, nullptr);
        player.Act(state);
        whole.Frames(3);
        framesOnState += 4;
        ASSERT_LT(framesOnState, 3000) << "state " << index + 1 << " (" << typeid(*state).name() << ", "
                                       << StringConvert::ToUtf8(std::u16string(state->textId)) << ") does not finish";
        whole.ExpectNoFaults(("state " + std::to_string(index + 1)).c_str());
    }
}

// The first lessons: the texts read and confirmed, a ship under the cursor, the colony ship
// selected by a click, the frigates with it by a band box, the camera sent to it by a second
// click, zoomed out by the wheel beyond the icons' distance and turned by the right button; a
// move order beside the ship, the squads' page opened and a squad picked from it, and the
// ships sent by hyperspace to the asteroid, where the lesson of the pirates begins; the game
// then left by the shut-down with no window and no mesh behind.
TEST(TutorialWholeGameTest, TheFirstTutorialIsStartedFromTheFrontEndAndItsFirstLessonsArePlayedByInput) {
    WholeGame whole;
    StartFirstTutorialFromTheFrontEnd(whole);
    if (HasFatalFailure()) return;
    PlayUntil(whole, kPiratesLesson);
    if (HasFatalFailure()) return;
    EXPECT_EQ(g_Game->GetGalaxy().GetTutorial().GetCurrentStateIndex() + 1, kPiratesLesson);
    EXPECT_TRUE(InGame());
    // The ships and planets drawn have their real meshes; the shut-down lets go of them all.
    EXPECT_GT(whole.CountMeshesLeft(), 0);

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
    EXPECT_EQ(whole.CountMeshesLeft(), 0);
}

// The whole script to its end, which returns to the front end: the asteroid colonised by the
// capital ship, the enemy's scout fought off, the ships sent on to the enemy's planet, its
// frigates destroyed and the planet bombed until nobody holds it.
TEST(TutorialWholeGameTest, TheFirstTutorialIsPlayedToItsEndByInput) {
    WholeGame whole;
    StartFirstTutorialFromTheFrontEnd(whole);
    if (HasFatalFailure()) return;
    PlayUntil(whole, 0);
    if (HasFatalFailure()) return;
    // The end of the script ends the game and returns to the front end.
    whole.Frames(60);
    EXPECT_FALSE(InGame());
    EXPECT_TRUE(Shows(GameSetup::kScreenMainMenu) || Shows(SinglePlayerSetupScreen::kScreenIndex));
    whole.ExpectNoFaults("tutorial end");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
    EXPECT_EQ(whole.CountMeshesLeft(), 0);
}

// The later tutorials, each started by its button and played to its end by input.
struct LaterTutorial {
    const char* name;
    TutorialButton button;
    int stateCount;
};

class LaterTutorialTest : public ::testing::TestWithParam<LaterTutorial> {};

TEST_P(LaterTutorialTest, IsPlayedToItsEndByInput) {
    WholeGame whole;
    StartTutorialFromTheFrontEnd(whole, GetParam().button);
    if (HasFatalFailure()) return;
    PlayUntil(whole, 0, GetParam().stateCount);
    if (HasFatalFailure()) return;
    whole.Frames(60);
    EXPECT_FALSE(InGame());
    whole.ExpectNoFaults("tutorial end");
    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, LaterTutorialTest,
    ::testing::Values(LaterTutorial{"Diplomacy", &SinglePlayerTutorialContentWindow::diplomacyButton, 53},
                      LaterTutorial{"AdvancedResourcing", &SinglePlayerTutorialContentWindow::advancedLogisticsButton, 33},
                      LaterTutorial{"AdvancedDefense", &SinglePlayerTutorialContentWindow::advancedDefenseButton, 56},
                      LaterTutorial{"AdvancedInterface", &SinglePlayerTutorialContentWindow::advancedInterfaceButton, 50},
                      LaterTutorial{"Resourcing", &SinglePlayerTutorialContentWindow::resourcingButton, 93}),
    [](const ::testing::TestParamInfo<LaterTutorial>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Zorv::Testing
