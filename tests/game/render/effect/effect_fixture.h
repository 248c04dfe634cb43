// What the effect tests share: the particle tests' data folder, cache and simulation system,
// a fake clock for real and game time, a device-free scene with camera 0 enabled, a galaxy for
// the test entities, and the effect lists emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/mesh/mesh.h"
#include "game/galaxy/galaxy.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_fixture.h"
#include "game/render/particle/particle_runtime_fixture.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/render/particle/particle_simulation_system.h"
#include "support/effect_test_entity.h"
#include "support/fake_clock.h"
#include "support/fake_render_scene.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

class EffectTest : public ParticleRuntimeTest {
protected:
    void TearDown() override {
        g_EffectSystem->ReleaseAllEffects();
        ParticleRuntimeTest::TearDown();
    }

    // A definition of one point emitter written as "Particle/<name>.particle".
    ParticleSimulationDefinitionRef& Define(const std::string& name, bool infinite = true, float lifeTime = 10.0f) {
        ParticleSimulationDefinition definition;
        definition.SetHasInfiniteLifeTime(infinite);
        definition.SetTotalLifeTime(lifeTime);
        ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
        emitter->m_EmitRate = 20.0f;
        emitter->m_ParticleLifeTime = 100.0f;
        files.folder.WriteBytes("Particle/" + name + ".particle",
                                "TXT2\nVyreArchiveVersion 194\n" + files.WriteText(definition));
        return refs.emplace_back(StringConvert::FromUtf8(name).c_str());
    }
    // A test entity in the galaxy, seen by camera 0 close by.
    EffectTestEntity& NewEntity() {
        EffectTestEntity& entity = entities.emplace_back();
        entity.SetGalaxy(&galaxy);
        entity.SetEntityID(static_cast<int>(entities.size()));
        entity.SeenAt(10.0f);
        return entity;
    }
    // A loaded mesh with the named points (at x = 1, 2, ... along the x axis, unturned) and
    // the given vertices (position, normal).
    Mesh& LoadMesh(const std::vector<std::string>& pointNames,
                   const std::vector<std::pair<Vector3, Vector3>>& vertices = {}) {
        auto f = [](float v) { return std::to_string(v); };
        auto vec = [&](const Vector3& v) { return "[ " + f(v.x) + " " + f(v.y) + " " + f(v.z) + " ]"; };
        std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n";
        t += "\tBoundingRadius 5.000000\n\tMaxBoundingExtents [ 1.0 1.0 1.0 ]\n\tMinBoundingExtents [ -1.0 -1.0 -1.0 ]\n";
        t += "\tNumMaterials 0\n\tNumPoints " + std::to_string(pointNames.size()) + "\n";
        for (size_t i = 0; i < pointNames.size(); ++i) {
            t += "\tPoint\n\t\tDataString \"" + pointNames[i] + "\"\n\t\tPosition " +
                 vec(Vector3(static_cast<float>(i + 1), 0.0f, 0.0f)) + "\n";
            t += "\t\tOrientation\n\t\t\t[ 1.0 0.0 0.0 ]\n\t\t\t[ 0.0 1.0 0.0 ]\n\t\t\t[ 0.0 0.0 1.0 ]\n";
        }
        t += "\tNumVertices " + std::to_string(vertices.size()) + "\n";
        for (const auto& v : vertices) {
            t += "\tVertex\n\t\tPosition " + vec(v.first) + "\n\t\tNormal " + vec(v.second) + "\n";
            t += "\t\tTangent [ 0.0 0.0 0.0 ]\n\t\tColor 0\n\t\tU0 0.0\n\t\tV0 0.0\n\t\tU1 0.0\n\t\tV1 0.0\n";
        }
        t += "\tNumTriangles 0\n";
        for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
            t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
        }
        const std::string name = "mesh" + std::to_string(meshes.size()) + ".mesh";
        files.folder.WriteBytes(name, t);
        Mesh& mesh = meshes.emplace_back(MeshCreationParams());
        mesh.GetData().LoadFromFile(files.folder.Wide(name).c_str());
        EXPECT_TRUE(mesh.GetData().IsLoaded());
        return mesh;
    }

    // One frame: the effect lists by dt of game time, then the particles.
    void Frame(float dt) {
        g_EffectSystem->Update(dt);
        g_EffectSystem->Render();
        if (dt > 0.0f) g_ParticleSimulationSystem->AddUpdateTime(0);
        g_ParticleSimulationSystem->Update();
    }

    ScopedFakeTime time;
    FakeRenderScene scene;
    Galaxy galaxy;
    std::deque<Mesh> meshes;
    std::deque<EffectTestEntity> entities;
    std::deque<ParticleSimulationDefinitionRef> refs;
};

}  // namespace Zorv::Testing
