#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/math/random_stream.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "game/session/game.h"
#include "game/render/galaxy_camera.h"
#include "game/render/starscape.h"
#include "support/headless_game.h"
#include "support/prim3d_record.h"

namespace Zorv::Testing {
namespace {

class StarscapeTest : public testing::Test {
protected:
    StarscapeTest() {
        texturesWereOffline = g_TextureSystem->IsOffline();
        g_TextureSystem->SetOffline(true);
        stream.Seed(5);
    }
    ~StarscapeTest() override {
        starscape.Unload();
        g_TextureSystem->SetOffline(texturesWereOffline);
    }
    // The data file with the given values and texture names (the rest empty).
    void WriteFile(float width, float height, float distance, float blinks, float fade,
                   const std::vector<std::u16string>& textures) {
        const std::string text = game.RecordText([&](Archive& a) {
            a.WriteFloat(u"starWidth", width);
            a.WriteFloat(u"starHeight", height);
            a.WriteFloat(u"starDistance", distance);
            a.WriteFloat(u"starBlinksPerSecond", blinks);
            a.WriteFloat(u"starFadeDuration", fade);
            for (int i = 0; i < Starscape::kMaxTextures; ++i) {
                FixedString<32> label;
                label.Format(u"starTextureName:%d", i);
                const std::u16string name = i < static_cast<int>(textures.size()) ? textures[i] : u"";
                a.WriteString(label.CStr(), name.c_str(), 256);
            }
        });
        game.WriteDataFile("GameInfo/Starscape.starscapedata", "TXT\n" + text);
    }
    static std::vector<std::u16string> Names(int count) {
        std::vector<std::u16string> names;
        for (int i = 0; i < count; ++i) names.push_back(u"Star" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u".dds");
        return names;
    }
    static bool HasDrawn(RandomStream s, int draws) {
        RandomStream fresh;
        fresh.Seed(5);
        for (int i = 0; i < draws; ++i) fresh.GetRandomFloat();
        return s.GetRandomFloat() == fresh.GetRandomFloat();
    }

    HeadlessGame game;
    Starscape starscape;
    RandomStream stream;
    bool texturesWereOffline = false;
};

TEST_F(StarscapeTest, LoadReadsTheFilePlacesTheStarsAndTakesTheTextures) {
    WriteFile(2.0f, 3.0f, 1000.0f, 4.0f, 0.5f, {u"StarA.dds", u"", u"StarC.dds"});
    starscape.Load(stream);
    EXPECT_EQ(starscape.starWidth, 2.0f);
    EXPECT_EQ(starscape.starHeight, 3.0f);
    EXPECT_EQ(starscape.starBlinksPerSecond, 4.0f);
    EXPECT_EQ(starscape.starFadeDuration, 0.5f);
    // Three draws per star, the same as a direction each.
    EXPECT_TRUE(HasDrawn(stream, 3 * Starscape::kNumStars));
    RandomStream replay;
    replay.Seed(5);
    for (int i = 0; i < Starscape::kNumStars; ++i) {
        Vector3 direction;
        replay.GetRandomDirection(direction);
        const Starscape::Star& star = starscape.GetStar(i);
        EXPECT_NEAR(star.position.x, direction.x * 1000.0f, 1e-3f);
        EXPECT_NEAR(star.position.z, direction.z * 1000.0f, 1e-3f);
        EXPECT_EQ(star.width, 2.0f);
        EXPECT_EQ(star.height, 3.0f);
    }
    // The empty name is no texture.
    ASSERT_EQ(starscape.GetTextureCount(), 2);
    EXPECT_EQ(std::u16string(starscape.GetTexture(1)->GetName()), u"StarC.dds");

    // A reload keeps the values of a file gone, places the stars anew and keeps the blinks.
    starscape.starBlinksPerSecond = 100.0f;
    starscape.UpdateBlinks(stream, 0.01f);
    starscape.UpdateBlinks(stream, 0.01f);
    int blinking = 0;
    for (int i = 0; i < Starscape::kNumStars; ++i) blinking += starscape.GetStar(i).isBlinking ? 1 : 0;
    EXPECT_EQ(blinking, 1);
    const Vector3 before = starscape.GetStar(0).position;
    std::filesystem::remove(game.GetFolder().Path() / "Data/GameInfo/Starscape.starscapedata");
    g_Core->GetDataFileSystem()->RefreshIndex();
    starscape.Unload();
    starscape.Load(stream);
    EXPECT_EQ(starscape.starWidth, 2.0f);
    EXPECT_NE(starscape.GetStar(0).position.x, before.x);
    int stillBlinking = 0;
    for (int i = 0; i < Starscape::kNumStars; ++i) stillBlinking += starscape.GetStar(i).isBlinking ? 1 : 0;
    EXPECT_EQ(stillBlinking, 1);
}

TEST_F(StarscapeTest, ATextureNameOutsideTheDataFoldersIsNotLoaded) {
    WriteFile(1.0f, 1.0f, 10.0f, 1.0f, 0.0f, {u"../StarA.dds", u"Sub/StarB.dds", u"StarC.dds"});
    starscape.Load(stream);
    ASSERT_EQ(starscape.GetTextureCount(), 1);
    EXPECT_EQ(std::u16string(starscape.GetTexture(0)->GetName()), u"StarC.dds");
}

TEST_F(StarscapeTest, EachTextureDrawsAnEqualShareOfTheStars) {
    struct Case {
        int textures;
        int perTexture;
    };
    const Case cases[] = {{10, 5}, {3, 16}, {7, 7}, {1, 50}, {0, 0}};
    GalaxyCamera camera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textures);
        starscape.Unload();
        WriteFile(2.0f, 4.0f, 100.0f, 1.0f, 0.0f, Names(c.textures));
        starscape.Load(stream);
        Prim3DRecord record;
        starscape.Render(&camera);
        ASSERT_EQ(static_cast<int>(record.batches.size()), c.textures);
        for (int t = 0; t < c.textures; ++t) {
            const Prim3DRecord::Batch& batch = record.batches[t];
            EXPECT_EQ(batch.pipelineEffectId, PipelineEffectID::Particle_Additive);
            EXPECT_EQ(batch.texture, starscape.GetTexture(t));
            EXPECT_TRUE(batch.stopped);
            ASSERT_EQ(static_cast<int>(batch.rectangles.size()), c.perTexture);
            // The first quad of the batch is star t * per, its corners from the top left on.
            const Vector3 centre = starscape.GetStar(t * c.perTexture).position;
            const Prim3D::Quad& quad = batch.rectangles[0];
            EXPECT_NEAR(quad.corners[0].x, centre.x - 1.0f, 1e-4f);
            EXPECT_NEAR(quad.corners[0].y, centre.y + 2.0f, 1e-4f);
            EXPECT_NEAR(quad.corners[2].x, centre.x + 1.0f, 1e-4f);
            EXPECT_NEAR(quad.corners[2].y, centre.y - 2.0f, 1e-4f);
            EXPECT_EQ(quad.textureCoordinates[1].x, 1.0f);
            EXPECT_EQ(quad.textureCoordinates[2].y, 1.0f);
            EXPECT_EQ(quad.topColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
        }
    }
}

TEST_F(StarscapeTest, BlinksStartAtTheirRateAndFadeOutAndIn) {
    // 100 a second at 0.01: the interval equals one step, so the first pick comes on the
    // second call (strictly greater) and one more on every call after.
    starscape.starBlinksPerSecond = 100.0f;
    starscape.starFadeDuration = 0.1f;
    starscape.UpdateBlinks(stream, 0.01f);
    EXPECT_TRUE(HasDrawn(stream, 0));
    starscape.UpdateBlinks(stream, 0.01f);
    EXPECT_TRUE(HasDrawn(stream, 1));
    starscape.UpdateBlinks(stream, 0.01f);
    EXPECT_TRUE(HasDrawn(stream, 2));

    // One blink every 2 s, fading over 1 s: out to 1 at the fade duration, back in, ended at
    // twice the fade duration.
    Starscape single;
    single.starBlinksPerSecond = 0.5f;
    single.starFadeDuration = 1.0f;
    RandomStream picks;
    picks.Seed(5);
    single.UpdateBlinks(picks, 2.0f);
    EXPECT_TRUE(HasDrawn(picks, 0));
    single.UpdateBlinks(picks, 0.5f);
    EXPECT_TRUE(HasDrawn(picks, 1));
    int star = -1;
    for (int i = 0; i < Starscape::kNumStars; ++i) {
        if (single.GetStar(i).isBlinking) star = i;
    }
    ASSERT_GE(star, 0);
    const struct {
        bool blinking;
        float alpha;
    } steps[] = {{true, 0.5f}, {true, 1.0f}, {true, 0.5f}, {false, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) single.UpdateBlinks(picks, 0.5f);
        EXPECT_EQ(single.GetStar(star).isBlinking, steps[i].blinking);
        EXPECT_FLOAT_EQ(single.GetStar(star).blinkAlpha, steps[i].alpha);
    }
    EXPECT_TRUE(HasDrawn(picks, 1));
}

TEST_F(StarscapeTest, BlinkEdgeCases) {
    // A fade of 0 ends a blink in the call that starts it.
    starscape.starBlinksPerSecond = 100.0f;
    starscape.starFadeDuration = 0.0f;
    for (int i = 0; i < 5; ++i) starscape.UpdateBlinks(stream, 0.01f);
    for (int i = 0; i < Starscape::kNumStars; ++i) EXPECT_FALSE(starscape.GetStar(i).isBlinking);
    EXPECT_TRUE(HasDrawn(stream, 4));

    // A rate that is not positive starts nothing and draws nothing (no endless loop).
    for (const float rate : {0.0f, -5.0f}) {
        Starscape none;
        none.starBlinksPerSecond = rate;
        RandomStream s;
        s.Seed(5);
        for (int i = 0; i < 10; ++i) none.UpdateBlinks(s, 0.01f);
        EXPECT_TRUE(HasDrawn(s, 0));
    }

    // A rate far beyond any frame's steps ends the call after its bound of picks.
    Starscape fast;
    fast.starBlinksPerSecond = 1.0e9f;
    fast.starFadeDuration = 1.0f;
    RandomStream s;
    s.Seed(5);
    fast.UpdateBlinks(s, 0.01f);
    EXPECT_TRUE(HasDrawn(s, Starscape::kMaxPicksPerUpdate));
}

// Every whole interval the accumulator holds is one pick, however many stars that is: more
// picks than stars in one call, the picks on blinking stars spent without effect.
TEST_F(StarscapeTest, OneCallPicksOncePerWholeInterval) {
    starscape.starBlinksPerSecond = 8192.0f;
    starscape.starFadeDuration = 1.0f;
    const float step = 64.0f / 8192.0f;  // exactly 64 intervals
    starscape.UpdateBlinks(stream, step);
    // 64 intervals held: 63 are strictly more than one interval, the last one stays.
    EXPECT_TRUE(HasDrawn(stream, 63));
    starscape.UpdateBlinks(stream, step);
    EXPECT_TRUE(HasDrawn(stream, 63 + 64));
    int blinking = 0;
    for (int i = 0; i < Starscape::kNumStars; ++i) blinking += starscape.GetStar(i).isBlinking ? 1 : 0;
    EXPECT_LE(blinking, Starscape::kNumStars);
    EXPECT_GT(blinking, 0);
}

TEST_F(StarscapeTest, AFadingStarIsDrawnDimmed) {
    WriteFile(1.0f, 1.0f, 10.0f, 1.0f, 2.0f, Names(1));
    starscape.Load(stream);
    starscape.UpdateBlinks(stream, 0.5f);
    starscape.UpdateBlinks(stream, 1.0f);  // one pick, 1.0 s into a 2 s fade
    int dimmed = -1;
    for (int i = 0; i < Starscape::kNumStars; ++i) {
        if (starscape.GetStar(i).isBlinking) dimmed = i;
    }
    ASSERT_GE(dimmed, 0);
    EXPECT_NEAR(starscape.GetStar(dimmed).blinkAlpha, 0.5f, 1e-5f);
    GalaxyCamera camera;
    Prim3DRecord record;
    starscape.Render(&camera);
    ASSERT_EQ(record.batches.size(), 1U);
    EXPECT_NEAR(record.batches[0].rectangles[dimmed].topColor.a, 0.5f, 1e-5f);
    EXPECT_EQ(record.batches[0].rectangles[dimmed == 0 ? 1 : 0].topColor.a, 1.0f);
}

// The game's ticks make the starscape blink from the second stream; the simulation's stream
// is not touched.
TEST_F(StarscapeTest, EveryTickBlinksFromTheSecondStream) {
    g_Settings->SetIsSetup(true);
    ASSERT_TRUE(game.StartGlobalGame(5));
    Starscape& own = TheGame()->starscape;
    own.starBlinksPerSecond = 100.0f;
    own.starFadeDuration = 10.0f;
    const int32_t second = g_Core->GetRandomStream(1).GetState();
    game.RunGlobalGameTicks(4);
    int blinking = 0;
    for (int i = 0; i < Starscape::kNumStars; ++i) blinking += own.GetStar(i).isBlinking ? 1 : 0;
    EXPECT_GE(blinking, 1);
    EXPECT_NE(g_Core->GetRandomStream(1).GetState(), second);
    game.StopGlobalGame();
    g_Settings->SetIsSetup(false);
}

}  // namespace
}  // namespace Zorv::Testing
