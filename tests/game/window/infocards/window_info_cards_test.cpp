// The window cards of a screen: a pointer strictly inside a visible registered window shows that
// window's card (the last match stays), an edge or an invisible window never matches, and a
// screen without registrations reports false and leaves the shown card alone.
#include <gtest/gtest.h>

#include "engine/window/window.h"
#include "game/window/infocards/window_info_cards.h"
#include "game/window/support/front_end_screen.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

struct CountingCard : DetailedInfoCardContextCallback {
    void PaintInfoCard(InfoCardPaintContext&) override { ++paints; }
    bool IsForFullScreenDialog() const override { return true; }
    int paints = 0;
};

class WindowInfoCardsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
        g_DetailedInfoCardWindow->ClearContext();
        first.SetArea({10, 10, 50, 50});
        second.SetArea({40, 40, 90, 90});
        first.SetVisible(true);
        second.SetVisible(true);
    }
    void TearDown() override { g_DetailedInfoCardWindow->ClearContext(); }
    const DetailedInfoCardContext& Shown() const { return g_DetailedInfoCardWindow->GetContext(); }

    HeadlessGame game;
    Window first{u"First"};
    Window second{u"Second"};
    CountingCard firstCard;
    CountingCard secondCard;
};

TEST_F(WindowInfoCardsTest, OnlyAPointStrictlyInsideAVisibleWindowShowsItsCard) {
    FrontEndScreen screen(u"Screen");
    screen.AddWindowInfoCard(&firstCard, &first);
    screen.AddWindowInfoCard(&secondCard, &second);

    struct Case {
        Point point;
        bool matches;
        CountingCard* card;
    };
    const Case cases[] = {
        {{20, 20}, true, &firstCard},   {{10, 20}, false, nullptr},  {{20, 50}, false, nullptr},
        {{45, 45}, true, &secondCard},  {{70, 70}, true, &secondCard}, {{90, 70}, false, nullptr},
    };
    for (const Case& c : cases) {
        g_DetailedInfoCardWindow->ClearContext();
        EXPECT_EQ(screen.ShowInfoCardAt(c.point), c.matches) << c.point.x << "," << c.point.y;
        if (!c.matches) {
            EXPECT_EQ(Shown().m_Type, DetailedInfoCardContext::Type::Invalid);
            continue;
        }
        ASSERT_EQ(Shown().m_Type, DetailedInfoCardContext::Type::Callback);
        ASSERT_NE(Shown().callback, nullptr);
        // The registration is the callback; it paints its own card.
        InfoCardPaintContext paint;
        Size size;
        paint.size = &size;
        const int before = c.card->paints;
        Shown().callback->PaintInfoCard(paint);
        EXPECT_EQ(c.card->paints, before + 1);
        EXPECT_TRUE(Shown().callback->IsForFullScreenDialog());
    }

    second.SetVisible(false);
    g_DetailedInfoCardWindow->ClearContext();
    EXPECT_FALSE(screen.ShowInfoCardAt({70, 70})) << "an invisible window never matches";
    EXPECT_TRUE(screen.ShowInfoCardAt({45, 45})) << "the overlap now only the first window's";

    // A pointer move shows the card but never handles the event.
    g_DetailedInfoCardWindow->ClearContext();
    EXPECT_FALSE(screen.OnCursorOver({20, 20}));
    EXPECT_EQ(Shown().m_Type, DetailedInfoCardContext::Type::Callback);
}

TEST_F(WindowInfoCardsTest, NoRegistrationsMatchNothingAndKeepTheShownCard) {
    WindowInfoCards cards;
    CountingCard other;
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(&other));
    EXPECT_FALSE(cards.ShowInfoCardAt({20, 20}));
    EXPECT_EQ(Shown().callback, &other);
}

}  // namespace
}  // namespace Zorv::Testing
