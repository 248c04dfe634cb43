// The game's registry of entity definitions: the manifest, one entry and one dummy entity per
// listed file, name lookups that ignore case, and unload and reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_pool.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/types/orders/player_def.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Checks how the entity registry turns a manifest into entries that pair a definition with a dummy
// entity, and how names are then resolved to them. A test first writes definitions and, where
// needed, its own manifest into the headless game, then loads the registry and looks at entries,
// cached name indexes and reports. A report recorder is created just before the step whose
// messages matter. Entry order follows the manifest, so the fixed indexes in the tests depend on
// the order in which the samples are added.
const std::u16string kNotFound = u"Required EntityDef not found: %s. This could eventually crash the game.\n";

// Fills the first placeholder of a format to build the expected report. The format must contain
// one: otherwise the search gives npos and replace throws.
std::u16string Line(const std::u16string& format, const std::u16string& name) {
    std::u16string text = format;
    text.replace(text.find(u"%s"), 2, name);
    return text;
}

class EntityRegistry : public Testing::HeadlessGameTest {
protected:
    // The order fixes the indexes used below: QuestKill is 0, ResearchArmor 1 and TriggerOne 2.
    void AddSamples() {
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        // The prerequisite names the subject itself, so that loading reports no broken reference.
        game.AddSampleDefinition("ResearchArmor", "ResearchSubject.entity",
                                 {{"ResearchSubjectTechHullPlating", "ResearchArmor"}});
        game.AddSampleDefinition("TriggerOne", "TriggerDefault.entity");
    }
};

TEST_F(EntityRegistry, LoadsEveryListedFileWithADummyInManifestOrder) {
    AddSamples();
    ReportRecorder reports;
    game.LoadRegistry();
    EntitySystem& registry = game.GetRegistry();
    // The loop reads three entries by index, so a wrong count must end the test first.
    ASSERT_EQ(registry.GetEntryCount(), 3);
    const char* names[] = {"QuestKill", "ResearchArmor", "TriggerOne"};
    for (int i = 0; i < 3; ++i) {
        const EntityManifest& entry = registry.GetEntry(i);
        ASSERT_NE(entry.def, nullptr);
        EXPECT_EQ(std::u16string(entry.def->name.GetName()), StringConvert::FromUtf8(names[i]));
        ASSERT_NE(entry.ref, nullptr);
        // The dummy refers to the very definition held by its entry, not to a copy. It belongs to
        // no galaxy and keeps the identifier -1, unlike an entity created for play.
        EXPECT_EQ(entry.ref->GetDef(), entry.def);
        EXPECT_EQ(entry.ref->GetGalaxy(), nullptr);
        EXPECT_EQ(entry.ref->GetEntityID(), -1);
        // The entry keeps the folder along with the file name, not just the bare name from the
        // manifest.
        EXPECT_NE(std::u16string(entry.fileName.CStr()).find(u"GameInfo"), std::u16string::npos);
    }
    EXPECT_NE(registry.GetDefinitionCheckSum(), 0U);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(EntityRegistry, NamesDifferingInCaseResolveToOneEntryAndTheIndexIsKept) {
    AddSamples();
    game.LoadRegistry();
    ReportRecorder reports;
    EntitySystem& registry = game.GetRegistry();
    for (const Char* text : {u"researcharmor", u"RESEARCHARMOR", u"ResearchArmor"}) {
        // A new name is made on each pass, so no index cached by an earlier lookup can answer for
        // it. The lookup writes the index it found back into the name.
        EntityDefName name(text);
        EXPECT_EQ(registry.GetEntityDefByName(name), registry.GetEntry(1).def) << StringConvert::ToUtf8(text);
        EXPECT_EQ(name.GetIndex(), 1);
    }
    // The search by plain text ignores case as well, but the whole name has to match: one missing
    // letter gives -1.
    EXPECT_EQ(registry.FindEntityManifestIndex(u"questKILL"), 0);
    EXPECT_EQ(registry.FindEntityManifestIndex(u"QuestKil"), -1);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(EntityRegistry, ANameListedTwiceGivesTwoEntriesAndLookupsFindTheFirst) {
    game.AddSampleDefinition("QuestKill", "Quest.entity");
    game.WriteManifest({"QuestKill.entity", "QuestKill.entity"});
    game.LoadRegistry();
    EntitySystem& registry = game.GetRegistry();
    ASSERT_EQ(registry.GetEntryCount(), 2);
    // The same file is read into two separate definitions and duplicates are not merged. The
    // second can be reached by index but not by name.
    EXPECT_NE(registry.GetEntry(0).def, registry.GetEntry(1).def);
    EntityDefName name(u"QuestKill");
    EXPECT_EQ(registry.GetEntityDefByName(name), registry.GetEntry(0).def);
}

TEST_F(EntityRegistry, UnknownNamesAreReportedTwiceAndEmptyNamesAtMostOnce) {
    AddSamples();
    game.LoadRegistry();
    EntitySystem& registry = game.GetRegistry();
    // The flag chooses between the dummy lookup and the definition lookup. The expected errors are
    // compared in order and in number.
    struct Case {
        const Char* name;
        bool dummy;
        std::vector<std::u16string> errors;
    };
    // For an unknown name the definition lookup repeats the same line, while the dummy lookup
    // gives that line once and then one of its own.
    const Case cases[] = {
        {u"NoSuchThing", false, {Line(kNotFound, u"NoSuchThing"), Line(kNotFound, u"NoSuchThing")}},
        {u"NoSuchThing", true, {Line(kNotFound, u"NoSuchThing"), Line(u"Entity Ref not found: %s\n", u"NoSuchThing")}},
        {u"", false, {Line(kNotFound, u"")}},
        {u"", true, {}},
    };
    for (const Case& c : cases) {
        // The recorder lives for one case only, so errors do not add up from case to case.
        ReportRecorder reports;
        EntityDefName name(c.name);
        if (c.dummy) {
            EXPECT_EQ(registry.GetDummyEntity(name, -1), nullptr);
        } else {
            EXPECT_EQ(registry.GetEntityDefByName(name), nullptr);
        }
        EXPECT_EQ(reports.Errors(), c.errors) << StringConvert::ToUtf8(c.name) << (c.dummy ? " dummy" : " def");
        EXPECT_EQ(reports.Asserts().size(), 0U);
    }
}

// The race lookup gives a player definition as such, and nothing for a definition of another
// type or a name that resolves to nothing (reported as any lookup is).
TEST_F(EntityRegistry, TheRaceLookupGivesOnlyPlayerDefinitions) {
    AddSamples();
    game.AddPlayerDefinition();
    game.LoadRegistry();
    EntitySystem& registry = game.GetRegistry();
    const PlayerDef* race = registry.GetPlayerDefByName(EntityDefName(u"HeadlessPlayer"));
    ASSERT_NE(race, nullptr);
    // The race lookup hands out the registry's own object, seen as the derived type.
    EXPECT_EQ(static_cast<const EntityDef*>(race), registry.GetEntityDefByName(EntityDefName(u"HeadlessPlayer")));
    EXPECT_EQ(race->type, EntityType::Player);
    ReportRecorder reports;
    // The name exists but belongs to a quest, and this mismatch gives null without a report. A
    // caller therefore has to test the result and cannot count on an error in the log.
    EXPECT_EQ(registry.GetPlayerDefByName(EntityDefName(u"QuestKill")), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(registry.GetPlayerDefByName(EntityDefName(u"NoSuchRace")), nullptr);
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{Line(kNotFound, u"NoSuchRace"), Line(kNotFound, u"NoSuchRace")}));
}

TEST_F(EntityRegistry, ADummyLookupSetsThePlayerOwnerOutsideAnyGalaxy) {
    AddSamples();
    game.LoadRegistry();
    ReportRecorder reports;
    EntityDefName name(u"ResearchArmor");
    // The lookup does not just read: it writes the given player index into the dummy, here as both
    // owner and creator.
    Entity* dummy = game.GetRegistry().GetDummyEntity(name, 3);
    ASSERT_NE(dummy, nullptr);
    IPlayerOwned* owned = dummy->GetIPlayerOwnedPtr();
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->playerOwnerIndex, 3);
    EXPECT_EQ(owned->creatorPlayerIndex, 3);
    // The second lookup returns the same object and resets its owner to -1, which the pointer
    // taken earlier sees at once. The dummy is shared, so an owner set by one lookup lasts only
    // until the next one for that definition.
    EXPECT_EQ(game.GetRegistry().GetDummyEntity(name, -1), dummy);
    EXPECT_EQ(owned->playerOwnerIndex, -1);
    EXPECT_EQ(GetPlayerOwnerIndex(dummy), -1);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(EntityRegistry, UnloadThenLoadGivesTheSameEntriesAndChecksum) {
    AddSamples();
    game.LoadRegistry();
    EntitySystem& registry = game.GetRegistry();
    const uint32_t checksum = registry.GetDefinitionCheckSum();
    std::vector<std::u16string> names;
    // The names are copied into strings of their own, because the entries they come from are gone
    // after the unload.
    for (int i = 0; i < registry.GetEntryCount(); ++i) names.push_back(registry.GetEntry(i).def->name.GetName());
    registry.Unload();
    EXPECT_EQ(registry.GetEntryCount(), 0);
    // The checksum goes back to 0 with the entries. If it kept its value, a second load that adds
    // to it could not end at the same sum.
    EXPECT_EQ(registry.GetDefinitionCheckSum(), 0U);
    ReportRecorder reports;
    registry.Load();
    // A different count would make the loop below read past the saved names.
    ASSERT_EQ(registry.GetEntryCount(), static_cast<int>(names.size()));
    for (int i = 0; i < registry.GetEntryCount(); ++i) {
        EXPECT_EQ(std::u16string(registry.GetEntry(i).def->name.GetName()), names[static_cast<size_t>(i)]);
        EXPECT_NE(registry.GetEntry(i).ref, nullptr);
    }
    EXPECT_EQ(registry.GetDefinitionCheckSum(), checksum);
    EXPECT_TRUE(reports.IsEmpty());
}

// An index cached in a name by another registry (a static name kept from an earlier game) may
// stand for another definition here: only an entry of the name's own is used.
TEST_F(EntityRegistry, ACachedIndexOutsideTheEntriesOrOfAnotherNameIsResolvedAgain) {
    AddSamples();
    game.LoadRegistry();
    ReportRecorder reports;
    // TriggerOne is entry 2. The values 0 and 1 are valid indexes of other names, 3 is one past
    // the end, 1000 is far beyond it and -7 is below the range. A range check alone would let the
    // first two through, so the name has to be compared as well.
    for (int stale : {0, 1, 3, 1000, -7}) {
        EntityDefName name(u"TriggerOne");
        name.SetIndex(stale);
        EXPECT_EQ(game.GetRegistry().GetEntityDefByName(name), game.GetRegistry().GetEntry(2).def) << stale;
        // The stale index is replaced, so the next lookup with this name can use the right one.
        EXPECT_EQ(name.GetIndex(), 2);
    }
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(EntityRegistry, ManifestsWithoutNamesGiveAnEmptyRegistry) {
    // One manifest states a count of zero and the other has no count at all. Both must end as an
    // empty registry.
    const std::string manifests[] = {"TXT\nentityNameCount 0\n", "TXT\n"};
    for (const std::string& manifest : manifests) {
        // Each manifest gets a game of its own, so nothing loaded in one pass can show up in the
        // next.
        Testing::HeadlessGame local;
        local.WriteManifestText(manifest);
        ReportRecorder reports;
        local.LoadRegistry();
        EXPECT_EQ(local.GetRegistry().GetEntryCount(), 0);
        // Only the file layers' own reports of the absent key, nothing from the registry.
        for (const std::u16string& error : reports.Errors()) {
            // A search limited to position 0 that returns 0 means the message starts with that
            // text.
            EXPECT_TRUE(error.rfind(u"Text FileArchive", 0) == 0 || error.rfind(u"Failed to Read File", 0) == 0)
                << StringConvert::ToUtf8(error);
        }
        EXPECT_EQ(reports.Asserts().size(), 0U);
    }
}

TEST_F(EntityRegistry, AMissingManifestOrFileIsReportedAndSkipped) {
    {
        Testing::HeadlessGame local;
        ReportRecorder reports;
        // No manifest was written for this game. Loading ends with no entries and a single error
        // that names the manifest.
        local.GetRegistry().Load();
        EXPECT_EQ(local.GetRegistry().GetEntryCount(), 0);
        ASSERT_EQ(reports.Errors().size(), 1U);
        EXPECT_NE(reports.Errors()[0].find(u"entity.manifest"), std::u16string::npos);
    }
    game.AddSampleDefinition("QuestKill", "Quest.entity");
    // The missing file comes first, to show that the load goes on after a failure. It leaves no
    // gap either: QuestKill becomes entry 0, so entry indexes can differ from manifest positions
    // once a file is skipped.
    game.WriteManifest({"Missing.entity", "QuestKill.entity"});
    ReportRecorder reports;
    game.LoadRegistry();
    ASSERT_EQ(game.GetRegistry().GetEntryCount(), 1);
    EXPECT_EQ(std::u16string(game.GetRegistry().GetEntry(0).def->name.GetName()), u"QuestKill");
    ASSERT_EQ(reports.Errors().size(), 1U);
    EXPECT_NE(reports.Errors()[0].find(u"Missing.entity"), std::u16string::npos);
}

TEST_F(EntityRegistry, ManifestNamesLeadingOutOfTheDataFoldersAreSkipped) {
    game.AddSampleDefinition("QuestKill", "Quest.entity");
    // A definition placed beside the data folder must stay out of reach.
    game.WriteDataFile("Outside.entity", "TXT\nentityType \"Trigger\"\n");
    // The list covers parent steps with either slash, one hidden behind a subfolder, paths from a
    // root and drive prefixes with and without a slash.
    const std::vector<std::string> unsafe = {"..\\Outside.entity", "../Outside.entity", "Sub\\..\\..\\Outside.entity",
                                             "\\Outside.entity", "/tmp/Outside.entity", "C:Outside.entity",
                                             "C:\\Outside.entity"};
    std::vector<std::string> listed = unsafe;
    // The good name comes last, so it loads only if each refused name is skipped without ending
    // the load.
    listed.push_back("QuestKill.entity");
    game.WriteManifest(listed);
    ReportRecorder reports;
    game.LoadRegistry();
    ASSERT_EQ(game.GetRegistry().GetEntryCount(), 1);
    EXPECT_EQ(std::u16string(game.GetRegistry().GetEntry(0).def->name.GetName()), u"QuestKill");
    // Each refused name gives one error: seven names, seven reports.
    EXPECT_EQ(reports.Errors().size(), unsafe.size());
    for (const std::string& name : unsafe) EXPECT_FALSE(IsSafeManifestName(StringConvert::FromUtf8(name).c_str())) << name;
    // A subfolder is allowed, and so are two dots inside a longer name. Only a path part that is
    // exactly two dots leads upwards, so a plain search for two dots would refuse too much.
    for (const Char* name : {u"QuestKill.entity", u"Sub\\Quest.entity", u"a..b.entity", u"..entity"}) {
        EXPECT_TRUE(IsSafeManifestName(name)) << StringConvert::ToUtf8(name);
    }
    EXPECT_FALSE(IsSafeManifestName(u""));
}

TEST_F(EntityRegistry, AManifestCountBeyondTheFileIsRefused) {
    game.AddSampleDefinition("QuestKill", "Quest.entity");
    // The count claims two billion names where one follows. The whole manifest is refused with one
    // error naming the key, so even the valid name that is present gives no entry.
    game.WriteManifestText("TXT\nentityNameCount 2000000000\nentityName \"QuestKill.entity\"\n");
    ReportRecorder reports;
    game.LoadRegistry();
    EXPECT_EQ(game.GetRegistry().GetEntryCount(), 0);
    ASSERT_EQ(reports.Errors().size(), 1U);
    EXPECT_NE(reports.Errors()[0].find(u"entityNameCount"), std::u16string::npos);
}

TEST_F(EntityRegistry, DummiesOfTypesWithoutAnEntityClassAreReportedAndLeftOut) {
    // Every type with a definition class has its entity class now: one is taken away here.
    const EntityClassInfo saved = *GetEntityClass(EntityType::MissionBuildMines);
    RegisterEntityClass(EntityType::MissionBuildMines, EntityClassInfo{});
    game.AddSampleDefinition("MissionBuildMinesA", "MissionBuildMines.entity");
    ReportRecorder reports;
    game.LoadRegistry();
    // The class is put back before the first ASSERT, since a failing ASSERT leaves the test at
    // once and would keep the type without its class for later tests in the process.
    RegisterEntityClass(EntityType::MissionBuildMines, saved);
    ASSERT_EQ(game.GetRegistry().GetEntryCount(), 1);
    // The entry stays with its definition and only the dummy is null. Code that walks the entries
    // must therefore be ready for a null ref.
    EXPECT_NE(game.GetRegistry().GetEntry(0).def, nullptr);
    EXPECT_EQ(game.GetRegistry().GetEntry(0).ref, nullptr);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"entity class of type 'MissionBuildMines' is not built yet\n"), 1);
    // A null definition gives a null dummy.
    EXPECT_EQ(game.GetRegistry().CreateDummyEntity(nullptr), nullptr);
}

}  // namespace
}  // namespace Zorv
