// The build effects of a ship factory (a starbase or a ship-factory module): while the factory
// works on a request, particle effects play at its mesh's "Build-<effect>" points, and the
// scene draws the ship being built at its "ShipBuild" point. Presentation only: never read by
// the simulation, never saved, no checksum. Each factory definition holds one shared list of
// its build points, collected from the first loaded mesh.
#pragma once

#include <memory>
#include <vector>

#include "engine/datastructures/fixed_vector.h"
#include "game/entity/support/attached_effect_link.h"
#include "game/render/effect/mesh_point_effect.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

class AttachedEffect;
class Entity;
class ShipRequest;

class IBuildEffectHolderDef {
public:
    static constexpr int kMaxEffects = 10;
    struct EffectDef {
        int meshPointIndex = -1;
        ParticleSimulationDefinitionRef particleSimulation;
    };

    bool areEffectDefsFound = false;
    FixedVector<EffectDef, kMaxEffects> effectDefs;
};

class IBuildEffectHolder : public MeshPointEffectCallback {
public:
    // The link from one running build effect back to its holder's slot.
    using BuildEffectRef = AttachedEffectLink;

    IBuildEffectHolder(Entity* owner, IBuildEffectHolderDef* def);
    virtual ~IBuildEffectHolder();
    IBuildEffectHolder(const IBuildEffectHolder&) = delete;
    IBuildEffectHolder& operator=(const IBuildEffectHolder&) = delete;

    // After the owner's mesh was bound: the first holder of the definition with a loaded mesh
    // collects the build points; one empty reference per point; the "ShipBuild" point.
    void SetupEffects();
    void OnMeshPointEffect(int meshPointIndex, const Char* text) override;
    // The request the factory builds now; null lets every running effect go.
    void SetCurrentBuildRequest(const ShipRequest* request);
    // Each frame the owner's mesh is drawn: starts missing effects and keeps the others alive
    // (a titan's no longer once its construction stands at its owner's research cap).
    void UpdateEffects();
    void StartEffect(int index);
    // Whether the running effects are kept alive this frame: while a request is current and,
    // for a titan, its construction stands below its owner's research cap.
    bool AreEffectsKeptAlive() const;
    // Before the owner's mesh is unbound: the references and the definition's list are emptied
    // so that the next mesh's points are collected; running effects end by themselves.
    void EmptyEffects();

    int GetEffectCount() const { return static_cast<int>(references.size()); }
    const BuildEffectRef& GetReference(int index) const { return *references[static_cast<size_t>(index)]; }

    Entity* owner;
    IBuildEffectHolderDef* def;
    int shipBuildMeshPointIndex = -1;
    const ShipRequest* currentBuildRequest = nullptr;

private:
    std::vector<std::unique_ptr<BuildEffectRef>> references;
};

}  // namespace Zorv
