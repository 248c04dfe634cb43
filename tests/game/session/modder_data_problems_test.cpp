// A modder's mistakes in a copy of the sample data, each met where the game reads it and said
// as one line naming the file, the line or key and what was expected; the sample data as they
// are say nothing and raise no assertion. Each case edits only what its mistake needs: a new
// frigate copied from the Vell light frigate, with its own mesh, listed or misspelt where the
// case says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/debug/data_problems.h"
#include "game/session/game.h"
#include "support/sample_computer_players.h"
#include "support/sample_game_folder.h"
#include "support/temp_folder.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;

// A copy of the sample data to edit.
class DataCopy {
public:
    // The folder member is constructed before this body runs, so the parent of Root() is there,
    // and the recursive copy makes the Data folder itself. Edits touch the copy alone, so the
    // sample data stay as they are for the other tests.
    DataCopy() { fs::copy(SampleGameFolder(), Root(), fs::copy_options::recursive); }
    fs::path Root() const { return folder.Path() / "Data"; }
    // Reads the bytes as they are, with no translation of line ends, so that a file written back
    // differs only by the edit. A file that cannot be opened reads as an empty text.
    std::string Read(const std::string& file) const {
        std::ifstream in(Root() / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& file, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the next Read sees
        // the whole text.
        std::ofstream(Root() / file, std::ios::binary | std::ios::trunc) << text;
    }
    // The first `from` of the file becomes `to`; a test fails when there is none.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const size_t at = text.find(from);
        // A failed assertion returns from this helper only: the test is marked as failed and the
        // file stays unedited, but the calling edit goes on.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Write(file, text.replace(at, from.size(), to));
    }
    // The lines are joined straight to the last byte, so they start a line of their own only when
    // the file ends with a line break.
    void Append(const std::string& file, const std::string& lines) const { Write(file, Read(file) + lines); }
    // The line (as an editor counts) of the first line holding the text; the line after the
    // last one when there is none.
    int LineOf(const std::string& file, const std::string& part) const {
        const std::string text = Read(file);
        const size_t at = text.find(part);
        const size_t end = at == std::string::npos ? text.size() : at;
        int line = 1;
        // Counts the line breaks before the match, starting from 1. In a text of two lines, "a"
        // and "b", each with its line break, "b" gives 2 and a text that is absent gives 3.
        for (size_t i = 0; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
        return line;
    }
    // The new frigate's definition and mesh; listed nowhere yet.
    void AddRaiderFiles() const {
        fs::copy_file(Root() / "GameInfo/FrigateVellLight.entity", Root() / "GameInfo/FrigateVellRaider.entity");
        // The mesh has a name of its own so that a case can delete it and leave the light
        // frigate's mesh in place.
        Replace("GameInfo/FrigateVellRaider.entity", "meshName \"FrigateMesh0\"", "meshName \"FrigateRaiderMesh\"");
        fs::copy_file(Root() / "Mesh/FrigateMesh0.mesh", Root() / "Mesh/FrigateRaiderMesh.mesh");
    }
    // Lists a definition file at the end of the manifest, its count raised or not.
    void ListInManifest(const std::string& file, bool raiseCount) const {
        const std::string text = Read("entity.manifest");
        const size_t at = text.find("entityNameCount ");
        const size_t end = text.find('\n', at);
        // The key and its space are 16 characters, so the number runs from there to the end of the
        // line: "entityNameCount 40" gives 40, and is written back as 41 when the count is raised.
        const int count = std::stoi(text.substr(at + 16, end - at - 16));
        if (raiseCount) Replace("entity.manifest", text.substr(at, end - at), "entityNameCount " + std::to_string(count + 1));
        // Append reads the file again, so it keeps the raised count; the text read above is the
        // old one by now.
        Append("entity.manifest", "entityName \"" + file + "\"\n");
    }

private:
    TempFolder folder;
};

// One mistake and what it must lead to. The edit runs before the game starts and the expected
// lines are built after it has ended, both on the same copy, so line numbers are counted in the
// edited file and not written down here.
struct Case {
    // Shown in the failure messages, since the test's own name carries only the index.
    const char* name;
    std::function<void(const DataCopy&)> edit;
    // The lines the data give, built from the edited copy.
    std::function<std::vector<std::string>(const DataCopy&)> lines;
    // Whether a game of four computer players on Random4Players starts.
    bool starts = true;
};

std::string At(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// The first two cases are the controls and expect no line. The second shows that the new frigate
// is sound when listed properly, so a line in a later case that adds it comes from that case's
// mistake. Cases that leave out the last member expect the game to start.
const Case kCases[] = {
    {"the sample data as they are", [](const DataCopy&) {}, [](const DataCopy&) { return std::vector<std::string>{}; }},
    {"a new frigate, listed and with its mesh",
     [](const DataCopy& data) {
         data.AddRaiderFiles();
         data.ListInManifest("FrigateVellRaider.entity", true);
         // The new frigate takes the place of the light one in the race's list instead of joining
         // it, so that list's count stays right.
         data.Replace("GameInfo/RaceVell.entity", "\t\t\tentityDefName \"FrigateVellLight\"\n",
                      "\t\t\tentityDefName \"FrigateVellRaider\"\n");
     },
     [](const DataCopy&) { return std::vector<std::string>{}; }},
    {"a manifest whose count was not raised",
     [](const DataCopy& data) {
         data.AddRaiderFiles();
         // The list now holds one entry more than its count, so the reader stops before the new
         // line and finds it where the data should end.
         data.ListInManifest("FrigateVellRaider.entity", false);
     },
     [](const DataCopy& data) {
         return std::vector<std::string>{At("entity.manifest", data.LineOf("entity.manifest", "FrigateVellRaider")) +
                                         "expected the end of the data, found \"entityName \"FrigateVellRaider.entity\"\" "
                                         "(is a count lower than the entries of its list?)"};
     }},
    {"a file name misspelt in the manifest",
     [](const DataCopy& data) {
         data.AddRaiderFiles();
         // The count is raised, so the list itself reads to its end and the misspelt name is the
         // only mistake. The frigate's file exists under its right name.
         data.ListInManifest("FrigateVellRaidr.entity", true);
     },
     [](const DataCopy& data) {
         return std::vector<std::string>{At("entity.manifest", data.LineOf("entity.manifest", "FrigateVellRaidr")) +
                                         "entityName \"FrigateVellRaidr.entity\": no such file in the GameInfo folder"};
     }},
    {"a file left out of the manifest",
     [](const DataCopy& data) {
         data.AddRaiderFiles();
         // The definition file exists but the manifest does not list it, so the expected line can
         // say what to add. The next case names a file that does not exist and gets another
         // wording.
         data.Replace("GameInfo/RaceVell.entity", "\t\t\tentityDefName \"FrigateVellLight\"\n",
                      "\t\t\tentityDefName \"FrigateVellRaider\"\n");
     },
     [](const DataCopy&) {
         return std::vector<std::string>{
             "GameInfo/RaceVell.entity: frigateInfo names \"FrigateVellRaider\", but GameInfo/FrigateVellRaider.entity is "
             "not listed in entity.manifest (add entityName \"FrigateVellRaider.entity\" and raise entityNameCount)"};
     }},
    {"a name misspelt in the race's buildable list",
     [](const DataCopy& data) {
         data.Replace("GameInfo/RaceVell.entity", "entityDefName \"FrigateVellLight\"", "entityDefName \"FrigateVellLigth\"");
     },
     [](const DataCopy&) {
         return std::vector<std::string>{
             "GameInfo/RaceVell.entity: frigateInfo names \"FrigateVellLigth\", which is no definition: no file "
             "GameInfo/FrigateVellLigth.entity is listed in entity.manifest"};
     }},
    {"a race list whose count was not raised",
     [](const DataCopy& data) {
         // The added entry is one more than the list's count, so it is met where the reader
         // expects the key that follows the list.
         data.Replace("GameInfo/RaceVell.entity", "\t\tentityDefName \"ResearchVellVictory\"\n",
                      "\t\tentityDefName \"ResearchVellVictory\"\n\t\tentityDefName \"ResearchVellEnvoys\"\n");
     },
     [](const DataCopy& data) {
         return std::vector<std::string>{At("GameInfo/RaceVell.entity",
                                            data.LineOf("GameInfo/RaceVell.entity", "ResearchVellVictory") + 1) +
                                         "expected the key \"starBaseInfo\", found \"entityDefName \"ResearchVellEnvoys\"\""};
     }},
    {"a string table whose count was not raised",
     [](const DataCopy& data) {
         data.Append("String/English.str", "StringInfo\n\tID \"IDS_FRIGATE_RAIDER\"\n\tValue \"Raider\"\n");
     },
     [](const DataCopy& data) {
         // The search finds the entry's ID line, but the surplus is met at the "StringInfo" line
         // just above it, hence the 1 taken off.
         return std::vector<std::string>{At("String/English.str", data.LineOf("String/English.str", "IDS_FRIGATE_RAIDER") - 1) +
                                         "expected the end of the data, found \"StringInfo\" (is a count lower than the "
                                         "entries of its list?)"};
     }},
    {"a ship's mesh deleted",
     [](const DataCopy& data) {
         data.AddRaiderFiles();
         // No race builds the frigate in this case: being listed in the manifest is enough for its
         // missing mesh to be reported.
         data.ListInManifest("FrigateVellRaider.entity", true);
         fs::remove(data.Root() / "Mesh/FrigateRaiderMesh.mesh");
     },
     [](const DataCopy&) {
         return std::vector<std::string>{
             "GameInfo/FrigateVellRaider.entity: meshName \"FrigateRaiderMesh\" names no file: expected "
             "Mesh/FrigateRaiderMesh.mesh"};
     }},
    {"a misspelt key in a scenario",
     [](const DataCopy& data) {
         // The line break before the key and the space after it make the match a whole key at the
         // start of a line.
         data.Replace("Galaxy/Random4Players.galaxy", "\nuseRandomGenerator ", "\nuseRandomGenrator ");
     },
     [](const DataCopy& data) {
         const std::string file = "Galaxy/Random4Players.galaxy";
         // One mistake gives two lines here: the key at its place, then what follows for the
         // scenario as a whole, which has no line number. This is the case in which the game does
         // not start.
         return std::vector<std::string>{
             At(file, data.LineOf(file, "useRandomGenrator")) +
                 "expected the key \"useRandomGenerator\", found \"useRandomGenrator TRUE\"",
             file + ": the scenario holds 0 normal players for the 4 players of the game: the game cannot start"};
     },
     false},
};

class ModderDataProblemsTest : public testing::TestWithParam<Case> {};

TEST_P(ModderDataProblemsTest, EachMistakeIsOneLineNamingItsPlace) {
    const Case& c = GetParam();
    DataCopy data;
    c.edit(data);
    // The game has to find the edited copy when it starts up, so the folder is set before the game
    // is made.
    SetSampleGameFolder(data.Root().string());
    // The problem lines are kept for the whole process, so those of an earlier case are dropped
    // first.
    DataProblems::Clear();
    bool started = false;
    std::vector<std::u16string> asserts;
    {
        WholeGame game;
        ASSERT_TRUE(game.Startup());
        started = TheGame()->StartGame(1, SampleComputerPlayersGalaxySetup(), SampleComputerPlayersSetup());
        // The lines are collected after these ticks, so a problem met only while the game plays
        // counts as well as one met at loading.
        if (started) game.Ticks(20);
        if (TheGame()->m_IsGameCreated) TheGame()->ReleaseGame(false);
        // Copied out because the recorder is cleared next and the game ends with this block, while
        // the check comes after it.
        asserts = game.Reports().Asserts();
        game.Reports().Clear();
    }
    SetSampleGameFolder("");
    std::vector<std::string> said;
    for (const std::u16string& line : DataProblems::Lines()) said.push_back(StringConvert::ToUtf8(line));
    DataProblems::Clear();
    // Compares the whole list, so an extra line, a missing one or a different order fails as much
    // as a wrong wording.
    EXPECT_EQ(said, c.lines(data)) << c.name;
    EXPECT_EQ(started, c.starts) << c.name;
    // Assertions are held against a case only when it expects no line; a case with a mistake may
    // raise them and still pass.
    if (c.lines(data).empty()) {
        EXPECT_TRUE(asserts.empty()) << c.name << ": " << (asserts.empty() ? "" : StringConvert::ToUtf8(asserts[0]));
    }
}

// GoogleTest allows only letters, digits and underscores in these names, and the cases' names hold
// spaces and commas, so the index is used: the first case is "Case0". A case put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ModderDataProblemsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace Zorv::Testing
