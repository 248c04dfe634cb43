// Pirate raids: targets by bounty (ties in slot order, the first target keeping its place, a
// shuffle without bounties, more targets with the outlaw content), raid strength and levels,
// the waiting times, quests and their cool-downs, the saved form and the checksum.
#include <gtest/gtest.h>

#include "game/session/game.h"

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/player/game_event_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "engine/sound/music_system.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Stands in for the map when a raid is launched: it gives back the planets a test has set and
// records what the raid system asked for. The constructor registers it and the destructor sets the
// launcher to null instead of an earlier one, so a test should hold one at a time and keep it
// alive through its calls to Update.
class RecordingLauncher : public IPirateRaidLauncher {
public:
    RecordingLauncher() { PirateRaidSystem::SetLauncher(this); }
    ~RecordingLauncher() { PirateRaidSystem::SetLauncher(nullptr); }
    // The player is recorded before success is known, so a choice that fails for lack of a planet
    // still shows in chosenFor.
    bool ChooseRaidPlanets(Entity* targetPlayer, Entity*& targetPlanet, Entity*& sourcePlanet) override {
        chosenFor.push_back(targetPlayer);
        targetPlanet = target;
        sourcePlanet = source;
        return target != nullptr && source != nullptr;
    }
    Entity* FindNearestPirateSource(Entity*) override { return source; }
    // The points arrive here already worked out from strength and level, which makes them the
    // place to check that arithmetic. Null is returned because no raid entity is made.
    Entity* LaunchRaid(const SpawnShips&, Entity*, Entity*, float minPoints, float maxPoints, bool quest,
                       int sourcePlayer) override {
        launches.push_back({minPoints, maxPoints, quest, sourcePlayer});
        return nullptr;
    }
    void BuyPirateUpgrades(int) override { ++upgradePasses; }
    struct Launch {
        float minPoints, maxPoints;
        bool quest;
        int sourcePlayer;
    };
    Entity* target = nullptr;
    // Left null, this stands for a galaxy in which no pirate planet has a route to the target.
    Entity* source = nullptr;
    std::vector<Entity*> chosenFor;
    std::vector<Launch> launches;
    int upgradePasses = 0;
};

// Sets up three normal players in slots 0 to 2 and one pirate player with a planet, with round
// numbers in the raid definition so that times and costs can be followed by hand. Game time runs
// at 100 ticks a second: tick 10000 is 100 seconds.
class PirateRaidTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerA");
        game.LoadRegistry();
        def.minSupply = 10.0f;
        def.maxSupply = 50.0f;
        def.firstWarningTime = 100.0f;
        def.normalWarningTime = 200.0f;
        // Equal limits fix the time between warning and raid at 20 seconds, whatever the random
        // stream gives.
        def.minSendRaidTime = 20.0f;
        def.maxSendRaidTime = 20.0f;
        def.pirateQuestCooldownTime = 30.0f;
        // The five levels cost 100, 200, 300, 400 and 500.
        for (int i = 0; i < 5; ++i) def.raidCost[i] = 100 * (i + 1);
        raids().SetDef(&def);
        AddPlayers(3);
        pirate = game.Create("PlayerA");
        // Index 10 lies just past the ten normal slots, 0 to 9, so the pirate never collides with
        // a player that AddPlayers makes.
        pirate->GetIPlayerPtr()->SetIndex(10);
        pirate->GetIPlayerPtr()->SetNPCType(NPCType::PirateRaider);
        // The raid system goes inactive when the pirates own no planet, so the tests of its states
        // depend on this entry.
        pirate->GetIPlayerPtr()->GetEntities().ownedPlanets.PushBack(&pirateBase);
        PlayerSystem& players = game.GetPlayerSystem();
        players.npcPlayers.PushBack(pirate);
        players.allPlayers.Add(pirate);
        game.SetGameTick(0);
        // Starting comes last because the first wait is reckoned from the definition and the game
        // time: 0 plus firstWarningTime gives 100.
        raids().StartUp();
    }
    // The game's systems hold plain pointers to def and pirateBase, which are members of this
    // class and are destroyed before the inherited game. Each list that a test or SetUp filled is
    // therefore emptied here first.
    void TearDown() override {
        raids().SetDef(nullptr);
        raids().currentTargetPlayers.Clear();
        PlayerSystem& players = game.GetPlayerSystem();
        pirate->GetIPlayerPtr()->GetEntities().ownedPlanets.Clear();
        players.npcPlayers.Clear();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    // Takes the total wanted, not the number to add: with three players present, AddPlayers(4)
    // makes only slot 3 and AddPlayers(3) makes nothing.
    void AddPlayers(int count) {
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = playerCount; i < count; ++i) {
            Entity* entity = game.Create("PlayerA");
            entity->GetIPlayerPtr()->SetIndex(i);
            // Eleven places cover indexes 0 to 10, so that a player can have a relation with the
            // pirate at index 10.
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(11);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
            // A slot must be in use for its player to be raided; an Available slot rules the
            // player out.
            players.playerSetup.slots[i].status = PlayerSetupSlotStatus::AI;
        }
        playerCount = std::max(playerCount, count);
    }
    PirateRaidSystem& raids() { return game.GetGalaxy().m_pirateRaidSystem; }
    Entity* Player(int i) { return game.GetPlayerSystem().normalPlayers[i]; }
    // Copies the list in order, so that a comparison checks the sequence of the targets as well as
    // who they are.
    std::vector<Entity*> Targets() {
        std::vector<Entity*> out;
        for (Entity* e : raids().currentTargetPlayers) out.push_back(e);
        return out;
    }
    // Writes the bounty straight into the player system. Unlike IncreaseBounty this does not
    // retarget the pirates, so a test must call UpdateTargets or Update afterwards.
    void Bounty(int i, float amount) { game.GetPlayerSystem().triggerBounties[i] = amount; }

    PirateRaidDef def;
    Entity* pirate = nullptr;
    Entity pirateBase;
    // How many slots are filled so far; AddPlayers continues from here.
    int playerCount = 0;
};

TEST_F(PirateRaidTest, TheHighestBountyIsTheTargetTiesInSlotOrderAndTheFirstKeepsItsPlace) {
    Bounty(1, 50.0f);
    Bounty(2, 50.0f);
    raids().UpdateTargets();
    EXPECT_EQ(Targets(), std::vector<Entity*>{Player(1)});
    // A first target whose bounty equals the highest keeps its place without a rebuild.
    raids().currentTargetPlayers.Clear();
    // Player 2 is tied with player 1 at 50 and comes later in slot order, so a rebuild would put
    // player 1 here. Finding player 2 afterwards shows that the list was left alone.
    raids().currentTargetPlayers.PushBack(Player(2));
    // This is a copy of the stream, not a reference. At the end both give one number, and the two
    // agree only if neither UpdateTargets call in between drew from the shared stream.
    RandomStream before = g_Core->GetRandomStream(0);
    raids().UpdateTargets();
    EXPECT_EQ(Targets(), std::vector<Entity*>{Player(2)});
    // A higher bounty elsewhere takes over.
    Bounty(0, 80.0f);
    raids().UpdateTargets();
    EXPECT_EQ(Targets(), std::vector<Entity*>{Player(0)});
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), before.GetRandomFloat()) << "no draw";
}

TEST_F(PirateRaidTest, WithoutBountiesTheCandidatesAreShuffledOneDrawEach) {
    // The copy is moved on by three draws, one for each candidate, and must then agree with the
    // shared stream. Which player was picked depends on those draws, so only the number of targets
    // is checked.
    RandomStream expected = g_Core->GetRandomStream(0);
    raids().UpdateTargets();
    ASSERT_EQ(raids().currentTargetPlayers.Size(), 1);
    for (int i = 0; i < 3; ++i) expected.GetRandomFloat();
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat());
    // With a current target and no bounties nothing changes.
    Entity* first = Targets()[0];
    // A second shuffle could pick someone else, so the pirates would change their minds at each
    // pass if the current target were not kept.
    raids().UpdateTargets();
    EXPECT_EQ(Targets(), std::vector<Entity*>{first});
}

TEST_F(PirateRaidTest, TheOutlawContentRaidsTheSquareRootOfTheCandidates) {
    game.GetGalaxy().GetGalaxySetup().gameOptions.driftmarchDLCEnabled = true;
    struct Case {
        int players, targets;
    };
    // The root is rounded down: 8 players give 2.83 and so 2 targets, 10 give 3.16 and so 3. The
    // cases must rise in size because AddPlayers never removes a player.
    for (const Case& c : {Case{3, 1}, Case{4, 2}, Case{8, 2}, Case{9, 3}, Case{10, 3}}) {
        AddPlayers(c.players);
        Bounty(0, 1.0f + static_cast<float>(c.players));
        // Emptying the list makes each case build its targets afresh instead of keeping those of
        // the smaller case before it.
        raids().currentTargetPlayers.Clear();
        raids().UpdateTargets();
        EXPECT_EQ(raids().currentTargetPlayers.Size(), c.targets) << c.players;
    }
    // TearDown does not touch this option, so the test puts it back itself.
    game.GetGalaxy().GetGalaxySetup().gameOptions.driftmarchDLCEnabled = false;
}

TEST_F(PirateRaidTest, DefeatedOrPeacefulPlayersAreNoTargets) {
    Player(0)->GetIPlayerPtr()->SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // The cease-fire is with index 10, the pirate; it is this relation that spares player 1.
    Player(1)->GetIPlayerPtr()->GetAlliance().ChangeAlliance(10, AllianceType::CeaseFire, true);
    EXPECT_FALSE(raids().CanBeRaidTarget(Player(0)));
    EXPECT_FALSE(raids().CanBeRaidTarget(Player(1)));
    EXPECT_TRUE(raids().CanBeRaidTarget(Player(2)));
    EXPECT_FALSE(raids().CanBeRaidTarget(nullptr));
    // Player 2 was a valid target a moment ago, so the slot's status alone makes the difference.
    game.GetPlayerSystem().playerSetup.slots[2].status = PlayerSetupSlotStatus::Available;
    EXPECT_FALSE(raids().CanBeRaidTarget(Player(2)));
}

TEST_F(PirateRaidTest, StrengthLevelsStopAtTheFirstThresholdAboveTheTotal) {
    // The thresholds are out of order on purpose. A total of 0.5 passes 0.1 and stops at 0.6,
    // giving level 0, although 0.3 further on is also below it; a search for the highest threshold
    // passed would give 2.
    const float thresholds[] = {0.1f, 0.6f, 0.3f, 0.9f, 1.0f};
    for (int i = 0; i < 5; ++i) def.raidStrengthThreshold[i] = thresholds[i];
    PirateRaidStrength strength;
    strength.bountyPart = 0.5f;
    EXPECT_EQ(raids().GetRaidStrengthLevel(strength), 0);
    strength.bountyPart = 0.05f;
    // A total below even the first threshold still gives level 0, never a negative level.
    EXPECT_EQ(raids().GetRaidStrengthLevel(strength), 0);
    // 0.7 passes 0.1, 0.6 and 0.3, then stops at 0.9.
    strength.bountyPart = 0.7f;
    EXPECT_EQ(raids().GetRaidStrengthLevel(strength), 2);
    // A sum above 1 is scaled to 1: the supply is the largest.
    def.strengthPerOwnedPlanet = 1.0f;
    def.strengthPerBounty = 0.01f;
    // Three planets at 1.0 each make 3, and a bounty of 300 at 0.01 makes another 3. The sum of 6
    // is scaled down to 1, which leaves 0.5 for each part.
    for (int i = 0; i < 3; ++i) Player(i)->GetIPlayerPtr()->GetEntities().ownedPlanets.PushBack(&pirateBase);
    Bounty(0, 300.0f);
    raids().GetRaidStrength(strength);
    EXPECT_FLOAT_EQ(strength.GetTotal(), 1.0f);
    EXPECT_FLOAT_EQ(strength.ownedPlanetsPart, 0.5f);
    RecordingLauncher launcher;
    Entity planet;
    launcher.target = &planet;
    launcher.source = &pirateBase;
    // The payment covers even the dearest level at 500, and with the strength at its full 1 both
    // point limits come out at maxSupply, 50.
    raids().LaunchPirateQuest(1, &planet, 1e6f);
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_FLOAT_EQ(launcher.launches[0].maxPoints, 50.0f);
    EXPECT_FLOAT_EQ(launcher.launches[0].minPoints, 50.0f);
    EXPECT_TRUE(launcher.launches[0].quest);
    // A quest raid carries the index of the player who paid for it, while a raid of the pirates'
    // own carries the pirate's index, 10.
    EXPECT_EQ(launcher.launches[0].sourcePlayer, 1);
    // These lists hold pointers to pirateBase too, and TearDown empties only the pirate's own
    // list.
    for (int i = 0; i < 3; ++i) Player(i)->GetIPlayerPtr()->GetEntities().ownedPlanets.Clear();
}

TEST_F(PirateRaidTest, TheWaitEndsOnlyAfterItsTimeAndTheRaidFollowsItsWarning) {
    RecordingGameEvents events;
    RecordingLauncher launcher;
    Entity planet;
    launcher.target = &planet;
    launcher.source = &pirateBase;
    Bounty(1, 10.0f);
    ASSERT_EQ(raids().state, PirateRaidState::Waiting);
    ASSERT_FLOAT_EQ(raids().finishWaitingTime, 100.0f);
    // Tick 10000 is exactly 100 seconds, the finish time itself; the comparison is strict, so the
    // wait goes on.
    game.SetGameTick(10000);
    raids().Update(1.0f);
    EXPECT_EQ(raids().state, PirateRaidState::Waiting) << "a finish time equal to the game time does not trigger";
    game.SetGameTick(10100);
    raids().Update(1.0f);
    EXPECT_EQ(raids().state, PirateRaidState::RaidImminent);
    // The warning came at 101 seconds and the raid follows 20 later. The time counts from the pass
    // that noticed the end of the wait, not from the planned 100.
    EXPECT_FLOAT_EQ(raids().finishWaitingTime, 121.0f);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"PirateRaidImminent"});
    game.SetGameTick(12200);
    raids().Update(1.0f);
    EXPECT_EQ(raids().state, PirateRaidState::Waiting);
    // Again reckoned from the pass at 122 seconds, now with normalWarningTime; firstWarningTime
    // serves only the first wait.
    EXPECT_FLOAT_EQ(raids().finishWaitingTime, 122.0f + 200.0f);
    EXPECT_EQ(launcher.chosenFor, std::vector<Entity*>{Player(1)});
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_FALSE(launcher.launches[0].quest);
    EXPECT_EQ(launcher.launches[0].sourcePlayer, 10);
    EXPECT_EQ(launcher.upgradePasses, 1);
    EXPECT_EQ(events.Names().back(), u"PirateRaidLaunched");
    // The launch empties the list, so the next warning has to choose its targets anew.
    EXPECT_TRUE(raids().currentTargetPlayers.IsEmpty());
    EXPECT_EQ(Player(1)->GetIPlayerPtr()->GetStats().playerMiscStats.values[PirateRaidSystem::kChosenAsPirateAttackTarget],
              1.0f);
    // Without pirate planets the system falls to inactive for good.
    pirate->GetIPlayerPtr()->GetEntities().ownedPlanets.Clear();
    raids().Update(1.0f);
    EXPECT_EQ(raids().state, PirateRaidState::Inactive);
    // Giving the planet back does not wake the system: Inactive is not left by Update.
    pirate->GetIPlayerPtr()->GetEntities().ownedPlanets.PushBack(&pirateBase);
    raids().Update(1.0f);
    EXPECT_EQ(raids().state, PirateRaidState::Inactive);
}

TEST_F(PirateRaidTest, TheNoticesCarryTheirTitleTheirDetailsAndOpenThePirateWindow) {
    RecordingGameEvents events;
    RecordingLauncher launcher;
    Entity planet;
    launcher.target = &planet;
    launcher.source = &pirateBase;
    // The name goes into the notice's text when the event is sent, so it has to be set before the
    // first Update.
    Player(1)->GetIPlayerPtr()->name = u"Vyre";
    Bounty(1, 10.0f);
    game.SetGameTick(10100);
    raids().Update(1.0f);
    game.SetGameTick(12200);
    raids().Update(1.0f);
    ASSERT_EQ(events.events.size(), 2u);
    struct Expected {
        const char16_t* name;
        const char16_t* title;
        const char16_t* details;
        // The warning puts each name in brackets because it can list several targets; the launch
        // notice names its one target plainly.
        const char16_t* value;
    };
    const Expected expected[] = {
        {u"PirateRaidImminent", u"IDS_GAMEMESSAGE_PIRATERAIDIMMINENT", u"IDS_GAMEMESSAGE_PIRATERAIDIMMINENT_DETAILS",
         u"[Vyre]"},
        {u"PirateRaidLaunched", u"IDS_GAMEMESSAGE_PIRATERAIDLAUNCHED", u"IDS_GAMEMESSAGE_PIRATERAIDLAUNCHED_DETAILS",
         u"Vyre"},
    };
    for (size_t i = 0; i < 2; ++i) {
        const RecordingGameEvents::Event& event = events.events[i];
        // Narrows the name character by character, which works because event names are plain
        // ASCII.
        SCOPED_TRACE(std::string(event.name.begin(), event.name.end()));
        EXPECT_EQ(event.name, expected[i].name);
        EXPECT_EQ(event.textStringId, expected[i].title);
        EXPECT_TRUE(event.arguments.empty());
        EXPECT_EQ(event.detailsStringId, expected[i].details);
        EXPECT_EQ(event.detailsArguments, std::vector<std::u16string>{expected[i].value});
        EXPECT_EQ(event.focusEntity, nullptr);
        EXPECT_EQ(event.focusActionType, GameEventFocusActionType::OpenPirateWindow);
        EXPECT_EQ(event.focusPlayerIndex, -1);
    }
}

// The raid's warning starts every player's bounty count since the last notice again, but only
// while a game runs.
class PirateRaidNoticeCountTest : public PirateRaidTest, public testing::WithParamInterface<bool> {};

TEST_P(PirateRaidNoticeCountTest, TheWarningStartsTheBountySinceTheNoticeAgainOnlyInARunningGame) {
    const bool running = GetParam();
    // The flag belongs to the global game object, so its old value is kept and put back before the
    // first ASSERT, which could otherwise leave the test early with the flag changed.
    const bool created = TheGame()->m_IsGameCreated;
    TheGame()->m_IsGameCreated = running;
    RecordingGameEvents events;
    RecordingLauncher launcher;
    Bounty(1, 10.0f);
    game.SetGameTick(10000);
    // At exactly 100 seconds no warning is due yet. The counts are set to 5 only after this pass,
    // so a change can come only from the pass that gives the warning.
    raids().Update(1.0f);
    for (int i = 0; i < 3; ++i) Player(i)->GetIPlayerPtr()->GetEconomy().bountyIncreaseSinceNotice = 5.0f;
    game.SetGameTick(10100);
    raids().Update(1.0f);
    TheGame()->m_IsGameCreated = created;
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PirateRaidImminent"});
    // All three players are checked, though only player 1 is a target: the reset is not limited to
    // the raided player.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Player(i)->GetIPlayerPtr()->GetEconomy().bountyIncreaseSinceNotice, running ? 0.0f : 5.0f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(RunningOrNot, PirateRaidNoticeCountTest, testing::Bool());

// The music host of the test: only the pirates have announcement themes.
class PirateThemes : public MusicSystem::Host {
public:
    int GetActivePlayerIndex() override { return 0; }
    // Notes each index asked for, even those it has no themes for, so that a test sees whose music
    // was requested.
    const MusicThemeLists* GetPlayerThemes(int playerIndex) override {
        asked.push_back(playerIndex);
        return playerIndex == 10 ? &lists : nullptr;
    }
    float GetCameraZoomDistance() override { return 0.0f; }
    const Char* GetPlaceName(const Entity*) override { return nullptr; }
    bool ShowValidMusicTracks() override { return false; }

    SoundIDVector themes;
    // Holds only a pointer to themes, so both live in the same host and the test links them after
    // filling themes.
    MusicThemeLists lists;
    std::vector<int> asked;
};

TEST_F(PirateRaidTest, TheRaidsWarningPlaysThePiratesAnnouncementMusic) {
    MusicSystem music;
    // The global music system is replaced by a local one for the length of the test and put back
    // at the end.
    MusicSystem* const installed = g_MusicSystem;
    g_MusicSystem = &music;
    PirateThemes host;
    host.themes.Add(SoundID(u"PIRATE_ANNOUNCE"));
    host.lists.announcementThemes = &host.themes;
    music.SetHost(&host);
    music.SetCurrentContext(music.CreateContext(nullptr));
    music.allowMusic = true;
    RecordingGameEvents events;
    RecordingLauncher launcher;
    Bounty(1, 10.0f);
    game.SetGameTick(10000);
    raids().Update(1.0f);
    EXPECT_TRUE(host.asked.empty()) << "no warning yet";
    game.SetGameTick(10100);
    raids().Update(1.0f);
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PirateRaidImminent"});
    // Exactly one request, and for the pirate's index 10 rather than the active player 0.
    EXPECT_EQ(host.asked, std::vector<int>{10});
    EXPECT_EQ(std::u16string(music.GetAnnouncementName()), u"PIRATE_ANNOUNCE");
    // The host is declared after music and so is destroyed before it; the link is cut while both
    // still exist.
    music.SetHost(nullptr);
    music.ClearContexts();
    g_MusicSystem = installed;
}

TEST_F(PirateRaidTest, TheImminentNoticeNamesEveryTargetInBrackets) {
    game.GetGalaxy().GetGalaxySetup().gameOptions.driftmarchDLCEnabled = true;
    AddPlayers(4);
    const char16_t* names[] = {u"Ash", u"Birch", u"Cedar", u"Dun"};
    for (int i = 0; i < 4; ++i) {
        Player(i)->GetIPlayerPtr()->name = names[i];
        // The bounties fall from 100 through 90 and 80 to 70, so the order of the names in the
        // notice is settled without ties or draws.
        Bounty(i, 100.0f - 10.0f * static_cast<float>(i));
    }
    RecordingGameEvents events;
    game.SetGameTick(10100);
    raids().Update(1.0f);
    ASSERT_EQ(events.events.size(), 1u);
    // The square root of four candidates: the two highest bounties, in order.
    EXPECT_EQ(events.events[0].detailsArguments, std::vector<std::u16string>{u"[Ash][Birch]"});
    game.GetGalaxy().GetGalaxySetup().gameOptions.driftmarchDLCEnabled = false;
}

TEST_F(PirateRaidTest, ABountyPlacedOrCollectedRetargetsThePiratesAtOnce) {
    Bounty(1, 10.0f);
    raids().UpdateTargets();
    ASSERT_EQ(Targets(), std::vector<Entity*>{Player(1)});
    // Player 0 puts a larger bounty on player 2: no pass of the system is needed.
    IPlayer& payer = *Player(0)->GetIPlayerPtr();
    // The result is the amount added. The new 50 on player 2 beats the 10 on player 1, and the
    // targets change inside this call.
    EXPECT_FLOAT_EQ(payer.GetEconomy().IncreaseBounty(2, 50.0f, false), 50.0f);
    EXPECT_EQ(Targets(), std::vector<Entity*>{Player(2)});
    // Nothing added, nothing changed.
    payer.GetEconomy().IncreaseBounty(1, 0.0f, false);
    EXPECT_EQ(Targets(), std::vector<Entity*>{Player(2)});

    // Player 1 collects it all for a kill: the bounty on 2 is gone, and so is its lead.
    Player(2)->GetIPlayerPtr()->name = u"Ostra";
    // Created only now, so it holds the events of the award and none from the bounties placed
    // above.
    RecordingGameEvents events;
    // Player 1 takes the full 50 that lay on player 2. With that at zero, the 10 on player 1
    // itself is the highest bounty left, so the collector becomes the target.
    game.GetPlayerSystem().AwardBounty(1, 2, u"Vigilant", 50.0f);
    EXPECT_EQ(Targets(), std::vector<Entity*>{Player(1)});
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"BountyAllDepleted"});
    EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{u"Ostra"});
    EXPECT_EQ(events.events[0].focusActionType, GameEventFocusActionType::OpenPirateWindow);
    EXPECT_EQ(events.events[0].focusPlayerIndex, -1);
}

TEST_F(PirateRaidTest, QuestsNeedTheirCostAndCoolDownEvenWithoutARoute) {
    RecordingLauncher launcher;
    Entity planet;
    // One short of the cheapest raid at 100: the quest is refused and no cool-down starts.
    raids().LaunchPirateQuest(2, &planet, 99.0f);
    EXPECT_FALSE(raids().IsDoingPirateQuest(2));
    EXPECT_EQ(raids().GetAffordableRaidLevel(99.0f), -1);
    // Levels run from 0 to 4; one past the end costs 0 instead of reading beyond the table.
    EXPECT_EQ(raids().GetRaidCost(5), 0.0f);
    EXPECT_EQ(raids().GetMinimumRaidCost(), 100.0f);
    // No pirate planet reaches it: nothing launched, the cool-down still runs.
    raids().LaunchPirateQuest(2, &planet, 150.0f);
    EXPECT_TRUE(raids().IsDoingPirateQuest(2));
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(raids().perPlayerQuestInfo[2].pirateQuestTime, 30.0f);
    // The cool-down counts the seconds passed to Update, 30 times 1.0. The game tick stays at 0,
    // so no ordinary raid gets in the way.
    for (int i = 0; i < 30; ++i) raids().Update(1.0f);
    EXPECT_FALSE(raids().IsDoingPirateQuest(2));
    ReportRecorder reports;
    // Quest entries exist for indexes 0 to 9, so 12 is reported by an assert and not used.
    raids().LaunchPirateQuest(12, &planet, 150.0f);
    EXPECT_EQ(reports.CountAsserts(u"perPlayerQuestInfo.IsIndexValid(questGiverIndex)"), 1);
}

TEST_F(PirateRaidTest, TheSavedFormRoundTripsAndAnOldSaveNamesOneTarget) {
    raids().currentTargetPlayers.PushBack(Player(2));
    raids().perPlayerQuestInfo[4].isDoingPirateQuest = true;
    raids().perPlayerQuestInfo[4].pirateQuestTime = 12.5f;
    Galaxy second, third;
    // Saves and loads twice through separate galaxies, so that a field lost in reading shows up as
    // a difference in the next written form.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { raids().WriteContents(a); },
                                      [&](Archive& a) { second.m_pirateRaidSystem.ReadContents(a); },
                                      [&](Archive& a) { second.m_pirateRaidSystem.WriteContents(a); },
                                      [&](Archive& a) { third.m_pirateRaidSystem.ReadContents(a); },
                                      [&](Archive& a) { third.m_pirateRaidSystem.WriteContents(a); }));
    EXPECT_EQ(third.m_pirateRaidSystem.perPlayerQuestInfo.size(), 10u);
    EXPECT_EQ(third.m_pirateRaidSystem.currentTargetPlayers.Size(), 1);
    third.m_pirateRaidSystem.currentTargetPlayers.Clear();
    second.m_pirateRaidSystem.currentTargetPlayers.Clear();
    const uint32_t sum = raids().ComputeCheckSum();
    raids().perPlayerQuestInfo[4].isDoingPirateQuest = false;
    // The quest flag goes into the sum as 1, so clearing it lowers the sum by exactly that.
    EXPECT_EQ(raids().ComputeCheckSum(), sum - 1u);

    // Version 38: one "currentTargetPlayer"; -1 is none.
    const std::string old =
        "TXT\nstate 1\nfinishWaitingTime 5\ntotalWaitingTime 5\ncurrentTargetPlayer -1\ncurrentRaidMissions 0\n"
        "perPlayerQuestInfoCount 0\n";
    g_SaveGameVersion = 38;
    PirateRaidSystem read(&game.GetGalaxy());
    // A target is put in beforehand to show that reading -1 empties the list instead of merely
    // adding nothing.
    read.currentTargetPlayers.PushBack(Player(0));
    game.ReadRecord(old, [&](Archive& a) { read.ReadContents(a); });
    // The version is global, so it is put back before the next record is read in the current form.
    g_SaveGameVersion = -1;
    EXPECT_TRUE(read.currentTargetPlayers.IsEmpty());
    EXPECT_EQ(read.finishWaitingTime, 5.0f);
    // A count the file cannot hold is refused.
    ReportRecorder reports;
    // The record announces a hundred million quest entries and then ends. The count must be
    // checked before the vector is sized by it; the read leaves the vector empty and reports an
    // error.
    const std::string hostile =
        "TXT\nstate 1\nfinishWaitingTime 5\ntotalWaitingTime 5\ncurrentTargetPlayers 0\ncurrentRaidMissions 0\n"
        "perPlayerQuestInfoCount 100000000\n";
    game.ReadRecord(hostile, [&](Archive& a) { read.ReadContents(a); });
    EXPECT_TRUE(read.perPlayerQuestInfo.empty());
    EXPECT_FALSE(reports.Errors().empty());
}

}  // namespace
}  // namespace Zorv::Testing
