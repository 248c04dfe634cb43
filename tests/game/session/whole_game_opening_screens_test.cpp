// The sample game's opening screen, as a player skips it: shown when the program starts, it
// gives way to the main menu at the first click or key, long before its still picture's time
// is up; with the intro movies on and no movie in the data, it waits for the player instead of
// timing out.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/player/game_setup.h"
#include "game/window/support/front_end.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kShowIntroMovies = 58;
constexpr int kKeySpace = 0x39;

class IntroMoviesSetting {
public:
    IntroMoviesSetting() : was(g_Settings->GetBool(kShowIntroMovies)) {}
    ~IntroMoviesSetting() { g_Settings->SetBool(kShowIntroMovies, was); }
    bool was;
};

// The opening screen shown again, its timer started anew.
void ShowTheOpening(WholeGame& whole) {
    g_FrontEnd->ChangeScreen(FrontEnd::kOpeningCinematicScreen);
    for (int i = 0; i < 40 && !FrontEndShows(FrontEnd::kOpeningCinematicScreen); ++i) whole.Frame();
    ASSERT_TRUE(FrontEndShows(FrontEnd::kOpeningCinematicScreen));
}

TEST(WholeGameOpeningScreensTest, AClickOrAKeySkipsTheOpeningAndWithoutAMovieItWaitsForOne) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    IntroMoviesSetting restore;
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));

    struct Case {
        bool movies;
        bool click;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        g_Settings->SetBool(kShowIntroMovies, c.movies);
        ASSERT_NO_FATAL_FAILURE(ShowTheOpening(whole));
        // Two seconds in, well inside the still picture's ten.
        whole.Frames(20);
        ASSERT_TRUE(FrontEndShows(FrontEnd::kOpeningCinematicScreen)) << "movies " << c.movies;
        if (c.movies) {
            // No movie file: past the still picture's time, the screen still waits.
            whole.Frames(100);
            EXPECT_TRUE(FrontEndShows(FrontEnd::kOpeningCinematicScreen)) << "no time limit while movies are on";
        }
        if (c.click) {
            ASSERT_TRUE(whole.ClickAt({512, 384}));
        } else {
            whole.Tap(kKeySpace);
        }
        for (int i = 0; i < 30 && !FrontEndShows(GameSetup::kScreenMainMenu); ++i) whole.Frame();
        EXPECT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu)) << "movies " << c.movies << " click " << c.click;
    }
    whole.ExpectNoFaults("skipping the opening");
}

}  // namespace
}  // namespace Zorv::Testing
