// The whole game on the sample data, from the program's start-up to its shut-down, driven
// through the front end by mouse and keyboard as a player would: not one assertion, not one
// definition, string or layout not found, and no window left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "engine/file/file_system.h"
#include "engine/time/time_system.h"
#include "engine/window/main_window.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_interface.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/research_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kSavedGameFileFormat = 141;
constexpr int kNewGameTab = 1;
constexpr int kSavedGamesTab = 2;
// A game minute in ticks.
constexpr int kMinute = 6000;
constexpr int kTenSeconds = kMinute / 6;
constexpr int kTwoSeconds = kMinute / 30;
constexpr int kFirstStretchMinutes = 12;
constexpr int kSecondStretchMinutes = 5;
// The keyboard's scan codes the key bindings name.
constexpr int kKeyF10 = 0x44;
constexpr int kKeyF2 = 0x3C;

bool Shows(int index) {
    return g_FrontEnd != nullptr && g_FrontEnd->currentScreenIndex == index && g_FrontEnd->pendingScreenIndex == -1 &&
           g_FrontEnd->GetScreen(index)->IsVisible();
}

SinglePlayerSetupScreen& SetupScreen() {
    return *static_cast<SinglePlayerSetupScreen*>(g_FrontEnd->GetScreen(SinglePlayerSetupScreen::kScreenIndex));
}

GameSetup& TheGameSetup() { return *g_Game->GetGameSetup(); }

// The tab window's button of the page.
Window* TabButtonOf(TabWindow& tabs, const TabContentWindow& page) {
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        if (tabs.GetTabButton(i)->content == &page) return tabs.GetTabButton(i);
    }
    return nullptr;
}

IPlayer* PlayerPart(int index) {
    Entity* player = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The main view's part of the screen clear of the HUD's bars at the top and the bottom.
bool InPlayArea(Point point) { return point.x > 40 && point.x < 984 && point.y > 120 && point.y < 560; }

// Where the main view showed the entity in the last frame, drawn as its mesh or as its icon;
// false when it was not shown there (too far to be drawn, folded into its planet's cloud of
// pips, or off the screen).
bool ScreenPointOf(Entity* entity, Point& point) {
    IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr) return false;
    IMainViewIcon* icon = entity->GetIMainViewIconPtr();
    if (render->IsCameraStampCurrent(0)) {
        if (!g_CameraSystem.GetCamera(0).ProjectToScreen(render->GetRenderPosition(), point)) return false;
    } else if (icon != nullptr && icon->GetVisibility(0).IsCacheValid() && icon->GetVisibility(0).fade.value > 0.0f) {
        const Rectangle& area = icon->GetVisibility(0).area;
        point = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    } else {
        return false;
    }
    return InPlayArea(point);
}

int SentCommands(CommandId::Enum id) { return TheGame()->commandSystem->GetSentCommandCount(id); }

// The game-over dialog, shown when the player has lost (or won).
DialogWindow* GameOverDialog() {
    DialogWindow* dialog = g_HUD != nullptr ? g_HUD->GetDialog(HUD::ChildGameOver) : nullptr;
    return dialog != nullptr && dialog->IsVisible() ? dialog : nullptr;
}

// What the player did in a stretch of the game.
struct PlayerActions {
    int selections = 0;
    int moves = 0;
    int attacks = 0;
    // Frigates asked for at the home world.
    int builds = 0;
};

bool IsArmed(const Entity* ship) {
    const IWeaponOwner* weapons = ship != nullptr ? const_cast<Entity*>(ship)->GetIWeaponOwnerPtr() : nullptr;
    return weapons != nullptr && weapons->GetTotalWeaponDamage() > 0.0f;
}

bool IsLiving(const Entity* entity) {
    const IUserInterface* part = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    return part != nullptr && part->CanBeSelected(entity);
}

// The player's armed ships that may jump between gravity wells (frigates and capital ships,
// the frigates first; a ship that builds modules stays in its well).
std::vector<Entity*> ArmedShips(const IPlayer& own) {
    std::vector<Entity*> ships;
    const PlayerEntities& owned = own.GetEntities();
    for (const PlayerEntities::EntityList* list : {&owned.ownedFrigates, &owned.ownedCapitalShips}) {
        for (Entity* ship : *list) {
            if (IsArmed(ship) && IsLiving(ship) && IHyperspace::CanEntityHyperspace(ship)) ships.push_back(ship);
        }
    }
    return ships;
}

const Entity* GravityWellOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// Another player's living ships, modules and starbases (a planet is attacked only by bombing
// it, so it is no target of a frigate's attack).
template <class Visit>
void ForEachEnemyTarget(int localPlayer, Visit visit) {
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        const IPlayer* other = i != localPlayer ? PlayerPart(i) : nullptr;
        if (other == nullptr) continue;
        const PlayerEntities& owned = other->GetEntities();
        for (const PlayerEntities::EntityList* list :
             {&owned.ownedFrigates, &owned.ownedCapitalShips, &owned.ownedPlanetModules, &owned.ownedStarBases}) {
            for (Entity* target : *list) {
                if (IsLiving(target) && visit(target)) return;
            }
        }
    }
}

float DistanceBetween(const Entity* a, const Entity* b) {
    const ISpatial* first = a->GetISpatialPtr();
    const ISpatial* second = b->GetISpatialPtr();
    if (first == nullptr || second == nullptr) return 3.4e38f;
    return first->basis.Pos.GetAbsoluteVectorTo(second->basis.Pos).GetLength();
}

// Nearer than this to a ship of the fleet, an enemy in its well is seen with the fleet and
// fought; one farther off in a star's wide well is left alone.
constexpr float kEngageDistance = 12000.0f;

bool IsNearTheFleet(const Entity* target, const std::vector<Entity*>& fleet) {
    for (const Entity* ship : fleet) {
        const bool sameWell = GravityWellOf(ship) == GravityWellOf(target);
        if (sameWell && DistanceBetween(ship, target) < kEngageDistance) return true;
    }
    return false;
}

bool HasEnemyNear(int localPlayer, const std::vector<Entity*>& fleet) {
    bool found = false;
    ForEachEnemyTarget(localPlayer, [&](Entity* target) {
        found = IsNearTheFleet(target, fleet);
        return found;
    });
    return found;
}

// Where the entity lies on the screen, drawn or not; false when behind the camera or off the
// play area.
bool ProjectedPointOf(const Entity* entity, Point& point) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr && g_CameraSystem.GetCamera(0).ProjectToScreen(render->GetRenderPosition(), point) &&
           InPlayArea(point);
}

Entity* EntityUnderCursor() {
    UserInterface* ui = GetUserInterface();
    return ui != nullptr ? UserInterface::GetRepresentativeEntity(ui->GetEntityUnderCursor()) : nullptr;
}

// The player at the controls, as a user plays: the armed ships gathered by a band box, sent
// by right clicks from gravity well to gravity well along the phase lanes, towards the nearest
// planet the player's sensors saw held by another player (or, while none is known, the nearest
// well not explored yet), and a right click on another player's ship or module met on the way.
// The view is moved by the wheel and the middle button only.
class Commander {
public:
    Commander(WholeGame& whole_, int localPlayer_, PlayerActions& done_)
        : whole(whole_), localPlayer(localPlayer_), done(done_) {}

    // A look at the game: attack what the fleet meets, or send it on when it has arrived. True
    // while the fleet fights (the player looks again soon).
    bool Turn() {
        const IPlayer* own = PlayerPart(localPlayer);
        if (own == nullptr) return false;
        std::vector<Entity*> fleet;
        const Entity* well = FleetWell(*own, fleet);
        if (well == nullptr) return false;
        if (HasEnemyNear(localPlayer, fleet)) {
            if (Gather(*own, fleet, well)) Attack(*own, fleet);
            return true;
        }
        // The fleet moves on once all of it has arrived (or the order was never followed).
        const bool grouped = LivingInGroup(false) > 0;
        for (const Entity* ship : ArmedShips(*own)) {
            if ((!grouped || IsInGroup(ship)) && GravityWellOf(ship) == nullptr) return false;
        }
        const int now = g_TimeSystem->GetGameTick();
        if (destination != nullptr && destination != well && now - orderedAt < 2 * kMinute) return false;
        Entity* next = NextHop(well);
        if (next == nullptr) return false;
        if (!Gather(*own, fleet, well)) return false;
        if (MoveTo(next)) {
            destination = next;
            orderedAt = now;
        } else {
            refused.emplace_back(next, now);
        }
        return false;
    }

    // More warships from the home world: the planet brought into view by the wheel and
    // clicked, the action grid's frigate page opened and its light and long-range frigates
    // asked for, each by a click on its slot. False when the home world is not found or its
    // grid offers no frigates (no factory there yet).
    bool BuildFrigates() {
        const IPlayer* own = PlayerPart(localPlayer);
        Entity* home = own != nullptr ? own->GetEntities().homePlanet : nullptr;
        if (home == nullptr || home->GetPlayerOwnerIndex() != localPlayer) return false;
        CloseIn(kNeighbourhoodDistance);
        if (!ClickBody(home, 0) || !g_Selection.IsSelected(home)) return false;
        ClickSlot(UserInputID::ACTION_PLANET_OPENFRIGATEMANAGEMENT0);
        const int asked = SentCommands(CommandId::AddFrigateRequest);
        for (const int slot : {kLightFrigateSlot, kLongRangeFrigateSlot}) {
            ClickSlot(UserInputID::ACTION_PLANET_BUILD_FRIGATE_0 + slot);
        }
        done.builds += SentCommands(CommandId::AddFrigateRequest) - asked;
        // The view goes back to the fleet at the next turn.
        return SentCommands(CommandId::AddFrigateRequest) > asked;
    }

private:
    // A click on the action grid's slot that shows the action; false when none does.
    bool ClickSlot(int action) {
        const Rectangle area = GetTutorialScreenQueries().GetActionSlotRect(action);
        if (area.right <= area.left) return false;
        return whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }

    // The well holding the most of the fleet's hot-key group, or while the group is gone the
    // most of the player's armed ships (those in hyperspace count for none), and the armed
    // ships there.
    const Entity* FleetWell(const IPlayer& own, std::vector<Entity*>& fleet) const {
        const std::vector<Entity*> armed = ArmedShips(own);
        std::vector<Entity*> grouped;
        for (Entity* ship : armed) {
            if (IsInGroup(ship)) grouped.push_back(ship);
        }
        const std::vector<Entity*>& counted = grouped.empty() ? armed : grouped;
        const Entity* best = nullptr;
        int bestCount = 0;
        for (const Entity* ship : counted) {
            const Entity* well = GravityWellOf(ship);
            if (well == nullptr) continue;
            int count = 0;
            for (const Entity* other : counted) count += GravityWellOf(other) == well ? 1 : 0;
            if (count > bestCount) best = well, bestCount = count;
        }
        fleet.clear();
        for (Entity* ship : armed) {
            if (best != nullptr && GravityWellOf(ship) == best) fleet.push_back(ship);
        }
        return best;
    }

    // A wheel step, in or out (with Shift held, a small one), waited out until the view rests.
    void Wheel(bool in, bool small = false) {
        const CameraController& view = g_CameraSystem.GetCameraController(0);
        if (small) {
            whole.Input().Press(DirectInput::kLeftShift);
            whole.Frame();
        }
        whole.Input().MouseMove(2, in ? 20 : -20);
        whole.Frame();
        if (small) whole.Input().Release(DirectInput::kLeftShift);
        for (int i = 0; i < 20 && view.zoomSpeed > 0.0f; ++i) whole.Frame();
    }

    // The fleet's hot-key group: its digit key selects it, and pressed again centres the view
    // on it; with Ctrl held it makes the selection the group.
    void HotKeyGroup(bool map) {
        if (map) {
            whole.Input().Press(DirectInput::kLeftControl);
            whole.Frame();
        }
        whole.Tap(kKeyFleetGroup);
        if (map) {
            whole.Input().Release(DirectInput::kLeftControl);
            whole.Frame();
        }
    }

    bool IsInGroup(const Entity* ship) const {
        const UserInterface* ui = GetUserInterface();
        if (ui == nullptr) return false;
        for (const Entity* member : ui->GetHotKeyGroup(kFleetGroup)) {
            if (member == ship) return true;
        }
        return false;
    }

    // The group's ships that still live (those selected only, or those in the well only).
    int LivingInGroup(bool selectedOnly, const Entity* well = nullptr) const {
        const UserInterface* ui = GetUserInterface();
        if (ui == nullptr) return 0;
        int count = 0;
        for (Entity* ship : ui->GetHotKeyGroup(kFleetGroup)) {
            const bool counted =
                (!selectedOnly || g_Selection.IsSelected(ship)) && (well == nullptr || GravityWellOf(ship) == well);
            if (IsLiving(ship) && ship->GetPlayerOwnerIndex() == localPlayer && counted) ++count;
        }
        return count;
    }

    // The fleet selected with the view on it. Once it is a hot-key group (all in the fleet's
    // well): the group's key twice. Before: the ship with the most of the fleet near it is
    // brought into view by the wheel and clicked, and the middle button centres the view on
    // it. Then the wheel (with Shift held, for its small steps) draws the view back until the
    // fleet shows, but no further than its ships are drawn, and a band box over the view takes
    // the player's combat ships there, arrivals and ships built since included; the group
    // becomes the selection.
    // Frames run between two looks, in which ships of the fleet may be lost: of the ships once
    // gathered, those still armed and living.
    static std::vector<Entity*> StillArmed(const IPlayer& own, const std::vector<Entity*>& gathered) {
        const std::vector<Entity*> living = ArmedShips(own);
        std::vector<Entity*> fleet;
        for (Entity* ship : gathered) {
            if (std::find(living.begin(), living.end(), ship) != living.end()) fleet.push_back(ship);
        }
        return fleet;
    }

    bool Gather(const IPlayer& own, const std::vector<Entity*>& gathered, const Entity* well) {
        std::vector<Entity*> fleet = gathered;
        Point at;
        // A group that is not all in the fleet's well (its last ships fighting elsewhere) is
        // made afresh.
        const int grouped = LivingInGroup(false) == LivingInGroup(false, well) ? LivingInGroup(false) : 0;
        if (grouped > 0) {
            HotKeyGroup(false);
            HotKeyGroup(false);
            whole.Frames(3);
        } else if (!ClickTheFleet(fleet)) {
            return false;
        } else {
            whole.ClickAt(kMiddle, 2);
            whole.Frames(3);
        }
        const CameraController& view = g_CameraSystem.GetCameraController(0);
        CloseIn(kShipsFoldedDistance);
        whole.MoveCursorTo(kMiddle);
        int best = 0;
        for (int step = 0; step < 16; ++step) {
            fleet = StillArmed(own, gathered);
            int shown = 0;
            for (Entity* ship : fleet) shown += IsLiving(ship) && ScreenPointOf(ship, at) ? 1 : 0;
            if (shown < best || view.distanceToTarget > kShipsFoldedDistance) {
                Wheel(true, true);
                break;
            }
            best = shown;
            if (shown == static_cast<int>(fleet.size())) break;
            Wheel(false, true);
        }
        // A corner with nothing under it starts the box.
        for (const auto& [from, to] : {std::pair<Point, Point>{{980, 124}, {44, 556}}, {{980, 556}, {44, 124}},
                                       {{512, 124}, {44, 556}}, {{512, 556}, {980, 124}}}) {
            if (!IsOpenSpace(from)) continue;
            whole.BandBox(from, to);
            break;
        }
        // A box that left some of the group out gives way to the group.
        if (grouped > 0 && LivingInGroup(true) < grouped) HotKeyGroup(false);
        int selected = 0;
        for (Entity* ship : ArmedShips(own)) selected += g_Selection.IsSelected(ship) ? 1 : 0;
        if (selected == 0) return false;
        HotKeyGroup(true);
        ++done.selections;
        return true;
    }

    // The ship with the most of the fleet near it (a straggler left behind is no place to look
    // for the fleet) brought into view by the wheel, closing in on it while it lies on the
    // screen, and clicked.
    bool ClickTheFleet(const std::vector<Entity*>& fleet) {
        Entity* first = nullptr;
        int mostNear = -1;
        for (Entity* ship : fleet) {
            int near = 0;
            for (Entity* other : fleet) near += DistanceBetween(ship, other) < kFleetSpread ? 1 : 0;
            if (near > mostNear) first = ship, mostNear = near;
        }
        if (first == nullptr) return false;
        Point at;
        whole.MoveCursorTo(kMiddle);
        for (int step = 0; step < 60 && IsLiving(first); ++step) {
            if (ScreenPointOf(first, at)) {
                whole.ClickAt(at, 0);
                return g_Selection.IsSelected(first);
            }
            Point aim;
            const bool aimed = ProjectedPointOf(first, aim);
            whole.MoveCursorTo(aimed ? aim : kMiddle);
            Wheel(aimed);
        }
        return false;
    }

    // Nothing lies under the cursor there, as the player sees it: no window (the empire
    // window's rows reach into the main view) and no entity.
    bool IsOpenSpace(Point point) {
        whole.MoveCursorTo(point);
        Point at = point;
        if (g_MainWindow == nullptr ||
            g_MainWindow->DispatchCursorEvent(CursorEventKind::CursorQuery, u"CursorQuery", &at, nullptr, nullptr)) {
            return false;
        }
        return GetUserInterface() != nullptr && GetUserInterface()->GetEntityUnderCursor() == nullptr;
    }

    // The wheel closes in on what the view is centred on (the cursor resting on it) until the
    // view is no farther than the distance.
    void CloseIn(float distance) {
        const CameraController& view = g_CameraSystem.GetCameraController(0);
        for (int step = 0; step < 12 && view.distanceToTarget > distance; ++step) {
            Point centre{512, 384};
            const Entity* focus = view.zoomFocusPosition.zoomTarget;
            Point at;
            whole.MoveCursorTo(focus != nullptr && ProjectedPointOf(focus, at) ? at : centre);
            Wheel(true);
        }
    }

    // The wheel draws the view back until the body shows under the cursor, and a click of the
    // button on it; false when it never shows.
    bool ClickBody(Entity* body, int button) {
        const CameraController& view = g_CameraSystem.GetCameraController(0);
        Point at;
        float last = -1.0f;
        // Until the view can be drawn back no further.
        for (int step = 0; step < 12 && view.distanceToTarget > last * 1.01f; ++step) {
            last = view.distanceToTarget;
            if (ScreenPointOf(body, at)) {
                whole.MoveCursorTo(at);
                if (EntityUnderCursor() == body) return whole.ClickAt(at, button);
            }
            whole.MoveCursorTo(kMiddle);
            Wheel(false);
        }
        return false;
    }

    // From a view no farther than a planet's neighbourhood, a right click on the body sends the
    // selection there.
    bool MoveTo(Entity* body) {
        CloseIn(kNeighbourhoodDistance);
        const int moves = SentCommands(CommandId::SetCapitalShipsMoveToTarget);
        if (!ClickBody(body, 1)) return false;
        const int sent = SentCommands(CommandId::SetCapitalShipsMoveToTarget) - moves;
        done.moves += sent;
        return sent > 0;
    }

    // With the fleet selected and the view on it: the wheel draws the view back until another
    // player's ship or module near the fleet lies on the screen, and closes in on it (the cursor
    // resting on it) until it is drawn; a right click on it attacks.
    void Attack(const IPlayer& own, const std::vector<Entity*>& gathered) {
        const CameraController& view = g_CameraSystem.GetCameraController(0);
        Point at;
        float last = -1.0f;
        for (int step = 0; step < 24 && !ArmedShips(own).empty(); ++step) {
            const std::vector<Entity*> fleet = StillArmed(own, gathered);
            Entity* drawn = nullptr;
            Entity* lying = nullptr;
            Point lyingAt;
            ForEachEnemyTarget(localPlayer, [&](Entity* target) {
                if (!IsNearTheFleet(target, fleet)) return false;
                if (ScreenPointOf(target, at)) {
                    drawn = target;
                    return true;
                }
                Point p;
                if (lying == nullptr && ProjectedPointOf(target, p)) lying = target, lyingAt = p;
                return false;
            });
            if (drawn != nullptr) {
                whole.MoveCursorTo(at);
                Entity* under = EntityUnderCursor();
                const int owner = under != nullptr ? under->GetPlayerOwnerIndex() : -1;
                if (owner >= 0 && owner != localPlayer) {
                    const int attacks = SentCommands(CommandId::SetCapitalShipsAttackTarget);
                    whole.ClickAt(at, 1);
                    done.attacks += SentCommands(CommandId::SetCapitalShipsAttackTarget) - attacks;
                    return;
                }
            }
            if (lying != nullptr && view.distanceToTarget > kShipsDrawnDistance) {
                whole.MoveCursorTo(lyingAt);
                Wheel(true);
                continue;
            }
            // Further out, until the view can be drawn back no further.
            if (view.distanceToTarget <= last * 1.01f) break;
            last = view.distanceToTarget;
            whole.MoveCursorTo(kMiddle);
            Wheel(false);
        }
    }

    // What the player's sensors know of the well.
    const PlayerOrbitBodyInfo* KnowledgeOf(const Entity* body) const {
        const IOrbitBody* orbit = body->GetIOrbitBodyPtr();
        return orbit != nullptr ? orbit->GetPlayerOrbitBodyInfos().Get(localPlayer) : nullptr;
    }

    bool IsEnemyHeld(const Entity* body) const {
        const PlayerOrbitBodyInfo* info = KnowledgeOf(body);
        if (info == nullptr) return false;
        const int owner = info->lastDetectedPlayerOwnerIndex;
        return owner >= 0 && owner < PlayerSetup::MaxNormalPlayerCount && owner != localPlayer;
    }

    bool IsExplored(const Entity* body) const {
        const PlayerOrbitBodyInfo* info = KnowledgeOf(body);
        return info == nullptr || info->isExplored;
    }

    // The first step along the phase lanes towards the nearest well another player holds, as
    // far as the player knows, or else towards the nearest one not explored; null for none.
    Entity* NextHop(const Entity* from) const {
        for (const bool enemies : {true, false}) {
            std::vector<const Entity*> seen{from};
            std::vector<std::pair<const Entity*, Entity*>> queue;  // a body and the first step to it
            for (Entity* next : Neighbours(from)) queue.emplace_back(next, next);
            for (size_t i = 0; i < queue.size(); ++i) {
                const auto [body, first] = queue[i];
                if (std::find(seen.begin(), seen.end(), body) != seen.end()) continue;
                seen.push_back(body);
                if (IsRefused(first)) continue;
                if (enemies ? IsEnemyHeld(body) : !IsExplored(body)) return first;
                for (Entity* next : Neighbours(body)) queue.emplace_back(next, first);
            }
        }
        return nullptr;
    }

    // A well a right click could not send the fleet to is left alone for two minutes.
    bool IsRefused(const Entity* body) const {
        const int now = g_TimeSystem->GetGameTick();
        for (const auto& [well, tick] : refused) {
            if (well == body && now - tick < 2 * kMinute) return true;
        }
        return false;
    }

    static std::vector<Entity*> Neighbours(const Entity* body) {
        std::vector<Entity*> result;
        const IOrbitBody* orbit = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
        if (orbit == nullptr) return result;
        for (Entity* lane : orbit->GetPhaseLaneConnections()) {
            const IPlanetConnection* connection = lane != nullptr ? lane->GetIPlanetConnectionPtr() : nullptr;
            Entity* other = connection != nullptr ? connection->GetOtherEnd(body) : nullptr;
            if (other != nullptr) result.push_back(other);
        }
        return result;
    }

    static constexpr Point kMiddle{512, 340};
    // The fleet's hot-key group and its key, the digit 1.
    static constexpr int kFleetGroup = 1;
    static constexpr int kKeyFleetGroup = 0x02;
    // The frigate page's slots of the light and the long-range frigates (the races' build
    // lists name them third and fourth).
    static constexpr int kLightFrigateSlot = 2;
    static constexpr int kLongRangeFrigateSlot = 3;
    // Beyond this distance the ships of a well are folded into their planet's pips; nearer
    // than the second they are drawn wherever they lie on the screen.
    static constexpr float kShipsFoldedDistance = 30000.0f;
    static constexpr float kShipsDrawnDistance = 3000.0f;
    // The ships of a fleet that travels together lie this near each other.
    static constexpr float kFleetSpread = 3000.0f;
    // A view of a planet's well and its neighbours.
    static constexpr float kNeighbourhoodDistance = 1000000.0f;

    WholeGame& whole;
    int localPlayer;
    PlayerActions& done;
    // Where the fleet was last sent, and when.
    const Entity* destination = nullptr;
    int orderedAt = 0;
    // Wells a right click could not send the fleet to, and when.
    std::vector<std::pair<const Entity*, int>> refused;
};

// A game minute of the player's own: the research screen opened and closed by its key, more
// frigates asked for at the home world, and a turn of the commander every ten seconds of the
// game (every two while the fleet fights).
void PlayAMinute(WholeGame& whole, Commander& commander) {
    const int end = g_TimeSystem->GetGameTick() + kMinute;
    whole.Tap(kKeyF2);
    whole.Frames(5);
    whole.Tap(kKeyF2);
    commander.BuildFrigates();
    while (g_TimeSystem->GetGameTick() < end && GameOverDialog() == nullptr) {
        const bool fighting = commander.Turn();
        const int left = end - g_TimeSystem->GetGameTick();
        if (left > 0) whole.Ticks(std::min(left, fighting ? kTwoSeconds : kTenSeconds));
    }
}

// The research screen opened by its key: a click on its second tab shows that field, a click
// on the first shows it again, and a click on a subject the player can research queues it.
void ResearchByClicks(WholeGame& whole) {
    auto* screen = static_cast<ResearchScreen*>(g_HUD->GetChild(HUD::ChildResearchScreen));
    ASSERT_NE(screen, nullptr);
    whole.Tap(kKeyF2);
    whole.Frames(3);
    ASSERT_TRUE(screen->IsVisible());
    TabWindow& tabs = screen->GetTabWindow();
    ASSERT_GE(tabs.GetTabCount(), 2);
    ASSERT_TRUE(whole.Click(*tabs.GetTabButton(1)));
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
    ASSERT_TRUE(whole.Click(*tabs.GetTabButton(0)));
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
    ResearchTreeContentWindow* tree = screen->GetTree(screen->GetActiveField());
    ASSERT_NE(tree, nullptr);
    // Every subject's button lies, with a size, inside its block, and the block inside the
    // tree: a click on it reaches it. A block the race does not describe is not placed and
    // holds no subject.
    const auto inside = [](const Rectangle& inner, const Rectangle& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    ResearchSubjectButton* chosen = nullptr;
    int subjects = 0;
    for (int b = 0; b < tree->GetBlockCount(); ++b) {
        ResearchTreeContentWindow::ResearchSubjectBlockWindow& block = tree->GetBlock(b);
        const bool described = block.GetBlockInfo() != nullptr;
        if (described) {
            EXPECT_TRUE(inside(block.GetArea(), tree->GetArea())) << "block " << b;
        }
        for (int y = 0; y < ResearchTreeContentWindow::ResearchSubjectBlockWindow::kRows; ++y) {
            for (int x = 0; x < ResearchTreeContentWindow::ResearchSubjectBlockWindow::kColumns; ++x) {
                ResearchSubjectButton& cell = block.GetCell({x, y});
                if (cell.subject == nullptr) continue;
                ++subjects;
                EXPECT_TRUE(described) << "a subject in block " << b << ", which the race does not describe";
                const Rectangle& area = cell.GetArea();
                EXPECT_GT(area.right - area.left, 0);
                EXPECT_GT(area.bottom - area.top, 0);
                EXPECT_TRUE(inside(area, block.GetArea())) << "cell " << x << ", " << y;
                const IResearchSubject* part = cell.subject->GetIResearchSubjectPtr();
                if (chosen == nullptr && part != nullptr &&
                    part->GetUpgradeStatus(false, false, UISimulationContext::UI) ==
                        IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
                    chosen = &cell;
                }
            }
        }
    }
    EXPECT_GT(subjects, 0);
    // A subject the player can research now is queued by a click.
    if (chosen != nullptr) {
        IResearchSubject* part = chosen->subject->GetIResearchSubjectPtr();
        const int before = part->GetQueuedLevels(UISimulationContext::UI) + part->GetEffectiveLevel(false);
        ASSERT_TRUE(whole.Click(*chosen));
        whole.Ticks(20);
        EXPECT_GT(part->GetQueuedLevels(UISimulationContext::UI) + part->GetEffectiveLevel(false), before)
            << "a click on a subject queues it";
    }
    whole.Tap(kKeyF2);
    whole.Frames(3);
    EXPECT_FALSE(screen->IsVisible());
}

// From the main menu, by clicks, to the single-player setup screen's tab.
void OpenSinglePlayerTab(WholeGame& whole, int tab) {
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
    ASSERT_TRUE(whole.Click(*SetupScreen().tabWindow.GetTabButton(tab)));
    ASSERT_EQ(SetupScreen().tabWindow.GetActiveTabIndex(), tab);
}

// The lobby's start button, then frames until the loaded game runs with the HUD shown.
void StartFromTheLobby(WholeGame& whole) {
    SinglePlayerGameLobbyScreen& lobby = *TheGameSetup().singlePlayerLobby;
    ASSERT_TRUE(lobby.startGameButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    ASSERT_TRUE(g_HUD->IsVisible());
    EXPECT_TRUE(g_FrontEnd == nullptr || !g_FrontEnd->IsScreenOpenOrPending()) << "the front end was left";
}


// The escape menu's quit (or the game-over dialog's accept once the game is decided), then the
// statistics closed: the main menu, without a game.
void QuitToTheMainMenu(WholeGame& whole) {
    if (DialogWindow* over = GameOverDialog()) {
        ASSERT_TRUE(whole.Click(over->acceptButton));
        ASSERT_FALSE(over->IsVisible());
    } else {
        EscapeMenuScreen& menu = *g_HUD->GetEscapeMenu();
        whole.Tap(kKeyF10);
        ASSERT_TRUE(menu.IsVisible());
        ASSERT_NE(TabButtonOf(menu.tabWindow, menu.quitGame), nullptr);
        ASSERT_TRUE(whole.Click(*TabButtonOf(menu.tabWindow, menu.quitGame)));
        ASSERT_TRUE(whole.Click(menu.quitGame.quitGameButton));
    }
    whole.Frames(5);
    if (StatsScreen* stats = TheGame()->statsScreen; stats != nullptr && stats->IsVisible()) {
        ASSERT_TRUE(whole.Click(stats->GetTabWindow().closeButton));
        whole.Frames(5);
    }
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));
    EXPECT_FALSE(g_Game->IsGameCreated());
    EXPECT_FALSE(g_HUD->IsVisible());
    whole.ExpectNoFaults("quit");
}

// From the main menu to a new game on the four-player random galaxy with a quick start: the
// scenario picked by a click on its row, the three other slots made computer players by their
// menus, and the lobby's start.
void StartAFourPlayerGame(WholeGame& whole) {
    // The new-game tab: the play button waits for a scenario; a click on its row picks it.
    ASSERT_NO_FATAL_FAILURE(OpenSinglePlayerTab(whole, kNewGameTab));
    SinglePlayerNewGameContentWindow& newGame = SetupScreen().newGame;
    GalaxySetupWindow& picker = newGame.galaxySetupWindow;
    ASSERT_NO_FATAL_FAILURE(PickScenarioByClicks(whole, picker, u"Random4Players"));
    ASSERT_NE(picker.GetSelectedScenarioFileName(), nullptr);
    EXPECT_EQ(std::u16string(picker.GetSelectedScenarioFileName()), u"Random4Players");
    ASSERT_TRUE(newGame.playNewGameButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(newGame.playNewGameButton));
    whole.Frames(5);
    ASSERT_TRUE(Shows(SinglePlayerGameLobbyScreen::kScreenIndex));
    whole.ExpectNoFaults("new game");

    // The lobby: the player's slot and three computer players, whose menus the clicks set.
    SinglePlayerGameLobbyScreen& lobby = *TheGameSetup().singlePlayerLobby;
    PlayerSetup& players = TheGameSetup().playerSetup;
    const int local = players.FindLocalSlotIndex();
    ASSERT_NE(local, -1);
    EXPECT_EQ(players.slots[local].status, PlayerSetupSlotStatus::Human);
    int computers = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == local || players.slots[i].status == PlayerSetupSlotStatus::Closed) continue;
        PlayerSetupWindow::PlayerWindowGroup& group = lobby.playerSetupWindow.rows[i];
        // The status menu steps to a computer player.
        for (int step = 0; step < PlayerSetupSlotStatus::Count && players.slots[i].status != PlayerSetupSlotStatus::AI;
             ++step) {
            ASSERT_TRUE(whole.Click(group.statusButton)) << "slot " << i;
        }
        ASSERT_EQ(players.slots[i].status, PlayerSetupSlotStatus::AI) << "slot " << i;
        // A first game against easy computer players: the difficulty menu steps round to it.
        const int difficulty = players.slots[i].aiDifficulty;
        ASSERT_TRUE(whole.Click(group.aiDifficultyButton)) << "slot " << i;
        EXPECT_NE(players.slots[i].aiDifficulty, difficulty) << "slot " << i;
        for (int step = 0; step < PlayerAIDifficulty::Count && players.slots[i].aiDifficulty != PlayerAIDifficulty::Easy;
             ++step) {
            ASSERT_TRUE(whole.Click(group.aiDifficultyButton)) << "slot " << i;
        }
        ASSERT_EQ(players.slots[i].aiDifficulty, PlayerAIDifficulty::Easy) << "slot " << i;
        for (int step = 0; step < computers; ++step) ASSERT_TRUE(whole.Click(group.aiStyleButton)) << "slot " << i;
        ++computers;
    }
    ASSERT_EQ(computers, 3);
    // The game options keep their first choice, a quick start: the home worlds hold armed
    // frigates besides the unarmed ones.
    EXPECT_TRUE(TheGameSetup().galaxySetup.gameOptions.useQuickStart);
    whole.ExpectNoFaults("lobby");
    ASSERT_NO_FATAL_FAILURE(StartFromTheLobby(whole));
    whole.ExpectNoFaults("game start");

}

TEST(WholeGameTest, TheFrontEndIsReachedAndLeftByClicksWithoutAReport) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    ASSERT_NE(g_FrontEnd, nullptr);

    // The opening picture, then the main menu.
    whole.Frames(120);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));
    whole.ExpectNoFaults("main menu");

    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->singlePlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
    whole.ExpectNoFaults("single-player setup");

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
    EXPECT_EQ(whole.CountMeshesLeft(), 0);
}

// A new game on the four-player random galaxy with a quick start: the player against three
// easy computer players, 12 game minutes of play by mouse and keys (three computer players
// that go for the weakest take a lone home world in under 20), a save in the text form and one
// in the binary form through the escape menu, a quit to the front end, the binary save loaded
// from the saved-games tab (its state the one saved) and 5 more minutes, then the quit and the
// shut-down. The player gathers the armed ships by a band box into a hot-key group, sends them
// by right clicks from well to well along the phase lanes towards the computer players, and
// attacks what they meet by a right click on it: in the first stretch already the player's own
// clicks select, move and attack.
TEST(WholeGameTest, ASinglePlayerGameIsPlayedSavedLoadedAndQuitThroughTheScreens) {
    // The simulation's loops run on this thread: the game is the same with any number of
    // workers, and a long game leaves the processors to the tests run beside it.
    struct OneWorker {
        OneWorker() : saved(ParallelLoop::GetWorkerCount()) { ParallelLoop::SetWorkerCount(1); }
        ~OneWorker() { ParallelLoop::SetWorkerCount(saved); }
        int saved;
    } oneWorker;
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.ExpectNoFaults("start-up");
    whole.Frames(120);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));

    ASSERT_NO_FATAL_FAILURE(StartAFourPlayerGame(whole));
    ASSERT_NO_FATAL_FAILURE(ResearchByClicks(whole));
    whole.ExpectNoFaults("research");

    const int localPlayer = g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex();
    PlayerActions done;
    Commander commander(whole, localPlayer, done);
    for (int minute = 0; minute < kFirstStretchMinutes; ++minute) {
        ASSERT_NO_FATAL_FAILURE(PlayAMinute(whole, commander));
        whole.ExpectNoFaults("game");
    }
    std::printf("minute %d: %d selections, %d moves, %d attacks, %d frigates asked for\n", kFirstStretchMinutes,
                done.selections, done.moves, done.attacks, done.builds);
    EXPECT_GE(done.selections, 1);
    EXPECT_GE(done.moves, 1);
    EXPECT_GE(done.attacks, 1);
    // The fighting is in the players' statistics: hull damage done (15) and taken (16).
    {
        float dealt = 0.0f, taken = 0.0f;
        const PlayerSystem& players = *g_Game->GetGalaxy().GetPlayerSystem();
        for (Entity* player : players.allPlayers) {
            IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
            if (part == nullptr) continue;
            dealt += part->GetStats().playerMiscStats.values[15];
            taken += part->GetStats().playerMiscStats.values[16];
        }
        EXPECT_GT(dealt, 0.0f);
        EXPECT_GT(taken, 0.0f);
    }

    // A save in each form through the escape menu, opened by its key: a name typed, the
    // save button clicked.
    EscapeMenuScreen& menu = *g_HUD->GetEscapeMenu();
    int savedTick = -1;
    for (const auto& [name, format] : {std::pair<std::u16string, int>{u"WholeGameText", 0}, {u"WholeGameBinary", 1}}) {
        g_Settings->SetInt(kSavedGameFileFormat, format);
        whole.Tap(kKeyF10);
        ASSERT_TRUE(menu.IsVisible());
        ASSERT_NE(TabButtonOf(menu.tabWindow, menu.saveGame), nullptr);
        ASSERT_TRUE(whole.Click(*TabButtonOf(menu.tabWindow, menu.saveGame)));
        ASSERT_TRUE(whole.TypeKeys(menu.saveGame.fileNameTextEntry.textEntry, name));
        ASSERT_TRUE(menu.saveGame.saveButton.IsEnabledInTree());
        ASSERT_TRUE(whole.Click(menu.saveGame.saveButton));
        // The game stands while the menu is shown.
        savedTick = g_TimeSystem->GetGameTick();
        whole.Frames(2);
        EXPECT_FALSE(menu.IsVisible()) << "a save closes the menu";
        FixedString<260> path;
        GameSaveSystem::GetFullFileName(path.GetBuffer(), name.c_str(), GameSaveType::SinglePlayer, false);
        EXPECT_TRUE(FileSystem::Exists(path.CStr())) << StringConvert::ToUtf8(name);
        whole.ExpectNoFaults("save");
    }

    // The quit, through the statistics, to the main menu.
    ASSERT_NO_FATAL_FAILURE(QuitToTheMainMenu(whole));

    // The binary save, loaded from the saved-games tab, through the lobby.
    ASSERT_NO_FATAL_FAILURE(OpenSinglePlayerTab(whole, kSavedGamesTab));
    SinglePlayerLoadSavedGameContentWindow& saves = SetupScreen().loadSavedGame;
    TextList& files = saves.fileNameList.fileNameList;
    int row = -1;
    for (int i = 0; i < files.GetItemCount(); ++i) {
        if (std::u16string(files.GetItem(i).text.CStr()) == u"WholeGameBinary") row = i;
    }
    ASSERT_NE(row, -1) << "the save is listed";
    ASSERT_TRUE(whole.ClickItem(files, row));
    ASSERT_EQ(std::u16string(saves.fileNameList.GetSelectedFileName()), u"WholeGameBinary");
    ASSERT_TRUE(saves.loadButton.IsEnabledInTree());
    ASSERT_TRUE(whole.Click(saves.loadButton));
    whole.Frames(5);
    ASSERT_TRUE(Shows(SinglePlayerGameLobbyScreen::kScreenIndex));
    whole.ExpectNoFaults("load");
    ASSERT_NO_FATAL_FAILURE(StartFromTheLobby(whole));
    EXPECT_EQ(g_TimeSystem->GetGameTick(), savedTick);
    whole.ExpectNoFaults("loaded game start");
    // The loaded game's entities are new: the commander starts afresh. The computer players
    // may decide the game before the stretch ends: the game-over dialog then waits for the
    // player.
    Commander afterLoad(whole, localPlayer, done);
    for (int minute = 0; minute < kSecondStretchMinutes && GameOverDialog() == nullptr; ++minute) {
        ASSERT_NO_FATAL_FAILURE(PlayAMinute(whole, afterLoad));
        whole.ExpectNoFaults("loaded game");
    }
    ASSERT_NO_FATAL_FAILURE(QuitToTheMainMenu(whole));
    std::printf("minute %d: %d selections, %d moves, %d attacks, %d frigates asked for\n",
                kFirstStretchMinutes + kSecondStretchMinutes, done.selections, done.moves, done.attacks, done.builds);

    whole.Shutdown();
    whole.ExpectNoFaults("shut-down");
    EXPECT_EQ(whole.CountWindowsLeft(), 0);
    EXPECT_EQ(whole.CountMeshesLeft(), 0);
}

}  // namespace
}  // namespace Zorv::Testing

