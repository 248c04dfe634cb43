// One particle effect: how long a simulation of it runs, the emitters that create its
// particles and the affectors that change them. Stored as the one object
// "ParticleSimulation" of a ".particle" file.
#pragma once

#include <string>
#include <unordered_map>
#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/render/particle/particle_affector.h"
#include "game/render/particle/particle_emitter.h"

namespace Zorv {

class ParticleSimulationDefinition : public Archivable {
public:
    static constexpr int kMaxEmitters = 32;
    static constexpr int kMaxAffectors = 30;

    ParticleSimulationDefinition() = default;
    ParticleSimulationDefinition(const ParticleSimulationDefinition&) = delete;
    ParticleSimulationDefinition& operator=(const ParticleSimulationDefinition&) = delete;
    virtual ~ParticleSimulationDefinition() { Clear(); }

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Gives back the emitters' media, destroys every emitter and affector and empties both
    // lists; the life time, the flags, the length, the name and the path stay.
    void Clear();

    // Builds an emitter of a kind and appends it (every affector then recomputes its
    // attachment against the longer list). A type without a kind, or a full list, builds
    // nothing and gives null.
    ParticleEmitter* CreateEmitter(ParticleEmitter::Type::Enum type);
    // Builds an affector of a file kind (types 0 to 10) and appends it; the caller computes
    // its attachment flags. Another type, or a full list, builds nothing and gives null.
    ParticleAffector* CreateAffector(ParticleAffector::Type::Enum type);

    // Sets the path and, from it, the name: the file's base name without folder and extension.
    void SetFilePath(const Char* path);
    // Reduces every emitter's media names to bare file names.
    void StripMediaPaths();

    float GetTotalLifeTime() const { return m_TotalLifeTime; }
    bool HasInfiniteLifeTime() const { return m_HasInfiniteLifeTime; }
    float GetLength() const { return m_Length; }
    const Char* GetName() const { return m_Name.CStr(); }
    const Char* GetFilePath() const { return m_FilePath.CStr(); }
    int GetNumEmitters() const { return m_Emitters.Size(); }
    int GetNumAffectors() const { return m_Affectors.Size(); }
    ParticleEmitter* GetEmitter(int index) const { return m_Emitters[index]; }
    ParticleAffector* GetAffector(int index) const { return m_Affectors[index]; }
    const ParticleEmitterList& GetEmitters() const { return m_Emitters; }

    void IncrementRunningSimulations() { ++m_NumRunningSimulations; }
    void DecrementRunningSimulations() { --m_NumRunningSimulations; }
    int GetNumRunningSimulations() const { return m_NumRunningSimulations; }
    // Keeps the peaks of the statistics.
    void UpdateStatistics(int instanceCount, int particleCount, float updateTime);
    int GetPeakInstanceCount() const { return m_PeakInstanceCount; }
    int GetPeakParticleCount() const { return m_PeakParticleCount; }
    float GetLongestUpdateTime() const { return m_LongestUpdateTime; }

    void SetTotalLifeTime(float seconds) { m_TotalLifeTime = seconds; }
    void SetHasInfiniteLifeTime(bool infinite) { m_HasInfiniteLifeTime = infinite; }
    void SetLength(float length) { m_Length = length; }

private:
    FixedString<256> m_FilePath;
    FixedString<256> m_Name;
    float m_TotalLifeTime = 10.0f;
    bool m_HasInfiniteLifeTime = false;
    ParticleEmitterList m_Emitters;
    FixedVector<ParticleAffector*, kMaxAffectors> m_Affectors;
    float m_Length = 0.0f;
    int m_NumRunningSimulations = 0;
    int m_PeakInstanceCount = 0;
    int m_PeakParticleCount = 0;
    float m_LongestUpdateTime = 0.0f;
};

// The process-wide cache of particle definitions by name: each definition is read once
// between the game's set-up and shut-down from "<name>.particle" in the particle data folder
// and stays cached, in load order, until the shut-down.
class ParticleSimulationDefinitionSystem {
public:
    static constexpr int kMaxDefinitions = 700;

    ParticleSimulationDefinitionSystem();
    // The game must have shut the cache down first (reported otherwise).
    ~ParticleSimulationDefinitionSystem();
    ParticleSimulationDefinitionSystem(const ParticleSimulationDefinitionSystem&) = delete;
    ParticleSimulationDefinitionSystem& operator=(const ParticleSimulationDefinitionSystem&) = delete;

    // Reads the file's "ParticleSimulation" object into the definition and sets its path.
    // Returns false, with the reason reported, when the file cannot be opened, its form is
    // not recognised or its data cannot be read; the definition must then not be used (it
    // may hold what was read before the failure).
    static bool LoadDefinitionFile(ParticleSimulationDefinition& definition, const Char* path);

    void Setup();
    // Clears and destroys every cached definition, raises the generation, empties the cache.
    void Shutdown();

    // The cached definition of that name (exact, case-sensitive), loading it first when
    // needed; null when the name is not a bare file name, no file is found, the file cannot
    // be read, or the cache is full. Nothing is cached on a failure, so a later call tries
    // again.
    ParticleSimulationDefinition* FindOrLoadDefinition(const Char* name);

    // Reads the first definition whose file path equals path again in place (the object
    // stays, so every holder keeps it) and reloads its emitters' media. False when no cached
    // definition has that path; a file that can no longer be read leaves the definition empty.
    bool ReloadDefinitionFile(const Char* path);

    bool IsSetup() const { return m_IsSetup; }
    int GetGeneration() const { return m_Generation; }
    int GetNumDefinitions() const { return m_Definitions.Size(); }
    ParticleSimulationDefinition* GetDefinition(int index) const { return m_Definitions[index]; }

    // A hook told of every definition file the cache loads, to watch it for changes.
    using LoadedFileHook = void (*)(const Char* fullPath);
    void SetLoadedFileHook(LoadedFileHook hook) { m_LoadedFileHook = hook; }

private:
    FixedVector<ParticleSimulationDefinition*, kMaxDefinitions> m_Definitions;
    bool m_IsSetup = false;
    int m_Generation = 0;
    LoadedFileHook m_LoadedFileHook = nullptr;
    // The definitions by name; a name held by several cached definitions maps to the first
    // loaded, as a search of the list in load order would find it.
    std::unordered_map<std::u16string, ParticleSimulationDefinition*> m_ByName;
    // Builds the map from the list again (a reload may have changed a definition's name).
    void RebuildNameIndex();
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern ParticleSimulationDefinitionSystem* g_ParticleSimulationDefinitionSystem;

}  // namespace Zorv
