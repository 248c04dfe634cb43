/*
 * Exercises the way entity definitions come into being: built directly from a type and a name, or
 * loaded from a text record file whose base name becomes the definition's name. Loading tests
 * write a file into a temporary folder and pass its path to an entity system, which hands back a
 * raw pointer that the test takes over in a unique_ptr. A report recorder has to be alive during
 * the call whose asserts or errors are examined. The checksum builds up inside one system, so the
 * order and number of loads on it matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/entity/entity_system.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/entity/types/storeless_defs.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::TempFolder;
using Testing::TextRecordFile;

// Each call uses a new system that is gone on return, so the definition must outlive its creator
// and no checksum carries over.
std::unique_ptr<EntityDef> Load(const TempFolder& folder, const std::string& relative, const std::string& body) {
    folder.WriteBytes(relative, TextRecordFile(body));
    EntitySystem system;
    return std::unique_ptr<EntityDef>(system.LoadEntityDef(folder.Wide(relative).c_str()));
}

TEST(EntitySystemTest, TheFactoryBuildsTheClassOfTheTypeWithTypeAndName) {
    EntitySystem system;
    const struct {
        EntityType::Enum type;
        // The type field alone would not prove which class was built, so each row carries its own
        // dynamic_cast.
        bool (*isClass)(EntityDef*);
    } cases[] = {
        {EntityType::Ability, [](EntityDef* d) { return dynamic_cast<AbilityDef*>(d) != nullptr; }},
        {EntityType::Buff, [](EntityDef* d) { return dynamic_cast<BuffDef*>(d) != nullptr; }},
        {EntityType::Weapon, [](EntityDef* d) { return dynamic_cast<WeaponDef*>(d) != nullptr; }},
        {EntityType::Trigger, [](EntityDef* d) { return dynamic_cast<TriggerDef*>(d) != nullptr; }},
        {EntityType::PlanetConnection, [](EntityDef* d) { return dynamic_cast<PlanetConnectionDef*>(d) != nullptr; }},
        {EntityType::Formation, [](EntityDef* d) { return dynamic_cast<FormationDef*>(d) != nullptr; }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<EntityDef> def(system.CreateEntityDef(c.type, u"Named"));
        ASSERT_NE(def, nullptr) << c.type;
        EXPECT_TRUE(c.isClass(def.get())) << c.type;
        EXPECT_EQ(def->type, c.type);
        EXPECT_EQ(std::u16string(def->name.GetName()), u"Named");
        EXPECT_EQ(def->name.GetIndex(), -1);
    }
}

TEST(EntitySystemTest, TypesWithoutAClassAndOutsideTheTableAreRefused) {
    EntitySystem system;
    // -1 and 47 lie outside the named types, while 31 and 32 have names but no definition class.
    for (int type : {-1, 31, 32, 47}) {
        // A fresh recorder per pass keeps the expected count at one assert for each type.
        ReportRecorder reports;
        EXPECT_EQ(system.CreateEntityDef(static_cast<EntityType::Enum>(type), u"X"), nullptr) << type;
        EXPECT_EQ(reports.CountAsserts(u"false"), 1) << type;
    }
}

TEST(EntitySystemTest, BaseNameOf79LoadsAndOf80IsRefused) {
    TempFolder folder;
    // The limit applies without the extension: this file name has 86 characters, 79 of them before
    // ".entity".
    const std::string name79(79, 'n');
    std::unique_ptr<EntityDef> ok = Load(folder, name79 + ".entity", "entityType \"Weapon\"\n");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(StringConvert::ToUtf8(ok->name.GetName()), name79);

    ReportRecorder reports;
    const std::string name80(80, 'n');
    EXPECT_EQ(Load(folder, name80 + ".entity", "entityType \"Weapon\"\n"), nullptr);
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(reports.Errors()[0], u"EntityDefName is too long: " + StringConvert::FromUtf8(name80) + u"\n");
}

TEST(EntitySystemTest, OnlyTheBaseNameBecomesTheDefinitionName) {
    TempFolder folder;
    // The folders and the last extension go, but the earlier dot stays part of the name.
    std::unique_ptr<EntityDef> def = Load(folder, "deep/er/Formation.Wedge.entity", "entityType \"Formation\"\n");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(std::u16string(def->name.GetName()), u"Formation.Wedge");

    FixedString<256> base;
    GetPathBaseName(base.GetBuffer(), u"C:\\Data\\GameInfo\\AbilityShield.entity");
    EXPECT_EQ(std::u16string(base.CStr()), u"AbilityShield");
    // The buffer still holds the 13 characters of the previous result, so this shorter one of 11
    // must be properly terminated to compare equal.
    GetPathBaseName(base.GetBuffer(), u"NoExtension");
    EXPECT_EQ(std::u16string(base.CStr()), u"NoExtension");
}

TEST(EntitySystemTest, InvalidAndMisspelledTypesGiveNothing) {
    TempFolder folder;
    {
        ReportRecorder reports;
        // "Invalid" is a known type name, so it converts without an error and only the creation
        // yields nothing.
        EXPECT_EQ(Load(folder, "A.entity", "entityType \"Invalid\"\n"), nullptr);
        EXPECT_TRUE(reports.Errors().empty());
    }
    {
        ReportRecorder reports;
        // Names match by exact case; "ability" is not "Ability".
        EXPECT_EQ(Load(folder, "B.entity", "entityType \"ability\"\n"), nullptr);
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_EQ(reports.Errors()[0], u"Failed to convert 'ability' to a EntityType::enum value.\n");
    }
}

TEST(EntitySystemTest, AFileThatCannotBeOpenedGivesNothing) {
    TempFolder folder;
    EntitySystem system;
    ReportRecorder reports;
    EXPECT_EQ(system.LoadEntityDef(folder.Wide("missing.entity").c_str()), nullptr);
}

TEST(EntitySystemTest, EveryLoadAddsTheFileChecksum) {
    TempFolder folder;
    folder.WriteBytes("W.entity", TextRecordFile("entityType \"Weapon\"\n"));
    folder.WriteBytes("B.entity", TextRecordFile("entityType \"Buff\"\nonReapplyDuplicateType \"PrioritizeOldBuffs\"\n"
                                              "buffStackingLimitType \"PerPlayer\"\nstackingLimit 7\n"
                                              "allowFirstSpawnerToStack TRUE\n"));
    // Both loads must share this system, since the second expected sum continues from the first:
    // 194 + 202 = 396.
    EntitySystem system;
    ReportRecorder reports;  // the short buff file reports its missing keys
    std::unique_ptr<EntityDef> weapon(system.LoadEntityDef(folder.Wide("W.entity").c_str()));
    const uint32_t afterWeapon = system.GetDefinitionCheckSum();
    std::unique_ptr<EntityDef> buff(system.LoadEntityDef(folder.Wide("B.entity").c_str()));
    // A text archive adds ints and bools (strings add nothing): 194 for the version line, then
    // the buff's 7 and TRUE.
    EXPECT_EQ(afterWeapon, 194u);
    EXPECT_EQ(system.GetDefinitionCheckSum(), 194u + 194u + 7u + 1u);
}

}  // namespace
}  // namespace Zorv
