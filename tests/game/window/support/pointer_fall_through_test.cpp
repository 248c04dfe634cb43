// Windows that only hold or show other windows never take the pointer: a press or a click on
// them where no child is falls through to what lies beneath (the main view). Before, the HUD,
// the front end and the detailed info card each answered "handled", so no click ever reached
// a ship in a running game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/window/window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"

namespace Zorv::Testing {
namespace {

TEST(PointerFallThrough, HolderWindowsAnswerThatTheyDidNotHandleAPressOrAClick) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Window>()> make;
    };
    const Case cases[] = {
        {"HUD", [] { return std::unique_ptr<Window>(new HUD()); }},
        {"FrontEnd", [] { return std::unique_ptr<Window>(new FrontEnd()); }},
        {"DetailedInfoCardWindow", [] { return std::unique_ptr<Window>(new DetailedInfoCardWindow()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Window> window = c.make();
        window->SetArea({0, 0, 1024, 768});
        window->SetVisible(true);
        EXPECT_FALSE(window->HandlesCursorPresses());
        for (int button = 0; button < 3; ++button) {
            EXPECT_FALSE(window->OnCursorButtonPressed({512, 384}, button));
            EXPECT_FALSE(window->OnCursorButtonClicked({512, 384}, button));
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
