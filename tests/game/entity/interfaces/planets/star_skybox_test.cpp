// A star's skybox choice (the draws it takes, the preferred entries' weight, the fallback
// when nothing may be chosen) and the fade of its far icons.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/planets/star_definition.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// Positions in the settings' key table. The test StarSkyboxSettings checks them by name, so a key
// inserted ahead of them fails there and does not silently switch another setting.
constexpr int kUseColoredSkybox = 103;
constexpr int kUseDeepSpaceSkybox = 104;

ColoredSkyboxInfo Info(const Char* name, bool prefer) {
    ColoredSkyboxInfo info;
    info.meshName = name;
    info.shouldPrefer = prefer;
    return info;
}

// Compares both parts of a stream, its state and its shuffle output, as the later draws can depend
// on either. Equal streams mean that neither has been drawn from more than the other.
bool SameState(const RandomStream& a, const RandomStream& b) {
    return a.GetState() == b.GetState() && a.GetShuffleOutput() == b.GetShuffleOutput();
}

class StarSkybox : public testing::Test {
protected:
    void SetUp() override {
        // One preferred entry among four. The tests below take their weights and candidate orders
        // from these lists, so a change here changes their expected numbers.
        def.coloredSkyboxMeshInfos = {Info(u"ColoredA", true), Info(u"ColoredB", false)};
        def.deepSpaceSkyboxMeshInfos = {Info(u"DeepA", false), Info(u"DeepB", false)};
        // The two streams get different seeds, so a draw from the wrong one can be told apart.
        // Stream 0 is the simulation's and stream 1 the one for choices outside it.
        g_Core->GetRandomStream(0).Seed(5);
        g_Core->GetRandomStream(1).Seed(6);
    }
    // Writes to the global settings, which ChooseSkybox consults, so it has to be called before
    // the choice.
    void Use(bool colored, bool deepSpace) {
        g_Settings->SetBool(kUseColoredSkybox, colored);
        g_Settings->SetBool(kUseDeepSpaceSkybox, deepSpace);
    }

    HeadlessGame game;
    IStarDefinition def;
    // Has no skyboxes in either list, so there is nothing to choose and nothing to fall back on.
    IStarDefinition empty;
    IStar star;
};

TEST(StarSkyboxSettings, TheIndicesNameTheSkyboxSettings) {
    EXPECT_EQ(std::u16string(Settings::GetKeyName(kUseColoredSkybox)), u"UseColoredSkybox");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(kUseDeepSpaceSkybox)), u"UseDeepSpaceSkybox");
}

// Covers 2 definitions, 4 settings and 2 preferences, 16 cases in all. The one draw is taken even
// when there is nothing to choose, so the skybox settings cannot shift the simulation's later
// random numbers.
TEST_F(StarSkybox, TheSimulationStreamGivesExactlyOneDrawInEveryCase) {
    for (const IStarDefinition* d : {&def, &empty}) {
        for (int settings = 0; settings < 4; ++settings) {
            for (const bool prefer : {false, true}) {
                // Bit 0 is the colored setting and bit 1 the deep-space one: settings 2 gives
                // colored off and deep space on.
                Use((settings & 1) != 0, (settings & 2) != 0);
                // A copy, taken before the call and moved on by one draw, is what the real stream
                // must look like afterwards. The second stream is copied as well, to show it
                // untouched.
                RandomStream expected = g_Core->GetRandomStream(0);
                expected.GetRandomFloat();
                const RandomStream second = g_Core->GetRandomStream(1);
                star.ChooseSkybox(d, true, prefer);
                EXPECT_TRUE(SameState(g_Core->GetRandomStream(0), expected)) << settings << prefer;
                EXPECT_TRUE(SameState(g_Core->GetRandomStream(1), second)) << settings << prefer;
            }
        }
    }
}

TEST_F(StarSkybox, TheSecondStreamIsNotDrawnWithoutCandidates) {
    Use(false, false);
    const RandomStream first = g_Core->GetRandomStream(0);
    const RandomStream second = g_Core->GetRandomStream(1);
    // With false the second stream is used, and with both settings off there are no candidates, so
    // neither stream moves. The star gets no mesh, yet the properties name falls back to DeepA,
    // the first deep-space entry.
    star.ChooseSkybox(&def, false, true);
    EXPECT_TRUE(SameState(g_Core->GetRandomStream(0), first));
    EXPECT_TRUE(SameState(g_Core->GetRandomStream(1), second));
    EXPECT_EQ(star.skyboxMeshName, u"");
    EXPECT_EQ(star.skyboxMeshNameForProperties, u"DeepA");
    star.ChooseSkybox(&empty, true, false);
    EXPECT_EQ(star.skyboxMeshNameForProperties, u"");
}

TEST_F(StarSkybox, ThePickIsTheDrawnCandidateAndNamesTheProperties) {
    Use(true, true);
    // The candidates in the order they are gathered: colored before deep space, with a preferred
    // entry standing twice. An index of 0 or 1 out of 5 therefore gives ColoredA.
    const Char* const preferred[] = {u"ColoredA", u"ColoredA", u"ColoredB", u"DeepA", u"DeepB"};
    const Char* const plain[] = {u"ColoredA", u"ColoredB", u"DeepA", u"DeepB"};
    for (int seed = 1; seed < 20; ++seed) {
        g_Core->GetRandomStream(1).Seed(seed);
        // The copy must be made after seeding and before the call, so that it yields the same
        // index as the star's own draw.
        RandomStream copy = g_Core->GetRandomStream(1);
        star.ChooseSkybox(&def, false, true);
        EXPECT_EQ(star.skyboxMeshName, preferred[copy.GetRandomIndex(5)]) << seed;
        EXPECT_EQ(star.skyboxMeshNameForProperties, star.skyboxMeshName.CStr());
        // Seeded again because the first choice has moved the stream; both choices then start from
        // the same point.
        g_Core->GetRandomStream(1).Seed(seed);
        copy = g_Core->GetRandomStream(1);
        star.ChooseSkybox(&def, false, false);
        EXPECT_EQ(star.skyboxMeshName, plain[copy.GetRandomIndex(4)]) << seed;
    }
}

TEST_F(StarSkybox, APreferredEntryWinsTwoThirdsOfThePicks) {
    Use(true, false);
    int preferred = 0;
    constexpr int kPicks = 3000;
    for (int i = 0; i < kPicks; ++i) {
        star.ChooseSkybox(&def, true, true);
        preferred += star.skyboxMeshName == u"ColoredA" ? 1 : 0;
    }
    // ColoredA stands twice and ColoredB once, hence 2 of 3. For 3000 picks the standard deviation
    // is about 0.009, so 0.04 leaves ample room, and the fixed seed makes the outcome repeatable.
    EXPECT_NEAR(static_cast<double>(preferred) / kPicks, 2.0 / 3.0, 0.04);
}

TEST_F(StarSkybox, FullListsAllPreferredFitTheCandidates) {
    IStarDefinition full;
    // The largest case: both lists full and each entry counted twice, which makes 4 *
    // kMaxSkyboxMeshInfos candidates.
    for (int i = 0; i < IStarDefinition::kMaxSkyboxMeshInfos; ++i) {
        full.coloredSkyboxMeshInfos.push_back(Info(u"Colored", true));
        full.deepSpaceSkyboxMeshInfos.push_back(Info(u"Deep", true));
    }
    Use(true, true);
    bool sawDeep = false;
    for (int i = 0; i < 200; ++i) {
        star.ChooseSkybox(&full, true, true);
        // Deep-space entries come in the second half of the candidates, so seeing one shows that
        // the draw reaches beyond the colored ones.
        sawDeep = sawDeep || star.skyboxMeshName == u"Deep";
    }
    EXPECT_TRUE(sawDeep);
}

TEST(StarFarIcons, TheFadeRunsFromItsBeginToItsEnd) {
    struct Case {
        float ratio, begin, end, alpha;
    };
    const Case cases[] = {
        {0.75f, 0.5f, 1.0f, 0.5f}, {0.4f, 0.5f, 1.0f, 0.0f}, {1.5f, 0.5f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f, 1.0f},
        // An empty or reversed fade is a step at its begin.
        {0.5f, 0.5f, 0.5f, 1.0f}, {0.49f, 0.5f, 0.5f, 0.0f}, {0.6f, 0.5f, 0.2f, 1.0f}, {0.3f, 0.5f, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        // Between begin and end the alpha is (ratio - begin) / (end - begin), held to 0 through 1:
        // (0.75 - 0.5) / 0.5 = 0.5. At a step, a ratio equal to the begin already gives 1. These
        // values are exact in binary, so plain equality works.
        EXPECT_EQ(IStar::GetFarIconAlphaAtRatio(c.ratio, c.begin, c.end), c.alpha) << c.ratio << " " << c.begin;
    }
}

}  // namespace
}  // namespace Zorv::Testing
