// The definition of a cannon shell type: its flight, the buff it brings and its impact.
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/flair_effects_def.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/entity/support/definition_keys.h"
#include "game/entity/support/hud_definition.h"
#include "game/entity/support/presentation_refs.h"

namespace Zorv {

class CannonShellDef : public EntityDef {
public:
    CannonShellDef();
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"acceleration", acceleration);
        io.Float(u"startingSpeed", startingSpeed);
        io.Float(u"maxSpeed", maxSpeed);
        io.SingleLine(u"buffToApplyOnImpact", buffToApplyOnImpact);
        io.SingleLine(u"planetImpactEffectName", planetImpactEffectName);
        io.Object(u"planetImpactSounds", planetImpactSounds);
        io.Float(u"planetImpactCameraShakeMaxSize", planetImpactCameraShakeMaxSize);
        io.Float(u"planetImpactCameraShakeStrength", planetImpactCameraShakeStrength);
        io.Float(u"planetImpactCameraShakeDuration", planetImpactCameraShakeDuration);
        io.String(u"meshName", meshName);
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.SingleLine(u"picture", picture);
        io.String(u"nameStringID", nameStringID);
        io.String(u"descStringID", descStringID);
        io.Bool(u"renderMesh", renderMesh);
        userInterface.Transfer(io);
        TransferInPlace(io, hud);
        render.Transfer(io);
    }

    // The flight values every file gives; 0 keeps a file that lacks one from writing garbage.
    float acceleration = 0.0f;
    float startingSpeed = 0.0f;
    float maxSpeed = 0.0f;
    EntityDefName buffToApplyOnImpact;
    ParticleSimulationDefinitionRef planetImpactEffectName;
    SoundIDVector planetImpactSounds;
    float planetImpactCameraShakeMaxSize = 0.0f;
    float planetImpactCameraShakeStrength = 0.0f;
    float planetImpactCameraShakeDuration = 0.0f;
    FixedString<256> meshName;
    BrushRef mainViewIcon;
    BrushRef picture;
    FixedString<256> nameStringID;
    FixedString<256> descStringID;
    bool renderMesh = true;
    IHUDDefinition hud;
    IRenderDefinition render;
    IUserInterfaceDef userInterface;
    // The flair points of the type's mesh, found by the first shell that loads it; a run-time
    // cache shared by the type's shells, neither read nor written.
    mutable FlairEffectsDef<1> flairEffectsDef;
};

}  // namespace Zorv
