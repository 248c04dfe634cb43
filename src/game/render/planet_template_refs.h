// The decoration templates a planet type names: an asteroid field template and a dust cloud
// template, each referred to by its name on one line under its owner's label.
#pragma once

#include "game/render/named_ref.h"

namespace Zorv {

class PlanetTemplateRef : public NamedRef {
public:
    using NamedRef::NamedRef;
};

// A template of the asteroid field around a planet ("AsteroidDef.asteroidDef").
class PlanetAsteroidsDef : public PlanetTemplateRef {
public:
    using PlanetTemplateRef::PlanetTemplateRef;
};

// A template of the dust clouds around a planet ("DustCloudsDef.renderingDef").
class PlanetDustCloudsDef : public PlanetTemplateRef {
public:
    using PlanetTemplateRef::PlanetTemplateRef;
};

}  // namespace Zorv
