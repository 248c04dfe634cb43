/*
 * Runs one-shot interface actions for tutorial scripts: each Update marks its state done and then
 * makes a single attempt, so a missing interface, player or matching entity does not hold a script
 * up. The states that need a particular entity share one walk over the planets and hand it a
 * visitor that tests the definition and acts on a match. The others go straight to the selection
 * face, the screens, the empire window or the settings, and skip the call when the pointer is
 * null. Nothing is retried, so whatever a state looks for must exist by the time its turn comes.
 */
#include "game/galaxy/galaxy_tutorial_interface_states.h"

#include <functional>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ping.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial_action_states.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/core/hud_focus_screens.h"
#include "game/core/user_selection_face.h"

namespace Zorv {

namespace {

// Tolerates a null entity and an entity without a definition. An empty name gets no special
// treatment, unlike in the planet filter below: it is compared like any other.
bool HasDefinition(const Entity* entity, const EntityDefName& name) {
    return entity != nullptr && entity->GetDef() != nullptr && entity->GetDef()->name == name;
}

// Walks the candidates of every planet of the definition (every planet for an empty one), in
// the galaxy's order: the player's entities in the planet's gravity well (none for player -1),
// then the planet itself when the player owns it. The visitor answers whether to go on with
// the next candidate of the same planet; the walk stops when the visitor sets stop.
void ForEachCandidate(int player, const EntityDefName& planetDef,
                      const std::function<bool(Entity* candidate, bool& stop)>& visit) {
    Galaxy* galaxy = GetTutorialGalaxy();
    if (galaxy == nullptr) return;
    // A copy: what a visitor does may change the galaxy's lists.
    const Galaxy::EntityList planets = galaxy->GetEntityListOfType(EntityType::Planet);
    bool stop = false;
    for (Entity* planet : planets) {
        if (planet == nullptr) continue;
        if (planetDef.IsValid() && !HasDefinition(planet, planetDef)) continue;
        Galaxy::EntityList candidates;
        if (player != -1) candidates = TutorialLookups::PlayerEntitiesAtPlanet(*galaxy, planet, player);
        // The planet goes in last, so an entity of the same definition in its gravity well is
        // visited before it. For player -1 the list is still empty here, and an unowned planet
        // becomes its own sole candidate.
        if (GetPlayerOwnerIndex(planet) == player) candidates.PushBack(planet);
        for (Entity* candidate : candidates) {
            if (candidate == nullptr) continue;
            // A visitor that returns false with stop unset ends this planet alone and the walk
            // moves on to the next; stop set ends the whole walk at the check below, whatever was
            // returned.
            if (!visit(candidate, stop) || stop) break;
        }
        if (stop) return;
    }
}

}  // namespace

void ForceClearSelectionTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (IUserSelectionFace* face = GetUserSelectionFace()) face->SelectOnly(nullptr);
}

void ForceSelectEntityIfNecessaryTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    IUserSelectionFace* face = GetUserSelectionFace();
    if (face == nullptr) return;
    ForEachCandidate(player, planetDef, [this, face](Entity* candidate, bool& stop) {
        // A match that is already selected is passed over, not taken as the answer: with A
        // selected and B not, the walk goes past A and B becomes the sole selection.
        if (!HasDefinition(candidate, childDef) || face->IsSelected(candidate)) return true;
        face->SelectOnly(candidate);
        stop = true;
        return false;
    });
}

void ForceFocusOnPlanetChildGalaxyTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    ForEachCandidate(player, planetDef, [this](Entity* candidate, bool& stop) {
        if (!HasDefinition(candidate, childDef)) return true;
        if (IUserSelectionFace* face = GetUserSelectionFace()) face->FocusCameraOnEntity(0, candidate);
        // As the user interface's zoom steps leave it: the distance, no zoom under way.
        CameraController& controller = g_CameraSystem.GetCameraController(0);
        // Written after the focus call, so that these are the values that stand. They are set even
        // without a selection face.
        controller.distanceToTarget = distance;
        controller.zoomSpeed = 0.0f;
        stop = true;
        return false;
    });
}

void ForcePingEntityTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    // The visitor leaves stop alone, so the walk carries on after a match: three planets with two
    // matching entities each give three pings, not six.
    ForEachCandidate(player, planetDef, [this](Entity* candidate, bool&) {
        if (!HasDefinition(candidate, entityDef)) return true;
        IPing* ping = candidate->GetIPingPtr();
        ZV_ASSERT_MSG(ping != nullptr, u"(*iPing)->GetIPingPtr() != NULL");
        if (ping != nullptr) ping->Ping(nullptr, candidate, true);
        // One entity per planet.
        return false;
    });
}

void ForceExpandEmpireWindowPlanetGalaxyTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    Galaxy* galaxy = GetTutorialGalaxy();
    Entity* player = galaxy != nullptr ? galaxy->GetPlayerSystem()->GetActivePlayer() : nullptr;
    IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    // The empty test has to come before Begin() is dereferenced, since an empty list has no first
    // planet.
    if (part == nullptr || part->GetEntities().ownedPlanets.IsEmpty()) return;
    Entity* planet = *part->GetEntities().ownedPlanets.Begin();
    if (IEmpireWindow* row = planet != nullptr ? planet->GetIEmpireWindowPtr() : nullptr) row->rows[0].areChildrenVisible = true;
}

void ForceOpenResearchScreenTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (IHUDFocusScreens* screens = GetHUDFocusScreens()) screens->OpenResearchScreen(tab);
}

void ForceOpenDiplomacyScreenTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (IHUDFocusScreens* screens = GetHUDFocusScreens()) screens->OpenPlayerScreen(player);
}

void ForceOpenPactsScreenTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (IHUDFocusScreens* screens = GetHUDFocusScreens()) screens->OpenPlayerScreen(player);
    // Set after the player screen is opened: opening puts every tab on its overview, so the
    // reverse order would lose the pacts page.
    if (ITutorialScreens* screens = GetTutorialScreens()) screens->SetPlayerTabManagingPacts(player);
}

void ForceOpenPiratesScreenTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (IHUDFocusScreens* screens = GetHUDFocusScreens()) {
        // Closing comes first, so that it cannot take away the NPC screen shown next.
        screens->CloseAllScreens();
        screens->ShowNPCScreen(IHUDFocusScreens::PirateTab);
    }
}

void ForceCloseResearchWindowTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (ITutorialScreens* screens = GetTutorialScreens()) screens->CloseResearchScreen();
}

void ForceActionGridTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    IUserSelectionFace* face = GetUserSelectionFace();
    if (face == nullptr) return;
    ZV_ASSERT_MSG(face->IsActionGridStateValid(gridState), u"IsActionGridStateValid(state)");
    face->SetActionGridState(gridState);
}

void ForceSettingBoolTutorialState::Update(const GalaxyTutorial::Events&) {
    isDone = true;
    if (g_Settings != nullptr) g_Settings->SetBool(setting, value);
}

}  // namespace Zorv
