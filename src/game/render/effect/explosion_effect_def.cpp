/*
 * Loads the explosion groups from a data file and finds them by name. The system owns the groups
 * and each group owns its definitions, read as nested records: a group holds definitions, and a
 * definition holds sub-explosions. A failed archive stops the read loops at every level, and what
 * was read before it stays. Callers look a group up through a reference that caches the pointer
 * with a generation number, and Reload raises that number so that old pointers are looked up
 * again.
 */
#include "game/render/effect/explosion_effect_def.h"

#include "engine/core/core.h"
#include "engine/archive/file_archive_system.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

ExplosionEffectSystem* g_ExplosionEffectSystem = nullptr;

namespace {

const Char* const kTypeNames[] = {u"Sound", u"Effect"};
const Char* const kLocationNames[] = {u"Center", u"Surface"};

// The fewest bytes one nested record can take in a file: a count is checked against it.
constexpr int kMinRecordBytes = 4;

}  // namespace

const Char* ExplosionEffectDef::SubExplosionType::ToString(int value) { return ZV_ENUM_NAME(kTypeNames, value); }
const EnumNames ExplosionEffectDef::SubExplosionType::kNames = {&ExplosionEffectDef::SubExplosionType::ToString,
                                                                Count, "ExplosionEffectDef::SubExplosionType"};
const Char* ExplosionEffectDef::SubExplosionLocation::ToString(int value) {
    return ZV_ENUM_NAME(kLocationNames, value);
}
const EnumNames ExplosionEffectDef::SubExplosionLocation::kNames = {
    &ExplosionEffectDef::SubExplosionLocation::ToString, Count, "ExplosionEffectDef::SubExplosionLocation"};

void ExplosionEffectDef::SubExplosionDef::ReadContents(Archive& archive) {
    // The type is read first because it decides which keys follow: only an Effect has a location
    // and a particle system name, while both types have sounds.
    ReadEnum<SubExplosionType>(archive, u"type", type);
    archive.ReadFloat(u"playTime", playTime);
    archive.ReadFloat(u"cameraShakeMaxSize", cameraShakeMaxSize);
    archive.ReadFloat(u"cameraShakeStrength", cameraShakeStrength);
    archive.ReadFloat(u"cameraShakeDuration", cameraShakeDuration);
    if (type == SubExplosionType::Effect) {
        ReadEnum<SubExplosionLocation>(archive, u"location", location);
        archive.ReadSingleLine(u"particleSystemName", particleSystemName);
        archive.ReadObject(u"explosionSounds", explosionSounds);
    } else if (type == SubExplosionType::Sound) {
        archive.ReadObject(u"explosionSounds", explosionSounds);
    } else {
        // Which keys follow depends on the type: reading on could only misread the file.
        ZV_ASSERT_MSG(false, u"false");
        // The failure also ends the loops of the enclosing definition, group and system, which
        // test HasFailed before each record.
        archive.MarkFailed();
    }
}

void ExplosionEffectDef::SubExplosionDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void ExplosionEffectDef::ReadContents(Archive& archive) {
    archive.ReadFloat(u"totalPlayTime", totalPlayTime);
    archive.ReadFloat(u"makeMeshInvisibleTime", makeMeshInvisibleTime);
    ArchiveReader io(archive);
    int count = 0;
    io.Count(u"subExplosionCount", count, kMinRecordBytes);
    // Too many entries are reported but do not fail the read: the first kMaxSubExplosions are
    // kept.
    if (count > kMaxSubExplosions) {
        ZV_ERROR_AT(u"%s exceeds the maximum allowed. %d requested but only %d allowed. If a larger number is needed bug a "
              u"programmer!\n",
              u"subExplosionCount", count, kMaxSubExplosions);
    }
    subExplosions.Clear();
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        if (i < kMaxSubExplosions) {
            // The slot is set to its defaults before the read, so that nothing it held earlier can
            // show through.
            SubExplosionDef* sub = subExplosions.Add();
            *sub = SubExplosionDef();
            archive.ReadObject(u"subExplosion", *sub);
        } else {
            // Entries over the limit are still read, then dropped. Leaving them unread would put
            // the archive in the middle of this definition, and the next record would be read from
            // the wrong place.
            SubExplosionDef dropped;
            archive.ReadObject(u"subExplosion", dropped);
        }
    }
}

void ExplosionEffectDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void ExplosionEffectDefGroup::Clear() {
    // The list holds owning pointers, so the definitions are deleted before it is emptied.
    for (ExplosionEffectDef* definition : m_Definitions) delete definition;
    m_Definitions.Clear();
}

void ExplosionEffectDefGroup::ReadContents(Archive& archive) {
    archive.ReadString(u"groupName", groupName.Data(), 256);
    ArchiveReader io(archive);
    int count = 0;
    io.Count(u"explosionEffectDefCount", count, kMinRecordBytes);
    // Reading into a group that already has definitions replaces them; otherwise the new ones
    // would be added behind the old.
    Clear();
    m_Definitions.Reserve(count, false);
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        auto* definition = new ExplosionEffectDef();
        // Added before it is read, so a definition whose read fails still belongs to the group and
        // is deleted by Clear.
        m_Definitions.Add(definition);
        archive.ReadObject(u"explosionEffectDef", *definition);
    }
}

void ExplosionEffectDefGroup::WriteContents(Archive& archive) {
    archive.WriteString(u"groupName", groupName.CStr(), 256);
    archive.WriteInt(u"explosionEffectDefCount", m_Definitions.Size());
    for (ExplosionEffectDef* definition : m_Definitions) archive.WriteObject(u"explosionEffectDef", *definition);
}

void ExplosionEffectSystem::Clear() {
    // Group pointers cached in references are dead after this, which is why Reload changes the
    // generation as well.
    for (ExplosionEffectDefGroup* group : m_Groups) delete group;
    m_Groups.Clear();
}

void ExplosionEffectSystem::Load() {
    ZV_ASSERT_MSG(m_Groups.Size() == 0, u"groups.Size() == 0");
    Clear();
    FixedString<260> path;
    // With no file the system stays empty, and lookups that search the list then find nothing.
    if (!g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), u"Explosions.ExplosionData",
                                                   Directories::GetPath(Directories::GameInfo), true, true)) {
        return;
    }
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    ArchiveReader io(*archive);
    int count = 0;
    io.Count(u"explosionEffectGroupCount", count, kMinRecordBytes);
    m_Groups.Reserve(count, false);
    for (int i = 0; i < count && !archive->HasFailed(); ++i) {
        auto* group = new ExplosionEffectDefGroup();
        m_Groups.Add(group);
        archive->ReadObject(u"explosionEffectGroup", *group);
    }
    // Reached after a failed read too. The groups read until then stay in use, and the last one
    // may be only partly filled.
    archives->CloseArchive(archive);
}

void ExplosionEffectSystem::Reload() {
    // Raised along with the deletion, so a pointer cached under the old number is not returned
    // again but searched for by name.
    ++m_Generation;
    Clear();
    Load();
}

ExplosionEffectDefGroup* ExplosionEffectSystem::FindExplosionEffectGroup(ExplosionEffectDefGroupRef& reference) {
    // Equal numbers mean the pointer was found since the last reload, so the search by name is
    // skipped.
    if (reference.cachedGeneration == m_Generation) return reference.cachedGroup;
    ExplosionEffectDefGroup* found = nullptr;
    for (ExplosionEffectDefGroup* group : m_Groups) {
        // If two groups share a name, the one read first is found.
        if (StringLibrary::Compare(group->groupName.CStr(), reference.GetName()) == 0) {
            found = group;
            break;
        }
    }
    reference.cachedGroup = found;
    // Only a success is remembered. For a missing group the reference keeps its old number, so the
    // next call searches and reports again.
    if (found != nullptr) {
        reference.cachedGeneration = m_Generation;
    } else {
        Error(u"ExplosionEffectGroup '%s' not found.", reference.GetName());
    }
    return reference.cachedGroup;
}

}  // namespace Zorv
