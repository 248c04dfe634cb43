#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture/file_texture.h"
#include "game/render/corona_system.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The game's own corona data, read from a file written by hand as the game's data folder
// holds it; the records and textures are put back afterwards.
class CoronaFileTest : public testing::Test {
protected:
    CoronaFileTest() : corona(TheGame()->coronaSystem) {
        savedStar = corona.starInfo;
        savedPlanet = corona.planetInfo;
        savedColonize = corona.colonizePlanetInfo;
        path = game.DataPath("GameInfo/Corona.coronadata");
    }
    ~CoronaFileTest() override {
        corona.Shutdown();
        corona.starInfo = savedStar;
        corona.planetInfo = savedPlanet;
        corona.colonizePlanetInfo = savedColonize;
    }
    void Write(const std::string& colonizeKeys) {
        game.WriteDataFile("GameInfo/Corona.coronadata",
                           "TXT2\n"
                           "VyreArchiveVersion 194\n"
                           "starInfo\n"
                           "\ttextureName \"GlowOfStars\"\n"
                           "\tradiusMultiplier 2.750000\n"
                           "planetInfo\n"
                           "\ttextureName \"GlowOfPlanets\"\n"
                           "\tradiusMultiplier 1.500000\n"
                           "colonizePlanetInfo\n" +
                               colonizeKeys);
    }
    void FileChanged() {
        WatchedFiles::WatchedFileInfo entry(path.c_str(), nullptr);
        CoronaChangedCallback changed;
        changed.OnFileChanged(entry);
    }

    HeadlessGame game;
    CoronaSystem& corona;
    CoronaSystem::CoronaInfo savedStar, savedPlanet;
    CoronaSystem::ColonizePlanetInfo savedColonize;
    std::u16string path;
};

// A change of the file reads the three records in key order, holds one reference on each
// texture however often it comes, and says so in the chat window with the file's path.
TEST_F(CoronaFileTest, EachChangeReadsTheFileKeepsOneReferenceAndSaysSo) {
    Write("\tsolidDuration 1.250000\n"
          "\tfadeInDuration 0.500000\n"
          "\tfadeOutDuration 0.750000\n"
          "\tsize 320.000000\n"
          "\tdistanceOffset 45.000000\n");
    RecordingChatWindow chat;
    ReportRecorder reports;
    FileChanged();
    EXPECT_TRUE(reports.Errors().empty());
    EXPECT_EQ(corona.starInfo.radiusMultiplier, 2.75f);
    EXPECT_EQ(corona.planetInfo.radiusMultiplier, 1.5f);
    EXPECT_EQ(corona.colonizePlanetInfo.solidDuration, 1.25f);
    EXPECT_EQ(corona.colonizePlanetInfo.fadeInDuration, 0.5f);
    EXPECT_EQ(corona.colonizePlanetInfo.fadeOutDuration, 0.75f);
    EXPECT_EQ(corona.colonizePlanetInfo.size, 320.0f);
    EXPECT_EQ(corona.colonizePlanetInfo.distanceOffset, 45.0f);
    ASSERT_NE(corona.m_starCoronaTexture, nullptr);
    ASSERT_NE(corona.m_planetCoronaTexture, nullptr);
    EXPECT_EQ(std::u16string(corona.m_starCoronaTexture->GetName()), u"GlowOfStars");
    EXPECT_EQ(std::u16string(corona.m_planetCoronaTexture->GetName()), u"GlowOfPlanets");
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0], u"Corona Reloaded: " + path);

    FileChanged();
    FileChanged();
    EXPECT_TRUE(reports.Asserts().empty());
    ASSERT_NE(corona.m_starCoronaTexture, nullptr);
    EXPECT_EQ(corona.m_starCoronaTexture->GetRefCount(), 1);
    EXPECT_EQ(corona.m_planetCoronaTexture->GetRefCount(), 1);
    EXPECT_EQ(chat.lines.size(), 3u);
}

// Written in member order ("fadeInDuration" first), the badge's record meets "solidDuration"
// where it waits for it: that one and the two after the fades are missing and keep their
// values, each reported.
TEST_F(CoronaFileTest, TheBadgeRecordInMemberOrderKeepsTheValuesItMisses) {
    corona.colonizePlanetInfo.solidDuration = 9.0f;
    corona.colonizePlanetInfo.size = 8.0f;
    corona.colonizePlanetInfo.distanceOffset = 7.0f;
    Write("\tfadeInDuration 0.500000\n"
          "\tfadeOutDuration 0.750000\n"
          "\tsolidDuration 1.250000\n"
          "\tsize 320.000000\n"
          "\tdistanceOffset 45.000000\n");
    RecordingChatWindow chat;
    ReportRecorder reports;
    FileChanged();
    EXPECT_EQ(corona.colonizePlanetInfo.fadeInDuration, 0.5f);
    EXPECT_EQ(corona.colonizePlanetInfo.fadeOutDuration, 0.75f);
    EXPECT_EQ(corona.colonizePlanetInfo.solidDuration, 9.0f);
    EXPECT_EQ(corona.colonizePlanetInfo.size, 8.0f);
    EXPECT_EQ(corona.colonizePlanetInfo.distanceOffset, 7.0f);
    int missing = 0;
    for (const std::u16string& e : reports.Errors()) missing += e.find(u"missing Label") != std::u16string::npos;
    EXPECT_EQ(missing, 3);
    // The records before it and both textures are read as usual.
    EXPECT_EQ(corona.planetInfo.radiusMultiplier, 1.5f);
    EXPECT_NE(corona.m_planetCoronaTexture, nullptr);
    EXPECT_EQ(chat.lines.size(), 1u);
}

}  // namespace
}  // namespace Zorv::Testing
