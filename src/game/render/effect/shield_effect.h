// The flash of a shield that holds against a hit: the impact sound at the impact point when
// it starts, then the entity's shield mesh drawn with the shield impact shader for 5 seconds.
#pragma once

#include "engine/math/vector.h"
#include "game/render/effect/effect_bases.h"

namespace Zorv {

class Entity;

class ShieldEffect : public EffectWithStartDelay, public EffectChild, public EffectWithReference {
public:
    static constexpr float kLifeTime = 5.0f;

    struct Params {
        Entity* entity = nullptr;
        // The impact point relative to the entity, in the entity's own axes.
        Vector3 impactOffset;
        float unused = 0.0f;
        const Char* soundName = nullptr;
    };
    static constexpr bool kHasVisibilityTest = true;
    // The shielded entity was seen by the camera in the current frame.
    static bool IsVisibleInCamera(const Params& params, int camera);

    void Start() override;
    // Draws the shield mesh when the entity was seen and shows its shield; true when drawn.
    bool Render();

    void Initialize(EffectParent* parent, const Params& params);
    void UpdateStep(float) {}
    bool IsDone() const { return GetAge() > kLifeTime; }
    void RenderStep() { Render(); }
    bool RefersTo(const Entity* entity) const { return m_Params.entity == entity; }

    const Params& GetParams() const { return m_Params; }
    int GetDrawCount() const { return m_DrawCount; }

private:
    Params m_Params;
    FixedString<256> m_SoundName;
    int m_DrawCount = 0;
};

}  // namespace Zorv
