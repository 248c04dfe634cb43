/*
 * Builds an ability from its definition, saves and loads its state and sums that state into a
 * checksum. The constructor hands one definition to the entity, ability and HUD bases. Read and
 * Write go through the same keys in the same order, so a change to one needs the same change in
 * the other. ComputeCheckSum covers the same seven values, and the two queues take part in
 * neither.
 */
#include "game/entity/types/abilities/ability.h"

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/abilities/ability_def.h"

namespace Zorv {

// A null definition is accepted: the ability and HUD bases then get null instead of the address of
// a member.
Ability::Ability(const AbilityDef* def)
    : Entity(def),
      IAbility(this, def != nullptr ? &def->abilityDef : nullptr),
      IHUD(def != nullptr ? &def->hudDef : nullptr) {}

void Ability::Read(Archive& archive) {
    ArchiveReader io(archive);
    // Both pointers are cleared before the read, so no entity from the earlier state can linger.
    m_owner = nullptr;
    target = nullptr;
    ArchivableEntityPtr owner(u"entityID", &m_owner);
    io.Object(u"owner", owner);
    ArchivableEntityPtr aimed(u"entityID", &target);
    io.Object(u"target", aimed);
    io.Int(u"level", level);
    io.Bool(u"isAutoCastEnabled", isAutoCastEnabled);
    io.Float(u"cooldownRecoveryPerc", cooldownRecoveryPerc);
    io.Int(u"lastCooldownRecoveryTick", lastCooldownRecoveryTick);
    io.Vec3(u"offset", offset);
    // Changes still queued belong to the state being replaced and must not run on the loaded one.
    queuedLevelChanges.Clear();
    queuedAutoCastSettings.Clear();
}

void Ability::Write(Archive& archive) {
    ArchiveWriter io(archive);
    const Entity* const owner = m_owner;
    ArchivableEntityPtr ownerRef(u"entityID", &owner);
    io.Object(u"owner", ownerRef);
    const Entity* const aimed = target;
    ArchivableEntityPtr targetRef(u"entityID", &aimed);
    io.Object(u"target", targetRef);
    io.Int(u"level", level);
    io.Bool(u"isAutoCastEnabled", isAutoCastEnabled);
    io.Float(u"cooldownRecoveryPerc", cooldownRecoveryPerc);
    io.Int(u"lastCooldownRecoveryTick", lastCooldownRecoveryTick);
    io.Vec3(u"offset", offset);
}

uint32_t Ability::ComputeCheckSum() const {
    // Terms are added as unsigned values, so overflow wraps: a level of -1 adds 0xFFFFFFFF, which
    // lowers the sum by one.
    uint32_t sum = m_owner != nullptr ? static_cast<uint32_t>(m_owner->GetEntityID()) : 0u;
    sum += target != nullptr ? static_cast<uint32_t>(target->GetEntityID()) : 0u;
    const float words[3] = {offset.x, offset.y, offset.z};
    sum += CheckSum::Fletcher32(words, 3);
    sum += CheckSum::Fletcher32(cooldownRecoveryPerc);
    sum += isAutoCastEnabled ? 1u : 0u;
    sum += static_cast<uint32_t>(level);
    sum += static_cast<uint32_t>(lastCooldownRecoveryTick);
    return sum;
}

}  // namespace Zorv
