// The raids of a running game: the raided planet and its nearest pirate source found over the
// phase lanes (planets where the pirates saw a starbase avoided while others remain), and a
// raid that spawns pirate frigates through hyperspace and gives them to a started raid mission
// of the pirates, with the pirates' research bought first: the first levels of their list that
// their credits cover, each paid once, never past a subject's last level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/types/orders/missions.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/game_pirate_raid_launcher.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_economy.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Draws taken from the stream since the copy was made (takes one more from the stream).
int DrawsSince(RandomStream& stream, RandomStream copy) {
    const float next = stream.GetRandomFloat();
    for (int n = 0; n < 100; ++n) {
        if (copy.GetRandomFloat() == next) return n;
    }
    return -1;
}

// The sample research subject as a subject of the field without prerequisites or bool
// modifiers, of tier 0 without the lab rule (or of tier 2, working only with its labs), costing credits + level * perLevelCredits (and the metal and crystal given).
std::vector<std::pair<std::string, std::string>> ResearchEdits(const std::string& field, int levels, float credits,
                                                               float metal, float crystal, float perLevelCredits,
                                                               bool tierTwoLabs = false) {
    const auto number = [](float value) { return std::to_string(value); };
    if (tierTwoLabs) {
        std::vector<std::pair<std::string, std::string>> edits = ResearchEdits(field, levels, credits, metal, crystal,
                                                                                perLevelCredits);
        std::erase_if(edits, [](const auto& edit) { return edit.first == "Tier 2" || edit.first.starts_with("onlyWorks"); });
        return edits;
    }
    return {{"ResearchField \"Combat\"", "ResearchField \"" + field + "\""},
            {"\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n"
             "\t\tLevel 1\n",
             "\tNumResearchPrerequisites 0\n"},
            {"RequiredCompletedResearchSubjects 4", "RequiredCompletedResearchSubjects 0"},
            {"MinimumArtifactLevel -1", field == "Artifact" ? "MinimumArtifactLevel 0" : "MinimumArtifactLevel -1"},
            {"\tcredits 600.000000\n\tmetal 100.000000\n\tcrystal 50.000000",
             "\tcredits " + number(credits) + "\n\tmetal " + number(metal) + "\n\tcrystal " + number(crystal)},
            {"\tcredits 150.000000\n\tmetal 25.000000", "\tcredits " + number(perLevelCredits) + "\n\tmetal 0.000000"},
            {"Tier 2", "Tier 0"},
            {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"},
            {"MaxNumResearchLevels 3", "MaxNumResearchLevels " + std::to_string(levels)},
            {"researchBoolModifiers 3\nresearchModifier\n\tmodifierType \"UnlockPact\"\n\tallianceType \"ArmorPact\"\n"
             "\tpactUnlockEntityDefName \"ResearchSubjectPactArmor\"\nresearchModifier\n\tmodifierType "
             "\"ApplyBuffToShipsAfterHyperspace\"\n\tbuffToApply \"BuffArmorAfterJump\"\nresearchModifier\n\tmodifierType "
             "\"ResearchVictory\"\n",
             "researchBoolModifiers 0\n"}};
}

// Player 0 owns planet T (at 1000) and planet U (at 9000); the pirates (index 10) own A (at 0)
// and C (at 3000), each with a lane to T, and B (at 5000) with a lane to U. Every route is one
// lane long.
class GamePirateRaidLauncherTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        game.AddSampleDefinition("MissionRaidA", "MissionRaid.entity");
        // The pirates' research: 100 credits, 10 metal and 5 crystal and 50 credits more per
        // level; 200 credits flat; a pact and an unlock (never bought); an artifact; a
        // subject paid in metal alone.
        game.AddSampleDefinition("ResearchCombat", "ResearchSubject.entity", ResearchEdits("Combat", 3, 100, 10, 5, 50));
        game.AddSampleDefinition("ResearchDefense", "ResearchSubject.entity", ResearchEdits("Defense", 3, 200, 0, 0, 0));
        game.AddSampleDefinition("ResearchPact", "ResearchSubject.entity", ResearchEdits("PactBonus", 1, 10, 0, 0, 0));
        game.AddSampleDefinition("ResearchUnlock", "ResearchSubject.entity",
                                 ResearchEdits("ResearchUnlock", 1, 10, 0, 0, 0));
        game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity", ResearchEdits("Artifact", 1, 10, 0, 0, 0));
        game.AddSampleDefinition("ResearchMetal", "ResearchSubject.entity", ResearchEdits("Fleet", 2, 0, 40, 0, 0));
        game.AddSampleDefinition("ResearchLabbed", "ResearchSubject.entity",
                                 ResearchEdits("NonCombat", 3, 100, 0, 0, 0, true));
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        using Names = GameplayConstantsSystem::MiscEntityDefNames;
        for (int i = 0; i < Names::kCount; ++i) {
            const std::u16string key = Names::kKeys[i];
            if (key == u"formationDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"FormationA");
            if (key == u"missionRaidDefName") constants.miscEntityDefNames.names[i] = EntityDefName(u"MissionRaidA");
        }
        previous = g_GameplayConstants;
        g_GameplayConstants = &constants;

        PlayerSystem& players = game.GetPlayerSystem();
        pirate = game.Create("HeadlessPlayer");
        pirate->GetIPlayerPtr()->SetIndex(10);
        pirate->GetIPlayerPtr()->SetNPCType(NPCType::PirateRaider);
        players.npcPlayers.PushBack(pirate);
        players.allPlayers.Add(pirate);

        t = &Body(1000.0f, 0);
        a = &Body(0.0f, 10);
        b = &Body(5000.0f, 10);
        u = &Body(9000.0f, 0);
        c = &Body(3000.0f, 10);
        Lane(*a, *t);
        Lane(*c, *t);
        Lane(*b, *u);

        SpawnShipsRequiredEntity frigates;
        frigates.type.SetName(u"FrigateA");
        frigates.minCount = 2;
        frigates.maxCount = 2;
        // Every level: with all thresholds 0 the raid strength reaches the top one.
        for (SpawnShips& level : def.pirateRaidComposition) level.requiredShips.Add(frigates);
        def.minSupply = 100.0f;
        def.maxSupply = 100.0f;
        def.arrivalDelayTime = 10.0f;
        def.pirateQuestCooldownTime = 30.0f;
        def.maxNumUpgradesPerRaid = 1;
        for (int i = 0; i < 5; ++i) def.raidCost[i] = 100;
        raids().SetDef(&def);
        raids().StartUp();
        // Loading the sample frigate reports the definitions it names and this registry lacks.
        reports.Clear();
    }
    void TearDown() override {
        {
            // Releasing the sample frigates reports their undefined weapons again.
            ReportRecorder quiet;
            pirate->GetIPlayerPtr()->GetMissionManagement().RemoveAllMissions();
            PlayerResearch& research = pirate->GetIPlayerPtr()->GetResearch();
            for (int f = 0; f < PlayerResearch::kFieldCount; ++f) research.researchSubjectsQueuedForUpgrade[f].Clear();
            research.researchSubjects.Clear();
            raids().currentRaidMissions.Clear();
            for (Entity* player : {pirate, Normal(0)}) player->GetIPlayerPtr()->GetEntities().ownedPlanets.Clear();
            for (auto& body : bodies) body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(0);
            game.ReleaseAll();
        }
        raids().SetDef(nullptr);
        g_MeshSystem->ClearMock();
        g_GameplayConstants = previous;
        EXPECT_TRUE(reports.IsEmpty());
    }
    MotionTestEntity& Body(float x, int owner) {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        auto& body = *bodies.emplace_back(std::make_unique<MotionTestEntity>(900 + static_cast<int>(bodies.size()), parts));
        body.SetGalaxy(&game.GetGalaxy());
        body.PlaceAt(Vector3(x, 0.0f, 0.0f));
        body.ISpatial::radius = 400.0f;
        // A real well's exit radius (the definition's unset -1 would make every lane's travel
        // time negative).
        body.orbitBodyDefinition.hyperspaceExitRadius = 200.0f;
        body.orbitBody = std::make_unique<TestOrbitBody>(&body, &body.orbitBodyDefinition);
        body.playerOwnerIndex = owner;
        body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        Entity* player = owner == 10 ? pirate : Normal(owner);
        player->GetIPlayerPtr()->GetEntities().ownedPlanets.PushBack(&body);
        return body;
    }
    void Lane(Entity& from, Entity& to) {
        MotionParts parts;
        parts.connection = true;
        parts.child = parts.parent = false;
        auto& lane = *lanes.emplace_back(std::make_unique<MotionTestEntity>(800 + static_cast<int>(lanes.size()), parts));
        Connect(lane, from, to);
    }
    Entity* Normal(int i) { return game.GetPlayerSystem().normalPlayers[i]; }
    // A research subject of the pirates, appended to their research list, at the level.
    IResearchSubject& PirateSubject(const std::string& definition, int level = 0) {
        Entity* entity = game.Create(definition);
        EXPECT_NE(entity, nullptr) << definition;
        entity->GetIPlayerOwnedPtr()->playerOwnerIndex = 10;
        pirate->GetIPlayerPtr()->GetResearch().AddResearchSubject(entity);
        IResearchSubject& subject = *entity->GetIResearchSubjectPtr();
        subject.m_CurrentLevel = level;
        return subject;
    }
    PlayerEconomy& PirateEconomy() { return pirate->GetIPlayerPtr()->GetEconomy(); }
    float SpentOnResearch(int resource) {
        return pirate->GetIPlayerPtr()->GetResourceChangeTotals().perContext[resource]
                                                                         [ResourceChangeContext::LostToResearchSubjectPurchase];
    }
    auto& PirateQueue(int field) { return pirate->GetIPlayerPtr()->GetResearch().researchSubjectsQueuedForUpgrade[field]; }
    PirateRaidSystem& raids() { return game.GetGalaxy().m_pirateRaidSystem; }
    void PiratesSawStarBaseAt(Entity& planet) {
        PlayerOrbitBodyInfo* info = planet.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(pirate);
        ASSERT_NE(info, nullptr);
        info->lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::StarBase] = 1.0f;
    }

    HeadlessGame game;
    ReportRecorder reports;
    GameplayConstantsSystem constants;
    GameplayConstantsSystem* previous = nullptr;
    PirateRaidDef def;
    Entity* pirate = nullptr;
    MotionTestEntity* t = nullptr;
    MotionTestEntity* a = nullptr;
    MotionTestEntity* b = nullptr;
    MotionTestEntity* u = nullptr;
    MotionTestEntity* c = nullptr;
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
};

TEST_F(GamePirateRaidLauncherTest, TheNearestPirateSourceAndAPlanetWithoutASeenStarBaseAreChosen) {
    IPirateRaidLauncher& launcher = raids().GetLauncher();
    EXPECT_EQ(launcher.FindNearestPirateSource(t), a) << "A is nearer T than C";
    EXPECT_EQ(launcher.FindNearestPirateSource(u), b) << "only B reaches U";

    RandomStream& stream = g_Core->GetRandomStream(0);
    Entity* target = nullptr;
    Entity* source = nullptr;
    // Both planets qualify: one draw picks the pair.
    RandomStream copy = stream;
    const bool second = copy.GetRandomFloat() * 2.0f >= 1.0f;
    RandomStream before = stream;
    ASSERT_TRUE(launcher.ChooseRaidPlanets(Normal(0), target, source));
    EXPECT_EQ(DrawsSince(stream, before), 1);
    EXPECT_EQ(target, second ? u : t);
    EXPECT_EQ(source, second ? b : a);
    // A starbase seen at T leaves U, whatever the draw; seen at both, both count again.
    PiratesSawStarBaseAt(*t);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(launcher.ChooseRaidPlanets(Normal(0), target, source));
        EXPECT_EQ(target, u);
        EXPECT_EQ(source, b);
    }
    PiratesSawStarBaseAt(*u);
    copy = stream;
    const bool secondAgain = copy.GetRandomFloat() * 2.0f >= 1.0f;
    ASSERT_TRUE(launcher.ChooseRaidPlanets(Normal(0), target, source));
    EXPECT_EQ(target, secondAgain ? u : t);
    // A player without planets, or planets no pirate planet reaches: nothing, no draw.
    before = stream;
    EXPECT_FALSE(launcher.ChooseRaidPlanets(Normal(1), target, source));
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(DrawsSince(stream, before), 0);
}

TEST_F(GamePirateRaidLauncherTest, AQuestRaidSpawnsPirateShipsAndStartsTheirRaidMission) {
    ASSERT_EQ(raids().currentRaidMissions.Size(), 0);
    {
        // The sample frigate's weapons are not defined in this registry.
        ReportRecorder quiet;
        raids().LaunchPirateQuest(3, t, 150.0f);
    }
    ASSERT_EQ(raids().currentRaidMissions.Size(), 1);
    Entity* missionEntity = *raids().currentRaidMissions.Begin();
    IMission* mission = missionEntity->GetIMissionPtr();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetMissionType(), MissionType::Raid);
    EXPECT_EQ(mission->target, t);
    EXPECT_EQ(mission->playerOwnerIndex, 10);
    EXPECT_EQ(mission->sourcePlayerIndex, 3) << "the quest giver";
    EXPECT_FLOAT_EQ(mission->priority, 5.0f);
    IMissionRaid* raid = missionEntity->GetIMissionRaidPtr();
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->returnPlanet, a);
    EXPECT_TRUE(raid->isPirateQuest);
    EXPECT_TRUE(pirate->GetIPlayerPtr()->GetMissionManagement().GetMissions().Contains(missionEntity));
    // Two pirate frigates on their way through hyperspace, both on the roster.
    ASSERT_EQ(mission->roster.Size(), 2);
    for (Entity* ship : mission->roster) {
        EXPECT_EQ(ship->GetDef(), game.GetRegistry().GetEntityDefByName(EntityDefName(u"FrigateA")));
        EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(ship), 10);
        EXPECT_EQ(ship->GetIHyperspacePtr()->spawnType, HyperspaceSpawnType::PirateRaid);
    }
    EXPECT_TRUE(raids().IsDoingPirateQuest(3));
}

TEST_F(GamePirateRaidLauncherTest, ARaidOnTheCurrentTargetSpawnsShipsAndAMissionFromTheNearestSource) {
    raids().state = PirateRaidState::RaidImminent;
    raids().currentTargetPlayers.PushBack(Normal(0));
    PiratesSawStarBaseAt(*u);
    // LaunchRaids runs when the imminent raid's time has passed.
    raids().finishWaitingTime = -1.0f;
    game.GetGalaxy().GetGalaxySetup().gameOptions.arePiratesActive = true;
    // The target's alliance table reaches the pirates' index.
    Normal(0)->GetIPlayerPtr()->GetAlliance().SetPlayerCount(11);
    {
        // The sample frigate's weapons are not defined in this registry.
        ReportRecorder quiet;
        raids().Update(1.0f);
    }
    ASSERT_EQ(raids().currentRaidMissions.Size(), 1);
    Entity* missionEntity = *raids().currentRaidMissions.Begin();
    IMission* mission = missionEntity->GetIMissionPtr();
    EXPECT_EQ(mission->target, t);
    EXPECT_EQ(mission->sourcePlayerIndex, 10) << "the pirates' own raid";
    EXPECT_EQ(missionEntity->GetIMissionRaidPtr()->returnPlanet, a);
    EXPECT_FALSE(missionEntity->GetIMissionRaidPtr()->isPirateQuest);
    EXPECT_EQ(mission->roster.Size(), 2);
    EXPECT_EQ(raids().state, PirateRaidState::Waiting);
}

TEST_F(GamePirateRaidLauncherTest, ThePiratesBuyTheFirstAffordableLevelsOfTheirListOncePerSubject) {
    IResearchSubject& pact = PirateSubject("ResearchPact");
    IResearchSubject& combat = PirateSubject("ResearchCombat");
    IResearchSubject& unlock = PirateSubject("ResearchUnlock");
    IResearchSubject& relic = PirateSubject("ResearchRelic");
    IResearchSubject& defense = PirateSubject("ResearchDefense");
    IResearchSubject& metalOnly = PirateSubject("ResearchMetal");
    PlayerEconomy& economy = PirateEconomy();
    economy.credits = 1000.0f;
    economy.metal = 100.0f;
    economy.crystal = 100.0f;
    IPirateRaidLauncher& launcher = raids().GetLauncher();
    RandomStream& stream = g_Core->GetRandomStream(0);
    const RandomStream before = stream;

    // Two upgrades: the first two candidates in list order, one level each, each price paid
    // once under the research purchase.
    launcher.BuyPirateUpgrades(2);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 1);
    EXPECT_EQ(defense.GetQueuedLevels(UISimulationContext::Simulation), 1);
    EXPECT_EQ(metalOnly.GetQueuedLevels(UISimulationContext::Simulation), 0);
    for (IResearchSubject* never : {&pact, &unlock, &relic}) {
        EXPECT_EQ(never->GetQueuedLevels(UISimulationContext::Simulation), 0);
    }
    EXPECT_EQ(combat.m_CurrentLevel, 0) << "queued, not completed";
    EXPECT_FLOAT_EQ(economy.credits, 700.0f);
    EXPECT_FLOAT_EQ(economy.metal, 90.0f);
    EXPECT_FLOAT_EQ(economy.crystal, 95.0f);
    EXPECT_FLOAT_EQ(SpentOnResearch(Resource::Credits), 300.0f);
    EXPECT_FLOAT_EQ(SpentOnResearch(Resource::Metal), 10.0f);
    EXPECT_FLOAT_EQ(SpentOnResearch(Resource::Crystal), 5.0f);
    ASSERT_EQ(PirateQueue(ResearchField::Combat).Size(), 1);
    EXPECT_EQ(*PirateQueue(ResearchField::Combat).Begin(), combat.m_pThisEntity);
    ASSERT_EQ(PirateQueue(ResearchField::Defense).Size(), 1);
    EXPECT_EQ(*PirateQueue(ResearchField::Defense).Begin(), defense.m_pThisEntity);

    // The next raid prices each level after the queued ones: 150 for combat's second.
    launcher.BuyPirateUpgrades(2);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 2);
    EXPECT_EQ(defense.GetQueuedLevels(UISimulationContext::Simulation), 2);
    EXPECT_FLOAT_EQ(economy.credits, 350.0f);
    EXPECT_EQ(PirateQueue(ResearchField::Combat).Size(), 2) << "one entry per queued level";

    // Combat's third level (200) leaves 150, short of defense's 200: the second pass tries
    // defense again and buys nothing, though the subject after it costs no credits.
    launcher.BuyPirateUpgrades(2);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 3);
    EXPECT_EQ(defense.GetQueuedLevels(UISimulationContext::Simulation), 2);
    EXPECT_EQ(metalOnly.GetQueuedLevels(UISimulationContext::Simulation), 0);
    EXPECT_FLOAT_EQ(economy.credits, 150.0f);

    // Combat has all its levels queued and is no candidate now; defense is still too dear.
    launcher.BuyPirateUpgrades(2);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 3);
    EXPECT_EQ(defense.GetQueuedLevels(UISimulationContext::Simulation), 2);
    EXPECT_FLOAT_EQ(economy.credits, 150.0f);
    EXPECT_FLOAT_EQ(SpentOnResearch(Resource::Credits), 850.0f);

    // With credits again: defense's last level, then the metal subject, whose metal is never
    // tested (it costs more metal than the pirates hold).
    economy.credits = 1000.0f;
    economy.metal = 20.0f;
    launcher.BuyPirateUpgrades(2);
    EXPECT_EQ(defense.GetQueuedLevels(UISimulationContext::Simulation), 3);
    EXPECT_EQ(metalOnly.GetQueuedLevels(UISimulationContext::Simulation), 1);
    EXPECT_FLOAT_EQ(economy.credits, 800.0f);
    EXPECT_FLOAT_EQ(economy.metal, -20.0f);
    // A price without credits is bought even without credits.
    economy.credits = -5.0f;
    launcher.BuyPirateUpgrades(1);
    EXPECT_EQ(metalOnly.GetQueuedLevels(UISimulationContext::Simulation), 2);
    EXPECT_FLOAT_EQ(economy.credits, -5.0f);
    EXPECT_FLOAT_EQ(economy.metal, -60.0f);
    // Everything queued: nothing more to buy.
    launcher.BuyPirateUpgrades(3);
    EXPECT_FLOAT_EQ(economy.credits, -5.0f);
    EXPECT_FLOAT_EQ(economy.metal, -60.0f);
    EXPECT_EQ(DrawsSince(stream, before), 0) << "buying research draws nothing";
}

TEST_F(GamePirateRaidLauncherTest, FiveEligibleSubjectsBeyondTheCandidatesEarnOneMoreUpgrade) {
    struct Case {
        const char* name;
        bool holdsRelic;
        int bought;
    };
    // Three subjects at their maximum and one with its last level queued, pact and unlock
    // subjects (which never count), and the relic: held it is eligible and complete.
    const Case cases[] = {{"four beyond the candidates", false, 1}, {"five beyond the candidates", true, 2}};
    PlayerResearch& research = pirate->GetIPlayerPtr()->GetResearch();
    for (const Case& c : cases) {
        research.researchSubjects.Clear();
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) research.researchSubjectsQueuedForUpgrade[f].Clear();
        for (int i = 0; i < 3; ++i) PirateSubject("ResearchCombat", 3);
        PirateSubject("ResearchCombat", 2).m_QueuedLevels = 1;
        PirateSubject("ResearchPact");
        PirateSubject("ResearchUnlock");
        IResearchSubject& relic = PirateSubject("ResearchRelic");
        if (c.holdsRelic) relic.ChangeArtifactOwnershipCount(true);
        std::vector<IResearchSubject*> candidates;
        for (int i = 0; i < 3; ++i) candidates.push_back(&PirateSubject("ResearchDefense"));
        PirateEconomy().credits = 10000.0f;
        raids().GetLauncher().BuyPirateUpgrades(1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(candidates[i]->GetQueuedLevels(UISimulationContext::Simulation), i < c.bought ? 1 : 0)
                << c.name << ", candidate " << i;
        }
        EXPECT_FLOAT_EQ(PirateEconomy().credits, 10000.0f - 200.0f * static_cast<float>(c.bought)) << c.name;
    }
}

TEST_F(GamePirateRaidLauncherTest, ASubjectThatLacksItsLabsIsNeverBoughtBeyondItsLevels) {
    // The pirates lack the labs of tier 2, so both subjects count as level 0: the complete one
    // is no candidate at all, the one at level 1 takes two more levels and no third.
    IResearchSubject& complete = PirateSubject("ResearchLabbed", 3);
    IResearchSubject& started = PirateSubject("ResearchLabbed", 1);
    ASSERT_EQ(complete.GetEffectiveLevel(true), 0);
    PirateEconomy().credits = 10000.0f;
    for (int raid = 0; raid < 4; ++raid) raids().GetLauncher().BuyPirateUpgrades(2);
    EXPECT_EQ(complete.GetQueuedLevels(UISimulationContext::Simulation), 0);
    EXPECT_EQ(started.GetQueuedLevels(UISimulationContext::Simulation), 2);
    // The prices count from the level the lab rule leaves: levels 0 and 1 at 100 each.
    EXPECT_FLOAT_EQ(PirateEconomy().credits, 9800.0f);
}

TEST_F(GamePirateRaidLauncherTest, NothingIsBoughtWhileTheRaidsAreInactiveOrWithoutPirates) {
    IResearchSubject& combat = PirateSubject("ResearchCombat");
    PirateEconomy().credits = 1000.0f;
    raids().state = PirateRaidState::Inactive;
    raids().GetLauncher().BuyPirateUpgrades(2);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 0);
    raids().state = PirateRaidState::Waiting;
    PlayerSystem& players = game.GetPlayerSystem();
    players.npcPlayers.Clear();
    raids().GetLauncher().BuyPirateUpgrades(2);
    players.npcPlayers.PushBack(pirate);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 0);
    EXPECT_FLOAT_EQ(PirateEconomy().credits, 1000.0f);
    // No upgrades asked: none bought.
    raids().GetLauncher().BuyPirateUpgrades(0);
    EXPECT_EQ(combat.GetQueuedLevels(UISimulationContext::Simulation), 0);
}

}  // namespace
}  // namespace Zorv::Testing
