/*
 * Checks the file helpers of the engine and the search for data files built on them. The
 * `FileSystemTest` cases cover questions about files, folder listings, path pieces and user
 * folders; the `DataFileSystemTest` cases cover the order in which folders are searched, the index
 * that remembers results, and mods. Tests build real files in a `TempFolder`, and where relative
 * paths or user folders matter they first switch the working folder or the environment. Those
 * switches affect the whole process, so scoped objects undo them at the end of each test.
 */
#include "engine/file/file_system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/platform/file_operations.h"
#include "engine/platform/file_system.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

std::string U8(const std::u16string& s) { return StringConvert::ToUtf8(s); }
std::string U8(const Char* s) { return StringConvert::ToUtf8(s); }

// Keeps the order of the list, so a comparison with expected names also checks the sorting.
std::vector<std::string> Names(const FileSystem::FileInfoList& list) {
    std::vector<std::string> names;
    for (const auto& info : list) names.push_back(U8(info.fileName.CStr()));
    return names;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied before `setenv`, because the pointer from `getenv` may no longer be
    // valid after it.
    ScopedEnvironment(const char* name, const std::string& value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old, m_HadOld = true;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty, as code may
    // treat the two differently.
    ~ScopedEnvironment() {
        if (m_HadOld) {
            ::setenv(m_Name, m_Old.c_str(), 1);
        } else {
            ::unsetenv(m_Name);
        }
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object. The tests pass
    // literals.
    const char* m_Name;
    std::string m_Old;
    bool m_HadOld = false;
};

// Runs a test from another working folder.
class ScopedWorkingFolder {
public:
    // The member is initialised before the body runs, so it holds the folder from before the
    // change.
    explicit ScopedWorkingFolder(const std::filesystem::path& folder) : m_Old(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Declared after the `TempFolder` in each test, this object is destroyed first, and the
    // process has left the temporary folder by the time that one goes away.
    ~ScopedWorkingFolder() { std::filesystem::current_path(m_Old); }

private:
    std::filesystem::path m_Old;
};

TEST(FileSystemTest, ExistsSizeAndTime) {
    TempFolder folder;
    folder.WriteBytes("f.bin", std::string(1234, 'x'));
    folder.MakeFolder("dir");
    const std::u16string file = folder.Wide("f.bin");
    EXPECT_TRUE(FileSystem::Exists(file.c_str()));
    // Names match without regard to case, even where the platform's own file system tells "f.bin"
    // from "F.BIN".
    EXPECT_TRUE(FileSystem::Exists(folder.Wide("F.BIN").c_str()));
    // A folder is not a file: `Exists` answers no for it.
    EXPECT_FALSE(FileSystem::Exists(folder.Wide("dir").c_str()));
    EXPECT_FALSE(FileSystem::Exists(folder.Wide("none").c_str()));
    EXPECT_EQ(FileSystem::GetFileSize(file.c_str()), 1234u);
    // A missing file gives size 0, the same as an empty one, so callers that must tell them apart
    // need `Exists`.
    EXPECT_EQ(FileSystem::GetFileSize(folder.Wide("none").c_str()), 0u);
    EXPECT_EQ(FileSystem::GetFileTime(folder.Wide("none").c_str()), 0u);

    // 100-nanosecond units since 1601: one second and 500 ns after 1970 began.
    const timespec times[2] = {{1, 500}, {1, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path().string().append("/f.bin").c_str(), times, 0), 0);
    // The first number is the distance from 1601 to 1970 in units of 100 ns. One second adds
    // 10,000,000 units and 500 ns add 5.
    EXPECT_EQ(FileSystem::GetFileTime(file.c_str()), 116444736000000000ull + 10000000ull + 5ull);
}

TEST(FileSystemTest, FindFilesByExtensionAndHiddenRules) {
    TempFolder folder;
    // Each file has a one-byte body. The set mixes extensions in different case, hidden names, and
    // files in an ordinary and a hidden subfolder, so that each rule shows in the lists below.
    folder.WriteBytes("a.mesh", "1");
    folder.WriteBytes(".hidden.mesh", "2");
    folder.WriteBytes("b.MeSh", "3");
    folder.WriteBytes("c.txt", "4");
    folder.WriteBytes(".dot", "5");
    folder.WriteBytes("sub/d.mesh", "6");
    folder.WriteBytes(".hiddendir/e.mesh", "7");
    const std::u16string dir = folder.Wide();
    const std::string base = U8(dir);

    FileSystem::FileInfoList list;
    // The filter ignores case: ".MESH" finds both "a.mesh" and "b.MeSh". "e.mesh" comes before
    // "a.mesh" because its folder ".hiddendir" sorts ahead of "a.mesh".
    FileSystem::FindFiles(&list, dir.c_str(), u".MESH", true, 0, true);
    // Sorted by name; hidden files and hidden folders are searched with the filter.
    EXPECT_EQ(Names(list), (std::vector<std::string>{".hidden.mesh", "e.mesh", "a.mesh", "b.MeSh", "d.mesh"}));

    list.Clear();
    // With the filter off, "c.txt" appears as well. The hidden files ".hidden.mesh" and ".dot" are
    // now left out, but the hidden folder is still entered, which is why "e.mesh" stays.
    FileSystem::FindFiles(&list, dir.c_str(), u".mesh", false, 0, true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"e.mesh", "a.mesh", "b.MeSh", "c.txt", "d.mesh"}));

    list.Clear();
    // The last two arguments, 1 and false, turn the entries into full paths without their
    // extension. The order is the same as in the first search.
    FileSystem::FindFiles(&list, dir.c_str(), u".mesh", true, 1, false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{base + "\\.hidden", base + "\\.hiddendir\\e", base + "\\a",
                                                     base + "\\b", base + "\\sub\\d"}));
    EXPECT_NE(list[2].lastWriteTime, 0u);

    // A folder given in another case is found too.
    list.Clear();
    FileSystem::FindFiles(&list, folder.Wide("SUB").c_str(), u".mesh", true, 0, true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"d.mesh"}));

    // Just "d.mesh" with its single byte lies in "sub"; the files beside that folder do not count.
    EXPECT_EQ(FileSystem::GetFolderSize(dir.c_str(), u"sub"), 1);
}

TEST(FileSystemTest, FindFileInTreeIsDepthFirstAndSkipsHiddenFolders) {
    TempFolder folder;
    // This match would be the first by name if hidden folders were entered. Unlike `FindFiles`
    // above, the tree search passes over them.
    folder.WriteBytes(".secret/x.mesh", "");
    folder.WriteBytes("b/deep/x.mesh", "");
    folder.WriteBytes("c/x.mesh", "");
    FixedString<260> found;
    EXPECT_TRUE(FileSystem::FindFileInTree(found.GetBuffer(), folder.Wide().c_str(), u"X.MESH"));
    // "b" is searched to its full depth before "c" is looked at. The result ends in the name as
    // the caller wrote it, "X.MESH", not as it is stored on disk.
    EXPECT_EQ(U8(found.CStr()), U8(folder.Wide()) + "\\b\\deep\\X.MESH");
    // A file directly in the start folder wins over those in subfolders, so the same question now
    // has a different answer.
    folder.WriteBytes("x.mesh", "");
    EXPECT_TRUE(FileSystem::FindFileInTree(found.GetBuffer(), folder.Wide().c_str(), u"x.mesh"));
    EXPECT_EQ(U8(found.CStr()), U8(folder.Wide()) + "\\x.mesh");
    EXPECT_FALSE(FileSystem::FindFileInTree(found.GetBuffer(), folder.Wide().c_str(), u"none.mesh"));
}

TEST(FileSystemTest, FindFilesEndsOnALoopOfLinks) {
    TempFolder folder;
    folder.WriteBytes("loop/f.txt", "");
    // "again" points back to the folder that contains it, so following it never runs out of
    // levels. The test asks for an end, not for an exact count: more than 1 hit shows that the
    // link was followed, fewer than 100 that the descent was cut off.
    std::filesystem::create_directory_symlink(folder.Path() / "loop", folder.Path() / "loop" / "again");
    FileSystem::FileInfoList list;
    FileSystem::FindFiles(&list, folder.Wide().c_str(), u".txt", true, 0, true);
    EXPECT_GT(list.Size(), 1);
    EXPECT_LT(list.Size(), 100);
}

TEST(FileSystemTest, PathPieces) {
    const struct {
        const Char* path;
        const char* removed;
        const char* name;
    } cases[] = {
        {u"C:\\dir\\sub\\file.tar.gz", "C:\\dir\\sub\\file.tar", "file.tar.gz"},
        {u"dir/file.mesh", "dir/file", "file.mesh"},
        {u"file", "file", "file"},
        {u"dir.d\\file", "dir.d\\file", "file"},
        {u".hidden", "", ".hidden"},
        {u"", "", ""},
    };
    // Just the last extension goes: "file.tar.gz" becomes "file.tar". A dot in a folder name, as
    // in "dir.d\file", is not taken for one, while ".hidden" counts as nothing but extension and
    // leaves an empty text. Both separators are understood.
    for (const auto& c : cases) {
        FixedString<260> out;
        FileSystem::RemoveExtension(out.GetBuffer(), c.path);
        EXPECT_EQ(U8(out.CStr()), c.removed) << U8(c.path);
        FileSystem::GetFileName(out.GetBuffer(), c.path);
        EXPECT_EQ(U8(out.CStr()), c.name) << U8(c.path);
    }
    FixedString<260> out;
    // `MakePath` supplies what is missing: a separator after the folder and a dot before the
    // extension. A null drive is skipped.
    FileSystem::MakePath(out.GetBuffer(), nullptr, u"dir", u"f", u"txt");
    EXPECT_EQ(U8(out.CStr()), "dir\\f.txt");
    // Here the separator and the dot are already given and are not doubled, while the drive letter
    // gets its colon.
    FileSystem::MakePath(out.GetBuffer(), u"D", u"dir\\", u"f", u".txt");
    EXPECT_EQ(U8(out.CStr()), "D:dir\\f.txt");
    // `CombinePath` adds its separator without looking at the end of the first part, so the result
    // holds two. Some expected paths of the data file search below contain such a double
    // separator.
    FileSystem::CombinePath(out.GetBuffer(), u"a\\", u"b");
    EXPECT_EQ(U8(out.CStr()), "a\\\\b");
    // Letters outside ASCII stay as they are: U+00E9 keeps its two UTF-8 bytes, C3 A9.
    FileSystem::ToUpper(out.GetBuffer(), u"abc.Mesh_\u00E9");
    EXPECT_EQ(U8(out.CStr()), "ABC.MESH_\xC3\xA9");
}

TEST(FileSystemTest, UserFoldersAreCreatedUnderTheOverrides) {
    TempFolder folder;
    // "docs/nested" does not exist yet, so the call has to create each level of the path,
    // including those of the base folder.
    ScopedEnvironment documents("REMAKER_DOCUMENTS_DIR", folder.Path().string() + "/docs/nested");
    ScopedEnvironment common("REMAKER_COMMON_DATA_DIR", folder.Path().string() + "/common");
    FixedString<260> out;
    // The base folder keeps the slashes of the environment variable and the engine adds
    // backslashes, so the expected text mixes both.
    FileSystem::GetUserFolder(out.GetBuffer(), u"Vyre Mutinance\\Setting", false);
    EXPECT_EQ(U8(out.CStr()), folder.Path().string() + "/docs/nested\\My Games\\Zorvanth\\Vyre Mutinance\\Setting");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "docs/nested/My Games/Zorvanth/Vyre Mutinance/Setting"));

    // The flag picks the common data folder, where no "My Games" level is put in between.
    FileSystem::GetUserFolder(out.GetBuffer(), u"Vyre\\Reserved", true);
    EXPECT_EQ(U8(out.CStr()), folder.Path().string() + "/common\\Zorvanth\\Vyre\\Reserved");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "common/Zorvanth/Vyre/Reserved"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "common/My Games"));

    // An existing folder of another case is used, not doubled.
    FileSystem::GetUserFolder(out.GetBuffer(), u"vyre mutinance\\SETTING", false);
    // Counts the entries of the maker's folder. A second folder "vyre mutinance" beside the first
    // would make it 2 on a file system that respects case.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "docs/nested/My Games/Zorvanth"),
                            std::filesystem::directory_iterator()),
              1);

    // The second part brings its own leading separator.
    FileSystem::EnsureFolder(folder.Wide("docs").c_str(), u"\\Made");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "docs/Made"));
}

TEST(FileSystemTest, StatsFileName) {
    FixedString<260> out;
    FileSystem::BuildStatsFileName(out.GetBuffer());
    const std::string name = U8(out.CStr());
    // The length is asserted first because `substr(22)` would throw on a shorter name. 14
    // characters of prefix, 8 digits and 9 of extension make 31; the digits vary, so just their
    // form is checked.
    ASSERT_EQ(name.size(), std::string("PlayerEconomy-12191530.statsvyx").size());
    EXPECT_EQ(name.substr(0, 14), "PlayerEconomy-");
    EXPECT_EQ(name.substr(22), ".statsvyx");
    for (size_t i = 14; i < 22; ++i) EXPECT_TRUE(name[i] >= '0' && name[i] <= '9') << name;
}

TEST(DataFileSystemTest, WithoutModsOrDataFoldersOnlyTheSourceTreeIsSearched) {
    TempFolder folder;
    folder.WriteBytes("DataSource/Mesh/ships/Frigate.mesh", "TXT\n");
    // Lies under the working folder, but with no data folder set that place is not searched.
    folder.WriteBytes("work/bin/Mesh/Frigate.mesh", "not this one");
    folder.MakeFolder("work/bin");
    // Two levels below the root, so that "..\..\DataSource" leads to the tree written above.
    ScopedWorkingFolder cwd(folder.Path() / "work" / "bin");
    DataFileSystem files;
    ReportRecorder reports;
    FixedString<260> found;
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"frigate.mesh", u"Mesh", true, true));
    // Found in the subfolder "ships", and again spelled as asked for, with a small "f".
    EXPECT_EQ(U8(found.CStr()), "..\\..\\DataSource\\\\Mesh\\ships\\frigate.mesh");
    EXPECT_TRUE(reports.IsEmpty());

    // The last argument decides whether a miss is reported; the return value is false either way.
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"none.mesh", u"Mesh", true, false));
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"none.mesh", u"Mesh", true, true));
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{u"Failed to find data file 'none.mesh'. (SubPath = Mesh)\n"}));
}

TEST(DataFileSystemTest, DataFoldersInOrderThenTheSourceTree) {
    TempFolder folder;
    // "a.mesh" lies in both data folders and the first one wins. "b.mesh" lies in the second and
    // in the source tree of the first, "c.mesh" just in the general source tree, so each of the
    // three is settled at a different stage of the search.
    folder.WriteBytes("work/bin/First/Mesh/a.mesh", "");
    folder.WriteBytes("work/bin/Last/Mesh/a.mesh", "");
    folder.WriteBytes("work/bin/Last/Mesh/b.mesh", "");
    folder.WriteBytes("DataSource/First/Mesh/x/b.mesh", "");
    folder.WriteBytes("DataSource/Mesh/c.mesh", "");
    ScopedWorkingFolder cwd(folder.Path() / "work" / "bin");
    DataFileSystem files;
    files.GetDataFolders().Add(u"First");
    files.GetDataFolders().Add(u"Last");
    FixedString<260> found;
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"a.mesh", u"Mesh", false, false));
    EXPECT_EQ(U8(found.CStr()), "First\\Mesh\\a.mesh");
    // The source tree of the first folders comes before the last data folder.
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"b.mesh", u"Mesh", false, false));
    EXPECT_EQ(U8(found.CStr()), "..\\..\\DataSource\\\\First\\Mesh\\x\\b.mesh");
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"c.mesh", u"Mesh", false, false));
    EXPECT_EQ(U8(found.CStr()), "..\\..\\DataSource\\\\Mesh\\c.mesh");
}

// Each name and sub-path is searched once; later look-ups, found or not, are answered from
// the index (with the same path) until it is refreshed or the folders are set again, and a
// missing file is reported once per name and sub-path meanwhile.
TEST(DataFileSystemTest, TheIndexAnswersUntilRefreshedOrTheFoldersAreSetAgain) {
    TempFolder folder;
    folder.WriteBytes("work/bin/First/Mesh/a.mesh", "");
    folder.WriteBytes("DataSource/First/Mesh/x/b.mesh", "");
    folder.MakeFolder("elsewhere/deeper/bin");
    ScopedWorkingFolder cwd(folder.Path() / "work" / "bin");
    DataFileSystem files;
    files.GetDataFolders().Add(u"First");
    files.GetDataFolders().Add(u"Last");
    ReportRecorder reports;
    FixedString<260> found;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"b.mesh", u"Mesh", false, true));
        EXPECT_EQ(U8(found.CStr()), "..\\..\\DataSource\\\\First\\Mesh\\x\\b.mesh");
    }
    FixedString<260> missed;
    // A failed search also writes to the buffer: it leaves the last path it tried.
    EXPECT_FALSE(files.FindDataFile(missed.GetBuffer(), u"late.mesh", u"Mesh", false, true));
    const std::string lastTried = U8(missed.CStr());
    for (int i = 0; i < 3; ++i) {
        // Cleared so that a path left over from the round before cannot pass for an answer; the
        // index has to write it again.
        found = u"";
        EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"late.mesh", u"Mesh", false, true));
        EXPECT_EQ(U8(found.CStr()), lastTried) << "the path of the last try, as the search left it";
    }
    // The same name under another sub-path is a separate entry, with its own search and its own
    // report.
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"late.mesh", u"Other", false, true));
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"Failed to find data file 'late.mesh'. (SubPath = Mesh)\n",
                                                             u"Failed to find data file 'late.mesh'. (SubPath = Other)\n"}));
    // b.mesh in Mesh, late.mesh in Mesh and late.mesh in Other: misses take an entry just as hits
    // do.
    EXPECT_EQ(files.GetIndexSize(), 3);

    // A file that appears is not seen until the index is refreshed.
    folder.WriteBytes("work/bin/Last/Mesh/late.mesh", "");
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"late.mesh", u"Mesh", false, true));
    files.RefreshIndex();
    EXPECT_EQ(files.GetIndexSize(), 0);
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"late.mesh", u"Mesh", false, true));
    EXPECT_EQ(U8(found.CStr()), "Last\\Mesh\\late.mesh");
    // The misses repeated since then added no report.
    EXPECT_EQ(reports.Errors().size(), 2u);

    // Folders set again: every name is searched and reported afresh.
    files.GetDataFolders().Clear();
    files.GetDataFolders().Add(u"Last");
    // Asked without reporting, so this miss adds no error. The next two bring the count from 2 to
    // 4, the second of them although it was reported before the folders changed.
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"b.mesh", u"Mesh", false, false));
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"a.mesh", u"Mesh", false, true));
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"late.mesh", u"Other", false, true));
    EXPECT_EQ(reports.Errors().size(), 4u);
    EXPECT_EQ(reports.Errors()[2], u"Failed to find data file 'a.mesh'. (SubPath = Mesh)\n");
    EXPECT_EQ(reports.Errors()[3], u"Failed to find data file 'late.mesh'. (SubPath = Other)\n");

    // The source-data tree is relative to the working folder: another one is searched afresh.
    files.GetDataFolders().Clear();
    files.GetDataFolders().Add(u"First");
    files.GetDataFolders().Add(u"Last");
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"b.mesh", u"Mesh", false, false));
    {
        // From here "..\.." leads to "elsewhere", which has no source tree. An answer kept from
        // the other working folder would wrongly name a file.
        ScopedWorkingFolder away(folder.Path() / "elsewhere" / "deeper" / "bin");
        EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"b.mesh", u"Mesh", false, false));
    }
    // Back in the first folder the file is found again, so the miss from the other folder has not
    // stuck either.
    EXPECT_TRUE(files.FindDataFile(found.GetBuffer(), u"b.mesh", u"Mesh", false, false));
}

// What the program itself makes, removes or moves is seen at the next look-up without a
// refresh; a name reported missing before is not reported again while the folders stay.
TEST(DataFileSystemTest, TheIndexSeesTheProgramsOwnFileChanges) {
    TempFolder folder;
    folder.WriteBytes("work/bin/Data/Mesh/old.mesh", "");
    ScopedWorkingFolder cwd(folder.Path() / "work" / "bin");
    DataFileSystem files;
    files.GetDataFolders().Add(u"Data");
    ReportRecorder reports;
    FixedString<260> found;
    // Reports misses on each call, so the error list at the end shows which of them were held back
    // as repeats.
    auto find = [&](const Char* name) { return files.FindDataFile(found.GetBuffer(), name, u"Mesh", false, true); };
    EXPECT_TRUE(find(u"old.mesh"));
    EXPECT_FALSE(find(u"new.mesh"));
    // Read after both look-ups, so their entries are already in. The second read shows that asking
    // for the number does not change it.
    const uint64_t generation = files.GetIndexGeneration();
    EXPECT_EQ(files.GetIndexGeneration(), generation) << "nothing changed";

    // Opening for writing creates the file, and this goes through the engine. The generation
    // changes, and the remembered miss for "new.mesh" no longer answers.
    File* file = File::Open(u"Data\\Mesh\\new.mesh", FileAccess::Write, FileTranslation::Binary);
    ASSERT_NE(file, nullptr);
    File::Close(file);
    EXPECT_NE(files.GetIndexGeneration(), generation);
    EXPECT_TRUE(find(u"new.mesh"));
    EXPECT_EQ(U8(found.CStr()), "Data\\Mesh\\new.mesh");

    // One move changes two answers: the old name must stop being found and the new one must start.
    // An index that only dropped misses would still return the old path.
    ASSERT_TRUE(Platform::ReplaceFile(u"Data\\Mesh\\old.mesh", u"Data\\Mesh\\moved.mesh"));
    EXPECT_FALSE(find(u"old.mesh"));
    EXPECT_TRUE(find(u"moved.mesh"));
    ASSERT_TRUE(Platform::RemoveFile(u"Data\\Mesh\\new.mesh"));
    // Missing for the second time. It was reported at the first look-up, so the errors hold
    // "new.mesh" once, ahead of "old.mesh".
    EXPECT_FALSE(find(u"new.mesh"));
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"Failed to find data file 'new.mesh'. (SubPath = Mesh)\n",
                                                             u"Failed to find data file 'old.mesh'. (SubPath = Mesh)\n"}));
}

TEST(DataFileSystemTest, ModSignatureWeightsModsByPosition) {
    TempFolder folder;
    // Must stand before the mods path is read, since the documents folder is taken from the
    // environment at that moment.
    ScopedEnvironment documents("REMAKER_DOCUMENTS_DIR", folder.Path().string());
    const std::u16string mods = Directories::GetPath(32);
    if (mods.empty()) GTEST_SKIP() << "the directory table is not built yet";
    DataFileSystem files;
    // With no mod enabled the sum is empty.
    EXPECT_EQ(files.ComputeModSignature(), 0);
    const std::string modsFolder = U8(mods);
    std::string osModsFolder = modsFolder;  // the same folder in the form of the OS
    std::replace(osModsFolder.begin(), osModsFolder.end(), '\\', '/');
    for (const char* mod : {"ModA", "ModB"}) {
        std::filesystem::create_directories(osModsFolder + "/" + mod + "/GameInfo");
        std::filesystem::create_directories(osModsFolder + "/" + mod + "/Mesh");
    }
    auto write = [&](const std::string& relative, size_t size) {
        std::ofstream(osModsFolder + "/" + relative, std::ios::binary) << std::string(size, 'x');
    };
    write("ModA/GameInfo/a.entity", 10);
    write("ModA/Mesh/a.mesh", 5);
    write("ModB/GameInfo/b.entity", 100);
    write("ModB/Mesh/.hidden", 1000);  // hidden files do not count
    files.GetEnabledMods().Add(u"ModA");
    files.GetEnabledMods().Add(u"ModB");
    // Each mod adds its position, counted from 1, times the bytes of its files: ModA has 10 + 5,
    // ModB 100, which makes 15 + 200 = 215. Swapping the two would give 100 + 30 = 130, so the
    // order of the mods matters as well as their content.
    EXPECT_EQ(files.ComputeModSignature(), 1 * 15 + 2 * 100);
    FixedString<260> modFolder;
    // The index counts from 0, so 1 is ModB, although its weight in the signature is 2.
    files.GetModFolder(modFolder.GetBuffer(), 1, u"Mesh");
    EXPECT_EQ(U8(modFolder.CStr()), modsFolder + "\\ModB\\Mesh");
}

TEST(DataFileSystemTest, ModNamesThatWouldLeaveTheModsFolderAreNeverSearchedOrCounted) {
    // Refused are names that are empty, consist of "." or "..", or contain a separator of either
    // kind or a colon. Spaces and digits are allowed.
    struct Case {
        const Char* name;
        bool safe;
    } cases[] = {{u"ModA", true},  {u"My Mod 2", true}, {u"..", false}, {u".", false},   {u"", false},
                 {u"a\\b", false}, {u"a/b", false},     {u"C:x", false}, {u"..\\up", false}};
    for (const Case& c : cases) EXPECT_EQ(DataFileSystem::IsSafeModName(c.name), c.safe) << U8(c.name);
    EXPECT_FALSE(DataFileSystem::IsSafeModName(nullptr));

    TempFolder folder;
    ScopedEnvironment documents("REMAKER_DOCUMENTS_DIR", folder.Path().string());
    const std::u16string mods = Directories::GetPath(32);
    if (mods.empty()) GTEST_SKIP() << "the directory table is not built yet";
    std::string osModsFolder = U8(mods);
    std::replace(osModsFolder.begin(), osModsFolder.end(), '\\', '/');
    std::filesystem::create_directories(osModsFolder + "/ModA/GameInfo");
    std::ofstream(osModsFolder + "/ModA/GameInfo/a.entity", std::ios::binary) << std::string(10, 'x');
    DataFileSystem files;
    files.GetEnabledMods().Add(u"..");
    files.GetEnabledMods().Add(u"ModA");
    FixedString<260> modFolder;
    files.GetModFolder(modFolder.GetBuffer(), 0, u"GameInfo");
    // A refused name gives an empty path, so nothing is joined to the mods folder.
    EXPECT_TRUE(modFolder.IsEmpty());
    // ModA stays second and its 10 bytes count twice. Dropping the refused entry from the list
    // would give 10 instead.
    EXPECT_EQ(files.ComputeModSignature(), 2 * 10) << "the refused name keeps its place and adds nothing";
    // A file where ".." would lead: beside the mods folder.
    std::filesystem::create_directories(osModsFolder + "/../GameInfo");
    std::ofstream(osModsFolder + "/../GameInfo/only.entity", std::ios::binary) << "x";
    FixedString<260> found;
    // Joining ".." to the mods folder would lead straight to this file, so a miss shows that the
    // refused mod was left out of the search too.
    EXPECT_FALSE(files.FindDataFile(found.GetBuffer(), u"only.entity", u"GameInfo", true, false));
}

}  // namespace
}  // namespace Zorv
