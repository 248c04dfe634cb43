// The cache of particle definitions by name.
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

ParticleSimulationDefinitionSystem* g_ParticleSimulationDefinitionSystem = nullptr;

namespace {

// A definition name is the base name of a file inside the particle folder: a name that
// could reach outside it (a folder separator, a drive, a parent-folder step) names nothing.
bool IsBareFileName(const Char* name) {
    const int length = StringLibrary::GetLength(name);
    if (length == 0) return false;
    for (int i = 0; i < length; ++i) {
        if (name[i] == u'\\' || name[i] == u'/' || name[i] == u':') return false;
    }
    return !(length == 2 && name[0] == u'.' && name[1] == u'.') && !(length == 1 && name[0] == u'.');
}

void LoadEmitterMedia(ParticleSimulationDefinition& definition) {
    for (int i = 0; i < definition.GetNumEmitters(); ++i) definition.GetEmitter(i)->LoadMedia();
}

}  // namespace

ParticleSimulationDefinitionSystem::ParticleSimulationDefinitionSystem() = default;

ParticleSimulationDefinitionSystem::~ParticleSimulationDefinitionSystem() {
    ZV_ASSERT_MSG(!m_IsSetup, u"!isSetup");
    ZV_ASSERT_MSG(m_Definitions.Size() == 0, u"defs.Size() == 0");
    // Nothing may outlive the cache: whatever the game left behind is destroyed here.
    for (ParticleSimulationDefinition* definition : m_Definitions) delete definition;
    m_Definitions.Clear();
}

void ParticleSimulationDefinitionSystem::Setup() { m_IsSetup = true; }

void ParticleSimulationDefinitionSystem::Shutdown() {
    for (ParticleSimulationDefinition* definition : m_Definitions) {
        definition->Clear();
        delete definition;
    }
    ++m_Generation;
    m_Definitions.Clear();
    m_ByName.clear();
    m_IsSetup = false;
}

ParticleSimulationDefinition* ParticleSimulationDefinitionSystem::FindOrLoadDefinition(const Char* name) {
    ZV_ASSERT_MSG(m_IsSetup, u"isSetup");
    if (name == nullptr) name = u"";
    const auto known = m_ByName.find(std::u16string(name));
    if (known != m_ByName.end()) return known->second;
    if (!IsBareFileName(name)) {
        Error(u"Particle simulation name is not a file name: %s\n", name);
        return nullptr;
    }

    FixedString<260> fileName;
    fileName.Format(u"%s.particle", name);
    FixedString<260> fullPath;
    if (!g_Core->GetDataFileSystem()->FindDataFile(fullPath.GetBuffer(), fileName.CStr(),
                                                   Directories::GetPath(Directories::Particle), true, true)) {
        return nullptr;
    }
    // The cache has a fixed size: a further definition is refused, not made room for.
    ZV_ASSERT_MSG(!m_Definitions.IsFull(), u"false");
    if (m_Definitions.IsFull()) return nullptr;

    auto* definition = new ParticleSimulationDefinition();
    if (!LoadDefinitionFile(*definition, fullPath.CStr())) {
        // A file that cannot be read is not cached: it would stay under no name and every
        // later lookup would load another copy.
        definition->Clear();
        delete definition;
        return nullptr;
    }
    m_Definitions.Add(definition);
    m_ByName.emplace(std::u16string(definition->GetName()), definition);
    LoadEmitterMedia(*definition);
    if (m_LoadedFileHook != nullptr) m_LoadedFileHook(fullPath.CStr());
    return definition;
}

bool ParticleSimulationDefinitionSystem::ReloadDefinitionFile(const Char* path) {
    for (ParticleSimulationDefinition* definition : m_Definitions) {
        if (StringLibrary::Compare(definition->GetFilePath(), path) != 0) continue;
        definition->Clear();
        if (!LoadDefinitionFile(*definition, path)) {
            // What was read before the failure is not used: the definition stays empty.
            definition->Clear();
            definition->SetFilePath(path);
            RebuildNameIndex();
            return true;
        }
        LoadEmitterMedia(*definition);
        RebuildNameIndex();
        return true;
    }
    return false;
}

void ParticleSimulationDefinitionSystem::RebuildNameIndex() {
    m_ByName.clear();
    for (ParticleSimulationDefinition* definition : m_Definitions) {
        m_ByName.emplace(std::u16string(definition->GetName()), definition);
    }
}

ParticleSimulationDefinition* ParticleSimulationDefinitionRef::GetDefinition() const {
    ParticleSimulationDefinitionSystem* cache = g_ParticleSimulationDefinitionSystem;
    if (cache == nullptr) return nullptr;
    // The reference's generation never matches the cache's, so every call resolves afresh:
    // a name read again in place resolves to its new definition at once.
    if (m_Generation != cache->GetGeneration()) m_pDefinition = nullptr;
    if (m_pDefinition != nullptr) return m_pDefinition;
    if (IsEmpty()) return nullptr;
    m_pDefinition = cache->FindOrLoadDefinition(GetName());
    return m_pDefinition;
}

}  // namespace Zorv
