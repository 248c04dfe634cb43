// The main view's bloom. The scene is drawn normally and copied, drawn a second time in bloom
// mode into an off-screen target, reduced and blurred horizontally and vertically, and composed
// with the copy. It also draws the selection band box as a post effect, shows its intermediate
// targets for debugging and logs, once per run, the memory the textures use. Its tuning comes
// from "PostProcessData.postprocessdata" in "GameInfo". The game object holds one on the heap
// and registers it with the device layer: the targets and quads are made when the device is
// reset and dropped when it is lost.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/platform/direct3d.h"
#include "engine/string/string_library.h"

namespace Zorv {

// Draws the galaxy view into the current render target; the bloom flag asks for the bloom
// version of the scene. The post processing always passes false for the shadow flag.
class PostProcessRenderSceneCallback {
public:
    virtual void RenderScene(bool isBloomPass, bool isShadowPass) = 0;

protected:
    ~PostProcessRenderSceneCallback() = default;
};

// The tuning values, in file order; no defaults beyond zero (the file gives them).
struct PostProcessDef : public Archivable {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    float gaussianMultiplier = 0.0f;
    float gaussianStdDev = 0.0f;
    float particleColorMultiplier = 0.0f;
    float beamColorMultiplier = 0.0f;
    float shipColorMultiplier = 0.0f;
    float asteroidColorMultiplier = 0.0f;
    float planetCoronaColorMultiplier = 0.0f;
    float starCoronaColorMultiplier = 0.0f;
    float skyboxColorMultiplier = 0.0f;
    float skyboxIntensityThreshold = 0.0f;
};

class PostProcess : public D3D9DeviceChangeCallback {
public:
    static constexpr const Char* kFileName = u"PostProcessData.postprocessdata";
    static constexpr int kSettingIsPostProcessSceneEnabled = 113;
    static constexpr int kDownSampleTapCount = 13;
    static constexpr int kBlurTapCount = 16;
    // The blur's centre tap and its seven taps to one side.
    static constexpr int kBlurRadius = 7;
    static constexpr int kMaxMemoryReportEntries = 1000;
    static constexpr int kRenderTargetCount = 6;

    // A screen-space vertex, already transformed: 24 bytes.
    struct RenderToTextureVertex {
        float x, y, z, rhw, u, v;
    };
    static_assert(sizeof(RenderToTextureVertex) == 24, "the full-screen quad's vertex layout");

    // What SetRenderTarget saves and RestoreRenderTarget gives back.
    struct SavedRenderTarget {
        Direct3D::Surface* renderTarget = nullptr;
        Direct3D::Surface* depthStencil = nullptr;
        Direct3D::Viewport viewport;
    };

    // One entry of the texture memory report.
    struct TextureMemoryEntry {
        FixedString<256> name;
        int width = 0;
        int height = 0;
        int mipLevels = 0;
        int depth = 0;
        float sizeInMB = 0.0f;
    };
    using TextureMemoryEntries = DynamicVector<TextureMemoryEntry, 0>;

    PostProcess() = default;
    virtual ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    static bool GetDefFileName(StringLibrary::Buffer path);
    // Reads the file into the definition; a file missing or not openable changes nothing.
    void LoadDef();

    // The setting is on, the final effect has a technique and both scene targets exist.
    bool IsEnabled() const;
    // Enabled, and the band-box effect runs its pixel-shader technique.
    bool IsBandBoxEnabled() const;
    // The whole bloom frame: the scene, its copy, the bloom and the composition.
    void Render(PostProcessRenderSceneCallback& callback);
    // The band box (the user interface's rectangle, in screen pixels) as a post effect.
    void RenderBandBox(const Rectangle& bandBoxArea);
    // The four bloom targets along the top of the screen; the memory report the first time.
    void DrawDebugBloomSteps();

    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;

    // exp(-(x^2 + y^2) / (2 rho^2)) / sqrt(2 pi rho^2).
    static float GaussianDistribution(float x, float y, float rho);
    // The 13 taps of the down-sample in kernel order (x outer, y inner, |x| + |y| <= 2), for
    // texels of size (tu, tv).
    static void BuildDownSampleTaps(float tu, float tv, Vector2 offsets[kDownSampleTapCount],
                                    Vector4 weights[kDownSampleTapCount]);
    // The 16 taps of one blur direction, texel the size of one texel along it: the centre
    // first, then +1..+7 and -1..-7 texels; the last entry is empty.
    void BuildBlurTaps(float texel, bool isHorizontal, Vector2 offsets[kBlurTapCount],
                       Vector4 weights[kBlurTapCount]) const;

    // The entries of the memory report, sorted by size, smallest first.
    void CollectTextureMemory(TextureMemoryEntries& entries);
    void LogTextureMemoryReport();
    bool IsMemoryReportLogged() const { return m_isMemoryReportLogged; }
    // The report again from the start of a run (for tests).
    void ResetMemoryReport() { m_isMemoryReportLogged = false; }

    PostProcessDef& GetDef() { return definition; }
    const PostProcessDef& GetDef() const { return definition; }
    int GetRenderTargetMode() const { return m_renderTargetMode; }
    Direct3D::VertexBuffer* GetFullScreenQuad() const { return m_fullScreenQuad; }
    Direct3D::VertexBuffer* GetQuarterScreenQuad() const { return m_quarterScreenQuad; }
    Direct3D::VertexBuffer* GetEighthScreenQuad() const { return m_eighthScreenQuad; }
    // The targets in member order: scene source, scene destination, bloom scene, down-sample,
    // horizontal blur, vertical blur.
    Direct3D::Texture* GetRenderTarget(int index) const;
    static const Char* GetRenderTargetName(int index);
    // The divisors of the back-buffer width and height of a target.
    static int GetRenderTargetDivisor(int index);
    // How often the finished scene was copied into its target.
    int GetSceneCopyCount() const { return m_sceneCopyCount; }

    // Support operations.
    Direct3D::VertexBuffer* CreateFullScreenQuad(int width, int height);
    void DrawFullScreenQuad(Direct3D::VertexBuffer* quad);
    void SetRenderTarget(SavedRenderTarget& saved, Direct3D::Texture* target, Direct3D::Surface* depthSurface);
    void RestoreRenderTarget(SavedRenderTarget& saved);

private:
    void CreateRenderTargets();
    void CopySceneToTexture();
    void RenderBloom(PostProcessRenderSceneCallback& callback);
    void RenderDebugBox(Direct3D::Texture* texture, const Rectangle& area, const Char* caption);
    Direct3D::Texture*& Target(int index);

    PostProcessDef definition;
    Direct3D::VertexBuffer* m_fullScreenQuad = nullptr;
    Direct3D::VertexBuffer* m_quarterScreenQuad = nullptr;
    Direct3D::VertexBuffer* m_eighthScreenQuad = nullptr;
    int32_t m_renderTargetMode = 0;
    Direct3D::Surface* m_depthStencilSurface = nullptr;
    Direct3D::Texture* m_sceneSrcTexture = nullptr;
    Direct3D::Texture* m_sceneDstTexture = nullptr;
    Direct3D::Texture* m_bloomSceneSrcTexture = nullptr;
    Direct3D::Texture* m_bloomDownSampleTexture = nullptr;
    Direct3D::Texture* m_bloomBlurHTexture = nullptr;
    Direct3D::Texture* m_bloomBlurVTexture = nullptr;
    int m_sceneCopyCount = 0;
    bool m_isMemoryReportLogged = false;
};

// The game's scene callback: both flags go on to the game's galaxy render.
class GamePostProcessRenderSceneCallback : public PostProcessRenderSceneCallback {
public:
    void RenderScene(bool isBloomPass, bool isShadowPass) override;
};

// The game's post processing; null without a game.
PostProcess* GetPostProcess();

}  // namespace Zorv
