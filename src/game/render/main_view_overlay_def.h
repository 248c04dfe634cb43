// The main view's overlay layout as far as the stars' far icons use it: when a star's system
// icons fade in, as fractions of the star's mesh range, and the planets' icon size. One global
// object, all 0 until the layout is read.
#pragma once

#include "engine/math/geometry.h"

namespace Zorv {

class MainViewOverlaySystemDef {
public:
    struct IconSizes {
        Size planet{0, 0};
        Size solarSystemPlanet{0, 0};
    };

    IconSizes iconSizes;
    float farStarCloudFadeInBeginPerc = 0.0f;
    float farStarCloudFadeInEndPerc = 0.0f;
};

extern MainViewOverlaySystemDef g_MainViewOverlaySystemDef;

}  // namespace Zorv
