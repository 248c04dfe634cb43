/*
 * Builds a particle definition's emitters and affectors from stored type names, and reads and
 * writes the whole definition through one template, Transfer. Loading opens an archive, lets it
 * read the object through Transfer, and then sets name and path. On reading, each entry's type
 * name selects the class to build before its contents can be read into it. The definition owns
 * what its create methods append, until Clear destroys it.
 */
#include "game/render/particle/particle_simulation_definition.h"

#include <memory>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/file_system.h"
#include "game/render/particle/particle_affector_kinds.h"
#include "game/render/particle/particle_emitter_kinds.h"

namespace Zorv {

namespace {

// The least bytes one entry can take in a binary file (its type name's length and the base
// keys' values), against which the entry counts are checked before anything is read.
constexpr int kMinEmitterEntryBytes = 200;
constexpr int kMinAffectorEntryBytes = 30;

// Gives null for a type with no class here. The caller owns the result until it is put in a list;
// the definition may be null, as it is for scratch emitters.
ParticleEmitter* NewEmitter(int type, ParticleSimulationDefinition* definition) {
    switch (type) {
        case ParticleEmitter::Type::Point:
            return new ParticleEmitter_Point(definition);
        case ParticleEmitter::Type::Sphere:
            return new ParticleEmitter_Sphere(definition);
        case ParticleEmitter::Type::Ring:
            return new ParticleEmitter_Ring(definition);
        default:
            return nullptr;
    }
}

// Follows the same contract as NewEmitter. A new affector kind needs a case here, or files that
// name it are refused.
ParticleAffector* NewAffector(int type, ParticleSimulationDefinition* definition) {
    switch (type) {
        case ParticleAffector::Type::ColorOscillator:
            return new ParticleAffector_ColorOscillator(definition);
        case ParticleAffector::Type::Drag:
            return new ParticleAffector_Drag(definition);
        case ParticleAffector::Type::Fade:
            return new ParticleAffector_Fade(definition);
        case ParticleAffector::Type::Jitter:
            return new ParticleAffector_Jitter(definition);
        case ParticleAffector::Type::KillParticlesNearPoint:
            return new ParticleAffector_KillParticlesNearPoint(definition);
        case ParticleAffector::Type::LinearBoundedInflate:
            return new ParticleAffector_LinearBoundedInflate(definition);
        case ParticleAffector::Type::LinearForceInDirection:
            return new ParticleAffector_LinearForceInDirection(definition);
        case ParticleAffector::Type::LinearForceToPoint:
            return new ParticleAffector_LinearForceToPoint(definition);
        case ParticleAffector::Type::LinearInflate:
            return new ParticleAffector_LinearInflate(definition);
        case ParticleAffector::Type::RotateAboutAxis:
            return new ParticleAffector_RotateAboutAxis(definition);
        case ParticleAffector::Type::SizeOscillator:
            return new ParticleAffector_SizeOscillator(definition);
        default:
            return nullptr;
    }
}

// Reads an entry's type name and converts it; unknown names are reported by the conversion.
int ReadTypeName(ArchiveReader& io, const Char* label, FixedString<256>& name, const EnumNames& names) {
    io.String(label, name);
    return StringConvert::ToEnum(name, names.count, names.toName, names.typeName);
}

// An entry whose type builds nothing cannot be read: its contents would have no object to go
// into, and in a binary file every value after them would be misread. The whole file is
// refused.
void RefuseEntry(Archive& archive, const Char* kind, const Char* typeName) {
    Error(u"The particle %s type '%s' has no kind that can be built: the file cannot be read.\n", kind, typeName);
    // The mark is what stops the caller's load: LoadDefinitionFile returns false once the archive
    // has failed.
    archive.MarkFailed();
}

}  // namespace

// The order of the calls is the layout of a binary file, so both directions must make them in the
// same order: life time, emitters, affectors, length. A value added to one branch needs its match
// at the same place in the other.
template <class Io>
void ParticleSimulationDefinition::Transfer(Io& io) {
    Archive& archive = io.GetArchive();
    io.Bool(u"HasInfiniteLifeTime", m_HasInfiniteLifeTime);
    io.Float(u"TotalLifeTime", m_TotalLifeTime);

    // Each instantiation compiles just its own branch, which is needed because the reader's Count
    // and the writer's take different arguments.
    if constexpr (Io::Reading) {
        ZV_ASSERT_MSG(m_TotalLifeTime >= 0.f, u"m_TotalLifeTime >= 0.f");
        ZV_ASSERT_MSG(m_HasInfiniteLifeTime || m_TotalLifeTime > 0.f, u"m_HasInfiniteLifeTime || m_TotalLifeTime > 0.f");
        // Reading appends and does not empty the lists itself, so a definition that is read again
        // in place must be cleared first.
        ZV_ASSERT_MSG(m_Emitters.Size() == 0, u"m_Emitters.Size() == 0");

        // A count the archive does not deliver reads no entries.
        int numEmitters = 0;
        // At 200 bytes an entry, a count of 3 claims at least 600 bytes of file.
        io.Count(u"NumEmitters", numEmitters, kMinEmitterEntryBytes);
        const int room = kMaxEmitters - m_Emitters.Size();
        if (numEmitters > room) ReportListTooLong(archive, u"NumEmitters", numEmitters, room);
        for (int i = 0; i < numEmitters && !archive.HasFailed(); ++i) {
            FixedString<256> typeName;
            const int type = ReadTypeName(io, u"EmitterType", typeName, ParticleEmitter::kTypeNames);
            // Entries beyond the list's capacity are read into a scratch emitter and dropped,
            // so that the values after them stay in step.
            std::unique_ptr<ParticleEmitter> scratch;
            ParticleEmitter* emitter = nullptr;
            // With 34 emitters in a file whose archive stays good, the 33rd and 34th find all 32
            // places taken and come here. NewEmitter is called directly because CreateEmitter
            // asserts on a full list and builds nothing for it. The scratch object dies at the end
            // of its pass through the loop.
            if (m_Emitters.IsFull()) {
                scratch.reset(NewEmitter(type, nullptr));
                emitter = scratch.get();
            } else {
                // The emitter joins the list before its contents are read, so a failure part way
                // leaves it there, partly filled, for Clear to destroy.
                emitter = CreateEmitter(static_cast<ParticleEmitter::Type::Enum>(type));
            }
            // Returning here also skips the affectors and the length, which keep the values they
            // had.
            if (emitter == nullptr) return RefuseEntry(archive, u"emitter", typeName);
            io.Object(u"EmitterContents", *emitter);
        }

        ZV_ASSERT_MSG(m_Affectors.Size() == 0, u"m_Affectors.Size() == 0");
        int numAffectors = 0;
        io.Count(u"NumAffectors", numAffectors, kMinAffectorEntryBytes);
        const int affectorRoom = kMaxAffectors - m_Affectors.Size();
        if (numAffectors > affectorRoom) ReportListTooLong(archive, u"NumAffectors", numAffectors, affectorRoom);
        for (int i = 0; i < numAffectors && !archive.HasFailed(); ++i) {
            FixedString<256> typeName;
            const int type = ReadTypeName(io, u"AffectorType", typeName, ParticleAffector::kTypeNames);
            std::unique_ptr<ParticleAffector> scratch;
            ParticleAffector* affector = nullptr;
            // Works as for the emitters, with 30 places: a 31st affector is read into scratch and
            // dropped.
            if (m_Affectors.IsFull()) {
                scratch.reset(NewAffector(type, nullptr));
                affector = scratch.get();
            } else {
                affector = CreateAffector(static_cast<ParticleAffector::Type::Enum>(type));
            }
            if (affector == nullptr) return RefuseEntry(archive, u"affector", typeName);
            io.Object(u"AffectorContents", *affector);
            // Every emitter is read before the first affector, so the names meet them all.
            affector->RecomputeAttachedEmitterFlags(m_Emitters);
        }
    } else {
        io.Count(u"NumEmitters", m_Emitters.Size());
        for (ParticleEmitter* emitter : m_Emitters) {
            // The type goes out ahead of the contents because the reader has to build the object
            // before it can fill it.
            io.Enum(u"EmitterType", emitter->GetType(), ParticleEmitter::kTypeNames);
            io.Object(u"EmitterContents", *emitter);
        }
        io.Count(u"NumAffectors", m_Affectors.Size());
        for (ParticleAffector* affector : m_Affectors) {
            io.Enum(u"AffectorType", affector->GetType(), ParticleAffector::kTypeNames);
            io.Object(u"AffectorContents", *affector);
        }
    }

    io.Float(u"length", m_Length);
}

// The template's body is in this file alone, so the two archive types are instantiated here for
// code that sees just the declaration to link against.
template void ParticleSimulationDefinition::Transfer(ArchiveReader&);
template void ParticleSimulationDefinition::Transfer(ArchiveWriter&);

void ParticleSimulationDefinition::Clear() {
    // All emitters give back their media before the first one is deleted. Emptying the lists
    // afterwards leaves no dangling pointers, so a second call, such as the destructor's, finds
    // nothing to do.
    for (ParticleEmitter* emitter : m_Emitters) emitter->UnloadMedia();
    for (ParticleEmitter* emitter : m_Emitters) delete emitter;
    m_Emitters.Clear();
    for (ParticleAffector* affector : m_Affectors) delete affector;
    m_Affectors.Clear();
}

// Builds first and checks for room second, so on a full list the new emitter has to be deleted
// here, as nobody else holds it.
ParticleEmitter* ParticleSimulationDefinition::CreateEmitter(ParticleEmitter::Type::Enum type) {
    ParticleEmitter* emitter = NewEmitter(type, this);
    ZV_ASSERT_MSG(emitter != nullptr, u"false");
    if (emitter == nullptr) return nullptr;
    ZV_ASSERT_MSG(!m_Emitters.IsFull(), u"m_CurrentSize < MAX_SIZE");
    if (m_Emitters.IsFull()) {
        delete emitter;
        return nullptr;
    }
    m_Emitters.Add(emitter);
    // While a file is being read there are no affectors yet and this loop does nothing; it matters
    // when an emitter is added to a definition that already has some.
    for (ParticleAffector* affector : m_Affectors) affector->RecomputeAttachedEmitterFlags(m_Emitters);
    return emitter;
}

// The attachment flags are left to the caller because a new affector has not had its contents read
// yet; Transfer computes them right after that.
ParticleAffector* ParticleSimulationDefinition::CreateAffector(ParticleAffector::Type::Enum type) {
    ParticleAffector* affector = NewAffector(type, this);
    ZV_ASSERT_MSG(affector != nullptr, u"false");
    if (affector == nullptr) return nullptr;
    ZV_ASSERT_MSG(!m_Affectors.IsFull(), u"m_CurrentSize < MAX_SIZE");
    if (m_Affectors.IsFull()) {
        delete affector;
        return nullptr;
    }
    m_Affectors.Add(affector);
    return affector;
}

// The folder is cut off first and the extension second: "effects/spark.particle" gives the name
// "spark", while the path is kept whole.
void ParticleSimulationDefinition::SetFilePath(const Char* path) {
    FixedString<256> fileName;
    FileSystem::GetFileName(fileName.GetBuffer(), path);
    FileSystem::RemoveExtension(m_Name.GetBuffer(), fileName);
    m_FilePath = path;
}

void ParticleSimulationDefinition::StripMediaPaths() {
    for (ParticleEmitter* emitter : m_Emitters) emitter->StripMediaPaths();
}

// The three peaks are kept apart and may come from different calls: 3 instances with 100
// particles, then 2 with 250, leave peaks of 3 and 250.
void ParticleSimulationDefinition::UpdateStatistics(int instanceCount, int particleCount, float updateTime) {
    if (instanceCount > m_PeakInstanceCount) m_PeakInstanceCount = instanceCount;
    if (particleCount > m_PeakParticleCount) m_PeakParticleCount = particleCount;
    if (updateTime > m_LongestUpdateTime) m_LongestUpdateTime = updateTime;
}

// The definition's lists must be empty on entry, as Transfer asserts. An archive that does not
// open leaves the definition untouched, path included.
bool ParticleSimulationDefinitionSystem::LoadDefinitionFile(ParticleSimulationDefinition& definition,
                                                            const Char* path) {
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path, false);
    ZV_ASSERT_MSG(archive != nullptr, u"fileArchive != 0");
    if (archive == nullptr) return false;
    archive->ReadObject(u"ParticleSimulation", definition);
    // The failure state is taken before the archive is closed, since the pointer must not be used
    // after that.
    const bool loaded = !archive->HasFailed();
    archives->CloseArchive(archive);
    // The path and name are set even when reading failed, so the definition can still be told by
    // its file.
    definition.SetFilePath(path);
    return loaded;
}

}  // namespace Zorv
