// A particle effect named inside another record: the base name of its ".particle" file, read
// and written on one line under its owner's label, resolved on demand through the cache of
// loaded definitions.
#pragma once

#include "game/render/named_ref.h"

namespace Zorv {

class ParticleSimulationDefinition;

class ParticleSimulationDefinitionRef : public NamedRef {
public:
    using NamedRef::NamedRef;

    // The definition the name resolves to, or null (an empty name looks nothing up).
    ParticleSimulationDefinition* GetDefinition() const;

private:
    mutable ParticleSimulationDefinition* m_pDefinition = nullptr;
    int m_Generation = -1;
};

}  // namespace Zorv
