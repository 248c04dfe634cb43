// A full screen's area read from outside: the scaled design size truncated toward zero, the
// halves of mode 1 truncated each on its own and never clamped, the scale ignored until the
// settings are set up, and a pointer over a registered card window left unhandled.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/front_end_screen.h"
#include "engine/window/window_test_scopes.h"

namespace Zorv {
namespace {

TEST(FullScreenArea, TheScaledSizeIsTruncatedAndModeOneHalvesAreTruncatedApartWithoutClamping) {
    struct Case {
        float scale;
        int mode;
        Rectangle parent;
        Rectangle expected;
    } cases[] = {
        // 1.1 x 1024 = 1126.4 and 1.1 x 768 = 844.8: 1126 x 844; (1280 - 1126) / 2 = 77, (1024 - 844) / 2 = 90.
        {1.1f, 0, {0, 0, 1280, 1024}, {77, 90, 1203, 934}},
        // 1.5: 1536 x 1152; mode 1 in a 1280-wide parent: 640 - 768 = -128, not clamped.
        {1.5f, 1, {0, 0, 1280, 1024}, {-128, 0, 1408, 1152}},
        // An odd parent width in mode 1: 1023 / 2 = 511, 1024 / 2 = 512, plus the left 10.
        {1.0f, 1, {10, 20, 1033, 900}, {9, 20, 1033, 788}},
        // An odd design width (1.1 x 1024 = 1126): 1126 / 2 = 563; 1281 / 2 = 640; 640 - 563 = 77.
        {1.1f, 1, {0, 5, 1281, 1000}, {77, 5, 1203, 849}},
        // A parent smaller than the screen in mode 0: both edges at 0, the screen runs over.
        {1.0f, 0, {0, 0, 800, 600}, {0, 0, 1024, 768}},
        {1.0f, -1, {0, 0, 800, 600}, {0, 0, 0, 0}},
        {1.0f, 3, {0, 0, 800, 600}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Testing::ScopedUIScale scale(c.scale);
        EXPECT_EQ(FrontEndScreen::CalculateScreenArea(c.mode, c.parent), c.expected) << c.scale << " mode " << c.mode;
    }
}

TEST(FullScreenArea, TheScaleCountsOnlyOnceTheSettingsAreSetUp) {
    Testing::ScopedUIScale scale(2.0f);
    g_Settings->SetIsSetup(false);
    const Rectangle area = FrontEndScreen::CalculateScreenArea(0, {0, 0, 1280, 1024});
    g_Settings->SetIsSetup(true);
    EXPECT_EQ(area, (Rectangle{128, 128, 1152, 896}));
}

class CountingCard : public DetailedInfoCardContextCallback {
public:
    void PaintInfoCard(InfoCardPaintContext&) override { ++paints; }
    bool IsForFullScreenDialog() const override { return false; }
    int paints = 0;
};

TEST(FullScreenArea, APointerOverARegisteredCardWindowIsLeftUnhandled) {
    FrontEndScreen screen(u"Screen");
    screen.SetArea({0, 0, 1024, 768});
    Window child(u"Child");
    child.SetArea({10, 10, 50, 50});
    CountingCard card;
    screen.AddWindowInfoCard(&card, &child);
    EXPECT_TRUE(screen.ShowInfoCardAt({20, 20}));
    EXPECT_FALSE(screen.OnCursorOver({20, 20}));
    // On the edge is not inside.
    EXPECT_FALSE(screen.ShowInfoCardAt({10, 20}));
    EXPECT_FALSE(screen.ShowInfoCardAt({20, 50}));
    child.SetVisible(false);
    EXPECT_FALSE(screen.ShowInfoCardAt({20, 20}));
    EXPECT_FALSE(screen.OnCursorOver({20, 20}));
}

}  // namespace
}  // namespace Zorv
