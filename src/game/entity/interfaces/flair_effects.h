// Flair effects: decorative particle effects an entity runs at the points of its mesh named
// "Flair-<effect>", each started after its own random delay. Every mesh an entity definition
// names has one shared flair definition, the list of its flair points, filled by the first
// entity with that mesh to set its flairs up and emptied when the last one lets go.
#pragma once

#include <memory>
#include <vector>

#include "engine/datastructures/fixed_vector.h"
#include "game/entity/interfaces/flair_effects_def.h"
#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/effect_particle_simulation.h"
#include "game/render/effect/mesh_point_effect.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

// Draws the start delays of flair effects; the flairs are presentation only, so they use the
// core's second random stream, never the simulation's.
float DrawFlairStartDelay(float largestStartDelay);

template <int N>
class FlairEffects : public MeshPointEffectCallback {
public:
    FlairEffects() = default;
    explicit FlairEffects(float largestStartDelay_) : largestStartDelay(largestStartDelay_) {}
    FlairEffects(const FlairEffects&) = delete;
    FlairEffects& operator=(const FlairEffects&) = delete;
    ~FlairEffects() { Release(); }

    // Starts the entity's flairs once it has its mesh: the first user of the definition
    // searches the mesh for its flair points; each point then gets a running record at the
    // point's place with a random start delay.
    void Setup(FlairEffectsDef<N>* definition, Entity* owner) {
        if (definition == nullptr || owner == nullptr) return;
        // Nothing from a mesh whose file is not read yet (a definition's dummy): the flair
        // points are searched once for every entity of the definition.
        const IMesh* meshPart = owner->GetIMeshPtr();
        const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
        if (!IsMeshRead(mesh)) return;
        def = definition;
        if (def->setupReferenceCount == 0) {
            ZV_ASSERT_MSG(def->effectDefs.Size() == 0, u"def->effectDefs.Size() == 0");
            def->effectDefs.Clear();
            MeshPointEffect::FindMeshPointEffects(owner, u"Flair", u"Flair-", N, *this);
        }
        ++def->setupReferenceCount;
        ZV_ASSERT_MSG(refs.empty(), u"refs.Size() == 0");
        refs.clear();
        for (int i = 0; i < def->effectDefs.Size(); ++i) {
            auto ref = std::make_unique<EffectParticleSimulation>();
            ref->m_pEntity = owner;
            ref->m_NeedsToBeKeptAlive = true;
            const int pointIndex = def->effectDefs[i].meshPointIndex;
            ZV_ASSERT_MSG(pointIndex >= 0, u"meshPointIndex >= 0");
            if (mesh != nullptr && pointIndex >= 0) {
                const Mesh::Point& point = mesh->GetData().GetPoint(pointIndex);
                ref->m_EntityOffset = GalaxyPositionOffset(0, point.Position);
                ref->m_Orientation = GalaxyOrientation(0, point.Orientation);
            }
            startDelays.push_back(DrawFlairStartDelay(largestStartDelay));
            refs.push_back(std::move(ref));
        }
    }

    // Starts each flair once its delay has passed and keeps it running; called each frame the
    // entity's mesh is drawn.
    void KeepAlive() {
        if (def == nullptr) return;
        for (size_t i = 0; i < refs.size() && static_cast<int>(i) < def->effectDefs.Size(); ++i) {
            refs[i]->KeepAlive(def->effectDefs[static_cast<int>(i)].effect, startDelays[i]);
        }
    }

    // Stops every running flair.
    void ReleaseEffects() {
        for (auto& ref : refs) {
            if (ref->IsRunning()) ref->Stop();
        }
        refs.clear();
        startDelays.clear();
    }

    // Stops the flairs and gives the shared definition up; the last user empties it, so the
    // next setup searches the mesh again.
    void Release() {
        ReleaseEffects();
        if (def == nullptr) return;
        --def->setupReferenceCount;
        ZV_ASSERT_MSG(def->setupReferenceCount >= 0, u"def->setupReferenceCount >= 0");
        if (def->setupReferenceCount <= 0) {
            def->setupReferenceCount = 0;
            def->effectDefs.Clear();
        }
        def = nullptr;
    }

    // One flair point found in the mesh: appended to the shared definition.
    void OnMeshPointEffect(int meshPointIndex, const Char* text) override {
        if (def == nullptr) return;
        typename FlairEffectsDef<N>::FlairPoint point;
        point.meshPointIndex = meshPointIndex;
        point.effect.SetName(text);
        def->effectDefs.Add(point);
    }

    const FlairEffectsDef<N>* GetDefinition() const { return def; }
    int GetNumRefs() const { return static_cast<int>(refs.size()); }
    const EffectParticleSimulation& GetRef(int i) const { return *refs[static_cast<size_t>(i)]; }
    float GetStartDelay(int i) const { return startDelays[static_cast<size_t>(i)]; }

    float largestStartDelay = 10.0f;

private:
    FlairEffectsDef<N>* def = nullptr;
    std::vector<std::unique_ptr<EffectParticleSimulation>> refs;
    std::vector<float> startDelays;
};

}  // namespace Zorv
