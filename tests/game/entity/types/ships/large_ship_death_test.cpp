// The death of capital ships and titans by their explosion: one draw from the simulation stream
// when a ship is built with a non-empty explosion group, none otherwise; the dying passes run
// the explosion and release the ship when it has played, at once without death effects, and
// at once when there is no explosion to play.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/ai/player_diplomacy_ai.h"
#include "engine/string/string_system.h"
#include "game/player/player_entities.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/entity/support/entity_display_name.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/target_test_entity.h"
#include "large_ship_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Builds the text of one explosion definition. The invisibility time is fixed at 1.5, below the
// play times 2 and 3 used here, so a ship's mesh vanishes before its explosion ends.
std::string ExplosionDefinition(float totalPlayTime) {
    return "\texplosionEffectDef\n\t\ttotalPlayTime " + std::to_string(totalPlayTime) +
           "\n\t\tmakeMeshInvisibleTime 1.5\n\t\tsubExplosionCount 0\n";
}

// Runs the ships against explosion groups of known size and length: the fixture writes its own
// data file, loads it into its own system and puts that system behind the global pointer for the
// length of a test.
class LargeShipDeath : public Testing::LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        // Both extra types have nothing to play, but by different routes: this one names a group
        // that exists and holds no definitions, the next one names no group at all.
        game.AddSampleDefinition("CapitalShipEmptyBoom", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""},
                                  {"ExplosionName \"CapitalExplosion\"", "ExplosionName \"Empty\""}});
        game.AddSampleDefinition("CapitalShipNoBoom", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""},
                                  {"ExplosionName \"CapitalExplosion\"", "ExplosionName \"\""}});
        // The sizes of the groups matter to the tests: three capital ship explosions make the
        // drawn index 0, 1 or 2, the titan's single one can give only 0, and "Empty" has nothing
        // to draw from. The counts in the text have to agree with the blocks that follow them.
        game.WriteDataFile("GameInfo/Explosions.ExplosionData",
                           "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount 3\n"
                           "explosionEffectGroup\n\tgroupName \"CapitalExplosion\"\n\texplosionEffectDefCount 3\n" +
                               ExplosionDefinition(3.0f) + ExplosionDefinition(3.0f) + ExplosionDefinition(3.0f) +
                               "explosionEffectGroup\n\tgroupName \"TitanExplosion\"\n\texplosionEffectDefCount 1\n" +
                               ExplosionDefinition(2.0f) +
                               "explosionEffectGroup\n\tgroupName \"Empty\"\n\texplosionEffectDefCount 0\n");
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        // Load needs the explosion file in place, so it comes after the base set-up. The global
        // pointer is switched before a test creates its first ship, because a ship draws its
        // explosion when it is built.
        explosions.Load();
        previousExplosions = g_ExplosionEffectSystem;
        g_ExplosionEffectSystem = &explosions;
    }
    void TearDown() override {
        // The base class tears down while the global pointer still leads to this fixture's system;
        // the pointer is put back afterwards, before the member it points to is destroyed.
        LargeShipTest::TearDown();
        g_ExplosionEffectSystem = previousExplosions;  // the game's own
    }
    // Being released is a state the galaxy reports, not the end of the object: a test below still
    // calls Kill on a ship after this has returned true.
    bool IsReleased(Entity* ship) { return game.GetGalaxy().IsEntityReleased(ship); }

    ExplosionEffectSystem explosions;

    ExplosionEffectSystem* previousExplosions = nullptr;
};

TEST_F(LargeShipDeath, BuildingAShipDrawsOnceFromTheSimulationStreamWhenItsGroupHasExplosions) {
    ASSERT_EQ(explosions.GetNumGroups(), 3);
    // A reference to the live stream, while the next line takes a copy. Drawing from the copy
    // predicts both the index the ship will get and the state the live stream must reach, without
    // disturbing the live one.
    RandomStream& simulation = g_Core->GetRandomStream(0);
    RandomStream expected = simulation;
    const int index = expected.GetRandomIndex(3);
    // A snapshot of stream 1, compared after the ship is built: the choice of explosion must not
    // advance the presentation stream.
    const RandomStream presentation = g_Core->GetRandomStream(1);
    CapitalShip* ship = NewCapitalShip();
    EXPECT_TRUE(simulation == expected);
    EXPECT_TRUE(g_Core->GetRandomStream(1) == presentation);
    EXPECT_EQ(ship->GetExplosion().GetDefinitionIndex(), index);
    // A titan's group of one draws too.
    expected.GetRandomIndex(1);
    NewTitan();
    // With one definition the index is 0 whatever is drawn, but the stream still has to move on by
    // one draw. Skipping the draw as needless would make this comparison fail.
    EXPECT_TRUE(simulation == expected);
    // An empty group, or none, draws nothing.
    const RandomStream before = simulation;
    auto* empty = static_cast<CapitalShip*>(game.Create("CapitalShipEmptyBoom"));
    auto* none = static_cast<CapitalShip*>(game.Create("CapitalShipNoBoom"));
    EXPECT_TRUE(simulation == before);
    // An index of -1 means that no explosion was chosen; the empty group and the missing name end
    // in the same state.
    EXPECT_EQ(empty->GetExplosion().GetDefinitionIndex(), -1);
    EXPECT_EQ(none->GetExplosion().GetDefinitionIndex(), -1);
}

TEST_F(LargeShipDeath, WithDeathEffectsTheShipLeavesWhenItsExplosionHasPlayed) {
    CapitalShip* ship = NewCapitalShip();
    ship->Kill(nullptr, true);
    EXPECT_TRUE(ship->IsDead);
    EXPECT_TRUE(ship->GetExplosion().IsActive());
    // The mesh is drawn until the explosion reaches "makeMeshInvisibleTime" 1.5.
    Mesh* const ownMesh = ship->GetMesh();
    // A mesh known to be non-null takes the place of the ship's own, so that the null expected
    // further down shows the effect of the explosion and not a ship that had no mesh to begin
    // with.
    Mesh* const shown = g_MeshSystem->GetMesh(u"Stand-in", MeshCreationParams());
    ASSERT_NE(shown, nullptr);
    ship->SetMesh(shown);
    // Three passes of 1.0 walk through the 3.0 of play time: at 1.0 the mesh is still drawn, at
    // 2.0 it is past 1.5 and hidden while the ship stays, and at 3.0 the explosion is over and the
    // ship is released.
    ship->OnDeathFinished(1.0f);
    EXPECT_EQ(ship->GetMeshForRender(0), shown);
    ship->OnDeathFinished(1.0f);
    EXPECT_EQ(ship->GetMeshForRender(0), nullptr);
    // The ship gets its own mesh back before the borrowed one is released, so it is not left
    // pointing at a mesh it no longer has a claim to.
    ship->SetMesh(ownMesh);
    g_MeshSystem->ReleaseMesh(shown);
    EXPECT_FALSE(IsReleased(ship));
    EXPECT_FLOAT_EQ(ship->GetExplosion().GetElapsedTime(), 2.0f);
    ship->OnDeathFinished(1.0f);
    EXPECT_TRUE(IsReleased(ship));
    // A second kill changes nothing.
    ship->Kill(nullptr, false);
    // The second call passed false, so a flag that is still true shows that the first kill's
    // choice stands.
    EXPECT_TRUE(ship->shouldPlayDeathEffects);
}

TEST_F(LargeShipDeath, TheBuffsOfADyingShipFinishWithIt) {
    Titan* titan = NewTitan();
    Entity* buff = titan->AddBuff(EntityDefName(u"BuffQuiet"), titan, nullptr, titan, nullptr, 0, 0.0f, 0.0f, Vector3());
    ASSERT_NE(buff, nullptr);
    // The new buff is counted on the titan once the created entities have been processed; the
    // assertion below makes sure there is a buff to finish.
    game.ProcessCreated();
    ASSERT_EQ(titan->GetBuffs().Size(), 1);
    titan->Kill(nullptr, true);
    // Kill itself releases the buff: no dying pass has run yet. The titan's list is checked after
    // the released entities have been processed.
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(buff));
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(titan->GetBuffs().Size(), 0);
}

TEST_F(LargeShipDeath, WithoutDeathEffectsTheShipLeavesInTheFirstPass) {
    Titan* titan = NewTitan();
    titan->Kill(nullptr, false);
    EXPECT_FALSE(titan->GetExplosion().IsActive());
    // The pass is far shorter than the titan's play time of 2.0, so the release cannot come from
    // an explosion that has played to its end.
    titan->OnDeathFinished(0.01f);
    EXPECT_TRUE(IsReleased(titan));
}

TEST_F(LargeShipDeath, AShipWithoutAnExplosionToPlayLeavesInTheFirstPassToo) {
    for (const char* name : {"CapitalShipEmptyBoom", "CapitalShipNoBoom"}) {
        auto* ship = static_cast<CapitalShip*>(game.Create(name));
        // Death effects are asked for here, unlike in the test above; the ship leaves early
        // because its explosion index is -1.
        ship->Kill(nullptr, true);
        ship->OnDeathFinished(0.01f);
        EXPECT_TRUE(IsReleased(ship)) << name;
    }
    // So does one whose chosen explosion went with a reload that emptied its group.
    CapitalShip* ship = NewCapitalShip();
    ship->Kill(nullptr, true);
    // Puts index 7 in place of the drawn one, which lies between 0 and 2, with no time elapsed.
    ship->GetExplosion().Restore(7, true, 0.0f);
    ship->OnDeathFinished(0.01f);
    EXPECT_FALSE(IsReleased(ship));  // index 7 of a group of 3 still names a definition
    game.WriteDataFile("GameInfo/Explosions.ExplosionData",
                       "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount 1\n"
                       "explosionEffectGroup\n\tgroupName \"CapitalExplosion\"\n\texplosionEffectDefCount 0\n");
    // The reload leaves the ship's group without definitions while its explosion has played 0.01
    // of 3.0. The next pass must release the ship instead of waiting for an end that can no longer
    // come.
    explosions.Reload();
    ship->OnDeathFinished(0.01f);
    EXPECT_TRUE(IsReleased(ship));
}

TEST_F(LargeShipDeath, TheLocalPlayerHearsOfTheLossOfItsOwnShipOnly) {
    CapitalShip* own = NewCapitalShip(0);
    CapitalShip* enemy = NewCapitalShip(1);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    // Recording starts after the local player has been set, so the list holds what the kills tell.
    Testing::RecordingGameEvents events;
    EXPECT_TRUE(own->IsShown());
    own->Kill(nullptr, true);
    enemy->Kill(nullptr, true);
    // The ship stops being shown with the kill, although no dying pass has run and its explosion
    // is still to play.
    EXPECT_FALSE(own->IsShown());
    // Two ships died and one event came: the enemy's owner has no treaty with the local player
    // here.
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"PlayerCapitalShipLost");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPLOST");
    EXPECT_EQ(events.events[0].argument, u"Vigilant");
    // Without a local player nobody hears of anything.
    CapitalShip* third = NewCapitalShip(0);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }
    // This ship has the same owner as the first one, whose loss was told; what differs is that the
    // local player index is now -1.
    third->Kill(nullptr, true);
    EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(LargeShipDeath, AComputerAllyTauntsTheLossOfACapitalShipButNotOfATitan) {
    CapitalShip* ally = NewCapitalShip(1);
    Titan* allyTitan = NewTitan(1);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    for (int i : {0, 1}) {
        Player(i).GetAlliance().SetPlayerCount(2);
        Player(i).GetSensorInfo().SetPlayerCount(2);
    }
    // The treaty is entered on both sides, since each player keeps its own status towards the
    // other.
    Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    Player(1).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    Player(1).SetPlayerAIControlActive(true);
    Player(1).GetSensorInfo().SetDiscovered(0);
    PlayerEntities& seen = Player(0).GetEntities();
    seen.detectedShips.PushBack(ally);
    seen.detectedShips.PushBack(allyTitan);
    // Tick 100000 appears as time 1000.0 in the checks below, a value that marks a taunt made
    // during this test.
    game.SetGameTick(100000);
    const float& received = Player(0).GetDiplomacyAI().tauntTime[TauntType::AllyCapitalShipLost];
    Testing::RecordingGameEvents events;
    // The titan dies first on purpose of the check: its loss must leave the slot at something
    // other than 1000.0. In the reverse order the capital ship's taunt would already have filled
    // it.
    allyTitan->Kill(nullptr, true);
    EXPECT_NE(received, 1000.0f);
    ally->Kill(nullptr, true);
    // The taunt went through the throttle (the test race has no texts to show).
    EXPECT_EQ(received, 1000.0f);
    // The taunt leaves its time on both ends: in the listener's slot for this kind of taunt and as
    // the speaker's last taunt.
    EXPECT_EQ(Player(1).GetDiplomacyAI().lastTauntTime, 1000.0f);
    // What the test set by hand is taken back before the tear-down, beginning with the list that
    // holds bare pointers to the two ships.
    seen.detectedShips.Clear();
    Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = false;
    ReportRecorder quiet;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(LargeShipDeath, TheLocalPlayerHearsOfADetectedAllysLossAtPeaceOnly) {
    CapitalShip* ally = NewCapitalShip(1);
    Titan* allyTitan = NewTitan(1);
    // Same owner and same treaty as the two ships above, but never put in the detected list, so
    // detection alone decides that its loss is not told.
    CapitalShip* stranger = NewCapitalShip(1);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    for (int i : {0, 1}) Player(i).GetAlliance().SetPlayerCount(2);
    Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    Player(1).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    PlayerEntities& seen = Player(0).GetEntities();
    seen.detectedShips.PushBack(ally);
    seen.detectedShips.PushBack(allyTitan);
    Testing::RecordingGameEvents events;
    ally->Kill(nullptr, true);
    allyTitan->Kill(nullptr, true);
    stranger->Kill(nullptr, true);  // not detected
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].name, u"AllyCapitalShipLost");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_ALLYCAPITALSHIPLOST");
    EXPECT_EQ(events.events[1].name, u"AllyTitanLost");
    EXPECT_EQ(events.events[1].textStringId, u"IDS_GAMEMESSAGE_ALLYTITANLOST");
    // Without the treaty on both sides a detected loss tells nothing.
    CapitalShip* friendOnly = NewCapitalShip(1);
    seen.detectedShips.PushBack(friendOnly);
    // Just the ally's side of the treaty is withdrawn; the local player's side stays allied. A
    // one-sided treaty must not be enough even for a detected ship.
    Player(1).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = false;
    friendOnly->Kill(nullptr, true);
    EXPECT_EQ(events.events.size(), 2u);
    seen.detectedShips.Clear();
    Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = false;
    ReportRecorder quiet;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// What the local player's screens show of an entity: its name as seen.
std::u16string SeenName(const Entity* entity) {
    const IName* name = entity->GetINamePtr();
    // The prefix tells a name that went through the display name source from a raw one: the
    // earlier test without a source gets "Vigilant", this one "seen Vigilant".
    return u"seen " + std::u16string(name != nullptr ? name->name.CStr() : u"?");
}

TEST_F(LargeShipDeath, EachToldLossFocusesOnTheOrbitBodyAndTheLocalPlayersOwnCarryTheirDetails) {
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 2\n"
                       "StringInfo\n\tID \"IDS_CAPITALSHIP_NAME\"\n\tValue \"Battleship\"\n"
                       "StringInfo\n\tID \"IDS_TITAN_NAME\"\n\tValue \"Leviathan\"\n");
    // The string file has to be written before the string system starts, so that the type names
    // resolve to "Battleship" and "Leviathan" in the expected arguments.
    g_StringSystem->StartUp();
    SetEntityDisplayNameSource(&SeenName);
    Testing::MotionParts planetParts;
    planetParts.planet = planetParts.orbitBody = true;
    Testing::TargetParts named;
    named.name = true;
    Testing::TargetTestEntity planet(9000, planetParts, named);
    planet.SetGalaxy(&game.GetGalaxy());
    planet.IName::name = u"Ceti";
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    for (int i : {0, 1}) Player(i).GetAlliance().SetPlayerCount(2);
    Player(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).isAllied = true;
    Player(1).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;

    CapitalShip* own = NewCapitalShip(0);
    // Levels are stored from zero and told from one: 2 here becomes "3" in the details, the
    // titan's 4 becomes "5", and the untouched level of the last ship below gives "1".
    own->ICapitalShip::m_ExperienceLevel = 2;
    Titan* ownTitan = NewTitan(0);
    ownTitan->ITitan::m_ExperienceLevel = 4;
    CapitalShip* ally = NewCapitalShip(1);
    ally->name = u"Aegis";
    Titan* allyTitan = NewTitan(1);
    allyTitan->name = u"Behemoth";
    for (Entity* ship : std::initializer_list<Entity*>{own, ownTitan, ally, allyTitan}) {
        ship->GetIChildPtr()->SetParent(&planet);
    }
    // The local player sees into the well.
    PlayerEntities& seen = Player(0).GetEntities();
    // The allied ships are not entered in the detected ships here. Seeing the orbit body they are
    // at is enough for their losses to be told.
    seen.detectedOrbitBodies.PushBack(&planet);

    using Texts = std::vector<std::u16string>;
    struct Row {
        Entity* ship;
        const char16_t* event;
        const char16_t* text;
        Texts arguments;
        const char16_t* details;
        Texts detailsArguments;
    };
    // The rows stand in the order of the kills, as events are matched to them by index. The
    // player's own losses put level, type and place in the details; the allies' losses have no
    // details and name the type among the main arguments.
    const Row rows[] = {
        {own, u"PlayerCapitalShipLost", u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPLOST", {u"seen Vigilant"},
         u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPLOSTDETAILS", {u"3", u"Battleship", u"seen Ceti"}},
        {ownTitan, u"PlayerTitanLost", u"IDS_GAMEMESSAGE_PLAYERTITANLOST", {u"seen Colossus"},
         u"IDS_GAMEMESSAGE_PLAYERTITANLOSTDETAILS", {u"5", u"Leviathan", u"seen Ceti"}},
        {ally, u"AllyCapitalShipLost", u"IDS_GAMEMESSAGE_ALLYCAPITALSHIPLOST", {u"seen Aegis", u"1", u"Battleship"},
         u"", {}},
        {allyTitan, u"AllyTitanLost", u"IDS_GAMEMESSAGE_ALLYTITANLOST", {u"seen Behemoth", u"1", u"Leviathan"}, u"", {}},
    };
    Testing::RecordingGameEvents events;
    for (const Row& row : rows) row.ship->GetIDamagePtr()->Kill(nullptr, true);
    EXPECT_EQ(events.events.size(), std::size(rows));
    // The second bound keeps the loop inside the recorded list when fewer events arrive than
    // expected, because the size check above does not stop the test.
    for (size_t i = 0; i < std::size(rows) && i < events.events.size(); ++i) {
        const auto& event = events.events[i];
        const Row& row = rows[i];
        SCOPED_TRACE(StringConvert::ToUtf8(row.event));
        EXPECT_EQ(event.name, row.event);
        EXPECT_EQ(event.textStringId, row.text);
        EXPECT_EQ(event.arguments, row.arguments);
        EXPECT_EQ(event.detailsStringId, row.details);
        EXPECT_EQ(event.detailsArguments, row.detailsArguments);
        EXPECT_EQ(event.focusEntity, &planet);
    }

    // Away from any orbit body the loss has no place: no focus and an empty place name.
    CapitalShip* adrift = NewCapitalShip(0);
    adrift->Kill(nullptr, true);
    EXPECT_EQ(events.events.size(), std::size(rows) + 1);
    EXPECT_EQ(events.events.back().focusEntity, nullptr);
    EXPECT_EQ(events.events.back().detailsArguments, (Texts{u"1", u"Battleship", u""}));

    // The planet is a local object of this test, so the ships are detached from it before it goes
    // out of scope; the same goes for the pointer in the detected orbit bodies.
    for (Entity* ship : std::initializer_list<Entity*>{own, ownTitan, ally, allyTitan}) {
        ship->GetIChildPtr()->SetParent(nullptr);
    }
    seen.detectedOrbitBodies.Clear();
    // The name source and the string system are global, so both are reset here to keep them from
    // reaching into other tests.
    SetEntityDisplayNameSource(nullptr);
    g_StringSystem->ShutDown();
    ReportRecorder quiet;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

}  // namespace
}  // namespace Zorv
