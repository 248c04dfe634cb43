// What the run-time particle tests share: a particle data folder that the data-file search
// finds, the definition cache and the simulation system set up around each test, and small
// definitions written into that folder by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "game/render/particle/particle_emitter.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/render/particle/particle_simulation_system.h"
#include "particle_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

// A controller that can be told to place its simulation or not, and counts the calls.
class PlacingController : public ParticleSimulationController {
public:
    ~PlacingController() override {
        if (m_pParticleSimulation != nullptr && g_ParticleSimulationSystem != nullptr) {
            g_ParticleSimulationSystem->ReleaseSimulation(this);
        }
    }
    bool GetBasis(GalaxyBasis& basis) override {
        ++basisCalls;
        basis = frame;
        return placed;
    }
    Entity* GetStar() override { return nullptr; }
    void CheckIsFinished(bool& finished) override {
        if (finish) finished = true;
    }

    GalaxyBasis frame;
    bool placed = true;
    bool finish = false;
    int basisCalls = 0;
};

class ParticleRuntimeTest : public testing::Test {
protected:
    void SetUp() override {
        DataFileSystem* data = g_Core->GetDataFileSystem();
        savedFolders = data->GetDataFolders();
        data->GetDataFolders().Clear();
        data->GetDataFolders().Add(FixedString<260>(files.folder.Wide().c_str()));
        g_Settings->SetDefaults(0);
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        g_ParticleSimulationDefinitionSystem->Setup();
        g_ParticleSimulationSystem->Setup();
    }
    void TearDown() override {
        g_ParticleSimulationSystem->Shutdown();
        g_ParticleSimulationDefinitionSystem->Shutdown();
        g_Core->GetDataFileSystem()->GetDataFolders() = savedFolders;
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(settingsWereSetUp);
    }

    // Writes the definition as "Particle/<name>.particle" in the text form.
    void WriteDefinition(const std::string& name, ParticleSimulationDefinition& definition) {
        files.folder.WriteBytes("Particle/" + name + ".particle",
                                "TXT2\nVyreArchiveVersion 194\n" + files.WriteText(definition));
        // As a changed file on disk would: the data-file index answers afresh.
        g_Core->GetDataFileSystem()->RefreshIndex();
    }
    // A definition of one point emitter, with the emitter for the caller to tune.
    ParticleEmitter& OneEmitter(ParticleSimulationDefinition& definition) {
        return *definition.CreateEmitter(ParticleEmitter::Type::Point);
    }
    // Writes a one-emitter definition after tune has set it up, and returns its reference.
    template <class Tune>
    ParticleSimulationDefinitionRef Define(const std::string& name, Tune tune) {
        ParticleSimulationDefinition definition;
        ParticleEmitter& emitter = OneEmitter(definition);
        tune(definition, emitter);
        WriteDefinition(name, definition);
        return ParticleSimulationDefinitionRef(StringConvert::FromUtf8(name).c_str());
    }
    // One update after one fifth tick: 0.05 seconds of game time.
    static void Step() {
        g_ParticleSimulationSystem->AddUpdateTime(0);
        g_ParticleSimulationSystem->Update();
    }

    DefinitionFiles files;
    DataFileSystem::FolderList savedFolders;
    bool settingsWereSetUp = false;
};

}  // namespace Zorv::Testing
