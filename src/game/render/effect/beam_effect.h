// A beam weapon's shot: a textured ribbon from a point on the firing entity to a point on
// its target, redrawn every frame as both move, in a steady glow pass and a core pass whose
// opacity swells in over the first third of the beam's duration and fades over the last.
#pragma once

#include "engine/render/color.h"
#include "engine/sound/sound.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/effect_bases.h"

namespace Zorv {

class Entity;
class FileTexture;

class BeamEffect : public EffectWithStartDelay, public EffectChild, public EffectParent, public EffectWithReference {
public:
    struct Params {
        const Char* glowTextureName = nullptr;
        const Char* coreTextureName = nullptr;
        Color glowColor;
        Color coreColor;
        float width = -1.0f;
        Entity* sourceEntity = nullptr;
        GalaxyPositionOffset sourceOffset;
        Entity* targetEntity = nullptr;
        GalaxyPositionOffset targetOffset;
        float duration = -1.0f;
        const Char* soundName = nullptr;
    };
    static constexpr bool kHasVisibilityTest = false;
    static bool IsVisibleInCamera(const Params&, int) { return true; }

    // What one frame draws: the ribbon's corners relative to the camera, its texture
    // coordinates and the core factor (no core pass when it is 0 or less).
    struct Geometry {
        Vector3 corners[4];
        float repeat = 1.0f;
        float coreFactor = 0.0f;
    };

    BeamEffect() = default;
    // Gives both textures back and fades a looping sound out.
    ~BeamEffect() override;

    void Start() override;
    // Draws the beam for the scene camera (nothing before the start).
    void Render();

    // The list's steps.
    void Initialize(EffectParent* parent, const Params& params);
    void UpdateStep(float dt);
    bool IsDone() const { return GetAge() > m_Params.duration; }
    void RenderStep() { Render(); }
    bool RefersTo(const Entity* entity) const {
        return m_Params.sourceEntity == entity || m_Params.targetEntity == entity;
    }

    // The core's opacity factor at t seconds of a beam lasting duration seconds.
    static float GetCoreFactor(float t, float duration);
    // How often a texture of pixelWidth x pixelHeight repeats along a beam of that length
    // and width, keeping its proportions across the width; 1 for a texture or beam of no size.
    static float GetTextureRepeat(float length, float width, int pixelWidth, int pixelHeight);
    // The frame's geometry between two points seen from the camera.
    static Geometry ComputeGeometry(const GalaxyPosition& start, const GalaxyPosition& end, const GalaxyBasis& camera,
                                    float width, int pixelWidth, int pixelHeight, float elapsed, float duration);

    const Params& GetParams() const { return m_Params; }
    float GetElapsed() const { return m_Elapsed; }
    FileTexture* GetGlowTexture() const { return m_pGlowTexture; }
    int GetDrawCount() const { return m_DrawCount; }

private:
    bool HasLoopingSound() const;

    Params m_Params;
    FixedString<256> m_SoundName;
    FileTexture* m_pGlowTexture = nullptr;
    FileTexture* m_pCoreTexture = nullptr;
    Sound3D m_Sound{nullptr};
    float m_Elapsed = 0.0f;
    int m_DrawCount = 0;
};

}  // namespace Zorv
