/*
 * Drives Shadows through quality changes, device changes and whole shadow passes, on a fake device
 * and a fake scene. The fixture sets the quality to 2 and registers Shadows with the device layer.
 * The tests then check the target sizes, the cascade tiles, and what a pass did to camera and
 * device as the scene recorded it. Settings are global, so a test that changes them has to leave
 * them usable for the next. The last two tests use no fixture: one reads the static layout table,
 * the other runs Shadows without a device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/shadows.h"
#include "render_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Several callbacks can share one log, which shows the order of the calls across them. The log is
// held by reference and must outlive the callback.
class RecordingShadowCallback : public ShadowCallback {
public:
    explicit RecordingShadowCallback(std::vector<std::string>& log) : m_Log(log) {}
    void OnCreateDevice() override { m_Log.push_back("create"); }
    void OnDestroyDevice() override { m_Log.push_back("destroy"); }
    void OnResetDevice() override { m_Log.push_back("reset"); }
    void OnLostDevice() override { m_Log.push_back("lost"); }

private:
    std::vector<std::string>& m_Log;
};

// A camera looking down +z from the origin with a simple perspective projection, and a star
// far along -x.
class FakeShadowScene : public ShadowScene {
public:
    bool GetFocusDistance(float& distance) override {
        // Written even when there is no focus, so a caller has to go by the return value.
        distance = focusDistance;
        return hasFocus;
    }
    bool HasNearestStar() override { return hasStar; }
    GalaxyPosition GetStarLightSource(const GalaxyPosition& target) override {
        // The star is placed relative to the target, so the light direction is the same for every
        // cascade.
        return GalaxyPosition(target, Vector3(-50000.0f, 0.0f, 0.0f));
    }
    Vector3 GetStarUp() override { return {0.0f, 1.0f, 0.0f}; }
    CameraState GetCameraState() override { return state; }
    void SetCameraState(const CameraState& s) override {
        state = s;
        // Keeps only the pass flag of each state set, enough to tell entering the shadow pass from
        // restoring the camera.
        states.push_back(s.isShadowPass);
    }
    void SetCameraViewport(const Direct3D::Viewport& viewport) override { viewports.push_back(viewport); }
    void SetCameraBasis(const GalaxyPosition&, const Matrix33&) override {}
    void SetCameraOrthographic(float width, float, float, float) override { widths.push_back(width); }
    Matrix44 GetCameraProjection() override {
        // A perspective of a quarter turn with planes at 1 and 100000.
        Matrix44 p;
        const float n = 1.0f, f = 100000.0f;
        p.At(0, 0) = 1.0f;
        p.At(1, 1) = 1.0f;
        // With row vectors the depth is (z * f - n * f) / (f - n) divided by w = z: z = 1 gives 0
        // and z = 100000 gives 1.
        p.At(2, 2) = f / (f - n);
        p.At(2, 3) = 1.0f;
        p.At(3, 2) = -n * f / (f - n);
        return p;
    }
    Matrix44 GetCameraWorld() override { return Matrix44::Identity(); }
    Matrix44 GetCameraViewProjection() override { return Matrix44::Identity(); }
    void RenderShadowCasters() override { ++casterPasses; }

    bool hasFocus = false;
    float focusDistance = 0.0f;
    bool hasStar = true;
    CameraState state;
    std::vector<bool> states;
    std::vector<Direct3D::Viewport> viewports;
    std::vector<float> widths;
    int casterPasses = 0;
};

class ShadowsTest : public Testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Set before any setting is read, since reading one from settings that are not set up is
        // reported as an assert.
        g_Settings->SetIsSetup(true);
        g_Settings->SetInt(Shadows::kShadowQualitySetting, 2);
        shadows = std::make_unique<Shadows>();
        device.Layer().AddDeviceChangeCallback(shadows.get());
        // Called by hand after SetInt, as in SetQuality, so that the new value is taken over at a
        // known point.
        shadows->OnSettingChanged(Shadows::kShadowQualitySetting);
    }
    void TearDown() override {
        // Unregistered before it is destroyed, or the device layer would keep a dangling pointer.
        // Both steps come before the base TearDown, which expects no live device object.
        device.Layer().RemoveDeviceChangeCallback(shadows.get());
        shadows.reset();
        g_Settings->SetInt(Shadows::kShadowQualitySetting, 3);
        g_Settings->SetIsSetup(false);
        RenderFixture::TearDown();
    }
    void SetQuality(int quality) {
        g_Settings->SetInt(Shadows::kShadowQualitySetting, quality);
        shadows->OnSettingChanged(Shadows::kShadowQualitySetting);
    }

    std::unique_ptr<Shadows> shadows;
};

TEST_F(ShadowsTest, TheQualitySizesTheTargetAndReloadsTheEffectsOnChange) {
    ASSERT_NE(shadows->GetShadowTexture(), nullptr);
    // The texture holds two by two tiles: quality 2 has maps of 1024, so it is 2048 wide, and
    // quality 3 has maps of 2048, so it is 4096 wide.
    EXPECT_EQ(shadows->GetShadowTexture()->description.width, 2048);
    EXPECT_EQ(shadows->GetRenderToSurfaceFormat(), 56);
    EXPECT_EQ(shadows->GetShadowTexture()->description.format, 56);
    EXPECT_NE(shadows->GetDepthSurface(), nullptr);
    EXPECT_EQ(shadows->GetDepthSurface()->width, 2048u);

    ReportRecorder reports;
    SetQuality(3);
    EXPECT_EQ(shadows->GetShadowTexture()->description.width, 4096);
    EXPECT_EQ(shadows->GetShadowTexture()->description.height, 4096);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Reloading All PipelineEffects...\n"), 1);
    // The effects are compiled for the new layout.
    const Direct3D::Effect* effect = DeviceEffect(PipelineEffectID::KV_ShadowedShip);
    EXPECT_EQ(effect->Macros()[1], (std::pair<std::string, std::string>{"ShadowMapCount", "4"}));

    // Setting the same quality again must not reload, as compiling the effects anew would gain
    // nothing.
    reports.Clear();
    SetQuality(3);
    EXPECT_TRUE(reports.IsEmpty());

    // A quality outside the table keeps the layout.
    SetQuality(9);
    EXPECT_EQ(shadows->GetQuality(), -1);
    // This is the size of one map, not of the texture: 2048 is the layout of quality 3, still in
    // place after the 9 was turned down.
    EXPECT_EQ(shadows->GetMapSize(), 2048);
    SetQuality(0);
    EXPECT_EQ(shadows->GetMapSize(), 1);
    EXPECT_EQ(shadows->GetColumnCount(), 1);
    EXPECT_EQ(DeviceEffect(1)->Macros().back(), (std::pair<std::string, std::string>{"ShadowMapColumnCount", "1"}));
}

TEST_F(ShadowsTest, CallbacksHearOfTheDeviceAfterTheTargets) {
    std::vector<std::string> log;
    RecordingShadowCallback first(log), second(log), third(log);
    shadows->AddCallback(&first);
    shadows->AddCallback(&second);
    ReportRecorder reports;
    shadows->AddCallback(&third);
    // The list holds two callbacks. The third is refused with an assert, which is why the log
    // below has two entries for each event and not three.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    // A change of size goes through lost and reset on the same device, with no destroy or create.
    device.Layer().RequestDeviceChange(Testing::WindowedRequest(1280, 720));
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "lost", "reset", "reset"}));
    EXPECT_NE(shadows->GetShadowTexture(), nullptr);
    // The callbacks are locals while shadows lives until TearDown, so they are taken out here.
    shadows->RemoveCallback(&first);
    shadows->RemoveCallback(&second);
}

TEST_F(ShadowsTest, SplitsFollowANearFocus) {
    using Splits = std::vector<float>;
    auto splits = [&] {
        return Splits(shadows->GetSplitDistances().ConstBegin(), shadows->GetSplitDistances().ConstEnd());
    };
    shadows->ComputeSplitDistances(true, 400.0f);
    // From the second distance on the steps are 6000 and 18000 for both focuses; only the first
    // step differs, 2200 here and 2000 for a focus of 1000.
    EXPECT_EQ(splits(), (Splits{400.0f, 2600.0f, 8600.0f, 26600.0f}));
    shadows->ComputeSplitDistances(true, 1000.0f);
    EXPECT_EQ(splits(), (Splits{1000.0f, 3000.0f, 9000.0f, 27000.0f}));
    // Without a focus the 10 passed in is not used, and the distances are those of 1000.
    shadows->ComputeSplitDistances(false, 10.0f);
    EXPECT_EQ(splits(), (Splits{1000.0f, 3000.0f, 9000.0f, 27000.0f}));
}

TEST_F(ShadowsTest, TheCascadesAreTheFourTilesInReadingOrder) {
    // At quality 2 cascade i lies in column i % 2 and row i / 2, each tile 1024 wide: cascade 2
    // starts at (0, 1024).
    const Direct3D::Viewport tiles[4] = {{0, 0, 1024, 1024, 0.0f, 1.0f},
                                         {1024, 0, 1024, 1024, 0.0f, 1.0f},
                                         {0, 1024, 1024, 1024, 0.0f, 1.0f},
                                         {1024, 1024, 1024, 1024, 0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shadows->GetCascadeViewport(i), tiles[i]) << i;
    // The centre of clip space lands at the centre of cascade 3's tile, half a texel off.
    Vector3 centre(0.0f, 0.0f, 0.5f);
    centre.TransformCoord(shadows->GetTileTransform(3), false);
    // Clip 0 maps to 0.5 plus 0.5 / 2048, about 0.500244. Halving that for the tile and adding 0.5
    // for the second column and row gives about 0.750122.
    const float offset = 0.5f / 2048.0f + 0.5f;
    EXPECT_FLOAT_EQ(centre.x, offset / 2.0f + 0.5f);
    EXPECT_FLOAT_EQ(centre.y, offset / 2.0f + 0.5f);
}

TEST_F(ShadowsTest, APassDrawsEachCascadeAndRestoresCameraAndDevice) {
    FakeShadowScene scene;
    scene.state.viewport = {0, 0, 1024, 768, 0.0f, 1.0f};
    // The planes match those built into the scene's projection.
    scene.state.nearPlane = 1.0f;
    scene.state.farPlane = 100000.0f;
    const Direct3D::Viewport before = Device().viewport;
    shadows->RenderShadowMaps(scene);
    EXPECT_TRUE(shadows->AreMapsValid());
    EXPECT_TRUE(shadows->IsEnabled());
    EXPECT_EQ(scene.casterPasses, 4);
    EXPECT_EQ(shadows->GetUVTransforms().Size(), 4);
    EXPECT_EQ(shadows->GetLightPositions().Size(), 4);
    ASSERT_EQ(scene.viewports.size(), 4u);
    EXPECT_EQ(scene.viewports[1].X, 1024u);
    // The sphere of each slice grows with the slice.
    ASSERT_EQ(scene.widths.size(), 4u);
    EXPECT_LT(scene.widths[0], scene.widths[1]);
    EXPECT_LT(scene.widths[2], scene.widths[3]);
    // The camera state is set just twice, once to enter the pass and once to restore it; between
    // the cascades only the viewport, basis and projection change.
    EXPECT_EQ(scene.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(Device().viewport, before);
    // The four tiles share one texture, so a single clear serves them all. A clear per cascade
    // would be counted here as 4.
    EXPECT_EQ(Device().clearCount, 1);
    // The light comes from -x: the eye of each cascade lies on that side of its centre.
    const GalaxyPosition camera;
    EXPECT_LT(camera.GetVectorTo(shadows->GetLightPositions()[0]).x, 0.0f);
}

TEST_F(ShadowsTest, APassWithoutStarOrWithShadowsOffTouchesNothing) {
    FakeShadowScene scene;
    scene.hasStar = false;
    shadows->RenderShadowMaps(scene);
    EXPECT_FALSE(shadows->AreMapsValid());
    // The pass must give up before its first side effect: no clear, and no camera state set that
    // would need restoring.
    EXPECT_EQ(Device().clearCount, 0);
    EXPECT_TRUE(scene.states.empty());

    scene.hasStar = true;
    // The star is back, so the quality alone now stops the pass.
    SetQuality(0);
    EXPECT_FALSE(shadows->IsEnabled());
    shadows->RenderShadowMaps(scene);
    EXPECT_EQ(scene.casterPasses, 0);
    EXPECT_EQ(Device().clearCount, 0);
}

TEST(ShadowQuality, TheLayoutsOfTheFiveQualities) {
    // Sizes of a single map. Quality 0 still has a layout, one map of one texel, so code that
    // reads the layout needs no special case for shadows being off.
    const int sizes[5] = {1, 512, 1024, 2048, 4096};
    for (int quality = 0; quality < 5; ++quality) {
        ASSERT_NE(Shadows::GetLayout(quality), nullptr);
        EXPECT_EQ(Shadows::GetLayout(quality)->mapSize, sizes[quality]);
        EXPECT_EQ(Shadows::GetLayout(quality)->mapCount, quality == 0 ? 1 : 4);
    }
    // Created after the loop, so the two asserts counted are those of the two calls out of range,
    // 5 and -1.
    ReportRecorder reports;
    EXPECT_EQ(Shadows::GetLayout(5), nullptr);
    EXPECT_EQ(Shadows::GetShadowQualityText(-1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

// Without a device no effect is compiled: a quality change takes the new layout and leaves
// the effects to be built with it when the device comes.
TEST(ShadowQuality, AChangeWithoutADeviceReloadsNoEffect) {
    const bool wasSetup = g_Settings->IsSetup();
    g_Settings->SetIsSetup(true);
    const int saved = g_Settings->GetInt(Shadows::kShadowQualitySetting);
    Shadows shadows;
    ReportRecorder reports;
    // The value has to differ from the saved one, since an unchanged quality reloads nothing even
    // with a device and the test would prove nothing.
    g_Settings->SetInt(Shadows::kShadowQualitySetting, saved == 2 ? 3 : 2);
    shadows.OnSettingChanged(Shadows::kShadowQualitySetting);
    EXPECT_EQ(shadows.GetQuality(), saved == 2 ? 3 : 2);
    EXPECT_EQ(shadows.GetMapCount(), 4);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Reloading All PipelineEffects...\n"), 0);
    // The value is put back before the flag, while the settings still count as set up.
    g_Settings->SetInt(Shadows::kShadowQualitySetting, saved);
    g_Settings->SetIsSetup(wasSetup);
}

}  // namespace
}  // namespace Zorv
