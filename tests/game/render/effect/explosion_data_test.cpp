// The explosion data file: groups, definitions and sub-explosions read in order, the limit of
// twelve sub-explosions, types that end the read, and the group lookup with its cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "game/render/effect/explosion_effect_def.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;

std::string Tabs(int depth) { return std::string(static_cast<size_t>(depth), '\t'); }

// Writes one sub-explosion with its keys in the order the loader expects. Only Effect gets a
// location and a particle system; Effect and Sound get a sound block with at most one sound. For
// another type, such as "Flash", the text ends after the camera shake keys.
std::string Sub(int depth, const std::string& type, float playTime, const std::string& sounds = "") {
    const std::string t = Tabs(depth);
    std::string text = t + "subExplosion\n" + t + "\ttype \"" + type + "\"\n" + t + "\tplayTime " +
                       std::to_string(playTime) + "\n" + t + "\tcameraShakeMaxSize 100.0\n" + t +
                       "\tcameraShakeStrength 2.0\n" + t + "\tcameraShakeDuration 0.5\n";
    if (type == "Effect") text += t + "\tlocation \"Surface\"\n" + t + "\tparticleSystemName \"Boom\"\n";
    if (type == "Effect" || type == "Sound") {
        text += t + "\texplosionSounds\n" + t + "\t\tsoundCount " + (sounds.empty() ? "0" : "1") + "\n";
        if (!sounds.empty()) text += t + "\t\tsound \"" + sounds + "\"\n";
    }
    return text;
}

// count is written as given and not derived from subs, so the caller has to keep the two in step.
// The header sits at depth and its keys one tab deeper, which is why depth 2 goes with
// sub-explosions at depth 3.
std::string Definition(int depth, float hideTime, const std::string& subs, int count) {
    const std::string t = Tabs(depth);
    return t + "explosionEffectDef\n" + t + "\ttotalPlayTime 3.0\n" + t + "\tmakeMeshInvisibleTime " +
           std::to_string(hideTime) + "\n" + t + "\tsubExplosionCount " + std::to_string(count) + "\n" + subs;
}

std::string Group(const std::string& name, const std::string& definitions, int count) {
    return "explosionEffectGroup\n\tgroupName \"" + name + "\"\n\texplosionEffectDefCount " + std::to_string(count) +
           "\n" + definitions;
}

class ExplosionDataTest : public testing::Test {
protected:
    void SetUp() override {
        DataFileSystem* data = g_Core->GetDataFileSystem();
        // The folder list belongs to the global g_Core and outlives the test, so it is saved
        // before it is cleared and put back in TearDown. In between, the temporary folder is the
        // only one listed.
        savedFolders = data->GetDataFolders();
        data->GetDataFolders().Clear();
        data->GetDataFolders().Add(FixedString<260>(folder.Wide().c_str()));
    }
    void TearDown() override { g_Core->GetDataFileSystem()->GetDataFolders() = savedFolders; }
    void WriteFile(const std::string& groups, int count) {
        folder.WriteBytes("GameInfo/Explosions.ExplosionData", "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount " +
                                                                    std::to_string(count) + "\n" + groups);
    }

    TempFolder folder;
    DataFileSystem::FolderList savedFolders;
    ExplosionEffectSystem system;
};

TEST_F(ExplosionDataTest, GroupsDefinitionsAndSubExplosionsReadInOrder) {
    // Yields an Effect with one sound at 0.0 and a Sound without sounds at 1.0. The two have
    // different keys, so reading both correctly shows that the loader follows the type.
    const std::string small = Group("Small", Definition(2, 1.5f, Sub(3, "Effect", 0.0f, "BANG") + Sub(3, "Sound", 1.0f), 2), 1);
    const std::string large = Group("Large", Definition(2, 2.0f, "", 0) + Definition(2, 3.0f, "", 0), 2);
    WriteFile(small + large, 2);
    ReportRecorder reports;
    system.Load();
    EXPECT_TRUE(reports.IsEmpty());
    ASSERT_EQ(system.GetNumGroups(), 2);
    const ExplosionEffectDefGroup& first = system.GetGroup(0);
    EXPECT_EQ(std::u16string(first.groupName.CStr()), u"Small");
    ASSERT_EQ(first.GetNumDefinitions(), 1);
    const ExplosionEffectDef& definition = first.GetDefinition(0);
    EXPECT_FLOAT_EQ(definition.makeMeshInvisibleTime, 1.5f);
    ASSERT_EQ(definition.subExplosions.Size(), 2);
    const auto& effect = definition.subExplosions[0];
    EXPECT_EQ(effect.type, ExplosionEffectDef::SubExplosionType::Effect);
    EXPECT_EQ(effect.location, ExplosionEffectDef::SubExplosionLocation::Surface);
    EXPECT_EQ(std::u16string(effect.particleSystemName.GetName()), u"Boom");
    ASSERT_EQ(effect.explosionSounds.Size(), 1);
    EXPECT_FLOAT_EQ(effect.cameraShakeDuration, 0.5f);
    EXPECT_EQ(definition.subExplosions[1].type, ExplosionEffectDef::SubExplosionType::Sound);
    EXPECT_FLOAT_EQ(definition.subExplosions[1].playTime, 1.0f);
    EXPECT_EQ(system.GetGroup(1).GetNumDefinitions(), 2);
}

TEST_F(ExplosionDataTest, ThirteenSubExplosionsKeepTwelveAndStayInStep) {
    std::string subs;
    // playTime equals the position, so entry 11 holding 11.0 below proves that the first twelve
    // were kept and the one at 12.0 dropped.
    for (int i = 0; i < 13; ++i) subs += Sub(3, "Sound", static_cast<float>(i));
    WriteFile(Group("Many", Definition(2, 1.0f, subs, 13) + Definition(2, 4.0f, "", 0), 2) +
                  Group("After", "", 0),
              2);
    ReportRecorder reports;
    system.Load();
    ASSERT_EQ(reports.Errors().size(), 1U);
    EXPECT_EQ(reports.Errors()[0],
              u"subExplosionCount exceeds the maximum allowed. 13 requested but only 12 allowed. If a larger number "
              u"is needed bug a programmer!\n");
    ASSERT_EQ(system.GetNumGroups(), 2);
    const ExplosionEffectDefGroup& many = system.GetGroup(0);
    ASSERT_EQ(many.GetNumDefinitions(), 2);
    EXPECT_EQ(many.GetDefinition(0).subExplosions.Size(), 12);
    EXPECT_FLOAT_EQ(many.GetDefinition(0).subExplosions[11].playTime, 11.0f);
    // Reads 4.0 only if the dropped thirteenth entry was still consumed from the file; otherwise
    // its keys would be taken for the next definition's.
    EXPECT_FLOAT_EQ(many.GetDefinition(1).makeMeshInvisibleTime, 4.0f);
    EXPECT_EQ(std::u16string(system.GetGroup(1).groupName.CStr()), u"After");
}

TEST_F(ExplosionDataTest, AnUnknownTypeEndsTheReadThere) {
    WriteFile(Group("Odd", Definition(2, 1.0f, Sub(3, "Flash", 0.0f) + Sub(3, "Sound", 1.0f), 2), 1) +
                  Group("Never", "", 0),
              2);
    ReportRecorder reports;
    system.Load();
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_FALSE(reports.Errors().empty());  // the name that converts to nothing
    ASSERT_GE(system.GetNumGroups(), 1);
    const ExplosionEffectDef& definition = system.GetGroup(0).GetDefinition(0);
    // The Flash entry stays in the array with type Invalid, while the Sound after it is not added.
    // The type decides which keys follow, so reading on after an unknown one could assign values
    // to the wrong fields.
    ASSERT_EQ(definition.subExplosions.Size(), 1);
    EXPECT_EQ(definition.subExplosions[0].type, ExplosionEffectDef::SubExplosionType::Invalid);
    // The group after it was not read from the wrong keys.
    for (int i = 1; i < system.GetNumGroups(); ++i) EXPECT_NE(std::u16string(system.GetGroup(i).groupName.CStr()), u"Never");
}

TEST_F(ExplosionDataTest, CountsBeyondTheFileAreRefused) {
    // One hundred million groups announced and none written: the load has to end with no groups
    // and a report, not with that many empty entries.
    WriteFile("", 100000000);
    ReportRecorder reports;
    system.Load();
    EXPECT_EQ(system.GetNumGroups(), 0);
    EXPECT_FALSE(reports.IsEmpty());
}

TEST_F(ExplosionDataTest, GroupLookupCachesFoundGroupsAndReportsUnknownNames) {
    WriteFile(Group("Small", Definition(2, 1.0f, "", 0), 1), 1);
    system.Load();
    ExplosionEffectDefGroupRef ref(u"Small");
    ExplosionEffectDefGroup* group = system.FindExplosionEffectGroup(ref);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(ref.cachedGeneration, 0);
    // The second lookup gives the same group while the generation stored in ref matches the
    // system's.
    EXPECT_EQ(system.FindExplosionEffectGroup(ref), group);

    ExplosionEffectDefGroupRef other(u"small");
    ReportRecorder reports;
    // Names are compared with case, so 'small' misses 'Small'. A miss is not remembered as
    // settled: both calls report, hence two equal errors.
    EXPECT_EQ(system.FindExplosionEffectGroup(other), nullptr);
    EXPECT_EQ(system.FindExplosionEffectGroup(other), nullptr);
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"ExplosionEffectGroup 'small' not found.",
                                                             u"ExplosionEffectGroup 'small' not found."}));

    // A reload raises the generation: the reference resolves again, to the new group.
    system.Reload();
    EXPECT_EQ(system.GetGeneration(), 1);
    ExplosionEffectDefGroup* reloaded = system.FindExplosionEffectGroup(ref);
    ASSERT_NE(reloaded, nullptr);
    // The generation is the proof of a fresh lookup, not the address, since the new group may be
    // placed where the old one was.
    EXPECT_EQ(ref.cachedGeneration, 1);
}

TEST_F(ExplosionDataTest, AMissingFileLoadsNothing) {
    ReportRecorder reports;
    // SetUp leaves an empty folder as the only one listed, so the file is not found; the load
    // reports one error and leaves no groups.
    system.Load();
    EXPECT_EQ(system.GetNumGroups(), 0);
    ASSERT_EQ(reports.Errors().size(), 1U);
    EXPECT_EQ(reports.Errors()[0].rfind(u"Failed to find data file 'Explosions.ExplosionData'.", 0), 0U);
}

}  // namespace
}  // namespace Zorv
