// The online lobby service's screens: the recent whisper names (newest first, each once, ten
// at most, cut to an account name's length) and the game lobby's received setup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window/screens/qel_lobby_screen.h"
#include "support/headless_game.h"

namespace Zorv {
namespace {

// Checks two separate pieces of the lobby code. Names are pushed into a list through Add and read
// back by index into a vector, so a whole list compares in one step; a lobby screen is handed a
// GalaxySetup directly, then its stored setup and the info window beside it are inspected.
std::vector<std::u16string> Names(const RecentWhisperNames& names) {
    std::vector<std::u16string> out;
    for (int i = 0; i < names.GetCount(); ++i) out.push_back(names.Get(i));
    return out;
}

TEST(RecentWhisperNames, NewestFirstEachOnceTenAtMost) {
    struct Case {
        std::vector<std::u16string> added;
        std::vector<std::u16string> expected;
    };
    // A repeated name moves to the front, an empty one is skipped and a long one keeps its first
    // 20 characters. Eleven different names push out "1", the oldest, but adding "1" again to a
    // full list drops nothing, so "2" stays last.
    const Case cases[] = {
        {{u"Ann", u"Bo"}, {u"Bo", u"Ann"}},
        {{u"Ann", u"Bo", u"Ann"}, {u"Ann", u"Bo"}},
        {{u"", u"Ann", u""}, {u"Ann"}},
        {{u"ANameOfTwentyFiveLetters"}, {u"ANameOfTwentyFiveLet"}},
        {{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11"},
         {u"11", u"10", u"9", u"8", u"7", u"6", u"5", u"4", u"3", u"2"}},
        {{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"1"},
         {u"1", u"10", u"9", u"8", u"7", u"6", u"5", u"4", u"3", u"2"}},
    };
    for (const Case& c : cases) {
        RecentWhisperNames names;
        for (const std::u16string& name : c.added) names.Add(name.c_str());
        EXPECT_EQ(Names(names), c.expected) << c.added.size();
    }
    // Null needs a list of its own, because the table's std::u16string cannot be built from a null
    // pointer.
    RecentWhisperNames names;
    names.Add(nullptr);
    EXPECT_EQ(names.GetCount(), 0);
}

class QELGameLobbyScreenTest : public Testing::HeadlessGameTest {};

TEST_F(QELGameLobbyScreenTest, AReceivedSetupIsKeptAndDescribed) {
    QELGameLobbyScreen lobby;
    EXPECT_EQ(lobby.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::None);
    EXPECT_FALSE(lobby.galaxyInfoWindow.showScenarioDescription) << "a lobby never draws the map's description";
    GalaxySetup setup;
    // With this flag set, the title shown below is expected to come from randomScenario's
    // browseName.
    setup.useRandomScenario = true;
    setup.randomScenario.browseName = u"Hosted";
    setup.gameOptions.areTeamsLocked = true;
    lobby.OnGalaxySetupReceived(setup);
    EXPECT_EQ(std::u16string(lobby.GetGalaxySetup().randomScenario.browseName.CStr()), u"Hosted");
    EXPECT_EQ(lobby.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::Scenario);
    EXPECT_EQ(std::u16string(lobby.galaxyInfoWindow.scenarioTitle.CStr()), u"Hosted");
    EXPECT_TRUE(lobby.galaxyInfoWindow.gameOptions.areTeamsLocked);
}

}  // namespace
}  // namespace Zorv
