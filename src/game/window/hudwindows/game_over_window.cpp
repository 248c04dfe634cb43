/*
 * Presents the end of the local player's game inside a DialogWindow that stays hidden until it is
 * shown. Opening loads the brush set that the brush references draw from, and closing unloads it.
 * Paint looks up the player and its race anew each time, asks GetEndTexts for string ids chosen by
 * victory status and type, resolves them through the string system, and places every part with
 * InContent. Without a player or race it still paints the base dialog and the picture overlay.
 */
#include "game/window/hudwindows/game_over_window.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/window/brush_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/command/game_record_system.h"
#include "game/player/game_setup.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/player/hud_color.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

namespace {

// Named colours of the area outlines (indices into the named-colour table).
constexpr int kBlue = 9;
constexpr int kBlueViolet = 10;
constexpr int kGreen = 50;
constexpr int kPink = 108;
constexpr int kYellowGreen = 138;

// Without a string system the id itself is returned and so appears as the text.
const Char* LookUp(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

// The race's text record of a game-over reason (1 military .. 6 occupation).
int KindOfReason(int reason) {
    // The numbers are mapped case by case, so the order of the text records need not follow them.
    // The -1 for an unknown reason must be caught before the result is used as an index into
    // victoryTexts.
    switch (reason) {
        case 1: return PlayerGameOverWindowData::Military;
        case 2: return PlayerGameOverWindowData::Diplomatic;
        case 3: return PlayerGameOverWindowData::Flagship;
        case 4: return PlayerGameOverWindowData::Homeworld;
        case 5: return PlayerGameOverWindowData::Research;
        case 6: return PlayerGameOverWindowData::Occupation;
        default: return -1;
    }
}

IPlayer* GetLocalPlayer() {
    PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    if (players == nullptr) return nullptr;
    const int index = players->GetActivePlayerIndex();
    // The range is tested before GetPlayer is called; an index outside 0 to 9 gives null, as does
    // each missing link on the way from the game to the player interface.
    if (index < 0 || index > 9) return nullptr;
    Entity* entity = players->GetPlayer(index);
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

Color PlayerColour(int playerIndex, float alpha) {
    // White stands in for the player's colour while there is no colour table, with the requested
    // alpha kept.
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(playerIndex, alpha) : Color(1.0f, 1.0f, 1.0f, alpha);
}

void PaintCentred(const Char* text, const Rectangle& area, int font, const Color& colour) {
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintText(text, area, font, 2, 0, colour);
}

void Outline(const Rectangle& area, int colour) {
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintRectangleBorder(area, Color(colour), 1);
}

}  // namespace

GameOverWindow::GameOverWindow() : DialogWindow(u"GameOverWindow", BothButtons) {
    // The window is made at the HUD's start-up, long before a game ends, so it starts hidden and
    // waits for OpenGameOverDialog.
    SetVisible(false);
}

HUD::ChildParts GameOverWindow::Make() {
    auto* window = new GameOverWindow();
    HUD::ChildParts parts;
    // All three members point to the same new object, so it must be destroyed only once. Nothing
    // here keeps or deletes it.
    parts.window = window;
    parts.definition = window;
    parts.dialog = window;
    return parts;
}

GameOverWindow::EndTexts GameOverWindow::GetEndTexts(const IPlayer& player) {
    const IPlayerDef* race = player.GetPlayerDef();
    EndTexts texts;
    // Without a race both ids remain the empty strings they start as, so callers still get valid
    // pointers.
    if (race == nullptr) return texts;
    int kind = KindOfReason(player.GetVictoryType());
    // Only the local kind is replaced, not the player's victory type. That is why the win test
    // below asks KindOfReason again: a win with reason 0 asserts here, fails that test and ends
    // with the lost texts of the diplomatic record.
    if (kind < 0) {
        ZV_ASSERT_MSG(false, u"false");
        kind = PlayerGameOverWindowData::Diplomatic;
    }
    const PlayerGameOverWindowData::VictoryTexts& entry = race->gameOverWindowData.victoryTexts[kind];
    const bool won = player.GetVictoryStatus() == IPlayer::kVictoryStatusWon;
    const bool lost = player.GetVictoryStatus() == IPlayer::kVictoryStatusLost;
    if (won && KindOfReason(player.GetVictoryType()) >= 0) {
        // The ids point into strings owned by the race definition, so the returned EndTexts may be
        // used only while that definition lives unchanged.
        texts.statusFormatId = entry.hasWonStatusFormatStringId.CStr();
        texts.phraseId = entry.hasWonPhraseStringId.CStr();
        return texts;
    }
    // A lost game, and the fallback of an unknown status or reason: the lost texts (of a
    // diplomatic game when the reason is unknown).
    const PlayerGameOverWindowData::VictoryTexts& lostEntry =
        lost || won ? entry : race->gameOverWindowData.victoryTexts[PlayerGameOverWindowData::Diplomatic];
    // With reason 4, a lost status takes the Homeworld texts, while a status that is neither won
    // nor lost takes the Diplomatic ones, even though entry is the Homeworld record.
    texts.statusFormatId = lostEntry.hasLostStatusFormatStringId.CStr();
    texts.phraseId = lostEntry.hasLostPhraseStringId.CStr();
    return texts;
}

bool GameOverWindow::OnAccept() {
    if (g_Game != nullptr && g_Game->GetGameSetup() != nullptr) g_Game->GetGameSetup()->QuitGame();
    // The answer is true whether or not there was a game to quit, so the dialog is dismissed in
    // both cases.
    return true;
}

void GameOverWindow::ChangeBrushSet(bool load) {
    BrushSystem* brushes = g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr;
    if (brushes == nullptr) return;
    if (BrushSystem::BrushSet* set = brushes->FindBrushSet(kBrushSetName)) {
        if (load) {
            // A dialog opened again while open keeps the brushes it holds.
            if (set->brushes.Size() == 0) set->Load();
        } else {
            set->Unload();
        }
    }
    // Brush references cache what they find, so they could go on naming brushes of an unloaded
    // set, or miss newly loaded ones. The call therefore follows the load or unload, and is made
    // even when the set does not exist.
    brushes->OnLoadOnDemandSetChanged();
}

void GameOverWindow::OnOpened() { ChangeBrushSet(true); }

void GameOverWindow::OnClosed() { ChangeBrushSet(false); }

Rectangle GameOverWindow::InContent(const Rectangle& area) const {
    const Point centred = GetCenteredPosition();
    const Rectangle content = ScaleAreaByUIScale(contentRefArea);
    // The dialog's position is already in screen units, so only the content corner and the area
    // are scaled. With a UI scale of 2, a position of (400, 300), a content corner of (10, 40) and
    // an area of {5, 5, 105, 55}, the origin is (420, 380) and the result {430, 390, 630, 490}.
    const Point origin{centred.x + content.left, centred.y + content.top};
    const Rectangle scaled = ScaleAreaByUIScale(area);
    return {scaled.left + origin.x, scaled.top + origin.y, scaled.right + origin.x, scaled.bottom + origin.y};
}

void GameOverWindow::Paint(const Point& cursor) {
    DialogWindow::Paint(cursor);
    const float alpha = GetAlpha();
    const bool showAreas = WindowServices::ShowWindowAreas();
    const IPlayer* player = GetLocalPlayer();
    const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
    if (player != nullptr && race != nullptr) {
        // Resolving a brush reference only caches the brush it finds.
        PlayerGameOverWindowData& data = const_cast<IPlayerDef*>(race)->gameOverWindowData;
        const bool won = player->GetVictoryStatus() == IPlayer::kVictoryStatusWon;
        // Any status other than won takes the lost picture, in keeping with the lost texts that
        // GetEndTexts falls back to.
        PaintBrushInArea((won ? data.hasWonPicture : data.hasLostPicture).GetBrush(), InContent(pictureArea));

        PaintBrushInArea(textBackdropBrush.GetBrush(), InContent(textBackdropArea));
        const EndTexts texts = GetEndTexts(*player);
        // The race's status text is a template for the player's name, never a format.
        FixedString<512> status;
        FormatTextSafely(status, LookUp(texts.statusFormatId), {player->name.CStr()});
        PaintCentred(status.CStr(), InContent(playerStatusTextArea), playerStatusTextFont,
                     PlayerColour(player->GetIndex(), alpha));
        // A copy is taken so that scaling the alpha leaves the shared colour table unchanged: a
        // table alpha of 0.8 at a dialog alpha of 0.5 paints with 0.4.
        Color highlight = g_HUDColor != nullptr ? g_HUDColor->highlight : Color(NamedColor::White);
        highlight.a *= alpha;
        PaintCentred(LookUp(texts.phraseId), InContent(playerPhraseTextArea), playerPhraseTextFont, highlight);
        // Shares the backdrop's area but is painted after both texts, so the order of these calls
        // matters.
        PaintBrushInArea(textOverlayBrush.GetBrush(), InContent(textBackdropArea));
        if (showAreas) {
            Outline(InContent(textBackdropArea), NamedColor::Yellow);
            Outline(InContent(playerStatusTextArea), kYellowGreen);
            Outline(InContent(playerPhraseTextArea), kGreen);
        }

        PaintBrushInArea(data.themeBackdropBrush.GetBrush(), InContent(themeBackdropArea));
        PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
        // The -1 covers both a missing themes definition and an unknown group name, so the single
        // test on the next line also keeps a null themes pointer from being used.
        const int group = themes != nullptr ? themes->FindThemeGroupIndex(player->themeRef.groupName.CStr()) : -1;
        PlayerThemeGroup* themeGroup = group != -1 ? themes->GetThemeGroup(group) : nullptr;
        Brush* picture =
            themeGroup != nullptr ? themeGroup->GetThemeEntry(PlayerThemeType::Picture, player->themeRef.themeIndex) : nullptr;
        // A missing group or entry leaves out only the theme picture; its backdrop has been
        // painted already.
        if (picture != nullptr && g_WindowPainter != nullptr) {
            g_WindowPainter->PaintBrush(
                WindowPainter::BrushInfo(picture, InContent(themeIconArea), PlayerColour(player->GetIndex(), alpha), 5));
        }
        if (showAreas) {
            Outline(InContent(themeBackdropArea), kBlue);
            Outline(InContent(themeIconArea), kBlueViolet);
        }
    }
    // Stands outside the player test and after the picture, so it covers the picture when there is
    // one and is painted without a player too.
    PaintBrushInArea(pictureOverlayBrush.GetBrush(), InContent(pictureArea));
    if (showAreas) Outline(InContent(pictureArea), kPink);
}

void GameOverWindow::ReadContents(Archive& archive) {
    DialogWindow::ReadContents(archive);
    ArchiveReader io(archive);
    io.Rect(u"pictureArea", pictureArea);
    io.Rect(u"themeBackdropArea", themeBackdropArea);
    io.Rect(u"themeIconArea", themeIconArea);
    io.Rect(u"textBackdropArea", textBackdropArea);
    io.Rect(u"playerStatusTextArea", playerStatusTextArea);
    io.Rect(u"playerPhraseTextArea", playerPhraseTextArea);
    // Fonts are given by name in the definition and become the indices that PaintCentred passes
    // on.
    io.Enum(u"playerStatusTextFont", playerStatusTextFont, GetFontIDNames());
    io.Enum(u"playerPhraseTextFont", playerPhraseTextFont, GetFontIDNames());
    io.SingleLine(u"textBackdropBrush", textBackdropBrush);
    io.SingleLine(u"textOverlayBrush", textOverlayBrush);
    io.SingleLine(u"pictureOverlayBrush", pictureOverlayBrush);
}

void OpenGameOverDialog(DialogWindow* dialog) {
    // Playback is checked only at the moment of opening; a dialog that is already shown is not
    // hidden by this call.
    if (dialog == nullptr || IsPlayingBackRecordedGame()) return;
    dialog->Show();
}

}  // namespace Zorv
