// The research update of a player: one subject per field advances and leaves its queue when
// done, the rebel attacks wait for a whole level and a rebel player, the culture share of
// research and the research debug lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using RT = ResearchFloatModifierType;

// An entity that is also its own player part, so a single object can stand in the player system's
// lists and hold the research under test.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

ResearchFloatModifierTable FloatEntry(int type, float base, float perLevel) {
    ResearchFloatModifierTable entry;
    entry.modifierType = type;
    entry.baseValue = base;
    entry.perLevelValue = perLevel;
    return entry;
}

class ResearchEventsTest : public HeadlessGameTest {
protected:
    // Player 0 goes into both lists of the player system, which matches the owner index AddSubject
    // gives every subject. The large stocks keep the price of 10 from stopping an upgrade.
    void SetUp() override {
        TheGame()->isSimulationStarted = true;
        player.SetIndex(0);
        player.SetGalaxy(&game.GetGalaxy());
        player.credits = 100000.0f;
        player.metal = 100000.0f;
        player.crystal = 100000.0f;
        game.GetPlayerSystem().allPlayers.Add(&player);
        game.GetPlayerSystem().normalPlayers[0] = &player;
    }
    // The queues, the subject list and the player system hold raw pointers to objects this fixture
    // owns, so they are emptied before its members are destroyed.
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) Research().researchSubjectsQueuedForUpgrade[f].Clear();
        Research().researchSubjects.Clear();
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }

    // Builds a definition and its subject in memory and hands the subject to the player. With no
    // per-level time, each of the three levels takes the same upgradeTime seconds.
    ResearchSubject& AddSubject(const char16_t* name, int field, float upgradeTime = 10.0f) {
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(name);
        def->type = EntityType::ResearchSubject;
        IResearchSubjectDefinition& d = def->researchSubject;
        d.m_ResearchField = field;
        d.m_MaxNumResearchLevels = 3;
        d.baseUpgradeTime = upgradeTime;
        d.perLevelUpgradeTime = 0.0f;
        d.baseCost = Price(10.0f, 0.0f, 0.0f);
        d.m_Tier = 0;
        defs.push_back(std::move(def));
        // The subject is built on the definition's address, which stays put when defs grows
        // because each definition has its own allocation.
        subjects.push_back(std::make_unique<ResearchSubject>(defs.back().get()));
        ResearchSubject& subject = *subjects.back();
        // Identifiers start at 101 and rise by one, so no two subjects of a test share one.
        subject.SetEntityID(static_cast<int>(subjects.size()) + 100);
        subject.SetGalaxy(&game.GetGalaxy());
        subject.playerOwnerIndex = 0;
        Research().AddResearchSubject(&subject);
        return subject;
    }
    // The cast only removes the const that GetDefinition adds: AddSubject created the definition
    // as a writable object. Each subject has its own, so an edit reaches no other subject.
    IResearchSubjectDefinition& DefOf(ResearchSubject& subject) {
        return const_cast<IResearchSubjectDefinition&>(*subject.GetDefinition());
    }
    PlayerResearch& Research() { return player.GetResearch(); }

    PlayerEntity player;
    // Declared before subjects, so the definitions are destroyed after the subjects built on them.
    std::vector<std::unique_ptr<ResearchSubjectDef>> defs;
    std::vector<std::unique_ptr<ResearchSubject>> subjects;
};

TEST_F(ResearchEventsTest, OneSubjectPerFieldAdvancesAndACompletedLevelLeavesTheQueue) {
    ResearchSubject& first = AddSubject(u"First", ResearchField::Combat, 2.0f);
    ResearchSubject& second = AddSubject(u"Second", ResearchField::Combat, 2.0f);
    ResearchSubject& other = AddSubject(u"Other", ResearchField::Defense, 10.0f);
    first.StartUpgrade(true);
    second.StartUpgrade(true);
    other.StartUpgrade(true);
    ASSERT_EQ(Research().GetQueue(ResearchField::Combat).Size(), 2);
    EXPECT_EQ(Research().GetUpgradingSubject(ResearchField::Combat), &first);
    EXPECT_EQ(Research().GetUpgradingSubject(ResearchField::Fleet), nullptr);

    // Two one-second steps complete the two-second upgrade of the first subject.
    for (int i = 0; i < 2; ++i) Research().Update(1.0f);
    EXPECT_EQ(first.m_CurrentLevel, 1);
    EXPECT_EQ(second.m_CurrentLevel, 0);
    // The second subject waits behind the first and gains nothing in the step that completes it,
    // so its progress is still zero.
    EXPECT_FLOAT_EQ(second.nextUpgradePerc, 0.0f);
    // The defense subject moves in the same two steps because each field has its own queue: 2 of
    // 10 seconds make 0.2.
    EXPECT_FLOAT_EQ(other.nextUpgradePerc, 0.2f);
    ASSERT_EQ(Research().GetQueue(ResearchField::Combat).Size(), 1);
    EXPECT_EQ(*Research().GetQueue(ResearchField::Combat).Begin(), &second);

    Research().Update(1.0f);
    // Now at the front of its queue, the second subject gets 1 of its 2 seconds.
    EXPECT_FLOAT_EQ(second.nextUpgradePerc, 0.5f);
}

TEST_F(ResearchEventsTest, RebelAttacksNeedAWholeLevelAndARebelPlayerBeforeTheTimerMoves) {
    ReportRecorder reports;
    // 0.9 floors to no level at all.
    Research().current.floatModifiers[RT::MutinanceLevel] = 0.9f;
    Research().Update(1.0f);
    EXPECT_EQ(Research().timeOfNextMutinance, 0.0f);
    // A level without a rebel player in the game: no attack and the timer stays.
    Research().current.floatModifiers[RT::MutinanceLevel] = 1.0f;
    Research().Update(1.0f);
    EXPECT_EQ(Research().timeOfNextMutinance, 0.0f);
    EXPECT_EQ(Research().timeOfNextPirateMercenaries, 0.0f);
}

TEST_F(ResearchEventsTest, TheCultureShareSkipsArtifactsPactsUnlocksAndSubjectsWithoutTheirLabs) {
    // Without subjects the sum is zero.
    EXPECT_EQ(Research().GetCultureSpreadRateBaseAdjustment(), 0.0f);
    ResearchSubject& culture = AddSubject(u"Culture", ResearchField::NonCombat);
    DefOf(culture).floatModifierTables.Add(FloatEntry(RT::CultureSpreadRateBaseAdjustment, 0.5f, 0.25f));
    DefOf(culture).floatModifierTables.Add(FloatEntry(RT::ArmorBaseAdjustment, 7.0f, 7.0f));
    // A second entry of the same type on the same subject is added to the first; the armor entry
    // between them is of another type and is left out.
    DefOf(culture).floatModifierTables.Add(FloatEntry(RT::CultureSpreadRateBaseAdjustment, 0.0f, 1.0f));
    culture.m_CurrentLevel = 2;
    for (int field : {ResearchField::Artifact, ResearchField::PactBonus, ResearchField::ResearchUnlock}) {
        ResearchSubject& skipped = AddSubject(u"Skipped", field);
        // At 100 each, even one of these three subjects slipping into the sum would be plain to
        // see.
        DefOf(skipped).floatModifierTables.Add(FloatEntry(RT::CultureSpreadRateBaseAdjustment, 100.0f, 100.0f));
    }
    // A subject that needs labs of a tier not reached adds nothing, not even its base.
    ResearchSubject& gated = AddSubject(u"Gated", ResearchField::Diplomacy);
    DefOf(gated).floatModifierTables.Add(FloatEntry(RT::CultureSpreadRateBaseAdjustment, 10.0f, 10.0f));
    DefOf(gated).onlyWorksIfTierLabsExist = true;
    DefOf(gated).m_Tier = 3;
    gated.m_CurrentLevel = 1;
    // A level-0 subject adds its base.
    ResearchSubject& fresh = AddSubject(u"Fresh", ResearchField::Fleet);
    DefOf(fresh).floatModifierTables.Add(FloatEntry(RT::CultureSpreadRateBaseAdjustment, 0.125f, 1.0f));
    // The terms are the culture subject's base 0.5, its two levels of 0.25, its third entry's two
    // levels of 1.0, and the fresh subject's base 0.125, together 3.125.
    EXPECT_FLOAT_EQ(Research().GetCultureSpreadRateBaseAdjustment(), 0.5f + 0.5f + 2.0f + 0.125f);
    Research().fieldInfos[ResearchField::Diplomacy].currentTier = 3;
    // Reaching tier 3 lets the gated subject in with 10 + 10 * 1 = 20. The sum is worked out on
    // each call, so no recompute is needed after the tier changes.
    EXPECT_FLOAT_EQ(Research().GetCultureSpreadRateBaseAdjustment(), 0.5f + 0.5f + 2.0f + 0.125f + 20.0f);
}

TEST_F(ResearchEventsTest, DebugLinesGiveEachFieldsLabsThenEachQueuedSubject) {
    Research().fieldInfos[ResearchField::Combat].builtModuleCount = 2;
    Research().fieldInfos[ResearchField::Combat].builtAndQueuedModuleCount = 3;
    ResearchSubject& armor = AddSubject(u"Armor", ResearchField::Defense);
    ResearchSubject& lasers = AddSubject(u"Lasers", ResearchField::Combat);
    armor.StartUpgrade(true);
    lasers.StartUpgrade(true);
    // A second level of the same subject takes a second place in the queue and so a second line.
    armor.StartUpgrade(true);
    DynamicVector<FixedString<256>> lines;
    Research().WriteDebugLines(lines);
    // One line for each field comes first, then one for each of the three queue entries.
    ASSERT_EQ(lines.Size(), PlayerResearch::kFieldCount + 3);
    EXPECT_EQ(std::u16string(lines[0].CStr()), u"Combat Labs: C:2 C+Q:3");
    EXPECT_EQ(std::u16string(lines[7].CStr()), u"ResearchUnlock Labs: C:0 C+Q:0");
    // The queued subjects follow the order of the fields, not of the calls: Lasers is in the
    // Combat queue and comes before Armor, which was queued first but belongs to Defense.
    EXPECT_EQ(std::u16string(lines[8].CStr()), u"Lasers");
    EXPECT_EQ(std::u16string(lines[9].CStr()), u"Armor");
    EXPECT_EQ(std::u16string(lines[10].CStr()), u"Armor");
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

TEST_F(ResearchEventsTest, FleetLevelTablesAddUpTheSubjectsAlongTheirPrerequisites) {
    ReportRecorder reports;  // the test subjects are not in the registry
    ResearchSubject& first = AddSubject(u"FleetOne", ResearchField::Fleet);
    // The fleet level is itself a modifier value. The entries here have only a base, so they count
    // although no subject has been researched.
    DefOf(first).floatModifierTables.Add(FloatEntry(RT::ShipMaxSlotLevel, 1.0f, 0.0f));
    DefOf(first).floatModifierTables.Add(FloatEntry(RT::ShipMaxSlots, 40.7f, 0.0f));
    DefOf(first).floatModifierTables.Add(FloatEntry(RT::IncomePercLost, 0.1f, 0.0f));
    ResearchSubject& second = AddSubject(u"FleetTwo", ResearchField::Fleet);
    DefOf(second).floatModifierTables.Add(FloatEntry(RT::ShipMaxSlotLevel, 1.0f, 0.0f));
    DefOf(second).floatModifierTables.Add(FloatEntry(RT::ShipMaxSlots, 10.0f, 0.0f));
    DefOf(second).floatModifierTables.Add(FloatEntry(RT::IncomePercLost, 0.25f, 0.0f));
    ResearchPrerequisite needsFirst;
    needsFirst.Subject.SetName(u"FleetOne");
    needsFirst.Level = 1;
    // FleetTwo's level and values include those of FleetOne: 1 + 1 makes fleet level 2, and 40.7 +
    // 10 makes 50.7 slots there.
    DefOf(second).m_Prerequisites.entries.Add(needsFirst);
    ResearchSubject& capital = AddSubject(u"CapitalOne", ResearchField::Fleet);
    DefOf(capital).floatModifierTables.Add(FloatEntry(RT::CapitalShipMaxSlotLevel, 3.0f, 0.0f));
    DefOf(capital).floatModifierTables.Add(FloatEntry(RT::CapitalShipMaxSlots, 4.0f, 0.0f));

    Research().RebuildFleetLevelTables();
    const PlayerResearch::FloatPerFleetSubjectLevel& ships = Research().shipMaxSlotsPerLevel;
    EXPECT_FLOAT_EQ(ships.Get(0), 40.7f) << "level 0 takes the first level's base";
    EXPECT_FLOAT_EQ(ships.Get(1), 40.7f);
    EXPECT_FLOAT_EQ(ships.Get(2), 50.7f) << "with its prerequisite's slots";
    // No ship subject adds up to level 3, and the capital ship subject at that level fills a table
    // of its own.
    EXPECT_FLOAT_EQ(ships.Get(3), 0.0f);
    // 0.1 from FleetOne plus 0.25 from FleetTwo, summed along the same prerequisite chain as the
    // slots.
    EXPECT_FLOAT_EQ(Research().incomePercLostPerLevel.Get(2), 0.35f);
    EXPECT_FLOAT_EQ(Research().capitalShipMaxSlotsPerLevel.Get(3), 4.0f);
    EXPECT_FLOAT_EQ(Research().capitalShipMaxSlotsPerLevel.Get(0), 0.0f);

    // Drops what the rebuild may have reported, so the count below covers only the two reads out
    // of range.
    reports.Clear();
    // A level outside the table reads as zero and reports an assert, above the end as well as
    // below zero.
    EXPECT_FLOAT_EQ(ships.Get(9), 0.0f);
    EXPECT_FLOAT_EQ(ships.Get(-1), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"level >= 0 && level < Size()"), 2);

    // A prerequisite loop is walked once.
    ResearchPrerequisite needsSecond;
    needsSecond.Subject.SetName(u"FleetTwo");
    needsSecond.Level = 1;
    DefOf(first).m_Prerequisites.entries.Add(needsSecond);
    // FleetOne now needs FleetTwo and the other way round. Each adds its 1.0 once and the walk
    // ends, which gives 2.0.
    EXPECT_FLOAT_EQ(Research().GetFleetSubjectValue(&second, RT::ShipMaxSlotLevel), 2.0f) << "a loop counts each once";
}

}  // namespace
}  // namespace Zorv::Testing
