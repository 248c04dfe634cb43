// The fading ribbons small fast craft draw behind their engine exhausts: one trail per mesh
// point named "Exhaust", kept in the effect system's trail list so that a trail left behind
// fades out on its own, and a per-camera list of the trail effects to draw in a frame.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/render/color.h"
#include "game/entity/support/reference_to_effect.h"
#include "game/render/effect/effect_bases.h"
#include "game/render/effect/exhaust_trail_segments.h"

namespace Zorv {

class Entity;
class FileTexture;

class ExhaustTrailEffect : public ReferenceToEffect {
public:
    static constexpr int kMaxTrails = 5;

    class TrailEffect : public EffectWithReference, public EffectChild, public EffectWithStartDelay {
    public:
        using Params = Entity*;
        static constexpr bool kHasVisibilityTest = false;
        static bool IsVisibleInCamera(const Params&, int) { return true; }

        void Start() override {}
        // Drops the segments older than lifeTime seconds of game time.
        void ExpireSegments(float lifeTime);
        // Adds a segment at the mesh point when the owner moves and is far enough from the
        // newest segment.
        void AddSegment(int camera, int meshPointIndex, float maxLength);
        // Queues the trail's quads into the current batch.
        void Render(int camera, const Color& color, float width) const;

        void Initialize(EffectParent*, const Params& owner) { m_pOwner = owner; }
        void UpdateStep(float);
        bool IsDone() const { return segments.IsEmpty(); }
        void RenderStep() {}
        bool RefersTo(const Entity* entity) const { return m_pOwner == entity; }

        Entity* GetOwner() const { return m_pOwner; }

        ExhaustTrailSegmentRing segments;

    private:
        Entity* m_pOwner = nullptr;
    };

    struct TrailRef {
        int meshPointIndex = -1;
        TrailEffect* trail = nullptr;
    };

    explicit ExhaustTrailEffect(Entity* owner) : m_pOwner(owner) {}
    // Gives the texture back and lets its trails forget it, so none tells a dead holder.
    ~ExhaustTrailEffect() override;
    ExhaustTrailEffect(const ExhaustTrailEffect&) = delete;
    ExhaustTrailEffect& operator=(const ExhaustTrailEffect&) = delete;

    void Setup(const Char* textureName, float width);
    void Update(int camera);
    void OnEffectDestroyed(EffectWithReference* effect) override;

    FileTexture* GetTexture() const { return m_pTrailTexture; }
    float GetWidth() const { return m_Width; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    int GetNumTrailRefs() const { return trailRefs.Size(); }
    const TrailRef& GetTrailRef(int index) const { return trailRefs[index]; }
    Entity* GetOwner() const { return m_pOwner; }

private:
    Entity* m_pOwner;
    FileTexture* m_pTrailTexture = nullptr;
    float m_Width = 0.0f;
    Color m_Color{0.0f, 0.0f, 0.0f, 0.0f};
    FixedVector<TrailRef, kMaxTrails> trailRefs;
    int m_LastGameTick = -1;
};

// The exhaust trail effects one camera draws in a frame, grouped by texture: all of them
// share the texture of the first one added in the frame.
class ExhaustTrailEffectSystem {
public:
    static constexpr int kMaxEffectsPerGroup = 199;

    explicit ExhaustTrailEffectSystem(int camera = 0) : m_Camera(camera) {}

    void AddEffect(ExhaustTrailEffect* effect);
    // Draws every trail of every effect added, then nothing until effects are added again.
    void Render();
    void Clear() { m_Effects.Clear(); }
    // Every entry of an effect that goes away.
    void RemoveEffect(ExhaustTrailEffect* effect) {
        while (m_Effects.Contains(effect)) m_Effects.Remove(effect);
    }
    int GetNumEffects() const { return m_Effects.Size(); }

    // The once-per-run messages, again from the start (for tests).
    static void ResetRunWarnings();

private:
    int m_Camera;
    FixedVector<ExhaustTrailEffect*, kMaxEffectsPerGroup> m_Effects;
};

}  // namespace Zorv
