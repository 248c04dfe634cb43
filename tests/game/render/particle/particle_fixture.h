// What the particle tests share: a controller with a chosen frame and intensity, a batch of
// particles in a particle list, and reading and writing definitions through text and binary
// archive files.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "game/render/particle/particle_records.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {

class TestController : public ParticleSimulationController {
public:
    bool GetBasis(GalaxyBasis& basis) override {
        basis = frame;
        return true;
    }
    Entity* GetStar() override { return nullptr; }
    float GetIntensity() override {
        ++intensityCalls;
        return intensity;
    }

    GalaxyBasis frame;
    float intensity = 1.0f;
    int intensityCalls = 0;
};

// Particles that live as long as the batch, listed oldest first.
class ParticleBatch {
public:
    Particle& Add() {
        Particle& particle = m_Storage.emplace_back();
        list.PushBack(&particle);
        return particle;
    }
    Particle& operator[](int index) { return m_Storage[static_cast<size_t>(index)]; }

    ParticleList list;

private:
    std::deque<Particle> m_Storage;
};

// Reads and writes definitions through archive files of a temporary folder.
class DefinitionFiles {
public:
    // The text a definition writes as "ParticleSimulation", after the archive's header lines.
    std::string WriteText(ParticleSimulationDefinition& definition) {
        const std::string text = Write(definition, ArchiveType::Text);
        const size_t start = text.find("ParticleSimulation\n");
        return start == std::string::npos ? text : text.substr(start);
    }
    // The bytes a definition writes in binary form, header included.
    std::string WriteBinary(ParticleSimulationDefinition& definition) { return Write(definition, ArchiveType::Binary); }

    // Reads the object from a text body (header added) or from whole binary bytes; true when
    // the archive did not fail.
    bool ReadText(ParticleSimulationDefinition& definition, const std::string& body) {
        return Read(definition, "TXT2\nVyreArchiveVersion 194\n" + body);
    }
    bool Read(ParticleSimulationDefinition& definition, const std::string& bytes) {
        folder.WriteBytes("in.particle", bytes);
        Archive* archive = g_Core->GetFileArchiveSystem()->OpenReadArchive(folder.Wide("in.particle").c_str(), false);
        if (archive == nullptr) return false;
        archive->ReadObject(u"ParticleSimulation", definition);
        const bool read = !archive->HasFailed();
        g_Core->GetFileArchiveSystem()->CloseArchive(archive);
        return read;
    }

    TempFolder folder;

private:
    std::string Write(ParticleSimulationDefinition& definition, ArchiveType type) {
        const std::u16string path = folder.Wide("out.particle");
        Archive* archive = g_Core->GetFileArchiveSystem()->CreateWriteArchive(path.c_str(), false, type);
        EXPECT_NE(archive, nullptr);
        if (archive == nullptr) return "";
        archive->WriteObject(u"ParticleSimulation", definition);
        g_Core->GetFileArchiveSystem()->CloseArchive(archive);
        return folder.ReadBytes("out.particle");
    }
};

}  // namespace Zorv::Testing
