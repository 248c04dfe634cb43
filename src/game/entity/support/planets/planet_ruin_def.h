// What stripping a planet to the core does for a planet type: the type it turns into, the
// effect shown near the end of the count-down and what the stripping player is paid.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/sound/sound_id.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

class PlanetRuinDefinition : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"ruinPlanetType", ruinPlanetType);
        // The effect is always attached at the centre: a stored attach type is read and
        // dropped, and "Center" is what is written.
        int attachType = BuffEffectAttachType::Center;
        io.Enum(u"attachType", attachType, BuffEffectAttachType::kNames);
        io.SingleLine(u"effectName", effectName);
        io.Float(u"startTime", startTime);
        io.SingleLine(u"soundID", soundID);
        io.Float(u"creditsOnStrippedToTheCore", creditsOnStrippedToTheCore);
        io.Float(u"metalOnStrippedToTheCore", metalOnStrippedToTheCore);
        io.Float(u"crystalOnStrippedToTheCore", crystalOnStrippedToTheCore);
        io.Float(u"extraScuttleTimeOnStrip", extraScuttleTimeOnStrip);
    }

    EntityDefName ruinPlanetType;  // the planet definition the planet becomes
    ParticleSimulationDefinitionRef effectName;
    float startTime = 0.0f;  // the remaining time at which the effect starts
    SoundID soundID;
    float creditsOnStrippedToTheCore = 0.0f;
    float metalOnStrippedToTheCore = 0.0f;
    float crystalOnStrippedToTheCore = 0.0f;
    float extraScuttleTimeOnStrip = 0.0f;
};

}  // namespace Zorv
