/*
 * Loads, checks and writes the table that turns the type names of scenario files into entity
 * definitions. LoadDataFile finds the file and passes its archive and version to Load, which runs
 * Transfer and then CheckEntries. The check does more than report: it stores the registry index in
 * each definition name it finds, and GetDefaultTemplateName later compares by that index. The
 * entity registry should therefore be filled before the catalogue is loaded. The lookups return
 * pointers into the lists, which hold only while those lists stay unchanged.
 */
#include "game/galaxy/galaxy_scenario_def.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/galaxy/galaxy_scenario_io.h"
#include "game/player/player_themes.h"

namespace Zorv {

using Def = GalaxyScenarioDef;

template <class Io>
void Def::OrbitBodyTypeInfo::Transfer(Io& io) {
    io.String(u"typeName", typeName);
    // Only the name is transferred here; CheckEntries fills in its registry index afterwards.
    io.SingleLine(u"entityDefName", entityDefName);
    io.String(u"defaultTemplateName", defaultTemplateName);
}
void Def::OrbitBodyTypeInfo::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Def::OrbitBodyTypeInfo::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

template <class Io>
void Def::MultipleOrbitBodyTypeInfo::Transfer(Io& io) {
    io.String(u"designName", designName);
    io.String(u"designStringId", designStringId);
    // These strings refer to the typeName of orbit-body types. CheckEntries does not look at them;
    // a scenario's BuildAvailableTypes leaves out those the catalogue lacks.
    ScenarioIo::Strings(io, u"orbitBodyTypeCount", u"orbitBodyType", orbitBodyTypes);
}
void Def::MultipleOrbitBodyTypeInfo::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Def::MultipleOrbitBodyTypeInfo::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

template <class Io>
void Def::SingleEntityTypeInfo::Transfer(Io& io) {
    io.String(u"designName", designName);
    io.SingleLine(u"entityDefName", entityDefName);
}
void Def::SingleEntityTypeInfo::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Def::SingleEntityTypeInfo::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// The catalogue has no version key of its own, so the caller has to supply the version.
template <class Io>
void Def::Transfer(Io& io, int version) {
    ScenarioIo::Records(io, u"starTypeCount", u"starType", starTypes);
    ScenarioIo::Records(io, u"planetTypeCount", u"planetType", planetTypes);
    ScenarioIo::Records(io, u"orbitBodyTypeCount", u"orbitBodyType", orbitBodyTypes);
    ScenarioIo::Records(io, u"planetItemTypeCount", u"planetItemType", planetItemTypes);
    ScenarioIo::Records(io, u"playerTypeCount", u"playerType", playerTypes);
    ScenarioIo::Records(io, u"planetItemsTemplateCount", u"planetItemsTemplate", planetItemsTemplates);
    ScenarioIo::Strings(io, u"validPictureGroups", u"pictureGroup", validPictureGroups);
    ScenarioIo::Strings(io, u"validThemeGroups", u"themeGroup", validThemeGroups);
    if constexpr (Io::Reading) {
        // Version 192, and -1 for a file without a version, take this older form; 193 takes the
        // one below. Because the test sits inside the constexpr branch, the writer never reaches
        // it.
        if (version < 193) {
            // The older form kept the factions every game adds and the militia apart.
            GalaxyScenarioPlayerVector autoAddPlayers;
            GalaxyScenarioPlayerVector militiaPlayers;
            ScenarioIo::VersionedRecords(io, u"autoAddPlayers", u"player", autoAddPlayers, version);
            // The spelling of the key is part of the file format and has to match existing files.
            // The value lands in the same field as the newer key below.
            io.Int(u"autoAddMiltiaPlayerCountPerGalaxy", npcMiltiaPlayerCountPerGalaxy);
            ScenarioIo::VersionedRecords(io, u"autoAddMilitiaPlayers", u"player", militiaPlayers, version);
            // Appended after both lists are read, so the militia follow the other factions
            // whatever their order of use in the file, and whatever npcPlayers already held stays
            // in front.
            for (const GalaxyScenarioPlayer& player : autoAddPlayers) npcPlayers.Add(player);
            for (const GalaxyScenarioPlayer& player : militiaPlayers) npcPlayers.Add(player);
            return;
        }
    }
    ScenarioIo::VersionedRecords(io, u"npcPlayers", u"player", npcPlayers, version);
    io.Int(u"npcMiltiaPlayerCountPerGalaxy", npcMiltiaPlayerCountPerGalaxy);
}

// The check comes last because it needs the complete lists. What it reports does not undo the
// load.
void Def::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
    CheckEntries();
}

void Def::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void Def::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    // The -1 does not select the older form: that branch is compiled for reading only, so the
    // output always uses "npcPlayers".
    Transfer(io, -1);
}

// Returns false when the file does not exist, when there is no archive system or when the file
// cannot be opened; in these cases the lists are untouched. True does not mean that every entry
// passed CheckEntries.
bool Def::LoadDataFile() {
    FixedString<260> path;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (files == nullptr ||
        !files->FindDataFile(path.GetBuffer(), kFileName, Directories::GetPath(Directories::GameInfo), true, false)) {
        path = kFileName;
    }
    // Asked before opening, so a missing catalogue ends here without an open attempt.
    if (!FileSystem::Exists(path.CStr())) return false;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return false;
    archive->SetWatchedReading(true);
    Load(*archive, archive->GetVersion());
    // The system that opened the archive also closes it. A return added between opening and this
    // line would have to close it as well.
    archives->CloseArchive(archive);
    return true;
}

// Although const, this writes: SetIndex can be called on a const name, and the index found is kept
// in the entry. Star and planet types are passed over, as they hold no definition name of their
// own.
void Def::CheckEntries() const {
    const EntitySystem* registry = GetGameEntitySystem();
    const auto known = [registry](const EntityDefName& name) {
        // Without a registry each name counts as unknown, so every entry in the three lists is
        // reported.
        if (registry == nullptr) return false;
        const int index = registry->FindEntityManifestIndex(name.GetName());
        if (index != -1) name.SetIndex(index);
        return index != -1;
    };
    for (const OrbitBodyTypeInfo& type : orbitBodyTypes) {
        if (!known(type.entityDefName)) {
            Error(u"GalaxyScenarioDef Error: Invalid EntityDefName(%s) found for '%s'.\n", type.entityDefName.GetName(),
                  type.typeName.CStr());
        }
    }
    // Both lists hold the same record type, so one loop serves them; the pointers avoid copying
    // the lists.
    for (const DynamicVector<SingleEntityTypeInfo>* list : {&planetItemTypes, &playerTypes}) {
        for (const SingleEntityTypeInfo& type : *list) {
            if (!known(type.entityDefName)) {
                Error(u"GalaxyScenarioDef Error: Invalid EntityDefName(%s) found for '%s'.\n",
                      type.entityDefName.GetName(), type.designName.CStr());
            }
        }
    }
    const PlayerPicturesDef* pictures = g_Game != nullptr ? g_Game->GetPlayerPicturesDef() : nullptr;
    for (const FixedString<256>& group : validPictureGroups) {
        // Without a game there is no definition to search, and each group is reported. The theme
        // groups below behave the same way.
        if (pictures == nullptr || pictures->FindPictureGroupIndex(group.CStr()) == -1) {
            Error(u"GalaxyScenarioDef Error: Invalid PictureGroupName(%s) found.\n", group.CStr());
        }
    }
    const PlayerThemesDef* themes = g_Game != nullptr ? g_Game->GetPlayerThemesDef() : nullptr;
    for (const FixedString<256>& group : validThemeGroups) {
        if (themes == nullptr || themes->FindThemeGroupIndex(group.CStr()) == -1) {
            Error(u"GalaxyScenarioDef Error: Invalid ThemeGroupName(%s) found.\n", group.CStr());
        }
    }
}

const Char* Def::GetDefaultTemplateName(const EntityDefName& name) const {
    for (const OrbitBodyTypeInfo& type : orbitBodyTypes) {
        // Indices are compared only when both sides have one. If the argument has index 7 and the
        // entry still has -1, the texts decide, so an entry the registry lacked can still match.
        const bool byIndex = name.GetIndex() != -1 && type.entityDefName.GetIndex() != -1;
        const bool match = byIndex ? name.GetIndex() == type.entityDefName.GetIndex()
                                   : StringLibrary::Compare(name.GetName(), type.entityDefName.GetName()) == 0;
        // The first match wins, and its template name may be empty. FindPlanetItemsTemplate
        // answers null for an empty name as well as for the null returned below.
        if (match) return type.defaultTemplateName.CStr();
    }
    return nullptr;
}

// Returns the text alone, unlike FindPlayerTypeEntityDefName, which hands out the whole
// EntityDefName; a caller that needs the registry index has to look it up.
const Char* Def::FindPlanetItemTypeEntityDefName(const Char* name) const {
    if (name == nullptr) return nullptr;
    for (const SingleEntityTypeInfo& type : planetItemTypes) {
        if (StringLibrary::Compare(type.designName.CStr(), name) == 0) return type.entityDefName.GetName();
    }
    return nullptr;
}

}  // namespace Zorv
