/*
 * Paints and drives the in-game screen with a market tab and a pirate tab. The layout archive
 * fills each tab's def, and the child windows hold pointers into that def, so values read later
 * reach them without rebuilding. Paints take game, raid and player state afresh through the
 * helpers at the top, which fall back to null or neutral values without a game. Presses leave as
 * input or user actions; no market or bounty value is changed here. The press amounts are copied
 * into one table that is published when the screen is built and copied again after a layout read.
 */
#include "game/window/screens/npc_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/directx/direct_input.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/market_screen_info_card.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/screens/screen_layout.h"
#include "game/window/screens/screen_players.h"

namespace Zorv {

namespace {

using namespace ScreenLayout;

// Font index for the names and totals in the bounty rows, whose definition has no font entry.
constexpr int kLabelFont = 18;
// Resource numbers handed to the market calls. GetAction and the graph test for kMetal alone and
// treat any other number as crystal.
constexpr int kMetal = 1;
constexpr int kCrystal = 2;

// Text layouts (horizontal, vertical).
constexpr int kLeft = 0;
// Serves both axes: PaintTextIn puts its first layout argument in alignment[0] and its second in
// alignment[1], so kLeft with kCentred is left-aligned text centred vertically.
constexpr int kCentred = 2;

// Debug outlines.
constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
constexpr Color kGreen(0.0f, 0.5f, 0.0f, 1.0f);
constexpr Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
constexpr Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);
constexpr Color kYellowGreen(0.6f, 0.8f, 0.2f, 1.0f);
constexpr Color kRosyBrown(0.74f, 0.56f, 0.56f, 1.0f);
constexpr Color kTurquoise(0.25f, 0.88f, 0.82f, 1.0f);
constexpr Color kAquamarine(0.5f, 1.0f, 0.83f, 1.0f);
constexpr Color kDarkGoldenrod(0.72f, 0.53f, 0.04f, 1.0f);
constexpr Color kDarkRed(0.55f, 0.0f, 0.0f, 1.0f);

// Linear blend of all four channels. Nothing clamps t, so callers keep it in 0..1; a channel going
// from 1.0 to 0.0 with t = 0.25 comes out as 0.75.
Color Between(const Color& from, const Color& to, float t) {
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

// Draws nothing unless the window-area display is switched on, so the paints can call it
// unconditionally. They call it after the brush it frames, or the brush would cover the line.
void Outline(const Rectangle& area, const Color& colour) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(area, colour, 1);
    }
}

void PaintTextIn(const Char* text, const Rectangle& area, int font, int horizontal, int vertical,
                 const Color& colour) {
    // A null text is accepted, which lets callers pass the result of LookUp on without testing it.
    if (g_WindowPainter == nullptr || text == nullptr) return;
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format.alignment[0] = horizontal;
    info.format.alignment[1] = vertical;
    info.format.alignment[2] = 1;
    g_WindowPainter->PaintFontText(info);
}

// Null outside a game. The helpers and paints below test this one result and then use a neutral
// value such as 0 or Inactive.
Galaxy* CurrentGalaxy() { return g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr; }

// Null without a game as well as when the game returns no player system, so one test by the caller
// covers both.
PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// The range test comes before PlayerAt, so an active index of -1 or one at or above
// MaxNormalPlayerCount gives null instead of a lookup.
IPlayer* ActivePlayer() {
    const int index = ActivePlayerIndex();
    return index >= 0 && index < PlayerSetup::MaxNormalPlayerCount ? PlayerAt(index) : nullptr;
}

// Returns the entity, not its player part; callers ask it for GetIPlayerPtr and have to allow for
// null at both steps.
Entity* PiratePlayer() {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->GetNPCPlayer(NPCType::PirateRaider) : nullptr;
}

// Having no galaxy counts as Inactive, so the pirate tab then paints its dead-pirates look and
// shows no raid warning.
int RaidState() {
    const Galaxy* galaxy = CurrentGalaxy();
    return galaxy != nullptr ? galaxy->m_pirateRaidSystem.state : PirateRaidState::Inactive;
}

float GameTime() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameTime()) : 0.0f; }

// The seconds left of the wait for the next raid; 0 outside the wait.
float RemainingRaidWait() {
    const Galaxy* galaxy = CurrentGalaxy();
    if (galaxy == nullptr || galaxy->m_pirateRaidSystem.state != PirateRaidState::Waiting) return 0.0f;
    // Clamped because game time can lie past finishWaitingTime while the state still reads
    // Waiting. A finish at 300 with the time at 270 leaves 30; at 305 it leaves 0, not -5.
    return std::max(0.0f, galaxy->m_pirateRaidSystem.finishWaitingTime - GameTime());
}

// The bounty all normal players have placed on the player, changes not yet carried out counted.
float TotalBountyOn(int playerIndex) {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->GetTotalBountyOnPlayer(playerIndex, true) : 0.0f;
}

// Asks for the frame that is current at the moment of the call, so a paint fetches it each time
// and does not keep the brush.
Brush* AnimationFrame(int type) {
    BrushAnimationSystem* animations = GetBrushAnimationSystem();
    return animations != nullptr ? animations->GetCurrentFrameBrush(type) : nullptr;
}

// Separates a main press from the rest. The bucket buttons turn a main press into an increase and
// the others into a decrease, while the bounty button ignores the others.
bool IsPrimaryPress(int source) {
    return source == ButtonPressSource::ENTER_KEY || source == ButtonPressSource::CURSOR_BUTTON_0 ||
           source == ButtonPressSource::GAMEPAD_ACCEPT;
}

void IssueInputAction(int action) {
    if (g_UserActionSystem != nullptr) g_UserActionSystem->HandleInputAction(action, true);
}

// The text of a format with one argument, filled safely.
const Char* FormatOne(FixedString<256>& out, const FixedString<256>& formatId, const Char* argument) {
    // The returned pointer points into out, so the text lives as long as the caller's buffer. The
    // buttons pass a member for this reason; a local buffer would be gone before the text is
    // painted.
    FormatTextSafely(out, LookUp(formatId.CStr()), {argument});
    return out.CStr();
}

}  // namespace

// Shift is read at the moment of the call, so labels and price boxes switch between the small and
// the large amount while the key is held, without any event.
float GetCurrentPressAmount(const ButtonPressAmount& amount) {
    return g_DirectInput.IsShiftDown() ? amount.largeAmount : amount.smallAmount;
}

// Works in two steps: the raid system first fills a strength record, then grades that record.
// Without a galaxy the result is 0, which is also a valid index into the strength window's levels.
int GetPirateRaidStrengthLevel() {
    const Galaxy* galaxy = CurrentGalaxy();
    if (galaxy == nullptr) return 0;
    PirateRaidStrength strength;
    galaxy->m_pirateRaidSystem.GetRaidStrength(strength);
    return galaxy->m_pirateRaidSystem.GetRaidStrengthLevel(strength);
}

// Runs from 0 when the wait begins to 1 when it is over: a total of 200 with 50 left gives 1 - 50
// / 200 = 0.75. Every state other than Waiting gives 1, so the countdown bar is then full.
float GetPirateRaidCountdownFraction() {
    const Galaxy* galaxy = CurrentGalaxy();
    if (galaxy == nullptr) return 1.0f;
    const PirateRaidSystem& raids = galaxy->m_pirateRaidSystem;
    // A wait of no length has nothing to count down.
    if (raids.state != PirateRaidState::Waiting || !(raids.totalWaitingTime > 0.0f)) return 1.0f;
    return 1.0f - RemainingRaidWait() / raids.totalWaitingTime;
}

// ----- definitions --------------------------------------------------------------------------

void PirateStrengthWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"textArea", textArea);
    io.Font(u"textFont", textFont);
    io.SingleLine(u"backdrop", backdrop);
    io.SingleLine(u"overlay", overlay);
    // The keys run from level-0 up to one below kLevelCount, and the index of a level is the value
    // GetPirateRaidStrengthLevel returns for it.
    for (int i = 0; i < kLevelCount; ++i) {
        FixedString<32> key;
        FormatTextSafely(key, u"level-%d", {IntToString(i)});
        io.Object(key.CStr(), levels[i]);
    }
    // Painted in place of a numbered level while the raid state is Inactive.
    io.Object(u"levelDefWhenDead", levelDefWhenDead);
}

void PirateStrengthWindow::LevelDef::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.SingleLine(u"brush", brush);
    // Holds a string id, not the shown text; Paint resolves it through LookUp each time.
    io.String(u"text", text);
}

void PirateTargetWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"wantedTextArea", wantedTextArea);
    // Each of these two objects holds an icon area and a text area, which Paint takes out
    // separately with the window's top-left corner as origin.
    io.Object(u"bountyAmountAreas", bountyAmountAreas);
    io.Object(u"playerNameAndIconAreas", playerNameAndIconAreas);
    io.Rect(u"playerPortraitArea", playerPortraitArea);
    io.SingleLine(u"backdrop", backdrop);
    io.SingleLine(u"overlay", overlay);
    io.String(u"wantedTextString", wantedTextString);
    io.Font(u"bountyAmountFont", bountyAmountFont);
    io.Font(u"wantedTextFont", wantedTextFont);
    io.Font(u"playerNameFont", playerNameFont);
}

void PirateCountdownWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"timeArea", timeArea);
    io.Rect(u"barArea", barArea);
    io.Rect(u"warningIndicatorArea", warningIndicatorArea);
    io.Font(u"timeFont", timeFont);
    io.SingleLine(u"backdrop", backdrop);
    io.SingleLine(u"overlay", overlay);
    io.SingleLine(u"endPiece", endPiece);
    // Three stops of one colour ramp: the first applies at the start of the wait, the second at
    // half and the third at the end. GetBarColor blends between neighbours.
    io.Col(u"barColor0", barColor0);
    io.Col(u"barColor1", barColor1);
    io.Col(u"barColor2", barColor2);
}

void PirateChangeBountyWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    // NPCScreen keeps a copy of this amount in its own table, so reading a new value here has to
    // be followed by InstallPressAmounts.
    io.Object(u"changeBountyButtonPressAmount", changeBountyButtonPressAmount);
    io.SingleLine(u"underAttackIconId", underAttackIconId);
    io.Rect(u"underAttackIconArea", underAttackIconArea);
    io.Rect(u"playerIconArea", playerIconArea);
    io.Rect(u"playerNameArea", playerNameArea);
    io.Rect(u"totalBountyArea", totalBountyArea);
    io.SingleLine(u"changeBountyButtonIcon", changeBountyButtonIcon);
    io.String(u"changeBountyButtonTextFormat", changeBountyButtonTextFormat);
    // The row's button holds a pointer to this object, so it has to stay at the same address for
    // as long as the rows exist.
    io.Object(u"changeBountyButtonInternals", changeBountyButtonInternals);
}

void PirateBountyWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"activePlayerBountyWindowArea", activePlayerBountyWindowArea);
    // The layout gives the area of the first row and a step; OnParentAreaChanged derives the other
    // rows from these two.
    io.Rect(u"changeBountyWindowsFirstArea", changeBountyWindowsFirstArea);
    io.Pt(u"changeBountyWindowsStride", changeBountyWindowsStride);
    io.SingleLine(u"backdrop", backdrop);
    // One definition serves the active player's row and all the other rows, so a change to it
    // shows in each of them.
    io.Object(u"changeBountyWindowDef", changeBountyWindowDef);
}

// Takes an open reader where the other definitions take the archive. portraitOverlay, which Paint
// uses beside these entries, is not among the ones read here.
void PirateContentWindow::Def::ReadTabContents(LayoutReader& io) {
    io.SingleLine(u"portraitOverlayWhenPiratesDead", portraitOverlayWhenPiratesDead);
    io.Object(u"strengthWindowDef", strengthWindowDef);
    io.Object(u"targetWindowDef", targetWindowDef);
    io.Object(u"bountyWindowDef", bountyWindowDef);
    io.Object(u"countdownWindowDef", countdownWindowDef);
    io.Object(u"createMissionWindowDef", createMissionWindowDef);
    io.Object(u"offerMissionWindowDef", offerMissionWindowDef);
}

// The metal and the crystal window point to the same shared definition, so these amounts, button
// looks and the price font apply to both resources.
void MarketResourceWindow::SharedDef::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Object(u"bucketQuantityButtonPressAmount", bucketQuantityButtonPressAmount);
    io.Object(u"bucketPriceButtonPressAmount", bucketPriceButtonPressAmount);
    io.Object(u"buyButtonPressAmount", buyButtonPressAmount);
    io.Object(u"sellButtonPressAmount", sellButtonPressAmount);
    io.Object(u"bucketQuantityButtonInternals", bucketQuantityButtonInternals);
    io.Object(u"bucketPriceButtonInternals", bucketPriceButtonInternals);
    io.Object(u"sellButtonInternals", sellButtonInternals);
    io.Object(u"buyButtonInternals", buyButtonInternals);
    io.Font(u"priceFont", priceFont);
}

// Holds what differs between the two resources: areas, icons and the string ids of the button
// texts, whose one argument is filled in by GetText.
void MarketResourceWindow::SpecificDef::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"backdropArea", backdropArea);
    io.SingleLine(u"backdropBrush", backdropBrush);
    io.SingleLine(u"buyButtonIcon", buyButtonIcon);
    io.SingleLine(u"sellButtonIcon", sellButtonIcon);
    io.SingleLine(u"bucketQuantityButtonIcon", bucketQuantityButtonIcon);
    io.SingleLine(u"bucketPriceButtonIcon", bucketPriceButtonIcon);
    // Replaces the normal price icon while the active player owns the cheapest bucket of this
    // resource.
    io.SingleLine(u"bucketPriceButtonIconWhenLowest", bucketPriceButtonIconWhenLowest);
    io.SingleLine(u"priceBackdrop", priceBackdrop);
    io.SingleLine(u"priceOverlay", priceOverlay);
    io.Rect(u"buyPriceArea", buyPriceArea);
    io.Rect(u"sellPriceArea", sellPriceArea);
    io.String(u"buyButtonFormat", buyButtonFormat);
    io.String(u"sellButtonFormat", sellButtonFormat);
    io.String(u"bucketQuantityButtonFormat", bucketQuantityButtonFormat);
    io.String(u"bucketPriceButtonFormat", bucketPriceButtonFormat);
}

void MarketGraphWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    io.Rect(u"graphArea", graphArea);
    io.SingleLine(u"backdrop", backdrop);
    io.SingleLine(u"overlay", overlay);
    // Both line colours go to the painter as read; unlike the brushes around them they are not
    // combined with the window's alpha.
    io.Col(u"metalLineColor", metalLineColor);
    io.Col(u"crystalLineColor", crystalLineColor);
}

void MarketContentWindow::Def::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"metalPictureArea", metalPictureArea);
    io.Rect(u"crystalPictureArea", crystalPictureArea);
    io.Rect(u"titleArea", titleArea);
    io.Rect(u"titleTextArea", titleTextArea);
    io.SingleLine(u"metalPictureBrush", metalPictureBrush);
    io.SingleLine(u"crystalPictureBrush", crystalPictureBrush);
    io.SingleLine(u"titleBackdrop", titleBackdrop);
    io.SingleLine(u"titleOverlay", titleOverlay);
    io.Font(u"titleFont", titleFont);
    io.String(u"titleString", titleString);
    // The child windows were given the addresses of these nested definitions in the constructor,
    // so they see the new values as soon as they are read.
    io.Object(u"sharedResourceWindowDef", sharedResourceWindowDef);
    io.Object(u"metalWindowDef", metalWindowDef);
    io.Object(u"crystalWindowDef", crystalWindowDef);
    io.Object(u"graphWindowDef", graphWindowDef);
    io.Object(u"sharedPriceWindowDef", sharedPriceWindowDef);
    io.Object(u"metalPriceWindowDef", metalPriceWindowDef);
    io.Object(u"crystalPriceWindowDef", crystalPriceWindowDef);
    // The bucket description is painted by PaintAfterChildren, so its area may overlap the child
    // windows and the text still stays on top.
    io.Rect(u"bucketDescArea", bucketDescArea);
    io.String(u"bucketDescText", bucketDescText);
    io.Font(u"bucketDescFont", bucketDescFont);
}

// Positions and font common to the metal and the crystal price window; both areas are relative to
// the window that paints them.
void MarketPriceWindow::SharedDef::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"buyPriceArea", buyPriceArea);
    io.Rect(u"sellPriceArea", sellPriceArea);
    io.Font(u"fontId", fontId);
}

void MarketPriceWindow::SpecificDef::ReadContents(Archive& archive) {
    LayoutReader io(archive);
    io.Rect(u"area", area);
    // Used for the backdrop as well as the overlay, so the two brushes cover the same rectangle.
    io.Rect(u"backdropArea", backdropArea);
    io.SingleLine(u"backdrop", backdrop);
    io.SingleLine(u"overlay", overlay);
}

// ----- pirate windows -----------------------------------------------------------------------

void PirateStrengthWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    // The order of the brushes matters: backdrop, level picture, text and then the overlay, which
    // lies over everything painted before it.
    PaintBrushIn(def->backdrop, GetArea(), alpha);
    // Starts from the dead-pirates look, which stays in place when the raid state is Inactive,
    // also when there is no galaxy.
    LevelDef* level = &def->levelDefWhenDead;
    if (RaidState() != PirateRaidState::Inactive) {
        const int index = GetPirateRaidStrengthLevel();
        // The assertion reports an unexpected level, and the clamp below it keeps the array index
        // valid even if execution goes on: a level of kLevelCount would use the last entry.
        ZV_ASSERT_MSG(index < kLevelCount, u"level < 5");
        level = &def->levels[std::clamp(index, 0, kLevelCount - 1)];
    }
    PaintBrushIn(level->brush, GetArea(), alpha);
    const Rectangle textArea = Placed(def->textArea, *this);
    PaintTextIn(LookUp(level->text.CStr()), textArea, def->textFont, kLeft, kCentred,
                HUDColorOr(&HUDColor::normal, alpha));
    PaintBrushIn(def->overlay, GetArea(), alpha);
    Outline(GetArea(), kTurquoise);
    Outline(textArea, kAquamarine);
}

void PirateTargetWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    PaintBrushIn(def->backdrop, GetArea(), alpha);
    const Galaxy* galaxy = CurrentGalaxy();
    const Entity* target = galaxy != nullptr ? galaxy->m_pirateRaidSystem.GetCurrentTargetPlayer() : nullptr;
    // The cast is there because GetIPlayerPtr is called on a non-const entity; the target is read
    // here and not changed. Without a target the window shows its backdrop and overlay and nothing
    // between them.
    const IPlayer* player = target != nullptr ? const_cast<Entity*>(target)->GetIPlayerPtr() : nullptr;
    if (player != nullptr) {
        const Point origin = TopLeft(GetArea());
        const Rectangle portrait = Placed(def->playerPortraitArea, *this);
        PaintBrushIn(PlayerPicture(player, PlayerPictureType::SmallScreenPicture), portrait, Color(1.0f, 1.0f, 1.0f, alpha));

        Rectangle bountyIcon, bountyText;
        // The icon and text areas are stored relative to the window, so they need its top-left
        // corner to become screen areas; the single rectangles go through Placed instead.
        def->bountyAmountAreas.GetIconArea(bountyIcon, origin);
        def->bountyAmountAreas.GetTextArea(bountyText, origin);
        PaintBrushIn(GetHUDSkinBrush(FindHUDSkinBrush(u"ResourceHUDIconCredits")), bountyIcon,
                     Color(1.0f, 1.0f, 1.0f, alpha));
        // The figure is the sum over all normal players, not the active player's own share, and is
        // rounded to a whole number.
        PaintTextIn(StringFormat::FormatNumber(StringFormat::IntegerRounded, TotalBountyOn(player->GetIndex())), bountyText,
                    def->bountyAmountFont, kLeft, kCentred, HUDColorOr(&HUDColor::normal, alpha));

        // The planet icon and the name share the target's player colour, while the portrait is
        // tinted white so that its own colours show.
        const Color colour = PlayerColour(player->GetIndex(), alpha);
        Rectangle nameIcon, nameText;
        def->playerNameAndIconAreas.GetIconArea(nameIcon, origin);
        def->playerNameAndIconAreas.GetTextArea(nameText, origin);
        PaintBrushIn(PlayerTheme(player, PlayerThemeType::PlanetIcon), nameIcon, colour);
        PaintTextIn(player->name.CStr(), nameText, def->playerNameFont, kLeft, kCentred, colour);

        const Rectangle wanted = Placed(def->wantedTextArea, *this);
        PaintTextIn(LookUp(def->wantedTextString.CStr()), wanted, def->wantedTextFont, kLeft, kCentred,
                    HUDColorOr(&HUDColor::negative, alpha));
        for (const Rectangle& area : {portrait, bountyIcon, bountyText, nameText, nameIcon, wanted}) Outline(area, kWhite);
    }
    PaintBrushIn(def->overlay, GetArea(), alpha);
    Outline(GetArea(), kYellowGreen);
}

// Two straight blends that meet at barColor1. A fraction of 0.25 gives t = 0.5 between the first
// two colours, 0.75 gives t = 0.5 between the last two, and 0.5 takes the second branch with t =
// 0, so there is no jump in colour.
Color PirateCountdownWindow::GetBarColor(float fraction) const {
    const Color colour = fraction < 0.5f ? Between(def->barColor0, def->barColor1, 2.0f * fraction)
                                         : Between(def->barColor1, def->barColor2, 2.0f * fraction - 1.0f);
    return WithAlpha(colour, GetAlpha());
}

void PirateCountdownWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    PaintBrushIn(def->backdrop, GetArea(), alpha);
    // Outside the Waiting state the remaining time is 0, so the clock stands at zero while the bar
    // is full.
    const ClockTime clock(RemainingRaidWait());
    const Rectangle timeArea = Placed(def->timeArea, *this);
    PaintTextIn(clock.FormatMinutesSeconds(), timeArea, def->timeFont, kCentred, kCentred,
                Color(1.0f, 1.0f, 1.0f, alpha));

    const float fraction = GetPirateRaidCountdownFraction();
    const Rectangle bar = Placed(def->barArea, *this);
    const int width = bar.right - bar.left;
    // The product is cut to whole pixels: a bar 200 wide at a fraction of 0.333 is filled for 66.
    // The end piece below starts from the same number, so no gap opens between the two.
    const int filled = static_cast<int>(static_cast<float>(width) * fraction);
    const Color colour = GetBarColor(fraction);
    if (g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangle({bar.left, bar.top, bar.left + filled, bar.bottom}, colour, 0);
    }
    // The end piece sits directly right of the filled part and takes its size from its own
    // picture, scaled to the interface. At fraction 1 it begins at bar.right.
    if (Brush* end = def->endPiece.GetBrush()) {
        const Rectangle& box = end->states[0].pixelBox;
        const Size size = ScaleSizeByUIScale({box.right - box.left, box.bottom - box.top});
        const Rectangle area{bar.left + filled, bar.top, bar.left + filled + size.width, bar.top + size.height};
        PaintBrushIn(end, area, colour);
        Outline(area, kYellowGreen);
    }
    // The warning belongs to RaidImminent alone; during the wait the clock and the bar do the
    // telling.
    if (RaidState() == PirateRaidState::RaidImminent) {
        const Rectangle warning = Placed(def->warningIndicatorArea, *this);
        PaintBrushIn(AnimationFrame(BrushAnimationType::PirateRaidWarning), warning, Color(1.0f, 1.0f, 1.0f, alpha));
        Outline(warning, kWhite);
    }
    // Painted after the bar and the warning so that the frame lies over their edges.
    PaintBrushIn(def->overlay, GetArea(), alpha);
    Outline(GetArea(), kYellow);
    Outline(timeArea, kWhite);
    Outline(bar, kWhite);
}

// ----- bounty rows --------------------------------------------------------------------------

PirateChangeBountyWindow::ChangeBountyButton::ChangeBountyButton(PirateChangeBountyWindow* row_)
    : ScreenButton(u"ChangeBountyButton", this), row(row_) {
    // The button is its own callback in both roles: the base constructor received it for presses,
    // and this line makes its IsWindowEnabled decide whether it can be used.
    SetEnabledCallback(this);
}

const Char* PirateChangeBountyWindow::ChangeBountyButton::GetText() {
    // The definition is null until SetDef has run, so the text and the icon both have an answer
    // for a row without one.
    if (row->def == nullptr) return u"";
    const float amount = GetCurrentPressAmount(row->def->changeBountyButtonPressAmount);
    // The cast drops any fraction, so 250.5 is shown as 250. The result points into the member
    // text and is overwritten by the next call.
    return FormatOne(text, row->def->changeBountyButtonTextFormat, IntToString(static_cast<int>(amount)));
}

Brush* PirateChangeBountyWindow::ChangeBountyButton::GetIconBrush() {
    return row->def != nullptr ? row->def->changeBountyButtonIcon.GetBrush() : nullptr;
}

bool PirateChangeBountyWindow::ChangeBountyButton::OnCursorOver(const Point& point) {
    // The base does its own hover work first and its result is dropped; this method returns true
    // even when there is no card window to show the player's details in.
    ScreenButton::OnCursorOver(point);
    DetailedInfoCardContext::PlayerInfoCardInfo record;
    record.type = 0;
    record.playerIndex = row->playerIndex;
    record.secondValue = -1;
    record.isForFullScreenDialog = true;
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(record));
    return true;
}

// An empty row, marked by -1, is refused before the economy is asked. For the others the active
// player's economy decides whether a bounty can be placed, and without an active player the button
// is off.
bool PirateChangeBountyWindow::ChangeBountyButton::IsWindowEnabled(const Window*) const {
    if (row->playerIndex == -1) return false;
    const IPlayer* active = ActivePlayer();
    return active != nullptr && active->GetEconomy().CanPlaceBountyOnPlayer(row->playerIndex);
}

void PirateChangeBountyWindow::ChangeBountyButton::OnScreenButtonPressed(ScreenButton* pressed, int source) {
    ZV_ASSERT_MSG(pressed == this, u"button == this");
    // Other press sources do nothing, so this button raises a bounty and has no way to lower it.
    if (!IsPrimaryPress(source)) return;
    if (row->playerIndex == -1) return;
    // Hands over the target's index alone; the amount is not passed here.
    UserActionSystem::IncreaseBountyOnPlayer(row->playerIndex);
}

// The button receives the row's address while the row is still under construction. That works
// because the button's constructor stores the pointer and does not use the row yet.
PirateChangeBountyWindow::PirateChangeBountyWindow() : Window(u"PirateChangeBountyWindow"), button(this) {
    AddChild(&button);
}

// Keeps the pointer, so the definition has to outlive the row. The button's sharedInternals is set
// in the same call, since leaving it behind would tie the button to the previous definition.
void PirateChangeBountyWindow::SetDef(Def* def_) {
    def = def_;
    button.sharedInternals = def != nullptr ? &def->changeBountyButtonInternals : nullptr;
}

void PirateChangeBountyWindow::Paint(const Point&) {
    // A row without a player or a definition paints nothing at all, not even an outline.
    const IPlayer* player = playerIndex != -1 ? PlayerAt(playerIndex) : nullptr;
    if (player == nullptr || def == nullptr) return;
    const float alpha = GetAlpha();
    const Rectangle name = Placed(def->playerNameArea, *this);
    // The name uses the normal text colour; the player's own colour appears in the icon next to
    // it.
    PaintTextIn(player->name.CStr(), name, kLabelFont, kLeft, kCentred, HUDColorOr(&HUDColor::normal, alpha));
    const Rectangle icon = Placed(def->playerIconArea, *this);
    PaintBrushIn(PlayerTheme(player, PlayerThemeType::Icon), icon, PlayerColour(playerIndex, alpha));
    const Rectangle underAttack = Placed(def->underAttackIconArea, *this);
    if (const Galaxy* galaxy = CurrentGalaxy()) {
        // Looks through the running raids for one aimed at this row's player and stops at the
        // first, so the icon is painted once even if several raids have the same target.
        for (Entity* mission : galaxy->m_pirateRaidSystem.currentRaidMissions) {
            const IMissionRaid* raid = mission != nullptr ? mission->GetIMissionRaidPtr() : nullptr;
            if (raid != nullptr && raid->targetPlayerIndex == playerIndex) {
                PaintBrushIn(def->underAttackIconId, underAttack, alpha);
                break;
            }
        }
    }
    const Rectangle total = Placed(def->totalBountyArea, *this);
    PaintTextIn(StringFormat::FormatNumber(StringFormat::IntegerRounded, TotalBountyOn(playerIndex)), total, kLabelFont,
                kCentred, kCentred, HUDColorOr(&HUDColor::normal, alpha));
    for (const Rectangle& area : {total, name, icon, underAttack}) Outline(area, kRosyBrown);
    Outline(GetArea(), kDarkRed);
}

// The rows are members and not allocated one by one. All of them get the same definition and are
// added as children here, whether or not a player will use them.
PirateBountyWindow::PirateBountyWindow(Def* def_) : Window(u"PirateBountyWindow"), def(def_) {
    activePlayerRow.SetDef(&def->changeBountyWindowDef);
    AddChild(&activePlayerRow);
    for (PirateChangeBountyWindow& row : rows) {
        row.SetDef(&def->changeBountyWindowDef);
        AddChild(&row);
    }
}

// Gives the rows out from scratch on every call, in slot order and without gaps. With slots 0 to 3
// occupied and slot 1 active, rows 0, 1 and 2 stand for slots 0, 2 and 3. Players who arrive later
// get a row at the next call.
void PirateBountyWindow::SetupPlayers() {
    const int active = ActivePlayerIndex();
    // Changing the flag and telling the window about it belong together, so every change of
    // visibility in this method goes through this helper.
    const auto show = [](Window& window, bool visible) {
        window.SetVisible(visible);
        window.OnVisibilityChanged();
    };
    activePlayerRow.playerIndex = active;
    show(activePlayerRow, active != -1);
    // The active player's own row shows the total bounty without a button, since a player does not
    // put a bounty on themselves here.
    show(activePlayerRow.button, false);
    // All rows are emptied and hidden before the player system is tested, so an early return
    // leaves no row with a player from the previous call.
    for (PirateChangeBountyWindow& row : rows) {
        row.playerIndex = -1;
        show(row, false);
        show(row.button, active != -1);
    }
    const PlayerSystem* players = Players();
    if (players == nullptr) return;
    int next = 0;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        // The active player already has the separate row, and unoccupied slots would otherwise
        // leave empty rows in the list.
        if (slot == active || !players->IsSlotOccupied(slot)) continue;
        ZV_ASSERT_MSG(next < kRowCount, u"rowIndex < 9");
        // Ends the loop if there are more occupied slots than rows, so that rows[next] stays
        // inside the array after the assertion.
        if (next >= kRowCount) break;
        PirateChangeBountyWindow& row = rows[next++];
        row.playerIndex = slot;
        show(row, true);
        show(row.button, true);
    }
}

void PirateBountyWindow::OnParentAreaChanged() {
    // The window's own area has to be set first, because Placed works out the children's areas
    // from it.
    LayOutFromParent(*this, def->area);
    activePlayerRow.SetArea(Placed(def->activePlayerBountyWindowArea, *this));
    activePlayerRow.OnParentAreaChanged();
    // The rows' own re-layout only lays out their buttons: the rows keep the areas given here.
    Rectangle area = Placed(def->changeBountyWindowsFirstArea, *this);
    // The stride is scaled like the placed areas. At a scale of 1, a first row at top 100 with a
    // stride of 0 by 40 puts the next ones at 140 and 180.
    const Size stride = ScaleSizeByUIScale({def->changeBountyWindowsStride.x, def->changeBountyWindowsStride.y});
    // Hidden rows are laid out too, so SetupPlayers can show a row later without a new layout
    // pass.
    for (PirateChangeBountyWindow& row : rows) {
        row.SetArea(area);
        row.OnParentAreaChanged();
        area = {area.left + stride.width, area.top + stride.height, area.right + stride.width, area.bottom + stride.height};
    }
}

void PirateBountyWindow::Paint(const Point&) {
    PaintBrushIn(def->backdrop, GetArea(), GetAlpha());
    Outline(GetArea(), kDarkGoldenrod);
}

// ----- pirate tab ---------------------------------------------------------------------------

PirateContentWindow::PirateContentWindow()
    : FixedIconAndTextTabContentWindow(u"PirateContentWindow"),
      strengthWindow(&def.strengthWindowDef),
      targetWindow(&def.targetWindowDef),
      bountyWindow(&def.bountyWindowDef),
      countdownWindow(&def.countdownWindowDef) {
    // The four windows hold pointers into def, which is a member of this tab, so they must not be
    // used after the tab is gone. They start with the unread definition and pick up the layout
    // once it is read.
    AddChild(&strengthWindow);
    AddChild(&targetWindow);
    AddChild(&bountyWindow);
    AddChild(&countdownWindow);
}

// Takes the mission windows out of the child list while the tab still exists, before the
// unique_ptr would free them.
PirateContentWindow::~PirateContentWindow() { DestroyMissionWindows(); }

// Can be called again at any time, since earlier mission windows are destroyed first. If the
// pirate player does not exist yet, the tab stays without them and a later call is needed to
// create them.
void PirateContentWindow::CreateMissionWindows() {
    DestroyMissionWindows();
    Entity* pirates = PiratePlayer();
    const IPlayer* part = pirates != nullptr ? pirates->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return;
    // Built for the index of the pirate player. infoCard and the two definitions are passed by
    // address, so they have to live as long as the mission windows.
    missionWindows = std::make_unique<OfferMissionWindowInterface>(part->GetIndex(), &infoCard, &def.createMissionWindowDef,
                                                                   &def.offerMissionWindowDef, true);
    AddChild(&missionWindows->offerMissionWindow);
    AddChild(&missionWindows->createMissionWindow);
}

// Unlinks both windows before freeing them, or the child list would be left with dangling
// pointers. A second call finds null and does nothing.
void PirateContentWindow::DestroyMissionWindows() {
    if (missionWindows == nullptr) return;
    RemoveChild(&missionWindows->offerMissionWindow);
    RemoveChild(&missionWindows->createMissionWindow);
    missionWindows.reset();
}

bool PirateContentWindow::IsCreatingMission() const { return missionWindows != nullptr && missionWindows->IsComposing(); }

// Drops a composition in progress and goes back to the offers. NPCScreen::OnHide calls it as well,
// for the same effect when the screen closes.
void PirateContentWindow::OnTabActivated() {
    if (missionWindows != nullptr) missionWindows->SetComposing(false);
}

void PirateContentWindow::Paint(const Point&) {
    // Read once, so the portrait and the child windows follow the same mode for the whole paint.
    const bool composing = IsCreatingMission();
    if (!composing) {
        Entity* pirates = PiratePlayer();
        Brush* picture =
            pirates != nullptr ? PlayerPicture(pirates->GetIPlayerPtr(), PlayerPictureType::LargeScreenPicture) : nullptr;
        // The overlay is chosen by raid state: Inactive uses the one for dead pirates, every other
        // state the normal one.
        PaintPortrait(def, *this, picture,
                      RaidState() == PirateRaidState::Inactive ? def.portraitOverlayWhenPiratesDead : def.portraitOverlay,
                      kRed, kRosyBrown);
    }
    // While a raid is composed the composition takes the information windows' place.
    for (Window* window : {static_cast<Window*>(&strengthWindow), static_cast<Window*>(&targetWindow),
                           static_cast<Window*>(&bountyWindow), static_cast<Window*>(&countdownWindow)}) {
        // The mode is applied to the children on every paint, so starting or ending a composition
        // needs no separate call to show or hide them.
        window->SetVisible(!composing);
        window->OnVisibilityChanged();
    }
    if (missionWindows != nullptr) missionWindows->UpdateVisibility(true);
}

void PirateContentWindow::PaintTabIndicator(const Rectangle& buttonArea) {
    // Marks the tab button when a raid is imminent, which lets a player on the market tab notice
    // it. The frame is painted in opaque white and does not follow the window's alpha.
    if (RaidState() != PirateRaidState::RaidImminent) return;
    PaintBrushIn(AnimationFrame(BrushAnimationType::PirateTabButtonAttentionIndicator), buttonArea, kWhite);
}

void PirateContentWindow::ReadContents(Archive& archive) {
    // The base and the tab's definition read from the same archive object, each taking its own
    // keys.
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    def.ReadContents(archive);
}

// ----- market resource windows --------------------------------------------------------------

MarketResourceWindow::ResourceButton::ResourceButton(const Char* name, MarketResourceWindow* owner_, Kind kind_)
    : ScreenButton(name, this), owner(owner_), kind(kind_) {
    // As with the bounty button, this object answers for its own presses and its own enabled
    // state.
    SetEnabledCallback(this);
}

const Char* MarketResourceWindow::ResourceButton::GetText() {
    // Both definitions are used without a test: the owner's constructor sets them from its
    // arguments before it creates the buttons.
    const SharedDef& shared = *owner->sharedDef;
    const SpecificDef& specific = *owner->specificDef;
    const IPlayer* player = ActivePlayer();
    switch (kind) {
        case BucketQuantity: {
            const PlayerMarketBucket::ResourceBucket* bucket =
                player != nullptr ? const_cast<IPlayer*>(player)->GetEconomy().marketBucket.GetBucket(owner->resource)
                                  : nullptr;
            // Without a player or a bucket the button shows an amount of 0 instead of
            // disappearing.
            const float amount = bucket != nullptr ? bucket->amount : 0.0f;
            return FormatOne(text, specific.bucketQuantityButtonFormat,
                             StringFormat::FormatNumber(StringFormat::IntegerRounded, amount));
        }
        case BucketPrice: {
            const Galaxy* galaxy = CurrentGalaxy();
            // The market works out the price from the active player's own bucket, so this is what
            // that player asks and not the general market price.
            const float price = player != nullptr && galaxy != nullptr
                                    ? galaxy->m_Market.GetBucketPrice(player->GetEconomy().marketBucket, owner->resource)
                                    : 0.0f;
            return FormatOne(text, specific.bucketPriceButtonFormat,
                             StringFormat::FormatNumber(StringFormat::OneDecimal, price));
        }
        case Sell:
            // The sell and buy texts show how many units one press moves; the cost of that is
            // painted by the owner in its price boxes.
            return FormatOne(text, specific.sellButtonFormat,
                             IntToString(static_cast<int>(GetCurrentPressAmount(shared.sellButtonPressAmount))));
        case Buy:
            return FormatOne(text, specific.buyButtonFormat,
                             IntToString(static_cast<int>(GetCurrentPressAmount(shared.buyButtonPressAmount))));
    }
    // Reached when kind holds none of the four values, since each case above returns.
    return u"";
}

Brush* MarketResourceWindow::ResourceButton::GetIconBrush() {
    SpecificDef& specific = *owner->specificDef;
    switch (kind) {
        case BucketQuantity: return specific.bucketQuantityButtonIcon.GetBrush();
        case BucketPrice: {
            const Galaxy* galaxy = CurrentGalaxy();
            const IPlayer* player = ActivePlayer();
            // The market names the one owner with the cheapest bucket, and that entity is compared
            // with the active player's. With nobody in the lead, or without an active player, the
            // normal icon is used.
            const Entity* lowest = galaxy != nullptr ? galaxy->m_Market.GetCheapestBucketOwner(owner->resource) : nullptr;
            const bool isLowest = player != nullptr && lowest != nullptr && lowest == player->GetEntity();
            return (isLowest ? specific.bucketPriceButtonIconWhenLowest : specific.bucketPriceButtonIcon).GetBrush();
        }
        case Sell: return specific.sellButtonIcon.GetBrush();
        case Buy: return specific.buyButtonIcon.GetBrush();
    }
    return nullptr;
}

// Colours the bucket price by its place in the allowed range: pricePerc 0 gives the sell colour,
// 0.5 white and 1 the buy colour. At 0.25 the result is halfway between the sell colour and white.
// The other three buttons keep the base's colour.
Color& MarketResourceWindow::ResourceButton::GetTextColor(Color& colour) {
    if (kind != BucketPrice) return ScreenButton::GetTextColor(colour);
    IPlayer* player = ActivePlayer();
    const PlayerMarketBucket::ResourceBucket* bucket =
        player != nullptr ? player->GetEconomy().marketBucket.GetBucket(owner->resource) : nullptr;
    // Without a bucket 0.5 is assumed, which the second branch below turns into plain white.
    const float q = bucket != nullptr ? bucket->pricePerc : 0.5f;
    const float alpha = GetAlpha();
    const Color sell = HUDColorOr(&HUDColor::marketSellPriceColor, alpha);
    const Color white(1.0f, 1.0f, 1.0f, alpha);
    const Color buy = HUDColorOr(&HUDColor::marketBuyPriceColor, alpha);
    colour = q < 0.5f ? Between(sell, white, 2.0f * q) : Between(white, buy, 2.0f * q - 1.0f);
    return colour;
}

bool MarketResourceWindow::ResourceButton::OnCursorOver(const Point& point) {
    ScreenButton::OnCursorOver(point);
    // The market card of the button, docked.
    if (MarketScreenInfoCard* card = GetMarketScreenInfoCard(); card != nullptr && owner->sharedDef != nullptr) {
        const int resource = owner->resource;
        switch (kind) {
            // The buy and sell cards are given both press amounts, not the one that Shift selects
            // at this moment.
            case Buy: card->ShowBuy(resource, GetIconBrush(), owner->sharedDef->buyButtonPressAmount, true); break;
            case Sell: card->ShowSell(resource, GetIconBrush(), owner->sharedDef->sellButtonPressAmount, true); break;
            case BucketPrice:
            case BucketQuantity:
                // Set fills the card and Show then displays it, so the order matters. ShowBuy and
                // ShowSell above need no such second call.
                card->Set(kind == BucketPrice ? MarketScreenInfoCard::Kind::BucketPriceButton
                                              : MarketScreenInfoCard::Kind::BucketQuantityButton,
                          resource, GetIconBrush(), true);
                card->Show();
                break;
        }
    }
    return true;
}

// A player who has lost can no longer use any of the four buttons. Stocks and credits are not
// tested here.
bool MarketResourceWindow::ResourceButton::IsWindowEnabled(const Window*) const {
    const IPlayer* player = ActivePlayer();
    return player != nullptr && player->GetVictoryStatus() != IPlayer::kVictoryStatusLost;
}

// Turns the button, its resource and the kind of press into an input action. On the metal price
// button a main press gives ActionIncreaseMarketBucketPriceMetal and any other press the matching
// decrease. Buying and selling ignore the source, so every press trades.
int MarketResourceWindow::ResourceButton::GetAction(int source) const {
    using U = UserInputID;
    const bool metal = owner->resource == kMetal;
    const bool primary = IsPrimaryPress(source);
    switch (kind) {
        case BucketQuantity:
            if (primary) return metal ? U::ActionIncreaseMarketBucketAmountMetal : U::ActionIncreaseMarketBucketAmountCrystal;
            return metal ? U::ActionDecreaseMarketBucketAmountMetal : U::ActionDecreaseMarketBucketAmountCrystal;
        case BucketPrice:
            if (primary) return metal ? U::ActionIncreaseMarketBucketPriceMetal : U::ActionIncreaseMarketBucketPriceCrystal;
            return metal ? U::ActionDecreaseMarketBucketPriceMetal : U::ActionDecreaseMarketBucketPriceCrystal;
        case Sell: return metal ? U::ActionSellMetal : U::ActionSellCrystal;
        case Buy: return metal ? U::ActionBuyMetal : U::ActionBuyCrystal;
    }
    return -1;
}

void MarketResourceWindow::ResourceButton::OnScreenButtonPressed(ScreenButton* pressed, int source) {
    ZV_ASSERT_MSG(pressed == this, u"screenButton == this");
    // The press becomes an input action and the market is left alone here. The number of units is
    // not passed along either.
    IssueInputAction(GetAction(source));
}

// The base is built before the members, so it takes the area from the parameter and not from the
// member specificDef. Both definitions are kept by pointer and must outlive the window.
MarketResourceWindow::MarketResourceWindow(const Char* name, SharedDef* sharedDef_, SpecificDef* specificDef_,
                                           int resource_)
    : DefinedAreaWindow(name, specificDef_->area),
      sharedDef(sharedDef_),
      specificDef(specificDef_),
      resource(resource_),
      bucketQuantityButton(this),
      bucketPriceButton(this),
      sellButton(this),
      buyButton(this) {
    // The internals come from the shared definition, so each metal button uses the same object as
    // its crystal counterpart.
    bucketQuantityButton.sharedInternals = &sharedDef->bucketQuantityButtonInternals;
    bucketPriceButton.sharedInternals = &sharedDef->bucketPriceButtonInternals;
    sellButton.sharedInternals = &sharedDef->sellButtonInternals;
    buyButton.sharedInternals = &sharedDef->buyButtonInternals;
    AddChild(&bucketQuantityButton);
    AddChild(&bucketPriceButton);
    AddChild(&sellButton);
    AddChild(&buyButton);
}

// Price of one unit for the active player, taken from GetEffectivePrice and not from the plain
// price field; 0 without a galaxy.
float MarketResourceWindow::GetAdjustedBuyPrice(int resource) {
    const Galaxy* galaxy = CurrentGalaxy();
    // ActivePlayer also rejects an index outside the normal players, so the market is then asked
    // with -1 and not with that index.
    const int active = ActivePlayer() != nullptr ? ActivePlayerIndex() : -1;
    return galaxy != nullptr ? galaxy->m_Market.GetBuyPrice(resource, active).GetEffectivePrice() : 0.0f;
}

// The selling counterpart, with the same fallbacks for a missing galaxy or player.
float MarketResourceWindow::GetAdjustedSellPrice(int resource) {
    const Galaxy* galaxy = CurrentGalaxy();
    const int active = ActivePlayer() != nullptr ? ActivePlayerIndex() : -1;
    return galaxy != nullptr ? galaxy->m_Market.GetSellPrice(resource, active).GetEffectivePrice() : 0.0f;
}

// Takes an area relative to the window and a value that is already the total for one press. The
// number lies between the price backdrop and overlay and is rounded to a whole number.
void MarketResourceWindow::PaintPriceBox(const Rectangle& area, const Color& colour, float value) {
    const Rectangle box = Placed(area, *this);
    PaintBrushIn(specificDef->priceBackdrop, box, GetAlpha());
    PaintTextIn(StringFormat::FormatNumber(StringFormat::IntegerRounded, value), box, sharedDef->priceFont, kCentred, kCentred,
                colour);
    PaintBrushIn(specificDef->priceOverlay, box, GetAlpha());
    Outline(box, kYellowGreen);
}

void MarketResourceWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    const Rectangle backdrop = Placed(specificDef->backdropArea, *this);
    PaintBrushIn(specificDef->backdropBrush, backdrop, alpha);
    // The box shows the total for one press: a unit price of 3.5 and an amount of 100 paint 350.
    // Holding Shift changes the amount and so the total, in step with the button's text.
    PaintPriceBox(specificDef->buyPriceArea, HUDColorOr(&HUDColor::marketBuyPriceColor, alpha),
                  GetAdjustedBuyPrice(resource) * GetCurrentPressAmount(sharedDef->buyButtonPressAmount));
    PaintPriceBox(specificDef->sellPriceArea, HUDColorOr(&HUDColor::marketSellPriceColor, alpha),
                  GetAdjustedSellPrice(resource) * GetCurrentPressAmount(sharedDef->sellButtonPressAmount));
    Outline(GetArea(), kWhite);
    Outline(backdrop, kYellowGreen);
}

// ----- graph and prices ---------------------------------------------------------------------

float MarketGraphLineCoordGenerator::GetValue(float t) const {
    const Galaxy* galaxy = CurrentGalaxy();
    if (galaxy == nullptr) return 0.0f;
    const MarketStats& stats = galaxy->m_MarketStats;
    const int count = stats.GetSampleCount();
    // Ties the last sample to t = 1, where k = count - 1. Supposing kMaxSamples were 100 with 40
    // samples taken, t = 0.75 gives -25 - 1 + 40 = 14, while t = 0.5 gives -11, which is raised to
    // 0. A short history therefore starts with a flat line at its first sample.
    int k = static_cast<int>(static_cast<float>(MarketStats::kMaxSamples) * (t - 1.0f)) - 1 + count;
    if (k < 0) k = 0;
    // With no samples k has been raised to 0 and equals count, so this test keeps GetSample from
    // being called on an empty history.
    if (k >= count) return 0.0f;
    const MarketStats::StatValues& sample = stats.GetSample(k);
    return resource == kMetal ? sample.metalShift : sample.crystalShift;
}

// Fills points and returns how many were written. Each step can store one, so the array needs room
// for kPointCount entries.
int MarketGraphLineCoordGenerator::GetPoints(const Rectangle& area, Point* points) const {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Shifts the whole line sideways by a fraction of the area's width, rounded down to a whole
    // pixel.
    const int startX = area.left + static_cast<int>(std::floor(GetStartOffset() * static_cast<float>(width)));
    int count = 0;
    int previous = 0;
    for (int i = 0; i < MarketGraphWindow::kPointCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(MarketGraphWindow::kPointCount);
        // The sample is taken as a fraction of the height: 0.25 in an area 80 high gives 20 pixels
        // above the bottom.
        const int y = static_cast<int>(std::lround(GetValue(t) * static_cast<float>(height)));
        // Drops steps that repeat the height before them, but keeps the first and the last so the
        // line spans its full length. Heights of 10, 10, 10, 12, 12 at the start store steps 0 and
        // 3.
        if (i == 0 || y != previous || i == MarketGraphWindow::kPointCount - 1) {
            // Screen coordinates grow downwards, so the height is subtracted from the bottom. With
            // the bottom at 200 a height of 30 gives 170, and a height of 0 gives 199 because the
            // limit keeps the line on the last row inside the area.
            points[count++] = {startX + static_cast<int>(std::lround(t * static_cast<float>(width))),
                               std::min(area.bottom - y, area.bottom - 1)};
        }
        // Updated for dropped steps as well, so each height is compared with its direct neighbour.
        previous = y;
    }
    return count;
}

void MarketGraphWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    PaintBrushIn(def->backdrop, GetArea(), alpha);
    const Rectangle graph = Placed(def->graphArea, *this);
    Point points[kPointCount];
    if (g_WindowPainter != nullptr) {
        // Both lines use the same points array, so the metal line has to be painted before the
        // crystal points overwrite it. The crystal line ends up on top where they cross.
        const int metal = MarketGraphLineCoordGenerator(kMetal).GetPoints(graph, points);
        g_WindowPainter->PaintLine(points, metal, def->metalLineColor);
        const int crystal = MarketGraphLineCoordGenerator(kCrystal).GetPoints(graph, points);
        g_WindowPainter->PaintLine(points, crystal, def->crystalLineColor);
    }
    Outline(graph, kYellow);
    // The overlay comes after both lines and lies over them.
    PaintBrushIn(def->overlay, GetArea(), alpha);
    Outline(GetArea(), kGreen);
}

void MarketPriceWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    const Rectangle backdrop = Placed(specificDef->backdropArea, *this);
    PaintBrushIn(specificDef->backdrop, backdrop, alpha);
    const Galaxy* galaxy = CurrentGalaxy();
    // Passes the active index on as it is and shows the price field, where the resource windows
    // use GetEffectivePrice. The two places can therefore show different figures for the same
    // resource.
    const int active = ActivePlayerIndex();
    const float buy = galaxy != nullptr ? galaxy->m_Market.GetBuyPrice(resource, active).price : 0.0f;
    const float sell = galaxy != nullptr ? galaxy->m_Market.GetSellPrice(resource, active).price : 0.0f;
    const Rectangle buyArea = Placed(sharedDef->buyPriceArea, *this);
    const Rectangle sellArea = Placed(sharedDef->sellPriceArea, *this);
    PaintTextIn(StringFormat::FormatNumber(StringFormat::OneDecimal, buy), buyArea, sharedDef->fontId, kCentred,
                kCentred, HUDColorOr(&HUDColor::marketBuyPriceColor, alpha));
    PaintTextIn(StringFormat::FormatNumber(StringFormat::OneDecimal, sell), sellArea, sharedDef->fontId, kCentred,
                kCentred, HUDColorOr(&HUDColor::marketSellPriceColor, alpha));
    // Covers the backdrop's rectangle, not the whole window, and is painted over both prices.
    PaintBrushIn(specificDef->overlay, backdrop, alpha);
    Outline(GetArea(), kWhite);
    Outline(backdrop, kYellowGreen);
    Outline(buyArea, kRed);
    Outline(sellArea, kGreen);
}

bool MarketPriceWindow::OnCursorOver(const Point&) {
    if (MarketScreenInfoCard* card = GetMarketScreenInfoCard()) {
        // Stands in for the two price colours when no HUD colours are loaded: fully transparent
        // black.
        const Color none{0.0f, 0.0f, 0.0f, 0.0f};
        // The card is filled before it is shown. It gets no brush, since this window has no icon
        // of its own to lend it.
        card->Set(MarketScreenInfoCard::Kind::PriceWindow, resource, nullptr, true,
                  g_HUDColor != nullptr ? g_HUDColor->marketBuyPriceColor : none,
                  g_HUDColor != nullptr ? g_HUDColor->marketSellPriceColor : none);
        card->Show();
    }
    return true;
}

// ----- market tab ---------------------------------------------------------------------------

MarketContentWindow::MarketContentWindow()
    : FixedIconAndTextTabContentWindow(u"MarketContentWindow"),
      metalWindow(u"metalWindow", &def.sharedResourceWindowDef, &def.metalWindowDef, kMetal),
      crystalWindow(u"crystalWindow", &def.sharedResourceWindowDef, &def.crystalWindowDef, kCrystal),
      graphWindow(&def.graphWindowDef),
      metalPriceWindow(u"metalPriceWindow", &def.sharedPriceWindowDef, &def.metalPriceWindowDef, kMetal),
      crystalPriceWindow(u"crystalPriceWindow", &def.sharedPriceWindowDef, &def.crystalPriceWindowDef, kCrystal) {
    // The windows got pointers into def in the initialiser list, and the resource windows already
    // reach for their area there, so def has to be constructed before them.
    AddChild(&metalWindow);
    AddChild(&crystalWindow);
    AddChild(&graphWindow);
    AddChild(&metalPriceWindow);
    AddChild(&crystalPriceWindow);
}

void MarketContentWindow::Paint(const Point&) {
    const float alpha = GetAlpha();
    const Rectangle metal = Placed(def.metalPictureArea, *this);
    const Rectangle crystal = Placed(def.crystalPictureArea, *this);
    // These pictures and the title are the tab's own layer; whatever must lie above the child
    // windows is left to PaintAfterChildren.
    PaintBrushIn(def.metalPictureBrush, metal, alpha);
    PaintBrushIn(def.crystalPictureBrush, crystal, alpha);
    const Rectangle title = Placed(def.titleArea, *this);
    const Rectangle titleText = Placed(def.titleTextArea, *this);
    PaintBrushIn(def.titleBackdrop, title, alpha);
    // A string id that finds no text skips the title line, while its backdrop and overlay are
    // still painted.
    if (const Char* titleString = LookUp(def.titleString.CStr())) PaintText(titleString, titleText, def.titleFont, kCentred);
    PaintBrushIn(def.titleOverlay, title, alpha);
    Outline(metal, kWhite);
    Outline(crystal, kWhite);
    Outline(title, kYellowGreen);
    Outline(titleText, kBlue);
}

// Separate from Paint because the description has to lie over the resource windows, which would
// otherwise cover it.
void MarketContentWindow::PaintAfterChildren(const Point&) {
    const Rectangle area = Placed(def.bucketDescArea, *this);
    if (const Char* text = LookUp(def.bucketDescText.CStr())) PaintTextNoShadow(text, area, def.bucketDescFont, kCentred);
    Outline(area, kYellowGreen);
}

void MarketContentWindow::ReadContents(Archive& archive) {
    // The base takes its keys first, then the definition reads the market's own keys from the same
    // archive object.
    FixedIconAndTextTabContentWindow::ReadContents(archive);
    def.ReadContents(archive);
}

// ----- screen -------------------------------------------------------------------------------

NPCScreen::NPCScreen() : TabScreen(u"NPCScreen", kTabCapacity) {
    // The market tab is added first although SelectTab and GetActiveTab number it 1 and the pirate
    // tab 0; those numbers do not follow the order of the tabs.
    tabWindow.AddTab(&marketTab);
    tabWindow.AddTab(&pirateTab);
    // Fills the table before its address is published, so that a reader finds the definitions'
    // initial amounts even before a layout has been read.
    InstallPressAmounts();
    SetActionButtonAmounts(&pressAmounts);
}

NPCScreen::~NPCScreen() {
    // Withdraws the table if it is still this screen's own. If another table has been published
    // since, it is left in place.
    if (GetActionButtonAmounts() == &pressAmounts) SetActionButtonAmounts(nullptr);
    // The tabs are members of this screen, so the tab window has to let go of them before they are
    // destroyed. The mission windows follow; the pirate tab's destructor later finds nothing left
    // to free.
    tabWindow.RemoveAllTabs();
    pirateTab.DestroyMissionWindows();
}

// The new screen is returned inside the parts, and nothing here deletes it. npcScreen is set in
// addition, so the receiver can reach it by its own type.
HUD::ChildParts NPCScreen::Make() {
    auto* screen = new NPCScreen();
    HUD::ChildParts parts = HiddenParts(screen);
    parts.npcScreen = screen;
    return parts;
}

// Copies by value from both tabs' definitions, so the table does not follow later changes. It has
// to run again after each layout read, or the published amounts would differ from those on the
// buttons.
void NPCScreen::InstallPressAmounts() {
    const MarketResourceWindow::SharedDef& market = marketTab.def.sharedResourceWindowDef;
    pressAmounts.bucketQuantityButtonPressAmount = market.bucketQuantityButtonPressAmount;
    pressAmounts.bucketPriceButtonPressAmount = market.bucketPriceButtonPressAmount;
    pressAmounts.buyButtonPressAmount = market.buyButtonPressAmount;
    pressAmounts.sellButtonPressAmount = market.sellButtonPressAmount;
    pressAmounts.changeBountyButtonPressAmount =
        pirateTab.def.bountyWindowDef.changeBountyWindowDef.changeBountyButtonPressAmount;
}

// Takes 0 for the pirates and 1 for the market; any other number leaves the current tab as it is.
void NPCScreen::SelectTab(int tab) {
    if (tab == 0) tabWindow.SelectTab(&pirateTab);
    if (tab == 1) tabWindow.SelectTab(&marketTab);
}

// The reverse of SelectTab, with the same numbers, and -1 when neither tab is active.
int NPCScreen::GetActiveTab() const {
    const Window* active = tabWindow.GetActiveContentWindow();
    if (active == &pirateTab) return 0;
    if (active == &marketTab) return 1;
    return -1;
}

// Rows are handed out at each opening, so they match the players and the active player of that
// moment.
void NPCScreen::OnShow() { pirateTab.bountyWindow.SetupPlayers(); }

// A raid composition does not outlive the screen: the next opening shows the offers again.
void NPCScreen::OnHide() { pirateTab.OnTabActivated(); }

void NPCScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"pirateContentWindow", pirateTab);
    archive.ReadObject(u"marketContentWindow", marketTab);
    // Has to come after both tabs are read, because it copies the amounts from their definitions.
    InstallPressAmounts();
}

}  // namespace Zorv
