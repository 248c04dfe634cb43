/*
 * Each Paint recomputes the strip's area from the parent's current area and the HUD's state, then
 * scans the event categories and queues the newest text with an alpha taken from its age. The
 * definition supplies the offsets, sizes, font and times, so it has to be read before the strip
 * can show properly. Since neither the area nor the event is carried over from the last frame, a
 * resized parent or a newly opened full screen takes effect at the next Paint.
 */
#include "game/window/hudwindows/game_event_window.h"

#include <algorithm>

#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/player/game_event_system.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

void GameEventWindowDef::AreaDef::ReadContents(Archive& archive) {
    archive.ReadInt(u"offsetFromLeft", offsetFromLeft);
    archive.ReadInt(u"offsetFromBottom", offsetFromBottom);
    archive.ReadSize(u"size", size);
}

void GameEventWindowDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Enum(u"fontId", fontId, GetFontIDNames());
    archive.ReadFloat(u"messageVisibleTime", messageVisibleTime);
    archive.ReadFloat(u"messageFadeTime", messageFadeTime);
    archive.ReadObject(u"floatingAreaDef", floatingAreaDef);
    archive.ReadObject(u"embeddedAreaDef", embeddedAreaDef);
}

GameEventWindow::GameEventWindow() : Window(u"GameEventWindow") { SetHandlesCursorPresses(false); }

Rectangle GameEventWindow::ComputeArea(const Rectangle& parentArea, const GameEventWindowDef::AreaDef& def) {
    const int ox = ScaleByUIScale(def.offsetFromLeft);
    const int oy = ScaleByUIScale(def.offsetFromBottom);
    const Size size = ScaleSizeByUIScale(def.size);
    // At a UI scale of 1, a parent of 0..1920 by 0..1080 with offsets 0 and 200 and a size of 600
    // by 30 gives left 960 - 300 = 660 and top 1080 - 200 = 880, so the area is {660, 880, 1260,
    // 910}. An offsetFromBottom smaller than the height lets the strip reach below the parent.
    const int cx = parentArea.left + (parentArea.right - parentArea.left) / 2;
    const int left = cx + ox - size.width / 2;
    const int top = parentArea.bottom - oy;
    return {left, top, left + size.width, top + size.height};
}

const GameEventSystem* GameEventWindow::GetEvents() const {
    if (events != nullptr) return events;
    return g_Game != nullptr ? g_Game->GetGameEventSystem() : nullptr;
}

float GameEventWindow::GetAlphaForAge(float age) const {
    if (age <= definition.messageVisibleTime) return 1.0f;
    if (definition.messageFadeTime <= 0.0f) return 0.0f;
    // With 5 seconds visible and 2 seconds of fade, an age of 6 gives 1 - (6 - 5) / 2 = 0.5; from
    // an age of 7 on the clamp holds the alpha at 0.
    return std::max(0.0f, 1.0f - (age - definition.messageVisibleTime) / definition.messageFadeTime);
}

const GameEvent* GameEventWindow::GetNewestEvent(float& alpha) const {
    // Set before the early returns, so the caller's alpha is defined even when null is returned.
    alpha = 1.0f;
    const GameEventSystem* system = GetEvents();
    if (system == nullptr) return nullptr;
    const GameEvent* newest = nullptr;
    for (const GameEventSystem::CategoryInfo& category : system->categories) {
        if (category.gameEvents.IsEmpty()) continue;
        // Only the last entry of a category is looked at, so the result is the newest event
        // overall as long as each list is kept oldest first.
        const GameEvent& last = category.gameEvents[category.gameEvents.Size() - 1];
        if (newest == nullptr || last.gameTime > newest->gameTime) newest = &last;
    }
    if (newest != nullptr) {
        const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
        alpha = GetAlphaForAge(now - newest->gameTime);
    }
    return newest;
}

void GameEventWindow::Place() {
    const Window* parent = GetParent();
    const Rectangle screen = parent != nullptr ? parent->GetArea() : GetArea();
    const Rectangle floating = ComputeArea(screen, definition.floatingAreaDef);
    Rectangle area = floating;
    if (g_HUD != nullptr && g_HUD->IsAnyFullScreenOpen()) {
        const Rectangle full = FrontEndScreen::CalculateScreenArea(1, screen);
        // Y grows downwards, so a full screen whose bottom is 900 reaches into a strip whose top
        // is 880 and the embedded place is used; with a bottom of 880 or less the strip stays
        // floating.
        if (full.bottom > floating.top) area = ComputeArea(full, definition.embeddedAreaDef);
    }
    SetArea(area);
}

void GameEventWindow::Paint(const Point&) {
    // Has to run before the text is queued, because the text and the debug outline both take their
    // rectangle from GetArea.
    Place();
    if (g_WindowPainter == nullptr) return;
    float alpha = 1.0f;
    if (const GameEvent* event = GetNewestEvent(alpha)) {
        WindowPainter::FontTextInfo info;
        info.SetText(event->contextString.CStr());
        info.area = GetArea();
        info.colour = Color(1.0f, 1.0f, 1.0f, alpha);
        info.fontIndex = definition.fontId;
        info.format.alignment[0] = 0;
        info.format.alignment[1] = 2;
        info.format.alignment[2] = 0;
        g_WindowPainter->PaintFontText(info);
    }
    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(GetArea(), Color(1.0f, 1.0f, 1.0f, 1.0f), 1);
}

}  // namespace Zorv
