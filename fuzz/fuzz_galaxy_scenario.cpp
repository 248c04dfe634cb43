// Arbitrary bytes as a ".galaxy" scenario file and as the scenario type catalogue
// ("galaxyScenarioDef.galaxyScenarioDef"), text or binary, of any version. The scenario is
// loaded as the game loads a player's map (the scenario file system's load, which also sums
// the file's checksum), then asked what the setup screens ask of it; the catalogue is read
// through the archive reader with the file's own version. What was read is written as text,
// read again and written as text once more: that text must come back exactly through binary
// and text. (The first text may not read back as it was written: a name that holds a quote
// or a line break cannot be written faithfully in text form.) Nothing may crash, hang, leak
// or leave an archive open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/file/directories.h"
#include "fuzz/fuzz_support.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"

namespace Zorv {
namespace {

FileArchiveSystem* Archives() { return g_Core->GetFileArchiveSystem(); }

// The player's own maps go below the scratch folder.
void StartUpScenarios() {
    Fuzz::StartUp();
    static bool started = false;
    if (started) return;
    started = true;
    const std::filesystem::path user(StringConvert::ToUtf8(Fuzz::OutputPath("User")));
    std::filesystem::create_directories(user);
    ::setenv("REMAKER_DOCUMENTS_DIR", user.string().c_str(), 1);
}

void WriteMap(const uint8_t* data, size_t size) {
    FixedString<260> path;
    GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), u"Fuzz", GalaxyScenarioFileLocation::UserGenerated);
    std::string os = StringConvert::ToUtf8(path.CStr());
    for (char& c : os) c = c == '\\' ? '/' : c;
    if (os.empty()) Fuzz::Fail("no path for the map");
    std::filesystem::create_directories(std::filesystem::path(os).parent_path());
    std::ofstream out(os, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) Fuzz::Fail("cannot write the map");
}

// Writes the record in one form to a scratch file named `name`.
template <class T>
std::u16string Write(T& record, const char* name, ArchiveType type) {
    const std::u16string path = Fuzz::OutputPath(name);
    Archive* archive = Archives()->CreateWriteArchive(path.c_str(), false, type);
    if (archive == nullptr) Fuzz::Fail("cannot create an output");
    record.WriteContents(*archive);
    const bool failed = archive->HasFailed();
    Archives()->CloseArchive(archive);
    if (failed) Fuzz::Fail("writing a record failed");
    return path;
}

// Reads a file written by Write into a fresh record; false when the read failed.
template <class T, class ReadFn>
bool ReadBack(const std::u16string& path, T& record, ReadFn&& read) {
    Archive* archive = Archives()->OpenReadArchive(path.c_str(), false);
    if (archive == nullptr) Fuzz::Fail("a written file does not open");
    read(record, *archive);
    const bool failed = archive->HasFailed();
    Archives()->CloseArchive(archive);
    return !failed;
}

// The text of a record read once, then text -> binary -> text must not change it.
template <class T, class ReadFn>
void CheckRoundTrip(T& first, const char* stem, ReadFn&& read) {
    const std::string name(stem);
    const std::u16string text1 = Write(first, (name + ".1.txt").c_str(), ArchiveType::Text);
    T second;
    if (!ReadBack(text1, second, read)) return;
    const std::u16string text2 = Write(second, (name + ".2.txt").c_str(), ArchiveType::Text);
    T third;
    if (!ReadBack(text2, third, read)) Fuzz::Fail("written text does not read");
    const std::u16string binary = Write(third, (name + ".bin").c_str(), ArchiveType::Binary);
    T fourth;
    if (!ReadBack(binary, fourth, read)) Fuzz::Fail("written binary does not read");
    const std::u16string text3 = Write(fourth, (name + ".3.txt").c_str(), ArchiveType::Text);
    if (Fuzz::ReadAll(text2) != Fuzz::ReadAll(text3)) Fuzz::Fail("text -> binary -> text changed the record");
}

// What the setup screens and the game's start ask of a loaded scenario.
void Query(GalaxyScenario& scenario, const GalaxyScenarioDef& def) {
    scenario.scenarioDef = &def;
    volatile int sink = scenario.GetNormalPlayerCount() + scenario.GetPlanetCount() + scenario.GetNpcPlayers().Size();
    (void)sink;
    FixedString<256> name;
    scenario.GetDisplayName(name);
    scenario.CollectTriggerNameReferences();
    for (const GalaxyScenarioPlayer& player : scenario.players) {
        scenario.FindPlayerTypeEntityDefName(player.nameInfo.designName.CStr(), nullptr);
    }
    for (const GalaxyScenarioStar& star : scenario.stars) {
        for (const GalaxyScenarioPlanet& planet : star.planets) {
            scenario.FindPlanetItemsTemplate(planet.planetItems.templateName.CStr());
        }
    }
    scenario.BuildAvailableTypes();
    GalaxyScenarioFileSystem::CompareScenarios(scenario, scenario);
}

}  // namespace
}  // namespace Zorv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    StartUpScenarios();
    const int openBefore = Archives()->GetOpenArchiveCount();

    // The catalogue, read with the file's own archive version.
    GalaxyScenarioDef def;
    const std::u16string& input = Fuzz::WriteInput(data, size);
    const auto readDef = [](GalaxyScenarioDef& record, Archive& archive) { record.Load(archive, archive.GetVersion()); };
    Archive* archive = Archives()->OpenReadArchive(input.c_str(), false);
    if (archive != nullptr) {
        readDef(def, *archive);
        Archives()->CloseArchive(archive);
        CheckRoundTrip(def, "catalogue", readDef);
    }

    // The map, as the game loads one.
    WriteMap(data, size);
    GalaxyScenario scenario;
    if (GalaxyScenarioFileSystem::LoadScenarioFile(scenario, u"Fuzz", GalaxyScenarioFileLocation::UserGenerated)) {
        Query(scenario, def);
        scenario.scenarioDef = nullptr;
        CheckRoundTrip(scenario, "scenario",
                       [](GalaxyScenario& record, Archive& archive) { record.ReadContents(archive); });
    }
    if (Archives()->GetOpenArchiveCount() != openBefore) Fuzz::Fail("an archive was left open");
    return 0;
}
