// The particle renderer: grouping at registration, billboard corners and axes, and which
// particles a frame draws.
#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/render/particle/particle_renderer.h"
#include "particle_runtime_fixture.h"
#include "support/expect_near.h"

namespace Zorv {
namespace {

using Testing::PlacingController;
using Testing::ParticleRuntimeTest;
using Testing::ReportRecorder;

// Stand-ins for textures: the renderer only compares their addresses while grouping.
FileTexture* FakeTexture(int index) {
    // Static storage gives a fixed, distinct address for each index from 0 to 7, so asking again
    // for index 3 yields the same key. The pointers must not be followed, as no texture lives
    // there.
    static char storage[8];
    return reinterpret_cast<FileTexture*>(&storage[index]);
}

// The renderer is handed the addresses of the records. Members are destroyed in reverse order, so
// it goes before the records, and those before the definition that holds their emitters.
class ParticleRendererGroupingTest : public testing::Test {
protected:
    // A record of an emitter with the pipeline effect and the two texture keys.
    EmitterParticles& Record(int pipelineEffect, int texture0, int texture1) {
        ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
        emitter->m_PipelineEffectID = pipelineEffect;
        emitter->m_Textures[0] = FakeTexture(texture0);
        emitter->m_Textures[1] = FakeTexture(texture1);
        // The tests keep several of these references at once, so adding a record must not move the
        // earlier ones.
        EmitterParticles& record = *records.Add();
        record.m_pEmitter = emitter;
        return record;
    }
    // The keys are cleared while the definition still exists, so that nothing in its destruction
    // can follow an address without a texture.
    void TearDown() override {
        for (ParticleEmitter* emitter : definition.GetEmitters()) {
            emitter->m_Textures[0] = nullptr;
            emitter->m_Textures[1] = nullptr;
        }
    }

    ParticleSimulationDefinition definition;
    FixedVector<EmitterParticles, 32> records;
    ParticleRenderer renderer;
};

// Records a and b share effect 6 and textures (1, 2), c differs in the first texture and d in the
// effect. That makes two pipeline entries, the first with groups of two records and one.
TEST_F(ParticleRendererGroupingTest, RecordsGroupByPipelineEffectAndTexturePair) {
    EmitterParticles& a = Record(6, 1, 2);
    EmitterParticles& b = Record(6, 1, 2);
    EmitterParticles& c = Record(6, 3, 2);
    EmitterParticles& d = Record(9, 1, 2);
    for (EmitterParticles* r : {&a, &b, &c, &d}) renderer.AddEmitterParticles(r);
    ASSERT_EQ(renderer.GetNumPipelineEntries(), 2);
    // The reference is used across the removals below, which works because a pipeline entry is
    // kept when its groups go.
    const auto& additive = renderer.GetPipelineEntry(0);
    EXPECT_EQ(additive.pipelineEffectId, 6);
    ASSERT_EQ(additive.textures.Size(), 2);
    EXPECT_EQ(additive.textures[0]->records.Size(), 2);
    // The group stores base class pointers, so the key is converted before the addresses are
    // compared.
    EXPECT_EQ(additive.textures[1]->texture0, static_cast<Texture*>(FakeTexture(3)));

    // Removing the only record of the first group removes the group; the later group moves
    // up. The pipeline entry stays even when it empties.
    renderer.RemoveEmitterParticles(&a);
    renderer.RemoveEmitterParticles(&b);
    // Removing a left b in the group; only the removal of b emptied it. Group 0 is now the one
    // that c opened.
    ASSERT_EQ(additive.textures.Size(), 1);
    EXPECT_EQ(additive.textures[0]->texture0, static_cast<Texture*>(FakeTexture(3)));
    renderer.RemoveEmitterParticles(&c);
    renderer.RemoveEmitterParticles(&d);
    EXPECT_EQ(renderer.GetNumPipelineEntries(), 2);
    EXPECT_EQ(renderer.GetPipelineEntry(1).textures.Size(), 0);
}

// The search can fail at two levels. Record b has a matching group but is not in it, while the
// other record's effect 4 has no pipeline entry at all; each gives its own assert.
TEST_F(ParticleRendererGroupingTest, RemovingWhatWasNeverAddedIsReported) {
    EmitterParticles& a = Record(6, 1, 2);
    EmitterParticles& b = Record(6, 1, 2);
    EmitterParticles& other = Record(4, 1, 2);
    renderer.AddEmitterParticles(&a);
    ReportRecorder reports;
    renderer.RemoveEmitterParticles(&b);
    renderer.RemoveEmitterParticles(&other);
    EXPECT_EQ(reports.CountAsserts(u"foundEmitter"), 1);
    EXPECT_EQ(reports.CountAsserts(
                  u"iInfoPerPipelineEffectID != m_billboardParticleInfoPerPipelineEffectIDVector.End()"),
              1);
    // A failed removal has to leave the registered record a where it is.
    EXPECT_EQ(renderer.GetPipelineEntry(0).textures[0]->records.Size(), 1);
    renderer.RemoveEmitterParticles(&a);
}

// ComputeBillboard is static, so one particle, its record and a camera are enough, without a
// renderer or a running simulation.
class ParticleBillboardTest : public testing::Test {
protected:
    ParticleBillboardTest() {
        emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
        // With the anchor in the centre, a width of 2 and a height of 1 reach 1 and 0.5 to either
        // side.
        emitter->SetBillboardAnchor(Billboard::Centre);
        // Tests start with a free particle, whose position and orientation are used without the
        // simulation's transform.
        emitter->m_AreParticlesAttached = false;
        record.m_pEmitter = emitter;
        record.m_pSimulation = &simulation;
        particle.m_Width = 2.0f;
        particle.m_Height = 1.0f;
        particle.m_Position.SectorPosition = {10.0f, 20.0f, 30.0f};
    }

    ParticleSimulationDefinition definition;
    ParticleEmitter* emitter;
    ParticleSimulation simulation;
    EmitterParticles record;
    Particle particle;
    ParticleRenderer::Camera camera;
};

// The centre is relative to the camera: (10, 20, 30) minus (10, 20, 20) is (0, 0, 10). The corners
// are offsets from that centre and do not contain it. They run from upper left to upper right,
// lower right and lower left.
TEST_F(ParticleBillboardTest, ACameraFacingParticleSpansItsSizeInCameraAxes) {
    camera.position.SectorPosition = {10.0f, 20.0f, 20.0f};
    Vector3 corners[4];
    Vector3 centre;
    ASSERT_TRUE(ParticleRenderer::ComputeBillboard(particle, record, camera, corners, centre));
    Testing::ExpectNear(centre, Vector3(0.0f, 0.0f, 10.0f));
    Testing::ExpectNear(corners[0], Vector3(-1.0f, 0.5f, 0.0f));
    Testing::ExpectNear(corners[1], Vector3(1.0f, 0.5f, 0.0f));
    Testing::ExpectNear(corners[2], Vector3(1.0f, -0.5f, 0.0f));
    Testing::ExpectNear(corners[3], Vector3(-1.0f, -0.5f, 0.0f));
}

// Facing 1 takes row 2 of the orientation as the long axis, and its length as a stretch factor:
// tripling the row triples the side between corners 0 and 3.
TEST_F(ParticleBillboardTest, AnAxialParticleIsAsTallAsItsOrientationsThirdRow) {
    emitter->m_ParticleFacing = 1;
    camera.orientation = Matrix33::Identity();
    particle.m_Orientation.SetRow(2, {0.0f, 1.0f, 0.0f});
    Vector3 unit[4];
    Vector3 centre;
    ASSERT_TRUE(ParticleRenderer::ComputeBillboard(particle, record, camera, unit, centre));
    // With this row the matrix is no longer a pure rotation, so code on this path must not
    // normalise the row.
    particle.m_Orientation.SetRow(2, {0.0f, 3.0f, 0.0f});
    Vector3 tall[4];
    ASSERT_TRUE(ParticleRenderer::ComputeBillboard(particle, record, camera, tall, centre));
    EXPECT_NEAR((tall[0] - tall[3]).GetLength(), 3.0f * (unit[0] - unit[3]).GetLength(), 1.0e-4f);
    // Without this check a billboard of no height would pass, since zero is also three times zero.
    EXPECT_GT((unit[0] - unit[3]).GetLength(), 0.0f);
}

// An attached particle's axis is stored in the simulation's own frame, so the render basis has to
// be applied when it is drawn.
TEST_F(ParticleBillboardTest, AttachedAxialParticlesTurnWithTheirSimulation) {
    emitter->m_ParticleFacing = 1;
    emitter->m_AreParticlesAttached = true;
    particle.m_Orientation = Matrix33::Identity();
    particle.m_Position = GalaxyPosition();
    Vector3 straight[4];
    Vector3 centre;
    ASSERT_TRUE(ParticleRenderer::ComputeBillboard(particle, record, camera, straight, centre));
    // A quarter turn about x carries the particle's third row (0, 0, 1) to another direction.
    simulation.m_RenderBasis.Rot.SetRotationAxisAngle({1.0f, 0.0f, 0.0f}, 1.5707964f);
    Vector3 turned[4];
    ASSERT_TRUE(ParticleRenderer::ComputeBillboard(particle, record, camera, turned, centre));
    // This shows that the basis is used, but does not pin down the direction of the turn.
    EXPECT_GT((turned[0] - straight[0]).GetLength(), 0.1f);
}

// The result has to be tested before the corners are read, because a facing without a rule yields
// no billboard.
TEST_F(ParticleBillboardTest, AnUnknownFacingIsReportedAndDrawsNothing) {
    emitter->m_ParticleFacing = 5;
    Vector3 corners[4];
    Vector3 centre;
    ReportRecorder reports;
    EXPECT_FALSE(ParticleRenderer::ComputeBillboard(particle, record, camera, corners, centre));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

// These tests go through the global simulation system and renderer, which the base fixture sets up
// and shuts down around each test.
class ParticleRendererFrameTest : public ParticleRuntimeTest {};

// One definition has a billboard emitter and a mesh emitter, and the draw counts are compared with
// the controller giving a basis and then refusing one.
TEST_F(ParticleRendererFrameTest, AnUnplacedSimulationDrawsOnlyItsMeshParticles) {
    auto ref = Define("Mixed", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetHasInfiniteLifeTime(true);
        // At 20 particles a second, one step of 0.05 seconds emits exactly one particle. The long
        // life time keeps it alive to the end of the test.
        e.m_EmitRate = 20.0f;
        e.m_ParticleLifeTime = 100.0f;
        e.m_PipelineEffectID = PipelineEffectID::Particle_Additive;
        ParticleEmitter* meshEmitter = d.CreateEmitter(ParticleEmitter::Type::Point);
        meshEmitter->m_EmitRate = 20.0f;
        meshEmitter->m_ParticleLifeTime = 100.0f;
        meshEmitter->m_PipelineEffectID = PipelineEffectID::Particle_Mesh;
    });
    ParticleSimulationDefinition* definition = ref.GetDefinition();
    ASSERT_NE(definition, nullptr);
    Mesh mesh{MeshCreationParams()};
    // The mesh is set on the loaded definition, as the file written by Define carries no mesh
    // object.
    definition->GetEmitter(1)->m_pMesh = &mesh;

    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    ASSERT_NE(controller.m_pParticleSimulation, nullptr);
    const ParticleRenderer::Camera camera;
    // Not yet updated (age 0): not placed for drawing.
    g_ParticleSimulationSystem->UpdateRenderTransforms(camera.position);
    EXPECT_FALSE(controller.m_pParticleSimulation->m_HasRenderTransform);

    // The single step gives both emitters one particle. No later step follows, so the counts below
    // change through placement alone.
    Step();
    g_ParticleSimulationSystem->UpdateRenderTransforms(camera.position);
    EXPECT_EQ(g_ParticleRenderer->RenderMeshParticles(camera), 1);
    EXPECT_EQ(g_ParticleRenderer->RenderBillboardParticles(camera), 1);

    // GetBasis now returns false. The billboard disappears from the frame although its particle
    // still lives, while the mesh particle is drawn as before.
    controller.placed = false;
    g_ParticleSimulationSystem->UpdateRenderTransforms(camera.position);
    EXPECT_EQ(g_ParticleRenderer->RenderMeshParticles(camera), 1);
    EXPECT_EQ(g_ParticleRenderer->RenderBillboardParticles(camera), 0);

    g_ParticleSimulationSystem->ReleaseSimulation(&controller);
    // The definition stays in the cache until TearDown, but the mesh is a local object, so the
    // pointer is cleared before the mesh goes out of scope.
    definition->GetEmitter(1)->m_pMesh = nullptr;
    // Releasing the simulation also has to take its records out of the renderer, which would
    // otherwise keep pointers to them.
    EXPECT_TRUE(g_ParticleRenderer->GetMeshRecords().IsEmpty());
}

}  // namespace
}  // namespace Zorv
