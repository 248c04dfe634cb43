/*
 * Reads the screen's layout, builds its tabs and paints them from the current state of the game.
 * Rebuild makes one tab per player, and each tab's constructor makes one large frame for its own
 * player and small frames for the others. Frames and tabs hold player indices and look the player
 * up when they paint or are asked, so a changed name, treaty or defeat shows without a rebuild,
 * while a change in the occupied slots needs one. The tabs point into the screen's single layout
 * definition, and the frames of a tab share that tab's hover card.
 */
#include "game/window/screens/relationships_screen.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/render/font/font_id.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/screens/screen_layout.h"
#include "game/window/screens/screen_players.h"

namespace Zorv {

namespace {

using namespace ScreenLayout;

constexpr int kCentred = 2;
constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// This list, the cap names below and the Tube enum share one order, since the same shape number
// indexes the tubes and tubeCaps arrays they are read into. Reordering one alone would draw a tube
// with another shape's brush.
constexpr const Char* kTubeNames[RelationshipTabContentWindowDef::kTubeShapes] = {
    u"leftUpTube", u"rightUpTube", u"sideTube", u"leftDownTube", u"rightDownTube", u"downTube"};
constexpr const Char* kTubeCapNames[RelationshipTabContentWindowDef::kTubeShapes] = {
    u"leftUpTubeCaps", u"rightUpTubeCaps", u"sideTubeCaps", u"leftDownTubeCaps", u"rightDownTubeCaps", u"downTubeCaps"};
constexpr const Char* kTubeAreaNames[RelationshipTabContentWindowDef::kMaxOtherPlayers] = {
    u"otherPlayerOneTubeArea",   u"otherPlayerTwoTubeArea",   u"otherPlayerThreeTubeArea",
    u"otherPlayerFourTubeArea",  u"otherPlayerFiveTubeArea",  u"otherPlayerSixTubeArea",
    u"otherPlayerSevenTubeArea", u"otherPlayerEightTubeArea", u"otherPlayerNineTubeArea"};

// The tube shape of the k-th other player: leftUp, side, side, leftDown, down, rightDown,
// side, side, rightUp.
enum Tube : int { LeftUp = 0, RightUp, Side, LeftDown, RightDown, Down };
// Indexed by frame, not by slot. The fifth frame (k = 4) gives Down, which is 5, so it is drawn
// with tubes[5] but inside tubeAreas[4]: brushes are shared by shape, while each frame has an area
// of its own.
constexpr int kTubeOfFrame[RelationshipTabContentWindowDef::kMaxOtherPlayers] = {LeftUp, Side,      Side, LeftDown, Down,
                                                                                 RightDown, Side, Side, RightUp};

// Draws a border only while the window services' switch for showing window areas is on.
void Outline(const Rectangle& area) {
    if (g_WindowPainter != nullptr && WindowServices::ShowWindowAreas()) {
        g_WindowPainter->PaintRectangleBorder(area, kWhite, 1);
    }
}

void PaintTextIn(const Char* text, const Rectangle& area, int font, const Color& colour) {
    // A null text or a missing painter draws nothing, so callers can pass on a looked-up string
    // without testing it.
    if (g_WindowPainter != nullptr && text != nullptr) g_WindowPainter->PaintText(text, area, font, kCentred, 0, colour);
}

PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Without a game or player system every slot counts as empty, so the loops that build tabs and
// frames simply find nobody.
bool IsOccupied(int slot) {
    const PlayerSystem* players = Players();
    return players != nullptr && players->IsSlotOccupied(slot);
}

int OccupiedSlotCount() {
    int count = 0;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) count += IsOccupied(slot) ? 1 : 0;
    return count;
}

bool IsDiplomaticVictoryEnabled() {
    return g_Game != nullptr && g_Game->GetGalaxy().GetGalaxySetup().gameOptions.diplomaticVictoryEnabled;
}

}  // namespace

// ----- definitions --------------------------------------------------------------------------

void CurrentPlayerRelationshipFrameDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"hoverArea", hoverArea);
    io.Rect(u"portraitFrameArea", portraitFrameArea);
    io.Rect(u"portraitPictureArea", portraitPictureArea);
    io.Rect(u"portraitDeadOverlayArea", portraitDeadOverlayArea);
    io.Rect(u"diplomaticPointsArea", diplomaticPointsArea);
    io.Rect(u"diplomaticPointsLabelArea", diplomaticPointsLabelArea);
    io.SingleLine(u"portraitUnderlay", portraitUnderlay);
    io.SingleLine(u"portraitOverlay", portraitOverlay);
    io.SingleLine(u"portraitOverlayWhenDead", portraitOverlayWhenDead);
    io.SingleLine(u"portraitBackdrop", portraitBackdrop);
    io.Rect(u"portraitBackdropArea", portraitBackdropArea);
    io.Rect(u"iconArea", iconArea);
    io.Rect(u"nameArea", nameArea);
    // Fonts are written by name in the definition and kept here as their number in FontID's name
    // table.
    io.Enum(u"nameFont", nameFont, FontID::kNames);
    io.Enum(u"diplomacyPointsFont", diplomacyPointsFont, FontID::kNames);
    io.Enum(u"diplomacyPointsLabelFont", diplomacyPointsLabelFont, FontID::kNames);
}

void RelationshipTabContentWindowDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Object(u"currentPlayerFrame", currentPlayerFrame);
    int count = 0;
    io.Int(u"otherPlayersCount", count);
    // Too long a list is reported, but reading goes on with the first nine frames.
    if (count > kMaxOtherPlayers) ReportListTooLong(archive, u"otherPlayersCount", count, kMaxOtherPlayers);
    // Every declared block is read, so the keys after them stay in step; only nine are kept.
    // A count no file could hold is not walked.
    const int blocks = std::clamp(count, 0, 1000);
    OtherPlayerRelationshipFrameDef scratch;
    for (int i = 0; i < blocks; ++i) io.Object(u"otherPlayerFrame", i < kMaxOtherPlayers ? otherPlayerFrames[i] : scratch);
    // With a declared count of 12, all twelve blocks are read, the last three into scratch, and 9
    // is stored here. A negative count reads no block and stores 0.
    otherPlayerFrameCount = std::min(blocks, kMaxOtherPlayers);
    for (int i = 0; i < kTubeShapes; ++i) io.SingleLine(kTubeNames[i], tubes[i]);
    for (int i = 0; i < kTubeShapes; ++i) io.SingleLine(kTubeCapNames[i], tubeCaps[i]);
    for (int i = 0; i < kMaxOtherPlayers; ++i) io.Rect(kTubeAreaNames[i], tubeAreas[i]);
    io.Rect(u"legendArea", legendArea);
    io.Enum(u"legendFont", legendFont, FontID::kNames);
}

// ----- frames -------------------------------------------------------------------------------

void CurrentPlayerRelationshipFrame::OnParentAreaChanged() {
    // The frame takes its own area first, so the base handler already works with the new one.
    LayOutFromParent(*this, def->hoverArea);
    Window::OnParentAreaChanged();
}

bool CurrentPlayerRelationshipFrame::OnCursorOver(const Point&) {
    // The diplomatic points card, while the diplomatic victory is on.
    if (IsDiplomaticVictoryEnabled()) {
        // The card belongs to the tab and is filled by its other frames too, so it is reset before
        // its kind and players are set. Here the player shown and the perspective are the same
        // one. With diplomatic victory off the card is left untouched.
        PlayerScreenInfoCard& card = tab->infoCard;
        card.Reset();
        card.kind = PlayerScreenInfoCard::Kind::DiplomaticPoints;
        card.player = Players() != nullptr && playerIndex >= 0 ? Players()->GetPlayer(playerIndex) : nullptr;
        card.perspectivePlayerIndex = playerIndex;
        card.Show();
    }
    return true;
}

// Later brushes cover earlier ones, so the order of the calls is the layering: underlay, picture,
// overlay, backdrop, icon, then the texts. A player who has lost gets the dead overlay in its own
// area in place of the normal one, unlike the small frames, which paint both.
void CurrentPlayerRelationshipFrame::Paint(const Point&) {
    const float alpha = GetAlpha();
    const IPlayer* player = PlayerAt(playerIndex);
    const Rectangle frame = Placed(def->portraitFrameArea, *this);
    PaintBrushIn(def->portraitUnderlay, frame, alpha);
    PaintBrushIn(PlayerPicture(player, PlayerPictureType::LargeScreenPicture), Placed(def->portraitPictureArea, *this),
                 Color(1.0f, 1.0f, 1.0f, alpha));
    if (player != nullptr && player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
        PaintBrushIn(def->portraitOverlayWhenDead, Placed(def->portraitDeadOverlayArea, *this), alpha);
    } else {
        PaintBrushIn(def->portraitOverlay, frame, alpha);
    }
    PaintBrushIn(def->portraitBackdrop, Placed(def->portraitBackdropArea, *this), alpha);
    const Color colour = PlayerColour(playerIndex, alpha);
    PaintBrushIn(PlayerTheme(player, PlayerThemeType::Picture), Placed(def->iconArea, *this), colour);
    if (player != nullptr) PaintTextIn(player->name.CStr(), Placed(def->nameArea, *this), def->nameFont, colour);

    if (IsDiplomaticVictoryEnabled() && player != nullptr) {
        const PlayerDiplomacyAI& ai = player->GetDiplomacyAI();
        const PlayerDiplomacyAIDef* aiDef = ai.GetDefinition();
        // The table of required points starts at two players: two occupied slots give entry 0 and
        // five give entry 3. The clamp keeps a lone player on entry 0 and more players than the
        // table covers on its last entry.
        const int countIndex = std::clamp(OccupiedSlotCount() - 2, 0, PlayerDiplomacyAIDef::kVictoryPlayerCounts - 1);
        const float required = aiDef != nullptr ? aiDef->diplomaticVictoryForPlayerCount[countIndex] : 0.0f;
        // The text is the data's format for the two real numbers.
        FixedString<256> text;
        FormatTextSafely(text, LookUp(u"IDS_RELATIONSHIPSCREEN_DIPLOMATICVICTORYPOINTS"), {ai.diplomaticPoints, required});
        const Color normal = HUDColorOr(&HUDColor::normal, alpha);
        PaintTextIn(text.CStr(), Placed(def->diplomaticPointsArea, *this), def->diplomacyPointsFont, normal);
        PaintTextIn(LookUp(u"IDS_DIPLOMACYPOINTS_LABEL"), Placed(def->diplomaticPointsLabelArea, *this),
                    def->diplomacyPointsLabelFont, normal);
    }
    // The tab's own Paint does not draw the tubes. Drawn at the end of this frame's paint, they
    // lie over its portrait and texts wherever the areas overlap.
    tab->PaintTubes();
    Outline(GetArea());
}

// The frame hands itself to the button base as the callback, so a press on it comes back to its
// own OnScreenButtonPressed.
OtherPlayerRelationshipFrame::OtherPlayerRelationshipFrame(RelationshipTabContentWindow* tab_,
                                                           OtherPlayerRelationshipFrameDef* def_, int playerIndex_)
    : ScreenButton(u"OtherPlayerRelationshipFrame", this), tab(tab_), def(def_), playerIndex(playerIndex_) {}

void OtherPlayerRelationshipFrame::OnParentAreaChanged() {
    LayOutFromParent(*this, def->hoverArea);
    Window::OnParentAreaChanged();
}

bool OtherPlayerRelationshipFrame::OnCursorOver(const Point& point) {
    // The base button handles the hover first; its answer is dropped, because the frame reports
    // the cursor as handled in every case.
    ScreenButton::OnCursorOver(point);
    // The relationship of this frame's player, measured against the tab's player.
    PlayerScreenInfoCard& card = tab->infoCard;
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Relationship;
    card.player = Players() != nullptr && playerIndex >= 0 ? Players()->GetPlayer(playerIndex) : nullptr;
    card.perspectivePlayerIndex = tab->GetPlayerIndex();
    card.Show();
    return true;
}

void OtherPlayerRelationshipFrame::Paint(const Point&) {
    const float alpha = GetAlpha();
    const IPlayer* player = PlayerAt(playerIndex);
    const Rectangle frame = Placed(def->portraitFrameArea, *this);
    PaintBrushIn(PlayerPicture(player, PlayerPictureType::MediumScreenPicture), Placed(def->portraitPictureArea, *this),
                 Color(1.0f, 1.0f, 1.0f, alpha));
    PaintBrushIn(def->portraitOverlay, frame, alpha);
    // The dead overlay is added on top of the normal overlay here, not swapped for it.
    if (player != nullptr && player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
        PaintBrushIn(def->portraitOverlayWhenDead, Placed(def->portraitDeadOverlayArea, *this), alpha);
    }
    PaintBrushIn(PlayerTheme(player, PlayerThemeType::PlanetIcon), Placed(def->iconArea, *this),
                 PlayerColour(playerIndex, alpha));
    // The number is this frame's player's view of the tab's player, so it depends on the tab: on
    // A's tab the frame of B shows what B holds towards A, and on B's tab the frame of A shows the
    // opposite direction, which may differ.
    if (player != nullptr) {
        // Read only: a paint never changes what the simulation keeps.
        const float relationship = player->GetDiplomacyAI().GetRelationship(tab->GetPlayerIndex(), true);
        PaintTextIn(StringFormat::FormatNumber(StringFormat::TwoDecimals, relationship),
                    Placed(def->relationshipArea, *this), def->relationshipFont, Color(1.0f, 1.0f, 1.0f, alpha));
    }
    Outline(GetArea());
}

void OtherPlayerRelationshipFrame::OnScreenButtonPressed(ScreenButton*, int) {
    if (g_HUD != nullptr) g_HUD->ShowPlayerScreen(playerIndex);
}

// ----- tab ----------------------------------------------------------------------------------

RelationshipTabContentWindow::RelationshipTabContentWindow(RelationshipTabContentWindowDef* def_, int playerIndex_)
    : TabContentWindow(u"PlayerTabContentWindow"),
      def(def_),
      playerIndex(playerIndex_),
      currentPlayerFrame(this, &def_->currentPlayerFrame, playerIndex_) {
    AddChild(&currentPlayerFrame);
    // Counts the frames made, while slot also passes over empty slots and the tab's own player.
    // With slots 0, 2 and 5 occupied, the tab of player 2 gives slot 0 the layout k = 0 and slot 5
    // the layout k = 1. The same player can therefore sit in a different place on another tab.
    int k = 0;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (slot == playerIndex || !IsOccupied(slot)) continue;
        ZV_ASSERT_MSG(k < def->otherPlayerFrameCount, u"i < m_CurrentSize");
        // k equals the number of frames already added, so stopping at a full vector keeps it
        // within the nine layout entries and the nine tube areas.
        if (otherPlayerFrames.IsFull()) break;
        auto* frame = new OtherPlayerRelationshipFrame(this, &def->otherPlayerFrames[k], slot);
        otherPlayerFrames.Add(frame);
        AddChild(frame);
        ++k;
    }
}

RelationshipTabContentWindow::~RelationshipTabContentWindow() {
    // The small frames were created with new and belong to this tab. Each is detached before it is
    // deleted, so the window is not left with a pointer to a dead child; the large frame is a
    // member and is only detached.
    for (int i = 0; i < otherPlayerFrames.Size(); ++i) {
        RemoveChild(otherPlayerFrames[i]);
        delete otherPlayerFrames[i];
    }
    otherPlayerFrames.Clear();
    RemoveChild(&currentPlayerFrame);
}

Color RelationshipTabContentWindow::GetTubeColor(int otherPlayerIndex) const {
    // A HUD colour as it is, its alpha scaled by 255; the window's alpha is not applied.
    const auto hudColour = [](const Color HUDColor::*which) {
        Color colour = HUDColorOr(which, 1.0f);
        colour.a *= 255.0f;
        return colour;
    };
    // Only the tab's player's alliance record is asked. The peace treaty is tested first, so a
    // pair holding both treaties gets the peace colour; without a player the tube takes the same
    // colour as having neither treaty.
    const IPlayer* player = PlayerAt(playerIndex);
    if (player == nullptr) return hudColour(&HUDColor::negative);
    const PlayerAlliance& alliance = player->GetAlliance();
    if (alliance.HasAlliance(otherPlayerIndex, AllianceType::PeaceTreaty, false)) return hudColour(&HUDColor::positive);
    if (alliance.HasAlliance(otherPlayerIndex, AllianceType::CeaseFire, false)) return kCeaseFireColor;
    return hudColour(&HUDColor::negative);
}

void RelationshipTabContentWindow::PaintTubes() {
    // k links a frame, its tube area and its shape. The caps go into the same area after the tube
    // and so lie over it. The colour is worked out at each paint, so a treaty made or broken while
    // the screen is open recolours its tube.
    for (int k = 0; k < otherPlayerFrames.Size(); ++k) {
        const Rectangle area = Placed(def->tubeAreas[k], *this);
        const int shape = kTubeOfFrame[k];
        PaintBrushIn(def->tubes[shape].GetBrush(), area, GetTubeColor(otherPlayerFrames[k]->playerIndex));
        PaintBrushIn(def->tubeCaps[shape].GetBrush(), area, kTubeCapsColor);
    }
}

void RelationshipTabContentWindow::Paint(const Point&) {
    PaintTextIn(LookUp(u"IDS_RELATIONSHIPSCREEN_SUBTITLE"), Placed(def->legendArea, *this), def->legendFont,
                Color(1.0f, 1.0f, 1.0f, GetAlpha()));
}

Brush* RelationshipTabContentWindow::GetTabButtonIcon() { return PlayerTheme(PlayerAt(playerIndex), PlayerThemeType::Icon); }

const Char* RelationshipTabContentWindow::GetTabButtonText() {
    const IPlayer* player = PlayerAt(playerIndex);
    // The text is the player's own name buffer, not a copy, so it must not be kept beyond the
    // player's life.
    return player != nullptr ? player->name.CStr() : u"";
}

Color& RelationshipTabContentWindow::GetTabButtonIconColor(Color& colour) {
    // The colour is written into the caller's variable and that same variable is returned, so no
    // reference to a temporary leaves the method.
    colour = PlayerColour(playerIndex, GetAlpha());
    return colour;
}

Color& RelationshipTabContentWindow::GetTabButtonTextColor(Color& colour) {
    colour = PlayerColour(playerIndex, GetAlpha());
    return colour;
}

void RelationshipTabContentWindow::PaintTabIndicator(const Rectangle& buttonArea) {
    // The flag is cleared when the tab is activated and again when it is deactivated, so the
    // indicator stays only on a tab that has not been visited since the flag was set.
    if (!needsAttention) return;
    BrushAnimationSystem* animations = GetBrushAnimationSystem();
    PaintBrushInArea(animations != nullptr ? animations->GetCurrentFrameBrush(BrushAnimationType::PlayerTabButtonAttentionIndicator)
                                           : nullptr,
                     buttonArea);
}

// ----- screen -------------------------------------------------------------------------------

RelationshipsScreen::RelationshipsScreen() : FrontEndScreen(u"RelationshipsScreen"), tabWindow(this, kMaxTabs) {
    SetAlignmentMode(1);
    AddChild(&tabWindow);
}

// The tabs go here, while the tab window and the layout definition they point into are still
// alive; both are members and are destroyed after this body.
RelationshipsScreen::~RelationshipsScreen() { RemoveAllTabs(); }

// The screen starts hidden. All four entries of the parts point to the same heap object in its
// different roles, so whoever owns it must delete it just once.
HUD::ChildParts RelationshipsScreen::Make() {
    auto* screen = new RelationshipsScreen();
    screen->SetVisible(false);
    HUD::ChildParts parts;
    parts.window = screen;
    parts.definition = screen;
    parts.screen = screen;
    parts.relationshipsScreen = screen;
    return parts;
}

void RelationshipsScreen::RemoveAllTabs() {
    // The tab window lets go of the tabs before they are deleted, since it holds pointers to them
    // and does not own them. Clearing the list afterwards makes a second call find nothing to do.
    tabWindow.RemoveAllTabs();
    for (int i = 0; i < tabContentWindows.Size(); ++i) delete tabContentWindows[i];
    tabContentWindows.Clear();
}

void RelationshipsScreen::Rebuild() {
    // Old tabs go even when there is no active player to build new ones for. Pointers obtained
    // earlier from GetTab or GetOtherPlayerFrame are invalid after this.
    RemoveAllTabs();
    const PlayerSystem* players = Players();
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active == -1) return;
    const auto add = [this](int playerIndex) {
        // Tested before the tab is created, so a full list leaves no tab without an owner.
        if (tabContentWindows.IsFull()) {
            ZV_ASSERT_MSG(false, u"m_CurrentSize < MAX_SIZE");
            return;
        }
        auto* tab = new RelationshipTabContentWindow(&tabDef, playerIndex);
        tabContentWindows.Add(tab);
        tabWindow.AddTab(tab);
    };
    // With player 3 active and slots 0, 3 and 4 occupied, the tabs come in the order 3, 0, 4.
    add(active);
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (slot != active && IsOccupied(slot)) add(slot);
    }
}

void RelationshipsScreen::SelectPlayerTab(int playerIndex) {
    // A tab's position is not its slot number, because the active player comes first and empty
    // slots are passed over, hence the search. When the player has no tab, the current choice
    // stays.
    for (int i = 0; i < tabContentWindows.Size(); ++i) {
        if (tabContentWindows[i]->GetPlayerIndex() == playerIndex) {
            tabWindow.SelectTab(tabContentWindows[i]);
            return;
        }
    }
}

// Called back by the tab window, which was given this screen when it was constructed.
void RelationshipsScreen::OnTabWindowClose() { HideByUser(); }

void RelationshipsScreen::OnCursorButtonReleased(const Point& point, int) {
    // A release over the quick market keeps the screen open.
    HideOnReleaseOutside(point, g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildQuickMarket) : nullptr);
}

// The definition has to be read before Rebuild: the frame count is 0 until then, and a tab's
// constructor asserts that each small frame has a declared layout.
void RelationshipsScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"relationshipsTabContentWindowDef", tabDef);
}

}  // namespace Zorv
