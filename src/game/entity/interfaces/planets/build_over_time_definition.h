// The construction part of structures that are placed first and built up over game time
// (starbases and planet modules). Its keys stand among the holder's keys.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

class IBuildOverTimeDefinition : public Archivable {
public:
    virtual ~IBuildOverTimeDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"baseBuildTime", baseBuildTime);
        io.SingleLine(u"buildEffectName", buildEffectName);
    }

    float baseBuildTime = -1.0f;  // game seconds before scaling; every buildable type sets it
    ParticleSimulationDefinitionRef buildEffectName;
};

}  // namespace Zorv
