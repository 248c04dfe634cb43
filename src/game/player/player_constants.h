// The player layer's small shared vocabulary: the alliance types and the race types, both
// stored by name.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

// 0..4 are the basic alliances, 5..22 the pacts that research unlocks.
struct AllianceType {
    enum Enum : int {
        Invalid = -1,
        Trade = 0,
        ExternalVision,
        InternalVision,
        CeaseFire,
        PeaceTreaty,
        ResearchPact,
        EfficiencyPact,
        AntimatterPact,
        ArmorPact,
        BeamWeaponPact,
        CulturePact,
        MetalCrystalPact,
        ThrusterPact,
        PhaseJumpPact,
        PlanetBombingPact,
        ShieldPact,
        MarketPact,
        EnergyWeaponCooldownPact,
        MassReductionPact,
        SupplyPact,
        TacticalSlotsPact,
        WeaponCooldownPact,
        TradeIncomePact,
        Count
    };
    // "Invalid" for -1, the name for 0..22, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    // The string ID of the display name for 0..22; null (with the assertion "false") for any
    // other value, -1 included.
    static const Char* GetStringID(int value);
    static const EnumNames kNames;
};

struct PlayerRaceType {
    enum Enum : int { Invalid = -1, Tech = 0, Psi, Phase, Other, Count };
    // "Invalid" for -1, the name for 0..3, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
