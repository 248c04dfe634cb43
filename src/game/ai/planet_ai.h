// The computer players' view of one planet, kept with the planet. It has no saved keys; its
// spare value (the time of the last asteroid-field update) is not saved either.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class PlanetAI : public Archivable {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}

    float spare = 0.0f;
};

}  // namespace Zorv
