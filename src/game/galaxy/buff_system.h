// The galaxy's buff bookkeeping: the entities that carry buffs, those whose containers hold
// buffs added since the last created-entities pass, the commit of those buffs in that pass,
// the buff pass every 50 ticks and the removal of released buffs and of references to
// released entities.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class BuffSystem {
public:
    // The time step of one buff pass, in game seconds (the pass runs every 50 ticks).
    static constexpr float kUpdateTimeStep = 0.5f;

    explicit BuffSystem(Galaxy* galaxy) : m_pGalaxy(galaxy) {}
    BuffSystem(const BuffSystem&) = delete;
    BuffSystem& operator=(const BuffSystem&) = delete;

    // A registered entity with a buff container takes part in the buff passes.
    void OnEntityAdded(Entity* entity);
    // A released buff leaves its owner's container; a released entity leaves the lists and
    // every buff that named it as spawner or target forgets it.
    void OnEntityReleased(Entity* entity);

    // A container going away leaves both lists (whether or not its entity was released).
    void OnContainerDestroyed(Entity* owner);
    // Called by AddBuff: the owner's added buffs are committed in the next created-entities pass.
    void AddContainerWithAddedBuffs(Entity* owner);
    // The created-entities step: every listed owner, in the order it was listed, commits.
    void CommitAddedBuffs();
    // The buff pass: every registered container whose owner is not dead, in registration order.
    void Update(float timeStep = kUpdateTimeStep);
    // After a saved game was read and its references resolved: wrong references are dropped
    // and every container's modifiers are computed again.
    void OnSavedGameRead();

    const Galaxy::EntityList& GetContainers() const { return m_buffContainers; }
    const Galaxy::EntityList& GetContainersWithAddedBuffs() const { return buffContainersWithAddedBuffs; }

private:
    void RemoveContainer(Entity* entity);

    Galaxy* m_pGalaxy;
    Galaxy::EntityList m_buffContainers;
    // Where each container stands in that list: every released or destroyed entity leaves
    // it, most of them (weapons, debris) without being listed.
    ListPositions<Galaxy::EntityList> containerPositions;
    // The same list as an array, and a mark for each of its containers that holds buffs: the
    // buff pass finds those side by side and visits only them (a container without buffs
    // does nothing in the pass, and none gains a buff during it: added buffs are committed at
    // the created-entities pass).
    ListArray<Galaxy::EntityList> containerArray;
    std::vector<uint8_t> holdsBuffs;
    Galaxy::EntityList buffContainersWithAddedBuffs;
};

}  // namespace Zorv
