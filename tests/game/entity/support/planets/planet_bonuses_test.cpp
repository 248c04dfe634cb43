// A planet's bonuses and artifact: sums by the reached artifact level, a listed entity that
// is no bonus, discovery of bonuses and of the artifact, and the saved forms.
#include <gtest/gtest.h>

#include "game/session/game.h"

#include <memory>
#include <string>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "game/entity/support/entity_display_name.h"
#include "support/recording_game_events.h"
#include "support/sample_strings.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using BF = PlanetBonusFloatModifierType;
using BI = PlanetBonusIntModifierType;

// Gives PlanetBonuses an entity whose bonus part it can find. The level passed in is held against
// the planet's ArtifactLevel stage: at stage 3 a bonus of level 2 counts and one of level 4 does
// not.
class BonusTestEntity : public Entity, public IPlanetBonus {
public:
    BonusTestEntity(int id, const IPlanetBonusDefinition* def, int level) : IPlanetBonus(def) {
        SetEntityID(id);
        upgradeLevelNeeded = level;
    }
    ZV_ENTITY_PART(PlanetBonus, IPlanetBonus)
};

// A player small enough to live inside the fixture. Only its index, research and statistics matter
// here, so it gets no player definition.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class PlanetBonusesTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        TheGame()->isSimulationStarted = true;
        // The two definitions carry different values so that a sum shows which bonuses were
        // counted: 2 for the first alone, 5 for the second alone, 7 for both.
        first.floatBonus[BF::AdditiveSlotsCivilian] = 2.0f;
        first.intBonus[BI::ModuleConstructors] = 1;
        second.floatBonus[BF::AdditiveSlotsCivilian] = 5.0f;
        second.intBonus[BI::ModuleConstructors] = 3;
        planet.SetGalaxy(&game.GetGalaxy());
        planet.playerOwnerIndex = 0;
        player.SetIndex(0);
        player.SetGalaxy(&game.GetGalaxy());
        // Player 0 is both the planet's owner and an entry in the player system, so code that
        // starts from an owner index reaches this entity.
        game.GetPlayerSystem().allPlayers.Add(&player);
        // Without this link the upgrade record's own totals, such as the civilian slot maximum,
        // could not include what the bonus list grants.
        planet.upgrade.context.bonuses = &bonuses;
    }
    // The lists hold plain pointers, and the player list belongs to the game, which outlives the
    // fixture's own members. They are emptied here while those members still stand. The simulation
    // flag and the active player index go back too, so each change made in SetUp or in a test has
    // its counterpart here.
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        bonuses.bonuses.Clear();
        player.GetResearch().researchSubjects.Clear();
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }
    // The declaration order matters, because members are built from top to bottom and destroyed in
    // reverse. The planet needs the upgrade definition, both records take the planet's address,
    // and the two bonus entities point at the definitions declared before them.
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(5);
    PlanetTestEntity planet{def.get()};
    PlanetBonuses bonuses{&planet, &planet.upgrade};
    PlanetArtifacts artifacts{&planet, &planet.upgrade};
    IPlanetBonusDefinition first, second;
    BonusTestEntity atTwo{60, &first, 2}, atFour{61, &second, 4};
    PlayerEntity player;
};

// With nothing listed the sum is 0 and the scalar 1, since the scalar is one plus the sum. At
// stage 3 only the level 2 bonus is reached, so the sum is 2 and the scalar 1 + 2 = 3.
TEST_F(PlanetBonusesTest, OnlyBonusesOfAReachedLevelCount) {
    EXPECT_EQ(bonuses.GetFloatModifier(BF::AdditiveSlotsCivilian), 0.0f);
    EXPECT_EQ(bonuses.GetFloatModifierScalar(BF::AdditiveSlotsCivilian), 1.0f);
    bonuses.AddBonus(&atTwo);
    bonuses.AddBonus(&atFour);
    planet.upgrade.GetPath(PlanetUpgradePathType::ArtifactLevel).currentStage = 3;
    EXPECT_EQ(bonuses.GetFloatModifier(BF::AdditiveSlotsCivilian), 2.0f);
    EXPECT_EQ(bonuses.GetIntModifier(BI::ModuleConstructors), 1);
    EXPECT_EQ(bonuses.GetFloatModifierScalar(BF::AdditiveSlotsCivilian), 3.0f);
    // The upgrade record arrives at the same numbers through its context, which shows that slots
    // and constructors include the bonuses.
    EXPECT_EQ(planet.upgrade.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian, false), 2.0f);
    EXPECT_EQ(planet.upgrade.GetMaxModuleConstructorCount(), 1);
    {
        ReportRecorder reports;
        // Count lies one past the last type and −1 before the first. Both calls return zero and
        // report one assertion each, hence two. The block limits the recorder to these calls.
        EXPECT_EQ(bonuses.GetFloatModifier(BF::Count), 0.0f);
        EXPECT_EQ(bonuses.GetIntModifier(-1), 0);
        EXPECT_EQ(reports.Asserts().size(), 2U);
    }
}

// The entity is reported when it is added but stays in the list. The sums must therefore skip
// entries without a bonus part, while the saved form still writes their ids.
TEST_F(PlanetBonusesTest, AListedEntityThatIsNoBonusIsSavedButAddsNothing) {
    Entity stranger;
    stranger.SetEntityID(62);
    {
        ReportRecorder reports;
        bonuses.AddBonus(&stranger);
        EXPECT_EQ(reports.CountAsserts(u"bonus->GetIPlanetBonusPtr() != NULL"), 1);
    }
    bonuses.AddBonus(&atTwo);
    planet.upgrade.GetPath(PlanetUpgradePathType::ArtifactLevel).currentStage = 4;
    EXPECT_EQ(bonuses.GetFloatModifier(BF::AdditiveSlotsCivilian), 2.0f);
    const std::string text = game.RecordText([&](Archive& a) { bonuses.WriteContents(a); });
    // The record keeps the order of adding, so 62 comes before 60. The comparison starts at the
    // count because other text may precede it.
    EXPECT_EQ(text.substr(text.find("bonusesCount")), "bonusesCount 2\nid 62\nid 60\n");
    PlanetBonuses copy{&planet, &planet.upgrade};
    // The record holds ids, not entities. Both entities are registered under their ids before
    // ReadContents, so that the ids can be turned back into pointers. The text is recorded without
    // its leading TXT line, which is put in front for reading.
    game.ReadRecord("TXT\n" + game.RecordText([&](Archive& a) { bonuses.WriteContents(a); }), [&](Archive& a) {
        EntityArchive::RegisterEntity(&stranger, 62);
        EntityArchive::RegisterEntity(&atTwo, 60);
        copy.ReadContents(a);
    });
    EXPECT_EQ(copy.bonuses.Size(), 2);
    copy.bonuses.Clear();
    // The fixture's list outlives the local entity it points to, so it has to be emptied before
    // the test returns.
    bonuses.bonuses.Clear();
}

TEST_F(PlanetBonusesTest, BonusesOfTheLevelAreFoundAndOnlyTheLocalOwnerIsTold) {
    bonuses.AddBonus(&atTwo);
    RecordingGameEvents events;
    // The level must match exactly: a bonus that needs level 2 is not found at level 3.
    EXPECT_FALSE(bonuses.DiscoverBonusesAtLevel(3));
    EXPECT_TRUE(bonuses.DiscoverBonusesAtLevel(2));
    // The bonus was found, yet no event came, because player 0 is not the active player until the
    // next step.
    EXPECT_TRUE(events.events.empty());
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    // Discovery can be repeated: the same level answers true again, and this time the owner is the
    // active player and gets the event.
    EXPECT_TRUE(bonuses.DiscoverBonusesAtLevel(2));
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"BonusDiscovered"}));
    // The player reads the bonus's name and the planet's, and the event shows the planet.
    EXPECT_EQ(events.events[0].focusEntity, &planet);
    // The entity was built before this name was set. The definition is read through its pointer at
    // discovery, so the later change still reaches the text.
    first.nameStringID = u"IDS_PLANETBONUS_CRYSTALCAVES_NAME";
    SampleStrings strings(game);
    // A lambda without captures can read a static local but not an ordinary one. The assignment is
    // kept apart from the declaration because a static is initialised only on the first run, while
    // the planet is a new object for each test.
    static const Entity* named = nullptr;
    named = &planet;
    SetEntityDisplayNameSource([](const Entity* e) { return std::u16string(e == named ? u"Ceti" : u""); });
    events.events.clear();
    EXPECT_TRUE(bonuses.DiscoverBonusesAtLevel(2));
    // Reset before ASSERT_EQ, which leaves the test at once on failure and would otherwise keep
    // the replacement in place for later tests.
    SetEntityDisplayNameSource(nullptr);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].text, u"Bonus discovered: Crystal Caves at Ceti.");
}

TEST_F(PlanetBonusesTest, TheArtifactIsFoundAtTheReachedLevelOrWhenForced) {
    ResearchSubjectDef subjectDef;
    // The shared name is the link: the planet names its artifact by definition name, and the
    // player's research subject with that name receives the ownership count.
    subjectDef.name.SetName(u"Relic");
    subjectDef.researchSubject.m_ResearchField = ResearchField::Artifact;
    subjectDef.researchSubject.m_MaxNumResearchLevels = 1;
    ResearchSubject subject(&subjectDef);
    subject.SetEntityID(63);
    subject.SetGalaxy(&game.GetGalaxy());
    subject.playerOwnerIndex = 0;
    player.GetResearch().AddResearchSubject(&subject);
    artifacts.artifactDefName.SetName(u"Relic");
    artifacts.artifactLevel = 2;
    // The level reached, 3, is already past the artifact's level, 2. Having gone beyond it does
    // not count as reaching it, so the unforced call below finds nothing and leaves the count at
    // 0.
    planet.upgrade.GetPath(PlanetUpgradePathType::ArtifactLevel).highestLevelReachedPerPlayer[0] = 3;
    EXPECT_FALSE(artifacts.DiscoverArtifact(0, false));
    EXPECT_EQ(subject.artifactOwnershipCount, 0);
    EXPECT_TRUE(artifacts.DiscoverArtifact(0, true));
    EXPECT_EQ(subject.artifactOwnershipCount, 1);
    EXPECT_TRUE(artifacts.hasArtifactBeenDiscoveredByAnyPlayer);
    EXPECT_EQ(player.GetStats().playerMiscStats.values[35], 1.0f);
    // Passing false takes back the one ownership that the discovery gave, from 1 to 0.
    artifacts.ChangeArtifactOwnership(0, false);
    EXPECT_EQ(subject.artifactOwnershipCount, 0);
    // An index of −1 names no player, so even a forced discovery fails.
    EXPECT_FALSE(artifacts.DiscoverArtifact(-1, true));
    // The record passes from artifacts through second to third, so the level checked on third has
    // survived two writes and two reads.
    PlanetArtifacts second{&planet, &planet.upgrade}, third{&planet, &planet.upgrade};
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { artifacts.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.artifactLevel, 2);
}

TEST(PointInfo, KeepsItsMatrixAndPositionExactly) {
    HeadlessGame game;
    Matrix33 m;
    // The entries run from 0.25 to 2.25 in quarters, and the position uses eighths. A float holds
    // such values exactly, so the comparisons need no tolerance and a loss in the saved form would
    // show.
    for (int i = 0; i < 9; ++i) m.m[i] = 0.25f * static_cast<float>(i + 1);
    PointInfo first(m, Vector3{1.5f, -2.25f, 3.125f}), second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.rot, m);
    EXPECT_EQ(third.pos, (Vector3{1.5f, -2.25f, 3.125f}));
}

}  // namespace
}  // namespace Zorv::Testing
