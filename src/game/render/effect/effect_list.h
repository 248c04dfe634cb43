// One pooled list of effects of one kind: a pool of MaxNum effects, the live ones in creation
// order (oldest first), and the statistics counters. The list creates effects (evicting the
// oldest when full), counts their start delays down, starts the due ones, runs each kind's
// update and render steps, removes the finished ones, and releases the effects of an entity.
//
// T supplies the kind's part of the work:
//   using Params;                                  the creation record
//   static constexpr bool kHasVisibilityTest;
//   static bool IsVisibleInCamera(const Params&, int camera);
//   void Initialize(EffectParent* parent, const Params&);
//   void UpdateStep(float dt);                      started effects without a parent
//   bool IsDone() const;                            the removal rule of a started effect
//   void RenderStep();                              started effects that stay
//   bool RefersTo(const Entity* entity) const;      released with that entity
#pragma once

#include <cstdint>

#include "engine/datastructures/list.h"
#include "engine/datastructures/pool.h"
#include "engine/debug/assert.h"
#include "game/render/effect/effect_bases.h"
#include "game/render/render_scene.h"

namespace Zorv {

class Entity;

template <class T, int MaxNum, class Tag>
class EffectList {
public:
    using Params = typename T::Params;
    using EffectPointerList = List<T*, ListNodeFactory_Pool<T*, MaxNum, Tag, 0>>;
    static constexpr int kMaxNum = MaxNum;

    // onlyCreateVisible is the effect system's switch for the lists with a visibility test.
    explicit EffectList(const bool* onlyCreateVisible = nullptr)
        : m_Pool(sizeof(T), static_cast<uint32_t>(MaxNum)), m_pOnlyCreateVisible(onlyCreateVisible) {
        m_Pool.SetCanExceedMaxNumElements(false);
    }
    ~EffectList() {
        ZV_ASSERT_MSG(m_Effects.Size() == 0, u"m_Effects.Size() == 0");
        ReleaseAll();
    }
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // The new effect, or null when no enabled camera (or none that sees it, for a list with a
    // visibility test) would show it; a refusal changes nothing.
    T* CreateEffect(EffectParent* parent, const Params& params, float startDelay) {
        const IRenderScene* scene = g_RenderScene;
        if (scene == nullptr || scene->GetNumEnabledCameras() == 0) return nullptr;
        if constexpr (T::kHasVisibilityTest) {
            if (m_pOnlyCreateVisible == nullptr || *m_pOnlyCreateVisible) {
                bool seen = false;
                for (int i = 0; i < scene->GetNumEnabledCameras() && !seen; ++i) {
                    seen = T::IsVisibleInCamera(params, scene->GetEnabledCamera(i));
                }
                if (!seen) return nullptr;
            }
        }
        if (m_Effects.Size() >= MaxNum) {
            Destroy(m_Effects.Begin());
            ++m_DeletedCount;
        }
        T* effect = m_Pool.template New<T>();
        m_Effects.PushBack(effect);
        effect->SetStartDelay(startDelay);
        effect->Initialize(parent, params);
        if (m_Effects.Size() > m_HighWaterCount) m_HighWaterCount = m_Effects.Size();
        return effect;
    }

    // Counts the start delays of the effects without a parent down and runs the update step
    // of the started ones.
    void Update(float dt) {
        for (T* effect : m_Effects) {
            if (effect->m_pParent != nullptr) continue;
            effect->startDelay -= dt;
            if (effect->started) effect->UpdateStep(dt);
        }
    }

    // Starts the due effects, removes the finished ones and runs the render step of the rest.
    void Render() {
        for (auto it = m_Effects.Begin(); it != m_Effects.End();) {
            T* effect = *it;
            if (effect->m_pParent == nullptr && !effect->started && !effect->finished && effect->startDelay <= 0.0f) {
                effect->Start();
                effect->started = true;
            }
            if (effect->started) {
                if (effect->IsDone()) {
                    it = Destroy(it);
                    continue;
                }
                effect->RenderStep();
            }
            ++it;
        }
    }

    void ReleaseEffectsOf(const Entity* entity) {
        for (auto it = m_Effects.Begin(); it != m_Effects.End();) {
            if ((*it)->RefersTo(entity)) {
                it = Destroy(it);
            } else {
                ++it;
            }
        }
    }

    void ReleaseAll() {
        while (!m_Effects.IsEmpty()) Destroy(m_Effects.Begin());
    }

    int GetCount() const { return m_Effects.Size(); }
    int GetDeletedCount() const { return m_DeletedCount; }
    int GetHighWaterCount() const { return m_HighWaterCount; }
    // The pool's storage and the list object itself, in bytes.
    uint32_t GetMemory() const {
        return m_Pool.GetElementSize() * static_cast<uint32_t>(MaxNum) + static_cast<uint32_t>(sizeof(*this));
    }
    const EffectPointerList& GetEffects() const { return m_Effects; }

private:
    typename EffectPointerList::Iterator Destroy(typename EffectPointerList::Iterator it) {
        T* effect = *it;
        // Off the list first: the effect's destructor may tell holders that look at the list.
        auto next = m_Effects.Erase(it);
        m_Pool.Delete(effect);
        return next;
    }

    Pool m_Pool;
    EffectPointerList m_Effects;
    int m_DeletedCount = 0;
    int m_HighWaterCount = 0;
    const bool* m_pOnlyCreateVisible;
};

}  // namespace Zorv
