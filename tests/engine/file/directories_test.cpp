/*
 * Checks how directory indices turn into paths: plain relative names for data folders, and
 * absolute folders, created on request, for user and shared data. The fixture redirects the two
 * platform base folders through environment variables to a temporary root, so asking for a path
 * has effects on disk that can be examined there. Paths come back with the engine's separators and
 * are converted before they are compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/file/directories.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

namespace fs = std::filesystem;
using Testing::ReportRecorder;

// Points the platform's documents and common data folders at fresh temporary folders.
class DirectoriesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart. Clearing the folder
        // first matters because an id can be reused and several tests check that a folder does not
        // exist yet.
        root = fs::temp_directory_path() / ("h3a_directories_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Saved before the variables are overwritten below; afterwards the old values could no
        // longer be read.
        SaveEnv("REMAKER_DOCUMENTS_DIR", savedDocuments);
        SaveEnv("REMAKER_COMMON_DATA_DIR", savedCommon);
        ::setenv("REMAKER_DOCUMENTS_DIR", (root / "docs").c_str(), 1);
        ::setenv("REMAKER_COMMON_DATA_DIR", (root / "common").c_str(), 1);
    }
    void TearDown() override {
        RestoreEnv("REMAKER_DOCUMENTS_DIR", savedDocuments);
        RestoreEnv("REMAKER_COMMON_DATA_DIR", savedCommon);
        fs::remove_all(root);
    }
    // An unset variable leaves `saved` empty, which differs from a variable set to an empty text.
    // `RestoreEnv` relies on this to choose between setting and unsetting.
    static void SaveEnv(const char* name, std::optional<std::string>& saved) {
        const char* value = std::getenv(name);
        if (value != nullptr) saved = value;
    }
    static void RestoreEnv(const char* name, const std::optional<std::string>& saved) {
        if (saved) ::setenv(name, saved->c_str(), 1);
        else ::unsetenv(name);
    }
    // The engine path (either separator) as a platform path.
    static fs::path Native(const Char* path) {
        // Replacing bytes after the conversion is sound, because in UTF-8 a backslash byte is
        // never part of a longer character.
        std::string s = StringConvert::ToUtf8(path);
        for (char& c : s) {
            if (c == '\\') c = '/';
        }
        return fs::path(s);
    }
    std::string Path(int index) {
        FixedString<260> path;
        table.GetFullPath(path.GetBuffer(), index);
        return Native(path.CStr()).string();
    }

    fs::path root;
    std::optional<std::string> savedDocuments, savedCommon;
    // Constructed with the fixture, before `SetUp` changes the environment. The expected paths
    // under `root` therefore show that the base folders are read when a path is asked for, not
    // when the table is built.
    Directories table;
};

TEST_F(DirectoriesTest, DataFoldersAreRelativeAndTouchNothing) {
    EXPECT_EQ(Path(Directories::Mesh), "Mesh");
    EXPECT_EQ(Path(Directories::String), "String");
    EXPECT_EQ(Path(Directories::TextureAnimations), "TextureAnimations");
    // Asking for a data folder must not create the documents folder as a side effect.
    EXPECT_FALSE(fs::exists(root / "docs"));
}

TEST_F(DirectoriesTest, UserFolderIsCreatedUnderMyGamesMakerAndProduct) {
    const fs::path expected = root / "docs" / "My Games" / "Zorvanth" / "Vyre Mutinance" / "Setting";
    // Checked before the request, so that the folder found afterwards is known to come from
    // `GetFullPath`.
    EXPECT_FALSE(fs::exists(expected));
    EXPECT_EQ(fs::path(Path(Directories::Setting)), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(DirectoriesTest, SharedFolderLiesUnderTheCommonDataFolderWithoutTheEdition) {
    const fs::path expected = root / "common" / "Zorvanth" / "Vyre" / "Shared";
    EXPECT_EQ(fs::path(Path(Directories::Shared)), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_FALSE(fs::exists(root / "docs"));
}

TEST_F(DirectoriesTest, ModsFolderCarriesTheVersionText) {
    EXPECT_EQ(fs::path(Path(Directories::Mods)).filename(), "Mods-Mutinance v1.85 Dev");
    EXPECT_EQ(table[32].kind, DirectoryKind::User);
}

TEST_F(DirectoriesTest, TheTableHoldsItsKinds) {
    // One counter for each kind. The loop visits the whole table, and 12 + 21 + 1 gives 34
    // entries, so 33 is the last valid index.
    int kinds[3] = {0, 0, 0};
    for (int i = 0; i < Directories::MAX_SIZE; ++i) ++kinds[static_cast<int>(table[i].kind)];
    EXPECT_EQ(kinds[0], 12);
    EXPECT_EQ(kinds[1], 21);
    EXPECT_EQ(kinds[2], 1);
    EXPECT_TRUE(table[Directories::Cache].path == u"Cache");
    EXPECT_TRUE(table[Directories::SaveSinglePlayer].path == u"Save-SinglePlayer");
}

TEST_F(DirectoriesTest, IndexOutsideTheTableGivesAnEmptyPath) {
    ReportRecorder reports;
    // 34 is the first index past the table and trips the upper check; -1 trips the lower one. The
    // static `GetPath` with 40 goes through the same upper check, which raises its count to 2.
    EXPECT_EQ(Path(34), "");
    EXPECT_EQ(Path(-1), "");
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    EXPECT_EQ(std::u16string(Directories::GetPath(40)), u"");
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 2);
}

TEST_F(DirectoriesTest, TheProgramsTableIsBuiltAtStartUp) {
    ASSERT_NE(g_Directories, nullptr);
    EXPECT_EQ(std::u16string(Directories::GetPath(Directories::Mesh)), u"Mesh");
    // The table behind `g_Directories` is older than this test, yet the path lies under this
    // test's root: the static call reads the environment anew as well.
    const fs::path stats = Native(Directories::GetPath(Directories::Stats));
    EXPECT_EQ(stats, root / "docs" / "My Games" / "Zorvanth" / "Vyre Mutinance" / "Stats");
}

}  // namespace
}  // namespace Zorv
