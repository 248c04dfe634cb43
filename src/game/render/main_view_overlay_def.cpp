/*
 * Fills the main view's overlay layout from an archive, key by key, and limits the width of the
 * bars over meshes to the range that was read. The icon sizes are a nested object with its own
 * reader, and the result sits in one global that the icon and overlay code reads while drawing.
 */
#include "game/render/main_view_overlay_def.h"

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"

namespace Zorv {

MainViewOverlaySystemDef g_MainViewOverlaySystemDef;

void MainViewOverlaySystemDef::IconSizes::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Sz(u"capitalShip", capitalShip);
    io.Sz(u"cannonShell", cannonShell);
    io.Sz(u"frigate", frigate);
    io.Sz(u"squad", squad);
    io.Sz(u"module", module);
    io.Sz(u"spaceMine", spaceMine);
    io.Sz(u"planet", planet);
    io.Sz(u"resourceAsteroid", resourceAsteroid);
    io.Sz(u"starBase", starBase);
    io.Sz(u"star", star);
    io.Sz(u"solarSystem", solarSystem);
    io.Sz(u"solarSystemPlanet", solarSystemPlanet);
    io.Sz(u"fleet", fleet);
}

void MainViewOverlaySystemDef::IconSizes::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void MainViewOverlaySystemDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Object(u"iconSizes", iconSizes);
    io.Int(u"planetPlayerThemeOffsetFromCenter", planetPlayerThemeOffsetFromCenter);
    io.Int(u"planetNameOffsetFromTop", planetNameOffsetFromTop);
    // Read against the names in FontID::kNames and kept as an int, which the planet name's text
    // later takes as its font index.
    io.Enum(u"planetNameFontId", planetNameFontId, FontID::kNames);
    io.Int(u"meshBarsMinWidth", meshBarsMinWidth);
    io.Int(u"meshBarsMaxWidth", meshBarsMaxWidth);
    io.Pt(u"capitalShipLevelOffset", capitalShipLevelOffset);
    io.Float(u"tacticalGridLineSpacing", tacticalGridLineSpacing);
    io.Object(u"iconOverlayDef", iconOverlayDef);
    io.SingleLine(u"solarSystemIconPlanet", solarSystemIconPlanet);
    io.SingleLine(u"solarSystemIconCapitalShip", solarSystemIconCapitalShip);
    io.SingleLine(u"solarSystemIconFrigate", solarSystemIconFrigate);
    io.Float(u"farStarCloudFadeInBeginPerc", farStarCloudFadeInBeginPerc);
    io.Float(u"farStarCloudFadeInEndPerc", farStarCloudFadeInEndPerc);
    io.Pt(u"fleetLeaderIconOffset", fleetLeaderIconOffset);
}

void MainViewOverlaySystemDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

// With limits 40 and 120, a width of 25 gives 40, 300 gives 120 and 80 stays 80. Until the layout
// is read both limits are 0 and every width becomes 0. The minimum is tested first, so it wins for
// a width below both limits.
int MainViewOverlaySystemDef::ClampMeshBarsWidth(int width) const {
    if (width < meshBarsMinWidth) return meshBarsMinWidth;
    if (width > meshBarsMaxWidth) return meshBarsMaxWidth;
    return width;
}

}  // namespace Zorv
