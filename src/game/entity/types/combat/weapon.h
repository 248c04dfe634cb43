// The weapon entity: one weapon of one armed entity, with its saved record and checksum.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/weapon.h"

namespace Zorv {

class WeaponDef;

class Weapon : public Entity, public IArchive, public ICheckSum, public IWeapon {
public:
    explicit Weapon(const WeaponDef* def);
    ~Weapon() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(Weapon, IWeapon)

    void Read(Archive& archive) override { IWeapon::ReadContents(archive); }
    void Write(Archive& archive) override { IWeapon::WriteContents(archive); }
    uint32_t ComputeCheckSum() const override { return IWeapon::GetCheckSum(); }
    // Weapons print no line of their own into the synchronisation log.
    void PrintCheckSum(File*) const override {}
};

}  // namespace Zorv
