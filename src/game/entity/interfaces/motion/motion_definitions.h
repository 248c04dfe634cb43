// The definition parts of motion: steering limits, mass, custom hyperspace effects, orbit-body
// sizes, fleets and formations. Each is held by value in an entity type's definition and reads
// its keys in place, at the holder's level.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

struct CohesionRange {
    enum Enum : int { Invalid = -1, None = 0, Near, Far, EnumSize };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class IShipPhysicsDefinition : public Archivable {
public:
    virtual ~IShipPhysicsDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // The four angular values are degrees in the file and radians here; maxSpeedLinear is the
    // sixth key although it is declared first.
    template <class Io>
    void Transfer(Io& io);

    float maxSpeedLinear = 0.0f;
    float maxAccelerationLinear = 0.0f;
    float maxAccelerationStrafe = 0.0f;
    float maxDecelerationLinear = 0.0f;
    float maxAccelerationAngular = 0.0f;
    float maxDecelerationAngular = 0.0f;
    float maxRollRate = 0.0f;
    float maxRollAngle = 0.0f;
};

class IRigidBodyDefinition : public Archivable {
public:
    virtual ~IRigidBodyDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // A mass that is not above zero is reported after reading and kept.
    template <class Io>
    void Transfer(Io& io);

    float m_mass = 0.0f;
};

class IHyperspaceDefinition : public Archivable {
public:
    // The custom look of a jump: three charge-up effects and a sound, three travel effects and
    // a sound, an exit effect and a sound.
    class HyperspaceEffects : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"chargeUpEffectName", chargeUpEffectName);
            io.SingleLine(u"chargeUpEffectNameBetweenStars", chargeUpEffectNameBetweenStars);
            io.SingleLine(u"chargeUpEffectNameDestabilized", chargeUpEffectNameDestabilized);
            io.SingleLine(u"chargeUpEffectSoundID", chargeUpEffectSoundID);
            io.SingleLine(u"travelEffectName", travelEffectName);
            io.SingleLine(u"travelEffectNameBetweenStars", travelEffectNameBetweenStars);
            io.SingleLine(u"travelEffectNameDestabilized", travelEffectNameDestabilized);
            io.SingleLine(u"travelEffectSoundID", travelEffectSoundID);
            io.SingleLine(u"exitEffectName", exitEffectName);
            io.SingleLine(u"exitEffectSoundID", exitEffectSoundID);
        }

        ParticleSimulationDefinitionRef chargeUpEffectName;
        ParticleSimulationDefinitionRef chargeUpEffectNameBetweenStars;
        ParticleSimulationDefinitionRef chargeUpEffectNameDestabilized;
        SoundID chargeUpEffectSoundID;
        ParticleSimulationDefinitionRef travelEffectName;
        ParticleSimulationDefinitionRef travelEffectNameBetweenStars;
        ParticleSimulationDefinitionRef travelEffectNameDestabilized;
        SoundID travelEffectSoundID;
        ParticleSimulationDefinitionRef exitEffectName;
        SoundID exitEffectSoundID;
    };

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // "effects" follows only while the flag is set; without it the references keep what they
    // held and are not written.
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"useCustomHyperspaceEffects", useCustomHyperspaceEffects);
        if (useCustomHyperspaceEffects) io.Object(u"effects", effects);
    }

    bool useCustomHyperspaceEffects = false;
    HyperspaceEffects effects;
};

// The charge-up and travel sounds of archive version 193 and older: those files kept them
// as two keys of the ship itself ("HyperspaceChargingSoundID", "HyperspaceTravelSoundID").
// They are read into the hyperspace effects and never written; the flag is left as it is, so
// a converted file carries no "effects" object unless the ship had custom effects anyway.
constexpr int kHyperspaceSectionVersion = 194;
template <class Io>
void TransferOldHyperspaceSounds(Io& io, IHyperspaceDefinition& hyperspace) {
    if constexpr (Io::Reading) {
        if (io.Version() <= kHyperspaceSectionVersion - 1) {
            io.SingleLine(u"HyperspaceChargingSoundID", hyperspace.effects.chargeUpEffectSoundID);
            io.SingleLine(u"HyperspaceTravelSoundID", hyperspace.effects.travelEffectSoundID);
        }
    }
}
// The hyperspace section itself is read from version 194 on and always written.
template <class Io>
void TransferVersionedHyperspace(Io& io, IHyperspaceDefinition& hyperspace) {
    if constexpr (Io::Reading) {
        if (io.Version() < kHyperspaceSectionVersion) return;
    }
    hyperspace.Transfer(io);
}

class IOrbitBodyDefinition : public Archivable {
public:
    virtual ~IOrbitBodyDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"moveAreaRadius", moveAreaRadius);
        io.Float(u"hyperspaceExitRadius", hyperspaceExitRadius);
        io.Bool(u"isWormhole", isWormhole);
        io.Int(u"maxStarBaseCountPerPlayer", maxStarBaseCountPerPlayer);
        io.Int(u"maxSpaceMineCountPerPlayer", maxSpaceMineCountPerPlayer);
    }

    float moveAreaRadius = -1.0f;
    float hyperspaceExitRadius = -1.0f;
    bool isWormhole = false;
    int maxStarBaseCountPerPlayer = 0;
    int maxSpaceMineCountPerPlayer = 0;
};

class IFleetDefinition : public Archivable {
public:
    virtual ~IFleetDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"defaultCohesionRange", defaultCohesionRange, CohesionRange::kNames);
    }

    int defaultCohesionRange = CohesionRange::Near;
};

class IFleetMemberDefinition : public Archivable {
public:
    virtual ~IFleetMemberDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"autoJoinFleetDefault", autoJoinFleetDefault);
    }

    bool autoJoinFleetDefault = true;
};

// A formation has no definition values.
class IFormationDefinition : public Archivable {
public:
    virtual ~IFormationDefinition() = default;
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
    template <class Io>
    void Transfer(Io&) {}
};

class IFormationMemberDefinition : public Archivable {
public:
    virtual ~IFormationMemberDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"formationRank", formationRank);
    }

    int formationRank = 0;
};

template <class Io>
void IShipPhysicsDefinition::Transfer(Io& io) {
    io.Float(u"maxAccelerationLinear", maxAccelerationLinear);
    io.Float(u"maxAccelerationStrafe", maxAccelerationStrafe);
    io.Float(u"maxDecelerationLinear", maxDecelerationLinear);
    TransferAngleInDegrees(io, u"maxAccelerationAngular", maxAccelerationAngular);
    TransferAngleInDegrees(io, u"maxDecelerationAngular", maxDecelerationAngular);
    io.Float(u"maxSpeedLinear", maxSpeedLinear);
    TransferAngleInDegrees(io, u"maxRollRate", maxRollRate);
    TransferAngleInDegrees(io, u"maxRollAngle", maxRollAngle);
}

void CheckRigidBodyMass(float mass);

template <class Io>
void IRigidBodyDefinition::Transfer(Io& io) {
    io.Float(u"mass", m_mass);
    if constexpr (Io::Reading) CheckRigidBodyMass(m_mass);
}

}  // namespace Zorv
