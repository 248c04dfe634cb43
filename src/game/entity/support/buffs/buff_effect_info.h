// The effect description an instant action carries: particle effects by the size of the entity
// they play on, where on the entity they attach, and a sound.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/sound/sound_id.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

class Entity;

// The run-time state each buff keeps for its instant actions; here its effect description.
struct BuffInstantActionState {
    class BuffEffectInfo : public Archivable {
    public:
        BuffEffectInfo() = default;
        virtual ~BuffEffectInfo() = default;
        BuffEffectInfo(const BuffEffectInfo&) = default;
        BuffEffectInfo& operator=(const BuffEffectInfo&) = default;

        // "effectAttachInfo" (nested), "smallEffectName", "mediumEffectName",
        // "largeEffectName" and "soundID" (one line each).
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Object(u"effectAttachInfo", effectAttachInfo);
            io.SingleLine(u"smallEffectName", smallEffectName);
            io.SingleLine(u"mediumEffectName", mediumEffectName);
            io.SingleLine(u"largeEffectName", largeEffectName);
            io.SingleLine(u"soundID", soundID);
        }

        // The effect for the entity's size: the small one for a null entity or a small unit,
        // the medium one for capital ships and planet modules, the large one for titans and
        // starbases; an empty choice does not fall back to another size.
        const ParticleSimulationDefinitionRef& GetEffectNameForEntity(const Entity* entity) const;

        BuffEffectAttachInfo effectAttachInfo;  // type -1, index -1 until read
        ParticleSimulationDefinitionRef smallEffectName;
        ParticleSimulationDefinitionRef mediumEffectName;  // capital ships and planet modules
        ParticleSimulationDefinitionRef largeEffectName;   // titans and starbases
        SoundID soundID;
    };
};

}  // namespace Zorv
