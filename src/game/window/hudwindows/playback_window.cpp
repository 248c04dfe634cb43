/*
 * Shows the state of a playback and changes it, asking the player system, the game session and the
 * game record system afresh on each call instead of caching an answer. A press on the player
 * button or the check box writes to one of those systems first and then updates the sensors, so
 * the view matches the new state. Layout runs downwards: the panel hangs from its parent's top
 * right corner, and the clock from the panel's top left. Where a global system may be absent, the
 * code falls back to null text, a default value or no action.
 */
#include "game/window/hudwindows/playback_window.h"

#include <string>

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/render/color.h"
#include "engine/render/font/font_id.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/command/game_record_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/userinput/user_action_support.h"

namespace Zorv {

namespace {

constexpr int kSlotCount = PlayerSetup::MaxNormalPlayerCount;

PlayerSystem* Players() { return UserActionSupport::GetPlayers(); }

const IPlayer* ActivePlayer() {
    const PlayerSystem* players = Players();
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    return active != nullptr ? active->GetIPlayerPtr() : nullptr;
}

// Called after the viewed player or the reveal flag has been changed, since the update has to see
// the new value. Without a galaxy it does nothing.
void RefreshSensors() {
    if (Galaxy* galaxy = UserActionSupport::GetGalaxy()) galaxy->m_SensorSystem.Update();
}

Rectangle Moved(const Rectangle& area, int x, int y) {
    return {area.left + x, area.top + y, area.right + x, area.bottom + y};
}

}  // namespace

int PlaybackWindow::GetStep(int source) { return source == 0 || source == 1 || source == 3 ? 1 : -1; }

// Adding kSlotCount after the first remainder keeps the result in range for a backward step,
// because C++ gives a negative remainder for a negative left side. With ten slots, going back from
// slot 0 gives (-1 % 10 + 10) % 10 = 9.
int PlaybackWindow::FindNextViewedSlot(int current, int step) {
    const PlayerSystem* players = Players();
    if (players == nullptr) return -1;
    const PlayerSetup& setup = players->GetPlayerSetup();
    int slot = current;
    // As many tries as there are slots lead back to the starting slot on the last one, so the loop
    // ends even when the setup holds no player.
    for (int tries = 0; tries < kSlotCount; ++tries) {
        slot = ((slot + step) % kSlotCount + kSlotCount) % kSlotCount;
        if (setup.slots[slot].IsPlayer()) return slot;
    }
    return -1;
}

const Char* PlaybackWindow::PlayerButton::GetText() {
    const IPlayer* player = ActivePlayer();
    return player != nullptr ? player->name.CStr() : nullptr;
}

// The theme is looked up by group name first and by index within the group second. A missing
// player, an unknown group (-1) or a null group gives no icon.
Brush* PlaybackWindow::PlayerButton::GetIconBrush() {
    const IPlayer* player = ActivePlayer();
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return nullptr;
    const int group = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::Icon, player->themeRef.themeIndex)
                                 : nullptr;
}

void PlaybackWindow::PlayerButton::OnScreenButtonPressed(ScreenButton*, int source) {
    PlayerSystem* players = Players();
    if (players == nullptr) return;
    // A lone player gets its own slot back, so the press sets the same index again.
    const int slot = FindNextViewedSlot(players->GetActivePlayerIndex(), GetStep(source));
    if (slot == -1) return;
    players->SetActivePlayerIndex(slot);
    RefreshSensors();
}

const Char* PlaybackWindow::TimeButton::GetText() {
    const Char* format = g_StringSystem != nullptr ? g_StringSystem->GetString(u"IDS_PLAYBACKWINDOW_TIMESCALE") : u"%d";
    // The speed becomes text first because the safe formatter takes string arguments. Sixteen
    // characters hold the longest 32-bit int, 11 with its sign, and the terminator.
    FixedString<16> speed;
    speed.Format(u"%d", g_Game != nullptr ? g_Game->GetGameSpeed() : 1);
    // The string table's text is never a printf format.
    FormatTextSafely(text, format, {speed.CStr()});
    return text.CStr();
}

void PlaybackWindow::TimeButton::OnScreenButtonPressed(ScreenButton*, int source) {
    if (g_Game != nullptr) g_Game->ChangeGameSpeed(GetStep(source) > 0);
}

// A tick counts as a hundredth of a second, so tick 6000 shows as one minute. The end is the start
// tick plus the number of saved checksums: a start of 0 and 9000 checksums give 90 seconds.
// Without a record system the end is zero.
std::u16string PlaybackWindow::TimeStatusWindow::GetText() {
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    int endTick = 0;
    if (g_GameRecordSystem != nullptr) {
        endTick = g_GameRecordSystem->startTick + static_cast<int>(g_GameRecordSystem->savedTickCheckSums.size());
    }
    // Each format goes into the one shared buffer: copy the first before the second.
    std::u16string text = ClockTime(static_cast<float>(tick) * 0.01f).FormatHoursMinutesSeconds();
    text += u" (";
    text += ClockTime(static_cast<float>(endTick) * 0.01f).FormatHoursMinutesSeconds();
    text += u")";
    return text;
}

// Scales the stored area anew each time and leaves it unscaled, so repeated layouts don't compound
// the UI scale.
void PlaybackWindow::TimeStatusWindow::OnParentAreaChanged() {
    const Window* parent = GetParent();
    const Rectangle scaled = ScaleAreaByUIScale(area);
    SetArea(parent != nullptr ? Moved(scaled, parent->GetArea().left, parent->GetArea().top) : scaled);
}

void PlaybackWindow::TimeStatusWindow::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    const std::u16string text = GetText();
    WindowPainter::FontTextInfo info;
    info.SetText(text.c_str());
    info.area = GetArea();
    info.colour = Color(NamedColor::White, GetAlpha());
    info.fontIndex = FontID::PlaybackWindowTime;
    info.format.alignment[0] = 0;
    info.format.alignment[1] = 2;
    info.format.alignment[2] = 0;
    g_WindowPainter->PaintFontText(info);
    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::White, 1.0f), 1);
}

void PlaybackWindow::TimeStatusWindow::ReadContents(Archive& archive) { archive.ReadRectangle(u"area", area); }

// The check box keeps a pointer to checkBoxDef, which the class declares before it. Keep that
// order, so the definition is built first and destroyed last.
PlaybackWindow::PlaybackWindow()
    : Window(u"PlaybackWindow"), toggleIsAllVisibleCheckBox(u"toggleIsAllVisibleCheckBox", &checkBoxDef, this) {
    AddChild(&toggleIsAllVisibleCheckBox);
    AddChild(&playerButton);
    AddChild(&timeButton);
    AddChild(&timeStatusWindow);
}

// The children are members, and members are destroyed before the Window base. Detaching them here
// keeps the base from holding pointers to dead children.
PlaybackWindow::~PlaybackWindow() {
    RemoveChild(&timeStatusWindow);
    RemoveChild(&timeButton);
    RemoveChild(&playerButton);
    RemoveChild(&toggleIsAllVisibleCheckBox);
}

void PlaybackWindow::OnParentAreaChanged() {
    const Window* parent = GetParent();
    // The x values count from the parent's right edge, so an area inside the parent has negative
    // ones: at scale 1, a left of -200 under a right edge of 1920 lands at 1720.
    if (parent == nullptr) return;
    // SetArea lets every child lay itself out again.
    SetArea(Moved(ScaleAreaByUIScale(topRightRefArea), parent->GetArea().right, parent->GetArea().top));
}

bool PlaybackWindow::GetIsChecked(ScreenCheckBox* checkBox) {
    ZV_ASSERT_MSG(checkBox == &toggleIsAllVisibleCheckBox, u"checkBox == &toggleIsAllVisibleCheckBox");
    // The order of the two tests matters: the record system is dereferenced only once a playback
    // is known to be running.
    return IsPlayingBackRecordedGame() && g_GameRecordSystem->isRevealingEverything;
}

void PlaybackWindow::OnCheckBoxPressed(ScreenCheckBox* checkBox) {
    const bool checked = GetIsChecked(checkBox);
    if (g_GameRecordSystem != nullptr) g_GameRecordSystem->isRevealingEverything = !checked;
    RefreshSensors();
}

// The check box definition is read ahead of the check box that points to it. The order of the
// reads follows the order of the fields in the file.
void PlaybackWindow::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"topRightRefArea", topRightRefArea);
    archive.ReadObject(u"checkBoxDef", checkBoxDef);
    archive.ReadObject(u"toggleIsAllVisibleCheckBox", toggleIsAllVisibleCheckBox);
    archive.ReadObject(u"playerButton", playerButton);
    archive.ReadObject(u"timeButton", timeButton);
    archive.ReadObject(u"timeStatusWindow", timeStatusWindow);
}

}  // namespace Zorv
