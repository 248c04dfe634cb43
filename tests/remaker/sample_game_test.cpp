// The sample game's data files through the built program: every file of a type the converter
// knows (definitions, meshes, particles, brushes) converts text -> binary -> text back to its
// own bytes, and that binary -> text -> binary back to the same binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/round_trip.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

namespace fs = std::filesystem;

struct SampleGameFile {
    std::string relative;  // below samples/game, with '/'
    std::string type;      // the converter's type word
};

// The converter's type of a file by its extension; empty for the files it does not convert.
// Test names and failures show the file, not the record's bytes.
void PrintTo(const SampleGameFile& file, std::ostream* out) { *out << file.relative; }

std::string ConvertType(const fs::path& path) {
    const std::string extension = path.extension().string();
    if (extension == ".entity") return "entity";
    if (extension == ".mesh") return "mesh";
    if (extension == ".particle") return "particle";
    if (extension == ".brushes") return "brushes";
    return "";
}

std::vector<SampleGameFile> ConvertibleFiles() {
    std::vector<SampleGameFile> files;
    const fs::path root = Testing::SampleFile("game");
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const std::string type = ConvertType(it->path());
        if (type.empty()) continue;
        files.push_back({fs::relative(it->path(), root).generic_string(), type});
    }
    std::sort(files.begin(), files.end(), [](const SampleGameFile& a, const SampleGameFile& b) { return a.relative < b.relative; });
    return files;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TestName(const testing::TestParamInfo<SampleGameFile>& info) {
    std::string name = info.param.relative;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

class SampleGameRoundTrip : public testing::TestWithParam<SampleGameFile> {};

TEST_P(SampleGameRoundTrip, ConvertsBothWaysToTheSameBytes) {
    const SampleGameFile& file = GetParam();
    const std::string source = Testing::SampleFile("game/" + file.relative);
    Testing::TempFolder folder;
    const std::string binary = (folder.Path() / "file.bin").string();
    const std::string text = (folder.Path() / "file.txt").string();
    const std::string binaryAgain = (folder.Path() / "again.bin").string();

    // The source names its data folder by where it lies (the folder holding "GameInfo"); the
    // converted files lie in a folder of their own, so the setting names it for them.
    const std::string inDataFolder =
        "export REMAKER_DATA_FOLDER=" + Testing::ShellQuote(Testing::SampleFile("game"));
    const Testing::ProgramResult toBinary = Testing::RunRemakerProgram({file.type, source, binary});
    // Good data converts silently: no report of the game's, no warning.
    ASSERT_EQ(toBinary.exitCode, 0) << toBinary.err;
    EXPECT_EQ(toBinary.err, "");
    const Testing::ProgramResult toText = Testing::RunRemakerProgram({file.type, binary, text, "txt"}, inDataFolder);
    ASSERT_EQ(toText.exitCode, 0) << toText.err;
    EXPECT_EQ(toText.err, "");
    EXPECT_EQ(ReadAll(text), ReadAll(source)) << "text -> binary -> text changed " << file.relative;
    const Testing::ProgramResult again = Testing::RunRemakerProgram({file.type, text, binaryAgain}, inDataFolder);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(ReadAll(binaryAgain), ReadAll(binary)) << "binary -> text -> binary changed " << file.relative;
}

INSTANTIATE_TEST_SUITE_P(SampleGame, SampleGameRoundTrip, testing::ValuesIn(ConvertibleFiles()), TestName);

// The data folder a file belongs to is found from the file, whatever the working folder: a ship's
// debris meshes are found in the sample's "Mesh" folder; the same file alone in a folder of its
// own is converted too, reporting the meshes it names that are nowhere.
TEST(SampleGameFiles, AFileFindsItsDataFolderFromAnyWorkingFolder) {
    Testing::TempFolder folder;
    const std::string ship = Testing::SampleFile("game/GameInfo/CapitalShipVellColony.entity");
    const Testing::ProgramResult inPlace = Testing::RunRemakerProgram(
        {"entity", ship, (folder.Path() / "ship.bin").string()}, "cd " + Testing::ShellQuote(folder.Path().string()));
    EXPECT_EQ(inPlace.exitCode, 0);
    EXPECT_EQ(inPlace.err, "");
    const std::string alone = (folder.Path() / "CapitalShipVellColony.entity").string();
    fs::copy_file(ship, alone);
    const Testing::ProgramResult outside = Testing::RunRemakerProgram({"entity", alone, (folder.Path() / "alone.bin").string()});
    EXPECT_EQ(outside.exitCode, 0);
    EXPECT_NE(outside.err.find("IDamage debris mesh does not exist: DebrisB"), std::string::npos) << outside.err;
    EXPECT_EQ(ReadAll(folder.Path() / "alone.bin"), ReadAll(folder.Path() / "ship.bin"));
}

TEST(SampleGameFiles, EveryKindTheConverterKnowsIsThere) {
    int counts[4] = {0, 0, 0, 0};
    for (const SampleGameFile& file : ConvertibleFiles()) {
        counts[0] += file.type == "entity";
        counts[1] += file.type == "mesh";
        counts[2] += file.type == "particle";
        counts[3] += file.type == "brushes";
    }
    EXPECT_GT(counts[0], 100) << "definitions";
    EXPECT_GT(counts[1], 0) << "meshes";
    EXPECT_GT(counts[2], 0) << "particles";
    EXPECT_GT(counts[3], 0) << "brushes";
}

}  // namespace
}  // namespace Zorv
