// Draws every live particle of every running simulation once per frame for the scene
// camera. Each emitter record of a running simulation registers here when its simulation is
// made and leaves when it goes. Emitters with a mesh draw one mesh per particle; the others
// draw billboards, grouped at registration by pipeline effect and texture pair so that each
// group is one run of 3D-primitive rectangles.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"
#include "game/render/particle/particle_records.h"

namespace Zorv {

class Texture;

// Separates the renderer's record lists' node pool from the other pooled lists.
struct EmitterParticlesConst {};
using EmitterParticlesList =
    List<EmitterParticles*, ListNodeFactory_Pool<EmitterParticles*, 76800, EmitterParticlesConst, true>>;

class ParticleRenderer {
public:
    struct BillboardParticleInfoPerTexture {
        Texture* texture0 = nullptr;
        Texture* texture1 = nullptr;
        EmitterParticlesList records;
    };
    struct BillboardParticleInfoPerPipelineEffectID {
        int pipelineEffectId = -1;
        // Entries in order of first use; an emptied one is removed, the rest keep their order.
        DynamicVector<BillboardParticleInfoPerTexture*> textures;
    };

    // What the scene camera gives a frame: its galaxy position and its orientation (rows:
    // right, up, view direction).
    struct Camera {
        GalaxyPosition position;
        Matrix33 orientation = Matrix33::Identity();
    };

    // Sees every particle drawn, mesh or billboard, with the galaxy position it was drawn at,
    // so that what a frame shows can be checked without a device.
    class IRecorder {
    public:
        virtual void OnDrawParticle(const EmitterParticles& record, const GalaxyPosition& position) = 0;

    protected:
        ~IRecorder() = default;
    };

    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    void AddEmitterParticles(EmitterParticles* record);
    void RemoveEmitterParticles(EmitterParticles* record);

    // Both return the number of particles they drew.
    int RenderMeshParticles(const Camera& camera);
    int RenderBillboardParticles(const Camera& camera);

    // The four corners of a billboard particle relative to its centre, and that centre
    // relative to the camera. False for a facing value the renderer does not know.
    static bool ComputeBillboard(const Particle& particle, const EmitterParticles& record, const Camera& camera,
                                 Vector3 corners[4], Vector3& centre);

    int GetNumPipelineEntries() const { return m_PipelineEntries.Size(); }
    const BillboardParticleInfoPerPipelineEffectID& GetPipelineEntry(int index) const {
        return *m_PipelineEntries[index];
    }
    const EmitterParticlesList& GetMeshRecords() const { return m_MeshRecords; }
    // Installs a recorder (null for none); returns the one installed before.
    IRecorder* SetRecorder(IRecorder* recorder) {
        IRecorder* previous = m_pRecorder;
        m_pRecorder = recorder;
        return previous;
    }

private:
    DynamicVector<BillboardParticleInfoPerPipelineEffectID*> m_PipelineEntries;
    EmitterParticlesList m_MeshRecords;
    IRecorder* m_pRecorder = nullptr;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern ParticleRenderer* g_ParticleRenderer;

}  // namespace Zorv
