#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture/texture_system.h"
#include "game/render/lens_flare.h"
#include "game/render/visibility_system.h"
#include "support/draw_record.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class LensFlareTest : public testing::Test {
protected:
    LensFlareTest() {
        texturesWereOffline = g_TextureSystem->IsOffline();
        g_TextureSystem->SetOffline(true);
    }
    ~LensFlareTest() override {
        flare.Unload();
        g_TextureSystem->SetOffline(texturesWereOffline);
    }
    // Seen by camera 0 in this frame, covering that screen rectangle.
    static void Show(Entity& entity, const Rectangle& area) {
        RenderVisibility& v = entity.GetIRenderPtr()->GetVisibility(0);
        v.visibilityStamp = 1;
        v.screenStamp = 1;
        v.isOnScreen = true;
        v.screenArea = area;
    }
    static MotionParts Parts(bool capitalShip) {
        MotionParts parts;
        parts.render = true;
        parts.capitalShip = capitalShip;
        return parts;
    }

    HeadlessGame game;
    FakeRenderScene scene;
    LensFlare flare;
    bool texturesWereOffline = false;
};

TEST_F(LensFlareTest, TheCentreFactorFadesTowardTheCorners) {
    struct Case {
        int x, y;
        float a;
    };
    // 1024 x 768: the corner lies 640 from the centre.
    const Case cases[] = {{512, 384, 1.0f},          // the centre
                          {512 + 320, 384, 1.0f},    // half way to the corner's distance
                          {512 + 448, 384, 0.6666667f},  // 0.7 of it
                          {512 + 704, 384, 0.0f},    // 1.1 of it
                          {0, 0, 0.1666667f}};       // the corner
    for (const Case& c : cases) EXPECT_NEAR(LensFlare::GetCenterFactor(c.x, c.y, 1024, 768), c.a, 1e-5f) << c.x;
    // A viewport without size: t = 0.
    EXPECT_EQ(LensFlare::GetCenterFactor(10, 10, 0, 0), 1.0f);
}

TEST_F(LensFlareTest, TheIntensityMovesThreeUnitsASecondWithoutOvershooting) {
    const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float expected : rising) EXPECT_NEAR(flare.StepIntensity(1.0f, 0.1f), expected, 1e-5f);
    EXPECT_NEAR(flare.StepIntensity(0.0f, 0.2f), 0.4f, 1e-5f);
    EXPECT_NEAR(flare.StepIntensity(0.0f, 1.0f), 0.0f, 1e-6f);
}

TEST_F(LensFlareTest, CoveringEntitiesOccludeByTheirKind) {
    MotionTestEntity star(1, Parts(false));
    MotionTestEntity first(2, Parts(true));
    MotionTestEntity second(3, Parts(true));
    MotionTestEntity third(4, Parts(true));
    MotionTestEntity half(5, Parts(false));
    flare.capitalShipSizeScale = 0.5f;
    Show(star, Rectangle{100, 100, 120, 120});
    VisibilitySystem visibility(0);
    visibility.m_MeshList = {&star};
    EXPECT_EQ(flare.GetOcclusion(&star, visibility, 0), 1.0f);
    // A capital ship covering the star wholly: 0.5; a second: 0; a third keeps it at 0.
    Show(first, Rectangle{90, 90, 130, 130});
    visibility.m_MeshList.push_back(&first);
    EXPECT_FLOAT_EQ(flare.GetOcclusion(&star, visibility, 0), 0.5f);
    Show(second, Rectangle{100, 100, 120, 120});
    visibility.m_MeshList.push_back(&second);
    EXPECT_FLOAT_EQ(flare.GetOcclusion(&star, visibility, 0), 0.0f);
    Show(third, Rectangle{0, 0, 500, 500});
    visibility.m_MeshList.push_back(&third);
    EXPECT_FLOAT_EQ(flare.GetOcclusion(&star, visibility, 0), 0.0f);

    // Another kind weighs 1 and covers by the shared part of both rectangles: half the width.
    visibility.m_MeshList = {&star, &half};
    Show(half, Rectangle{110, 100, 140, 120});
    EXPECT_FLOAT_EQ(flare.GetOcclusion(&star, visibility, 0), 0.5f);
    // One not seen in this frame covers nothing; a star not seen is not occluded.
    half.GetIRenderPtr()->GetVisibility(0).visibilityStamp = 0;
    EXPECT_FLOAT_EQ(flare.GetOcclusion(&star, visibility, 0), 1.0f);
    star.GetIRenderPtr()->GetVisibility(0).visibilityStamp = 0;
    Show(half, Rectangle{110, 100, 140, 120});
    EXPECT_EQ(flare.GetOcclusion(&star, visibility, 0), 1.0f);
}

// Each kind covers the star by its own weight, chosen by the first part the entity has in the
// order capital ship, planet module, frigate, planet, fighter; anything else weighs 1.
TEST_F(LensFlareTest, EachKindOfCoverWeighsByTheFirstOfItsParts) {
    flare.capitalShipSizeScale = 0.1f;
    flare.planetModuleSizeScale = 0.2f;
    flare.frigateSizeScale = 0.3f;
    flare.planetSizeScale = 0.4f;
    flare.fighterSizeScale = 0.6f;
    MotionParts starParts;
    starParts.render = true;
    MotionTestEntity star(1, starParts);
    Show(star, Rectangle{100, 100, 120, 120});
    struct Case {
        const char* what;
        MotionParts parts;
        float occlusion;  // whole cover: 1 - weight
    };
    const auto parts = [](bool capital, bool module, bool frigate, bool planet, bool fighter) {
        MotionParts p;
        p.render = true;
        p.capitalShip = capital;
        p.planetModule = module;
        p.frigate = frigate;
        p.planet = planet;
        p.fighter = fighter;
        return p;
    };
    const Case cases[] = {
        {"capital ship", parts(true, false, false, false, false), 0.9f},
        {"planet module", parts(false, true, false, false, false), 0.8f},
        {"frigate", parts(false, false, true, false, false), 0.7f},
        {"planet", parts(false, false, false, true, false), 0.6f},
        {"fighter", parts(false, false, false, false, true), 0.4f},
        {"anything else", parts(false, false, false, false, false), 0.0f},
        {"a capital ship that is also a module", parts(true, true, false, false, false), 0.9f},
        {"a module that is also a frigate", parts(false, true, true, false, false), 0.8f},
        {"a planet that is also a fighter", parts(false, false, false, true, true), 0.6f},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MotionTestEntity cover(id++, c.parts);
        Show(cover, Rectangle{90, 90, 130, 130});
        VisibilitySystem visibility(0);
        visibility.m_MeshList = {&star, &cover};
        EXPECT_NEAR(flare.GetOcclusion(&star, visibility, 0), c.occlusion, 1e-6f);
        visibility.m_MeshList.clear();
    }
}

TEST_F(LensFlareTest, TheHalosLoadRoundTripAndDrawAlongTheAxis) {
    LensFlare::Halo a;
    a.textureName = u"HaloA.dds";
    a.lengthScale = 1.0f;
    a.imageScale = 2.0f;
    a.imageColor = Color{1.0f, 0.5f, 0.25f, 0.5f};
    LensFlare::Halo second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& ar) { a.WriteContents(ar); }, [&](Archive& ar) { second.ReadContents(ar); },
                                      [&](Archive& ar) { second.WriteContents(ar); },
                                      [&](Archive& ar) { third.ReadContents(ar); },
                                      [&](Archive& ar) { third.WriteContents(ar); }));
    const std::string text = game.RecordText([&](Archive& ar) {
        ar.WriteFloat(u"planetModuleSizeScale", 0.1f);
        ar.WriteFloat(u"capitalShipSizeScale", 0.2f);
        ar.WriteFloat(u"frigateSizeScale", 0.3f);
        ar.WriteFloat(u"planetSizeScale", 0.4f);
        ar.WriteFloat(u"fighterSizeScale", 0.6f);
        ar.WriteInt(u"numHalos", 3);
        for (int i = 0; i < 3; ++i) {
            a.lengthScale = i == 2 ? -0.5f : 1.0f;
            ar.WriteObject(u"halo", a);
        }
    });
    game.WriteDataFile("GameInfo/LensFlare.lensflaredata", "TXT\n" + text);
    flare.Load();
    EXPECT_EQ(flare.capitalShipSizeScale, 0.2f);
    EXPECT_EQ(flare.fighterSizeScale, 0.6f);
    ASSERT_EQ(flare.GetHaloCount(), 3);
    EXPECT_EQ(flare.GetHalo(2).lengthScale, -0.5f);
    ASSERT_NE(flare.GetHalo(0).m_texture, nullptr);

    // The star 300 pixels right of the centre of 1024 x 768, at intensity 1 and straight
    // ahead (c = 1): the first two halos at full strength, their colour's alpha twice (0.25);
    // the others faded out; the third on the far side of the centre.
    DrawRecord record;
    flare.RenderHalos(812, 384, 1024, 768, 1.0f, 1.0f);
    const std::vector<DrawRecord::Call> rects = record.Of(DrawRecord::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 3U);
    // The text form keeps a colour in steps of 1/255: about 0.5 read back.
    const float alpha = flare.GetHalo(0).imageColor.a;
    EXPECT_NEAR(alpha, 0.5f, 0.005f);
    EXPECT_FLOAT_EQ(rects[0].colour.a, alpha * alpha);
    EXPECT_FLOAT_EQ(rects[1].colour.a, alpha * alpha);
    EXPECT_FLOAT_EQ(rects[2].colour.a, 0.0f);
    EXPECT_EQ(rects[0].area.left, 812);   // lengthScale 1: on the star (the texture has no size)
    EXPECT_EQ(rects[2].area.left, 362);   // -0.5: half the way on the other side
    EXPECT_EQ(rects[0].area.top, 384);
    EXPECT_EQ(record.Of(DrawRecord::Kind::StartPrimitives).size(), 1U);
    EXPECT_EQ(record.Of(DrawRecord::Kind::StopPrimitives).size(), 1U);
    // Off the view axis the others keep the intensity.
    DrawRecord aside;
    flare.RenderHalos(812, 384, 1024, 768, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(aside.Of(DrawRecord::Kind::Rectangle)[2].colour.a, alpha * 0.5f * alpha);
    // A star on the centre: every halo centred on the screen's centre.
    DrawRecord centred;
    flare.RenderHalos(512, 384, 1024, 768, 1.0f, 0.0f);
    for (const DrawRecord::Call& c : centred.Of(DrawRecord::Kind::Rectangle)) EXPECT_EQ(c.area.left, 512);

    // No halos: nothing drawn.
    flare.Unload();
    EXPECT_EQ(flare.GetHaloCount(), 0);
    DrawRecord none;
    flare.RenderHalos(812, 384, 1024, 768, 1.0f, 0.0f);
    EXPECT_TRUE(none.Of(DrawRecord::Kind::Rectangle).empty());
}

}  // namespace
}  // namespace Zorv::Testing
