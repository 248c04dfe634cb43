// The particle simulation system's frame: the mean wall time of one update of 2000 running
// simulations holding about 7000 particles (the particle pool's default size), with the
// emission, ageing and motion of every particle. The target is under 2 ms per frame in an
// optimised build, with no allocation once the pools are reserved.
//
//   bench_particle_update [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/render/particle/particle_simulation_system.h"
#include "remaker/startup.h"

using namespace Zorv;

namespace {

// Supplies the least a simulation needs from its owner, a default basis that does not change and
// no star, so the frames measured do almost no work outside the particle system.
class StillController : public ParticleSimulationController {
public:
    ~StillController() override {
        // The pointer is tested first, so a controller that has no simulation at its end asks
        // nothing of the system. The release goes through the global system, which must therefore
        // outlive every controller.
        if (m_pParticleSimulation != nullptr) g_ParticleSimulationSystem->ReleaseSimulation(this);
    }
    bool GetBasis(GalaxyBasis& basis) override {
        basis = GalaxyBasis();
        return true;
    }
    Entity* GetStar() override { return nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    StartUpGlobals();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "remaker-bench-particles";
    std::filesystem::create_directories(folder / "Particle");
    {
        ParticleSimulationDefinition definition;
        // Without an end to their life the simulations keep emitting through all the frames,
        // however many are asked for.
        definition.SetHasInfiniteLifeTime(true);
        ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
        // Rate times life time gives 20 * 0.2 = 4 living particles per simulation, or 8000 wanted
        // by 2000 simulations. That is a little over the 7000 or so of the pool, so the pool stays
        // about full.
        emitter->m_EmitRate = 20.0f;
        emitter->m_ParticleLifeTime = 0.2f;
        emitter->m_ParticleMinStartLinearSpeed = 10.0f;
        emitter->m_ParticleMaxStartLinearSpeed = 20.0f;
        const std::u16string path = StringConvert::FromUtf8((folder / "Particle" / "Bench.particle").string());
        Archive* archive = g_Core->GetFileArchiveSystem()->CreateWriteArchive(path.c_str(), false, ArchiveType::Binary);
        if (archive == nullptr) return 1;
        archive->WriteObject(u"ParticleSimulation", definition);
        // Closed before the particle systems are set up, so that whoever loads the definition
        // finds a complete file.
        g_Core->GetFileArchiveSystem()->CloseArchive(archive);
    }
    g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(StringConvert::FromUtf8(folder.string()).c_str()));
    g_Settings->SetIsSetup(true);
    g_ParticleSimulationDefinitionSystem->Setup();
    g_ParticleSimulationSystem->Setup();

    const ParticleSimulationDefinitionRef reference(u"Bench");
    std::vector<std::unique_ptr<StillController>> controllers;
    for (int i = 0; i < 2000; ++i) {
        // Each controller is allocated on its own because the system is handed its raw pointer:
        // the vector may grow and move its elements, but the controllers stay where they are.
        controllers.push_back(std::make_unique<StillController>());
        g_ParticleSimulationSystem->CreateSimulation(reference, controllers.back().get());
    }
    // Ten frames run before the clock starts, so the one-time work of the first updates does not
    // weigh on the mean.
    for (int i = 0; i < 10; ++i) {
        g_ParticleSimulationSystem->AddUpdateTime(0);
        g_ParticleSimulationSystem->Update();
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        g_ParticleSimulationSystem->AddUpdateTime(0);
        g_ParticleSimulationSystem->Update();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    std::printf("particle update: %.3f ms per frame, %u particles, %d simulations\n", ms,
                g_ParticleSimulationSystem->GetParticlesInUse(), g_ParticleSimulationSystem->GetNumActiveSimulations());
    // The controllers go first, since their destructors call the simulation system. The systems
    // then shut down in the reverse order of their setup.
    controllers.clear();
    g_ParticleSimulationSystem->Shutdown();
    g_ParticleSimulationDefinitionSystem->Shutdown();
    std::filesystem::remove_all(folder);
    ShutDownGlobals();
    return 0;
}
