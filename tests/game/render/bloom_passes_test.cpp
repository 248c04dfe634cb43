#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "game/render/post_process.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PlainScene : public PostProcessRenderSceneCallback {
public:
    void RenderScene(bool, bool) override {}
};

// exp(-(x^2 + y^2) / (2 rho^2)) / sqrt(2 pi rho^2), worked out here.
double Gauss(double x, double y, double rho) {
    return std::exp(-(x * x + y * y) / (2.0 * rho * rho)) / std::sqrt(2.0 * 3.14159265358979 * rho * rho);
}

// A 1024 x 768 device with the post process registered and switched on, its effects recorded.
class BloomPassesTest : public testing::Test {
protected:
    BloomPassesTest() {
        wasEnabled = g_Settings->GetBool(PostProcess::kSettingIsPostProcessSceneEnabled);
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, true);
        EXPECT_TRUE(device.Create(1024, 768));
    }
    ~BloomPassesTest() override {
        if (isRegistered) device.Layer().RemoveDeviceChangeCallback(&post);
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, wasEnabled);
    }
    void Register() {
        device.Layer().AddDeviceChangeCallback(&post);
        isRegistered = true;
    }

    HeadlessGame game;
    FakeDevice device;
    PipelineEffectRecord effects;
    PostProcess post;
    bool isRegistered = false;
    bool wasEnabled = false;
};

// The down-sample sends its 13 taps in kernel order (x outer, y inner, |x| + |y| <= 2) in
// texels of the down-sample target, weighted as the kernel's Gaussian of deviation 1; the
// blurs send the Gaussian of the definition's deviation at 0..7 texels along u, then along v.
TEST_F(BloomPassesTest, TheFrameSendsTheKernelsTapsInOrder) {
    Register();
    post.GetDef().gaussianStdDev = 2.5f;
    post.GetDef().gaussianMultiplier = 1.0f;
    PlainScene scene;
    ASSERT_TRUE(post.IsEnabled());
    post.Render(scene);
    const int bloom = PipelineEffectID::PostProcessBloom;
    const auto offsets = effects.Values(bloom, "sampleOffsets");
    const auto weights = effects.Values(bloom, "sampleWeights");
    ASSERT_EQ(offsets.size(), 3u);
    ASSERT_EQ(weights.size(), 3u);

    const Direct3D::Texture* downSample = post.GetRenderTarget(3);
    ASSERT_NE(downSample, nullptr);
    const float tu = 1.0f / static_cast<float>(downSample->description.width);
    const float tv = 1.0f / static_cast<float>(downSample->description.height);
    const int taps[13][2] = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 0},
                             {0, 1},  {0, 2},   {1, -1}, {1, 0},  {1, 1},  {2, 0}};
    const double unscaled[13] = {0.05399, 0.14676, 0.24197, 0.14676, 0.05399, 0.24197, 0.39894,
                                 0.24197, 0.05399, 0.14676, 0.24197, 0.14676, 0.05399};
    ASSERT_GE(offsets[0].size(), 26u);
    ASSERT_GE(weights[0].size(), 52u);
    const double centre = weights[0][6 * 4];
    ASSERT_GT(centre, 0.0);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(offsets[0][2 * i], static_cast<float>(taps[i][0]) * tu);
        EXPECT_FLOAT_EQ(offsets[0][2 * i + 1], static_cast<float>(taps[i][1]) * tv);
        EXPECT_NEAR(Gauss(taps[i][0], taps[i][1], 1.0), unscaled[i], 1e-5);
        // However the kernel is scaled, each tap keeps its share against the centre.
        EXPECT_NEAR(weights[0][4 * i] / centre, unscaled[i] / 0.39894, 1e-4);
    }

    // The blurs: the centre tap and +1..+7 texels along their axis.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const bool horizontal = pass == 1;
        const float texel = horizontal ? tu : tv;
        ASSERT_EQ(offsets[pass].size(), 32u);
        ASSERT_EQ(weights[pass].size(), 64u);
        EXPECT_EQ(offsets[pass][0], 0.0f);
        EXPECT_EQ(offsets[pass][1], 0.0f);
        const double blurCentre = weights[pass][0];
        EXPECT_NEAR(blurCentre, Gauss(0, 0, 2.5), 1e-6);
        for (int i = 1; i <= 7; ++i) {
            bool found = false;
            for (int k = 1; k < 16; ++k) {
                const float u = offsets[pass][2 * k], v = offsets[pass][2 * k + 1];
                const float along = horizontal ? u : v;
                const float across = horizontal ? v : u;
                if (std::abs(along - static_cast<float>(i) * texel) < 1e-7f && across == 0.0f) {
                    found = true;
                    EXPECT_NEAR(weights[pass][4 * k] / blurCentre, Gauss(i, 0, 2.5) / Gauss(0, 0, 2.5), 1e-5) << i;
                }
            }
            EXPECT_TRUE(found) << "no tap at +" << i;
        }
    }
    EXPECT_EQ(weights[1], weights[2]);
}

// The report names each target under its member name with its size, smallest first, sums them,
// and comes once in a run; before the targets exist it has nothing to list.
TEST_F(BloomPassesTest, TheMemoryReportListsTheTargetsOnceSmallestFirst) {
    {
        PostProcess withoutTargets;
        ReportRecorder reports;
        withoutTargets.DrawDebugBloomSteps();
        const auto logs = reports.Logs();
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[0], u"----------------------------------\n");
        EXPECT_EQ(logs[1], u"Total MB: 0.00\n");
    }
    Register();
    ReportRecorder reports;
    post.DrawDebugBloomSteps();
    const auto logs = reports.Logs();
    ASSERT_EQ(logs.size(), 8u);
    const std::u16string small[] = {u"m_bloomDownSampleTexture", u"m_bloomBlurHTexture", u"m_bloomBlurVTexture"};
    const std::u16string large[] = {u"m_sceneSrcTexture", u"m_sceneDstTexture", u"m_bloomSceneSrcTexture"};
    std::vector<std::u16string> firstThree(logs.begin(), logs.begin() + 3), nextThree(logs.begin() + 3, logs.begin() + 6);
    for (const std::u16string& name : small) {
        const std::u16string line = u"0.19 MB - " + name + u": [256 x 192] (1 levels) at 1 depth\n";
        EXPECT_EQ(std::count(firstThree.begin(), firstThree.end(), line), 1) << std::string(name.begin(), name.end());
    }
    for (const std::u16string& name : large) {
        const std::u16string line = u"3.00 MB - " + name + u": [1024 x 768] (1 levels) at 1 depth\n";
        EXPECT_EQ(std::count(nextThree.begin(), nextThree.end(), line), 1) << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(logs[6], u"----------------------------------\n");
    EXPECT_EQ(logs[7], u"Total MB: 9.56\n");  // 3 x 3 MB + 3 x 0.1875 MB
    EXPECT_TRUE(post.IsMemoryReportLogged());

    reports.Clear();
    post.DrawDebugBloomSteps();
    post.DrawDebugBloomSteps();
    EXPECT_TRUE(reports.Logs().empty());
}

}  // namespace
}  // namespace Zorv::Testing
