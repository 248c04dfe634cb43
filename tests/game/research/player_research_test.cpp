// A player's research: modifier sets summed from the subjects' levels (queued levels in the
// queued set), the linked tables, tier-gated subjects, lab tiers, the upgrade queues,
// prerequisites and the saved record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/build_over_time_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/name_registries.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "game/entity/support/entity_display_name.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using RT = ResearchFloatModifierType;
using RB = ResearchBoolModifierType;

// A linkedClass of -1 ties the entry to no weapon class, so a weapon entry then counts for every
// class.
ResearchFloatModifierTable FloatEntry(int type, float base, float perLevel, int linkedClass = -1) {
    ResearchFloatModifierTable entry;
    entry.modifierType = type;
    entry.baseValue = base;
    entry.perLevelValue = perLevel;
    entry.linkedWeaponClass = linkedClass;
    return entry;
}

// The linked planet type keeps its default; a test that needs one sets it on the returned copy.
ResearchBoolModifierTable BoolEntry(int type) {
    ResearchBoolModifierTable entry;
    entry.modifierType = type;
    return entry;
}

// Research subjects built from definitions in memory, owned by player 0, in a headless game
// of their own (a fresh registry: what one test's lookups reported stays with it).
class ResearchTest : public HeadlessGameTest {
protected:
    // Index 0 matches the owner index AddSubject writes, which QueueForUpgrade compares before it
    // accepts a subject.
    ResearchTest() { player.SetIndex(0); }

    // Registers the new subject with the player's research at level 0 with no queued levels.
    // Identifiers count up from 101, and the record test looks for 101 and 102 in the saved text.
    ResearchSubject& AddSubject(const char16_t* name, int field = ResearchField::Combat) {
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(name);
        def->type = EntityType::ResearchSubject;
        def->researchSubject.m_ResearchField = field;
        def->researchSubject.m_MaxNumResearchLevels = 3;
        defs.push_back(std::move(def));
        subjects.push_back(std::make_unique<ResearchSubject>(defs.back().get()));
        ResearchSubject& subject = *subjects.back();
        subject.SetEntityID(static_cast<int>(subjects.size()) + 100);
        subject.playerOwnerIndex = 0;
        player.GetResearch().AddResearchSubject(&subject);
        return subject;
    }
    // Gives write access to the subject's own definition, which AddSubject made as a non-const
    // object. A change to the modifier tables shows in the stored sets only after the next
    // recompute.
    IResearchSubjectDefinition& DefOf(ResearchSubject& subject) {
        return const_cast<IResearchSubjectDefinition&>(*subject.GetDefinition());
    }
    PlayerResearch& Research() { return player.GetResearch(); }

    // Members are destroyed from the last to the first: the player with its raw pointers goes
    // first, then the subjects, then the definitions they were built on.
    std::vector<std::unique_ptr<ResearchSubjectDef>> defs;
    std::vector<std::unique_ptr<ResearchSubject>> subjects;
    IPlayer player;
};

TEST_F(ResearchTest, AnEntryAddsItsBaseAtLevelZeroAndQueuedLevelsOnlyToTheQueuedSet) {
    ResearchSubject& subject = AddSubject(u"ResearchArmor");
    DefOf(subject).floatModifierTables.Add(FloatEntry(RT::ArmorBaseAdjustment, 0.5f, 0.1f));
    Research().RecomputeModifiers(false);
    EXPECT_FLOAT_EQ(Research().GetResearchFloatModifier(RT::ArmorBaseAdjustment), 0.5f);
    subject.m_CurrentLevel = 3;
    subject.m_QueuedLevels = 2;
    // The current and the queued set are stored apart and recomputed apart; the argument picks the
    // one to rebuild.
    Research().RecomputeModifiers(false);
    Research().RecomputeModifiers(true);
    // Three levels of 0.1 on the base of 0.5.
    EXPECT_FLOAT_EQ(Research().GetResearchFloatModifier(RT::ArmorBaseAdjustment), 0.8f);
    // The queued set counts 3 + 2 = 5 levels, so 0.5 + 0.5 = 1.0.
    EXPECT_FLOAT_EQ(Research().GetResearchFloatModifier(RT::ArmorBaseAdjustment, true), 1.0f);
    // Two subjects add up.
    ResearchSubject& other = AddSubject(u"ResearchArmor2");
    DefOf(other).floatModifierTables.Add(FloatEntry(RT::ArmorBaseAdjustment, 0.25f, 0.0f));
    Research().RecomputeModifiers(false);
    // 0.8 from the first subject plus the second one's base of 0.25. The queued set has not been
    // rebuilt and does not know the second subject yet.
    EXPECT_FLOAT_EQ(Research().GetResearchFloatModifier(RT::ArmorBaseAdjustment), 1.05f);
}

TEST_F(ResearchTest, LinkedWeaponEntriesGoToTheirClassTableOnly) {
    ResearchSubject& subject = AddSubject(u"ResearchBeams");
    // Linked to weapon class 3, so classes other than 3 must not see its 0.2.
    DefOf(subject).floatModifierTables.Add(FloatEntry(RT::WeaponDamageAdjustment, 0.2f, 0.0f, 3));
    DefOf(subject).floatModifierTables.Add(FloatEntry(RT::WeaponDamageAdjustment, 0.1f, 0.0f));
    Research().RecomputeModifiers(false);
    // Class 3 gets its linked 0.2 and the unlinked 0.1; class 4 gets the unlinked 0.1 alone.
    EXPECT_FLOAT_EQ(Research().GetWeaponModifier(RT::WeaponDamageAdjustment, 3), 0.3f);
    EXPECT_FLOAT_EQ(Research().GetWeaponModifier(RT::WeaponDamageAdjustment, 4), 0.1f);
    ReportRecorder reports;
    // Types that can be linked have tables of their own, so asking for them through the plain
    // getter is reported, once for each of these two calls.
    Research().GetResearchFloatModifier(RT::WeaponDamageAdjustment);
    Research().GetResearchFloatModifier(RT::PlanetPopulationCapAdjustment);
    EXPECT_EQ(reports.CountAsserts(u"modifierType != ResearchFloatModifierType::WeaponDamageAdjustment"), 1);
    EXPECT_EQ(reports.CountAsserts(u"modifierType != ResearchFloatModifierType::PlanetPopulationCapAdjustment"), 1);
}

TEST_F(ResearchTest, BoolModifiersNeedALevelAndColonisationIsDecidedByTheLastSubject) {
    ResearchSubject& a = AddSubject(u"ResearchTravel");
    DefOf(a).boolModifierTables.Add(BoolEntry(RB::AllowGalaxyTravel));
    ResearchBoolModifierTable colonize = BoolEntry(RB::PlanetIsColonizable);
    colonize.linkedPlanetType = ResearchPlanetType::Ice;
    DefOf(a).boolModifierTables.Add(colonize);
    Research().RecomputeModifiers(false);
    EXPECT_FALSE(Research().current.boolModifiers[RB::AllowGalaxyTravel]);
    // A subject that names a planet type locks it until it has a level. Desert is named by no
    // subject here and so stays open.
    EXPECT_FALSE(Research().current.colonizablePlanetTypes[ResearchPlanetType::Ice]);
    EXPECT_TRUE(Research().current.colonizablePlanetTypes[ResearchPlanetType::Desert]);
    // Queued levels never switch a bool on.
    a.m_QueuedLevels = 1;
    Research().RecomputeModifiers(true);
    EXPECT_FALSE(Research().queued.boolModifiers[RB::AllowGalaxyTravel]);
    a.m_CurrentLevel = 1;
    Research().RecomputeModifiers(false);
    EXPECT_TRUE(Research().current.boolModifiers[RB::AllowGalaxyTravel]);
    EXPECT_TRUE(Research().current.colonizablePlanetTypes[ResearchPlanetType::Ice]);
}

TEST_F(ResearchTest, ATierGatedSubjectCountsOnlyOnceItsTierIsReached) {
    ResearchSubject& subject = AddSubject(u"ResearchGated");
    DefOf(subject).floatModifierTables.Add(FloatEntry(RT::HullPointsMaxAdjustment, 0.0f, 1.0f));
    // With this flag the subject counts only while its field's current tier is at least its own
    // tier, here 2.
    DefOf(subject).onlyWorksIfTierLabsExist = true;
    DefOf(subject).m_Tier = 2;
    subject.m_CurrentLevel = 2;
    Research().RecomputeModifiers(false);
    EXPECT_EQ(Research().GetResearchFloatModifier(RT::HullPointsMaxAdjustment), 0.0f);
    // The debug menu's "all research" ignores the labs.
    Research().RecomputeModifiers(false, false);
    // The second argument set to false drops the tier check, so the two levels count at 1.0 each
    // although the tier is still too low.
    EXPECT_EQ(Research().GetResearchFloatModifier(RT::HullPointsMaxAdjustment), 2.0f);
    Research().fieldInfos[ResearchField::Combat].currentTier = 2;
    Research().RecomputeModifiers(false);
    EXPECT_EQ(Research().GetResearchFloatModifier(RT::HullPointsMaxAdjustment), 2.0f);
}

TEST(ResearchFieldInfo, TiersFollowTheLabCounts) {
    FixedArray<int, 8> thresholds;
    // Threshold i is the number of labs tier i needs. The tier is the highest index whose
    // threshold the count reaches, so 2 labs give tier 2.
    for (int i = 0; i < 8; ++i) thresholds[i] = i;
    PlayerResearch::FieldInfo info;
    info.builtModuleCount = 2;
    info.builtAndQueuedModuleCount = 3;
    info.ComputeTiers(thresholds);
    EXPECT_EQ(info.currentTier, 2);
    EXPECT_EQ(info.futureTier, 3);
    // Every tier now needs one lab more, so tier 0 needs 1.
    for (int i = 0; i < 8; ++i) thresholds[i] = 1 + i;
    info.builtModuleCount = 0;
    info.ComputeTiers(thresholds);
    // No labs fall short of even the first threshold, and -1 stands for no tier at all.
    EXPECT_EQ(info.currentTier, -1);
    // The count with queued labs is still 3, which now reaches only the threshold at index 2.
    EXPECT_EQ(info.futureTier, 2);
}

// A lab of the player's: its role, whether it is finished, dead or a minor faction's.
struct LabDefinitions {
    IDamageDefinition damageDefinition;
    IBuildOverTimeDefinition buildDefinition;
    IPlanetModuleDefinition moduleDefinition;
};
// The definitions are a base class and not members because members are built after all the bases.
// As the first base they already exist when the constructors of the parts receive their addresses.
class LabEntity : public LabDefinitions,
                  public Entity,
                  public IDamage,
                  public IBuffContainer,
                  public IMinorFactionOwned,
                  public IPlanetModule,
                  public IBuildOverTime {
public:
    explicit LabEntity(int role)
        : IDamage(this, &damageDefinition),
          IBuffContainer(this, this),
          IMinorFactionOwned(this),
          IPlanetModule(&moduleDefinition, this),
          IBuildOverTime(this, &buildDefinition) {
        moduleDefinition.planetModuleRoleType = role;
        // Labs start out finished, so a test has to switch this off for one that is still being
        // built.
        m_IsConstructionFinished = true;
    }
    ZV_ENTITY_PART(Damage, IDamage)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
};

// The lab counts come from the player's own modules: finished and working ones count now, all
// living ones once built; capital ships add labs through research; tiers follow the counts.
TEST_F(ResearchTest, FieldInfosCountThePlayersLabsAndTheirTiers) {
    using Role = PlanetModuleRoleType;
    // Tier i needs i labs, which makes each tier equal to its count.
    for (int i = 0; i < 8; ++i) Research().tierLabCounts[i] = i;
    std::vector<std::unique_ptr<LabEntity>> labs;
    // The player's list stores raw pointers while labs owns the objects. Each lab has its own
    // allocation, so the returned reference survives later additions.
    const auto addLab = [&](int role) -> LabEntity& {
        labs.push_back(std::make_unique<LabEntity>(role));
        player.GetEntities().ownedPlanetModules.PushBack(labs.back().get());
        return *labs.back();
    };
    addLab(Role::RESEARCHCOMBAT);
    addLab(Role::RESEARCHCOMBAT);
    // Still under construction, so it is missing from the first count but included in the second.
    // The dead lab and the minor faction's lab below are in neither.
    addLab(Role::RESEARCHCOMBAT).m_IsConstructionFinished = false;
    addLab(Role::RESEARCHCOMBAT).IsDead = true;
    addLab(Role::RESEARCHCOMBAT).minorFactionPlayerIndex = 11;
    addLab(Role::RESEARCHNONCOMBAT);
    Research().RefreshFieldInfos();
    const PlayerResearch::FieldInfo& combat = Research().fieldInfos[ResearchField::Combat];
    // Of the five combat labs only the first two are finished and working; the unfinished one
    // brings the second count to 3.
    EXPECT_EQ(combat.builtModuleCount, 2);
    EXPECT_EQ(combat.builtAndQueuedModuleCount, 3);
    EXPECT_EQ(combat.currentTier, 2);
    EXPECT_EQ(combat.futureTier, 3);
    EXPECT_EQ(Research().fieldInfos[ResearchField::NonCombat].builtModuleCount, 1);
    // The fleet field counts both kinds of lab.
    EXPECT_EQ(Research().fieldInfos[ResearchField::Fleet].builtModuleCount, 3);
    EXPECT_EQ(Research().fieldInfos[ResearchField::Fleet].builtAndQueuedModuleCount, 4);
    // Half a military lab per capital ship: three ships give one more in both counts of every
    // field the combat labs serve.
    Entity ships[3];
    for (Entity& ship : ships) player.GetEntities().ownedCapitalShips.PushBack(&ship);
    // Written straight into the current set, so no subject and no recompute is needed. Three ships
    // at 0.5 make 1.5, which is rounded down to one lab.
    Research().current.floatModifiers[RT::MilitaryLabsPerCapitalShip] = 0.5f;
    // The counts are taken afresh and not added to the earlier ones: Combat goes from 2 to 3 and
    // from 3 to 4, while NonCombat gets nothing from the ships.
    Research().RefreshFieldInfos();
    const struct {
        int field, built, builtAndQueued;
    } expected[] = {{ResearchField::Combat, 3, 4},
                    {ResearchField::Defense, 3, 4},
                    {ResearchField::Fleet, 4, 5},
                    {ResearchField::NonCombat, 1, 1}};
    for (const auto& e : expected) {
        EXPECT_EQ(Research().fieldInfos[e.field].builtModuleCount, e.built) << e.field;
        EXPECT_EQ(Research().fieldInfos[e.field].builtAndQueuedModuleCount, e.builtAndQueued) << e.field;
    }
    // The ships and labs are locals and are destroyed before the fixture's player, so its lists
    // must let go of them here.
    player.GetEntities().ownedCapitalShips.Clear();
    player.GetEntities().ownedPlanetModules.Clear();
}

TEST_F(ResearchTest, QueuesHoldOneEntryPerLevelAndRefuseOtherPlayersSubjects) {
    ResearchSubject& subject = AddSubject(u"ResearchQueued", ResearchField::Defense);
    DefOf(subject).floatModifierTables.Add(FloatEntry(RT::ShieldPointsMaxAdjustment, 0.0f, 1.0f));
    ResearchSubject& other = AddSubject(u"ResearchOther", ResearchField::Defense);
    // The level count is set by hand because QueueForUpgrade only adds the queue entry and
    // refreshes the modifiers that follow from the count.
    subject.m_QueuedLevels = 2;
    EXPECT_TRUE(Research().QueueForUpgrade(&subject));
    EXPECT_TRUE(Research().QueueForUpgrade(&other));
    EXPECT_TRUE(Research().QueueForUpgrade(&subject));
    // A reference to the live queue, so the sizes checked further down follow every change.
    const auto& queue = Research().GetQueue(ResearchField::Defense);
    EXPECT_EQ(queue.Size(), 3);
    // No recompute is called in this test: QueueForUpgrade brings the queued set up to date
    // itself, here to two levels of 1.0.
    EXPECT_EQ(Research().GetResearchFloatModifier(RT::ShieldPointsMaxAdjustment, true), 2.0f);
    // Completion removes the oldest entry of the subject, cancellation the newest.
    EXPECT_TRUE(Research().RemoveFromQueue(&subject, false));
    EXPECT_EQ(*queue.Begin(), &other);
    EXPECT_EQ(queue.Size(), 2);
    EXPECT_TRUE(Research().RemoveFromQueue(&subject, true));
    // No entry of the subject is left, which the call answers with false while the queue stays as
    // it is.
    EXPECT_FALSE(Research().RemoveFromQueue(&subject, true));

    ResearchSubject& foreign = AddSubject(u"ResearchForeign", ResearchField::Defense);
    // The owner is changed only after AddSubject has registered it, so the subject is in the
    // player's list and only the owner check can turn it away.
    foreign.playerOwnerIndex = 3;
    ReportRecorder reports;
    EXPECT_FALSE(Research().QueueForUpgrade(&foreign));
    EXPECT_EQ(reports.CountAsserts(
                  u"IPlayerOwned::GetEntityPlayerOwnerIndex(researchSubject) == thisEntity->GetIPlayerPtr()->GetIndex()"),
              1);
    // What remains is the entry of the other subject; the refused one left nothing behind.
    EXPECT_EQ(queue.Size(), 1);
}

TEST_F(ResearchTest, PrerequisitesCheckTheCountThenEachSubjectWithQueuedLevelsWhenAsked) {
    ResearchSubject& armor = AddSubject(u"ResearchArmorPre");
    ResearchSubject& hull = AddSubject(u"ResearchHullPre");
    armor.m_CurrentLevel = 2;
    // Armor has level 2, or 3 with the queued level, and the second prerequisite asks for 3. Only
    // the argument that includes queued levels can therefore change the result.
    armor.m_QueuedLevels = 1;
    ResearchPrerequisites prerequisites;
    ResearchPrerequisite first;
    first.Subject.SetName(u"ResearchHullPre");
    // Level 0 is met by a subject that exists but has not been researched, so the check moves on
    // to the second entry.
    first.Level = 0;
    ResearchPrerequisite second;
    second.Subject.SetName(u"ResearchArmorPre");
    second.Level = 3;
    prerequisites.entries.Add(first);
    prerequisites.entries.Add(second);
    const_cast<IResearchSubjectDefinition*>(armor.GetDefinition())->nameStringID = u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME";
    SampleStrings strings(game);
    RecordingGameEvents events;
    EXPECT_TRUE(Research().MeetsPrerequisites(prerequisites, true, true));
    EXPECT_FALSE(Research().MeetsPrerequisites(prerequisites, false, true));
    // Both calls ask for a message, but only the failing one sends it. ASSERT stops the test here
    // because the next lines read the first event.
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"ResearchNeedPrerequisite");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_RESEARCHNEEDPREREQUISITEMANYPOINTS");
    // The level needed and the subject's name as the player reads them.
    EXPECT_EQ(events.events[0].text, u"Research needs level 3 of " + GetLocalizedText(u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME") +
                                         u" first.");
    // Makes sure the name has a text, as the comparison above would also hold with an empty one on
    // both sides.
    EXPECT_NE(GetLocalizedText(u"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME"), u"");
    Entity* unmet = nullptr;
    Research().FindFirstUnmetPrerequisiteSubject(unmet, prerequisites, false);
    EXPECT_EQ(unmet, &armor);
    // Cleared so that the answer of the first search cannot pass for an answer of the second.
    unmet = nullptr;
    Research().FindFirstUnmetPrerequisiteSubject(unmet, prerequisites, true);
    EXPECT_EQ(unmet, nullptr);
    (void)hull;

    events.events.clear();
    // With queued levels both subject entries are met, so the count of completed subjects, 4 of
    // the 5 needed, is all that can fail. That failure sends no message even when one is asked
    // for.
    prerequisites.RequiredCompletedResearchSubjects = 5;
    Research().numberOfCompletedResearchSubjects = 4;
    EXPECT_FALSE(Research().MeetsPrerequisites(prerequisites, true, true));
    EXPECT_TRUE(events.events.empty());
}

TEST_F(ResearchTest, AnUnknownSubjectIsReportedAndUnmet) {
    // Gives the player a subject to search through, so the missing name is compared with one that
    // exists.
    AddSubject(u"ResearchKnown");
    ResearchPrerequisites prerequisites;
    ResearchPrerequisite entry;
    entry.Subject.SetName(u"ResearchNowhere");
    entry.Level = 1;
    prerequisites.entries.Add(entry);
    ReportRecorder reports;
    // A name that matches no subject counts as not met.
    EXPECT_FALSE(Research().MeetsPrerequisites(prerequisites, false, false));
    EXPECT_GE(reports.Count(ReportRecorder::Kind::Error,
                            u"Required EntityDef not found: ResearchNowhere. This could eventually crash the game.\n"),
              1);
}

// A name the updates look up again and again (every ship's prerequisites, every 100 ticks) is
// reported once, however often it is checked; another missing name is reported once too.
TEST_F(ResearchTest, AnUnknownSubjectIsReportedOncePerName) {
    AddSubject(u"ResearchKnown");
    ReportRecorder reports;
    // The second missing name sits between checks of the first, so remembering only the last
    // reported name would not be enough to pass.
    for (const Char* name : {u"ResearchNowhere", u"ResearchNowhere", u"ResearchElsewhere", u"ResearchNowhere"}) {
        ResearchPrerequisites prerequisites;
        ResearchPrerequisite entry;
        entry.Subject.SetName(name);
        entry.Level = 1;
        prerequisites.entries.Add(entry);
        // Nine checks of ResearchNowhere and three of ResearchElsewhere fail, yet each name gives
        // a single report.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Research().MeetsPrerequisites(prerequisites, false, false));
    }
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"Required EntityDef not found: ResearchNowhere. This could eventually crash the game.\n"),
              1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"Required EntityDef not found: ResearchElsewhere. This could eventually crash the game.\n"),
              1);
}

TEST_F(ResearchTest, TheFactionPrerequisiteTakesTheRaceDefaultWithoutResearch) {
    const int faction = GetFactionNameRegistry().Register(u"IDS_RESEARCH_TEST_FACTION");
    RecordingGameEvents events;
    // An index of -1 asks for no faction, so the check passes and sends no message.
    EXPECT_TRUE(Research().MeetsFactionPrerequisite(-1, false, true));
    // The player has the race's default faction and not the one just registered, so this call
    // fails and sends the only event.
    EXPECT_FALSE(Research().MeetsFactionPrerequisite(faction, false, true));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_RESEARCHNEEDPREREQUISITEFACTION");
    // Changes the queued set alone, so the next call has to ask for queued research to see the
    // faction.
    Research().queued.factionIndex = faction;
    EXPECT_TRUE(Research().MeetsFactionPrerequisite(faction, true, false));
}

TEST_F(ResearchTest, TheRecordRoundTripsWithTheSubjectsByIdentifier) {
    ResearchSubject& a = AddSubject(u"ResearchA", ResearchField::Fleet);
    AddSubject(u"ResearchB");
    Research().fieldInfos[ResearchField::Fleet].builtModuleCount = 4;
    Research().fieldInfos[ResearchField::Fleet].currentTier = 1;
    // Puts one entry into the Fleet queue, while the Combat queue of the second subject stays
    // empty; the saved text must show both sizes.
    Research().QueueForUpgrade(&a);
    Research().timeOfNextMutinance = 12.5f;
    Research().numberOfCompletedResearchSubjects = 6;
    const std::string text = game.RecordText([&](Archive& ar) { Research().WriteContents(ar); });
    // Both subjects are written by identifier in the list, 101 and 102 as AddSubject numbered
    // them.
    for (const char* key : {"Combat", "Fleet", "builtModuleCount 4", "researchSubjectCount 2", "id 101", "id 102",
                            "researchSubjectsQueuedForUpgrade:Combat 0", "researchSubjectsQueuedForUpgrade:Fleet 1",
                            "timeOfNextMutinance 12.5", "numberOfCompletedResearchSubjects 6"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    }
    // Read back inside a saved game's reference fix-ups: the identifiers resolve to nothing
    // here, so only the values carry over; the lists keep no null element.
    IPlayer second;
    game.ReadRecord(TextRecordFile(text), [&](Archive& ar) { second.GetResearch().ReadContents(ar); });
    EXPECT_EQ(second.GetResearch().researchSubjects.Size(), 0);
    EXPECT_EQ(second.GetResearch().fieldInfos[ResearchField::Fleet].currentTier, 1);
    EXPECT_EQ(second.GetResearch().numberOfCompletedResearchSubjects, 6);
    // The text has one queued Fleet subject, but its identifier finds no entity on loading and the
    // entry is dropped.
    EXPECT_EQ(second.GetResearch().GetQueue(ResearchField::Fleet).Size(), 0);
}

TEST_F(ResearchTest, TheRecordGoesThroughTheBinaryFormAndBackToTheSameText) {
    // These values differ from those of a fresh record, so a field lost on the way would show in
    // the third player.
    Research().fieldInfos[ResearchField::Defense].builtModuleCount = 3;
    Research().fieldInfos[ResearchField::Defense].builtAndQueuedModuleCount = 4;
    Research().fieldInfos[ResearchField::Defense].currentTier = 2;
    Research().timeOfNextMutinance = 7.25f;
    Research().numberOfCompletedResearchSubjects = 9;
    IPlayer second;
    IPlayer third;
    // The second player is filled only by reading what the first wrote, and the third only by
    // reading what the second wrote, so a value seen in the third has passed through both steps.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& ar) { Research().WriteContents(ar); },
                                      [&](Archive& ar) { second.GetResearch().ReadContents(ar); },
                                      [&](Archive& ar) { second.GetResearch().WriteContents(ar); },
                                      [&](Archive& ar) { third.GetResearch().ReadContents(ar); },
                                      [&](Archive& ar) { third.GetResearch().WriteContents(ar); }));
    EXPECT_EQ(third.GetResearch().fieldInfos[ResearchField::Defense].currentTier, 2);
    EXPECT_EQ(third.GetResearch().timeOfNextMutinance, 7.25f);
    EXPECT_EQ(third.GetResearch().numberOfCompletedResearchSubjects, 9);
}

TEST(ResearchModifiers, TheChecksumCountsTheSetsAndNotThePlanetUpgradeTables) {
    // Two fresh sets give the same sum, so each later difference comes from the one field changed
    // before it.
    PlayerResearch::Modifiers a, b;
    EXPECT_EQ(a.GetCheckSum(), b.GetCheckSum());
    b.planetUpgradeCostAdjustments[2] = 5.0f;
    EXPECT_EQ(a.GetCheckSum(), b.GetCheckSum());
    b.boolModifiers[3] = true;
    // A bool that is on adds exactly 1.
    EXPECT_EQ(a.GetCheckSum() + 1, b.GetCheckSum());
    b.factionIndex = 4;
    // Measured from the same untouched set, so the 6 is the 1 of the bool plus 5 for the faction
    // index, as a step from -1 to 4 gives.
    EXPECT_EQ(a.GetCheckSum() + 6, b.GetCheckSum());
}

}  // namespace
}  // namespace Zorv::Testing
