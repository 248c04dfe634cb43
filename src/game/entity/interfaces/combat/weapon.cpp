/*
 * Saves, loads and checksums a weapon's changing state. Reading and writing use the same keys in
 * the same order, so a change to one needs the same change in the other. The definition pointer is
 * in neither, so loading leaves m_def as it was.
 */
#include "game/entity/interfaces/combat/weapon.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"

namespace Zorv {

void IWeapon::ReadContents(Archive& archive) {
    ArchivableEntityPtr owner(u"entityID", &m_pOwner);
    archive.ReadObject(u"owner", owner);
    ArchiveReader io(archive);
    io.FixedArray(u"bankCount", banks, [](auto& each, BankInfo& bank) { each.Object(u"bank", bank); });
    archive.ReadFloat(u"RandomTimeOffset", randomTimeOffset);
}

void IWeapon::WriteContents(Archive& archive) const {
    const Entity* const source = m_pOwner;
    ArchivableEntityPtr owner(u"entityID", &source);
    archive.WriteObject(u"owner", owner);
    archive.WriteInt(u"bankCount", static_cast<int>(banks.size()));
    // The cast is needed because BankInfo's write method is not const, though it only hands
    // lastFireTime to the archive.
    for (const BankInfo& bank : banks) archive.WriteObject(u"bank", const_cast<BankInfo&>(bank));
    archive.WriteFloat(u"RandomTimeOffset", randomTimeOffset);
}

uint32_t IWeapon::GetCheckSum() const {
    uint32_t sum = m_pOwner != nullptr ? static_cast<uint32_t>(m_pOwner->GetEntityID()) : 0u;
    for (const BankInfo& bank : banks) sum += CheckSum::Fletcher32(bank.lastFireTime);
    return sum + CheckSum::Fletcher32(randomTimeOffset);
}

void IWeapon::CheckOwnerAfterLoad() {
    if (m_pOwner == nullptr || m_pOwner->GetIWeaponOwnerPtr() != nullptr) return;
    ZV_ASSERT_MSG(false, u"m_pOwner->GetIWeaponOwnerPtr() != NULL");
    // Without an owner, Fire returns false at once and GetCooldownTime leaves out research and
    // buffs.
    m_pOwner = nullptr;
}

}  // namespace Zorv
