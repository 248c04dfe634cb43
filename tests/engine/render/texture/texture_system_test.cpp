/*
 * Tests the texture system from the request for a name to the release of the last reference. Files
 * are written to a temporary data folder and found by short name, and a fake device records loads,
 * copies and live textures. A texture either loads during the request or, with a quality setting
 * and a loader that accepts, waits in the background queue until it is staged and committed. Those
 * steps are called by hand here, so the order is fixed. The later tests load animation files,
 * whose frames are cut from a texture of the same system.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/texture/texture_animation.h"
#include "engine/render/texture/texture_system.h"
#include "support/fake_texture_device.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::FakeTextureDevice;
using Testing::ReportRecorder;
using Testing::TempFolder;

constexpr int kBackgroundLoadingSetting = 111;
// Goes in as the last argument of GetFileTexture. A value of -1 there means no quality setting,
// which also keeps the texture out of background loading.
constexpr int kShipColorQualitySetting = 19;

// The message names the short name, without the folder or extension of the request.
std::u16string MissingMessage(const std::u16string& shortName) {
    return u"*** TextureSystem could not find file (" + shortName +
           u") within TextureSystem's working directory (Textures).\n";
}

// A texture system of its own, searching the data folder of a temporary folder: textures
// are laid out as <folder>/Textures/<name>.
class TextureSystemTest : public testing::Test {
protected:
    void SetUp() override {
        textures.SetWorkingDirectory(u"Textures");
        // The data file system is global, while the texture system and the folder belong to the
        // test. TearDown therefore has to clear the list, or later tests would search a folder
        // that is gone.
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(folder.Wide().c_str()));
    }
    void TearDown() override {
        g_Core->GetDataFileSystem()->GetDataFolders().Clear();
        // Some tests turn background loading off, and the setting would stay off for the tests
        // after them.
        g_Settings->SetBool(kBackgroundLoadingSetting, true);
    }
    // The content is no real image: the file only has to exist, and the fake device supplies size
    // and format.
    void AddFile(const std::string& name) { folder.WriteBytes("Textures/" + name, "image"); }

    // Declared before the texture system, so it is destroyed after it.
    TempFolder folder;
    TextureSystem textures;
};

TEST_F(TextureSystemTest, TexturesAreSharedByShortName) {
    AddFile("Ship.dds");
    // Folder and extension are dropped, leaving "Ship" as the key. The second request thus finds
    // the same object and only raises its count to 2.
    FileTexture* a = textures.GetFileTexture(u"a\\b\\Ship.tga", false, 0, -1);
    FileTexture* b = textures.GetFileTexture(u"Ship.dds", false, 0, -1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(StringConvert::ToUtf8(a->GetName()), "Ship");
    EXPECT_TRUE(a->IsLoadable());
    EXPECT_EQ(textures.GetFileTextures().Size(), 1);

    // Two releases: the texture goes only on the second.
    textures.ReleaseTexture(a);
    EXPECT_EQ(textures.GetFileTextures().Size(), 1);
    // The last reference deletes the texture, so a and b both dangle from here on.
    textures.ReleaseTexture(b);
    EXPECT_EQ(textures.GetFileTextures().Size(), 0);
}

TEST_F(TextureSystemTest, DdsIsPreferredOverTga) {
    AddFile("Ship.tga");
    AddFile("Ship.dds");
    AddFile("Hull.tga");
    FileTexture* ship = textures.GetFileTexture(u"Ship", false, 0, -1);
    // The extension asked for does not decide: with no Hull.dds on disk the .tga is taken.
    FileTexture* hull = textures.GetFileTexture(u"Hull.dds", false, 0, -1);
    const std::string shipPath = StringConvert::ToUtf8(ship->GetPath());
    // The path begins with the temporary folder, so only its last 8 characters, the file name, are
    // compared.
    EXPECT_EQ(shipPath.substr(shipPath.size() - 8), "Ship.dds");
    const std::string hullPath = StringConvert::ToUtf8(hull->GetPath());
    EXPECT_EQ(hullPath.substr(hullPath.size() - 8), "Hull.tga");
    textures.ReleaseTexture(ship);
    textures.ReleaseTexture(hull);
}

TEST_F(TextureSystemTest, AMissingTextureIsLoggedOnceAndSharedEmpty) {
    FakeTextureDevice device;
    ReportRecorder reports;
    FileTexture* a = textures.GetFileTexture(u"units\\Gone.dds", false, 0, -1);
    FileTexture* b = textures.GetFileTexture(u"Gone", false, 0, -1);
    // A missing file still gives a texture, with an empty path, kept in the list like any other.
    // The second request finds it there, so neither the search nor the message is repeated.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{MissingMessage(u"Gone")});
    EXPECT_FALSE(a->IsLoadable());
    EXPECT_TRUE(StringLibrary::GetLength(a->GetPath()) == 0);
    EXPECT_EQ(a->GetDeviceTexture(), nullptr);  // never loads
    EXPECT_TRUE(device.FileLoads().empty());
    textures.ReleaseTexture(a);
    textures.ReleaseTexture(b);
}

TEST_F(TextureSystemTest, OfflinePlaceholdersAreNeverSharedSearchedOrLoaded) {
    // The file does exist, so the empty list of loads below is due to offline mode and not to a
    // failed search.
    AddFile("Ship.dds");
    FakeTextureDevice device;
    ReportRecorder reports;
    textures.SetOffline(true);
    FileTexture* a = textures.GetFileTexture(u"units\\Ship.dds", true, 3, 19);
    FileTexture* b = textures.GetFileTexture(u"units\\Ship.dds", true, 3, 19);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // A placeholder is not counted and not listed. It keeps the request as given, folder and
    // extension included, as both name and path.
    EXPECT_EQ(a->GetRefCount(), 0);
    EXPECT_EQ(StringConvert::ToUtf8(a->GetName()), "units\\Ship.dds");
    EXPECT_EQ(StringConvert::ToUtf8(a->GetPath()), "units\\Ship.dds");
    EXPECT_EQ(textures.GetFileTextures().Size(), 0);
    EXPECT_EQ(a->GetDeviceTexture(), nullptr);
    EXPECT_TRUE(device.FileLoads().empty());
    EXPECT_TRUE(reports.IsEmpty());
    textures.ReleaseTexture(a);  // deleted (ASan would report a leak otherwise)
    // Nothing is shared, so each placeholder needs a release of its own.
    textures.ReleaseTexture(b);

    FileCubeTexture* cube = textures.FindCubeTextureFile(u"Sky", true);
    EXPECT_EQ(textures.GetFileCubeTextures().Size(), 0);
    textures.ReleaseCubeTexture(cube);
}

TEST_F(TextureSystemTest, AppendAndReleaseTheTextureListsOfAMaterial) {
    AddFile("Hull.dds");
    TextureSystem::FileTexturePtrVector list;
    list.Reserve(3, false);
    textures.AppendFileTexture(list, u"Hull.dds", false, 0, -1);
    textures.AppendFileTexture(list, u"", false, 0, -1);
    textures.AppendFileTexture(list, u"Hull.tga", false, 0, -1);
    ASSERT_EQ(list.Size(), 3);
    // An empty name takes up a slot with a null, so the textures after it keep their index. Code
    // that walks such a list must expect nulls.
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[0], list[2]);
    EXPECT_EQ(list[0]->GetRefCount(), 2);
    // Drops one reference per entry and passes over the null: Hull goes from 2 to 0 and leaves the
    // system, and the list is emptied.
    textures.ReleaseFileTextures(list);
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(textures.GetFileTextures().Size(), 0);
}

TEST_F(TextureSystemTest, ReleasingAnUnknownTextureLeavesTheListAlone) {
    AddFile("Hull.dds");
    FileTexture* known = textures.GetFileTexture(u"Hull", false, 0, -1);
    FileTexture stranger(textures, u"x", u"x", {});
    // Gives the texture the one reference that the release below takes away. It lives on the
    // stack, so the system must not delete it.
    stranger.IncrementRefCount();
    ReportRecorder reports;
    textures.ReleaseTexture(&stranger);
    EXPECT_EQ(reports.CountAsserts(u"i != pCollection->End()"), 1);
    EXPECT_EQ(textures.GetFileTextures().Size(), 1);
    // A null is reported by an assert of its own and otherwise ignored.
    textures.ReleaseTexture(nullptr);
    EXPECT_EQ(reports.CountAsserts(u"pFileTexture != NULL"), 1);
    textures.ReleaseTexture(known);
}

TEST_F(TextureSystemTest, QualitySettingsChooseTheMipLevelsSkipped) {
    AddFile("Hull.dds");
    AddFile("Data.dds");
    FakeTextureDevice device;
    // The converter never reads the user settings, so reading a quality level reports it.
    ReportRecorder reports;
    // With background loading off both textures load within their request, so the loads are
    // recorded in the order of the calls.
    g_Settings->SetBool(kBackgroundLoadingSetting, false);
    g_Settings->SetInt(kShipColorQualitySetting, 4);
    FileTexture* full = textures.GetFileTexture(u"Hull", false, 0, kShipColorQualitySetting);
    FileTexture* none = textures.GetFileTexture(u"Data", false, 0, -1);
    ASSERT_EQ(device.FileLoads().size(), 2u);
    EXPECT_EQ(device.FileLoads()[0].skipMipLevels, 0);  // level 4
    EXPECT_EQ(device.FileLoads()[1].skipMipLevels, 0);  // no setting: level 4 as well
    EXPECT_EQ(textures.GetActiveTextures().Size(), 2);
    const int levels[] = {0, 1, 2, 3, 4};
    // The levels skipped are 4 minus the quality level: level 1 skips 3, and level 4 loads the
    // full image.
    const int skipped[] = {4, 3, 2, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FileTexture::GetSkipMipLevels(levels[i]), skipped[i]);
    EXPECT_EQ(reports.CountAsserts(u"isSetup"), 1);
    // A level outside 0 to 4 is reported and skips nothing.
    EXPECT_EQ(FileTexture::GetSkipMipLevels(7), 0);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // TearDown puts back only the background setting, so the ship quality changed above is reset
    // here.
    g_Settings->SetDefaults(0);
    textures.ReleaseTexture(full);
    textures.ReleaseTexture(none);
    EXPECT_EQ(device.AliveCount(), 0);
    EXPECT_EQ(textures.GetActiveTextures().Size(), 0);
    EXPECT_EQ(textures.GetActiveTexturesUsedMemoryInBytes(), 0u);
}

TEST_F(TextureSystemTest, HotloadReloadsARepeatedRequestWithTheNewValue) {
    AddFile("Hull.dds");
    FakeTextureDevice device;
    FileTexture* texture = textures.GetFileTexture(u"Hull", false, 1, -1);
    EXPECT_EQ(device.FileLoads().size(), 1u);
    // Without this query a repeated request only adds a reference. With it the shared texture
    // takes the new value, 5 for 1, and is loaded again.
    SetHotloadTexturesQuery([] { return true; });
    FileTexture* again = textures.GetFileTexture(u"Hull", false, 5, -1);
    // The query is global, so it is removed before the checks.
    SetHotloadTexturesQuery(nullptr);
    EXPECT_EQ(again, texture);
    EXPECT_EQ(texture->GetParams().value, 5u);
    EXPECT_EQ(device.FileLoads().size(), 2u);
    // Two loads but one live device texture: the first was released when the second took its
    // place.
    EXPECT_EQ(device.AliveCount(), 1);
    // The repeated request counted as a reference too, so two releases are needed.
    textures.ReleaseTexture(texture);
    textures.ReleaseTexture(again);
}

TEST_F(TextureSystemTest, ActiveTexturesCountTheirMemoryAndAFailedLoadIsNotActive) {
    AddFile("Big.dds");
    AddFile("Broken.dds");
    FakeTextureDevice device;
    device.SetImage(u"Big.dds", {256, 128, 1, 2, 2});  // A8R8G8B8, two levels
    FileTexture* big = textures.GetFileTexture(u"Big", false, 0, -1);
    // 131072 bytes for the first level and 32768 for the second, 163840 in all: each mip level
    // counts, not just the largest.
    EXPECT_EQ(textures.GetActiveTexturesUsedMemoryInBytes(), 256u * 128u * 4u + 128u * 64u * 4u);
    EXPECT_EQ(big->GetWidth(), 256);
    EXPECT_EQ(big->GetHeight(), 128);

    device.SetFailLoads(true);
    FileTexture* broken = textures.GetFileTexture(u"Broken", false, 0, -1);
    // GetLoadedDeviceTexture only looks at what is there, while GetDeviceTexture further down
    // starts a load. Using the latter here would hide the failed state.
    EXPECT_EQ(broken->GetLoadedDeviceTexture(), nullptr);
    EXPECT_EQ(textures.GetActiveTextures().Size(), 1);
    // The next request for the device texture tries again.
    device.SetFailLoads(false);
    EXPECT_NE(broken->GetDeviceTexture(), nullptr);
    EXPECT_EQ(textures.GetActiveTextures().Size(), 2);

    // Only the device textures go. The objects and their references stay, so the pointers remain
    // valid and everything can be loaded again.
    textures.UnloadAllFileTextures();
    EXPECT_EQ(textures.GetActiveTextures().Size(), 0);
    EXPECT_EQ(textures.GetActiveTexturesUsedMemoryInBytes(), 0u);
    textures.LoadAllFileTextures();
    EXPECT_EQ(textures.GetActiveTextures().Size(), 2);
    textures.ReleaseTexture(big);
    textures.ReleaseTexture(broken);
    EXPECT_EQ(textures.GetActiveTexturesUsedMemoryInBytes(), 0u);
    EXPECT_EQ(device.AliveCount(), 0);
}

TEST_F(TextureSystemTest, OverTheBudgetTheTexturesUsedLongestAgoAreUnloaded) {
    FakeTextureDevice device;
    // 16384 x 8192 at 128 bits per pixel: 2 GiB, over the 2000 MiB budget on its own.
    device.SetImage(u"Huge.dds", {16384, 8192, 1, 1, 58});
    device.SetImage(u"Small.dds", {16, 16, 1, 1, 2});
    AddFile("Huge.dds");
    AddFile("Small.dds");
    AddFile("Other.dds");
    FileTexture* huge = textures.GetFileTexture(u"Huge", false, 0, -1);
    // Being over the budget does not unload the texture just loaded; it stays until another load
    // needs room. The value is one more than a signed 32-bit integer can hold.
    EXPECT_EQ(textures.GetActiveTexturesUsedMemoryInBytes(), 2147483648u);
    FileTexture* small = textures.GetFileTexture(u"Small", false, 0, -1);
    // The huge one went to make room; the new one is active.
    EXPECT_EQ(huge->GetLoadedDeviceTexture(), nullptr);
    ASSERT_EQ(textures.GetActiveTextures().Size(), 1);
    EXPECT_EQ(textures.GetActiveTextures()[0], small);
    EXPECT_EQ(textures.GetActiveTexturesUsedMemoryInBytes(), 16u * 16u * 4u);
    // Unloading for the budget took only the device texture, and the reference held here still has
    // to be released.
    textures.ReleaseTexture(huge);
    textures.ReleaseTexture(small);
}

TEST_F(TextureSystemTest, DeviceEventsReachEveryTexture) {
    AddFile("A.dds");
    FakeTextureDevice device;
    FileTexture* a = textures.GetFileTexture(u"A", false, 0, -1);
    // The fake device sends no events to this system, so they are called by hand in the order a
    // real device change would bring them.
    textures.OnDestroyDevice();
    EXPECT_EQ(a->GetLoadedDeviceTexture(), nullptr);
    EXPECT_EQ(device.AliveCount(), 0);
    textures.OnCreateDevice();
    // Creating the device loads the texture again by itself, without a new request for it.
    EXPECT_NE(a->GetLoadedDeviceTexture(), nullptr);
    textures.OnLostDevice();
    textures.OnResetDevice();
    EXPECT_NE(a->GetLoadedDeviceTexture(), nullptr);
    textures.ReleaseTexture(a);
    EXPECT_EQ(device.AliveCount(), 0);
}

TEST_F(TextureSystemTest, TheActiveListingStopsAfterTwentyFiveRows) {
    FakeTextureDevice device;
    // Used for every file that has no image of its own set.
    device.SetDefaultImage({128, 64, 1, 3, 37});  // DXT5, three levels
    std::vector<FileTexture*> made;
    for (int i = 0; i < 26; ++i) {
        AddFile("T" + std::to_string(i) + ".dds");
        made.push_back(textures.GetFileTexture(StringConvert::FromUtf8("T" + std::to_string(i)).c_str(), false, 0, -1));
    }
    auto listing = [&] {
        std::vector<std::string> lines;
        textures.DumpActiveTextures([&](const Char* line) { lines.push_back(StringConvert::ToUtf8(line)); });
        return lines;
    };
    std::vector<std::string> lines = listing();
    ASSERT_EQ(lines.size(), 4u + 25u + 1u + 2u);
    EXPECT_EQ(lines[0], "");
    // DXT5 takes 16 bytes per block of 4 x 4 pixels: 8192, 2048 and 512 bytes for the three
    // levels, 10752 per texture and 279552 for 26, which is 0.27 mb.
    EXPECT_EQ(lines[1], "26 active textures using 279552 bytes | 0.27 mb");
    // The name column is 40 wide plus a space, so 47 characters reach into the heading of the
    // second column.
    EXPECT_EQ(lines[3].substr(0, 47), "(Name)                                   Size(M");
    char row[256];
    std::snprintf(row, sizeof row, "%-40s %-20.2f %-20s %-20d %-20s %-20.2f", "T0", 10752 / 1048576.0f, "128 x 64", 3,
                  "DXT5", 0.0);
    EXPECT_EQ(lines[4], row);
    EXPECT_EQ(lines[29], "...");
    EXPECT_EQ(lines[31], "Background loader is empty.");

    // Exactly 25 rows still end with the mark.
    textures.ReleaseTexture(made.back());
    made.pop_back();
    lines = listing();
    ASSERT_EQ(lines.size(), 4u + 25u + 1u + 2u);
    EXPECT_EQ(lines[29], "...");
    for (FileTexture* t : made) textures.ReleaseTexture(t);
    lines = listing();
    EXPECT_EQ(lines[1], "0 active textures using 0 bytes | 0.00 mb");
}

// --- Background loading -------------------------------------------------------------------

TEST_F(TextureSystemTest, BackgroundTexturesWaitInTheQueueAndCommitMostWantedFirst) {
    AddFile("A.dds");
    AddFile("B.dds");
    AddFile("C.dds");
    FakeTextureDevice device;
    ReportRecorder reports;  // quality levels read from settings never loaded
    TextureBackgroundLoader& loader = textures.GetBackgroundLoader();
    // Open only while the textures are requested. The choice between background and direct loading
    // is made at the request and stays with the texture.
    loader.SetAccepting(true);
    FileTexture* a = textures.GetFileTexture(u"A", false, 0, kShipColorQualitySetting);
    FileTexture* b = textures.GetFileTexture(u"B", false, 0, kShipColorQualitySetting);
    FileTexture* direct = textures.GetFileTexture(u"C", false, 0, -1);  // no quality setting
    loader.SetAccepting(false);
    EXPECT_TRUE(a->UsesBackgroundLoading());
    EXPECT_FALSE(direct->UsesBackgroundLoading());
    EXPECT_EQ(loader.GetQueuedCount(), 2);
    EXPECT_EQ(a->GetLoadedDeviceTexture(), nullptr);

    // Requests while waiting raise the priority but queue nothing twice.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b->GetDeviceTexture(), nullptr);
    // One request for A against three for B. A was queued first, so if B is committed first below,
    // it is the count that decided.
    EXPECT_EQ(a->GetDeviceTexture(), nullptr);
    EXPECT_EQ(b->GetBackgroundLoadingContext().numRequests, 3);
    EXPECT_EQ(loader.GetQueuedCount(), 2);

    // Does by hand the background half of a load: it moves the first queued texture to the
    // finished ones and returns false once the queue is empty. Nothing is loaded as far as the
    // texture is concerned until Update commits it.
    EXPECT_TRUE(loader.StageFirstQueued());
    EXPECT_TRUE(loader.StageFirstQueued());
    EXPECT_FALSE(loader.StageFirstQueued());
    EXPECT_EQ(loader.GetFinishedCount(), 2);

    loader.Update();  // one texture per run: the most requested
    EXPECT_NE(b->GetLoadedDeviceTexture(), nullptr);
    EXPECT_EQ(a->GetLoadedDeviceTexture(), nullptr);
    // Marks a texture that got its device texture through a commit and not through a direct load.
    EXPECT_TRUE(b->GetBackgroundLoadingContext().hasCopiedTexture);
    loader.Update();
    EXPECT_NE(a->GetLoadedDeviceTexture(), nullptr);
    EXPECT_EQ(loader.GetFinishedCount(), 0);

    textures.ReleaseTexture(a);
    textures.ReleaseTexture(b);
    textures.ReleaseTexture(direct);
    EXPECT_EQ(device.AliveCount(), 0);
}

TEST_F(TextureSystemTest, UnloadingAQueuedTextureTakesItOutOfTheQueue) {
    AddFile("A.dds");
    FakeTextureDevice device;
    ReportRecorder reports;  // quality levels read from settings never loaded
    TextureBackgroundLoader& loader = textures.GetBackgroundLoader();
    loader.SetAccepting(true);
    FileTexture* a = textures.GetFileTexture(u"A", false, 0, kShipColorQualitySetting);
    loader.SetAccepting(false);
    ASSERT_EQ(loader.GetQueuedCount(), 1);
    // The entry has to leave the queue along with the unload, or a later commit would bring back a
    // texture nobody asked for.
    a->Unload();
    EXPECT_EQ(loader.GetQueuedCount(), 0);
    // Queued again although the loader no longer accepts, because this texture was set to load in
    // the background when it was first requested.
    a->GetDeviceTexture();
    EXPECT_EQ(loader.GetQueuedCount(), 1);
    textures.ReleaseTexture(a);
    // The release deletes the texture, so an entry left behind would point to freed memory.
    EXPECT_EQ(loader.GetQueuedCount(), 0);
}

TEST_F(TextureSystemTest, LoadNowFinishesTheGivenTexturesAtOnce) {
    AddFile("A.dds");
    FakeTextureDevice device;
    ReportRecorder reports;  // quality levels read from settings never loaded
    TextureBackgroundLoader& loader = textures.GetBackgroundLoader();
    loader.SetAccepting(true);
    TextureSystem::FileTexturePtrVector list;
    list.Reserve(2, false);
    textures.AppendFileTexture(list, u"A", false, 0, kShipColorQualitySetting);
    // Adds a null, which LoadNow has to pass over.
    textures.AppendFileTexture(list, u"", false, 0, kShipColorQualitySetting);
    loader.SetAccepting(false);
    // Replaces both the staging and the commit for the textures in the list, so the caller needs
    // no Update before using them.
    loader.LoadNow(list);
    const FileTexture* a = list[0];
    EXPECT_NE(a->GetLoadedDeviceTexture(), nullptr);
    EXPECT_TRUE(a->GetBackgroundLoadingContext().hasCopiedTexture);
    EXPECT_EQ(loader.GetQueuedCount(), 0);
    // The texture still takes the background path, with its one copy, only without the wait.
    EXPECT_EQ(device.CopyCount(), 1);
    textures.ReleaseFileTextures(list);
    EXPECT_EQ(device.AliveCount(), 0);
}

TEST_F(TextureSystemTest, WithTheSettingOffNothingLoadsInTheBackground) {
    AddFile("A.dds");
    FakeTextureDevice device;
    ReportRecorder reports;  // quality levels read from settings never loaded
    // The setting has the last word: the loader accepts and a quality setting is given, yet the
    // texture loads within the request.
    g_Settings->SetBool(kBackgroundLoadingSetting, false);
    textures.GetBackgroundLoader().SetAccepting(true);
    FileTexture* a = textures.GetFileTexture(u"A", false, 0, kShipColorQualitySetting);
    textures.GetBackgroundLoader().SetAccepting(false);
    EXPECT_FALSE(a->UsesBackgroundLoading());
    EXPECT_NE(a->GetLoadedDeviceTexture(), nullptr);
    textures.ReleaseTexture(a);
}

// --- Texture animations ---------------------------------------------------------------------

class TextureAnimationTest : public TextureSystemTest {
protected:
    void SetUp() override {
        TextureSystemTest::SetUp();
        previous = g_TextureSystem;
        // Animations request their texture from the global system, so the one under test takes its
        // place for the length of the test.
        g_TextureSystem = &textures;
        // Room for 4 x 2 frames of 64 x 64.
        device.SetImage(u"Strip.dds", {256, 128, 1, 1, 2});
        AddFile("Strip.dds");
    }
    void TearDown() override {
        // Restored before the fixture's own texture system is destroyed, or the global would
        // dangle.
        g_TextureSystem = previous;
        TextureSystemTest::TearDown();
    }
    // Frames start at the top left with a stride equal to their size, so they touch without gaps.
    void WriteAnimation(const std::string& name, int frames, int perRow) {
        folder.WriteBytes("TextureAnimations/" + name,
                          "TXT2\nVyreArchiveVersion 194\ntextureFileName \"Strip.dds\"\nnumFrames " +
                              std::to_string(frames) + "\nnumFramesPerRow " + std::to_string(perRow) +
                              "\nstartTopLeft [ 0 , 0 ]\nframeSize [ 64 , 64 ]\nframeStride [ 64 , 64 ]\n");
    }

    FakeTextureDevice device;
    TextureSystem* previous = nullptr;
};

TEST_F(TextureAnimationTest, FramesRunAlongTheRowsOfTheTexture) {
    WriteAnimation("explosion.anim", 8, 4);
    TextureAnimation animation;
    // Found as TextureAnimations/explosion.anim: the folder in the request is dropped, as it is
    // for textures.
    animation.Load(u"effects\\explosion.anim");
    ASSERT_NE(animation.GetTexture(), nullptr);
    const auto& frames = animation.GetFrameTextureCoords();
    ASSERT_EQ(frames.Size(), 8);
    // Corner 0 is the top left and corner 2 the bottom right. Frame 1 runs from 64 / 256 = 0.25 to
    // 128 / 256 = 0.5, and frame 4 wraps to the second row at 64 / 128 = 0.5.
    EXPECT_FLOAT_EQ(frames[1].corners[0].x, 0.25f);
    EXPECT_FLOAT_EQ(frames[1].corners[2].x, 0.5f);
    EXPECT_FLOAT_EQ(frames[3].corners[2].y, 0.5f);
    EXPECT_FLOAT_EQ(frames[4].corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(frames[4].corners[0].y, 0.5f);
    EXPECT_FLOAT_EQ(frames[7].corners[2].x, 1.0f);
    EXPECT_FLOAT_EQ(frames[7].corners[2].y, 1.0f);
    // The animation holds a reference to its texture, given back here while the texture system
    // still exists.
    animation.ReleaseTexture();
}

TEST_F(TextureAnimationTest, OneFramePerRowStepsDownEveryFrame) {
    WriteAnimation("column.anim", 2, 1);
    TextureAnimation animation;
    animation.Load(u"column.anim");
    const auto& frames = animation.GetFrameTextureCoords();
    ASSERT_EQ(frames.Size(), 2);
    // With one frame per row, frame 1 stays at x = 0 and starts one stride down, 64 / 128 = 0.5.
    EXPECT_FLOAT_EQ(frames[1].corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(frames[1].corners[0].y, 0.5f);
    animation.ReleaseTexture();
}

TEST_F(TextureAnimationTest, AtMostTwentyFramesAreKept) {
    struct Case {
        int frames;
        int stored;
        // A count over 20 is reported once for the file, not once per frame too many, so even
        // 2147483647 gives one error. A negative count gives no frames and no error.
        int reports;
    } cases[] = {{20, 20, 0}, {21, 20, 1}, {2147483647, 20, 1}, {-3, 0, 0}};
    for (const Case& c : cases) {
        WriteAnimation("many.anim", c.frames, 4);
        // A new recorder each round, so the errors of one case do not count towards the next.
        ReportRecorder reports;
        TextureAnimation animation;
        animation.Load(u"many.anim");
        EXPECT_EQ(animation.GetFrameTextureCoords().Size(), c.stored) << c.frames;
        EXPECT_EQ(static_cast<int>(reports.Errors().size()), c.reports) << c.frames;
        animation.ReleaseTexture();
    }
}

TEST_F(TextureAnimationTest, NoNameOrNoFileLoadsNothing) {
    ReportRecorder reports;
    TextureAnimation animation;
    // Both failures leave the animation empty and not half filled, so there is no texture to
    // release at the end.
    animation.Load(u"");
    EXPECT_EQ(animation.GetTexture(), nullptr);
    animation.Load(u"absent.anim");
    EXPECT_EQ(animation.GetTexture(), nullptr);
    EXPECT_EQ(animation.GetFrameTextureCoords().Size(), 0);
}

}  // namespace
}  // namespace Zorv
