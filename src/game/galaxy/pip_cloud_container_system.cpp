/*
 * Rebuilds the pip clouds from the galaxy's present entities, so that what a cloud holds is only
 * as old as the last Update. CreateHyperspaceNode has to come first, because the last stage of
 * Update fills the clouds of that node and asserts that it exists. Only the node pointer goes
 * through ReadContents and WriteContents; the clouds themselves are left to the next Update.
 */
#include "game/galaxy/pip_cloud_container_system.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Gives null both for a null entity and for one without a cloud container, so callers need a
// single test.
PipCloudContainer* ContainerOf(Entity* entity) {
    IPipCloudContainer* part = entity != nullptr ? entity->GetIPipCloudContainerPtr() : nullptr;
    return part != nullptr ? &part->GetPipCloudContainer() : nullptr;
}

// The galaxy's orbit bodies: its stars, then its planets.
template <class F>
void ForEachOrbitBody(const Galaxy& galaxy, F&& f) {
    for (EntityType::Enum type : {EntityType::Star, EntityType::Planet}) {
        for (Entity* body : galaxy.GetEntityListOfType(type)) f(body);
    }
}

}  // namespace

void PipCloudContainerSystem::CreateHyperspaceNode(const EntityDefName& nodeDefName) {
    ZV_ASSERT_MSG(hyperspaceNode == nullptr, u"hyperspaceNode == 0");
    // Past the assert, a repeated call keeps the existing node and creates nothing.
    if (hyperspaceNode != nullptr || galaxy == nullptr) return;
    hyperspaceNode = galaxy->CreateEntity(nodeDefName);
    if (PipCloudContainer* container = ContainerOf(hyperspaceNode)) container->CreatePipClouds(*galaxy, nullptr);
    if (IEmpireWindowNode* node = hyperspaceNode != nullptr ? hyperspaceNode->GetIEmpireWindowNodePtr() : nullptr) {
        node->isHyperspaceNode = true;
    }
    // Comes last, so the node already has its clouds and its hyperspace mark when the created
    // entities are processed.
    galaxy->ProcessCreatedEntities();
}

void PipCloudContainerSystem::Update(bool everythingVisible, const EntityList& shipsInHyperspace) {
    if (galaxy == nullptr) return;
    // All bodies are cleared before any is filled: a star is filled in two passes below, and a
    // body that is no longer detected would otherwise keep its old pips.
    ForEachOrbitBody(*galaxy, [](Entity* body) {
        if (PipCloudContainer* container = ContainerOf(body)) container->ClearPipClouds();
    });
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const Entity* activePlayer = active >= 0 && active < 10 ? players->GetPlayer(active) : nullptr;
    const IPlayer* player = activePlayer != nullptr ? activePlayer->GetIPlayerPtr() : nullptr;

    if (active != -1) {
        for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) {
            PipCloudContainer* container = ContainerOf(star);
            const IParent* parent = star->GetIParentPtr();
            if (container == nullptr || parent == nullptr) continue;
            // Planets go in whether or not they are detected; an active player index is enough.
            for (Entity* planet : parent->GetPlanets()) container->AddEntity(planet, true);
        }
    }
    if (player != nullptr) {
        auto addChildren = [](Entity* body) {
            PipCloudContainer* container = ContainerOf(body);
            const IParent* parent = body != nullptr ? body->GetIParentPtr() : nullptr;
            if (container == nullptr || parent == nullptr) return;
            for (Entity* child : parent->GetChildren()) {
                // The star pass above has handled the planets; without this test a star's planets
                // could be added twice.
                if (child->GetIPlanetPtr() == nullptr) container->AddEntity(child, true);
            }
        };
        if (everythingVisible) {
            ForEachOrbitBody(*galaxy, addChildren);
        } else {
            for (Entity* body : player->GetEntities().detectedOrbitBodies) addChildren(body);
        }
    }
    ZV_ASSERT_MSG(hyperspaceNode != nullptr, u"hyperspaceNode != 0");
    PipCloudContainer* node = ContainerOf(hyperspaceNode);
    if (node == nullptr) return;
    // Cleared before the player test, so without a local player the node ends up empty and shows
    // no ships from an earlier update.
    node->ClearPipClouds();
    if (player == nullptr) return;
    if (everythingVisible) {
        for (Entity* ship : shipsInHyperspace) node->AddEntity(ship, false);
    } else {
        for (Entity* ship : player->GetEntities().detectedShips) node->AddEntity(ship, false);
    }
}

void PipCloudContainerSystem::ReadContents(Archive& archive) {
    ArchivableEntityPtr(u"hyperspaceNode", &hyperspaceNode).ReadContents(archive);
}

void PipCloudContainerSystem::WriteContents(Archive& archive) {
    const Entity* const node = hyperspaceNode;
    ArchivableEntityPtr(u"hyperspaceNode", &node).WriteContents(archive);
}

}  // namespace Zorv
