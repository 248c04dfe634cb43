// The galaxy scenario record and its ".galaxy" form: the key order of every version from 4
// on, the old-version rules, the randomizer form, the text -> binary -> text round trip, and
// the queries over players, names and map positions.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "game/session/game.h"
#include "game/galaxy/galaxy_scenario.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

using PlayerType = GalaxyScenarioPlayer::PlayerType;

// Unlike the smaller records, a scenario writes its own versionNumber as the first key, so this
// text can be read back without naming a version.
std::string TextOf(HeadlessGame& game, GalaxyScenario& scenario) {
    return game.RecordText([&](Archive& archive) { scenario.WriteContents(archive); });
}

// There is no version parameter, because ReadContents takes the version from the versionNumber key
// in the text. The tests pick an old form by changing that line.
void ReadText(HeadlessGame& game, const std::string& keys, GalaxyScenario& scenario) {
    game.ReadRecord("TXT\n" + keys, [&](Archive& archive) { scenario.ReadContents(archive); });
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Works on its own copy and changes the first match only. A missing part fails the test, so a
// renamed key cannot silently turn an edited input back into the plain one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Adds the two radii of version 4 to every star (after "radius") and planet (after "pos").
std::string WithVersion4Radii(const std::string& text) {
    // Walks the text line by line and copies each line. For a star, the pos line at one tab only
    // sets afterStarPos, and the radii follow the next line, which is radius. For a planet, whose
    // pos stands at two tabs, they follow at once.
    std::string out;
    size_t start = 0;
    bool afterStarPos = false;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // On a last line without a line end, end is npos. The length is then longer than what is
        // left, and substr takes the rest of the text.
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        out += line + "\n";
        // The position of the first character that is not a tab is also the depth of the line.
        // Each line must hold such a character, because compare throws when its start lies past
        // the end.
        const size_t tabs = line.find_first_not_of('\t');
        // The comma separates a map point, such as pos [ 100 , 300 ], from the position of an
        // entity, which is three floats without commas and must not get any radii.
        const bool mapPoint = line.compare(tabs, 5, "pos [") == 0 && line.find(" , ") != std::string::npos;
        const std::string indent(tabs, '\t');
        // The new lines take the depth of the line before them. Map points deeper than two tabs
        // are copied unchanged, since only stars and planets had these keys.
        if (afterStarPos || (mapPoint && tabs == 2)) {
            out += indent + "moveAreaRadius 1\n" + indent + "hyperspaceExitRadius 2\n";
            afterStarPos = false;
        } else if (mapPoint && tabs == 1) {
            afterStarPos = true;
        }
    }
    return out;
}

TEST(GalaxyScenarioFile, AFixedMapRoundTripsAndKeepsItsKeyOrder) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario first = MakeFixedScenario();
    GalaxyScenario second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { first.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_TRUE(reports.IsEmpty());
    // The target starts as a default scenario, and a completed read is what marks it valid. The
    // ignored file in the next test ends with false.
    EXPECT_TRUE(third.isValid);
    EXPECT_EQ(third.dlcID, 42u);
    EXPECT_EQ(third.stars.Size(), 2);
    // An asteroid lies three lists deep, below a star and a planet, so it stands for the whole
    // nesting surviving both forms.
    EXPECT_EQ(third.stars[0].planets[0].asteroids[0].type.GetName(), std::u16string(u"AsteroidMetal"));
    EXPECT_EQ(third.players[2].playerType, PlayerType::NPCMinorFaction);
    EXPECT_EQ(third.recommendedGameTypes.Size(), 2);
    EXPECT_EQ(third.recommendedGameTypes[1], GalaxyScenarioGameType::FFA);
    // Entry 5 is the Infrastructure level, the last of the quick-start lines: its 16 is the same
    // number that the text below shows for that key.
    EXPECT_EQ(third.quickStartHomePlanetUpgradeLevels[5], 16);
    EXPECT_EQ(third.interStarConnections[0].type, PlanetConnectionType::Wormhole);
    EXPECT_EQ(third.triggers[1].event.level, 3);

    const std::string text = TextOf(game, first);
    // versionNumber has to come first, because the reader decides by it how, and whether, to read
    // the keys that follow.
    EXPECT_EQ(text.rfind("versionNumber 193\nisBrowsable TRUE\nbrowsePictureName \"MapPicture\"\nbrowseName \"Twin Suns\"\n"
                         "browseDescription \"Two stars\"\nisFirstCapitalShipIsFlagship FALSE\n"
                         "randomizeStartingPositions FALSE\nplanetArtifactDensity 0.500000\nplanetBonusDensity 1.500000\n"
                         "normalStartHomePlanetUpgradeLevel:Population 1\n",
                         0),
              0u)
        << text;
    // The normal levels end with 6 and the quick-start levels begin with 11 on the very next line,
    // so neither list has a count or a separator.
    EXPECT_TRUE(Contains(text, "normalStartHomePlanetUpgradeLevel:Infrastructure 6\n"
                               "quickStartHomePlanetUpgradeLevel:Population 11\n"));
    // A fixed map goes on with its size, the two name counters and its lists straight after
    // useRandomGenerator FALSE. A random one has its parameters at this place.
    EXPECT_TRUE(Contains(text, "quickStartHomePlanetUpgradeLevel:Infrastructure 16\nrecommendedGameTypeCount 2\n"
                               "recommendedGameType \"Solo\"\nrecommendedGameType \"FFA\"\nmetersPerGalaxyUnit 2.000000\n"
                               "pixelsPerGalaxyUnit 0.250000\nuseRandomGenerator FALSE\ngalaxyWidth 800.000000\n"
                               "galaxyHeight 600.000000\nnextStarNameUniqueId 3\nnextPlanetNameUniqueId 7\ntriggerCount 2\n"));
    // The words are searched in the whole text and not just in the upgrade keys, so no name in the
    // fixture may contain them either.
    for (const char* path : {"Social", "Industry", "Smuggler"}) EXPECT_FALSE(Contains(text, path)) << path;
    // The line end directly before the key shows that it stands at the top level. A nested key
    // would have a tab there.
    EXPECT_TRUE(Contains(text, "\ninterStarConnectionCount 1\n"));
    EXPECT_TRUE(Contains(text, "\nplayerCount 3\n"));
    EXPECT_TRUE(Contains(text, "\ntemplates 1\ntemplate\n\ttemplateName \"Shared\"\n"));
    const std::string tail = "dlcID 42\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << "dlcID comes last";
}

TEST(GalaxyScenarioFile, AFileOlderThanVersion4IsIgnored) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario scenario = MakeFixedScenario();
    // Set by hand, so that the false afterwards can only come from the read.
    scenario.isValid = true;
    ReadText(game, "versionNumber 3\nisBrowsable FALSE\nbrowseName \"Old\"\n", scenario);
    EXPECT_FALSE(scenario.isValid);
    // The file says FALSE and the scenario keeps TRUE. Reading ends at the version number, before
    // any other key is stored, so only isValid changes.
    EXPECT_TRUE(scenario.isBrowsable);
    EXPECT_EQ(std::u16string(scenario.browseName.CStr()), u"Twin Suns");
    EXPECT_EQ(scenario.stars.Size(), 2);
    // An old file is a plain log line and neither an error nor an assert. The comparison also
    // makes sure that it is logged once.
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"Ignoring old GalaxyScenario File - has old version...\n"});
}

TEST(GalaxyScenarioFile, OlderVersionsReadTheirOwnForms) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario source = MakeFixedScenario();
    // Replace changes one match only, so the scenario is cut down to a single player. With more of
    // them, the others would keep the new playerType key in an old file.
    source.players.Clear();
    GalaxyScenarioPlayer raider = MakeScenarioPlayer(u"Raider", PlayerType::NPCPirateRaider);
    source.players.Add(raider);
    const std::string current = TextOf(game, source);

    // Version 5: the players' role flags, no dlcID at the end.
    std::string five = Replace(current, "versionNumber 193\n", "versionNumber 5\n");
    // The one key for the kind becomes five flags at the same depth. Raiding alone is set, which
    // must lead back to the same kind.
    five = Replace(five, "\tplayerType \"NPCPirateRaider\"\n",
                   "\tisNormalPlayer FALSE\n\tisRaidingPlayer TRUE\n\tisInsurgentPlayer FALSE\n"
                   "\tisOccupationPlayer FALSE\n\tisMadQuorathPlayer FALSE\n");
    five = Replace(five, "dlcID 42\n", "");
    GalaxyScenario fromFive;
    // A marker that differs from the 42 in the fixture. It has to survive, because the reader must
    // not look for a key that version 5 lacks.
    fromFive.dlcID = 7u;
    ReadText(game, five, fromFive);
    EXPECT_TRUE(fromFive.isValid);
    EXPECT_EQ(fromFive.dlcID, 7u) << "version 5 has no dlcID";
    EXPECT_EQ(fromFive.players[0].playerType, PlayerType::NPCPirateRaider);
    // The old file could not deliver this value, so it is filled in by hand. After that,
    // everything else must match the current text exactly.
    fromFive.dlcID = 42u;
    EXPECT_EQ(TextOf(game, fromFive), current);

    // Version 4: each star and planet also holds the two radii after "pos".
    std::string four = Replace(five, "versionNumber 5\n", "versionNumber 4\n");
    // Built from the version 5 text, so it has the role flags and lacks dlcID as well. Version 4
    // differs from 5 only by the radii.
    four = WithVersion4Radii(four);
    GalaxyScenario fromFour;
    ReadText(game, four, fromFour);
    fromFour.dlcID = 42u;
    EXPECT_EQ(TextOf(game, fromFour), current);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GalaxyScenarioFile, ARandomScenarioStoresOnlyItsParameters) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario random;
    random.useRandomGenerator = true;
    random.randomizerParams = MakeRandomizerParams();
    // The scenario holds real stars on purpose. They must stay out of the file while the random
    // generator is switched on.
    random.stars = MakeFixedScenario().stars;
    const std::string text = TextOf(game, random);
    const size_t flag = text.find("useRandomGenerator TRUE\n");
    // The next line computes a position from flag, which would be meaningless if the key were
    // missing, so the test stops here.
    ASSERT_NE(flag, std::string::npos);
    const std::string after = text.substr(flag + std::string("useRandomGenerator TRUE\n").size());
    EXPECT_EQ(after.rfind("randomizerParams\n", 0), 0u) << after;
    // The parameters have a starCount of their own, but it is indented. The line end right before
    // the word limits the search to the top-level key of the map.
    EXPECT_FALSE(Contains(after, "\ngalaxyWidth") || Contains(after, "\nstarCount 2") || Contains(after, "triggerCount"));
    // 8 is the length of the expected ending with its line end, so this compares the very last
    // line. dlcID closes the file in both forms.
    EXPECT_EQ(after.substr(after.size() - 8), "dlcID 0\n");

    // Starts from a full map and not from an empty scenario, so that the checks below can tell
    // lists left alone from lists that were emptied.
    GalaxyScenario back = MakeFixedScenario();
    ReadText(game, text, back);
    EXPECT_TRUE(back.useRandomGenerator);
    EXPECT_EQ(back.randomizerParams.stars.Size(), 2);
    EXPECT_EQ(back.randomizerParams.stars[1].rings[0].planetGroups[0].maxCount, 6);
    // The map lists keep what they held.
    EXPECT_EQ(back.stars.Size(), 2);
    EXPECT_EQ(back.players.Size(), 3);
    EXPECT_EQ(back.triggers.Size(), 2);
    EXPECT_EQ(back.templates.Size(), 1);
    // The list holds 3 players, yet the answer is 5. With useRandomGenerator set, the count comes
    // from the maximum that the parameters allow.
    EXPECT_EQ(back.GetNormalPlayerCount(), 5) << "the players the parameters allow, not the list";
    GalaxyScenario second, third;
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { random.WriteContents(a); }, [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(GalaxyScenarioFile, ListsAreReplacedAndCountsAreChecked) {
    HeadlessGame game;
    ReportRecorder reports;
    GalaxyScenario source = MakeFixedScenario();
    source.recommendedGameTypes.Clear();
    source.triggers.Clear();
    const std::string text = TextOf(game, source);
    EXPECT_TRUE(Contains(text, "recommendedGameTypeCount 0\nmetersPerGalaxyUnit"));
    // The target already holds two game types and two triggers. That both lists end up empty shows
    // that a read replaces a list and does not append to it, even when the count is 0.
    GalaxyScenario back = MakeFixedScenario();
    ReadText(game, text, back);
    EXPECT_TRUE(back.recommendedGameTypes.IsEmpty());
    EXPECT_TRUE(back.triggers.IsEmpty());
    EXPECT_TRUE(reports.IsEmpty());

    // A count the rest of the file cannot hold is refused, not allocated.
    GalaxyScenario hostile;
    // Two billion still fits a signed 32-bit number, so the count itself is well formed. It is
    // refused because the rest of the text is too short for it.
    ReadText(game, Replace(text, "starCount 2\n", "starCount 2000000000\n"), hostile);
    EXPECT_TRUE(hostile.stars.IsEmpty());
    // The archive gives up there: the star records left in the text are not what it expects.
    ASSERT_FALSE(reports.Errors().empty());
    EXPECT_EQ(reports.Errors()[0], u"Invalid count 2000000000 for 'starCount': the file cannot hold that many entries.\n");

    // A negative count is an empty list, and everything after it is still read.
    reports.Clear();
    GalaxyScenario negative = MakeFixedScenario();
    // Differs from the 42 in the file, which makes it a marker for how far the read gets.
    negative.dlcID = 7u;
    ReadText(game, Replace(text, "triggerCount 0\n", "triggerCount -3\n"), negative);
    EXPECT_TRUE(negative.triggers.IsEmpty());
    EXPECT_EQ(negative.interStarConnections.Size(), source.interStarConnections.Size());
    EXPECT_EQ(negative.stars.Size(), source.stars.Size());
    EXPECT_EQ(negative.players.Size(), source.players.Size());
    EXPECT_EQ(negative.templates.Size(), source.templates.Size());
    // The sizes above also match the fixture this scenario started from, so they alone prove
    // little. dlcID does: it changes from 7 to 42, and as the last key it is reached only if
    // everything before it was read.
    EXPECT_EQ(negative.dlcID, source.dlcID);
    EXPECT_TRUE(reports.Errors().empty());

    // More than ten recommended game types keep ten.
    reports.Clear();
    std::string many = "recommendedGameTypeCount 11\n";
    // Eleven entries for a list with room for ten: the count is honest, so all the keys are there
    // to be read.
    for (int i = 0; i < 11; ++i) many += "recommendedGameType \"Solo\"\n";
    GalaxyScenario crowded;
    ReadText(game, Replace(text, "recommendedGameTypeCount 0\n", many), crowded);
    EXPECT_EQ(crowded.recommendedGameTypes.Size(), 10);
    // One assert for the one entry that does not fit. Its key is still consumed, otherwise the
    // reader would stumble over it at metersPerGalaxyUnit.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    EXPECT_EQ(crowded.stars.Size(), 2) << "the keys after the list are still read";
}

TEST(GalaxyScenarioQueries, NormalAndNonPlayerPlayers) {
    ReportRecorder reports;
    GalaxyScenario scenario;
    scenario.browseDescription = u"Crowded";
    for (int i = 0; i < 12; ++i) {
        scenario.players.Add(MakeScenarioPlayer(u"N", PlayerType::Normal));
        // The pirates go in after the fourth normal player, so the queries have to pick by kind
        // and cannot rely on the normal players standing together.
        if (i == 3) scenario.players.Add(MakeScenarioPlayer(u"Pirates", PlayerType::NPCPirateRaider));
    }
    scenario.players.Add(MakeScenarioPlayer(u"Militia", PlayerType::NPCMilitia));
    // Twelve normal players are cut to ten, the most the result holds. The surplus is logged with
    // the description of the map and does not raise an assert.
    EXPECT_EQ(scenario.GetNormalPlayers().Size(), 10);
    EXPECT_EQ(reports.Logs(), std::vector<std::u16string>{u"Error - Too many normal players in GalaxyScenario - Crowded\n"});
    EXPECT_EQ(scenario.GetNormalPlayerCount(), 10);
    const GalaxyScenarioPlayerVector npcs = scenario.GetNpcPlayers();
    ASSERT_EQ(npcs.Size(), 2);
    // The result keeps the order of the list: the pirates come from the middle and the militia
    // from the end.
    EXPECT_EQ(std::u16string(npcs[0].nameInfo.designName.CStr()), u"Pirates");
    EXPECT_EQ(std::u16string(npcs[1].nameInfo.designName.CStr()), u"Militia");
    reports.Clear();
    scenario.players.Add(MakeScenarioPlayer(u"Unknown", PlayerType::Invalid));
    // A player of an invalid kind is neither normal nor an NPC. It is left out, and the assert
    // reports it, so the size stays 2.
    EXPECT_EQ(scenario.GetNpcPlayers().Size(), 2);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);

    GalaxyScenarioDef catalogue;
    GalaxyScenarioDef::SingleEntityTypeInfo race;
    race.designName = u"Loyalists";
    race.entityDefName.SetName(u"PlayerTechLoyalist");
    race.entityDefName.SetIndex(4);
    catalogue.playerTypes.Add(race);
    GalaxyScenario withCatalogue(&catalogue);
    EntityDefName found;
    EXPECT_TRUE(withCatalogue.FindPlayerTypeEntityDefName(u"Loyalists", &found));
    EXPECT_EQ(std::u16string(found.GetName()), u"PlayerTechLoyalist");
    // The index was set apart from the name. Finding 4 here shows that the whole definition name
    // is handed out and not just its text.
    EXPECT_EQ(found.GetIndex(), 4);
    // The result pointer may be null when the caller only wants to know whether the type exists.
    EXPECT_TRUE(withCatalogue.FindPlayerTypeEntityDefName(u"Loyalists", nullptr));
    EntityDefName untouched(u"Kept");
    // The lookup is case-sensitive, and when it fails the caller's value is not touched, so a
    // default set beforehand stays valid.
    EXPECT_FALSE(withCatalogue.FindPlayerTypeEntityDefName(u"loyalists", &untouched));
    EXPECT_EQ(std::u16string(untouched.GetName()), u"Kept");
}

TEST(GalaxyScenarioQueries, NamesPlanetCountsAndMapPositions) {
    HeadlessGame game;
    // The string file has to exist before StartUp, which loads it. The order of the entries
    // matters too: the name pool below refers to them by position.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 4\n"
                       "StringInfo\n\tID \"IDS_MAP_TWIN\"\n\tValue \"Twin Suns Shown\"\n"
                       "StringInfo\n\tID \"IDS_STARNAME_A\"\n\tValue \"Alpha\"\n"
                       "StringInfo\n\tID \"IDS_STARNAME_B\"\n\tValue \"Beta\"\n"
                       "StringInfo\n\tID \"IDS_STARNAME_C\"\n\tValue \"Gamma\"\n");
    g_StringSystem->StartUp();
    GalaxyScenario scenario = MakeFixedScenario();
    EXPECT_EQ(scenario.GetPlanetCount(), 3);
    FixedString<256> shown;
    scenario.fileName = u"TwinFile";
    EXPECT_EQ(std::u16string(scenario.GetDisplayName(shown).CStr()), u"Twin Suns");
    scenario.browseName = u"IDS_MAP_TWIN";
    // The same field can hold plain text or a string identifier. An identifier is replaced by its
    // translated value, while plain text was returned as it stands above.
    EXPECT_EQ(std::u16string(scenario.GetDisplayName(shown).CStr()), u"Twin Suns Shown");
    scenario.browseName = u"";
    // Without a browse name the file name is shown, so a map never appears with a blank title as
    // long as its file name is set.
    EXPECT_EQ(std::u16string(scenario.GetDisplayName(shown).CStr()), u"TwinFile");

    // The map's centre is the galaxy's origin; a larger map y lies at a smaller z.
    scenario.galaxyWidth = 800.0f;
    scenario.galaxyHeight = 600.0f;
    scenario.metersPerGalaxyUnit = 2.0f;
    const GalaxyPosition origin = scenario.ToGalaxyPosition({400, 300});
    EXPECT_EQ(GalaxyPosition().GetVectorTo(origin), Vector3(0.0f, 0.0f, 0.0f));
    // x is (500 - 400) × 2 = 200 and z is -(350 - 300) × 2 = -100. The map is flat, so y stays 0.
    const Vector3 corner = GalaxyPosition().GetVectorTo(scenario.ToGalaxyPosition({500, 350}));
    EXPECT_EQ(corner, Vector3(200.0f, 0.0f, -100.0f));

    // Three names in the pool: the fourth unnamed star gets the first again; a literal or
    // "IDS" name does not advance the counter.
    FixedVector<int, 512> pool;
    // The pool holds positions in the string table. It starts at 1 because entry 0 is the name of
    // the map; 1 to 3 are Alpha, Beta and Gamma.
    for (int i = 1; i <= 3; ++i) pool.Add(i);
    GalaxyScenarioNameInfo unnamed;
    int counter = 0;
    std::vector<std::u16string> names;
    // The counter is passed by reference and moves on with each unnamed star. It is taken modulo
    // the pool size, so the fourth call uses 3 % 3 = 0 and gets Alpha again.
    for (int i = 0; i < 4; ++i) names.push_back(GetInGameName(counter, pool, unnamed));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma", u"Alpha"}));
    GalaxyScenarioNameInfo literal;
    literal.inGameName = u"Home";
    EXPECT_EQ(std::u16string(GetInGameName(counter, pool, literal)), u"Home");
    literal.inGameName = u"IDS_STARNAME_C";
    EXPECT_EQ(std::u16string(GetInGameName(counter, pool, literal)), u"Gamma");
    // Four unnamed stars make 4. The counter itself is not wrapped back, and the two explicit
    // names left it alone.
    EXPECT_EQ(counter, 4);
    // An empty pool gives an empty name. It needs a case of its own, since there is no size to
    // wrap the counter with.
    EXPECT_EQ(std::u16string(GetInGameName(counter, FixedVector<int, 512>(), unnamed)), u"");
    g_StringSystem->ShutDown();
}

// A browse name counts as a string identifier only when "IDS" starts it; a map point far from
// the centre lands in another cell of the galaxy with the rest as its offset.
TEST(GalaxyScenarioQueries, OnlyALeadingIdsIsLookedUpAndFarPointsCarryIntoCells) {
    HeadlessGame game;
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_MAP_TWIN\"\n\tValue \"Twin Suns Shown\"\n");
    g_StringSystem->StartUp();
    GalaxyScenario scenario = MakeFixedScenario();
    FixedString<256> shown;
    // The identifier exists in the table, so a search for IDS anywhere in the name would find and
    // translate it. Only the position of the prefix keeps this name as it is.
    scenario.browseName = u"The IDS_MAP_TWIN";
    EXPECT_EQ(std::u16string(scenario.GetDisplayName(shown).CStr()), u"The IDS_MAP_TWIN");
    scenario.browseName = u"IDS_MAP_TWIN";
    EXPECT_EQ(std::u16string(scenario.GetDisplayName(shown).CStr()), u"Twin Suns Shown");
    g_StringSystem->ShutDown();

    // Width 1000 at 500 metres a unit: x = -250000 + 750 × 500 = 125000, one cell and 25000;
    // height 400: z = -(-100000 + 100 × 500) = 50000, in the first cell.
    scenario.galaxyWidth = 1000.0f;
    scenario.galaxyHeight = 400.0f;
    scenario.metersPerGalaxyUnit = 500.0f;
    // 125000 in cell 1 with 25000 left over means that a cell is 100000 wide. The height is halved
    // like the width: (100 - 200) × 500 = -50000, and the sign is then turned.
    const GalaxyPosition far = scenario.ToGalaxyPosition({750, 100});
    EXPECT_EQ(far.SectorIndexX, 1);
    EXPECT_EQ(far.SectorIndexY, 0);
    EXPECT_EQ(far.SectorIndexZ, 0);
    EXPECT_EQ(far.SectorPosition, Vector3(25000.0f, 0.0f, 50000.0f));
    const GalaxyPosition west = scenario.ToGalaxyPosition({0, 400});
    // The distance from the origin is compared and not the cells, so the check does not depend on
    // how a negative coordinate is split into a cell and a remainder.
    EXPECT_EQ(GalaxyPosition().GetVectorTo(west), Vector3(-250000.0f, 0.0f, -100000.0f));
}

TEST(GalaxyScenarioQueries, TheNamePoolShufflesStarNamesFirst) {
    HeadlessGame game;
    ASSERT_NE(g_Game, nullptr);
    StringSystem::StringTable table;
    table.Resize(5);
    // Star and planet names are mixed on purpose. The name system has to sort them by their
    // prefix, which gives three stars and two planets.
    const Char* ids[] = {u"IDS_STARNAME_A", u"IDS_PLANETNAME_A", u"IDS_STARNAME_B", u"IDS_STARNAME_C", u"IDS_PLANETNAME_B"};
    for (int i = 0; i < 5; ++i) table[i].ID = ids[i];
    TheGame()->nameSystem.StartUp(table);
    // The copy must be taken before the pool exists, because building the pool draws from the
    // shared stream. From equal states, both give the same numbers.
    RandomStream copy = g_Core->GetRandomStream(0);
    const NamePool pool;
    NameSystem::NameStringIndices stars, planets;
    // The calls repeat the order of the pool, stars before planets. The other way round, the same
    // draws would go to different names and no list would match.
    TheGame()->nameSystem.GetShuffledNames(stars, copy, NameSystem::StarNames);
    TheGame()->nameSystem.GetShuffledNames(planets, copy, NameSystem::PlanetNames);
    EXPECT_TRUE(g_Core->GetRandomStream(0) == copy) << "three draws for the stars, then two for the planets";
    ASSERT_EQ(pool.starNameIndices.Size(), 3);
    ASSERT_EQ(pool.planetNameIndices.Size(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.starNameIndices[i], stars[i]);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(pool.planetNameIndices[i], planets[i]);
    EXPECT_EQ(pool.nextStarName, 0);
    EXPECT_EQ(pool.nextPlanetName, 0);
    TheGame()->nameSystem.Clear();
}

TEST(GalaxyScenarioQueries, ShufflingDrawsOncePerName) {
    HeadlessGame game;
    // A reference, so shuffling moves the shared stream itself, while before and the later copy
    // keep its state at one moment.
    RandomStream& stream = g_Core->GetRandomStream(0);
    const RandomStream before = stream;
    EXPECT_TRUE(stream.Shuffle(DynamicVector<FixedString<256>>()).IsEmpty());
    EXPECT_TRUE(stream == before) << "an empty list draws nothing";
    DynamicVector<FixedString<256>> names;
    for (const Char* name : {u"A", u"B", u"C", u"D", u"E"}) names.Add(FixedString<256>(name));
    RandomStream copy = stream;
    const DynamicVector<FixedString<256>> shuffled = stream.Shuffle(names);
    ASSERT_EQ(shuffled.Size(), 5);
    // The same draws by hand: each picks one of the names left.
    std::vector<std::u16string> left = {u"A", u"B", u"C", u"D", u"E"};
    for (int i = 0; i < 5; ++i) {
        const int m = static_cast<int>(left.size());
        // With five names left, a draw of 0.5 gives 2 and picks C. The limit m - 1 matters when
        // the product reaches m: a draw of 1.0 would give 5, one past the end, and is cut to 4.
        const int at = std::min(m - 1, static_cast<int>(copy.GetRandomFloat() * static_cast<float>(m)));
        EXPECT_EQ(std::u16string(shuffled[i].CStr()), left[static_cast<size_t>(at)]);
        // Erasing keeps the order of the names that remain. After C has gone, position 2 means D;
        // moving the last name into the gap instead would give another result.
        left.erase(left.begin() + at);
    }
    // Equal states mean equally many draws. The last name takes one too, although there is nothing
    // left to choose, so five names cost five draws.
    EXPECT_TRUE(stream == copy);
}

}  // namespace
}  // namespace Zorv::Testing
