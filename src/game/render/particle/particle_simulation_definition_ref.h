// A particle effect named inside another record: the base name of its ".particle" file, read
// and written on one line under its owner's label.
#pragma once

#include "game/render/named_ref.h"

namespace Zorv {

class ParticleSimulationDefinitionRef : public NamedRef {
public:
    using NamedRef::NamedRef;
};

}  // namespace Zorv
