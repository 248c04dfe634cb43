// The weapon section of an armed entity type: up to five weapons, how the entity lines up for
// combat and how many targets each bank engages; plus the values derived from the weapons.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "game/entity/interfaces/combat/weapon_definition.h"
#include "game/entity/support/definition_keys.h"

namespace Zorv {

struct FiringAlignmentType {
    enum Enum : int { Invalid = -1, Default = 0, BroadSide, TiltForward, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IWeaponOwnerDefinition : public Archivable {
public:
    static constexpr int kMaxWeapons = 5;
    static constexpr int kNumBanks = IWeaponDefinition::kNumBanks;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Raw damage per second of one bank over the kept weapons, without modifiers.
    float GetBankRawDPS(int bank) const;
    // The attack type whose weapons deal the most raw damage per second; -1 when none does.
    int ComputeMainAttackType() const;

    std::vector<IWeaponDefinition> weapons;  // at most kMaxWeapons
    int m_weaponIndexForRange = 0;
    // A file's "Default" becomes BroadSide here unless the front bank deals the most damage;
    // BroadSide is always written back as "Default".
    int firingAlignmentType = FiringAlignmentType::Invalid;
    float firingTiltAngle = 0.0f;    // radians; only with TiltForward
    bool canFireAtFighters = false;  // derived: any weapon can
    bool canOnlyTargetStructures = false;
    int mainAttackType = -1;  // derived on reading
    int targetCountPerBank[kNumBanks] = {0, 0, 0, 0};

private:
    void ResolveDefaultAlignment();
    void DeriveValues();
};

template <class Io>
void IWeaponOwnerDefinition::Transfer(Io& io) {
    io.FixedList(u"NumWeapons", weapons, kMaxWeapons,
                 [](auto& each, IWeaponDefinition& weapon) { each.Object(u"Weapon", weapon); });
    io.Int(u"m_weaponIndexForRange", m_weaponIndexForRange);
    if constexpr (Io::Reading) {
        io.Enum(u"firingAlignmentType", firingAlignmentType, FiringAlignmentType::kNames);
        if (firingAlignmentType == FiringAlignmentType::Default) {
            ResolveDefaultAlignment();
        } else if (firingAlignmentType == FiringAlignmentType::BroadSide) {
            ZV_ASSERT_MSG(false, u"false");  // only ever derived, never stored
        } else if (firingAlignmentType == FiringAlignmentType::TiltForward) {
            TransferAngleInDegrees(io, u"firingTiltAngle", firingTiltAngle);
        }
        DeriveValues();
    } else {
        if (firingAlignmentType == FiringAlignmentType::Default ||
            firingAlignmentType == FiringAlignmentType::BroadSide) {
            io.Enum(u"firingAlignmentType", static_cast<int>(FiringAlignmentType::Default),
                    FiringAlignmentType::kNames);
        } else if (firingAlignmentType == FiringAlignmentType::TiltForward) {
            io.Enum(u"firingAlignmentType", firingAlignmentType, FiringAlignmentType::kNames);
            TransferAngleInDegrees(io, u"firingTiltAngle", firingTiltAngle);
        }
    }
    for (int bank = 0; bank < kNumBanks; ++bank) {
        FixedString<64> label;
        label.Format(u"TargetCountPerBank:%s", WeaponBank::ToString(bank));
        io.Int(label.CStr(), targetCountPerBank[bank]);
    }
    io.Bool(u"canOnlyTargetStructures", canOnlyTargetStructures);
}

}  // namespace Zorv
