// The game-over dialog: the texts of the player's end (the name put in as a value), the
// pictures it draws, the "GameOver" brushes it holds while open, accept quitting the game,
// and no dialog during a playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/string/string_system.h"
#include "engine/window/brush_system.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/game_over_window.h"
#include "game/player/hud_color.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Gives the tests strings that compare with plain literals and print readably on failure.
std::string Utf8(const Char* text) { return StringConvert::ToUtf8(text); }

// Each test runs against a headless game with two players, a small string table on disk and the
// dialog taken from a HUD that the fixture owns. The fixture swaps its HUD and colours into the
// globals and puts the previous ones back. Tests then change player 0's status, and either paint
// the dialog and read back the recorded texts, or press its buttons.
class GameOverWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        game.AddBrushes({"Unused"});
        // Has to be written before the string system starts up below. The %s in a value is where
        // the player's name goes.
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 4\n"
                           "StringInfo\n\tID \"LostMilitary\"\n\tValue \"%s has fallen\"\n"
                           "StringInfo\n\tID \"LostMilitaryPhrase\"\n\tValue \"The stars go dark.\"\n"
                           "StringInfo\n\tID \"WonResearch\"\n\tValue \"%s knows all\"\n"
                           "StringInfo\n\tID \"LostDiplomatic\"\n\tValue \"%s was outvoted\"\n");
        g_StringSystem->StartUp();
        // The player hands out its definition as const; the cast lets the test fill in the text
        // ids in place, so this must follow the creation of the players.
        IPlayerDef& race = const_cast<IPlayerDef&>(*Player().GetPlayerDef());
        auto& texts = race.gameOverWindowData.victoryTexts;
        texts[PlayerGameOverWindowData::Military].hasLostStatusFormatStringId = u"LostMilitary";
        texts[PlayerGameOverWindowData::Military].hasLostPhraseStringId = u"LostMilitaryPhrase";
        texts[PlayerGameOverWindowData::Research].hasWonStatusFormatStringId = u"WonResearch";
        texts[PlayerGameOverWindowData::Research].hasWonPhraseStringId = u"WonResearchPhrase";
        texts[PlayerGameOverWindowData::Diplomatic].hasLostStatusFormatStringId = u"LostDiplomatic";
        // Registered before the HUD starts, so that the dialog fetched below is a real
        // GameOverWindow and the cast to it holds.
        HUD::SetChildMaker(HUD::ChildGameOver, &GameOverWindow::Make);
        hud.Startup(defs);
        previousHUD = g_HUD;
        g_HUD = &hud;
        window = static_cast<GameOverWindow*>(hud.GetDialog(HUD::ChildGameOver));
        ASSERT_NE(window, nullptr);
        window->size = {400, 300};
        // The content's place inside the 400 x 300 dialog; the two text areas below are relative
        // to its top left corner.
        window->contentRefArea = {10, 20, 390, 280};
        window->playerStatusTextArea = {0, 0, 200, 20};
        window->playerPhraseTextArea = {0, 30, 200, 50};
        hud.SetArea({0, 0, 1000, 800});
        window->SetArea({0, 0, 1000, 800});
        colours.playerColors[0] = Color(0.25f, 0.5f, 0.75f, 1.0f);
        colours.highlight = Color(1.0f, 0.9f, 0.8f, 0.5f);
        previousColours = g_HUDColor;
        g_HUDColor = &colours;
    }
    // The globals go back first, so that they no longer point at the fixture's members when those
    // are shut down and destroyed. The maker and the record mode outlive the fixture as well, and
    // resetting the mode here covers a test that stopped early during playback.
    void TearDown() override {
        g_HUDColor = previousColours;
        g_HUD = previousHUD;
        hud.Shutdown(defs);
        HUD::SetChildMaker(HUD::ChildGameOver, nullptr);
        g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
        g_StringSystem->ShutDown();
        game.StopGlobalGame();
    }
    // Looks the player up on each call, so it needs a running global game.
    IPlayer& Player() { return *g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr(); }
    // The painted texts and their colours.
    std::vector<std::pair<std::string, Color>> PaintedTexts() {
        // Drops whatever was painted earlier, so the list holds this one paint in drawing order:
        // the status first, then the phrase.
        g_WindowPainter->Flush();
        window->Paint({0, 0});
        std::vector<std::pair<std::string, Color>> out;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
            // The text is copied into a string of its own, so the result stays valid after the
            // flush below.
            out.emplace_back(Utf8(info.text.CStr()), info.colour);
        }
        g_WindowPainter->Flush();
        return out;
    }

    HeadlessGame game;
    ReportRecorder reports;
    // Passed to both the HUD's start and its shutdown. Being declared before the HUD, it is also
    // destroyed after it.
    WindowDefs defs;
    HUD hud;
    HUD* previousHUD = nullptr;
    // Comes from the HUD and is not deleted here.
    GameOverWindow* window = nullptr;
    HUDColor colours;
    HUDColor* previousColours = nullptr;
};

TEST_F(GameOverWindowTest, AResignationShowsTheLostMilitaryTextsWithTheNameAsAValue) {
    Player().SetDefeated(1);
    // The name carries format marks on purpose. Put in as a value it comes out unchanged; treated
    // as a format, its %d and %s would ask for arguments that were not passed.
    Player().name = u"Vex%d%s";
    const auto texts = PaintedTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, "Vex%d%s has fallen") << "the name is never a format";
    EXPECT_EQ(texts[0].second, colours.GetPlayerColor(0, 1.0f));
    EXPECT_EQ(texts[1].first, "The stars go dark.");
    EXPECT_EQ(texts[1].second, colours.highlight);
}

TEST_F(GameOverWindowTest, TheEndTextsFollowTheStatusAndTheReason) {
    struct Case {
        int status;
        int reason;
        const char* statusText;
        // Reason 9 has no texts of its own, so it raises one assert and falls back to the
        // diplomatic loss. A player still in the game gets the same texts without an assert, even
        // with reason 1, which gives the military loss once the status is lost.
        int asserts;
    } cases[] = {
        {IPlayer::kVictoryStatusWon, 5, "WonResearch", 0},
        {IPlayer::kVictoryStatusLost, 1, "LostMilitary", 0},
        {IPlayer::kVictoryStatusLost, 9, "LostDiplomatic", 1},
        {IPlayer::kVictoryStatusPlaying, 1, "LostDiplomatic", 0},
    };
    for (const Case& c : cases) {
        // Makes each case count only its own asserts.
        reports.Clear();
        Player().SetVictoryStatus(c.status);
        Player().SetVictoryType(c.reason);
        EXPECT_EQ(Utf8(GameOverWindow::GetEndTexts(Player()).statusFormatId), c.statusText) << c.reason;
        EXPECT_EQ(reports.CountAsserts(u"false"), c.asserts) << c.reason;
    }
}

TEST_F(GameOverWindowTest, AreasAreScaledAndPlacedInTheContentArea) {
    Player().SetDefeated(1);
    g_WindowPainter->Flush();
    window->Paint({0, 0});
    // Centred 400 x 300 in 1000 x 800 is (300, 250); the content starts 10, 20 further.
    bool found = false;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
        if (Utf8(info.text.CStr()) == "The stars go dark.") {
            // From the content's corner (310, 270) the phrase area 0, 30, 200, 50 gives left 310,
            // top 300, right 510 and bottom 320.
            EXPECT_EQ(info.area, (Rectangle{310, 300, 510, 320}));
            found = true;
        }
    }
    // Without this check the test would pass when the phrase was not drawn at all.
    EXPECT_TRUE(found);
    g_WindowPainter->Flush();
}

TEST_F(GameOverWindowTest, TheGameOverBrushesAreLoadedOnlyWhileTheDialogIsOpen) {
    BrushSystem& brushes = *g_Core->GetBrushSystem();
    // Static, so that repeating the test in one process reuses the set and does not add a second
    // one.
    static BrushSystem::BrushSet* set = nullptr;
    if (set == nullptr) set = brushes.AddBrushSet(u"GameOver.brushes");
    // Points the shared set at the file written below; the last line of the test restores the
    // name.
    set->fileName = game.DataPath("Window/GameOver.brushes").c_str();
    game.WriteDataFile("Window/GameOver.brushes",
                       "TXT\nonlyLoadOnDemand TRUE\nbrushCount 1\nbrush\n\tname \"GameOverText\"\n\tcontent "
                       "\"Simple\"\n\tfileName \"t.dds\"\n\tpixelBox [ 0 , 0 , 8 , 8 ]\n");
    ASSERT_EQ(brushes.FindBrushSet(u"GameOver"), set);
    // The counter is compared with its value before opening, since earlier loads may already have
    // raised it.
    const int generation = brushes.GetLoadOnDemandGeneration();
    OpenGameOverDialog(window);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(set->brushes.Size(), 1);
    EXPECT_EQ(brushes.GetLoadOnDemandGeneration(), generation + 1);
    window->OnScreenButtonPressed(&window->cancelButton, 1);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(set->brushes.Size(), 0) << "cancel unloads";
    EXPECT_TRUE(TheGame()->m_IsGameCreated) << "and the game goes on";
    // Goes through the HUD this time, where the first opening called the function directly; both
    // ways must load the set.
    hud.OpenGameOverWindow();
    EXPECT_EQ(set->brushes.Size(), 1) << "reopening loads again";
    window->Close();
    set->Unload();
    set->fileName = u"GameOver.brushes";
}

TEST_F(GameOverWindowTest, AcceptQuitsEvenAfterAWinAndPlaybackNeverOpensTheDialog) {
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    hud.OpenGameOverWindow();
    EXPECT_FALSE(window->IsVisible());
    // Playback has to end before the next call, or the dialog would stay hidden again.
    g_GameRecordSystem->SetMode(GameRecordMode::Invalid);

    Player().SetVictoryStatus(IPlayer::kVictoryStatusWon);
    hud.OpenGameOverWindow();
    ASSERT_TRUE(window->IsVisible());
    // Set by hand so that the change to false below shows that accept ended the game.
    TheGame()->isGameStarted = true;
    // The accept button is always enabled: the cursor's queries and the press ask it.
    EXPECT_TRUE(window->GetIsAcceptButtonEnabled());
    window->OnScreenButtonPressed(&window->acceptButton, 1);
    EXPECT_FALSE(TheGame()->isGameStarted);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(GameOverWindowTest, TheDefinitionIsReadAfterTheDialogsKeysAndNeverWritten) {
    // A separate window, so the reading does not touch the one held by the HUD.
    GameOverWindow read;
    ASSERT_TRUE(ReadRecordFromText(read,
                                   "size [ 400 , 300 ]\n"
                                   "pictureArea [ 1 , 2 , 3 , 4 ]\n"
                                   "themeBackdropArea [ 5 , 6 , 7 , 8 ]\n"
                                   "themeIconArea [ 9 , 10 , 11 , 12 ]\n"
                                   "textBackdropArea [ 13 , 14 , 15 , 16 ]\n"
                                   "playerStatusTextArea [ 17 , 18 , 19 , 20 ]\n"
                                   "playerPhraseTextArea [ 21 , 22 , 23 , 24 ]\n"
                                   "textBackdropBrush \"Back\"\n"
                                   "textOverlayBrush \"Over\"\n"
                                   "pictureOverlayBrush \"Pic\"\n"));
    EXPECT_EQ(read.size, (Size{400, 300}));
    EXPECT_EQ(read.pictureArea, (Rectangle{1, 2, 4, 6})) << "left, top, width, height";
    // Stored as edges: 21 + 23 = 44 on the right and 22 + 24 = 46 at the bottom.
    EXPECT_EQ(read.playerPhraseTextArea, (Rectangle{21, 22, 44, 46}));
    EXPECT_EQ(Utf8(read.pictureOverlayBrush.GetName()), "Pic");
    EXPECT_EQ(TextOf(read), "");
    // The fixture's recorder was already running during the read, so a count of 1 also shows that
    // only the write attempt asserted.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
