// How the shots of a weapon look and sound, and the shot pattern of one firing of one weapon
// point; embedded in weapon definitions, the planet bombing definition and buff instant actions.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/render/color.h"
#include "engine/sound/sound_id.h"
#include "game/entity/support/entity_enums.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

// From where a weapon effect starts.
struct WeaponEffectOriginType {
    enum Enum : int { Invalid = -1, Targetter = 0, Target, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class WeaponEffectsDef : public Archivable {
public:
    WeaponEffectsDef() = default;
    virtual ~WeaponEffectsDef() = default;
    WeaponEffectsDef(const WeaponEffectsDef&) = default;
    WeaponEffectsDef& operator=(const WeaponEffectsDef&) = default;

    // The ten common keys, then the keys of the weapon type (none for an unknown type).
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // The fields of the other weapon types are never read; they start at zero or empty.
    WeaponType::Enum weaponType = WeaponType::Invalid;
    int burstCount = 0;
    float burstDelay = 0.0f;
    float fireDelay = 0.0f;
    ParticleSimulationDefinitionRef muzzleEffectName;
    float muzzleSoundMinRespawnTime = 0.0f;
    SoundIDVector muzzleSounds;
    ParticleSimulationDefinitionRef hitEffectName;
    SoundIDVector hitHullEffectSounds;
    SoundIDVector hitShieldsEffectSounds;
    SoundIDVector beamEffectSounds;
    FixedString<256> beamGlowTextureName;
    FixedString<256> beamCoreTextureName;
    float beamWidth = 0.0f;
    Color beamGlowColor;
    Color beamCoreColor;
    float beamTilingRate = 0.0f;
    ParticleSimulationDefinitionRef missileTravelEffectName;
    float missileStartTurningDistance = 0.0f;
    float missileSlowTurnRate = 0.0f;
    float missileMaxSlowTurnTime = 0.0f;
    ParticleSimulationDefinitionRef projectileTravelEffectName;
};

template <class Io>
void WeaponEffectsDef::Transfer(Io& io) {
    io.Enum(u"weaponType", weaponType, WeaponType::kNames);
    io.Int(u"burstCount", burstCount);
    io.Float(u"burstDelay", burstDelay);
    io.Float(u"fireDelay", fireDelay);
    io.SingleLine(u"muzzleEffectName", muzzleEffectName);
    io.Float(u"muzzleSoundMinRespawnTime", muzzleSoundMinRespawnTime);
    io.Object(u"muzzleSounds", muzzleSounds);
    io.SingleLine(u"hitEffectName", hitEffectName);
    io.Object(u"hitHullEffectSounds", hitHullEffectSounds);
    io.Object(u"hitShieldsEffectSounds", hitShieldsEffectSounds);
    switch (weaponType) {
        case WeaponType::Beam:
            io.Object(u"beamEffectSounds", beamEffectSounds);
            io.String(u"beamGlowTextureName", beamGlowTextureName);
            io.String(u"beamCoreTextureName", beamCoreTextureName);
            io.Float(u"beamWidth", beamWidth);
            io.Col(u"beamGlowColor", beamGlowColor);
            io.Col(u"beamCoreColor", beamCoreColor);
            io.Float(u"beamTilingRate", beamTilingRate);
            break;
        case WeaponType::Missile:
            io.SingleLine(u"missileTravelEffectName", missileTravelEffectName);
            io.Float(u"missileStartTurningDistance", missileStartTurningDistance);
            io.Float(u"missileSlowTurnRate", missileSlowTurnRate);
            io.Float(u"missileMaxSlowTurnTime", missileMaxSlowTurnTime);
            break;
        case WeaponType::Projectile:
            io.SingleLine(u"projectileTravelEffectName", projectileTravelEffectName);
            break;
        default:
            break;
    }
}

}  // namespace Zorv
