// The starscape's blinks worked out call by call beside it: the picks at the blink rate (a
// pick is due only once the time passed exceeds a whole interval), a pick on a blinking star
// spent without effect, and each blink's fade out and back in over twice the fade time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/random_stream.h"
#include "game/render/starscape.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

struct ModelStar {
    bool blinking = false;
    float time = 0.0f;
    float alpha = 0.0f;
};

TEST(StarscapeBlinkModelTest, EveryCallMatchesTheBlinksWorkedOutByHand) {
    HeadlessGame game;
    struct Case {
        const char* what;
        float perSecond, fade, step;
        int calls;
    };
    const Case cases[] = {
        {"seven a second, short fades", 7.3f, 0.05f, 0.01f, 400},
        {"a hundred a second: one a call from the second call", 100.0f, 0.2f, 0.01f, 300},
        {"long fades, many picks spent on blinking stars", 40.0f, 1.5f, 0.01f, 600},
        {"no fade: a blink ends where it starts", 25.0f, 0.0f, 0.01f, 200},
        {"large steps pick several at once", 3.0f, 0.1f, 0.75f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Starscape starscape;
        starscape.starBlinksPerSecond = c.perSecond;
        starscape.starFadeDuration = c.fade;
        RandomStream stream, model;
        stream.Seed(23);
        model.Seed(23);
        ModelStar stars[Starscape::kNumStars];
        float accumulator = 0.0f;
        int started = 0;
        for (int call = 0; call < c.calls; ++call) {
            starscape.UpdateBlinks(stream, c.step);

            const float interval = 1.0f / c.perSecond;
            accumulator += c.step;
            while (accumulator > interval) {
                const int i = std::min(49, static_cast<int>(50.0f * model.GetRandomFloat()));
                if (!stars[i].blinking) {
                    stars[i] = {true, 0.0f, 0.0f};
                    ++started;
                }
                accumulator -= interval;
            }
            for (ModelStar& s : stars) {
                if (!s.blinking) continue;
                s.time += c.step;
                if (s.time < c.fade) {
                    s.alpha = s.time / c.fade;
                } else if (s.time - c.fade < c.fade) {
                    s.alpha = 1.0f - (s.time - c.fade) / c.fade;
                } else {
                    s.blinking = false;
                }
            }
            for (int i = 0; i < Starscape::kNumStars; ++i) {
                const Starscape::Star& got = starscape.GetStar(i);
                ASSERT_EQ(got.isBlinking, stars[i].blinking) << "call " << call << " star " << i;
                if (!got.isBlinking) continue;
                ASSERT_NEAR(got.blinkTime, stars[i].time, 1e-4f) << "call " << call << " star " << i;
                ASSERT_NEAR(got.blinkAlpha, stars[i].alpha, 1e-3f) << "call " << call << " star " << i;
            }
        }
        EXPECT_GT(started, 0);
        // The same draws: both streams go on alike.
        EXPECT_EQ(stream.GetRandomFloat(), model.GetRandomFloat());
    }
}

}  // namespace
}  // namespace Zorv::Testing
