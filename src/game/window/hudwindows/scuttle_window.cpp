/*
 * Shows how long the current scuttle still has to run. GetShownEntity decides whether there is
 * anything to show, and both the painter and the pointer handlers go through it, so the panel
 * appears and takes input under the same condition. Paint then derives the label and the seconds
 * from that entity, and places both areas relative to the window's corner. The definition holds
 * unscaled layout values; the UI scale is applied when the window is placed and again when its
 * text areas are painted.
 */
#include "game/window/hudwindows/scuttle_window.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/research/research_debug_toggles.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/player/hud_color.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

// Without a string system the id itself is returned, so the label shows the id instead of nothing.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

WindowPainter::FontTextInfo LeftCentredText(const Char* text, const Rectangle& area, const Color& colour) {
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = FontID::ScuttleInfo;
    info.format.alignment[0] = 0;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 0;
    return info;
}

// The pointer to member lets the caller choose which HUD colour to fade. The alphas multiply: a
// colour alpha of 0.8 in a window at 0.5 is drawn at 0.4.
Color HUDColorWithAlpha(const Color HUDColor::*member, float alpha) {
    Color colour = g_HUDColor != nullptr ? g_HUDColor->*member : Color(1.0f, 1.0f, 1.0f, 1.0f);
    colour.a *= alpha;
    return colour;
}

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

}  // namespace

void ScuttleWindowDef::ReadContents(Archive& archive) {
    archive.ReadPoint(u"offsetFromBottomCenter", offsetFromBottomCenter);
    archive.ReadSize(u"size", size);
    archive.ReadRectangle(u"labelArea", labelArea);
    archive.ReadRectangle(u"timeArea", timeArea);
}

ScuttleWindow::ScuttleWindow() : Window(u"ScuttleWindow") {}

Entity* ScuttleWindow::GetShownEntity() {
    // An open change-name window suppresses the count-down whatever is selected, so this test
    // comes before the selection is asked.
    if (g_HUD != nullptr) {
        if (const Window* changeName = g_HUD->GetChild(HUD::ChildChangeName); changeName != nullptr && changeName->IsVisible()) {
            return nullptr;
        }
    }
    Entity* entity = g_Selection.GetActionEntity(UserActionType::Scuttle);
    const IScuttle* scuttle = entity != nullptr ? entity->GetIScuttlePtr() : nullptr;
    return scuttle != nullptr && scuttle->IsScuttled() ? entity : nullptr;
}

// A planet's label depends on its owner's research, any other entity's does not. If a link on the
// way to the owner is absent (galaxy, player system, owner index of -1, player interface), the
// plain planet label is used.
const Char* ScuttleWindow::GetLabelId(const Entity& entity) {
    if (entity.GetIPlanetPtr() == nullptr) return u"IDS_SCUTTLEWINDOW_LABELTEXT";
    const Galaxy* galaxy = entity.GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(&entity);
    const Entity* owner = players != nullptr && ownerIndex != -1 ? players->GetPlayer(ownerIndex) : nullptr;
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    const bool strips = player != nullptr &&
                        player->GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::StripPlanetsOnScuttle];
    return strips ? u"IDS_SCUTTLEWINDOW_LABELTEXTFORPLANET_STRIPPEDTOTHECORE" : u"IDS_SCUTTLEWINDOW_LABELTEXTFORPLANET";
}

float ScuttleWindow::GetSecondsLeft(const Entity& entity) {
    const IScuttle* scuttle = entity.GetIScuttlePtr();
    if (scuttle == nullptr) return 0.0f;
    // Callers must pass an entity that is already being scuttled; Paint meets this by passing only
    // what GetShownEntity returned.
    ZV_ASSERT_MSG(scuttle->IsScuttled(), u"IsScuttled()");
    const float total = IsSimulationDebugSwitchOn(GetInstantBuildTimesToggle()) ? 0.0f : scuttle->GetScuttleTime();
    // With a total of 30 and 12.4 elapsed this gives 17.6; at 31 elapsed the difference is -1 and
    // the result is 0. A total of 0 from the debug switch ends at 0 the same way.
    return std::max(total - scuttle->ScuttleTimer.GetElapsedTime(), 0.0f);
}

void ScuttleWindow::OnParentAreaChanged() {
    if (GetParent() == nullptr) return;
    const Rectangle& p = GetParent()->GetArea();
    const int cx = p.left + (p.right - p.left) / 2;
    const Size offset = ScaleSizeByUIScale({definition.offsetFromBottomCenter.x, definition.offsetFromBottomCenter.y});
    const Size size = ScaleSizeByUIScale(definition.size);
    // In a parent 1920 wide and 1080 high at the origin, with a scaled size of 300 by 60 and a
    // scaled offset of (0, 200), the window spans 810 to 1110 across and 880 to 940 down.
    const int left = cx + offset.width - size.width / 2;
    const int top = p.bottom - offset.height;
    // SetArea lays the window out and lets its children (none) follow.
    SetArea({left, top, left + size.width, top + size.height});
}

bool ScuttleWindow::OnCursorButton() const { return GetShownEntity() != nullptr; }
bool ScuttleWindow::OnCursorButtonPressed(const Point&, int) { return OnCursorButton(); }
bool ScuttleWindow::OnCursorButtonClicked(const Point&, int) { return OnCursorButton(); }
bool ScuttleWindow::OnCursorOver(const Point&) { return OnCursorButton(); }

void ScuttleWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    // The entity is fetched once per paint, so the label and the seconds describe the same one.
    const Entity* entity = GetShownEntity();
    if (entity == nullptr) return;
    const float alpha = GetAlpha();
    const Point corner{GetArea().left, GetArea().top};
    // The backing's own 0.6 is multiplied by the window's alpha, so it fades together with the
    // text.
    g_WindowPainter->PaintRectangle(GetArea(), Color(NamedColor::Black, 0.6f * alpha), 0);
    const Rectangle label = Moved(ScaleAreaByUIScale(definition.labelArea), corner);
    g_WindowPainter->PaintFontText(LeftCentredText(LookUp(GetLabelId(*entity)), label, HUDColorWithAlpha(&HUDColor::normal, alpha)));
    const Rectangle time = Moved(ScaleAreaByUIScale(definition.timeArea), corner);
    const Char* seconds = StringFormat::FormatNumber(StringFormat::IntegerRounded, GetSecondsLeft(*entity));
    g_WindowPainter->PaintFontText(LeftCentredText(seconds, time, HUDColorWithAlpha(&HUDColor::highlight, alpha)));
    if (WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::Yellow, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(label, Color(0.0f, 0.0f, 1.0f, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(time, Color(NamedColor::White, 1.0f), 1);
    }
}

}  // namespace Zorv
