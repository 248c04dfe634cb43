/*
 * Checks how the CoronaSystem reads its data file and how it holds the two glow textures. Load
 * fills three records from the file and then takes one reference on each texture; Reload may be
 * repeated without adding references, and Shutdown gives the textures up but keeps the records.
 * The archive helpers write and read the records in one fixed order, which serves both the round
 * trip and the file for the loading test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture/file_texture.h"
#include "game/session/game.h"
#include "game/render/corona_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Tests a CoronaSystem of its own, separate from the one inside the game object.
class CoronaSystemTest : public HeadlessGameTest {
protected:
    // The body runs before the base class is torn down, so the textures are given up while the
    // headless game still exists.
    ~CoronaSystemTest() override { corona.Shutdown(); }
    // Gives each field a value of its own, so a swapped pair would show. The numbers are exact in
    // binary, which lets the tests compare with EXPECT_EQ.
    static void Fill(CoronaSystem& c) {
        c.starInfo.textureName = u"StarGlow";
        c.starInfo.radiusMultiplier = 3.0f;
        c.planetInfo.textureName = u"PlanetGlow";
        c.planetInfo.radiusMultiplier = 1.25f;
        c.colonizePlanetInfo.fadeInDuration = 1.0f;
        c.colonizePlanetInfo.fadeOutDuration = 1.5f;
        c.colonizePlanetInfo.solidDuration = 2.0f;
        c.colonizePlanetInfo.size = 300.0f;
        c.colonizePlanetInfo.distanceOffset = 40.0f;
    }
    // The whole file as the game reads it: the three nested records.
    static void WriteFile(CoronaSystem& c, Archive& a) {
        a.WriteObject(u"starInfo", c.starInfo);
        a.WriteObject(u"planetInfo", c.planetInfo);
        a.WriteObject(u"colonizePlanetInfo", c.colonizePlanetInfo);
    }
    // Must ask for the records in the order WriteFile puts them.
    static void ReadFile(CoronaSystem& c, Archive& a) {
        a.ReadObject(u"starInfo", c.starInfo);
        a.ReadObject(u"planetInfo", c.planetInfo);
        a.ReadObject(u"colonizePlanetInfo", c.colonizePlanetInfo);
    }
    CoronaSystem corona;
};

TEST_F(CoronaSystemTest, StartsEmptyAndItsRecordsRoundTripInTheirKeyOrder) {
    EXPECT_EQ(corona.starInfo.textureName.CStr()[0], 0);
    EXPECT_EQ(corona.planetInfo.radiusMultiplier, 0.0f);
    EXPECT_EQ(corona.colonizePlanetInfo.size, 0.0f);
    EXPECT_EQ(corona.m_starCoronaTexture, nullptr);
    EXPECT_EQ(corona.m_planetCoronaTexture, nullptr);

    CoronaSystem first, second, third;
    Fill(first);
    // The values go through two full write and read passes, so what is checked on `third` has
    // survived both.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { WriteFile(first, a); }, [&](Archive& a) { ReadFile(second, a); },
                                      [&](Archive& a) { WriteFile(second, a); }, [&](Archive& a) { ReadFile(third, a); },
                                      [&](Archive& a) { WriteFile(third, a); }));
    EXPECT_EQ(third.colonizePlanetInfo.distanceOffset, 40.0f);
    EXPECT_EQ(std::u16string(third.planetInfo.textureName.CStr()), u"PlanetGlow");

    // The marker's keys are written solid duration first, unlike its members.
    const std::string text = game.RecordText([&](Archive& a) { first.colonizePlanetInfo.WriteContents(a); });
    const std::string order[] = {"solidDuration", "fadeInDuration", "fadeOutDuration", "size", "distanceOffset"};
    size_t at = 0;
    for (const std::string& key : order) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        // Continues after the whole key, so each key has to start behind the end of the one before
        // it.
        at = found + key.size();
    }
    const std::string info = game.RecordText([&](Archive& a) { first.starInfo.WriteContents(a); });
    EXPECT_LT(info.find("textureName"), info.find("radiusMultiplier"));
}

TEST_F(CoronaSystemTest, LoadsTheFileAndKeepsOneReferenceOnEachTextureOverReloads) {
    CoronaSystem written;
    Fill(written);
    {
        // No file: reported, nothing read, no texture.
        ReportRecorder reports;
        // A mark that must survive: a load that finds no file may not reset the records.
        corona.colonizePlanetInfo.size = 7.0f;
        corona.Load();
        EXPECT_EQ(reports.Errors().size(), 1U);
        EXPECT_EQ(corona.colonizePlanetInfo.size, 7.0f);
        EXPECT_EQ(corona.m_starCoronaTexture, nullptr);
    }
    // The record text has no header of its own here, so the format line is put in front by hand.
    game.WriteDataFile("GameInfo/Corona.coronadata",
                       "TXT\n" + game.RecordText([&](Archive& a) { WriteFile(written, a); }));
    corona.Load();
    EXPECT_EQ(corona.starInfo.radiusMultiplier, 3.0f);
    EXPECT_EQ(corona.planetInfo.radiusMultiplier, 1.25f);
    EXPECT_EQ(corona.colonizePlanetInfo.fadeInDuration, 1.0f);
    EXPECT_EQ(corona.colonizePlanetInfo.fadeOutDuration, 1.5f);
    EXPECT_EQ(corona.colonizePlanetInfo.solidDuration, 2.0f);
    EXPECT_EQ(corona.colonizePlanetInfo.size, 300.0f);
    ASSERT_NE(corona.m_starCoronaTexture, nullptr);
    ASSERT_NE(corona.m_planetCoronaTexture, nullptr);
    EXPECT_EQ(std::u16string(corona.m_starCoronaTexture->GetName()), u"StarGlow");
    EXPECT_EQ(std::u16string(corona.m_planetCoronaTexture->GetName()), u"PlanetGlow");

    corona.Reload();
    corona.Reload();
    ASSERT_NE(corona.m_starCoronaTexture, nullptr);
    // Still 1 after a load and two reloads: each reload lets the old reference go before it takes
    // the new one.
    EXPECT_EQ(corona.m_starCoronaTexture->GetRefCount(), 1);
    EXPECT_EQ(corona.m_planetCoronaTexture->GetRefCount(), 1);

    {
        // A load while the textures are held is reported and takes no second reference.
        ReportRecorder reports;
        // Unlike Reload, a plain Load expects both texture pointers to be null, so each held
        // texture raises its own assert.
        corona.Load();
        EXPECT_EQ(reports.CountAsserts(u"m_starCoronaTexture == NULL"), 1);
        EXPECT_EQ(reports.CountAsserts(u"m_planetCoronaTexture == NULL"), 1);
        EXPECT_EQ(corona.m_starCoronaTexture->GetRefCount(), 1);
    }

    corona.Shutdown();
    EXPECT_EQ(corona.m_starCoronaTexture, nullptr);
    EXPECT_EQ(corona.m_planetCoronaTexture, nullptr);
    // The records outlive Shutdown; only the textures are dropped. The fixture's destructor then
    // calls Shutdown again with both pointers already null.
    EXPECT_EQ(corona.starInfo.radiusMultiplier, 3.0f);
}

// The global accessor must lead to the game's own member and not to a second instance, or loaded
// data would not reach its users.
TEST_F(CoronaSystemTest, TheGameHoldsOne) {
    ASSERT_NE(GetCoronaSystem(), nullptr);
    EXPECT_EQ(GetCoronaSystem(), &TheGame()->coronaSystem);
}

}  // namespace
}  // namespace Zorv::Testing
