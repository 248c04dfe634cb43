// The lists the registry derives after loading (definition names by kind, the selectable
// races, the colonize, starbase and mine abilities) and its reports of broken references
// between definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/ai/build_research_ai.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/entity/types/orders/player_def.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/entity/types/planets/planet_def.h"
#include "game/entity/types/planets/star_def.h"
#include "game/entity/types/ships/squad_def.h"
#include "game/research/research_vocabulary.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "support/headless_game.h"
#include "support/player_test_entity.h"
#include "support/registry_stand_ins.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Edits = std::vector<std::pair<std::string, std::string>>;

// Keeps the list's order and its repeats, so comparing the result with a literal vector checks
// both the order of entries and how often a name is listed.
std::vector<std::string> Names(const EntityDefNameList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Size(); ++i) names.push_back(StringConvert::ToUtf8(list[i].GetName()));
    return names;
}

// The reports of the registry's own lookups and reference checks; the sample definitions'
// loads also report media (meshes, sounds) that a test data folder does not hold.
std::vector<std::u16string> ReferenceReports(const ReportRecorder& reports) {
    // Errors are gathered first and asserts after them, whatever order they were raised in.
    // Expected lists must therefore end with their "assert ..." entries, even when an assert fired
    // in the middle of the load.
    std::vector<std::u16string> kept;
    for (const std::u16string& text : reports.Errors()) {
        // The prefixes cover both halves of a failed lookup ("Required EntityDef not found" and
        // "Entity Ref not found") as well as the checks' own messages, which start with "Entity '"
        // or "Planet '". A report worded with another start is dropped here, so a new kind of
        // check needs its prefix added before a test can see it.
        for (const Char* start : {u"Entity ", u"Planet ", u"Required EntityDef"}) {
            if (text.rfind(start, 0) == 0) {
                kept.push_back(text);
                break;
            }
        }
    }
    // The definitions' own validation asserts on the samples' values are not the registry's.
    for (const std::u16string& text : reports.Asserts()) {
        // Three ways of matching: whole text, prefix for the researchRef asserts, and substring
        // for the ability ones. The "assert " put in front tells an assert from an error in the
        // expected lists.
        if (text == u"thisBuff != 0" || text == u"action.buffType.IsValid()" || text == u"ability != nullptr" ||
            text.rfind(u"researchRef", 0) == 0 ||
            text.find(u"sourceAbility") != std::u16string::npos || text.find(u"creationSourceAbility") != std::u16string::npos) {
            kept.push_back(u"assert " + text);
        }
    }
    // Exact vectors are compared with this result, so an unexpected extra report fails a test just
    // as a missing one does.
    return kept;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The Add methods only prepare definitions in the test's data folder; the registry sees them when
// the test calls game.LoadRegistry(), so all of them come before that call. A definition is made
// either by replacing text in a sample file or by loading the sample into an object, changing its
// fields and writing it out through AddBuilt.
class RegistryLists : public Testing::HeadlessGameTest {
protected:
    // A research subject of the field (3 levels, its one prerequisite itself at level 1); an
    // artifact or pact-bonus subject has one level and no prerequisite, as its field asks.
    void AddResearch(const std::string& name, ResearchField::Enum field = ResearchField::Combat, int levels = 3) {
        // LoadSample hands over a raw pointer, which the unique_ptr takes at once. A sample of
        // another class makes the cast null, and ASSERT_NE then leaves this helper only: the
        // calling test is marked failed but runs on without the definition.
        std::unique_ptr<EntityDef> loaded(LoadSample("ResearchSubject.entity"));
        auto* def = dynamic_cast<ResearchSubjectDef*>(loaded.get());
        ASSERT_NE(def, nullptr);
        IResearchSubjectDefinition& research = def->researchSubject;
        research.m_ResearchField = field;
        research.m_MaxNumResearchLevels = levels;
        // Pointing the prerequisite at the subject itself names a definition that is sure to be
        // there, so a test needs no second subject just to satisfy the first. It relies on the
        // sample having at least one prerequisite entry.
        research.m_Prerequisites.entries[0].Subject.SetName(StringConvert::FromUtf8(name).c_str());
        // The levels argument counts for Combat subjects alone: AddResearch("X",
        // ResearchField::Artifact, 5) still writes one level. The self-reference set just above is
        // thrown away here as well.
        if (field != ResearchField::Combat) {
            research.m_MaxNumResearchLevels = 1;
            research.m_Prerequisites.entries.Clear();
            research.m_minimumArtifactLevel = 0;
        }
        AddBuilt(name, u"ResearchSubject", *def);
    }
    // Gives pairs of old text and new text for a sample's ability lines. With "FrigateAbility" as
    // the first, {"LayMines", "BuildBase"} turns ability:0 "FrigateAbility" into ability:0
    // "LayMines" and ability:1 "" into ability:1 "BuildBase". The space closing the label keeps
    // slot 1 from matching slot 10.
    static Edits AbilitySlots(const std::vector<std::string>& abilities, const std::string& first) {
        Edits edits;
        for (size_t i = 0; i < abilities.size(); ++i) {
            const std::string label = "ability:" + std::to_string(i) + " ";
            edits.push_back({label + (i == 0 ? Quoted(first) : "\"\""), label + Quoted(abilities[i])});
        }
        return edits;
    }
    // A frigate sample with the given abilities and squad kinds, its research prerequisite
    // being "ResearchArmor".
    void AddFrigate(const std::string& name, const std::vector<std::string>& abilities,
                    const std::vector<std::string>& squads = {}) {
        Edits edits = AbilitySlots(abilities, "FrigateAbility");
        // An empty list yields no edits above, which would leave the sample's own ability in slot
        // 0, a name these tests do not define, so that slot is blanked here.
        if (abilities.empty()) edits.push_back({"ability:0 \"FrigateAbility\"", "ability:0 \"\""});
        // Tests that use this helper add "ResearchArmor" too; without it the load would report a
        // missing prerequisite for each such frigate and upset the exact report lists.
        edits.push_back({"\"ResearchFrigates\"", "\"ResearchArmor\""});
        // All four slots are rewritten, so with no squads given the sample's "SquadFighters"
        // disappears as well. Names after the fourth would be ignored.
        for (size_t i = 0; i < 4; ++i) {
            const std::string label = "squadTypeEntityDef:" + std::to_string(i) + " ";
            const std::string old = label + (i == 0 ? "\"SquadFighters\"" : "\"\"");
            edits.push_back({old, label + Quoted(i < squads.size() ? squads[i] : "")});
        }
        game.AddSampleDefinition(name, "Frigate.entity", edits);
    }
    // A sample definition file read into an object of its class.
    static EntityDef* LoadSample(const std::string& file) {
        // A registry of its own does the reading, so the sample does not enter the one under test.
        // That registry is gone when the function returns while callers go on using the
        // definition, so ownership passes to the caller, who wraps it in a unique_ptr.
        EntitySystem local;
        const std::string path = std::string(REMAKER_SOURCE_DIR) + "/samples/entity/" + file;
        return local.LoadEntityDef(StringConvert::FromUtf8(path).c_str());
    }
    // A definition written from an object of its class, "entityType" first.
    void AddBuilt(const std::string& name, const Char* typeName, EntityDef& def) {
        // The recorded text is keys alone, without the archive's opening lines; those are put in
        // front when the file is written below. The entity type is written here by hand before the
        // definition writes the rest of its contents.
        const std::string keys = game.RecordText([&](Archive& archive) {
            archive.WriteString(u"entityType", typeName, 256);
            def.WriteContents(archive);
        });
        // Listed in the manifest, then written whole with the current version line, which
        // decides the form of some keys.
        game.AddDefinition(name, "");
        game.WriteDataFile("GameInfo/" + name + ".entity", "TXT2\nVyreArchiveVersion 194\n" + keys);
    }
    // Starts from the sample ability and changes four things: research prerequisites, the kind of
    // instant action, the buff it names and the use cost. Whatever else the sample holds is kept,
    // so an edit to that sample reaches all the abilities built here.
    void AddBuiltAbility(const std::string& name, BuffInstantActionType::Enum type, const std::string& buff = "",
                         UseCostType::Enum useCost = UseCostType::Resources, const std::string& prerequisite = "") {
        std::unique_ptr<EntityDef> loaded(LoadSample("AbilityArcStorm.entity"));
        auto* sample = dynamic_cast<AbilityDef*>(loaded.get());
        ASSERT_NE(sample, nullptr);
        AbilityDef& def = *sample;
        // Emptied first, so the ability ends with no prerequisite or with exactly the one given,
        // at level 1, and does not drag in a subject the sample names.
        def.abilityDef.m_researchPrerequisites.entries.Clear();
        if (!prerequisite.empty()) {
            ResearchPrerequisite entry;
            entry.Subject.SetName(StringConvert::FromUtf8(prerequisite).c_str());
            entry.Level = 1;
            def.abilityDef.m_researchPrerequisites.entries.push_back(entry);
        }
        def.abilityDef.m_buffApplyAction.buffInstantActionType = type;
        // Left empty for actions that apply no buff, such as ColonizePlanet. For ApplyBuffToSelf
        // this is the start of the chain of buffs that the reference checks follow.
        def.abilityDef.m_buffApplyAction.buffType.SetName(StringConvert::FromUtf8(buff).c_str());
        def.abilityDef.useCostType = useCost;
        AddBuilt(name, u"Ability", def);
    }
    // A buff whose instant actions apply the named buffs to their owner.
    void AddBuiltBuff(const std::string& name, const std::vector<std::string>& applied) {
        std::unique_ptr<EntityDef> loaded(LoadSample("BuffArcTether.entity"));
        auto* sample = dynamic_cast<BuffDef*>(loaded.get());
        ASSERT_NE(sample, nullptr);
        BuffDef& def = *sample;
        // Both action lists go, because buffs the sample refers to would otherwise be followed and
        // reported too.
        def.buffDef.instantActions.Clear();
        def.buffDef.periodicActions.Clear();
        // One action per name, with order and repeats kept: {"BuffSelf", "BuffSelf"} gives a buff
        // with two actions that both apply it to its owner.
        for (const std::string& buff : applied) {
            BuffInstantAction action;
            action.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
            action.instantActionTriggerType = InstantActionTriggerType::AlwaysPerform;
            action.buffType.SetName(StringConvert::FromUtf8(buff).c_str());
            def.buffDef.instantActions.Add(action);
        }
        AddBuilt(name, u"Buff", def);
    }

    // A titan, cosmetic or capital ship sample with the given abilities and no squads or
    // research prerequisites.
    template <class D>
    void AddLargeShip(const std::string& name, const std::string& file, const Char* typeName,
                      const std::vector<std::string>& abilities = {}) {
        std::unique_ptr<EntityDef> loaded(LoadSample(file));
        auto* def = dynamic_cast<D*>(loaded.get());
        ASSERT_NE(def, nullptr) << file;
        // Each slot is overwritten, with an empty name where none is given, so no ability of the
        // sample is left. {"", "ColonizeB"} leaves slot 0 empty and puts ColonizeB in slot 1.
        for (int i = 0; i < IAbilityContainerDef::MaxNumAbilities; ++i) {
            const std::string ability = i < static_cast<int>(abilities.size()) ? abilities[static_cast<size_t>(i)] : "";
            def->abilities.abilities[i].SetName(StringConvert::FromUtf8(ability).c_str());
        }
        // The branch is discarded at compile time for CosmeticDef, which therefore need not have a
        // squadOwner member; a plain if would have to compile for all the classes.
        if constexpr (!std::is_same_v<D, CosmeticDef>) {
            for (EntityDefName& squad : def->squadOwner.squadTypeEntityDefs) squad.SetName(u"");
        }
        // Unlike the frigates, these ships need no research, so a test can add them without adding
        // a subject first.
        def->shipSection.prerequisites.entries.Clear();
        AddBuilt(name, typeName, *def);
    }

    // Being a member, it is made after the base class and its game and destroyed before them, so
    // it is in place for the whole body of each test, those of the derived fixtures included.
    Testing::RegistryStandIns standIns;
};


// One definition of each tested kind is loaded. The two special subjects show that a name may sit
// in two lists: ResearchRelic and ResearchPact appear among all the research subjects and again in
// the list of their own field, while ResearchArmor is in the first only.
TEST_F(RegistryLists, EachDefinitionJoinsTheListOfItsKindAndACosmeticOnlyItsOwn) {
    AddResearch("ResearchArmor");
    AddResearch("ResearchRelic", ResearchField::Artifact);
    AddResearch("ResearchPact", ResearchField::PactBonus);
    AddFrigate("FrigateA", {});
    AddLargeShip<TitanDef>("TitanA", "Titan.entity", u"Titan");
    AddLargeShip<CosmeticDef>("CosmeticA", "Cosmetic.entity", u"Cosmetic");
    AddLargeShip<CapitalShipDef>("CapitalA", "CapitalShip.entity", u"CapitalShip");
    AddBuiltBuff("BuffA", {});
    game.AddSampleDefinition("QuestA", "Quest.entity");
    // Made before the load because the reports checked at the end are raised during it. The same
    // order is needed in the other tests that compare reports.
    ReportRecorder reports;
    game.LoadRegistry();
    const AllDefNameEntitySystemHelper& all = game.GetRegistry().GetAllDefNames();
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(all.allFrigateDefNames), V{"FrigateA"});
    EXPECT_EQ(Names(all.allTitanDefNames), V{"TitanA"});
    EXPECT_EQ(Names(all.allCosmeticDefNames), V{"CosmeticA"});
    EXPECT_EQ(Names(all.allCapitalShipDefNames), V{"CapitalA"});
    EXPECT_EQ(Names(all.allBuffDefNames), V{"BuffA"});
    EXPECT_EQ(Names(all.allQuestDefNames), V{"QuestA"});
    EXPECT_EQ(Names(all.allResearchSubjectDefNames), (V{"ResearchArmor", "ResearchRelic", "ResearchPact"}));
    EXPECT_EQ(Names(all.allArtifactResearchSubjectDefNames), V{"ResearchRelic"});
    EXPECT_EQ(Names(all.allPactBonusResearchSubjectDefNames), V{"ResearchPact"});
    // Kinds for which nothing was added must stay empty, which also catches a definition filed
    // under the wrong kind, such as a squad list filled from a ship.
    for (const EntityDefNameList* empty : {&all.allStarDefNames, &all.allPlanetDefNames, &all.allSquadDefNames,
                                           &all.allPlanetBonusDefNames, &all.allPlayerDefNames,
                                           &all.allStarBaseDefNames}) {
        EXPECT_TRUE(empty->IsEmpty());
    }
    // Every listed name carries the index of its entry.
    EXPECT_EQ(all.allCosmeticDefNames[0].GetIndex(), game.GetRegistry().FindEntityManifestIndex(u"CosmeticA"));
    // Every name used by these definitions resolves, so the checks have nothing to say.
    EXPECT_EQ(ReferenceReports(reports), std::vector<std::u16string>{});
}

class SelectableRaces : public RegistryLists {
protected:
    void AddRace(const std::string& name, bool selectable, int priority) {
        // The text on the left has to match the test player definition letter for letter,
        // "selectablePriorty" included, as it is what gets replaced.
        game.AddTestPlayerDefinition(name,
                                     {{"isSelectable TRUE", selectable ? "isSelectable TRUE" : "isSelectable FALSE"},
                                  {"selectablePriorty 1", "selectablePriorty " + std::to_string(priority)}});
    }
};

// The priorities are 1, 9 (not selectable), 5 and 1. The list of all races keeps the order in
// which they were added, hidden one included, whereas the selectable list gives 5, 1, 1. RaceLow
// must stay ahead of RaceLowToo, so a sort that may swap equal elements would not do.
TEST_F(SelectableRaces, AreSortedByPriorityHighestFirstAndEqualPrioritiesKeepTheirOrder) {
    AddRace("RaceLow", true, 1);
    AddRace("RaceHidden", false, 9);
    AddRace("RaceHigh", true, 5);
    AddRace("RaceLowToo", true, 1);
    ReportRecorder reports;
    game.LoadRegistry();
    const AllDefNameEntitySystemHelper& all = game.GetRegistry().GetAllDefNames();
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(all.allPlayerDefNames), (V{"RaceLow", "RaceHidden", "RaceHigh", "RaceLowToo"}));
    EXPECT_EQ(Names(all.allSelectablePlayerDefNames), (V{"RaceHigh", "RaceLow", "RaceLowToo"}));
    EXPECT_EQ(ReferenceReports(reports), std::vector<std::u16string>{});
}

// The falling priorities 3, 2, 1 fix the list as RaceA, RaceB, RaceC. Going round takes two steps:
// from RaceC forward with the flag clear, the name stays and the flag is set; the next step with
// the flag set goes to RaceA and clears it.
TEST_F(SelectableRaces, SteppingOffAnEndSetsTheFlagAndTheNextStepWrapsAround) {
    AddRace("RaceA", true, 3);
    AddRace("RaceB", true, 2);
    AddRace("RaceC", true, 1);
    game.LoadRegistry();
    const AllDefNameEntitySystemHelper& all = game.GetRegistry().GetAllDefNames();
    struct Case {
        const char* from;
        bool wrappedBefore;
        bool forward;
        const char* to;
        bool wrappedAfter;
    };
    // Each row is a single independent step. An unknown name is treated as being at an end in both
    // directions: it is kept and the flag is set, with no jump to a race in the list.
    const Case cases[] = {
        {"RaceA", false, true, "RaceB", false},   {"RaceB", false, false, "RaceA", false},
        {"RaceC", false, true, "RaceC", true},    {"RaceC", true, true, "RaceA", false},
        {"RaceA", false, false, "RaceA", true},   {"RaceA", true, false, "RaceC", false},
        {"Unknown", false, false, "Unknown", true}, {"Unknown", false, true, "Unknown", true},
    };
    for (const Case& c : cases) {
        EntityDefName name(StringConvert::FromUtf8(c.from).c_str());
        // The flag is both input and output of the step, so it is copied from the row and compared
        // afterwards.
        bool wrapped = c.wrappedBefore;
        all.StepSelectablePlayerDefName(wrapped, name, c.forward);
        EXPECT_EQ(StringConvert::ToUtf8(name.GetName()), c.to) << c.from << " " << c.forward;
        EXPECT_EQ(wrapped, c.wrappedAfter) << c.from << " " << c.forward;
    }
}

// RaceHidden is loaded but not selectable, which leaves the list empty. Here a flag that was
// already set stays set, unlike at the end of a filled list, where that same step would wrap and
// clear it.
TEST_F(SelectableRaces, AnEmptyListKeepsTheNameAndSetsTheFlag) {
    AddRace("RaceHidden", false, 1);
    game.LoadRegistry();
    for (bool wrappedBefore : {false, true}) {
        EntityDefName name(u"RaceHidden");
        bool wrapped = wrappedBefore;
        game.GetRegistry().GetAllDefNames().StepSelectablePlayerDefName(wrapped, name, true);
        EXPECT_EQ(std::u16string(name.GetName()), u"RaceHidden");
        EXPECT_TRUE(wrapped);
    }
}

// Adds carriers for the three ability lists. The lists are derived from the ships that carry an
// ability, not from the ability definitions alone, so it is the frigates and the capital ship that
// decide their contents.
class AbilityLists : public RegistryLists {
protected:
    void AddAbilities() {
        AddResearch("ResearchArmor");
        AddBuiltAbility("ColonizeA", BuffInstantActionType::ColonizePlanet);
        AddBuiltAbility("ColonizeB", BuffInstantActionType::ColonizePlanet);
        AddBuiltAbility("BuildBase", BuffInstantActionType::CreateStarBase);
        AddBuiltAbility("LayMines", BuffInstantActionType::CreateSpaceMine);
        // Repair has an action kind that none of the three lists collects, so it must not turn up
        // in any of them although FrigateOne carries it.
        AddBuiltAbility("Repair", BuffInstantActionType::RestoreHullPoints);
        AddFrigate("FrigateOne", {"ColonizeA", "Repair"});
        AddFrigate("FrigateTwo", {"LayMines", "ColonizeA", "BuildBase"});
        // Added after two frigates on purpose of order: its ColonizeB must still open the list.
        // Its empty first slot also has to be passed over without ending the search of the ship.
        AddLargeShip<CapitalShipDef>("CapitalOne", "CapitalShip.entity", u"CapitalShip", {"", "ColonizeB"});
        AddFrigate("FrigateBoth", {"ColonizeA", "ColonizeB"});
    }
    using V = std::vector<std::string>;
    // The five colonize names trace back as follows: ColonizeB from CapitalOne, ColonizeA from
    // FrigateOne, ColonizeA from FrigateTwo, then ColonizeA and ColonizeB from FrigateBoth in slot
    // order.
    void ExpectLists() {
        const AbilityDefNameEntitySystemHelper& lists = game.GetRegistry().GetAbilityDefNames();
        // Capital ships come first; a name is listed once per carrier.
        EXPECT_EQ(Names(lists.colonizeAbilityDefNames), (V{"ColonizeB", "ColonizeA", "ColonizeA", "ColonizeA", "ColonizeB"}));
        EXPECT_EQ(Names(lists.createStarBaseAbilityDefNames), V{"BuildBase"});
        EXPECT_EQ(Names(lists.createSpaceMineAbilityDefNames), V{"LayMines"});
    }
};

TEST_F(AbilityLists, ListEveryCarrierOfTheActionKindCapitalShipsFirst) {
    AddAbilities();
    ReportRecorder reports;
    game.LoadRegistry();
    ExpectLists();
    EXPECT_EQ(ReferenceReports(reports), std::vector<std::u16string>{});
}

TEST_F(AbilityLists, UnloadingAndLoadingAgainGivesTheSameLists) {
    AddAbilities();
    game.LoadRegistry();
    ExpectLists();
    game.UnloadRegistry();
    // Checked between the two loads because the derived lists must be emptied by unloading. If
    // they were only added to, the second load would give ten colonize names instead of five.
    EXPECT_TRUE(game.GetRegistry().GetAbilityDefNames().colonizeAbilityDefNames.IsEmpty());
    EXPECT_TRUE(game.GetRegistry().GetAllDefNames().allFrigateDefNames.IsEmpty());
    game.LoadRegistry();
    ExpectLists();
}

// Follows the path from the derived ability lists through each ability's prerequisite to the
// player's own subject. ResearchArmor is needed by the frigate and not by either ability, so it
// must stay out of both lists.
TEST_F(AbilityLists, TheBuildResearchListsHoldThePlayersSubjectsTheStarBaseAndMineAbilitiesRequire) {
    AddResearch("ResearchArmor");
    AddResearch("ResearchBases");
    AddResearch("ResearchMines");
    AddBuiltAbility("BuildBase", BuffInstantActionType::CreateStarBase, "", UseCostType::Resources, "ResearchBases");
    AddBuiltAbility("LayMines", BuffInstantActionType::CreateSpaceMine, "", UseCostType::Resources, "ResearchMines");
    AddFrigate("FrigateTwo", {"LayMines", "BuildBase"});
    game.LoadRegistry();
    const EntitySystem& registry = game.GetRegistry();
    Testing::PlayerTestEntity player(0);
    Entity* subjects[3];
    const char* names[] = {"ResearchArmor", "ResearchBases", "ResearchMines"};
    for (int i = 0; i < 3; ++i) {
        // The registry's dummy of the definition serves as the player's subject, so no separate
        // research entities have to be created. The player and the AI below hold plain pointers to
        // it.
        subjects[i] = registry.GetDummyEntity(EntityDefName(StringConvert::FromUtf8(names[i]).c_str()), -1);
        ASSERT_NE(subjects[i], nullptr) << names[i];
        player.GetResearch().researchSubjects.PushBack(subjects[i]);
    }
    BuildResearchAI ai;
    // The lists are filled here, after the registry is loaded and the player has the subjects, as
    // both are read to build them.
    ai.PrepareResearchLists(player.GetResearch());
    ASSERT_EQ(ai.starBaseResearch.Size(), 1);
    EXPECT_EQ(*ai.starBaseResearch.Begin(), subjects[1]);
    ASSERT_EQ(ai.mineResearch.Size(), 1);
    EXPECT_EQ(*ai.mineResearch.Begin(), subjects[2]);
    // Level 0 of 3: neither research is complete; at level 3 the mine research is.
    EXPECT_FALSE(ai.IsAnyMineResearchComplete());
    EXPECT_FALSE(ai.IsStarBaseResearchComplete());
    // A reference into the very entity the AI has listed, so the level set below is seen at once,
    // without preparing the lists again.
    IResearchSubject& mines = *subjects[2]->GetIResearchSubjectPtr();
    // Its level counts without research labs of its tier.
    auto* minesDef = dynamic_cast<ResearchSubjectDef*>(registry.GetEntityDefByName(EntityDefName(u"ResearchMines")));
    ASSERT_NE(minesDef, nullptr);
    minesDef->researchSubject.onlyWorksIfTierLabsExist = false;
    // 3 is the number of levels AddResearch gives by default, hence the last one. A level is
    // changed for the mine subject only; the star base subject stays where it was.
    mines.m_CurrentLevel = 3;
    EXPECT_TRUE(ai.IsAnyMineResearchComplete());
    // The level was raised on the registry's dummy itself, so it is put back, and the borrowed
    // subjects are taken out of the player's list before the player is destroyed.
    mines.m_CurrentLevel = 0;
    player.GetResearch().researchSubjects.Clear();
}

// The colonize list reads ColonizeB, ColonizeA, ColonizeA, ColonizeA, ColonizeB. FrigateBoth
// matches all five entries and ends on the last, ColonizeB; FrigateOne matches the middle three
// and gives ColonizeA.
TEST_F(AbilityLists, FindEntityAbilityGivesTheLastListedNameTheEntityCarries) {
    AddAbilities();
    game.LoadRegistry();
    const EntitySystem& registry = game.GetRegistry();
    const AbilityDefNameEntitySystemHelper& lists = registry.GetAbilityDefNames();
    struct Case {
        const char* entity;
        const char* colonize;
        const char* mines;
    };
    const Case cases[] = {
        {"FrigateOne", "ColonizeA", ""},
        {"FrigateTwo", "ColonizeA", "LayMines"},
        {"FrigateBoth", "ColonizeB", ""},  // ColonizeB is the later entry of the list
        {"ResearchArmor", "", ""},         // no ability container
    };
    for (const Case& c : cases) {
        // Dummies are enough here, since the search needs just an entity carrying the definition's
        // abilities. An entity that has no match, or no abilities at all, gives an empty name.
        const Entity* entity = registry.GetDummyEntity(EntityDefName(StringConvert::FromUtf8(c.entity).c_str()), -1);
        ASSERT_NE(entity, nullptr) << c.entity;
        EXPECT_EQ(StringConvert::ToUtf8(
                      AbilityDefNameEntitySystemHelper::FindEntityAbility(lists.colonizeAbilityDefNames, entity).GetName()),
                  c.colonize)
            << c.entity;
        EXPECT_EQ(StringConvert::ToUtf8(
                      AbilityDefNameEntitySystemHelper::FindEntityAbility(lists.createSpaceMineAbilityDefNames, entity).GetName()),
                  c.mines)
            << c.entity;
    }
    // A null entity is accepted and yields a name that is not valid, so callers can test the
    // result instead of the argument.
    EXPECT_FALSE(AbilityDefNameEntitySystemHelper::FindEntityAbility(lists.colonizeAbilityDefNames, nullptr).IsValid());
}


// The full wording with its newline, as reports are compared whole. One failed lookup gives this
// text followed by the one from RefNotFound, which is why the two appear as a pair, in that order,
// in the expected lists.
std::u16string NotFound(const std::u16string& name) {
    return u"Required EntityDef not found: " + name + u". This could eventually crash the game.\n";
}
std::u16string RefNotFound(const std::u16string& name) { return u"Entity Ref not found: " + name + u"\n"; }

// These tests compare the complete, ordered list of reports, so their definitions must refer to
// nothing by accident. The helpers therefore empty the sample's references before putting in the
// ones under test.
class ReferenceChecks : public RegistryLists {
protected:
    // A star, planet or squad sample with the given abilities and nothing else it refers to.
    template <class D>
    D* LoadCleared(std::unique_ptr<EntityDef>& holder, const std::string& file, const std::vector<std::string>& abilities) {
        // The holder belongs to the caller and owns the object; the typed pointer returned merely
        // looks into it and is good for as long as the holder is.
        holder.reset(LoadSample(file));
        D* def = dynamic_cast<D*>(holder.get());
        // EXPECT_NE and a null result are used because ASSERT macros need a function returning
        // void. The callers test for null and then write no definition.
        EXPECT_NE(def, nullptr) << file;
        if (def == nullptr) return nullptr;
        for (int i = 0; i < IAbilityContainerDef::MaxNumAbilities; ++i) {
            const std::string ability = i < static_cast<int>(abilities.size()) ? abilities[static_cast<size_t>(i)] : "";
            def->abilities.abilities[i].SetName(StringConvert::FromUtf8(ability).c_str());
        }
        return def;
    }
    void AddStar(const std::string& name, const std::vector<std::string>& abilities) {
        std::unique_ptr<EntityDef> holder;
        if (StarDef* def = LoadCleared<StarDef>(holder, "Star.entity", abilities)) AddBuilt(name, u"Star", *def);
    }
    void AddSquad(const std::string& name, const std::vector<std::string>& abilities) {
        std::unique_ptr<EntityDef> holder;
        if (SquadDef* def = LoadCleared<SquadDef>(holder, "Squad.entity", abilities)) {
            // A squad has research prerequisites of its own besides its abilities, and the
            // sample's would be reported as missing.
            def->squad.researchPrerequisites.entries.Clear();
            AddBuilt(name, u"Squad", *def);
        }
    }
    // A planet whose artifact path has the given number of stages.
    void AddPlanet(const std::string& name, int artifactStages, const std::vector<std::string>& required,
                   const std::vector<std::string>& possible) {
        std::unique_ptr<EntityDef> holder;
        PlanetDef* def = LoadCleared<PlanetDef>(holder, "Planet.entity", {});
        if (def == nullptr) return;
        auto& stages = def->planet.planetUpgradeDef.paths[PlanetUpgradePathType::ArtifactLevel].stages;
        // The resize below copies the first stage, so there has to be one.
        ASSERT_FALSE(stages.empty());
        // Extra stages repeat the first and surplus ones are cut. Levels count from 0, so 3 stages
        // make level 2 the highest a bonus may ask for.
        stages.resize(static_cast<size_t>(artifactStages), stages[0]);
        def->planet.requiredPlanetBonuses.clear();
        def->planet.possibleRandomPlanetBonuses.clear();
        for (const std::string& bonus : required) {
            def->planet.requiredPlanetBonuses.emplace_back(StringConvert::FromUtf8(bonus).c_str());
        }
        for (const std::string& bonus : possible) {
            def->planet.possibleRandomPlanetBonuses.emplace_back(StringConvert::FromUtf8(bonus).c_str());
        }
        AddBuilt(name, u"Planet", *def);
    }
    // The minimum is lowered to 0 so that the range stays in order for whatever maximum a test
    // passes.
    void AddBonus(const std::string& name, int maxLevel) {
        game.AddSampleDefinition(name, "PlanetBonus.entity",
                                 {{"minUpgradeLevelNeeded 1", "minUpgradeLevelNeeded 0"},
                                  {"maxUpgradeLevelNeeded 3", "maxUpgradeLevelNeeded " + std::to_string(maxLevel)}});
    }
};

// The depth is that of the buff looked up, counted from 0 at the ability's own buff. In a chain of
// n buffs the missing one lies at depth n: 1 and 4 are reported, 5 is beyond the limit and raises
// nothing.
TEST_F(ReferenceChecks, BuffChainsAreFollowedToDepthFourAndASelfApplyingBuffEnds) {
    // Chains of n buffs, each applying the next and the last applying a buff that does not
    // exist: the missing one is looked up only while its depth is at most 4.
    AddResearch("ResearchArmor");
    for (int length : {1, 4, 5}) {
        const std::string chain = "Chain" + std::to_string(length) + "_";
        AddBuiltAbility(chain + "Apply", BuffInstantActionType::ApplyBuffToSelf, chain + "0");
        AddFrigate(chain + "Carrier", {chain + "Apply"});
        // Buff i applies buff i + 1, and the last applies the missing one. For length 4, Chain4_0
        // to Chain4_3 exist and Chain4_3 names Chain4_Missing.
        for (int i = 0; i < length; ++i) {
            const std::string next = i + 1 < length ? chain + std::to_string(i + 1) : chain + "Missing";
            AddBuiltBuff(chain + std::to_string(i), {next});
        }
    }
    // A buff that applies itself twice branches at each step and has no natural end. The depth
    // limit is what stops it, and since the buff exists it adds no report.
    AddBuiltAbility("ApplySelf", BuffInstantActionType::ApplyBuffToSelf, "BuffSelf");
    AddBuiltBuff("BuffSelf", {"BuffSelf", "BuffSelf"});
    AddFrigate("SelfCarrier", {"ApplySelf"});
    ReportRecorder reports;
    game.LoadRegistry();
    const std::vector<std::u16string> expected = {
        NotFound(u"Chain1_Missing"), RefNotFound(u"Chain1_Missing"), NotFound(u"Chain4_Missing"),
        RefNotFound(u"Chain4_Missing"), u"assert thisBuff != 0",      u"assert thisBuff != 0"};
    // There are two asserts for the two missing buffs that were looked up; they come last because
    // the asserts are gathered after the errors.
    EXPECT_EQ(ReferenceReports(reports), expected);
}

TEST_F(ReferenceChecks, StarsTakeOnlyPassiveAbilitiesAndSquadsNoSingleTargetOnes) {
    AddResearch("ResearchArmor");
    AddBuiltAbility("Aura", BuffInstantActionType::RestoreHullPoints, "", UseCostType::Passive);
    AddBuiltAbility("Active", BuffInstantActionType::RestoreHullPoints, "", UseCostType::Resources);
    AddBuiltAbility("Colonize", BuffInstantActionType::ColonizePlanet);
    // The gap in slot 1 shows that empty slots are skipped but still counted: the report names
    // ability:2, not the second ability found.
    AddStar("StarA", {"Aura", "", "Active"});
    // Active is not passive, yet a squad may have it; only Colonize breaks the squad's rule. The
    // two owners are held to different rules for the same kind of slot.
    AddSquad("SquadA", {"Colonize", "Active"});
    // The same squad kind twice (letter case aside) is reported once, at the second slot.
    AddFrigate("Hangar", {}, {"SquadA", "squada"});
    ReportRecorder reports;
    game.LoadRegistry();
    // The squad list's own pass allows single-target abilities; the hangar's pass over its
    // kinds does not, once per slot.
    const std::vector<std::u16string> expected = {
        u"Entity 'StarA' can only support passive abilities and ability:2 'Active' is not passive\n",
        u"Entity 'SquadA' can't support abilities that single target and ability:0 'Colonize' has a singleTarget "
        u"buffInstantActionType",
        u"Entity 'Hangar' has more than one squad def of this type: squada\n",
        u"Entity 'squada' can't support abilities that single target and ability:0 'Colonize' has a singleTarget "
        u"buffInstantActionType",
    };
    // The two reports about single targets end without a newline while the other two have one.
    // Reports are matched whole, so the expected texts must keep that difference.
    EXPECT_EQ(ReferenceReports(reports), expected);
}

// Three stages allow levels up to 2. BonusAtMax needs 2 and passes without a report, BonusAbove
// needs 3 and is reported, and BonusMissing gives the lookup's pair of reports and then the
// planet's own. PlanetA comes before its bonuses, so the check must not depend on the order of
// definitions.
TEST_F(ReferenceChecks, PlanetBonusesMustExistAndNeedAtMostTheLastArtifactLevel) {
    AddPlanet("PlanetA", 3, {"BonusAtMax"}, {"BonusAbove", "BonusMissing"});
    AddBonus("BonusAtMax", 2);
    AddBonus("BonusAbove", 3);
    ReportRecorder reports;
    game.LoadRegistry();
    const std::vector<std::u16string> expected = {
        u"Planet 'PlanetA' has a bonus that exceeds the maximum artifact upgrade level: BonusAbove\n",
        NotFound(u"BonusMissing"),
        RefNotFound(u"BonusMissing"),
        u"Planet 'PlanetA' references a non-existant bonus: BonusMissing\n",
    };
    EXPECT_EQ(ReferenceReports(reports), expected);
}

// The replacement that gives a planet module sample one research prerequisite.
std::pair<std::string, std::string> ModulePrerequisite(const char* subject, int level) {
    // The count line and the block after it have to change together. For ("ResearchArmor", 1) the
    // count becomes 1, followed by a ResearchPrerequisite block with Subject "ResearchArmor" and
    // Level 1, tabs included.
    return {"\tNumResearchPrerequisites 0\n", "\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject " +
                                                 Quoted(subject) + "\n\t\tLevel " + std::to_string(level) + "\n"};
}

TEST_F(ReferenceChecks, ResearchPrerequisitesMustExistAndStayWithinTheSubjectsLevels) {
    AddResearch("ResearchArmor", ResearchField::Combat, 3);
    struct Case {
        const char* frigate;
        const char* subject;
        int level;
    };
    // With ResearchArmor at 3 levels, asking for level 3 is the last value allowed and 4 the first
    // refused.
    const Case cases[] = {{"AtMax", "ResearchArmor", 3}, {"AboveMax", "ResearchArmor", 4}, {"Missing", "ResearchGone", 1}};
    // Planet modules' prerequisites are checked the same way.
    for (const Case& c : cases) {
        game.AddSampleDefinition(std::string("Module") + c.frigate, "PlanetModuleStandard.entity",
                                 {ModulePrerequisite(c.subject, c.level)});
    }
    for (const Case& c : cases) {
        // The ability and squad slot are blanked so that the prerequisite is the one thing left to
        // report about the frigate. Its subject and its level are separate replacements in the
        // sample text.
        game.AddSampleDefinition(c.frigate, "Frigate.entity",
                                 {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""},
                                  {"squadTypeEntityDef:0 \"SquadFighters\"", "squadTypeEntityDef:0 \"\""},
                                  {"\"ResearchFrigates\"", Quoted(c.subject)},
                                  {"\t\tLevel 1", "\t\tLevel " + std::to_string(c.level)}});
    }
    ReportRecorder reports;
    game.LoadRegistry();
    // The research links look the missing subject up first (and find no dummy, the assertion
    // listed last with the other assertions), then the checks report it.
    const std::vector<std::u16string> expected = {
        NotFound(u"ResearchGone"),
        RefNotFound(u"ResearchGone"),
        NotFound(u"ResearchGone"),
        RefNotFound(u"ResearchGone"),
        u"Entity 'ModuleAboveMax' has a prereq that needs 4 levels of research subject 'ResearchArmor' which has a "
        u"max level of 3\n",
        NotFound(u"ResearchGone"),
        RefNotFound(u"ResearchGone"),
        u"Entity 'ModuleMissing' references a non-existant prerequisite research subject: ResearchGone\n",
        u"Entity 'AboveMax' has a prereq that needs 4 levels of research subject 'ResearchArmor' which has a max "
        u"level of 3\n",
        NotFound(u"ResearchGone"),
        RefNotFound(u"ResearchGone"),
        u"Entity 'Missing' references a non-existant prerequisite research subject: ResearchGone\n",
        u"assert researchRef != 0",
        u"assert researchRef != 0",
    };
    // Two definitions name ResearchGone, ModuleMissing and Missing. Each is looked up once when
    // linking and once when checking, which makes four pairs of lookup reports and, from the
    // linking, two asserts.
    EXPECT_EQ(ReferenceReports(reports), expected);
}

// Frigates, star base upgrades and planet modules are each linked to a subject through the
// registry's dummy of their definition. ResearchOther has itself as its prerequisite and still
// must end with no dependents, and ModulePlain, which has no prerequisites, must not appear.
TEST_F(ReferenceChecks, EachResearchSubjectListsTheDummiesThatNeedItFirst) {
    AddResearch("ResearchArmor");
    AddResearch("ResearchOther");
    AddFrigate("FrigateA", {});
    AddFrigate("FrigateB", {});
    AddBuiltAbility("Colonize", BuffInstantActionType::ColonizePlanet);
    // A starbase upgrade needs first what its next stage (stage 1 of a new track) needs.
    game.AddSampleDefinition("StarBaseUpgradeArmor", "StarBaseUpgrade.entity",
                             {{"\"ResearchStarBase\"", "\"ResearchArmor\""}});
    // A planet module needs the first subject of its own prerequisites.
    game.AddSampleDefinition("ModuleArmor", "PlanetModuleStandard.entity", {ModulePrerequisite("ResearchArmor", 1)});
    game.AddSampleDefinition("ModulePlain", "PlanetModuleStandard.entity");
    ReportRecorder reports;
    game.LoadRegistry();
    EntitySystem& registry = game.GetRegistry();
    // The definition is looked up afresh on each call, because unloading deletes it and a pointer
    // kept from the first load would dangle after the second.
    auto dependents = [&](const Char* subject) {
        EntityDefName name(subject);
        const auto* def = dynamic_cast<ResearchSubjectDef*>(registry.GetEntityDefByName(name));
        std::vector<std::string> names;
        if (def == nullptr) return names;
        for (auto it = def->dependentEntities.ConstBegin(); it != def->dependentEntities.ConstEnd(); ++it) {
            names.push_back(StringConvert::ToUtf8((*it)->GetDef()->name.GetName()));
        }
        return names;
    };
    // A research subject's own prerequisites link nothing; an ability with an intrinsic level
    // needs no research.
    EXPECT_EQ(dependents(u"ResearchArmor"), (std::vector<std::string>{"FrigateA", "FrigateB", "StarBaseUpgradeArmor", "ModuleArmor"}));
    EXPECT_EQ(dependents(u"ResearchOther"), std::vector<std::string>{});
    EXPECT_EQ(ReferenceReports(reports), std::vector<std::u16string>{});
    // Unloading deletes the definitions with their links; loading again links afresh.
    game.UnloadRegistry();
    // Links left over from the first load would show up as extra names in the comparison that
    // follows.
    game.LoadRegistry();
    EXPECT_EQ(dependents(u"ResearchArmor"), (std::vector<std::string>{"FrigateA", "FrigateB", "StarBaseUpgradeArmor", "ModuleArmor"}));
}

// FrigateGone is named by the race and has no definition. It remains in the list of all frigates,
// which keeps its two names, but must be left out of the groups by role.
TEST_F(ReferenceChecks, LoadingBuildsEachRacesTablesAndReportsANameItLacks) {
    AddResearch("ResearchArmor");
    AddFrigate("FrigateA", {});
    // The race builds FrigateA and a frigate the registry does not hold.
    game.AddTestPlayerDefinition(
        "RaceA", {{"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                   "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 2\n\t\t\tentityDefName \"FrigateA\"\n\t\t\t"
                   "entityDefName \"FrigateGone\"\n"}});
    ReportRecorder reports;
    game.LoadRegistry();
    // Fetched anew at each use, since unloading destroys the definition found before it.
    auto race = [&] {
        return dynamic_cast<PlayerDef*>(game.GetRegistry().GetEntityDefByName(EntityDefName(u"RaceA")));
    };
    ASSERT_NE(race(), nullptr);
    // Adds a role's number once for each name in its group, so a frigate entered twice would make
    // the vector longer. It also checks along the way that no group holds anything but FrigateA.
    auto roleGroups = [&] {
        std::vector<int> roles;
        const PlayerDefEntities::FrigateInfo& frigates = race()->player.entities.frigateInfo;
        for (int role = 0; role < FrigateRoleType::Count; ++role) {
            for (const EntityDefName& name : frigates.frigatesByRoleType[role]) {
                EXPECT_EQ(std::u16string(name.GetName()), u"FrigateA");
                roles.push_back(role);
            }
        }
        return roles;
    };
    EXPECT_EQ(race()->player.entities.frigateInfo.allFrigates.Size(), 2);
    const std::vector<int> roles = roleGroups();
    // Which roles the sample frigate has is left open; it must have at least one, and the same
    // ones after loading again.
    EXPECT_FALSE(roles.empty());
    // Looked up by the frigate step, then by the fighter and squad steps over every frigate.
    std::vector<std::u16string> expected;
    // Three steps with two reports each make the six expected ones.
    for (int i = 0; i < 3; ++i) {
        expected.push_back(NotFound(u"FrigateGone"));
        expected.push_back(RefNotFound(u"FrigateGone"));
    }
    EXPECT_EQ(ReferenceReports(reports), expected);
    // Unloading clears the tables with their definitions; loading again builds them afresh,
    // not twice.
    game.UnloadRegistry();
    // Cleared between the loads so that the last comparison sees the second load alone; otherwise
    // it would find twelve reports instead of six.
    reports.Clear();
    game.LoadRegistry();
    EXPECT_EQ(race()->player.entities.frigateInfo.allFrigates.Size(), 2);
    EXPECT_EQ(roleGroups(), roles);
    EXPECT_EQ(ReferenceReports(reports), expected);
}

// Five definitions share four types. Clouds 0 to 3 each take a free type, while Cloud4 is a second
// "Modules" and must not replace Cloud2.
TEST_F(RegistryLists, EachPipCloudTypeKeepsTheFirstDefinitionOfItsType) {
    const char* types[] = {"EnemyShips", "Planets", "Modules", "FriendlyShips", "Modules"};
    for (int i = 0; i < 5; ++i) {
        game.AddSampleDefinition("Cloud" + std::to_string(i), "PipCloud.entity",
                                 {{"pipCloudType \"FriendlyShips\"", std::string("pipCloudType ") + Quoted(types[i])}});
    }
    ReportRecorder reports;
    game.LoadRegistry();
    // The helper belongs to the registry and outlives an unload, so this reference is still good
    // at the end of the test, where its names must have been emptied.
    const PipCloudEntitySystemHelper& clouds = game.GetRegistry().GetPipCloudDefNames();
    // Indexed by type number, not by the order of definitions: the clouds were given as
    // EnemyShips, Planets, Modules and FriendlyShips, but the first of them comes out under type
    // 3.
    const char* expected[] = {"Cloud1", "Cloud2", "Cloud3", "Cloud0"};
    for (int type = 0; type < 4; ++type) {
        EXPECT_EQ(StringConvert::ToUtf8(clouds.GetPipCloudEntityDefName(type).GetName()), expected[type]) << type;
    }
    // The types run from 0 to 3, so 4 and -1 are just outside on either side. Both give a name
    // that is not valid and raise no assert, as the next check shows.
    EXPECT_FALSE(clouds.GetPipCloudEntityDefName(4).IsValid());
    EXPECT_FALSE(clouds.GetPipCloudEntityDefName(-1).IsValid());
    // A single assert, for the second "Modules" cloud. With all four types filled there is none
    // about a missing type.
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"!pipCloudEntityDefNames.At(pipCloudType).IsValid()"});
    game.UnloadRegistry();
    EXPECT_FALSE(clouds.GetPipCloudEntityDefName(0).IsValid());
}

// The sample is a "FriendlyShips" cloud and is used unchanged, so three of the four types have no
// definition and the same assert is raised once for each.
TEST_F(RegistryLists, AMissingPipCloudTypeIsReported) {
    game.AddSampleDefinition("CloudFriendly", "PipCloud.entity");
    ReportRecorder reports;
    game.LoadRegistry();
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>(3, u"pipCloudEntityDefNames.At(i).IsValid()"));
}

}  // namespace
}  // namespace Zorv
