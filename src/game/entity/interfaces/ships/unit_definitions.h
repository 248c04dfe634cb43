// The own sections of the small unit types: fighters, entry vehicles, debris pieces and
// space mines.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/price.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

// Has no ReadContents or WriteContents of its own and is not Archivable: the definition that holds
// it must call Transfer with its own io.
class IFighterDefinition {
public:
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"nameStringID", nameStringID);
        io.String(u"counterDescriptionStringID", counterDescriptionStringID);
        io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
        io.Float(u"formationOffsetDistance", formationOffsetDistance);
    }

    FixedString<256> nameStringID;
    FixedString<256> counterDescriptionStringID;
    // -1 lies outside the indices of the names and stands until a type has been read.
    int statCountType = -1;
    float formationOffsetDistance = 0.0f;
};

// Archivable, so it can be read and written through the base class, unlike the fighter section
// above.
class IEntryVehicleDefinition : public Archivable {
public:
    virtual ~IEntryVehicleDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"AtmosphereEntryEffectName", atmosphereEntryEffectName);
        // The flag does not decide which keys follow: the effect name and both sounds are
        // transferred even when it is false, so the keys stay the same for every entry vehicle.
        io.Bool(u"HasSurfaceImpactEffect", hasSurfaceImpactEffect);
        io.SingleLine(u"SurfaceImpactEffectName", surfaceImpactEffectName);
        io.SingleLine(u"SurfaceImpactSoundID", surfaceImpactSoundID);
        io.SingleLine(u"LaunchSoundID", launchSoundID);
    }

    FixedString<256> atmosphereEntryEffectName;
    bool hasSurfaceImpactEffect = false;
    ParticleSimulationDefinitionRef surfaceImpactEffectName;
    SoundID surfaceImpactSoundID;
    SoundID launchSoundID;
};

// How a piece of wreckage lives, drifts and spins.
class IDebrisDef {
public:
    virtual ~IDebrisDef() = default;
    // These are not virtual and there is no Archivable base, so a call goes by the static type; a
    // derived section with more keys would need its own pair.
    void ReadContents(Archive& archive) { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The calls set the key order; a new value needs both a member and a line here, or it
        // keeps its default after reading.
        io.Float(u"averageLifetime", averageLifetime);
        io.Float(u"lifetimeVariancePerc", lifetimeVariancePerc);
        io.Float(u"minLinearSpeed", minLinearSpeed);
        io.Float(u"maxLinearSpeed", maxLinearSpeed);
        io.Float(u"minAngularSpeed", minAngularSpeed);
        io.Float(u"maxAngularSpeed", maxAngularSpeed);
        io.Float(u"dragRate", dragRate);
    }

    float averageLifetime = 0.0f;
    float lifetimeVariancePerc = 0.0f;
    float minLinearSpeed = 0.0f;
    // Transfer takes each minimum and maximum as it comes and does not compare or swap them, so
    // the data must keep the pairs in order.
    float maxLinearSpeed = 0.0f;
    float minAngularSpeed = 0.0f;
    float maxAngularSpeed = 0.0f;
    float dragRate = 0.0f;
};

// Reading and writing share the one Transfer below, so the two cannot drift apart in keys or
// order.
class ISpaceMineDef : public Archivable {
public:
    virtual ~ISpaceMineDef() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"spawnActivationDelay", spawnActivationDelay);
        io.Float(u"targetStartFollowRange", targetStartFollowRange);
        io.Float(u"targetMaxFollowRange", targetMaxFollowRange);
        io.String(u"nameStringID", nameStringID);
        // The price goes through Object, under a key of its own, while the other values are plain
        // entries of this section.
        io.Object(u"scuttleValue", scuttleValue);
        io.Float(u"baseScuttleTime", baseScuttleTime);
    }

    float spawnActivationDelay = 0.0f;
    float targetStartFollowRange = 0.0f;
    float targetMaxFollowRange = 0.0f;
    FixedString<256> nameStringID;
    Price scuttleValue;
    // Starts at -1 rather than 0 like the other numbers, so a time never set can be told from a
    // time of 0.
    float baseScuttleTime = -1.0f;
};

}  // namespace Zorv
