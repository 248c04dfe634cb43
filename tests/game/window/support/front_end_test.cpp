// The front end: the screen area by alignment mode and interface scale, showing and hiding
// a screen once, the version text, the change of screens with its fade both ways, requests
// that change nothing, input blocked while a screen fades out, the movie screens' still
// pictures, time limits, inputs and chain, and a headless start-up that enters the front end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "engine/platform/movie_player.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/session/game.h"
#include "game/userinput/user_input_system.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/movie_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/screens/qel_lobby_screen.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/window_defs.h"
#include "support/draw_record.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"

namespace Zorv {
namespace {

using Testing::DrawRecord;

// The index SetBool takes for the setting that chooses between film and still. With it false a
// movie screen shows its still picture under a time limit. With it true the screen asks the movie
// player for its file, and no time limit applies.
constexpr int kShowIntroMovies = 58;

// A screen that counts its hooks.
class CountingScreen : public FrontEndScreen {
public:
    // Hidden from the start, so that the first Show is a real change and runs OnShow.
    CountingScreen() : FrontEndScreen(u"CountingScreen") { SetVisible(false); }
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
    // Counts requests to change away from this screen. It goes up as soon as ChangeScreen is
    // called, before any frame has faded the screen.
    void OnLeaveRequested() override { ++leaveRequests; }
    int shows = 0, hides = 0, leaveRequests = 0;
};

// At scale 1 the screen is 1024 x 768. Mode 0 in a parent 1280 wide leaves 256 free, so the left
// edge is 128, and a parent starting at 100 gives the same. Mode 1 adds the parent's corner: 100 +
// 640 - 512 = 228, with the top at the parent's 50 and the bottom at 50 + 768 = 818. Mode 2 takes
// the parent's area as it is, and mode 7 gives an empty one.
TEST(FrontEndScreen, TheScreenAreaFollowsTheModeAndTheInterfaceScale) {
    struct Case {
        float scale;
        int mode;
        Rectangle parent;
        Rectangle expected;
    } cases[] = {
        {1.5f, 0, {0, 0, 1280, 1024}, {0, 0, 1536, 1152}},       // larger than the parent: clamped at 0
        {1.0f, 0, {0, 0, 1280, 1024}, {128, 128, 1152, 896}},    // centred
        {1.0f, 0, {100, 50, 1380, 1074}, {128, 128, 1152, 896}}, // measured from 0, not the parent's corner
        {1.0f, 1, {100, 50, 1380, 1074}, {228, 50, 1252, 818}},  // the parent's left and top added
        {1.0f, 0, {0, 0, 1025, 769}, {0, 0, 1024, 768}},         // a free width of 1 gives 0
        {1.0f, 2, {5, 6, 70, 80}, {5, 6, 70, 80}},
        {1.0f, 7, {5, 6, 70, 80}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Testing::ScopedUIScale scale(c.scale);
        EXPECT_EQ(FrontEndScreen::CalculateScreenArea(c.mode, c.parent), c.expected) << c.scale << " mode " << c.mode;
    }
    // Without a parent the area is empty.
    CountingScreen screen;
    // A non-empty area first, so that the zeros below can only come from OnParentAreaChanged.
    screen.SetArea({1, 2, 3, 4});
    screen.OnParentAreaChanged();
    EXPECT_EQ(screen.GetArea(), (Rectangle{0, 0, 0, 0}));
}

TEST(FrontEndScreen, ShowAndHideRunTheirHooksOnceEach) {
    CountingScreen screen;
    screen.Show();
    screen.Show();
    EXPECT_EQ(screen.shows, 1);
    EXPECT_TRUE(screen.Hide());
    EXPECT_FALSE(screen.Hide());
    EXPECT_EQ(screen.hides, 1);
    // Shown again first, so that the refusal below comes from SetClosable and not from the screen
    // being hidden already.
    screen.Show();
    screen.SetClosable(false);
    EXPECT_FALSE(screen.Hide()) << "a screen that may not be hidden stays";
    EXPECT_EQ(screen.hides, 1);
}

TEST(FrontEndScreen, TheVersionTextIsDrawnWhiteOverTheRootUnlessASimulationRuns) {
    // Empties the painter before any record is made, so that drawing queued earlier is not counted
    // as this screen's.
    g_WindowPainter->Flush();
    Window root(u"Root");
    root.SetArea({0, 0, 800, 600});
    CountingScreen screen;
    screen.SetVisible(true);
    root.AddChild(&screen);
    // An alpha other than 1, so that the text's alpha of 1 below shows that the text does not take
    // it from the screen.
    screen.SetAlphaInTree(0.25f);
    const bool wasStarted = TheGame()->isSimulationStarted;
    for (bool started : {false, true}) {
        TheGame()->isSimulationStarted = started;
        DrawRecord record;
        screen.PaintTree({0, 0});
        // Painting only queues the drawing. The record is complete after the flush, so it is read
        // after it.
        g_WindowPainter->Flush();
        std::vector<DrawRecord::Call> texts = record.Of(DrawRecord::Kind::Text);
        if (started) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, u"Mutinance v1.94 Dev");
        // The text is laid out over the root's 800 x 600, although only the screen's own tree was
        // painted.
        EXPECT_EQ(texts[0].area, (Rectangle{0, 0, 800, 600}));
        EXPECT_EQ(texts[0].colour.a, 1.0f) << "not the screen's alpha";
        EXPECT_EQ(texts[0].colour.r, 1.0f);
    }
    // The flag belongs to the shared game object, so the value found at the start goes back for
    // later tests.
    TheGame()->isSimulationStarted = wasStarted;
    root.RemoveChild(&screen);
}

// Puts a front end under a plain 1024 x 768 root, makes it the global one and drives it by a fake
// clock. Start puts counting screens in places 4 and 6, so that a test can read how often they
// were shown, hidden or asked to leave. A test that shuts the front end down after Start must call
// RestoreRealScreens first.
class FrontEndTest : public Testing::HeadlessGameTest {
protected:
    // The members are built before this body runs, so the address of frontEnd can be published
    // here. The earlier values of the global pointer and the set-up flag are kept first, for the
    // destructor to put back.
    FrontEndTest() : wasSetup(g_Settings->IsSetup()), savedFrontEnd(g_FrontEnd) {
        g_Settings->SetIsSetup(true);
        g_WindowPainter->Flush();
        g_FrontEnd = &frontEnd;
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&frontEnd);
    }
    // The order matters. The front end's own screens go back before the shut-down, which would
    // otherwise delete members of this fixture. A test that has already shut the front end down
    // skips that step. The root lets go of the front end while both still exist, and the global
    // pointer is restored before frontEnd is destroyed.
    ~FrontEndTest() override {
        RestoreRealScreens();
        if (frontEnd.IsStartedUp()) frontEnd.Shutdown(defs);
        frontEnd.singlePlayerSetupScreen = nullptr;
        frontEnd.multiPlayerSetupScreen = nullptr;
        root.RemoveChild(&frontEnd);
        g_FrontEnd = savedFrontEnd;
        g_Settings->SetIsSetup(wasSetup);
        g_WindowPainter->Flush();
    }
    // The front end's own screens 4 and 6 go back in their places before it is shut down, so
    // that the shut-down deletes them.
    void RestoreRealScreens() {
        // Non-null only while the counting screen stands in place 4. It is cleared below, so a
        // second call, as when a test restores by hand and the destructor follows, does nothing
        // here.
        if (realSetupScreen != nullptr) {
            frontEnd.RemoveChild(&setupScreen);
            frontEnd.singlePlayerSetupScreen = realSetupScreen;
            frontEnd.AddChild(realSetupScreen);
            realSetupScreen = nullptr;
        }
        // Only the pointer has to be put back for screen 6. Unlike screen 4, the front end's own
        // one was never taken out of the children, so adding it again would be wrong.
        if (frontEnd.multiPlayerSetupScreen == &multiScreen) {
            frontEnd.RemoveChild(&multiScreen);
            frontEnd.multiPlayerSetupScreen = ownMultiPlayerSetupScreen;
        }
    }
    // Startup comes first because it makes the screens that are then swapped out. The swap goes
    // through the front end's pointers, so ChangeScreen(4) and ChangeScreen(6) reach the counting
    // screens. It may be called again after a shut-down, provided the real screens were restored
    // before it.
    void Start() {
        frontEnd.Startup(defs);
        // The counting screen stands in for screen 4.
        realSetupScreen = frontEnd.singlePlayerSetupScreen;
        if (realSetupScreen != nullptr) frontEnd.RemoveChild(realSetupScreen);
        frontEnd.singlePlayerSetupScreen = &setupScreen;
        frontEnd.AddChild(&setupScreen);
        ownMultiPlayerSetupScreen = frontEnd.multiPlayerSetupScreen;
        frontEnd.multiPlayerSetupScreen = &multiScreen;
        frontEnd.AddChild(&multiScreen);
    }
    // The screen that Startup made for place 6, remembered while multiScreen stands there. It
    // stays a child of the front end, which deletes it at shut-down.
    FrontEndScreen* ownMultiPlayerSetupScreen = nullptr;
    // Runs frames of the given milliseconds each.
    void Frames(int count, uint32_t milliseconds) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the update, so each update sees the whole step: Frames(1, 83)
            // is one update 83 ms later.
            time.clock.Advance(milliseconds);
            frontEnd.Update();
        }
    }

    // Declared first, so that the members after it are built and destroyed while the fake time is
    // in force.
    Testing::ScopedFakeTime time{1000};
    Testing::ReportRecorder reports;
    bool wasSetup;
    FrontEnd* savedFrontEnd;
    Window root{u"Root"};
    WindowDefs defs;
    FrontEnd frontEnd;
    CountingScreen setupScreen;
    CountingScreen multiScreen;
    FrontEndScreen* realSetupScreen = nullptr;
};

TEST_F(FrontEndTest, BeforeStartupARequestIsIgnoredAndStartupCreatesTheScreensHidden) {
    frontEnd.ChangeScreen(3);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1) << "no screens to change to yet";
    EXPECT_EQ(frontEnd.GetChangeScreenTimeGate(), nullptr);
    Start();
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    EXPECT_EQ(frontEnd.currentScreenIndex, -1);
    ASSERT_NE(frontEnd.GetChangeScreenTimeGate(), nullptr);
    // The gate starts at rest, with target false and value 1. A fade-out thus counts as already
    // finished, and the first request can swap in its screen in a single frame.
    EXPECT_FALSE(frontEnd.GetChangeScreenTimeGate()->target);
    EXPECT_EQ(frontEnd.GetChangeScreenTimeGate()->value, 1.0f);
    // Places 4 and 6 are left out because Start has put the fixture's own screens there.
    for (int i : {0, 1, 2, 3, 9, 10}) {
        ASSERT_NE(frontEnd.GetScreen(i), nullptr) << i;
        EXPECT_FALSE(frontEnd.GetScreen(i)->IsVisible()) << i;
        EXPECT_EQ(frontEnd.GetScreen(i)->GetParent(), &frontEnd);
    }
    EXPECT_EQ(frontEnd.GetArea(), root.GetArea()) << "the front end covers its parent";
    EXPECT_EQ(frontEnd.GetScreen(11), nullptr);
    // An index past the last screen gives null and reports one assert. The count of one also shows
    // that the valid indices above reported none.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(frontEnd.GetScreen(2)->GetArea(), root.GetArea()) << "movie screens cover the parent";
}

// The screens stand under the front end in the order they are made: the options screen before
// the local-network lobby.
TEST_F(FrontEndTest, TheScreensAreMadeInTheirTablesOrder) {
    // Startup is called directly, not through Start, whose swaps would change the order of the
    // children.
    frontEnd.Startup(defs);
    std::vector<Window*> expected;
    // The order of making is not the order of the indices: 8 comes before 7. A change to the order
    // in Startup has to be matched here.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10}) {
        if (FrontEndScreen* screen = frontEnd.GetScreen(index)) expected.push_back(screen);
    }
    for (int index : {5, 6, 7, 8}) ASSERT_NE(frontEnd.GetScreen(index), nullptr) << index;
    std::vector<Window*> children;
    for (int i = 0; i < frontEnd.GetChildren().Size(); ++i) children.push_back(frontEnd.GetChildren()[i]);
    EXPECT_EQ(children, expected);
    frontEnd.Shutdown(defs);
}

// After the shut-down a request finds no screens: it is ignored, and a later start-up begins
// with none current and none pending.
TEST_F(FrontEndTest, ARequestAfterTheShutDownIsIgnored) {
    Start();
    frontEnd.ChangeScreen(3);
    Frames(40, 10);
    EXPECT_EQ(frontEnd.currentScreenIndex, 3);
    // Must come before the shut-down, which deletes the screens the front end holds. The counting
    // ones are members of the fixture.
    RestoreRealScreens();
    frontEnd.Shutdown(defs);
    frontEnd.ChangeScreen(4);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    EXPECT_EQ(frontEnd.currentScreenIndex, -1);
    Start();
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    Frames(5, 10);
    EXPECT_EQ(frontEnd.currentScreenIndex, -1) << "nothing was kept to be shown";
}

TEST_F(FrontEndTest, TheLobbyServiceScreensAreShownByTheirIndices) {
    Start();
    // Ends on 3, so that both lobby-service screens have been shown and must be hidden again by
    // the checks below.
    for (int index : {9, 10, 3}) {
        frontEnd.ChangeScreen(index);
        // 40 frames of 10 ms are 400 ms, longer than a fade out and a fade in together, about 334
        // ms.
        Frames(40, 10);
        EXPECT_EQ(frontEnd.currentScreenIndex, index);
        EXPECT_TRUE(frontEnd.GetScreen(index)->IsVisible()) << index;
    }
    EXPECT_FALSE(frontEnd.qelLobbyScreen->IsVisible());
    EXPECT_FALSE(frontEnd.qelGameLobbyScreen->IsVisible());
    RestoreRealScreens();
    frontEnd.Shutdown(defs);
    EXPECT_EQ(frontEnd.qelLobbyScreen, nullptr);
    EXPECT_EQ(frontEnd.qelGameLobbyScreen, nullptr);
}

// A lobby message reaches both lobby-service screens, each line kept in order; only a
// received whisper names its sender for the reply.
TEST_F(FrontEndTest, LobbyMessagesReachBothLobbyServiceScreensAndWhispersNameTheirSender) {
    // The lines' formats, so that the lines hold their texts.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDSChatFormatQELSentChannelMessage\"\n\tValue \"%s: %s\"\n"
                       "StringInfo\n\tID \"IDSChatFormatQELReceivedWhisper\"\n\tValue \"%s whispers: %s\"\n");
    // Started after the file is written and before the messages are added, so that the formats are
    // there when the lines are built.
    g_StringSystem->StartUp();
    Start();
    auto* lobby = static_cast<QELLobbyScreen*>(frontEnd.qelLobbyScreen);
    auto* gameLobby = static_cast<QELGameLobbyScreen*>(frontEnd.qelGameLobbyScreen);
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(gameLobby, nullptr);
    // The text holds a %s of its own. Were it used as a format, or formatted a second time, the
    // line would not come out as typed.
    frontEnd.AddLobbyChatMessage(u"Ann", u"hello %s", 0);
    frontEnd.AddLobbyChatMessage(u"Bo", u"psst", FrontEnd::kReceivedWhisperKind);
    for (TextList* list : {&lobby->chatList, &gameLobby->chatList}) {
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(std::u16string(list->GetItem(0).text.CStr()), u"Ann: hello %s") << "the text is never a format";
        EXPECT_EQ(std::u16string(list->GetItem(1).text.CStr()), u"Bo whispers: psst");
    }
    // A kind outside the known ones adds no line and no name to either list.
    frontEnd.AddLobbyChatMessage(u"Cy", u"?", 8);
    EXPECT_EQ(lobby->chatList.GetItemCount(), 2) << "no kind beyond the lobby's";
    for (const RecentWhisperNames* names : {&lobby->recentWhisperNames, &gameLobby->recentWhisperNames}) {
        // One name after two messages: Ann's channel message left none, Bo's whisper did.
        ASSERT_EQ(names->GetCount(), 1);
        EXPECT_EQ(std::u16string(names->Get(0)), u"Bo");
    }
    g_StringSystem->ShutDown();
}

// The host's galaxy setup reaches the lobby service's game lobby too, which keeps and
// describes it.
TEST_F(FrontEndTest, AReceivedGalaxySetupReachesTheLobbyServicesGameLobby) {
    Start();
    auto* gameLobby = static_cast<QELGameLobbyScreen*>(frontEnd.qelGameLobbyScreen);
    ASSERT_NE(gameLobby, nullptr);
    GalaxySetup setup;
    // With this flag set the lobby describes the random scenario, hence the Scenario content type
    // expected below.
    setup.useRandomScenario = true;
    setup.randomScenario.browseName = u"Hosted";
    frontEnd.OnGalaxySetupReceived(setup);
    EXPECT_EQ(std::u16string(gameLobby->GetGalaxySetup().randomScenario.browseName.CStr()), u"Hosted");
    EXPECT_EQ(gameLobby->galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::Scenario);
}

TEST_F(FrontEndTest, AChangeFadesOutAndInOverASixthOfASecondEachWay) {
    Start();
    frontEnd.ChangeScreen(4);
    EXPECT_FALSE(setupScreen.IsVisible());
    // One update is enough here, because no screen is current and there is nothing to fade out.
    Frames(1, 10);
    EXPECT_TRUE(setupScreen.IsVisible()) << "nothing to fade out: the first request swaps at once";
    EXPECT_EQ(frontEnd.currentScreenIndex, 4);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    EXPECT_TRUE(frontEnd.GetChangeScreenTimeGate()->target);
    Frames(20, 10);
    EXPECT_EQ(setupScreen.GetAlpha(), 1.0f);

    frontEnd.ChangeScreen(6);
    EXPECT_EQ(setupScreen.leaveRequests, 1);
    EXPECT_FALSE(frontEnd.IsWindowEnabled(&setupScreen)) << "no input while fading out";
    // The block covers the other screens as well, not only the one fading out.
    EXPECT_FALSE(frontEnd.GetScreen(3)->IsEnabledInTree());
    // A sixth of a second is about 166.7 ms, so 83 ms is 0.498 of the fade and the alpha is about
    // 0.502. The 84 ms after it make 167, just past the end, and the swap happens in that same
    // update.
    Frames(1, 83);
    EXPECT_NEAR(setupScreen.GetAlpha(), 0.5f, 0.01f);
    EXPECT_TRUE(setupScreen.IsVisible());
    Frames(1, 84);
    EXPECT_FALSE(setupScreen.IsVisible()) << "swapped once fully out";
    EXPECT_EQ(setupScreen.hides, 1);
    EXPECT_TRUE(multiScreen.IsVisible());
    EXPECT_EQ(multiScreen.shows, 1);
    EXPECT_TRUE(frontEnd.IsWindowEnabled(&multiScreen));
    // The new screen's fade starts from 0 at the swap: 84 ms give about 0.504, and 168 ms reach
    // the full 1.
    Frames(1, 84);
    EXPECT_NEAR(multiScreen.GetAlpha(), 0.5f, 0.01f);
    Frames(1, 84);
    EXPECT_EQ(multiScreen.GetAlpha(), 1.0f);
}

TEST_F(FrontEndTest, RequestingTheCurrentOrPendingScreenChangesNothing) {
    Start();
    frontEnd.ChangeScreen(4);
    Frames(20, 10);
    frontEnd.ChangeScreen(4);
    // Asking for the screen already shown sends it no leave request. Below, the second request for
    // 6 finds 6 pending and does not ask screen 4 to leave again.
    EXPECT_EQ(setupScreen.leaveRequests, 0);
    EXPECT_TRUE(frontEnd.GetChangeScreenTimeGate()->target) << "no fade";
    frontEnd.ChangeScreen(6);
    frontEnd.ChangeScreen(6);
    EXPECT_EQ(setupScreen.leaveRequests, 1);
}

TEST_F(FrontEndTest, TwoRequestsInOneFadeShowOnlyTheSecond) {
    Start();
    frontEnd.ChangeScreen(4);
    Frames(20, 10);
    frontEnd.ChangeScreen(3);
    // 100 ms is still inside the fade-out, so screen 3 is pending but not yet swapped in when the
    // request for 6 replaces it.
    Frames(1, 100);
    frontEnd.ChangeScreen(6);
    Frames(20, 10);
    EXPECT_EQ(frontEnd.currentScreenIndex, 6);
    EXPECT_TRUE(multiScreen.IsVisible());
    EXPECT_FALSE(frontEnd.GetScreen(3)->IsVisible());
}

TEST_F(FrontEndTest, LeaveHidesTheCurrentScreenAndForgetsThePendingOne) {
    Start();
    frontEnd.ChangeScreen(4);
    Frames(1, 10);
    frontEnd.ChangeScreen(6);
    // No frame runs after this call: Leave hides the screen at once, without waiting for the fade
    // that has begun.
    frontEnd.Leave();
    EXPECT_EQ(frontEnd.currentScreenIndex, -1);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    EXPECT_FALSE(setupScreen.IsVisible());
    EXPECT_EQ(setupScreen.hides, 1);
}

TEST_F(FrontEndTest, MovieScreensChainToTheMainMenu) {
    Start();
    // Read by index: 0 leads to 2, 1 to 0 and 2 to 3, so the whole chain runs 1, 0, 2, 3.
    const int expected[] = {2, 0, 3};
    for (int i = 0; i < 3; ++i) {
        auto* movie = static_cast<MovieScreen*>(frontEnd.GetScreen(i));
        EXPECT_EQ(movie->GetNextScreenIndex(), expected[i]) << i;
        EXPECT_EQ(movie->GetAlignmentMode(), 2);
    }
    EXPECT_EQ(std::u16string(frontEnd.openingCinematicScreen->GetFallbackBrush().GetName()), u"GAMELOGO_OPENING");
    EXPECT_EQ(std::u16string(frontEnd.openingCinematicScreen->GetMovieName()), u"OpeningCinematic.bik");
    // Entering starts at the opening cinematic, skipping the two logos.
    frontEnd.Enter(false);
    EXPECT_EQ(frontEnd.pendingScreenIndex, 2);
}

TEST_F(FrontEndTest, WithMoviesOffTheStillPictureShowsOnBlackForTenSeconds) {
    // The still picture needs its brush, or there would be no quad to find over the black.
    game.AddBrushes({"GAMELOGO_OPENING"});
    g_Settings->SetBool(kShowIntroMovies, false);
    Start();
    frontEnd.Enter(false);
    Frames(1, 10);
    ASSERT_EQ(frontEnd.currentScreenIndex, 2);
    DrawRecord record;
    frontEnd.PaintTree({0, 0});
    g_WindowPainter->Flush();
    const std::vector<DrawRecord::Call> filled = record.Of(DrawRecord::Kind::FilledRectangle);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled[0].area, root.GetArea());
    EXPECT_EQ(filled[0].colour.r, 0.0f);
    EXPECT_EQ(filled[0].colour.a, 1.0f);
    EXPECT_FALSE(record.QuadAreas().empty()) << "the still picture over it";
    // 9 seconds after the screen came up, then 1.1 more, 10.1 in all: one check on each side of
    // the ten-second limit.
    Frames(1, 9000);
    frontEnd.PaintTree({0, 0});
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1) << "not yet";
    time.clock.Advance(1100);
    // No Update runs between moving the clock and the check, so it is painting the screen that
    // notices the limit and asks for the next one. A movie screen that is not painted would not
    // time out this way.
    frontEnd.PaintTree({0, 0});
    EXPECT_EQ(frontEnd.pendingScreenIndex, 3);
    Frames(20, 10);
    EXPECT_EQ(frontEnd.currentScreenIndex, 3);
    EXPECT_TRUE(frontEnd.GetScreen(3)->IsVisible());
}

TEST_F(FrontEndTest, AKeyLeavesTheStillPictureAtOnceAndOnlyOnce) {
    g_Settings->SetBool(kShowIntroMovies, false);
    Start();
    frontEnd.Enter(false);
    Frames(20, 10);
    MovieScreen* movie = frontEnd.openingCinematicScreen;
    KeyboardEvent key;
    EXPECT_TRUE(movie->OnKeyboardEvent(key));
    EXPECT_EQ(frontEnd.pendingScreenIndex, 3);
    // 50 ms into the fade-out the movie screen is still current. Further input is reported as
    // handled, so it goes no further, but it starts no new change.
    Frames(1, 50);
    EXPECT_TRUE(movie->OnKeyboardEvent(key));
    GamepadEvent pad;
    EXPECT_TRUE(movie->OnGamepadButtonEvent(pad));
    EXPECT_TRUE(movie->OnCursorButtonClicked({1, 1}, 0));
    Frames(20, 10);
    EXPECT_EQ(frontEnd.currentScreenIndex, 3);
    EXPECT_EQ(frontEnd.GetScreen(3)->IsVisible(), true);
}

// Under the main window, as the game shows it, a key pressed on the keyboard leaves the
// still picture; on the main menu that follows, Enter presses none of its buttons (no control
// there was given the focus).
TEST_F(FrontEndTest, AKeyOnTheKeyboardLeavesTheStillPictureAndEnterOnTheMenuPressesNothing) {
    constexpr int kKeyA = 0x1E;
    constexpr int kKeyEnter = 0x1C;
    ASSERT_NE(g_MainWindow, nullptr);
    const Rectangle savedArea = g_MainWindow->GetArea();
    g_MainWindow->SetArea({0, 0, 1024, 768});
    root.RemoveChild(&frontEnd);
    // The input system delivers keys through the main window, so the front end has to hang under
    // it and not under the fixture's root. It goes back to the root at the end, where the
    // destructor expects to find it.
    g_MainWindow->GetProxyTopLevelChild().AddChild(&frontEnd);
    g_Settings->SetBool(kShowIntroMovies, false);
    Start();
    frontEnd.Enter(false);
    Frames(20, 10);
    ASSERT_EQ(frontEnd.currentScreenIndex, FrontEnd::kOpeningCinematicScreen);
    Testing::ScriptedInput input;
    UserInputSystem system;
    input.Tap(kKeyA);
    system.Update();
    EXPECT_EQ(frontEnd.pendingScreenIndex, 3);
    Frames(40, 10);
    ASSERT_EQ(frontEnd.currentScreenIndex, 3);
    ASSERT_TRUE(frontEnd.GetScreen(3)->IsVisible());
    input.Tap(kKeyEnter);
    system.Update();
    // Waits 400 ms, long enough for a change started by Enter to have finished and shown itself in
    // the current index.
    Frames(40, 10);
    EXPECT_EQ(frontEnd.currentScreenIndex, 3);
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    g_MainWindow->GetProxyTopLevelChild().RemoveChild(&frontEnd);
    root.AddChild(&frontEnd);
    g_MainWindow->SetArea(savedArea);
}

TEST_F(FrontEndTest, WithMoviesOnAMissingMovieWaitsForInputAndAFoundOneEndsTheScreen) {
    g_Settings->SetBool(kShowIntroMovies, true);
    Start();
    frontEnd.Enter(false);
    Frames(20, 10);
    MoviePlayer& player = MoviePlayer::GetInstance();
    EXPECT_EQ(player.GetCallback(), nullptr) << "no movie file: nothing plays";
    DrawRecord record;
    // Twice the still picture's ten seconds, so a limit that still applied would have run out.
    time.clock.Advance(20000);
    frontEnd.PaintTree({0, 0});
    g_WindowPainter->Flush();
    EXPECT_TRUE(record.Of(DrawRecord::Kind::FilledRectangle).empty()) << "the screen paints nothing";
    EXPECT_EQ(frontEnd.pendingScreenIndex, -1) << "no time limit applies";
    frontEnd.Leave();

    game.WriteDataFile("Movie/DeveloperLogo.bik", "x");
    game.WriteDataFile("Movie/ZorvanthLogo.bik", "movie");
    // The player is shared by the whole process, so plays are counted from here and not from zero.
    const int plays = player.GetPlayCount();
    frontEnd.ChangeScreen(1);
    Frames(1, 10);
    EXPECT_EQ(player.GetPlayCount(), plays + 1);
    EXPECT_NE(std::u16string(player.GetMoviePath()).find(u"ZorvanthLogo.bik"), std::u16string::npos);
    EXPECT_EQ(player.GetCallback(), frontEnd.developerLogoScreen);
    // Reports the end of the movie to the callback, which asks for the next screen at once, with
    // no Update in between.
    player.Finish();
    EXPECT_EQ(frontEnd.pendingScreenIndex, 0);
    Frames(20, 10);
    EXPECT_EQ(player.GetCallback(), nullptr) << "hiding clears the callback";
    EXPECT_EQ(frontEnd.currentScreenIndex, 0);
}

TEST_F(FrontEndTest, AHeadlessStartUpEntersTheFrontEndAndReachesTheMainMenu) {
    g_Settings->SetBool(kShowIntroMovies, false);
    // Cleared so that the pointer found after Startup must have been set by the game itself. The
    // fixture's destructor puts the saved one back.
    g_FrontEnd = nullptr;
    Game started;
    ASSERT_TRUE(started.Startup());
    ASSERT_NE(g_FrontEnd, nullptr);
    FrontEnd& shell = *g_FrontEnd;
    EXPECT_EQ(shell.GetParent(), &g_MainWindow->GetProxyTopLevelChild());
    EXPECT_EQ(shell.pendingScreenIndex, 2);
    time.clock.Advance(10);
    shell.Update();
    EXPECT_EQ(shell.currentScreenIndex, 2);
    KeyboardEvent key;
    shell.GetScreen(2)->OnKeyboardEvent(key);
    // 300 ms in steps of 10: the fade-out ends after about 167 ms and the main menu is swapped in
    // well before the loop does.
    for (int i = 0; i < 30; ++i) {
        time.clock.Advance(10);
        shell.Update();
    }
    EXPECT_EQ(shell.currentScreenIndex, 3);
    EXPECT_TRUE(shell.GetScreen(3)->IsVisible());
    // The shut-down clears the global pointer, and shell refers to the front end it pointed to, so
    // shell is not used after this line.
    started.Shutdown();
    EXPECT_EQ(g_FrontEnd, nullptr);
}

}  // namespace
}  // namespace Zorv
