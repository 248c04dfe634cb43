/*
 * Draws the wanted player of the pirate raids with a bar for the wait until the next one, and
 * offers a button that raises a bounty. Two different players are involved: the picture, icon and
 * amount belong to the raid system's current target, while the button and the info card use the
 * player that GetHighestEnemy() returns. The raid state is read from the galaxy at each use, and
 * while it is inactive the panel paints nothing and hides its button. Painting drives the button
 * too: it sets its visibility and, in the button's own paint, its target.
 */
#include "game/window/hudwindows/quick_pirate_window.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/npc_screen.h"

namespace Zorv {

namespace {

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

// Index -1 means no player and gives null, as does a missing player system or entity. The cast
// only serves the call, since the result goes out as const again.
const IPlayer* PlayerAt(int index) {
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    const Entity* player = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
}

// Walks from the player's group name to the group and then to the entry by index. Any missing step
// gives null, which callers take as nothing to paint.
Brush* PlanetIconOf(const IPlayer* player) {
    PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    if (player == nullptr || themes == nullptr) return nullptr;
    const int group = themes->FindThemeGroupIndex(player->themeRef.groupName.CStr());
    PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
    return themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::PlanetIcon, player->themeRef.themeIndex)
                                 : nullptr;
}

Brush* ButtonPictureOf(const IPlayer* player) {
    PlayerPicturesDef* pictures = g_Game != nullptr ? g_Game->GetPlayerPicturesDef() : nullptr;
    if (player == nullptr || pictures == nullptr) return nullptr;
    const int group = pictures->FindPictureGroupIndex(player->pictureRef.groupName.CStr());
    PlayerPictureGroup* pictureGroup = group != -1 ? pictures->GetPictureGroup(group) : nullptr;
    return pictureGroup != nullptr
               ? pictureGroup->GetPictureEntry(PlayerPictureType::ButtonIcon, player->pictureRef.pictureIndex)
               : nullptr;
}

// Without the HUD colours the player is shown in white, but still with the alpha asked for.
Color PlayerColour(int index, float alpha) {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(index, alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
}

float TotalBounty(int index) {
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    return players != nullptr ? players->GetTotalBountyOnPlayer(index, true) : 0.0f;
}

// Blends alpha along with the colour channels and doesn't clamp t, so callers keep it between 0
// and 1.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The share of the wait that has passed, so the bar grows as the raid comes nearer. With a total
// of 300 and a finish at 1000, time 925 leaves 75 and gives 1 - 75 / 300 = 0.75. States other than
// waiting count as full, and so does a total of zero, which would otherwise be a divisor.
float GetPirateRaidCountdownFraction(const PirateRaidSystem& raids) {
    if (raids.state != PirateRaidState::Waiting || raids.totalWaitingTime <= 0.0f) return 1.0f;
    const float now = g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameTime()) : 0.0f;
    // The floor of zero keeps the fraction from passing 1 once the finish time is behind the
    // clock.
    return 1.0f - std::max(0.0f, raids.finishWaitingTime - now) / raids.totalWaitingTime;
}

// Each half of the range is stretched to a full blend: 0.25 lies midway between the first two
// colours and 0.75 midway between the last two. At 0.5 the second branch gives exactly color1, so
// the colour doesn't jump where the halves meet.
Color GetPirateRaidCountdownColor(float f, const Color& color0, const Color& color1, const Color& color2) {
    return f < 0.5f ? Lerp(color0, color1, 2.0f * f) : Lerp(color1, color2, 2.0f * f - 1.0f);
}

// Shared by the button and the panel around it, so the cursor brings up the same card over either.
// The player is looked up at the call, independent of the button's stored target.
void ShowHighestEnemyBountyCard() {
    if (g_DetailedInfoCardWindow == nullptr) return;
    DetailedInfoCardContext::PlayerInfoCardInfo record;
    record.type = 0;
    record.playerIndex = UserActionSystem::GetHighestEnemy();
    record.secondValue = -1;
    record.isForFullScreenDialog = false;
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(record));
}

void QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::Paint(const Point& cursor) {
    // Stored once before the base paints, so that the amount, icon and colour drawn in one paint
    // belong to the same player.
    target = UserActionSystem::GetHighestEnemy();
    ScreenButton::Paint(cursor);
}

const Char* QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::GetText() {
    // No target means no label at all, as opposed to a target without a bounty, which shows 0.
    if (target == -1) return nullptr;
    text = StringFormat::FormatNumber(StringFormat::IntegerRounded, TotalBounty(target));
    return text.CStr();
}

Brush* QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::GetIconBrush() {
    return target == -1 ? nullptr : PlanetIconOf(PlayerAt(target));
}

Color& QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::GetIconColor(Color& colour) {
    colour = target == -1 ? Color(1.0f, 1.0f, 1.0f, GetAlpha()) : PlayerColour(target, GetAlpha());
    return colour;
}

// Asks for the enemy again instead of using the stored target, which is only as fresh as the last
// paint. Both an enemy and an active player still in the game are needed.
bool QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::IsWindowEnabled(const Window*) const {
    return UserActionSystem::GetHighestEnemy() != -1 && UserActionSystem::IsActivePlayerPlaying();
}

bool QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    ShowHighestEnemyBountyCard();
    return true;
}

void QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == this, u"screenButton == this");
    // The stored target isn't handed over with the action, so the label doesn't decide who
    // receives the bounty.
    if (g_UserActionSystem != nullptr) g_UserActionSystem->HandleInputAction(UserInputID::ActionIncreaseBountyOnHighestEnemy, true);
}

void QuickPirateWindow::IncreaseBountyOnHighestEnemyButton::ReadContents(Archive& archive) {
    ScreenButton::ReadContents(archive);
    archive.ReadSingleLine(u"icon", icon);
}

QuickPirateWindow::QuickPirateWindow() : ScreenWindow(u"QuickPirateWindow") { AddChild(&increaseBountyOnHighestEnemyButton); }

QuickPirateWindow::~QuickPirateWindow() { RemoveChild(&increaseBountyOnHighestEnemyButton); }

// The raid system is a part of the galaxy, so the pointer is valid only as long as that galaxy.
// Fetch it at each use and don't store it.
PirateRaidSystem* QuickPirateWindow::GetRaids() {
    Galaxy* galaxy = UserActionSupport::GetGalaxy();
    return galaxy != nullptr ? &galaxy->m_pirateRaidSystem : nullptr;
}

// True implies that GetRaids() is not null, which Paint relies on when it dereferences the result.
bool QuickPirateWindow::IsActive() {
    const PirateRaidSystem* raids = GetRaids();
    return raids != nullptr && raids->state != PirateRaidState::Inactive;
}

void QuickPirateWindow::Paint(const Point&) {
    const bool active = IsActive();
    // Has to come before the early return: otherwise the button would stay visible after the raids
    // become inactive.
    increaseBountyOnHighestEnemyButton.SetVisible(active);
    if (!active || g_WindowPainter == nullptr) return;
    const PirateRaidSystem& raids = *GetRaids();
    const float alpha = GetAlpha();
    const Point corner{GetArea().left, GetArea().top};
    const Entity* targetEntity = raids.GetCurrentTargetPlayer();
    const IPlayer* target = targetEntity != nullptr ? const_cast<Entity*>(targetEntity)->GetIPlayerPtr() : nullptr;
    // With no current target only the time bar is drawn. The picture and the icon can each be
    // missing without holding back the bounty amount.
    if (target != nullptr) {
        if (Brush* picture = ButtonPictureOf(target)) PaintBrushInArea(picture, Moved(ScaleAreaByUIScale(wantedPictureArea), corner));
        if (Brush* icon = PlanetIconOf(target)) {
            // The planet icon is tinted with the player's colour, unlike the picture above, which
            // is painted without one.
            g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(icon, Moved(ScaleAreaByUIScale(wantedAmountIconArea), corner),
                                                                 PlayerColour(target->GetIndex(), alpha), 5));
        }
        WindowPainter::FontTextInfo info;
        info.SetText(StringFormat::FormatNumber(StringFormat::IntegerRounded, TotalBounty(target->GetIndex())));
        info.area = Moved(ScaleAreaByUIScale(wantedAmountTextArea), corner);
        info.colour = Color(1.0f, 1.0f, 1.0f, alpha);
        info.fontIndex = wantedAmountTextFont;
        g_WindowPainter->PaintFontText(info);
    }
    const float f = GetPirateRaidCountdownFraction(raids);
    const Rectangle bar = Moved(ScaleAreaByUIScale(timeBarArea), corner);
    Color colour;
    // A countdown look, when set, supplies the finished colour, and neither the three bar colours
    // nor barAlpha apply to it.
    if (countdownLook != nullptr) {
        colour = countdownLook->GetBarColor(f);
    } else {
        colour = GetPirateRaidCountdownColor(f, barColor0, barColor1, barColor2);
        colour.a *= barAlpha;
    }
    // The left edge stays put and the width is cut down to whole pixels: a bar 150 wide at 0.75
    // fills 112 of 112.5.
    const int filled = static_cast<int>(static_cast<float>(bar.right - bar.left) * f);
    g_WindowPainter->PaintRectangle({bar.left, bar.top, bar.left + filled, bar.bottom}, colour, 0);
}

// Claims the cursor only while the raids are active, so an inactive panel shows no card.
bool QuickPirateWindow::OnCursorOver(const Point&) {
    if (!IsActive()) return false;
    ShowHighestEnemyBountyCard();
    return true;
}

void QuickPirateWindow::ReadContents(Archive& archive) {
    ScreenWindow::ReadContents(archive);
    archive.ReadRectangle(u"wantedPictureArea", wantedPictureArea);
    archive.ReadRectangle(u"wantedNameArea", wantedNameArea);
    archive.ReadRectangle(u"wantedAmountIconArea", wantedAmountIconArea);
    archive.ReadRectangle(u"wantedAmountTextArea", wantedAmountTextArea);
    // The font is stored in the file by name and matched against the font names, so it goes
    // through an ArchiveReader. It sits between the rectangles because the fields are read in file
    // order.
    ArchiveReader(archive).Enum(u"wantedAmountTextFont", wantedAmountTextFont, GetFontIDNames());
    archive.ReadRectangle(u"timeBarArea", timeBarArea);
    archive.ReadObject(u"increaseBountyOnHighestEnemyButton", increaseBountyOnHighestEnemyButton);
}

}  // namespace Zorv
