/*
 * Keeps the list of entities that have a buff container and steps those containers on each update,
 * passing over empty ones and dead owners. The list, its position index and its array form are
 * changed together. Owners with newly added buffs wait in a second list until CommitAddedBuffs
 * empties it. When an entity is released, it leaves both lists and the buffs that point to it are
 * cleared of it.
 */
#include "game/galaxy/buff_system.h"

#include "engine/core/parallel_loop.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"

namespace Zorv {

void BuffSystem::OnEntityAdded(Entity* entity) {
    // The galaxy registers each entity once.
    if (entity != nullptr && entity->GetIBuffContainerPtr() != nullptr) {
        // Read before the push, because the array is told the count from before the change; read
        // afterwards, it would already include this entry.
        const uint32_t before = m_buffContainers.GetChangeCount();
        containerPositions.PushBack(m_buffContainers, entity);
        containerArray.Pushed(m_buffContainers, before, entity);
    }
}

void BuffSystem::OnEntityReleased(Entity* entity) {
    if (entity == nullptr) return;
    if (IBuff* buff = entity->GetIBuffPtr()) {
        // A buff detached already (its owner removed all buffs silently) is in no container.
        Entity* owner = buff->owner;
        IBuffContainer* container = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
        if (container != nullptr) container->RemoveBuff(entity);
    }
    // Runs for whatever entity is released, with or without a container, so removing one that is
    // not listed has to be harmless.
    RemoveContainer(entity);
    buffContainersWithAddedBuffs.RemoveIfPresent(entity);
    if (m_pGalaxy == nullptr) return;
    // A buff can outlive its spawner or target, so pointers to the released entity are nulled here
    // rather than left dangling.
    for (Entity* other : m_pGalaxy->GetEntityListOfType(EntityType::Buff)) {
        IBuff* buff = other->GetIBuffPtr();
        if (buff == nullptr) continue;
        if (buff->firstSpawner == entity) buff->firstSpawner = nullptr;
        if (buff->lastSpawner == entity) buff->lastSpawner = nullptr;
        if (buff->target == entity) buff->target = nullptr;
    }
    // Buffs created in this update are not listed by type yet.
    for (Entity* other : m_pGalaxy->GetCreatedEntities()) {
        IBuff* buff = other->GetIBuffPtr();
        if (buff == nullptr) continue;
        if (buff->firstSpawner == entity) buff->firstSpawner = nullptr;
        if (buff->lastSpawner == entity) buff->lastSpawner = nullptr;
        if (buff->target == entity) buff->target = nullptr;
    }
}

void BuffSystem::RemoveContainer(Entity* entity) {
    const uint32_t before = m_buffContainers.GetChangeCount();
    containerPositions.Remove(m_buffContainers, entity);
    containerArray.Removed(m_buffContainers, before, entity);
}

// Works from the owner's pointer alone and does not ask for its container part, which is going
// away.
void BuffSystem::OnContainerDestroyed(Entity* owner) {
    RemoveContainer(owner);
    buffContainersWithAddedBuffs.RemoveIfPresent(owner);
}

void BuffSystem::AddContainerWithAddedBuffs(Entity* owner) {
    // An owner given several buffs before the next commit is listed once and so committed once.
    if (owner != nullptr) buffContainersWithAddedBuffs.AddUnique(owner);
}

void BuffSystem::CommitAddedBuffs() {
    // A commit may add further buffs (none today); those wait for the next pass.
    Galaxy::EntityList owners;
    // The swap leaves the member list empty, so the loop walks a list that nothing else changes.
    // With A and B queued, a commit of A that queues C still visits just A and B; C stays in the
    // member list.
    owners.Swap(buffContainersWithAddedBuffs);
    for (Entity* owner : owners) {
        if (IBuffContainer* container = owner->GetIBuffContainerPtr()) container->CommitAddedBuffs();
    }
}

void BuffSystem::Update(float timeStep) {
    // No entity joins or leaves the galaxy during the pass: both happen at its processing
    // points, so the list stays as it is while it is walked.
    const std::vector<Entity*>& containers = containerArray.Get(m_buffContainers);
    const int count = static_cast<int>(containers.size());
    // Sized before the loop, as growing it from parallel iterations would move the storage under
    // the others. Each iteration writes its own element only.
    holdsBuffs.resize(containers.size());
    ParallelLoop::For(count, [this, &containers](int i) {
        const IBuffContainer* container = containers[static_cast<size_t>(i)]->GetIBuffContainerPtr();
        holdsBuffs[static_cast<size_t>(i)] = container != nullptr && !container->GetBuffs().IsEmpty() ? 1 : 0;
    });
#ifndef NDEBUG
    const uint32_t changes = m_buffContainers.GetChangeCount();
#endif
    // The updates run one after another in list order, since a container's step may reach beyond
    // its own entity. The flags date from before the first step, so a container flagged 0 is
    // skipped even if it gained a buff since; the debug assertion checks that this has not
    // happened.
    for (int i = 0; i < count; ++i) {
        Entity* entity = containers[static_cast<size_t>(i)];
        if (holdsBuffs[static_cast<size_t>(i)] == 0) {
#ifndef NDEBUG
            const IBuffContainer* container = entity->GetIBuffContainerPtr();
            ZV_ASSERT_MSG(container == nullptr || container->GetBuffs().IsEmpty(), u"a container told without buffs has none");
#endif
            continue;
        }
        const IDamage* damage = entity->GetIDamagePtr();
        if (damage != nullptr && damage->IsDead) continue;
        if (IBuffContainer* container = entity->GetIBuffContainerPtr()) container->Update(timeStep);
    }
#ifndef NDEBUG
    ZV_ASSERT_MSG(m_buffContainers.GetChangeCount() == changes, u"the buff containers' list keeps its shape during the pass");
#endif
}

void BuffSystem::OnSavedGameRead() {
    if (m_pGalaxy != nullptr) {
        for (Entity* entity : m_pGalaxy->GetEntityListOfType(EntityType::Buff)) {
            if (IBuff* buff = entity->GetIBuffPtr()) buff->ValidateReferences();
        }
    }
    // Modifiers are recomputed last, after the buffs and then the container have validated their
    // references, so that they do not rest on unchecked ones.
    for (Entity* entity : m_buffContainers) {
        if (IBuffContainer* container = entity->GetIBuffContainerPtr()) {
            container->ValidateReferences();
            container->RecomputeModifiers(false);
        }
    }
}

}  // namespace Zorv
