// The records a galaxy scenario is made of: randomizer parameters, planet-items templates,
// stars, planets and lanes, triggers and players, with their keys, old-version keys,
// defaults and the text -> binary -> text round trip of each.
#include <gtest/gtest.h>

#include <string>

#include "game/galaxy/galaxy_scenario.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

using Randomizer = GalaxyScenarioRandomizer;
using PlayerType = GalaxyScenarioPlayer::PlayerType;

// The record written as text, without the header lines.
std::string TextOf(HeadlessGame& game, Archivable& record) {
    // Goes through WriteContents, so the result is the form the current code writes. The tests use
    // it both as the expected text and, with small edits, as input for the old versions.
    return game.RecordText([&](Archive& archive) { record.WriteContents(archive); });
}

// Reads the keys (a text archive without a version entry) with the versioned load.
void LoadText(HeadlessGame& game, const std::string& keys, Archivable& record, int version) {
    // The version is an argument and not a key in the text, so the same keys can be read once as
    // version 4 and once as version 5.
    game.ReadRecord("TXT\n" + keys, [&](Archive& archive) { record.Load(archive, version); });
}

// Calls the load that knows no version. Templates, conditions, lanes, events and actions are read
// this way. Stars, planets, players and the randomizer parameters only raise an assert here, and
// the tests count it.
void ReadText(HeadlessGame& game, const std::string& keys, Archivable& record) {
    game.ReadRecord("TXT\n" + keys, [&](Archive& archive) { record.ReadContents(archive); });
}

// Written as text, read back with the version, written as binary, read again, written as
// text: the same text.
template <class T>
testing::AssertionResult VersionedRoundTrip(HeadlessGame& game, T& first, int version) {
    // Both targets start from their defaults. A key that Load failed to store would then show up
    // as a default value in a later text instead of being hidden by what first holds.
    T second, third;
    return game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); }, [&](Archive& a) { second.Load(a, version); },
                                 [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.Load(a, version); },
                                 [&](Archive& a) { third.WriteContents(a); });
}

// The search is exact, so case, tabs and line ends in the wanted part all count. A part that
// begins with tabs shows that the key is nested at least that deep.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(GalaxyScenarioRandomizerParams, RoundTripThroughTheVersionedLoad) {
    HeadlessGame game;
    ReportRecorder reports;
    Randomizer::Params params = MakeRandomizerParams();
    // 193 is the number a current scenario file carries as its versionNumber, so this is the load
    // a new file goes through.
    EXPECT_TRUE(VersionedRoundTrip(game, params, 193));
    const std::string text = TextOf(game, params);
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins with this part. The same idiom checks the first keys in the tests below.
    EXPECT_EQ(text.rfind("starPosOffsetRange\n\tminPercentage 1.25", 0), 0u) << text;
    // A list is written as its count followed by one line for each entry, with the entries at the
    // same depth as the count.
    EXPECT_TRUE(Contains(text, "\t\tplanetTypeCount 2\n\t\tplanetType \"Asteroid\"\n\t\tplanetType \"Ice\"\n")) << text;
    EXPECT_FALSE(Contains(text, "moveAreaRadius"));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GalaxyScenarioRandomizerParams, AVersion4StarCarriesTwoRadiiThatAreDropped) {
    HeadlessGame game;
    // The two extra radii stand between radius and connectionStarRadiusRange. The values 5 and 6
    // differ from the 0.5 that follows, so a reader that missed a line would end up with a wrong
    // range.
    const std::string star4 =
        "type \"Star\"\nradius 900\nmoveAreaRadius 5\nhyperspaceExitRadius 6\nconnectionStarRadiusRange 0.5\n"
        "connectionChance 0.25\nmaxPlayerCount 3\nringCount 0\n";
    Randomizer::StarParams old;
    LoadText(game, star4, old, 4);
    EXPECT_EQ(old.radius, 900.0f);
    EXPECT_EQ(old.connectionStarRadiusRange, 0.5f);
    EXPECT_EQ(old.maxPlayerCount, 3);
    // ringCount is the last key, and a count of 0 must give an empty list without looking for any
    // ring record.
    EXPECT_TRUE(old.rings.IsEmpty());
    const std::string written = TextOf(game, old);
    EXPECT_FALSE(Contains(written, "moveAreaRadius"));
    EXPECT_FALSE(Contains(written, "hyperspaceExitRadius"));
    Randomizer::StarParams again;
    // The text just written has no radii, so it must be read as version 5. Version 4 would look
    // for two keys that are no longer there.
    LoadText(game, written, again, 5);
    EXPECT_EQ(TextOf(game, again), written);

    // Only the versioned load reads a star or the whole set.
    ReportRecorder reports;
    Randomizer::StarParams plain;
    ReadText(game, star4, plain);
    // The star text holds radius 900, so the 0 shows that the plain read stopped at its assert and
    // stored nothing from the keys.
    EXPECT_EQ(plain.radius, 0.0f);
    Randomizer::Params params;
    ReadText(game, "starCount 0\n", params);
    // One assert comes from the star and one from the whole parameter set. The recorder was
    // created after the versioned loads above, so it counts just these two reads.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(GalaxyScenarioRandomizerParams, CountsPlayersAndAnUpperBoundOfPlanets) {
    const Randomizer::Params params = MakeRandomizerParams();
    EXPECT_EQ(params.GetMaxPlayerCount(), 5);
    // The sum is 31. It is an upper bound for planning, so it is built from the maximum player
    // count of 5 and not from a drawn number of players.
    EXPECT_EQ(params.GetMaxPlanetCount(), 5 + 5 * 4 + 6);
    Randomizer::Params empty;
    EXPECT_EQ(empty.GetMaxPlayerCount(), 0);
    // A default set has no stars, and both queries must answer 0 for it instead of assuming at
    // least one player or planet.
    EXPECT_EQ(empty.GetMaxPlanetCount(), 0);
    // Without stars there are no players: the extra groups count nothing.
    empty.playerParams = params.playerParams;
    EXPECT_EQ(empty.GetMaxPlanetCount(), 0);
}

TEST(GalaxyScenarioTemplates, DefaultsKeysAndLookUpOrder) {
    HeadlessGame game;
    ReportRecorder reports;
    const GalaxyScenarioPlanetItemsGroup fresh;
    EXPECT_EQ(fresh.condition.type, GalaxyScenarioItemSpawnConditionType::Always);
    // The default owner is a real name and not an empty string. It is written like any other
    // owner, as the second group in the expected text shows.
    EXPECT_EQ(std::u16string(fresh.owner.CStr()), u"NoOwner");
    EXPECT_EQ(fresh.colonizeChance, 0.0f);

    // This is a copy out of a temporary scenario, so changing its second group below affects no
    // other test data.
    GalaxyScenarioPlanetItemsTemplate shared = MakeFixedScenario().templates[0];
    // Invalid has a name of its own in the file. Setting it here checks that it is written as a
    // word and that reading it back raises no report, unlike a name that is not known.
    shared.groups[1].condition.type = GalaxyScenarioItemSpawnConditionType::Invalid;
    const std::string text = TextOf(game, shared);
    // The whole text is compared, so this fixes the key order, the counts before each list and the
    // six decimals of a float. An empty param is still written, since the reader expects the key.
    EXPECT_EQ(text,
              "templateName \"Shared\"\nsubTemplates 1\ntemplate \"Inner\"\ngroups 2\n"
              "group\n\tcondition\n\t\ttype \"PlanetOwnerIsMinorFactionWithFactionName\"\n\t\tparam \"Traders\"\n"
              "\towner \"Faction\"\n\tcolonizeChance 1.000000\n\titems 2\n\titem \"TradePort\"\n\titem \"Defense\"\n"
              "group\n\tcondition\n\t\ttype \"Invalid\"\n\t\tparam \"\"\n\towner \"NoOwner\"\n\tcolonizeChance "
              "0.000000\n\titems 0\n");
    GalaxyScenarioPlanetItemsTemplate second, third;
    // The template is read with ReadContents and no version, which is why VersionedRoundTrip,
    // which calls Load, does not fit here.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { shared.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_TRUE(reports.IsEmpty());

    GalaxyScenarioPlanetItemsTemplate bare;
    ReadText(game, "templateName \"Bare\"\nsubTemplates 0\ngroups 0\n", bare);
    EXPECT_EQ(std::u16string(bare.templateName.CStr()), u"Bare");
    EXPECT_TRUE(bare.subTemplates.IsEmpty() && bare.groups.IsEmpty());

    GalaxyScenarioItemSpawnCondition unknown;
    // An unknown condition name turns into Invalid and costs one error, but reading goes on:
    // param, the key after it, still arrives.
    ReadText(game, "type \"Sometimes\"\nparam \"x\"\n", unknown);
    EXPECT_EQ(unknown.type, GalaxyScenarioItemSpawnConditionType::Invalid);
    EXPECT_EQ(std::u16string(unknown.param.CStr()), u"x");
    EXPECT_EQ(reports.Errors().size(), 1u);

    // The scenario's own template hides the catalogue's of the same name.
    GalaxyScenarioDef catalogue;
    GalaxyScenarioPlanetItemsTemplate fromCatalogue;
    fromCatalogue.templateName = u"Shared";
    catalogue.planetItemsTemplates.Add(fromCatalogue);
    fromCatalogue.templateName = u"OnlyInCatalogue";
    catalogue.planetItemsTemplates.Add(fromCatalogue);
    // The scenario looks templates up through this pointer, and the search below returns an
    // address inside the catalogue. The catalogue is declared first so that it outlives the
    // scenario.
    GalaxyScenario scenario(&catalogue);
    scenario.templates.Add(shared);
    // Both lists hold a template named Shared, so the name alone would not tell which one was
    // found. Comparing addresses does, and it also shows that the result is the stored entry and
    // not a copy.
    EXPECT_EQ(scenario.FindPlanetItemsTemplate(u"Shared"), &scenario.templates[0]);
    EXPECT_EQ(scenario.FindPlanetItemsTemplate(u"OnlyInCatalogue"), &catalogue.planetItemsTemplates[1]);
    // The match is case-sensitive, and an empty or null name finds nothing. Callers therefore have
    // to expect a null result.
    EXPECT_EQ(scenario.FindPlanetItemsTemplate(u"shared"), nullptr);
    EXPECT_EQ(scenario.FindPlanetItemsTemplate(u""), nullptr);
    EXPECT_EQ(scenario.FindPlanetItemsTemplate(nullptr), nullptr);
}

TEST(GalaxyScenarioMapRecords, StarsAndPlanetsRoundTripAndDropTheVersion4Radii) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenarioStar star = MakeFixedScenario().stars[0];
    EXPECT_TRUE(VersionedRoundTrip(game, star, 193));
    const std::string text = TextOf(game, star);
    // A map position is two integers with a comma between them, while the position of an entity
    // further down is three floats without commas. The two forms cannot be swapped.
    EXPECT_EQ(text.rfind("designName \"Sol\"\ninGameName \"IDS_STARNAME_SOL\"\ntype \"Star\"\npos [ 100 , 300 ]\n", 0), 0u)
        << text;
    EXPECT_TRUE(Contains(text, "\tplanetItems\n\t\ttemplateName \"OwnItems\"\n")) << "a nested record";
    EXPECT_TRUE(Contains(text, "entity\n\t\tdesignName \"Guard\"\n\t\ttype \"Frigate\"\n\t\tpos [ 1.000000 2.000000 3.000000 ]\n"
                               "\t\towner \"PlayerA\"\n"))
        << text;
    EXPECT_FALSE(Contains(text, "moveAreaRadius"));
    EXPECT_TRUE(reports.IsEmpty());

    // A version-4 planet holds the two radii after "pos"; without them (version 5) it reads
    // the same.
    GalaxyScenarioPlanet planet = star.planets[1];
    // The current text never holds the two radii, so it can serve directly as the version 5 input
    // and as the expected output of both loads.
    const std::string planet5 = TextOf(game, planet);
    std::string planet4 = planet5;
    const std::string pos = "pos [ 20 , -40 ]\n";
    // The test must stop here if the line is missing. find would return npos, and npos plus the 17
    // characters of pos wraps round to 16, so the radii would be inserted into the middle of
    // another line.
    ASSERT_TRUE(Contains(planet4, pos)) << planet4;
    planet4.insert(planet4.find(pos) + pos.size(), "moveAreaRadius 1.5\nhyperspaceExitRadius 2.5\n");
    GalaxyScenarioPlanet fromV4, fromV5;
    LoadText(game, planet4, fromV4, 4);
    LoadText(game, planet5, fromV5, 5);
    // The radii 1.5 and 2.5 are read past and not kept, so the planet from version 4 writes
    // exactly the text of the one from version 5.
    EXPECT_EQ(TextOf(game, fromV4), planet5);
    EXPECT_EQ(TextOf(game, fromV5), planet5);
    EXPECT_TRUE(reports.IsEmpty());

    GalaxyScenarioPlanet plain;
    ReadText(game, planet5, plain);
    // The recorder was empty just before, so this one assert belongs to the plain read, which also
    // leaves the planet at its defaults.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_TRUE(plain.nameInfo.designName.IsEmpty());
}

TEST(GalaxyScenarioMapRecords, LanesStartUnsetAndKeepAnInvalidType) {
    HeadlessGame game;
    ReportRecorder reports;
    const GalaxyScenarioInterStarConnection fresh;
    // Index 0 names a real star or planet, so an unset end needs a value outside the list, and
    // that value is -1.
    EXPECT_EQ(fresh.starIndexA, -1);
    EXPECT_EQ(fresh.planetIndexA, -1);
    EXPECT_EQ(fresh.starIndexB, -1);
    EXPECT_EQ(fresh.planetIndexB, -1);
    EXPECT_EQ(fresh.spawnProbability, 1.0f);
    EXPECT_EQ(fresh.type, PlanetConnectionType::Invalid);
    GalaxyScenarioConnection lane;
    EXPECT_EQ(lane.planetIndexA, -1);
    lane.planetIndexA = 2;
    // The unset end is written as -1 and the missing type as a word. A lane that is only half
    // filled in therefore keeps its state through a file.
    EXPECT_EQ(TextOf(game, lane), "planetIndexA 2\nplanetIndexB -1\nspawnProbability 1.000000\ntype \"Invalid\"\n");
    GalaxyScenarioConnection back;
    // Set to a valid type first, so that finding Invalid after the read proves that the key was
    // stored and is not merely the default.
    back.type = PlanetConnectionType::Wormhole;
    ReadText(game, TextOf(game, lane), back);
    EXPECT_EQ(back.type, PlanetConnectionType::Invalid);
    EXPECT_EQ(back.planetIndexA, 2);
    EXPECT_TRUE(reports.IsEmpty()) << "\"Invalid\" reads silently";
    ReadText(game, "planetIndexA 0\nplanetIndexB 1\nspawnProbability 1\ntype \"Hyperlane\"\n", back);
    // The type was already Invalid before this read, so the error counted next is what shows that
    // the name was rejected.
    EXPECT_EQ(back.type, PlanetConnectionType::Invalid);
    EXPECT_EQ(reports.Errors().size(), 1u);
}

TEST(GalaxyScenarioTriggers, EachShapeKeepsItsNamesInTheirFields) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario scenario = MakeFixedScenario();
    GalaxyScenarioTrigger& buff = scenario.triggers[0];
    const std::string text = TextOf(game, buff);
    // The target comes before the buff name in the file, although the buff name is kept in name1
    // and the target in name2. The two conditions are bare lines because a condition has no keys.
    EXPECT_EQ(text.rfind("event\n\ttype \"ON_ENTITY_A_GAINING_BUFF_X\"\n\ttargetEntity \"Guard\"\n\tbuffName \"BuffShield\"\n"
                         "\tbuffLevel 2\nconditionCount 2\ncondition\ncondition\nactionCount 3\n",
                         0),
              0u)
        << text;
    EXPECT_TRUE(Contains(text, "\ttype \"SEND_MESSAGE_X_TO_PLAYER_A\"\n\tmessage \"Hello\"\n\ttoPlayer \"PlayerB\"\n"
                               "\tfromPlayer \"PlayerA\"\n"));
    EXPECT_TRUE(Contains(text, "\ttype \"SPAWN_UNITTYPE_A_NEAR_B\"\n\tunitType \"Frigate\"\n\ttargetName \"Beacon\"\n"
                               "\townerName \"PlayerA\"\n"));
    EXPECT_TRUE(Contains(text, "\ttype \"ADD_X_XP_TO_TARGET_UNIT_A\"\n\txpValue 12.500000\n\ttargetName \"Guard\"\n"));
    GalaxyScenarioTrigger second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { buff.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    // name1 and name2 mean different things for each event type. Reading has to put every key back
    // into the field it was written from, or the buff name and the target would change places.
    EXPECT_EQ(std::u16string(third.event.name1.CStr()), u"BuffShield");
    EXPECT_EQ(std::u16string(third.event.name2.CStr()), u"Guard");
    EXPECT_EQ(third.conditions.Size(), 2);
    // 12.5 has an exact binary form and is written with six decimals, so an exact comparison holds
    // after the text steps too.
    EXPECT_EQ(third.actions[2].value, 12.5f);

    // Events and actions without names are their type alone; an unknown type has no keys.
    GalaxyScenarioEvent start;
    start.type = TriggerEventType::ON_GAME_START;
    // The type decides which fields are written. A name left over from another type must not reach
    // the file, where the reader would not expect it.
    start.name1 = u"unused";
    EXPECT_EQ(TextOf(game, start), "type \"ON_GAME_START\"\n");
    GalaxyScenarioAction end;
    end.type = TriggerActionType::END_CURRENT_GAME;
    EXPECT_EQ(TextOf(game, end), "type \"END_CURRENT_GAME\"\n");
    EXPECT_TRUE(reports.IsEmpty());
    GalaxyScenarioAction unknown;
    ReadText(game, "type \"SING\"\nmessage \"la\"\n", unknown);
    EXPECT_EQ(unknown.type, TriggerActionType::Invalid);
    // With an unknown type there is no way to tell which field message belongs to, so the key is
    // not read. The only report is the one about the type.
    EXPECT_TRUE(unknown.name1.IsEmpty());
    EXPECT_EQ(reports.Errors().size(), 1u);
}

// A condition stores nothing, so its binary form holds no byte for it: many conditions with
// few bytes behind them still read back, while an impossible count is still refused.
TEST(GalaxyScenarioTriggers, ConditionsThatStoreNothingReadBackFromTheBinaryForm) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenarioTrigger trigger;
    trigger.event.type = TriggerEventType::ON_GAME_START;
    for (int i = 0; i < 40; ++i) trigger.conditions.Add(GalaxyScenarioCondition());
    // The first argument picks the binary form. The bytes are kept in a string because the second
    // half of the test changes them.
    const std::string binary = WriteRecordFile(true, [&](Archive& a) { trigger.WriteContents(a); });
    GalaxyScenarioTrigger back;
    EXPECT_TRUE(ReadRecordFile(binary, [&](Archive& a) { back.ReadContents(a); }));
    // The conditions carry no data of their own, so their number is all there is to compare.
    EXPECT_EQ(back.conditions.Size(), 40);
    GalaxyScenarioTrigger second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { trigger.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.conditions.Size(), 40);
    EXPECT_TRUE(reports.IsEmpty());

    // The same file announcing a billion conditions.
    std::string huge = binary;
    const std::string forty = BinaryWord(40);
    // The count is found by its value, as the first run of bytes equal to the encoding of 40.
    const size_t at = huge.find(forty);
    ASSERT_NE(at, std::string::npos);
    // 1u << 30 is 1073741824, which still fits a signed 32-bit number. The count is thus refused
    // for its size and not because it turned negative.
    huge.replace(at, forty.size(), BinaryWord(1u << 30));
    GalaxyScenarioTrigger refused;
    EXPECT_FALSE(ReadRecordFile(huge, [&](Archive& a) { refused.ReadContents(a); }));
    // The refusal comes before the list is filled: the read as a whole fails, one error is
    // reported and no condition is left behind.
    EXPECT_TRUE(refused.conditions.IsEmpty());
    EXPECT_EQ(reports.Errors().size(), 1u);
}

TEST(GalaxyScenarioTriggers, NameReferencesPointAtTheFieldsThatReceiveTheIdentifiers) {
    GalaxyScenario scenario = MakeFixedScenario();
    scenario.CollectTriggerNameReferences();
    // Copies only the names out of the pairs, in list order, so that a whole list can be compared
    // at once. The pointers in the pairs are checked one by one further down.
    const auto names = [](const DynamicVector<GalaxyScenarioNameReference>& list) {
        std::vector<std::u16string> out;
        for (const GalaxyScenarioNameReference& reference : list) out.push_back(reference.first.CStr());
        return out;
    };
    // Trigger 0: the buff event's target, then the message's two players ("toPlayer"
    // first), the spawn's target and owner, the experience's target; trigger 1: the
    // research's player.
    EXPECT_EQ(names(scenario.entityNameReferences), (std::vector<std::u16string>{u"Guard", u"Beacon", u"Guard"}));
    EXPECT_EQ(names(scenario.playerNameReferences),
              (std::vector<std::u16string>{u"PlayerB", u"PlayerA", u"PlayerA", u"PlayerA"}));
    GalaxyScenarioTrigger& buff = scenario.triggers[0];
    // The second half of a pair is the address of a field inside the trigger itself. The list is
    // only good while the triggers stay where they are in memory.
    EXPECT_EQ(scenario.entityNameReferences[0].second, &buff.event.resolvedId);
    EXPECT_EQ(scenario.playerNameReferences[0].second, &buff.actions[0].resolvedId1);
    EXPECT_EQ(scenario.playerNameReferences[1].second, &buff.actions[0].resolvedId2);
    EXPECT_EQ(scenario.entityNameReferences[1].second, &buff.actions[1].resolvedId1);
    EXPECT_EQ(scenario.playerNameReferences[2].second, &buff.actions[1].resolvedId2);
    EXPECT_EQ(scenario.entityNameReferences[2].second, &buff.actions[2].resolvedId1);
    // An event has a single field for its identifier. The event type decides whether the name goes
    // to the entity list, as for trigger 0, or to the player list, as here.
    EXPECT_EQ(scenario.playerNameReferences[3].second, &scenario.triggers[1].event.resolvedId);
    // Nothing is cleared first.
    scenario.CollectTriggerNameReferences();
    // The second call appends the same four entries again, 4 + 4 = 8. Whoever collects twice has
    // to empty the lists first.
    EXPECT_EQ(scenario.playerNameReferences.Size(), 8);
}

TEST(GalaxyScenarioPlayers, OldFilesStoreTheKindAsRoleFlags) {
    HeadlessGame game;
    ReportRecorder reports;
    const GalaxyScenarioPlayer fresh;
    EXPECT_EQ(fresh.teamIndex, -1);
    EXPECT_EQ(fresh.playerType, PlayerType::Invalid);
    EXPECT_EQ(fresh.themeIndex, 0);
    EXPECT_EQ(fresh.pictureIndex, 0);

    // Builds a complete old player record, with the five role flags standing where newer files
    // have playerType. The keys around them are the same in both forms.
    const auto flags = [](bool normal, bool raiding, bool insurgent, bool occupation, bool madQuorath) {
        const auto b = [](bool v) { return std::string(v ? "TRUE" : "FALSE"); };
        return "designName \"P\"\ninGameName \"\"\noverrideRaceName \"R\"\nteamIndex 1\nstartingCredits 5\n"
               "startingMetal 6\nstartingCrystal 7\nisNormalPlayer " +
               b(normal) + "\nisRaidingPlayer " + b(raiding) + "\nisInsurgentPlayer " + b(insurgent) +
               "\nisOccupationPlayer " + b(occupation) + "\nisMadQuorathPlayer " + b(madQuorath) +
               "\nthemeGroup \"T\"\nthemeIndex 4\npictureGroup \"G\"\npictureIndex 8\n";
    };
    // The flags are tested in a fixed order of rank. Normal wins over madQuorath in the third
    // case, and insurgent wins over occupation in the fourth. With no flag set, the player is a
    // militia.
    const struct {
        bool normal, raiding, insurgent, occupation, madQuorath;
        PlayerType::Enum type;
    } cases[] = {{false, true, false, false, false, PlayerType::NPCPirateRaider},
                 {false, false, false, false, false, PlayerType::NPCMilitia},
                 {true, false, false, false, true, PlayerType::Normal},
                 {false, false, true, true, false, PlayerType::NPCRebel},
                 {false, false, false, true, false, PlayerType::NPCOccupationVictory},
                 {false, false, false, false, true, PlayerType::NPCMadQuorath}};
    for (const auto& c : cases) {
        GalaxyScenarioPlayer player;
        // Version 192 still takes the flags, while the 193 used in the next test takes the name of
        // the kind.
        LoadText(game, flags(c.normal, c.raiding, c.insurgent, c.occupation, c.madQuorath), player, 192);
        EXPECT_EQ(player.playerType, c.type);
        EXPECT_EQ(player.teamIndex, 1);
        EXPECT_EQ(player.startingCrystal, 7);
        // pictureIndex is the last key, after the flags. Its 8 shows that all five flags were
        // consumed, whichever of them decided the kind.
        EXPECT_EQ(player.pictureIndex, 8);
        // Written back, the kind is a name and the flags are gone.
        const std::string text = TextOf(game, player);
        EXPECT_FALSE(Contains(text, "isNormalPlayer"));
        EXPECT_TRUE(Contains(text, "playerType \"" + StringConvert::ToUtf8(PlayerType::ToString(c.type)) + "\"\n"));
    }
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GalaxyScenarioPlayers, OnlyAMinorFactionNamesItsDefinition) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario scenario = MakeFixedScenario();
    GalaxyScenarioPlayer& faction = scenario.players[2];
    // The definition name sits between playerType and themeGroup. The reader must know the kind
    // before it can tell whether this key follows.
    EXPECT_TRUE(Contains(TextOf(game, faction),
                         "playerType \"NPCMinorFaction\"\nminorFactionPlayerDefName \"MinorFactionTraders\"\nthemeGroup"));
    EXPECT_TRUE(VersionedRoundTrip(game, faction, 193));
    // The copy still holds the definition name and only its kind changes. If the key is missing
    // from the text, the kind alone is the reason.
    GalaxyScenarioPlayer pirate = faction;
    pirate.playerType = PlayerType::NPCPirateRaider;
    const std::string text = TextOf(game, pirate);
    EXPECT_FALSE(Contains(text, "minorFactionPlayerDefName")) << text;
    // Reading a non-faction kind does not take the key either: it stays pending for the
    // key that asks for it.
    GalaxyScenarioPlayer back;
    // A marker value: if the load asked for the key or reset the field, Kept would be gone.
    back.minorFactionPlayerDefName = u"Kept";
    LoadText(game, text, back, 193);
    EXPECT_EQ(std::u16string(back.minorFactionPlayerDefName.CStr()), u"Kept");
    EXPECT_EQ(back.playerType, PlayerType::NPCPirateRaider);
    EXPECT_TRUE(reports.IsEmpty());

    GalaxyScenarioPlayer plain;
    ReadText(game, text, plain);
    // A player needs the version to choose between flags and kind, so the load without one raises
    // its assert even for a current text.
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
