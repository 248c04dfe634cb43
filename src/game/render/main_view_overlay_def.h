// The main view's overlay layout: the icon sizes per entity class, the planet names, the bars
// and level badge over meshes, the icon decorations, the far-star system icons and the fleet
// icon's offset. One global object, all 0 (brush names empty) until the "MainViewOverlays"
// window definition is read into it; it is only ever read.
#pragma once

#include "engine/archive/archive.h"
#include "engine/math/geometry.h"
#include "engine/window/brush_ref.h"
#include "game/window/hudwindows/hud_icon_overlay_def.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class MainViewOverlaySystemDef : public WindowDef {
public:
    // The icon size (pixels, scaled by "UIScale" where used) of each entity class.
    class IconSizes : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        // Asserts "false" and writes nothing.
        void WriteContents(Archive& archive) override;

        Size capitalShip{0, 0};
        Size cannonShell{0, 0};
        Size frigate{0, 0};
        Size squad{0, 0};
        Size module{0, 0};
        Size spaceMine{0, 0};
        Size planet{0, 0};
        Size resourceAsteroid{0, 0};
        Size starBase{0, 0};
        Size star{0, 0};
        Size solarSystem{0, 0};
        Size solarSystemPlanet{0, 0};
        Size fleet{0, 0};
    };

    void ReadContents(Archive& archive) override;
    // Asserts "false" and writes nothing.
    void WriteContents(Archive& archive) override;

    // The bars over a mesh are the mesh's screen width clamped to these.
    int ClampMeshBarsWidth(int width) const;

    IconSizes iconSizes;
    int planetPlayerThemeOffsetFromCenter = 0;
    int planetNameOffsetFromTop = 0;
    int planetNameFontId = 0;
    int meshBarsMinWidth = 0;
    int meshBarsMaxWidth = 0;
    Point capitalShipLevelOffset{0, 0};
    float tacticalGridLineSpacing = 0.0f;
    HUDIconOverlayDef iconOverlayDef;
    BrushRef solarSystemIconPlanet;
    BrushRef solarSystemIconCapitalShip;
    BrushRef solarSystemIconFrigate;
    float farStarCloudFadeInBeginPerc = 0.0f;
    float farStarCloudFadeInEndPerc = 0.0f;
    Point fleetLeaderIconOffset{0, 0};
};

extern MainViewOverlaySystemDef g_MainViewOverlaySystemDef;

}  // namespace Zorv
