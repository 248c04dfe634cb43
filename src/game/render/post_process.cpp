/*
 * Draws the scene with bloom and the effect inside the selection band box, using off-screen
 * Direct3D 9 targets, and offers debug views of the bloom steps and a texture memory report. The
 * device callbacks create and release the quads and targets, and IsEnabled stays false until the
 * needed ones exist. Render draws the scene, has RenderBloom draw it again and reduce and blur it,
 * and lets the final effect combine both textures. Off-screen steps run between SetRenderTarget
 * and RestoreRenderTarget, which must be paired because the first takes references that the second
 * gives back.
 */
#include "game/render/post_process.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/render/color.h"
#include "engine/render/font/font_system.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim2d.h"
#include "engine/render/text_draw_format.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/render/viewport_change.h"
#include "game/core/game_session.h"
#include "game/render/render_data_file.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

// These numbers are Direct3D 9's own flag and enum values and go straight to the device, so they
// cannot be renumbered.
constexpr uint32_t kUsageRenderTarget = 1;
constexpr uint32_t kUsageWriteOnly = 8;
// Direct3D 9 refuses to reset a device while default-pool resources exist, which is why
// OnLostDevice has to release every quad and target.
constexpr int32_t kPoolDefault = 0;
constexpr int32_t kTargetFormat = PixelFormat::A8R8G8B8;
// Position already transformed (with its reciprocal w) and one pair of texture coordinates.
constexpr uint32_t kQuadFvf = 0x004 | 0x100;
constexpr auto kTriangleStrip = static_cast<Direct3D::PrimitiveType>(5);
constexpr uint32_t kClearTarget = 0x1;
constexpr uint32_t kClearDepth = 0x2;
constexpr uint32_t kClearStencil = 0x4;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr float kPi = 3.14159265358979f;

// Per target: the scene copy and the band-box target at the back buffer's size, the bloom scene
// too (it is drawn with the back buffer's depth surface); the down-sample and both blurs at a
// quarter of each side, which the quarter-screen quad covers.
constexpr int kTargetDivisors[PostProcess::kRenderTargetCount] = {1, 1, 1, 4, 4, 4};
// Names and divisors share the index order of PostProcess::Target; a new target needs an entry at
// the same place in all three.
constexpr const Char* kTargetNames[PostProcess::kRenderTargetCount] = {
    u"m_sceneSrcTexture",       u"m_sceneDstTexture",  u"m_bloomSceneSrcTexture",
    u"m_bloomDownSampleTexture", u"m_bloomBlurHTexture", u"m_bloomBlurVTexture",
};

// Null without the effect system, so each user tests the result before drawing.
PipelineEffect* Effect(int id) {
    return g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(id) : nullptr;
}

// Lets a target that was never created be passed on as a null texture description.
const DeviceTexture* Description(Direct3D::Texture* texture) {
    return texture != nullptr ? texture->GetDescription() : nullptr;
}

// The tap weights are handed over as four-component vectors, so one factor scales all the colour
// channels alike.
Vector4 Splat(float w) { return Vector4(w, w, w, w); }

// Runs every pass of the begun effect over the quad.
void RunPasses(PostProcess& post, PipelineEffect& effect, Direct3D::VertexBuffer* quad) {
    const uint32_t passes = effect.GetNumPasses();
    for (uint32_t pass = 0; pass < passes; ++pass) {
        effect.BeginPass(pass);
        post.DrawFullScreenQuad(quad);
        effect.EndPass();
    }
}

// Adds up the mip chain, halving each side down to no less than 1. At 32 bits per pixel, 1024 x
// 1024 is 4 MB with one level and 5 MB with two.
float TextureMegabytes(const DeviceTexture& texture) {
    const int bits = TextureSystem::GetBitsPerPixel(texture.format);
    double bytes = 0.0;
    int w = texture.width;
    int h = texture.height;
    // A texture that reports no levels still has its base image, so it counts as one level.
    const int levels = texture.mipLevels > 0 ? texture.mipLevels : 1;
    for (int level = 0; level < levels; ++level) {
        bytes += static_cast<double>(w) * static_cast<double>(h) * bits / 8.0;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    // The depth multiplies the whole chain, so each level of a volume texture is counted at full
    // depth; a depth of 0 counts as 1.
    bytes *= texture.depth > 0 ? texture.depth : 1;
    return static_cast<float>(bytes / (1024.0 * 1024.0));
}

}  // namespace

// The names and their order match WriteContents; a value added to one must be added to the other
// to survive being saved and loaded.
void PostProcessDef::ReadContents(Archive& archive) {
    archive.ReadFloat(u"gaussianMultiplier", gaussianMultiplier);
    archive.ReadFloat(u"gaussianStdDev", gaussianStdDev);
    archive.ReadFloat(u"particleColorMultiplier", particleColorMultiplier);
    archive.ReadFloat(u"beamColorMultiplier", beamColorMultiplier);
    archive.ReadFloat(u"shipColorMultiplier", shipColorMultiplier);
    archive.ReadFloat(u"asteroidColorMultiplier", asteroidColorMultiplier);
    archive.ReadFloat(u"planetCoronaColorMultiplier", planetCoronaColorMultiplier);
    archive.ReadFloat(u"starCoronaColorMultiplier", starCoronaColorMultiplier);
    archive.ReadFloat(u"skyboxColorMultiplier", skyboxColorMultiplier);
    archive.ReadFloat(u"skyboxIntensityThreshold", skyboxIntensityThreshold);
}

void PostProcessDef::WriteContents(Archive& archive) {
    archive.WriteFloat(u"gaussianMultiplier", gaussianMultiplier);
    archive.WriteFloat(u"gaussianStdDev", gaussianStdDev);
    archive.WriteFloat(u"particleColorMultiplier", particleColorMultiplier);
    archive.WriteFloat(u"beamColorMultiplier", beamColorMultiplier);
    archive.WriteFloat(u"shipColorMultiplier", shipColorMultiplier);
    archive.WriteFloat(u"asteroidColorMultiplier", asteroidColorMultiplier);
    archive.WriteFloat(u"planetCoronaColorMultiplier", planetCoronaColorMultiplier);
    archive.WriteFloat(u"starCoronaColorMultiplier", starCoronaColorMultiplier);
    archive.WriteFloat(u"skyboxColorMultiplier", skyboxColorMultiplier);
    archive.WriteFloat(u"skyboxIntensityThreshold", skyboxIntensityThreshold);
}

// OnLostDevice releases every device resource held here, so destruction shares its clean-up.
PostProcess::~PostProcess() { OnLostDevice(); }

bool PostProcess::GetDefFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, kFileName); }

void PostProcess::LoadDef() { LoadRenderDataFile(definition, kFileName); }

// Beyond the setting, this needs a usable technique in the final effect and the targets for the
// scene copy and the bloom scene. When creation failed or was skipped, the result is false and
// Render does nothing.
bool PostProcess::IsEnabled() const {
    if (g_Settings == nullptr || !g_Settings->GetBool(kSettingIsPostProcessSceneEnabled)) return false;
    const PipelineEffect* final = Effect(PipelineEffectID::PostProcessFinal);
    if (final == nullptr || final->GetCurrentTechnique() == PipelineEffectTechnique::Invalid) return false;
    return m_sceneSrcTexture != nullptr && m_bloomSceneSrcTexture != nullptr;
}

// Builds on IsEnabled because the band box effect reads the scene texture of the normal path, and
// accepts only the pixel shader technique.
bool PostProcess::IsBandBoxEnabled() const {
    if (!IsEnabled()) return false;
    const PipelineEffect* bandBox = Effect(PipelineEffectID::KV_BandBox);
    return bandBox != nullptr && bandBox->GetCurrentTechnique() == PipelineEffectTechnique::RenderWithPixelShader;
}

// Returns a reference to the member itself, so that releasing or creating through it changes the
// member. The index is not checked here; GetRenderTarget does that for outside callers.
Direct3D::Texture*& PostProcess::Target(int index) {
    Direct3D::Texture** targets[kRenderTargetCount] = {&m_sceneSrcTexture,        &m_sceneDstTexture,
                                                       &m_bloomSceneSrcTexture,   &m_bloomDownSampleTexture,
                                                       &m_bloomBlurHTexture,      &m_bloomBlurVTexture};
    return *targets[index];
}

Direct3D::Texture* PostProcess::GetRenderTarget(int index) const {
    if (index < 0 || index >= kRenderTargetCount) return nullptr;
    // The const_cast only lets Target be shared; the pointer is returned by value and no member
    // changes.
    return const_cast<PostProcess*>(this)->Target(index);
}

const Char* PostProcess::GetRenderTargetName(int index) {
    return index >= 0 && index < kRenderTargetCount ? kTargetNames[index] : u"";
}

int PostProcess::GetRenderTargetDivisor(int index) {
    return index >= 0 && index < kRenderTargetCount ? kTargetDivisors[index] : 1;
}

// OnResetDevice tests the mode only for being nonzero, so this is what lets it create the targets.
void PostProcess::OnCreateDevice() { m_renderTargetMode = 2; }

// Nothing is left to do here, as OnLostDevice and the destructor release the resources.
void PostProcess::OnDestroyDevice() {}

// Quads and targets depend on the back buffer's size, so both are made anew at each reset. At 1920
// x 1080 the quarter quad is 480 x 270 and the eighth 240 x 135. Releasing first keeps a repeated
// reset from leaking the old quads.
void PostProcess::OnResetDevice() {
    const D3D9* layer = GetD3D9();
    if (layer == nullptr || layer->GetDevice() == nullptr) return;
    const int w = layer->GetBackBufferWidth();
    const int h = layer->GetBackBufferHeight();
    Direct3D::SafeRelease(m_fullScreenQuad);
    Direct3D::SafeRelease(m_quarterScreenQuad);
    Direct3D::SafeRelease(m_eighthScreenQuad);
    m_fullScreenQuad = CreateFullScreenQuad(w, h);
    m_quarterScreenQuad = CreateFullScreenQuad(w / 4, h / 4);
    m_eighthScreenQuad = CreateFullScreenQuad(w / 8, h / 8);
    if (m_renderTargetMode != 0) {
        CreateRenderTargets();
        ZV_ASSERT_MSG(m_depthStencilSurface == nullptr, u"m_depthStencilSurface == NULL");
    }
}

void PostProcess::OnLostDevice() {
    Direct3D::SafeRelease(m_fullScreenQuad);
    Direct3D::SafeRelease(m_quarterScreenQuad);
    Direct3D::SafeRelease(m_eighthScreenQuad);
    for (int i = 0; i < kRenderTargetCount; ++i) Direct3D::SafeRelease(Target(i));
    Direct3D::SafeRelease(m_depthStencilSurface);
}

// Divides the back buffer's sides in whole numbers just as the quarter quad does, so both round
// alike: a width of 1366 gives 341 in each.
void PostProcess::CreateRenderTargets() {
    const D3D9* layer = GetD3D9();
    Direct3D::Device* device = layer != nullptr ? layer->GetDevice() : nullptr;
    if (device == nullptr) return;
    for (int i = 0; i < kRenderTargetCount; ++i) {
        Direct3D::Texture*& target = Target(i);
        Direct3D::SafeRelease(target);
        const int w = layer->GetBackBufferWidth() / kTargetDivisors[i];
        const int h = layer->GetBackBufferHeight() / kTargetDivisors[i];
        // A side under 4 pixels divides to 0, which is no valid texture size; that target then
        // stays without a texture.
        if (w <= 0 || h <= 0) continue;
        ZV_DX_VERIFY(device->CreateTexture(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1, kUsageRenderTarget,
                                           kTargetFormat, kPoolDefault, &target));
    }
}

// The caller owns the returned buffer and must release it; null means there is no device or the
// creation failed.
Direct3D::VertexBuffer* PostProcess::CreateFullScreenQuad(int width, int height) {
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr) return nullptr;
    Direct3D::VertexBuffer* quad = nullptr;
    ZV_DX_VERIFY(device->CreateVertexBuffer(4 * sizeof(RenderToTextureVertex), kUsageWriteOnly, kQuadFvf,
                                            kPoolDefault, &quad));
    if (quad == nullptr) return nullptr;
    // Every corner half a pixel up and to the left, so that texels fall on pixels.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The corners run top left, top right, bottom left, bottom right, the order in which a strip
    // forms two triangles covering the rectangle. Texture coordinates go from 0 to 1 whatever the
    // size, so a quad always shows the whole input.
    const RenderToTextureVertex vertices[4] = {
        {-0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 0.0f},
        {w - 0.5f, -0.5f, 0.0f, 1.0f, 1.0f, 0.0f},
        {-0.5f, h - 0.5f, 0.0f, 1.0f, 0.0f, 1.0f},
        {w - 0.5f, h - 0.5f, 0.0f, 1.0f, 1.0f, 1.0f},
    };
    void* data = nullptr;
    ZV_DX_VERIFY(quad->Lock(0, 0, &data, 0));
    // Without a pointer from Lock there is nothing to write and nothing to unlock.
    if (data != nullptr) {
        std::memcpy(data, vertices, sizeof(vertices));
        ZV_DX_VERIFY(quad->Unlock());
    }
    return quad;
}

void PostProcess::DrawFullScreenQuad(Direct3D::VertexBuffer* quad) {
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr || quad == nullptr) return;
    // The stride and kQuadFvf must both describe RenderToTextureVertex: four floats of position,
    // then two of texture coordinates.
    ZV_DX_VERIFY(device->SetStreamSource(0, quad, 0, sizeof(RenderToTextureVertex)));
    ZV_DX_VERIFY(device->SetFVF(kQuadFvf));
    ZV_DX_VERIFY(device->DrawPrimitive(kTriangleStrip, 0, 2));
}

// Saves the current state first, even for a null target, so that RestoreRenderTarget fits in every
// case. With a null target drawing simply stays on the current one.
void PostProcess::SetRenderTarget(SavedRenderTarget& saved, Direct3D::Texture* target,
                                  Direct3D::Surface* depthSurface) {
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr) return;
    ZV_DX_VERIFY(device->GetRenderTarget(0, &saved.renderTarget));
    ZV_DX_VERIFY(device->GetDepthStencilSurface(&saved.depthStencil));
    ZV_DX_VERIFY(device->GetViewport(&saved.viewport));
    if (target == nullptr) return;
    Direct3D::Surface* surface = nullptr;
    ZV_DX_VERIFY(target->GetSurfaceLevel(0, &surface));
    if (surface != nullptr) ZV_DX_VERIFY(device->SetRenderTarget(0, surface));
    // The device keeps its own reference to a bound surface, so the one taken by GetSurfaceLevel
    // can go at once.
    Direct3D::SafeRelease(surface);
    // A null depth surface leaves the current one bound. That works here because no target is
    // larger than the back buffer.
    if (depthSurface != nullptr) ZV_DX_VERIFY(device->SetDepthStencilSurface(depthSurface));
    Direct3D::Viewport viewport;
    // Covers the whole target, whose size can be a quarter of the back buffer's sides, with the
    // full depth range.
    viewport.Width = static_cast<uint32_t>(target->description.width);
    viewport.Height = static_cast<uint32_t>(target->description.height);
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    ZV_DX_VERIFY(device->SetViewport(&viewport));
}

void PostProcess::RestoreRenderTarget(SavedRenderTarget& saved) {
    Direct3D::Device* device = GetD3DDevice();
    if (device != nullptr) {
        ZV_DX_VERIFY(device->SetViewport(&saved.viewport));
        if (saved.renderTarget != nullptr) ZV_DX_VERIFY(device->SetRenderTarget(0, saved.renderTarget));
        if (saved.depthStencil != nullptr) ZV_DX_VERIFY(device->SetDepthStencilSurface(saved.depthStencil));
    }
    // These release the references that GetRenderTarget and GetDepthStencilSurface added; callers
    // then reuse the same struct for their next step.
    Direct3D::SafeRelease(saved.renderTarget);
    Direct3D::SafeRelease(saved.depthStencil);
}

// The factor in front is that of the one-dimensional curve even when both x and y are given;
// BuildDownSampleTaps divides by the sum, so there it cancels out. For rho 1 the value is about
// 0.399 at the centre and 0.242 one step away. A rho of 0 would divide by zero, so callers must
// rule it out.
float PostProcess::GaussianDistribution(float x, float y, float rho) {
    const float g = 1.0f / std::sqrt(2.0f * kPi * rho * rho);
    return g * std::exp(-(x * x + y * y) / (2.0f * rho * rho));
}

// Takes a diamond of points around the centre: the offsets with |x| + |y| of at most 2, which are
// 13 of the 25 in the square. tu and tv are the size of one texel in texture coordinates.
void PostProcess::BuildDownSampleTaps(float tu, float tv, Vector2 offsets[kDownSampleTapCount],
                                      Vector4 weights[kDownSampleTapCount]) {
    // Starts at zero, so an entry the diamond does not reach gets weight 0.
    float raw[kDownSampleTapCount] = {};
    float total = 0.0f;
    int n = 0;
    for (int x = -2; x <= 2; ++x) {
        for (int y = -2; y <= 2; ++y) {
            if (std::abs(x) + std::abs(y) > 2) continue;
            offsets[n] = Vector2{static_cast<float>(x) * tu, static_cast<float>(y) * tv};
            raw[n] = GaussianDistribution(static_cast<float>(x), static_cast<float>(y), 1.0f);
            total += raw[n];
            ++n;
        }
    }
    // Normalised, so that the reduced image keeps the brightness of the scene.
    for (int i = 0; i < kDownSampleTapCount; ++i) weights[i] = Splat(total > 0.0f ? raw[i] / total : 0.0f);
}

// Lays the taps out as the centre, then kBlurRadius steps forward, then the same steps backward
// with equal weights. The weights are not normalised, so gaussianMultiplier directly brightens or
// dims the bloom in each of the two blurs.
void PostProcess::BuildBlurTaps(float texel, bool isHorizontal, Vector2 offsets[kBlurTapCount],
                                Vector4 weights[kBlurTapCount]) const {
    const float rho = definition.gaussianStdDev;
    auto weightAt = [&](int i) {
        // A zero deviation would divide by zero: the blur keeps the centre only.
        if (!(rho > 0.0f)) return i == 0 ? definition.gaussianMultiplier : 0.0f;
        return definition.gaussianMultiplier * GaussianDistribution(static_cast<float>(i), 0.0f, rho);
    };
    auto along = [&](float d) { return isHorizontal ? Vector2{d, 0.0f} : Vector2{0.0f, d}; };
    offsets[0] = along(0.0f);
    weights[0] = Splat(weightAt(0));
    for (int i = 1; i <= kBlurRadius; ++i) {
        const float d = static_cast<float>(i) * texel;
        offsets[i] = along(d);
        weights[i] = Splat(weightAt(i));
        offsets[i + kBlurRadius] = along(-d);
        weights[i + kBlurRadius] = weights[i];
    }
    // The last slot is a spare tap with weight 0 and adds nothing to the result.
    offsets[kBlurTapCount - 1] = along(0.0f);
    weights[kBlurTapCount - 1] = Splat(0.0f);
}

void PostProcess::CopySceneToTexture() {
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr || m_sceneSrcTexture == nullptr) return;
    Direct3D::Surface* backBuffer = nullptr;
    Direct3D::Surface* destination = nullptr;
    ZV_DX_VERIFY(device->GetBackBuffer(0, 0, 0, &backBuffer));
    ZV_DX_VERIFY(m_sceneSrcTexture->GetSurfaceLevel(0, &destination));
    // The unfiltered stretch copy of the whole back buffer is the device's own work.
    if (backBuffer != nullptr && destination != nullptr) ++m_sceneCopyCount;
    // GetBackBuffer and GetSurfaceLevel each add a reference, so both surfaces are given back
    // here.
    Direct3D::SafeRelease(destination);
    Direct3D::SafeRelease(backBuffer);
}

// The callback draws the whole scene twice, once normally and once for the bloom inside
// RenderBloom, so it must be able to run twice in a frame.
void PostProcess::Render(PostProcessRenderSceneCallback& callback) {
    const bool isEnabled = IsEnabled();
    ZV_ASSERT_MSG(isEnabled, u"IsEnabled()");
    if (!isEnabled) return;
    callback.RenderScene(false, false);
    CopySceneToTexture();
    // Comes before the final effect, which samples the last blur target; RenderBloom also puts the
    // back buffer back as the render target.
    RenderBloom(callback);

    PipelineEffect* final = Effect(PipelineEffectID::PostProcessFinal);
    if (final == nullptr) return;
    final->Begin();
    final->SetTexture(PipelineEffectParam::g_sceneTexture, Description(m_sceneSrcTexture));
    final->SetTexture(PipelineEffectParam::bloomTexture, Description(m_bloomBlurVTexture));
    final->CommitChanges();
    // The quad covers the whole back buffer and replaces the plain scene with the combination of
    // both textures.
    RunPasses(*this, *final, m_fullScreenQuad);
    final->End();
}

// Works through four targets in turn: bloom scene, down-sample, horizontal blur, vertical blur.
// Each is unbound before the next step reads it, since Direct3D 9 does not support sampling a
// texture while rendering into it.
void PostProcess::RenderBloom(PostProcessRenderSceneCallback& callback) {
    Direct3D::Device* device = GetD3DDevice();
    SavedRenderTarget saved;
    SetRenderTarget(saved, m_bloomSceneSrcTexture, m_depthStencilSurface);
    if (device != nullptr) {
        // Depth and stencil are cleared too, because the bloom scene can share the depth surface
        // the normal scene was drawn with; the old depths would hide its surfaces.
        ZV_DX_VERIFY(device->Clear(0, nullptr, kClearTarget | kClearDepth | kClearStencil, kBlack, 1.0f, 0));
    }
    callback.RenderScene(true, false);
    RestoreRenderTarget(saved);

    PipelineEffect* bloom = Effect(PipelineEffectID::PostProcessBloom);
    // The target is already restored at this point, so leaving here does not strand the caller on
    // an off-screen target.
    if (bloom == nullptr) return;
    bloom->Begin();

    // Down-sample.
    SetRenderTarget(saved, m_bloomDownSampleTexture, m_depthStencilSurface);
    // Only colour needs clearing, as the remaining steps just draw flat quads.
    if (device != nullptr) ZV_DX_VERIFY(device->Clear(0, nullptr, kClearTarget, kBlack, 1.0f, 0));
    const int width = m_bloomDownSampleTexture != nullptr ? m_bloomDownSampleTexture->description.width : 0;
    const int height = m_bloomDownSampleTexture != nullptr ? m_bloomDownSampleTexture->description.height : 0;
    // This is a texel of the reduced target, not of its input. At a back buffer width of 1920 the
    // target is 480 wide, so one tap step of 1/480 spans four pixels of the bloom scene.
    const float tu = width > 0 ? 1.0f / static_cast<float>(width) : 0.0f;
    const float tv = height > 0 ? 1.0f / static_cast<float>(height) : 0.0f;
    Vector2 downOffsets[kDownSampleTapCount];
    Vector4 downWeights[kDownSampleTapCount];
    BuildDownSampleTaps(tu, tv, downOffsets, downWeights);
    bloom->SetTexture(PipelineEffectParam::inputTexture, Description(m_bloomSceneSrcTexture));
    bloom->SetVector2Array(PipelineEffectParam::sampleOffsets, downOffsets, kDownSampleTapCount);
    bloom->SetVectorArray(PipelineEffectParam::sampleWeights, downWeights, kDownSampleTapCount);
    bloom->CommitChanges();
    RunPasses(*this, *bloom, m_quarterScreenQuad);
    RestoreRenderTarget(saved);

    // The two blurs, each reading the result before it.
    Vector2 offsets[kBlurTapCount];
    Vector4 weights[kBlurTapCount];
    struct Step {
        Direct3D::Texture* target;
        Direct3D::Texture* input;
        bool isHorizontal;
        float texel;
    };
    // The order matters: the vertical blur reads the horizontal result, so two one-dimensional
    // passes together spread the light in both directions. The down-sample's texel sizes fit both,
    // as the three targets have the same size.
    const Step steps[2] = {{m_bloomBlurHTexture, m_bloomDownSampleTexture, true, tu},
                           {m_bloomBlurVTexture, m_bloomBlurHTexture, false, tv}};
    for (const Step& step : steps) {
        SetRenderTarget(saved, step.target, m_depthStencilSurface);
        BuildBlurTaps(step.texel, step.isHorizontal, offsets, weights);
        bloom->SetTexture(PipelineEffectParam::inputTexture, Description(step.input));
        bloom->SetVector2Array(PipelineEffectParam::sampleOffsets, offsets, kBlurTapCount);
        bloom->SetVectorArray(PipelineEffectParam::sampleWeights, weights, kBlurTapCount);
        bloom->CommitChanges();
        RunPasses(*this, *bloom, m_quarterScreenQuad);
        RestoreRenderTarget(saved);
    }
    bloom->End();
}

// Runs the effect twice within one Begin and End, the second time on the first result. The
// off-screen target between them lets the second run read what the first one wrote.
void PostProcess::RenderBandBox(const Rectangle& area) {
    const bool isEnabled = IsBandBoxEnabled();
    ZV_ASSERT_MSG(isEnabled, u"IsBandBoxEnabled()");
    if (!isEnabled) return;
    PipelineEffect* effect = Effect(PipelineEffectID::KV_BandBox);
    if (effect == nullptr) return;
    // The effect receives the edges in pixels as left, top, right and bottom, not as a position
    // and size.
    const float viewportArea[4] = {static_cast<float>(area.left), static_cast<float>(area.top),
                                   static_cast<float>(area.right), static_cast<float>(area.bottom)};
    effect->Begin();
    // First the scene copy through the effect into the off-screen target.
    SavedRenderTarget saved;
    SetRenderTarget(saved, m_sceneDstTexture, m_depthStencilSurface);
    effect->SetTexture(PipelineEffectParam::g_TextureSceneSource, Description(m_sceneSrcTexture));
    effect->SetFloatArray(PipelineEffectParam::g_ViewportArea, viewportArea, 4);
    effect->CommitChanges();
    RunPasses(*this, *effect, m_fullScreenQuad);
    RestoreRenderTarget(saved);

    // Then that result into the band box's part of the back buffer only.
    effect->SetTexture(PipelineEffectParam::g_TextureSceneSource, Description(m_sceneDstTexture));
    effect->SetFloatArray(PipelineEffectParam::g_ViewportArea, viewportArea, 4);
    effect->CommitChanges();
    {
        // The same full-screen quad is drawn, and the narrowed viewport keeps its pixels inside
        // the area. If the change does not start, the draw is skipped and there is nothing to
        // stop.
        ViewportChange change(area, 0.0f, 1.0f);
        if (change.Start()) {
            RunPasses(*this, *effect, m_fullScreenQuad);
            change.Stop();
        }
    }
    effect->End();

    if (g_Prim2D != nullptr) {
        // Drawn after the effect has ended, so the outline itself is not processed; white stands
        // in when there is no HUD colour object.
        const Color outline = g_HUDColor != nullptr ? g_HUDColor->fancyBandBoxOutlineColor : Color(NamedColor::White);
        g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
        g_Prim2D->AddRectangleBorder(area, outline, 1);
        g_Prim2D->Stop();
    }
}

void PostProcess::DrawDebugBloomSteps() {
    // The flag is set before the report, which is written once per PostProcess object, as it is
    // far too long to log every frame.
    if (!m_isMemoryReportLogged) {
        m_isMemoryReportLogged = true;
        LogTextureMemoryReport();
    }
    // Four boxes 240 pixels wide with gaps of 10, left to right in the order the bloom steps run.
    RenderDebugBox(m_bloomSceneSrcTexture, Rectangle{0, 0, 240, 200}, u"Bloom:SceneSrc");
    RenderDebugBox(m_bloomDownSampleTexture, Rectangle{250, 0, 490, 200}, u"Bloom:DownSample");
    RenderDebugBox(m_bloomBlurHTexture, Rectangle{500, 0, 740, 200}, u"Bloom:HBlur");
    RenderDebugBox(m_bloomBlurVTexture, Rectangle{750, 0, 990, 200}, u"Bloom:VBlur");
}

namespace {

// A render target shown through the 2D renderer.
class TargetTexture : public Texture {
public:
    // Borrows the target without owning it. Loading and releasing do nothing because PostProcess
    // manages the texture's life.
    explicit TargetTexture(Direct3D::Texture* texture) : m_Texture(texture) {}
    DeviceTexture* GetDeviceTexture() override { return m_Texture != nullptr ? m_Texture->GetDescription() : nullptr; }
    void Load() override {}
    void Unload() override {}
    void CreateResource() override {}
    void ReleaseResource() override {}
    int GetWidth() override { return m_Texture != nullptr ? m_Texture->description.width : 0; }
    int GetHeight() override { return m_Texture != nullptr ? m_Texture->description.height : 0; }

private:
    Direct3D::Texture* m_Texture;
};

}  // namespace

void PostProcess::RenderDebugBox(Direct3D::Texture* texture, const Rectangle& area, const Char* caption) {
    if (g_Prim2D == nullptr) return;
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    g_Prim2D->AddAreaRectangle(area, Color(NamedColor::Black));
    g_Prim2D->Stop();
    // Lives on the stack, so the Stop that ends its batch must come before this function returns.
    TargetTexture shown(texture);
    g_Prim2D->Start(&shown, PipelineEffectID::Prim2D);
    g_Prim2D->AddAreaRectangle(area, Color(NamedColor::White));
    g_Prim2D->Stop();
    g_Prim2D->Start(nullptr, PipelineEffectID::Prim2D);
    g_Prim2D->AddRectangleBorder(area, Color(NamedColor::Red), 1);
    g_Prim2D->Stop();
    // The caption prints the texture's size, so a missing target gets its box without text.
    if (texture == nullptr || g_FontSystem == nullptr) return;
    const Font& font = g_FontSystem->GetFont(FontID::Debugger);
    if (font.GetD3DXFont() == nullptr) return;
    FixedString<256> text;
    text.Format(u"%s [%d x %d]", caption, texture->description.width, texture->description.height);
    const Rectangle textArea{area.left + 5, area.top, area.right, area.bottom - 5};
    // The text goes into the frame's sprite batch, which is ended so that it lands on the box.
    const bool isStarted = g_FontSystem->IsRenderingStarted();
    // Begins a batch only if none is running and reopens one afterwards only if there was, so
    // callers find the font system as they left it.
    if (!isStarted) g_FontSystem->BeginRendering();
    font.DrawText(text.CStr(), textArea, Color(NamedColor::Red), DebugTextFormat());
    g_FontSystem->EndRendering();
    if (isStarted) g_FontSystem->BeginRendering();
}

// Lists file textures first and render targets last, so when the list fills up the targets are the
// first to be left out. The result is sorted by size, smallest first.
void PostProcess::CollectTextureMemory(TextureMemoryEntries& entries) {
    entries.Reserve(kMaxMemoryReportEntries, false);
    bool isFull = false;
    auto add = [&](const Char* name, const DeviceTexture* texture) {
        if (texture == nullptr) return;
        if (entries.Size() >= kMaxMemoryReportEntries) {
            isFull = true;
            return;
        }
        TextureMemoryEntry* entry = entries.Add(TextureMemoryEntry());
        entry->name = name;
        entry->width = texture->width;
        entry->height = texture->height;
        entry->mipLevels = texture->mipLevels;
        entry->depth = texture->depth;
        entry->sizeInMB = TextureMegabytes(*texture);
    };
    if (g_TextureSystem != nullptr) {
        for (FileTexture* texture : g_TextureSystem->GetFileTextures()) {
            if (texture == nullptr) continue;
            // Asks for textures not yet loaded as well, so taking the report can itself load
            // textures and use memory.
            texture->EnsureLoaded();
            add(texture->GetName(), texture->GetLoadedDeviceTexture());
        }
    }
    for (int i = 0; i < kRenderTargetCount; ++i) add(kTargetNames[i], Description(Target(i)));
    // The list keeps the first entries it has room for; the rest are left out, said once.
    if (isFull) ZV_LOG(u"Warning: texture memory report holds only %d textures.\n", kMaxMemoryReportEntries);
    // A stable sort keeps textures of equal size in the order they were collected, so reports are
    // easy to compare.
    std::stable_sort(entries.Begin(), entries.End(), [](const TextureMemoryEntry& a, const TextureMemoryEntry& b) {
        return a.sizeInMB < b.sizeInMB;
    });
}

// The largest textures end up next to the total at the bottom of the log. The total covers only
// the entries in the list, not those left out when it is full.
void PostProcess::LogTextureMemoryReport() {
    TextureMemoryEntries entries;
    CollectTextureMemory(entries);
    float total = 0.0f;
    for (const TextureMemoryEntry& entry : entries) {
        ZV_LOG(u"%.2f MB - %s: [%d x %d] (%d levels) at %d depth\n", static_cast<double>(entry.sizeInMB),
               entry.name.CStr(), entry.width, entry.height, entry.mipLevels, entry.depth);
        total += entry.sizeInMB;
    }
    ZV_LOG(u"----------------------------------\n");
    ZV_LOG(u"Total MB: %.2f\n", static_cast<double>(total));
}

// Passes both flags on to the game session, which does the drawing; without a session nothing is
// drawn.
void GamePostProcessRenderSceneCallback::RenderScene(bool isBloomPass, bool isShadowPass) {
    if (g_Game != nullptr) g_Game->RenderScene(isBloomPass, isShadowPass);
}

// Null while no game session exists, so callers must test the result.
PostProcess* GetPostProcess() { return g_Game != nullptr ? g_Game->GetPostProcess() : nullptr; }

}  // namespace Zorv
