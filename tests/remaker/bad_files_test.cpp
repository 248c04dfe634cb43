// What the program does with the commonest mistakes in a data file, on every road: it exits
// 1, leaves an existing destination exactly as it was (no temporary file behind either), and
// prints one message naming the file, the line (or byte offset), the key it expected and what
// it found.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
#include "support/file_bytes.h"

namespace Zorv {
namespace {

using Testing::ProgramResult;
using Testing::RunRemakerProgram;
using Testing::TempFolder;

const std::string kOldDestination = "an old destination the converter must not touch\n";

struct Road {
    std::string type;
    std::string sample;         // a good text file of the road, under samples/
    std::string misspeltLine;   // a line (without its TABs) and how a typing slip changes it
    std::string misspelt;
    std::string caseLine;       // a line whose key is given in another letter case
    std::string otherCase;
    std::string numberLine;     // a line with a number, and the value that is not one
    std::string badNumber;
    std::string boolLine;       // a line with a bool
    std::string extraAfter;     // a line after which an extra line is inserted
    std::string firstKey;       // what a text file of this road starts with
};

// Test names and failure messages show a road by its type word.
void PrintTo(const Road& road, std::ostream* os) { *os << road.type; }

const Road kRoads[] = {
    {"mesh", "mesh/pyramid.mesh", "BoundingRadius 2.000000", "BoundingRadious 2.000000", "NumMaterials 2",
     "numMaterials 2", "BoundingRadius 2.000000", "2.0.0", "hasValidTangents FALSE", "maxDiffuseMipLevel 0",
     "MeshData"},
    {"particle", "particle/all_kinds.particle", "TotalLifeTime 6.000000", "TotalLifeTim 6.000000",
     "TotalLifeTime 6.000000", "TotalLifetime 6.000000", "TotalLifeTime 6.000000", "abc", "HasInfiniteLifeTime FALSE",
     "HasInfiniteLifeTime FALSE", "ParticleSimulation"},
    {"brushes", "brushes/all_contents.brushes", "brushCount 5", "brushCont 5", "brushCount 5", "BrushCount 5",
     "brushCount 5", "5x", "onlyLoadOnDemand FALSE", "onlyLoadOnDemand FALSE", "onlyLoadOnDemand"},
    {"entity", "entity/Frigate.entity", "prefersToFocusFire TRUE", "prefersToFokusFire TRUE", "baseDamage 100.000000",
     "BaseDamage 100.000000", "baseDamage 100.000000", "100.0x", "canBomb TRUE", "defaultAutoAttackOn TRUE",
     "entityType"},
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string WithoutTabs(const std::string& line) { return line.substr(line.find_first_not_of('\t')); }

// The 1-based number of the first line that is `line` after its TABs.
int LineNumberOf(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && WithoutTabs(lines[i]) == line) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << "no line " << line;
    return 0;
}

// The text with the given line (1-based) replaced, keeping its TABs.
std::string Replaced(const std::string& text, int number, const std::string& with) {
    std::vector<std::string> lines = Lines(text);
    std::string& line = lines[static_cast<size_t>(number - 1)];
    line = line.substr(0, line.find_first_not_of('\t')) + with;
    return Joined(lines);
}

std::string Inserted(const std::string& text, int after, const std::string& line) {
    std::vector<std::string> lines = Lines(text);
    lines.insert(lines.begin() + after, line);
    return Joined(lines);
}

std::string FirstKey(const std::string& line) { return line.substr(0, line.find(' ')); }

// The reports of the sample frigate's two sounds: outside a data folder no sound table stands
// behind it, and each named sound is reported once the conversion has succeeded.
std::string SoundReports() {
    return "SoundData does not exists for: FrigateCreated\nSoundData does not exists for: FrigateSelect\n";
}

struct BadFile {
    std::string name;      // what the case is
    std::string contents;  // the source's bytes
    std::vector<std::string> said;  // parts of the one message, in order
};

class BadFilesTest : public testing::TestWithParam<Road> {
protected:
    void SetUp() override {
        const Road& road = GetParam();
        text = Testing::ReadBytes(Testing::SampleFile(road.sample));
        ASSERT_FALSE(text.empty());
        // The road's binary form, made by the program itself.
        folder.WriteBytes("good.txt", text);
        const ProgramResult made = RunRemakerProgram({road.type, Path("good.txt"), Path("good.bin")});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        binary = folder.ReadBytes("good.bin");
        ASSERT_GT(binary.size(), 20u);
    }

    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }

    // The names in the folder other than the files the test made.
    std::vector<std::string> OtherFiles(const std::vector<std::string>& known) const {
        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
        }
        return others;
    }

    // Converts the bad file onto an existing destination (both forms) and checks the outcome.
    void ExpectRefused(const BadFile& bad) {
        const Road& road = GetParam();
        for (const char* format : {"bin", "txt"}) {
            SCOPED_TRACE(road.type + ", " + bad.name + ", " + format);
            folder.WriteBytes("bad.src", bad.contents);
            folder.WriteBytes("dest", kOldDestination);
            ASSERT_EQ(::chmod(Path("dest").c_str(), 0640), 0);
            const ProgramResult r = RunRemakerProgram({road.type, Path("bad.src"), Path("dest"), format});
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(folder.ReadBytes("dest"), kOldDestination);
            struct stat info;
            ASSERT_EQ(::stat(Path("dest").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0640u);
            EXPECT_EQ(OtherFiles({"good.txt", "good.bin", "bad.src", "dest"}), std::vector<std::string>{});
            // One message, and it says what the case needs, in order.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            size_t at = 0;
            for (const std::string& part : bad.said) {
                const size_t found = r.err.find(part, at);
                EXPECT_NE(found, std::string::npos) << "\"" << part << "\" in: " << r.err;
                if (found != std::string::npos) at = found + part.size();
            }
            EXPECT_EQ(r.err.find("assert"), std::string::npos) << r.err;
        }
    }

    TempFolder folder;
    std::string text;
    std::string binary;
};

TEST_P(BadFilesTest, TextMistakesNameTheLineTheKeyAndWhatWasFound) {
    const Road& road = GetParam();
    const std::string source = Path("bad.src");
    const int misspelt = LineNumberOf(text, road.misspeltLine);
    const int otherCase = LineNumberOf(text, road.caseLine);
    const int number = LineNumberOf(text, road.numberLine);
    const int flag = LineNumberOf(text, road.boolLine);
    const int extraAfter = LineNumberOf(text, road.extraAfter);
    const std::string nextKey = FirstKey(WithoutTabs(Lines(text)[static_cast<size_t>(extraAfter)]));
    const std::string numberKey = FirstKey(road.numberLine);
    const std::string boolKey = FirstKey(road.boolLine);
    const BadFile cases[] = {
        {"misspelt key",
         Replaced(text, misspelt, road.misspelt),
         {source + ":" + std::to_string(misspelt) + ": expected \"" + FirstKey(road.misspeltLine) + "\", found \"" +
          road.misspelt + "\"\n"}},
        {"key in another letter case",
         Replaced(text, otherCase, road.otherCase),
         {source + ":" + std::to_string(otherCase) + ": expected \"" + FirstKey(road.caseLine) + "\", found \"" +
          road.otherCase + "\"\n"}},
        {"one extra line",
         Inserted(text, extraAfter, "\tsomethingElse 1"),
         {source + ":" + std::to_string(extraAfter + 1) + ": expected \"" + nextKey +
          "\", found \"somethingElse 1\"\n"}},
        {"a value that is not a number",
         Replaced(text, number, numberKey + " " + road.badNumber),
         {source + ":" + std::to_string(number) + ": expected ", " for \"" + numberKey + "\", found \"" +
                                                                      road.badNumber + "\"\n"}},
        {"a bool other than TRUE or FALSE",
         Replaced(text, flag, boolKey + " TREU"),
         {source + ":" + std::to_string(flag) + ": expected TRUE or FALSE for \"" + boolKey + "\", found \"TREU\"\n"}},
        {"a line after the object", text + "leftOver 3\n",
         {source + ":" + std::to_string(Lines(text).size() + 1) +
          ": expected the end of the file, found \"leftOver 3\"\n"}},
        {"an empty file", "", {"'" + source + "' is empty\n"}},
    };
    for (const BadFile& bad : cases) ExpectRefused(bad);
}

TEST_P(BadFilesTest, BinaryFilesMustHoldExactlyTheirData) {
    const std::string source = Path("bad.src");
    const BadFile cases[] = {
        {"cut in the middle", binary.substr(0, binary.size() / 2), {source + ": byte ", "the file ends early"}},
        {"cut before the last byte", binary.substr(0, binary.size() - 1), {source + ": byte ", "the file ends early"}},
        {"two bytes after the data", binary + std::string(2, '\0'),
         {source + ": byte " + std::to_string(binary.size()) + ": expected the end of the file, found 2 more bytes\n"}},
    };
    for (const BadFile& bad : cases) ExpectRefused(bad);
}

// A file of another road fails at its first key, which names the road it is for.
TEST_P(BadFilesTest, AFileOfAnotherRoadSaysWhichRoadItIsFor) {
    const Road& road = GetParam();
    for (const Road& other : kRoads) {
        if (other.type == road.type) continue;
        const std::string otherText = Testing::ReadBytes(Testing::SampleFile(other.sample));
        ExpectRefused({"a " + other.type + " file",
                       otherText,
                       {Path("bad.src") + ":", ": expected \"",
                        "(this looks like a file for \"remaker " + other.type + "\": its first key is \"" +
                            other.firstKey + "\")\n"}});
    }
}

// A full disk (here: a file size limit, as `ulimit -f` sets it, with its signal as the
// system delivers it) is reported once with the system's reason; an existing destination stays
// as it was, and no temporary file is left.
TEST_P(BadFilesTest, AFailedWriteIsReportedOnceAndKeepsTheOldDestination) {
    const Road& road = GetParam();
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an existing destination" : "a new destination");
        std::filesystem::remove(folder.Path() / "dest");
        if (existing) folder.WriteBytes("dest", kOldDestination);
        const ProgramResult r = RunRemakerProgram({road.type, Path("good.txt"), Path("dest"), "txt"}, "ulimit -f 1");
        EXPECT_EQ(r.exitCode, 1);
        const std::string report = "Could not write '" + Path("dest") + "': File too large\n";
        ASSERT_GE(r.err.size(), report.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - report.size()), report) << r.err;
        EXPECT_EQ(r.err.find("Could not write"), r.err.size() - report.size()) << r.err;
        EXPECT_EQ(r.err.find("assert"), std::string::npos) << r.err;
        if (existing) {
            EXPECT_EQ(folder.ReadBytes("dest"), kOldDestination);
            EXPECT_EQ(OtherFiles({"good.txt", "good.bin", "dest"}), std::vector<std::string>{});
        } else {
            EXPECT_EQ(OtherFiles({"good.txt", "good.bin"}), std::vector<std::string>{});
        }
    }
}

// A text file of the old form, its header "TXT" alone with no version line, converts silently
// and is written back in today's form: the bytes the same file in today's form gives. (An old
// file reads as one without a version: the entity sample is of a type whose keys no version
// changed.)
TEST_P(BadFilesTest, AnOldFormTextFileIsWrittenBackInTodaysForm) {
    const Road& road = GetParam();
    const std::string sample =
        Testing::ReadBytes(Testing::SampleFile(road.type == "entity" ? "entity/ResearchSubject.entity" : road.sample));
    const std::vector<std::string> lines = Lines(sample);
    ASSERT_GE(lines.size(), 3u);
    ASSERT_EQ(lines[0], "TXT2");
    ASSERT_EQ(lines[1], "VyreArchiveVersion 194");
    std::vector<std::string> old(lines.begin() + 2, lines.end());
    old.insert(old.begin(), "TXT");
    folder.WriteBytes("today.src", sample);
    folder.WriteBytes("old.src", Joined(old));
    const ProgramResult todayBinary = RunRemakerProgram({road.type, Path("today.src"), Path("today.bin")});
    ASSERT_EQ(todayBinary.exitCode, 0) << todayBinary.err;
    const ProgramResult todayText = RunRemakerProgram({road.type, Path("today.bin"), Path("today.txt"), "txt"});
    ASSERT_EQ(todayText.exitCode, 0) << todayText.err;
    const std::string todays = folder.ReadBytes("today.txt");
    EXPECT_EQ(todays.rfind("TXT2\nVyreArchiveVersion 194\n", 0), 0u);

    const ProgramResult toBinary = RunRemakerProgram({road.type, Path("old.src"), Path("old.bin")});
    EXPECT_EQ(toBinary.exitCode, 0) << toBinary.err;
    EXPECT_EQ(toBinary.err, todayBinary.err);
    EXPECT_EQ(folder.ReadBytes("old.bin"), folder.ReadBytes("today.bin"));
    const ProgramResult back = RunRemakerProgram({road.type, Path("old.bin"), Path("back.txt"), "txt"});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(folder.ReadBytes("back.txt"), todays);
    const ProgramResult toText = RunRemakerProgram({road.type, Path("old.src"), Path("old.txt"), "txt"});
    EXPECT_EQ(toText.exitCode, 0) << toText.err;
    EXPECT_EQ(toText.err, todayBinary.err);
    EXPECT_EQ(folder.ReadBytes("old.txt"), todays);
}

// A good conversion replaces the destination whole and keeps its permission bits.
TEST_P(BadFilesTest, AGoodConversionReplacesTheDestinationKeepingItsMode) {
    const Road& road = GetParam();
    const ProgramResult reference = RunRemakerProgram({road.type, Path("good.txt"), Path("reference.txt"), "txt"});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    folder.WriteBytes("dest", kOldDestination);
    ASSERT_EQ(::chmod(Path("dest").c_str(), 0604), 0);
    const ProgramResult r = RunRemakerProgram({road.type, Path("good.bin"), Path("dest"), "txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(folder.ReadBytes("dest"), folder.ReadBytes("reference.txt"));
    struct stat info;
    ASSERT_EQ(::stat(Path("dest").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(OtherFiles({"good.txt", "good.bin", "reference.txt", "dest"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, BadFilesTest, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return info.param.type; });

// The messages that come before any reading.
TEST(BadFilesDriverTest, MissingSourcesAndUnwritableDestinationsSayWhy) {
    TempFolder folder;
    const std::string missing = (folder.Path() / "x.mesh").string();
    const std::string good = Testing::SampleFile("brushes/empty.brushes");
    for (const char* type : {"mesh", "particle", "brushes", "entity", "saveGame"}) {
        const ProgramResult r = RunRemakerProgram({type, missing, (folder.Path() / "out").string()});
        EXPECT_EQ(r.exitCode, 1) << type;
        EXPECT_EQ(r.err, "cannot open '" + missing + "': No such file or directory\n") << type;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out")) << type;
    }
    const ProgramResult folderAsSource = RunRemakerProgram({"brushes", folder.Path().string(), missing});
    EXPECT_EQ(folderAsSource.err, "cannot open '" + folder.Path().string() + "': Is a directory\n");

    const std::string noFolder = (folder.Path() / "none" / "out").string();
    const ProgramResult r = RunRemakerProgram({"brushes", good, noFolder});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Could not write '" + noFolder + "': No such file or directory\n");
    folder.WriteBytes("plain", "x");
    const std::string underAFile = (folder.Path() / "plain" / "out").string();
    const ProgramResult r2 = RunRemakerProgram({"brushes", good, underAFile});
    EXPECT_EQ(r2.exitCode, 1);
    EXPECT_EQ(r2.err, "Could not write '" + underAFile + "': Not a directory\n");
}

// Limits of the game itself keep their reports and succeed, with a warning line that names
// the position.
TEST(BadFilesDriverTest, GameLimitsWarnWithThePositionAndSucceed) {
    TempFolder folder;
    const std::string text = Testing::ReadBytes(Testing::SampleFile("entity/Frigate.entity"));
    const int line = LineNumberOf(text, "defaultAutoAttackRange \"GravityWell\"");
    folder.WriteBytes("Frigate.entity", Replaced(text, line, "defaultAutoAttackRange \"Gravity\""));
    const std::string source = (folder.Path() / "Frigate.entity").string();
    const ProgramResult r = RunRemakerProgram({"entity", source, (folder.Path() / "out.txt").string(), "txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // One line: the key, the known names, what the game makes of it; no C++ name.
    EXPECT_EQ(r.err, source + ":" + std::to_string(line) +
                         ": warning: \"Gravity\" is not a known name for \"defaultAutoAttackRange\" (the known names "
                         "are None, LocalArea, GravityWell): the game reads it as -1 and it is written as \"Invalid\"\n" +
                         SoundReports())
        << r.err;
    EXPECT_EQ(Lines(folder.ReadBytes("out.txt"))[static_cast<size_t>(line - 1)],
              "defaultAutoAttackRange \"Invalid\"");

    // A text longer than its buffer is cut, with the warning.
    const int nameLine = LineNumberOf(text, "muzzleEffectName \"Bomb_Muzzle\"");
    folder.WriteBytes("Long.entity",
                      Replaced(text, nameLine, "muzzleEffectName \"" + std::string(300, 'n') + "\""));
    const std::string longSource = (folder.Path() / "Long.entity").string();
    const ProgramResult cut = RunRemakerProgram({"entity", longSource, (folder.Path() / "out2.txt").string(), "txt"});
    EXPECT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_NE(cut.err.find(longSource + ":" + std::to_string(nameLine) +
                           ": warning: the text of \"muzzleEffectName\" is longer than the 255 characters"),
              std::string::npos)
        << cut.err;
}

// The mistakes a modder makes, each with its one message (exact) and the exit code of the
// README's table: 1 and nothing written for a file refused, 0 for a limit of the game.
TEST(BadFilesDriverTest, EachModderMistakeHasItsOneMessageAndExitCode) {
    TempFolder folder;
    const std::string text = Testing::ReadBytes(Testing::SampleFile("entity/Frigate.entity"));
    const std::vector<std::string> lines = Lines(text);
    const int damage = LineNumberOf(text, "baseDamage 100.000000");
    const int muzzle = LineNumberOf(text, "muzzleEffectName \"Bomb_Muzzle\"");
    const std::string knownTypes =
        "Ability, Buff, EmpireWindowNode, Fighter, Squad, Debris, Weapon, CannonShell, CapitalShip, Cosmetic, "
        "EntryVehicle, Fleet, Formation, Frigate, MissionAttackPlanet";
    std::vector<std::string> withoutHeader(lines.begin() + 2, lines.end());
    std::vector<std::string> withoutVersion(lines.begin() + 2, lines.end());
    withoutVersion.insert(withoutVersion.begin(), "TXT2");
    const std::string start = "a text file starts with the two lines \"TXT2\" and \"VyreArchiveVersion 194\"";
    const struct Case {
        const char* name;
        std::string contents;
        int exitCode;
        std::string message;  // after "<source>"
    } cases[] = {
        {"not a number", Replaced(text, damage, "baseDamage nan"), 1,
         ":" + std::to_string(damage) + ": expected a number for \"baseDamage\", found \"nan\"\n"},
        {"beyond a float", Replaced(text, damage, "baseDamage 1e999"), 1,
         ":" + std::to_string(damage) + ": expected a number from -3.4e38 to 3.4e38 for \"baseDamage\", found \"1e999\"\n"},
        {"an infinite number", Replaced(text, damage, "baseDamage -inf"), 1,
         ":" + std::to_string(damage) + ": expected a number for \"baseDamage\", found \"-inf\"\n"},
        {"an unknown entity type", Replaced(text, 3, "entityType \"Frigatte\""), 1,
         ":3: \"Frigatte\" is not a known entity type for \"entityType\" (the known names are " + knownTypes},
        {"a type without a definition class", Replaced(text, 3, "entityType \"PlanetModuleSpaceMine\""), 1,
         ": entity type 'PlanetModuleSpaceMine' has no definition class\n"},
        {"a line over 1023 characters",
         Replaced(text, muzzle, "muzzleEffectName \"" + std::string(1100, 'n') + "\""), 1,
         ":" + std::to_string(muzzle) + ": the line is longer than the 1023 characters a line may hold\n"},
        {"an unclosed quote", Replaced(text, muzzle, "muzzleEffectName \"Bomb_Muzzle"), 1,
         ":" + std::to_string(muzzle) +
             ": the text of \"muzzleEffectName\" has no closing double quote (a text ends on its own line)\n"},
        {"no header", Joined(withoutHeader), 1,
         ":1: the file has no header: " + start + " (a binary file with \"BIN\"), found \"entityType \"Frigate\"\"\n"},
        {"no version line", Joined(withoutVersion), 1,
         ":2: expected the version line after \"TXT2\": " + start + ", found \"entityType \"Frigate\"\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteBytes("bad.entity", c.contents);
        folder.WriteBytes("dest", kOldDestination);
        const std::string source = (folder.Path() / "bad.entity").string();
        const ProgramResult r = RunRemakerProgram({"entity", source, (folder.Path() / "dest").string()});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind(source + c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find("Zorv::"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("struct "), std::string::npos) << r.err;
        EXPECT_EQ(folder.ReadBytes("dest"), kOldDestination);
    }
}

// The converter's own messages, in a user's words: each mistake gives its one line (a warning
// for what the game cuts and keeps), no assertion and no source path of the program; the
// sample game's own file, in either header form, gives none.
TEST(BadFilesDriverTest, EachMistakeInASampleGameFileGivesItsOneLine) {
    TempFolder folder;
    const std::string text = Testing::ReadBytes(Testing::SampleFile("game/GameInfo/FrigateVellLight.entity"));
    const int burst = LineNumberOf(text, "burstCount 2");
    const int slots = LineNumberOf(text, "slotCount 6.000000");
    const int sounds = LineNumberOf(text, "soundCount 2");
    const int muzzle = LineNumberOf(text, "muzzleEffectName \"FrigateGun_Muzzle\"");
    std::vector<std::string> old = Lines(text);
    old.erase(old.begin(), old.begin() + 2);
    old.insert(old.begin(), "TXT");
    // Its sounds and meshes are found in the sample game's data folder.
    const std::string prefix =
        "export REMAKER_DATA_FOLDER=" + Testing::ShellQuote(Testing::SampleFile("game"));
    const std::string good = (folder.Path() / "good.entity").string();
    folder.WriteBytes("good.entity", text);
    ASSERT_EQ(RunRemakerProgram({"entity", good, (folder.Path() / "good.bin").string()}, prefix).exitCode, 0);
    const std::string binary = folder.ReadBytes("good.bin");
    const auto at = [](int line) { return ":" + std::to_string(line) + ": "; };
    const struct Case {
        const char* name;
        std::string contents;
        int exitCode;
        std::string line;  // the one line after "<source>", empty for none; "..." ends a prefix
    } cases[] = {
        {"correct data", text, 0, ""},
        // The old form reads without an archive version: a frigate then has no
        // "relationshipChangeRate", and the message says why the key is not wanted there.
        {"today's keys under the old header", Joined(old), 1,
         at(LineNumberOf(text, "relationshipChangeRate") - 1) +
             "expected \"Prerequisites\", found \"relationshipChangeRate\" (the file's header is \"TXT\" alone: it is "
             "read in the old form of no archive version, whose keys differ; start it with \"TXT2\" and "
             "\"VyreArchiveVersion 194\")\n"},
        {"correct data in binary", binary, 0, ""},
        {"a text over 255 characters",
         Replaced(text, muzzle, "muzzleEffectName \"" + std::string(300, 'm') + "\""), 0,
         at(muzzle) + "warning: the text of \"muzzleEffectName\" is longer than the 255 characters the game keeps; "
                      "it is cut\n"},
        {"a word for a whole number", Replaced(text, burst, "burstCount two"), 1,
         at(burst) + "expected a whole number for \"burstCount\", found \"two\"\n"},
        {"a whole number beyond its range", Replaced(text, burst, "burstCount 3000000000"), 1,
         at(burst) + "expected a whole number from -2147483648 to 2147483647 for \"burstCount\", found "
                     "\"3000000000\"\n"},
        {"a word for a number", Replaced(text, slots, "slotCount six"), 1,
         at(slots) + "expected a number for \"slotCount\", found \"six\"\n"},
        {"a negative count", Replaced(text, sounds, "soundCount -1"), 1,
         at(sounds) + "\"soundCount\" is -1, but a count cannot be negative\n"},
        {"a binary file cut short", binary.substr(0, binary.size() - 2), 1,
         ": byte " + std::to_string(binary.size() - 2) + ": the file ends early, at the value of \"..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteBytes("case.entity", c.contents);
        const std::string source = (folder.Path() / "case.entity").string();
        for (const char* format : {"bin", "txt"}) {
            SCOPED_TRACE(format);
            const std::string dest = (folder.Path() / "out").string();
            std::filesystem::remove(dest);
            const ProgramResult r = RunRemakerProgram({"entity", source, dest, format}, prefix);
            EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(std::filesystem::exists(dest), c.exitCode == 0);
            if (c.line.empty()) {
                EXPECT_EQ(r.err, "");
                continue;
            }
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            const bool isPrefix = c.line.size() > 3 && c.line.substr(c.line.size() - 3) == "...";
            const std::string expected = source + (isPrefix ? c.line.substr(0, c.line.size() - 3) : c.line);
            if (isPrefix) {
                EXPECT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
            } else {
                EXPECT_EQ(r.err, expected);
            }
            EXPECT_EQ(r.err.find("assert"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find(".cpp"), std::string::npos) << r.err;
        }
    }
}

// A binary file given to another road says which road reads it.
TEST(BadFilesDriverTest, ABinaryFileOfAnotherKindSaysWhichRoadReadsIt) {
    TempFolder folder;
    const std::string binary = (folder.Path() / "pyramid.bin").string();
    ASSERT_EQ(RunRemakerProgram({"mesh", Testing::SampleFile("mesh/pyramid.mesh"), binary}).exitCode, 0);
    for (const char* type : {"entity", "particle", "brushes"}) {
        SCOPED_TRACE(type);
        const ProgramResult r = RunRemakerProgram({type, binary, (folder.Path() / "out").string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind(binary + ": byte ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(" (this looks like a file for \"remaker mesh\": that type reads it whole)\n"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out"));
    }
}

}  // namespace
}  // namespace Zorv
