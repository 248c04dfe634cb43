/*
 * Exercises post-processing on a fake device with a recorder of effect calls, so the checks
 * concern quads, targets, parameters and draw order rather than pixels. The fixture's PostProcess
 * starts out unattached to the device; tests that need its render targets call Register() first,
 * the others work without them. The frame tests render once and compare recorded textures by
 * address, which shows which target feeds which pass. The remaining tests cover the kernel tables,
 * the memory log and the loading of the definition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "game/render/post_process.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Notes the flags of each scene and the render target it was drawn into.
class RecordingScene : public PostProcessRenderSceneCallback {
public:
    // GetRenderTarget adds a reference to the surface, so it is released once its address is
    // noted. The stored pointer serves for comparison alone and must not be dereferenced. Without
    // a device the noted target is null.
    void RenderScene(bool isBloomPass, bool isShadowPass) override {
        Direct3D::Surface* target = nullptr;
        if (Direct3D::Device* device = GetD3DDevice()) device->GetRenderTarget(0, &target);
        scenes.push_back({isBloomPass, isShadowPass});
        targets.push_back(target);
        Direct3D::SafeRelease(target);
    }
    std::vector<std::pair<bool, bool>> scenes;
    std::vector<const void*> targets;
};

// Members are destroyed in reverse order, so post goes before the effect record, the device and
// the game. The destructor's body runs earlier still, while post and the device both exist, which
// is where the callback has to be removed.
class PostProcessTest : public testing::Test {
protected:
    PostProcessTest() {
        // The setting outlives the fixture's own members in effect, so the old value is kept here
        // and written back by the destructor.
        wasEnabled = g_Settings->GetBool(PostProcess::kSettingIsPostProcessSceneEnabled);
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, true);
        EXPECT_TRUE(device.Create(1024, 768));
    }
    ~PostProcessTest() override {
        if (isRegistered) device.Layer().RemoveDeviceChangeCallback(&post);
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, wasEnabled);
    }
    // Attaching post is what brings it its mode and targets. The flag makes the destructor remove
    // the callback only where it was added.
    void Register() {
        device.Layer().AddDeviceChangeCallback(&post);
        isRegistered = true;
    }
    Direct3D::Texture* Target(int i) { return post.GetRenderTarget(i); }
    // Gives null for a target that does not exist. The description is also what the effect record
    // keeps for a texture parameter, so the two can be compared by pointer.
    const DeviceTexture* Described(int i) { return Target(i) != nullptr ? Target(i)->GetDescription() : nullptr; }
    // The textures set on the parameter of the effect, in order.
    std::vector<const DeviceTexture*> Textures(int id, const std::string& parameter) {
        std::vector<const DeviceTexture*> textures;
        for (const auto& set : effects.Of(id).valueLog) {
            if (set.parameter == parameter) textures.push_back(set.value.texture);
        }
        return textures;
    }
    // The quad's four vertices, each (x, y, z, rhw, u, v).
    static std::vector<std::vector<float>> Vertices(const Direct3D::VertexBuffer* quad) {
        std::vector<std::vector<float>> vertices;
        // Six floats of 4 bytes make 24 bytes a vertex, 96 for the quad. A missing quad or another
        // size gives an empty list, which cannot equal the four expected vertices.
        if (quad == nullptr || quad->Size() != 4 * 24) return vertices;
        for (int v = 0; v < 4; ++v) {
            std::vector<float> fields(6);
            std::memcpy(fields.data(), quad->Bytes() + v * 24, 24);
            vertices.push_back(fields);
        }
        return vertices;
    }

    HeadlessGame game;
    FakeDevice device;
    PipelineEffectRecord effects;
    PostProcess post;
    bool isRegistered = false;
    bool wasEnabled = false;
};

TEST_F(PostProcessTest, TheDeviceResetMakesThreeQuadsAndTheSixTargets) {
    Register();
    EXPECT_EQ(post.GetRenderTargetMode(), 2);
    // Each quad shifted half a pixel up and to the left.
    using V = std::vector<float>;
    EXPECT_EQ(Vertices(post.GetFullScreenQuad()),
              (std::vector<V>{{-0.5f, -0.5f, 0, 1, 0, 0}, {1023.5f, -0.5f, 0, 1, 1, 0}, {-0.5f, 767.5f, 0, 1, 0, 1},
                              {1023.5f, 767.5f, 0, 1, 1, 1}}));
    // Vertex 3 is the bottom right corner. A quarter of 1024 x 768 along each side is 256 x 192,
    // less the half pixel 255.5 and 191.5; an eighth is 128 x 96, giving 127.5 and 95.5.
    EXPECT_EQ(Vertices(post.GetQuarterScreenQuad())[3], (V{255.5f, 191.5f, 0, 1, 1, 1}));
    EXPECT_EQ(Vertices(post.GetEighthScreenQuad())[3], (V{127.5f, 95.5f, 0, 1, 1, 1}));
    // The order matters to the frame tests, which name targets by index: 0 is the scene copy, 1
    // the spare target, 2 the bloom scene, 3 the down-sample, 4 the horizontal blur and 5 the
    // vertical blur.
    const std::pair<int, int> sizes[PostProcess::kRenderTargetCount] = {{1024, 768}, {1024, 768}, {1024, 768},
                                                                        {256, 192},  {256, 192},  {256, 192}};
    for (int i = 0; i < PostProcess::kRenderTargetCount; ++i) {
        ASSERT_NE(Target(i), nullptr) << i;
        EXPECT_TRUE(Target(i)->isRenderTarget);
        EXPECT_EQ(std::make_pair(Described(i)->width, Described(i)->height), sizes[i]) << i;
        EXPECT_EQ(Described(i)->mipLevels, 1);
    }
    EXPECT_TRUE(post.IsEnabled());

    // A lost device takes everything; the mode stays.
    post.OnLostDevice();
    EXPECT_EQ(post.GetFullScreenQuad(), nullptr);
    for (int i = 0; i < PostProcess::kRenderTargetCount; ++i) EXPECT_EQ(Target(i), nullptr);
    EXPECT_FALSE(post.IsEnabled());
    post.OnResetDevice();
    EXPECT_TRUE(post.IsEnabled());
}

TEST_F(PostProcessTest, BeforeTheDeviceIsCreatedAResetMakesQuadsButNoTargets) {
    // Register() is left out on purpose of the case: post gets this reset and no other device
    // call, so its mode is still 0 and no target is made, while the quads do not depend on the
    // mode.
    post.OnResetDevice();
    EXPECT_EQ(post.GetRenderTargetMode(), 0);
    EXPECT_NE(post.GetFullScreenQuad(), nullptr);
    for (int i = 0; i < PostProcess::kRenderTargetCount; ++i) EXPECT_EQ(Target(i), nullptr);
    EXPECT_FALSE(post.IsEnabled());
    // The destructor only detaches a registered post, so the quads made above are given up by
    // hand.
    post.OnLostDevice();
}

TEST_F(PostProcessTest, EnabledNeedsTheSettingTheFinalTechniqueAndTheSceneTargets) {
    Register();
    EXPECT_TRUE(post.IsEnabled());
    EXPECT_TRUE(post.IsBandBoxEnabled());
    g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, false);
    EXPECT_FALSE(post.IsEnabled());
    EXPECT_FALSE(post.IsBandBoxEnabled());
    g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, true);

    // The band box needs its pixel-shader technique.
    PipelineEffect* bandBox = g_PipelineEffectSystem->GetPipelineEffect(PipelineEffectID::KV_BandBox);
    // The replacement offers a technique without a pixel shader and no other. The scene's
    // post-processing does not look at this effect and stays on, so the band box must be asked
    // about separately.
    bandBox->SetD3DXEffect(new Direct3D::Effect(EffectText({"RenderWithoutPixelShader:1"}), nullptr));
    EXPECT_TRUE(post.IsEnabled());
    EXPECT_FALSE(post.IsBandBoxEnabled());
    // A final effect without a technique turns both off.
    PipelineEffect* final = g_PipelineEffectSystem->GetPipelineEffect(PipelineEffectID::PostProcessFinal);
    final->SetD3DXEffect(new Direct3D::Effect(EffectText({}), nullptr));
    EXPECT_FALSE(post.IsEnabled());
}

TEST_F(PostProcessTest, TheDownSampleHasThirteenTapsInKernelOrder) {
    Vector2 offsets[PostProcess::kDownSampleTapCount];
    Vector4 weights[PostProcess::kDownSampleTapCount];
    // The steps differ for x and y so that swapped axes would show: the first tap (-2, 0) must
    // land at (-1, 0), the second (-1, -1) at (-0.5, -0.25).
    PostProcess::BuildDownSampleTaps(0.5f, 0.25f, offsets, weights);
    // The taps are the points with |x| + |y| of at most 2, x running slowest. Weights are matched
    // to them by index, so both tables must keep this order.
    const int taps[13][2] = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 0},
                             {0, 1},  {0, 2},   {1, -1}, {1, 0},  {1, 1},  {2, 0}};
    // The values depend on the distance from the centre alone: 0.39894 at 0, 0.24197 at 1, 0.14676
    // at the diagonals and 0.05399 at 2. They sum to about 2.1698, so the centre's normalised
    // weight is about 0.1839.
    const float raw[13] = {0.05399f, 0.14676f, 0.24197f, 0.14676f, 0.05399f, 0.24197f, 0.39894f,
                           0.24197f, 0.05399f, 0.14676f, 0.24197f, 0.14676f, 0.05399f};
    float total = 0.0f;
    for (float w : raw) total += w;
    for (int i = 0; i < 13; ++i) {
        EXPECT_FLOAT_EQ(offsets[i].x, taps[i][0] * 0.5f) << i;
        EXPECT_FLOAT_EQ(offsets[i].y, taps[i][1] * 0.25f) << i;
        EXPECT_NEAR(PostProcess::GaussianDistribution(static_cast<float>(taps[i][0]), static_cast<float>(taps[i][1]), 1.0f),
                    raw[i], 1e-5f)
            << i;
        // Normalised over the kernel, the same in every component.
        EXPECT_NEAR(weights[i].x, raw[i] / total, 1e-4f) << i;
        EXPECT_EQ(weights[i].x, weights[i].w);
    }
}

TEST_F(PostProcessTest, TheBlurTapsFollowTheDeviationAndTheMultiplier) {
    post.GetDef().gaussianStdDev = 2.0f;
    post.GetDef().gaussianMultiplier = 3.0f;
    Vector2 offsets[PostProcess::kBlurTapCount];
    Vector4 weights[PostProcess::kBlurTapCount];
    post.BuildBlurTaps(0.125f, true, offsets, weights);
    // Tap 0 is the centre, 1 to 7 lie on the positive side and 8 to 14 mirror them. Tap 5 is at
    // 0.625 and tap 12 at -0.625, with equal weights.
    EXPECT_EQ(offsets[0].x, 0.0f);
    // Unlike the down-sample, the blur is not normalised: the multiplier scales the distribution
    // directly, here 3 x 0.1994711, about 0.598.
    EXPECT_NEAR(weights[0].x, 3.0f * 0.1994711f, 1e-5f);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FLOAT_EQ(offsets[i].x, i * 0.125f) << i;
        EXPECT_FLOAT_EQ(offsets[i + 7].x, -i * 0.125f) << i;
        EXPECT_EQ(offsets[i].y, 0.0f);
        EXPECT_NEAR(weights[i].x, 3.0f * PostProcess::GaussianDistribution(static_cast<float>(i), 0.0f, 2.0f), 1e-6f);
        EXPECT_EQ(weights[i + 7].x, weights[i].x);
    }
    // The sixteenth tap has no partner in the 1 + 7 + 7 layout, so its weight must be zero for it
    // to add nothing to the sum.
    EXPECT_EQ(weights[15].x, 0.0f);
    // The vertical blur runs along v.
    post.BuildBlurTaps(0.25f, false, offsets, weights);
    EXPECT_EQ(offsets[3].x, 0.0f);
    EXPECT_FLOAT_EQ(offsets[3].y, 0.75f);
    // A deviation of 0 keeps the centre alone instead of dividing by zero.
    post.GetDef().gaussianStdDev = 0.0f;
    post.BuildBlurTaps(0.25f, true, offsets, weights);
    // The centre counts as 1 before the multiplier, so its weight is 3.
    EXPECT_EQ(weights[0].x, 3.0f);
    for (int i = 1; i < PostProcess::kBlurTapCount; ++i) EXPECT_EQ(weights[i].x, 0.0f) << i;
}

TEST_F(PostProcessTest, ABloomFrameDrawsBothScenesBlursAndComposes) {
    Register();
    post.GetDef().gaussianStdDev = 1.5f;
    post.GetDef().gaussianMultiplier = 1.0f;
    Direct3D::Device& d = *device.Device();
    Direct3D::Surface* backBuffer = nullptr;
    // This call and GetSurfaceLevel below each add a reference, held until the end so that the
    // addresses stay valid for comparison; the releases at the bottom balance them.
    d.GetRenderTarget(0, &backBuffer);
    const Direct3D::Viewport viewport = d.viewport;
    Direct3D::Surface* bloomSurface = nullptr;
    Target(2)->GetSurfaceLevel(0, &bloomSurface);
    // Draws made before the frame are not the test's concern, so only those past this count are
    // checked.
    const size_t drawsBefore = d.draws.size();

    RecordingScene scene;
    post.Render(scene);
    // The normal scene into the back buffer, then the bloom scene into its target.
    EXPECT_EQ(scene.scenes, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
    EXPECT_EQ(scene.targets, (std::vector<const void*>{backBuffer, bloomSurface}));
    EXPECT_EQ(post.GetSceneCopyCount(), 1);

    // Down-sample, horizontal and vertical blur: one start, three passes, each reading the one
    // before.
    const int bloom = PipelineEffectID::PostProcessBloom;
    EXPECT_EQ(effects.Begins(bloom), 1);
    EXPECT_EQ(effects.Passes(bloom), 3);
    EXPECT_EQ(effects.Commits(bloom), 3);
    // The list shows the chain: the bloom scene is read to make the down-sample, that to make the
    // horizontal blur, and that to make the vertical one, which the composition reads from target
    // 5.
    EXPECT_EQ(Textures(bloom, "inputTexture"), (std::vector<const DeviceTexture*>{Described(2), Described(3), Described(4)}));
    const auto offsets = effects.Values(bloom, "sampleOffsets");
    const auto weights = effects.Values(bloom, "sampleWeights");
    ASSERT_EQ(offsets.size(), 3u);
    // Offsets take two floats a tap and weights four: 13 taps give 26 and 52, the blurs' 16 taps
    // give 32 and 64.
    EXPECT_EQ(offsets[0].size(), 26u);
    EXPECT_EQ(weights[0].size(), 52u);
    EXPECT_EQ(offsets[1].size(), 32u);
    EXPECT_EQ(weights[2].size(), 64u);
    // Offsets in texels of the 256 x 192 down-sample: the first tap (-2, 0), the blurs' +1.
    EXPECT_FLOAT_EQ(offsets[0][0], -2.0f / 256.0f);
    // With two floats a tap, index 2 is the x of tap 1 and index 3 its y, so the horizontal pass
    // steps by a column and the vertical pass by a row.
    EXPECT_FLOAT_EQ(offsets[1][2], 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(offsets[2][3], 1.0f / 192.0f);

    // The composition of the scene copy and the vertical blur over the whole screen.
    const int final = PipelineEffectID::PostProcessFinal;
    EXPECT_EQ(effects.Passes(final), 1);
    EXPECT_EQ(Textures(final, "g_sceneTexture"), (std::vector<const DeviceTexture*>{Described(0)}));
    EXPECT_EQ(Textures(final, "bloomTexture"), (std::vector<const DeviceTexture*>{Described(5)}));
    EXPECT_TRUE(effects.AreAllEnded());
    // Four quads, each a strip of two triangles; the device is back where it was.
    ASSERT_EQ(d.draws.size(), drawsBefore + 4);
    // Three bloom passes and the composition make the four; RecordingScene itself draws nothing.
    for (size_t i = drawsBefore; i < d.draws.size(); ++i) EXPECT_EQ(d.draws[i].primitiveCount, 2u);
    Direct3D::Surface* after = nullptr;
    d.GetRenderTarget(0, &after);
    EXPECT_EQ(after, backBuffer);
    EXPECT_EQ(d.viewport, viewport);
    Direct3D::SafeRelease(after);
    Direct3D::SafeRelease(bloomSurface);
    Direct3D::SafeRelease(backBuffer);
}

TEST_F(PostProcessTest, TheBandBoxRunsTwoPassesAndWritesOnlyItsArea) {
    Register();
    const Direct3D::Viewport viewport = device.Device()->viewport;
    const Rectangle area{100, 50, 300, 250};
    post.RenderBandBox(area);
    const int id = PipelineEffectID::KV_BandBox;
    EXPECT_EQ(effects.Begins(id), 1);
    EXPECT_EQ(effects.Passes(id), 2);
    // The area is set again for each pass, with the same four numbers as were given.
    EXPECT_EQ(effects.Values(id, "g_ViewportArea"),
              (std::vector<std::vector<float>>{{100, 50, 300, 250}, {100, 50, 300, 250}}));
    // From the scene copy into the spare target, then from there into the box.
    EXPECT_EQ(Textures(id, "g_TextureSceneSource"), (std::vector<const DeviceTexture*>{Described(0), Described(1)}));
    EXPECT_EQ(device.Device()->viewport, viewport);
    EXPECT_TRUE(effects.AreAllEnded());
}

TEST_F(PostProcessTest, NotEnabledRenderDrawsNothingAndReports) {
    RecordingScene scene;
    ReportRecorder reports;
    post.Render(scene);
    post.RenderBandBox(Rectangle{0, 0, 10, 10});
    // Post was never registered and so has no targets. Both calls must stop at their own check,
    // before the scene callback or an effect is touched.
    EXPECT_TRUE(scene.scenes.empty());
    EXPECT_EQ(effects.Started(), std::vector<int>{});
    EXPECT_EQ(reports.Texts(ReportRecorder::Kind::Assert),
              (std::vector<std::u16string>{u"IsEnabled()", u"IsBandBoxEnabled()"}));
}

TEST_F(PostProcessTest, TheMemoryReportIsLoggedOnceSmallestFirst) {
    Register();
    ReportRecorder reports;
    post.DrawDebugBloomSteps();
    const std::vector<std::u16string> first = reports.Texts(ReportRecorder::Kind::Log);
    // Six targets, the rule and the sum make at least eight lines; the check also guards the
    // indexing from the end below.
    ASSERT_GE(first.size(), 8u);
    // The small blur targets before the full-size ones; the sum last.
    EXPECT_EQ(first[0], u"0.19 MB - m_bloomDownSampleTexture: [256 x 192] (1 levels) at 1 depth\n");
    EXPECT_EQ(first[first.size() - 3], u"3.00 MB - m_bloomSceneSrcTexture: [1024 x 768] (1 levels) at 1 depth\n");
    EXPECT_EQ(first[first.size() - 2], u"----------------------------------\n");
    // At 4 bytes a pixel a 256 x 192 target takes 0.1875 MB and a 1024 x 768 one 3 MB; three of
    // each make 9.5625, printed as 9.56.
    EXPECT_EQ(first.back(), u"Total MB: 9.56\n");
    EXPECT_TRUE(reports.Texts(ReportRecorder::Kind::Assert).empty());
    reports.Clear();
    // The second call must stay silent, so a caller may repeat it each frame without filling the
    // log.
    post.DrawDebugBloomSteps();
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(PostProcessTest, TheDefinitionReadsItsKeysAndKeepsItsValuesWithoutAFile) {
    PostProcessDef written;
    written.gaussianMultiplier = 1.5f;
    written.gaussianStdDev = 2.5f;
    written.shipColorMultiplier = 0.75f;
    written.skyboxIntensityThreshold = 0.9f;
    PostProcessDef second, third;
    // The values go from written to second and from second to third, so a key lost in either
    // reading or writing would show in third.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& ar) { written.WriteContents(ar); },
                                      [&](Archive& ar) { second.ReadContents(ar); },
                                      [&](Archive& ar) { second.WriteContents(ar); },
                                      [&](Archive& ar) { third.ReadContents(ar); },
                                      [&](Archive& ar) { third.WriteContents(ar); }));
    EXPECT_EQ(third.shipColorMultiplier, 0.75f);

    // No file: nothing changes.
    post.GetDef().gaussianStdDev = 4.0f;
    FixedString<260> path;
    EXPECT_FALSE(PostProcess::GetDefFileName(path.GetBuffer()));
    post.LoadDef();
    EXPECT_EQ(post.GetDef().gaussianStdDev, 4.0f);

    // The file needs the TXT line ahead of the recorded contents, which do not include it.
    game.WriteDataFile("GameInfo/PostProcessData.postprocessdata",
                       "TXT\n" + game.RecordText([&](Archive& ar) { written.WriteContents(ar); }));
    EXPECT_TRUE(PostProcess::GetDefFileName(path.GetBuffer()));
    post.LoadDef();
    EXPECT_EQ(post.GetDef().gaussianStdDev, 2.5f);
    // 0.9 has no exact binary form, so this equality also asks that the text restores the very
    // same float.
    EXPECT_EQ(post.GetDef().skyboxIntensityThreshold, 0.9f);

    // A change of the file reads the game's definition again.
    PostProcessDef& gameDef = TheGame()->postProcess->GetDef();
    // This is the game's own definition, apart from the one in post that LoadDef just filled. It
    // is a reference, so the callback's change is visible through it, and the copy is needed to
    // put the old values back.
    const PostProcessDef saved = gameDef;
    WatchedFiles::WatchedFileInfo file(u"GameInfo/PostProcessData.postprocessdata", nullptr);
    PostProcessDefChangedCallback changed;
    changed.OnFileChanged(file);
    EXPECT_EQ(gameDef.shipColorMultiplier, 0.75f);
    gameDef = saved;
}

}  // namespace
}  // namespace Zorv::Testing
