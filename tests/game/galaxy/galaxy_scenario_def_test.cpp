// The scenario type catalogue: its file in both of its forms, the checks after loading,
// the scenario's available types built from it and the resolution of a type name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_def.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

using Def = GalaxyScenarioDef;
using PlayerType = GalaxyScenarioPlayer::PlayerType;

// Feeds a hand-written catalogue in the old form through loading, checking, rewriting and type
// resolution. The text built here reaches a Def through ReadCatalogue, and the registry filled
// beforehand by LoadRegistryWith decides which definition names count as known. A loaded Def is
// then handed to a GalaxyScenario, whose filtered lists go into ResolveTypeName together with a
// random stream. The last case builds those lists by hand to pin down which name a given draw
// picks. Error texts are compared exactly, so a changed name in the catalogue changes the
// expectations too.
std::string PlayerFlags(const std::string& name, bool normal, bool raiding) {
    const auto b = [](bool v) { return std::string(v ? "TRUE" : "FALSE"); };
    return "player\n\tdesignName \"" + name +
           "\"\n\tinGameName \"\"\n\toverrideRaceName \"\"\n\tteamIndex -1\n\tstartingCredits 0\n\tstartingMetal 0\n"
           "\tstartingCrystal 0\n\tisNormalPlayer " +
           b(normal) + "\n\tisRaidingPlayer " + b(raiding) +
           "\n\tisInsurgentPlayer FALSE\n\tisOccupationPlayer FALSE\n\tisMadQuorathPlayer FALSE\n\tthemeGroup \"\"\n"
           "\tthemeIndex 0\n\tpictureGroup \"\"\n\tpictureIndex 0\n";
}

// A catalogue file without a version entry: the factions in their old two lists.
std::string OldCatalogue() {
    // Missing and Nowhere have no orbitBodyType entry, and Sun stands twice in the star type. The
    // later numbers rest on this: three names read, two available, and Ghost dropped altogether. A
    // count line states how many entries follow it, so a new entry needs its count raised as well.
    return "TXT\n"
           "starTypeCount 1\nstarType\n\tdesignName \"Star\"\n\tdesignStringId \"IDS_STAR\"\n\torbitBodyTypeCount 3\n"
           "\torbitBodyType \"Sun\"\n\torbitBodyType \"Missing\"\n\torbitBodyType \"Sun\"\n"
           "planetTypeCount 2\nplanetType\n\tdesignName \"Terran\"\n\tdesignStringId \"\"\n\torbitBodyTypeCount 1\n"
           "\torbitBodyType \"Earthlike\"\n"
           "planetType\n\tdesignName \"Ghost\"\n\tdesignStringId \"\"\n\torbitBodyTypeCount 1\n\torbitBodyType \"Nowhere\"\n"
           "orbitBodyTypeCount 2\norbitBodyType\n\ttypeName \"Sun\"\n\tentityDefName \"StarYellow\"\n"
           "\tdefaultTemplateName \"SunItems\"\n"
           "orbitBodyType\n\ttypeName \"Earthlike\"\n\tentityDefName \"PlanetTerran\"\n\tdefaultTemplateName \"TerranItems\"\n"
           "planetItemTypeCount 1\nplanetItemType\n\tdesignName \"Bonus\"\n\tentityDefName \"PlanetBonusGold\"\n"
           "playerTypeCount 1\nplayerType\n\tdesignName \"Loyalists\"\n\tentityDefName \"PlayerLoyalist\"\n"
           "planetItemsTemplateCount 1\nplanetItemsTemplate\n\ttemplateName \"SunItems\"\n\tsubTemplates 0\n\tgroups 0\n"
           "validPictureGroups 1\npictureGroup \"Faces\"\nvalidThemeGroups 1\nthemeGroup \"Colours\"\n"
           "autoAddPlayers 1\n" +
           PlayerFlags("Pirates", false, true) + "autoAddMiltiaPlayerCountPerGalaxy 3\nautoAddMilitiaPlayers 1\n" +
           PlayerFlags("Militia", false, false);
}

// Adds the two steps the cases share. The registry has to be loaded before a catalogue is read,
// because reading also looks up the definition names and keeps the index it finds.
class GalaxyScenarioDefTest : public HeadlessGameTest {
protected:
    void LoadRegistryWith(std::initializer_list<const char*> names) {
        // The same minimal body serves for every name, stars and players included: the catalogue's
        // check only needs the name to be in the registry, not a fitting entity type.
        for (const char* name : names) game.AddDefinition(name, "entityType \"PlanetConnection\"\n");
        game.LoadRegistry();
    }
    void ReadCatalogue(const std::string& bytes, Def& def) {
        // The archive's own version is handed on, which is how Load can tell a file without a
        // version entry from the new form.
        game.ReadRecord(bytes, [&](Archive& archive) { def.Load(archive, archive.GetVersion()); });
    }
};

TEST_F(GalaxyScenarioDefTest, AFileWithoutVersionHoldsTheOldFactionListsAndIsWrittenInTheNewForm) {
    LoadRegistryWith({"StarYellow", "PlanetTerran", "PlanetBonusGold", "PlayerLoyalist"});
    ReportRecorder reports;
    Def def;
    ReadCatalogue(OldCatalogue(), def);
    // The two old lists end up in one, the autoAddPlayers entry first and the militia entry after
    // it. The raiding flag gives NPCPirateRaider, while the militia entry has all its flags FALSE
    // and still becomes NPCMilitia.
    ASSERT_EQ(def.npcPlayers.Size(), 2);
    EXPECT_EQ(std::u16string(def.npcPlayers[0].nameInfo.designName.CStr()), u"Pirates");
    EXPECT_EQ(def.npcPlayers[0].playerType, PlayerType::NPCPirateRaider);
    EXPECT_EQ(def.npcPlayers[1].playerType, PlayerType::NPCMilitia);
    EXPECT_EQ(def.npcMiltiaPlayerCountPerGalaxy, 3);
    // Loading keeps all three names, the unknown Missing among them, and reports nothing about it.
    // Such names are filtered only when a scenario builds its available types.
    EXPECT_EQ(def.starTypes[0].orbitBodyTypes.Size(), 3);
    EXPECT_EQ(def.orbitBodyTypes[1].entityDefName.GetIndex(), 1) << "the check caches the registry index";
    // Only the groups are unknown here (no player groups are loaded).
    EXPECT_EQ(reports.Errors(), (std::vector<std::u16string>{u"GalaxyScenarioDef Error: Invalid PictureGroupName(Faces) found.\n",
                                                             u"GalaxyScenarioDef Error: Invalid ThemeGroupName(Colours) found.\n"}));

    const std::string text = game.RecordText([&](Archive& archive) { def.WriteContents(archive); });
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("starTypeCount 1\n", 0), 0u);
    EXPECT_FALSE(text.find("autoAdd") != std::string::npos);
    EXPECT_TRUE(text.find("npcPlayers 2\nplayer\n\tdesignName \"Pirates\"\n") != std::string::npos) << text;
    EXPECT_TRUE(text.find("\tplayerType \"NPCPirateRaider\"\n") != std::string::npos);
    // The last line is 32 characters long with its newline, so the comparison also proves that
    // nothing is written after it. A count of two digits would need 33.
    EXPECT_EQ(text.substr(text.size() - 32), "npcMiltiaPlayerCountPerGalaxy 3\n");

    // The written form (archive version 194) reads back alike, through binary too.
    reports.Clear();
    Def second, third;
    // Contents go from def to second to third and are written once more. Two loads happen on the
    // way, each reporting the two unknown groups, hence 2 × 2 = 4 errors below.
    EXPECT_TRUE(game.RecordRoundTrips(
        [&](Archive& a) { def.WriteContents(a); }, [&](Archive& a) { second.Load(a, a.GetVersion()); },
        [&](Archive& a) { second.WriteContents(a); }, [&](Archive& a) { third.Load(a, a.GetVersion()); },
        [&](Archive& a) { third.WriteContents(a); }));
    EXPECT_EQ(third.npcPlayers.Size(), 2);
    EXPECT_EQ(reports.Errors().size(), 4u) << "each read checks the groups again";

    ReportRecorder plain;
    Def unread;
    // ReadContents is called directly here, without the version that Load is given. It asserts
    // once and leaves the star types empty instead of reading the old form.
    game.ReadRecord(OldCatalogue(), [&](Archive& archive) { unread.ReadContents(archive); });
    EXPECT_EQ(plain.CountAsserts(u"false"), 1);
    EXPECT_TRUE(unread.starTypes.IsEmpty());
}

TEST_F(GalaxyScenarioDefTest, UnknownDefinitionsAreReportedAndKept) {
    LoadRegistryWith({"StarYellow"});
    ReportRecorder reports;
    Def def;
    ReadCatalogue(OldCatalogue(), def);
    const std::vector<std::u16string> errors = reports.Errors();
    // Three definitions are absent from the registry, and the unknown picture and theme groups add
    // two more: 3 + 2 = 5. The order is orbit bodies, planet items, players. StarYellow is
    // registered and so does not appear.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0], u"GalaxyScenarioDef Error: Invalid EntityDefName(PlanetTerran) found for 'Earthlike'.\n");
    EXPECT_EQ(errors[1], u"GalaxyScenarioDef Error: Invalid EntityDefName(PlanetBonusGold) found for 'Bonus'.\n");
    EXPECT_EQ(errors[2], u"GalaxyScenarioDef Error: Invalid EntityDefName(PlayerLoyalist) found for 'Loyalists'.\n");
    // An unknown definition is only reported. Its entry stays, so the positions of the others in
    // the list do not shift.
    EXPECT_EQ(def.orbitBodyTypes.Size(), 2);
    EXPECT_EQ(def.playerTypes.Size(), 1);
}

TEST_F(GalaxyScenarioDefTest, TheStartUpLoadsTheGameInfoFile) {
    LoadRegistryWith({"StarYellow", "PlanetTerran", "PlanetBonusGold", "PlayerLoyalist"});
    ReportRecorder reports;
    Def missing;
    // Tried before the data file is written: a missing file gives false and an empty catalogue.
    EXPECT_FALSE(missing.LoadDataFile());
    EXPECT_TRUE(missing.starTypes.IsEmpty());
    game.WriteDataFile("GameInfo/galaxyScenarioDef.galaxyScenarioDef", OldCatalogue());
    Def def;
    EXPECT_TRUE(def.LoadDataFile());
    EXPECT_EQ(def.npcPlayers.Size(), 2);
    // Ghost is counted as well, since its unknown orbit body does not remove it at load time.
    EXPECT_EQ(def.planetTypes.Size(), 2);
}

TEST_F(GalaxyScenarioDefTest, AvailableTypesAndTheResolutionOfTypeNames) {
    LoadRegistryWith({"StarYellow"});
    Def def;
    {
        // The load reports unknown definitions and groups. Taking those in a recorder of their own
        // leaves the outer one with only what building and resolving say, which the emptiness
        // check below relies on.
        ReportRecorder reports;
        ReadCatalogue(OldCatalogue(), def);
    }
    ReportRecorder reports;
    GalaxyScenario scenario(&def);
    scenario.BuildAvailableTypes();
    // PlanetTerran is not registered, yet its orbit body is available: building does not filter by
    // the registry, and the gap shows only when the type is resolved.
    ASSERT_EQ(scenario.availableOrbitBodyTypes.Size(), 2);
    // The available list holds pointers into def, not copies, so def has to outlive the scenario
    // and its orbit body list must not be changed meanwhile.
    EXPECT_EQ(scenario.availableOrbitBodyTypes[1], &def.orbitBodyTypes[1]);
    // The star type keeps "Sun" twice and loses "Missing"; "Ghost" has nothing left.
    ASSERT_EQ(scenario.availableStarTypes.Size(), 1);
    const Def::MultipleOrbitBodyTypeInfo& star = scenario.availableStarTypes[0];
    EXPECT_EQ(std::u16string(star.designStringId.CStr()), u"IDS_STAR");
    ASSERT_EQ(star.orbitBodyTypes.Size(), 2);
    EXPECT_EQ(std::u16string(star.orbitBodyTypes[1].CStr()), u"Sun");
    ASSERT_EQ(scenario.availablePlanetTypes.Size(), 1);
    EXPECT_EQ(std::u16string(scenario.availablePlanetTypes[0].designName.CStr()), u"Terran");

    RandomStream& stream = g_Core->GetRandomStream(0);
    // A copy of the stream marks the state before the call. Advancing it by one float and
    // comparing shows that exactly one number was drawn; it then stays level with the stream for
    // the next check.
    RandomStream before = stream;
    const EntityDefName sun = GalaxyScenario::ResolveTypeName(stream, u"Star", scenario.availableStarTypes,
                                                              scenario.availableOrbitBodyTypes);
    EXPECT_EQ(std::u16string(sun.GetName()), u"StarYellow");
    EXPECT_EQ(sun.GetIndex(), 0);
    before.GetRandomFloat();
    EXPECT_TRUE(stream == before) << "one draw";
    EXPECT_TRUE(reports.IsEmpty());

    // No type of that name: nothing drawn, the second report only.
    const EntityDefName none = GalaxyScenario::ResolveTypeName(stream, u"Nebula", scenario.availableStarTypes,
                                                               scenario.availableOrbitBodyTypes);
    EXPECT_TRUE(stream == before);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetIndex(), -1);
    EXPECT_EQ(reports.Errors(), std::vector<std::u16string>{u"GalaxyScenario type name is not valid. The EntityDefName is "
                                                            u"not available. TypeName:'Nebula' -> EntityDefName:''.\n"});
    // A type whose definition the registry lacks: both reports.
    reports.Clear();
    // Terran has a single name left, so whatever is drawn leads to Earthlike and on to
    // PlanetTerran. The result keeps the name but has index -1, which callers can use to tell it
    // from a found definition.
    const EntityDefName terran = GalaxyScenario::ResolveTypeName(stream, u"Terran", scenario.availablePlanetTypes,
                                                                 scenario.availableOrbitBodyTypes);
    EXPECT_EQ(std::u16string(terran.GetName()), u"PlanetTerran");
    EXPECT_EQ(terran.GetIndex(), -1);
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{
                  u"Required EntityDef not found: PlanetTerran. This could eventually crash the game.\n",
                  u"GalaxyScenario type name is not valid. The EntityDefName is not available. TypeName:'Terran' -> "
                  u"EntityDefName:'PlanetTerran'.\n"}));

    // Default templates match by text without an index; item types by their design name.
    EXPECT_EQ(std::u16string(def.GetDefaultTemplateName(EntityDefName(u"PlanetTerran"))), u"TerranItems");
    EXPECT_EQ(std::u16string(def.GetDefaultTemplateName(sun)), u"SunItems");
    EXPECT_EQ(def.GetDefaultTemplateName(EntityDefName(u"Other")), nullptr);
    EXPECT_EQ(std::u16string(def.FindPlanetItemTypeEntityDefName(u"Bonus")), u"PlanetBonusGold");
    // The lookup distinguishes case: bonus does not find Bonus, and a miss gives null.
    EXPECT_EQ(def.FindPlanetItemTypeEntityDefName(u"bonus"), nullptr);
}

// Each resolution draws one number r and takes the name at min(count - 1, trunc(r × count)) of
// the first type of that design name; that name's first orbit-body type gives the definition.
TEST_F(GalaxyScenarioDefTest, TheDrawPicksTheNameByItsShareOfTheFirstMatchingType) {
    LoadRegistryWith({"StarRed", "StarBlue", "StarWhite", "StarGrey"});
    ReportRecorder reports;
    DynamicVector<Def::OrbitBodyTypeInfo> bodies;
    // Red occurs twice, first with StarRed and last with StarGrey. StarGrey is registered too, so
    // a wrong choice would still have a valid index, and only the name comparison in the loop
    // would notice it.
    for (const auto& [type, definition] : {std::pair{u"Red", u"StarRed"}, std::pair{u"Blue", u"StarBlue"},
                                          std::pair{u"White", u"StarWhite"}, std::pair{u"Red", u"StarGrey"}}) {
        Def::OrbitBodyTypeInfo info;
        info.typeName = type;
        info.entityDefName = EntityDefName(definition);
        bodies.Add(info);
    }
    DynamicVector<const Def::OrbitBodyTypeInfo*> available;
    // The pointers are taken once bodies is complete, because adding to a growing array may move
    // its elements.
    for (int i = 0; i < bodies.Size(); ++i) available.Add(&bodies[i]);
    DynamicVector<Def::MultipleOrbitBodyTypeInfo> types;
    types.Add(Def::MultipleOrbitBodyTypeInfo());
    types[0].designName = u"Star";
    for (const Char* name : {u"Red", u"Blue", u"White"}) types[0].orbitBodyTypes.Add(FixedString<256>(name));
    // A second type also called Star, holding only White. Were it considered, StarWhite would turn
    // up for draws that belong to Red or Blue.
    types.Add(Def::MultipleOrbitBodyTypeInfo());
    types[1].designName = u"Star";
    types[1].orbitBodyTypes.Add(FixedString<256>(u"White"));

    RandomStream& stream = g_Core->GetRandomStream(0);
    const Char* expectedByIndex[] = {u"StarRed", u"StarBlue", u"StarWhite"};
    for (int draw = 0; draw < 12; ++draw) {
        RandomStream copy = stream;
        // The copy makes the same draw ahead of the call, so the expected name is known. For r =
        // 0.5, 0.5 × 3 = 1.5 is cut to 1, which is Blue and thus StarBlue; r = 0.2 gives 0 and
        // StarRed. The minimum keeps an r of 1.0 at index 2 instead of 3.
        const float r = copy.GetRandomFloat();
        const int index = std::min(2, static_cast<int>(r * 3.0f));
        const EntityDefName result = GalaxyScenario::ResolveTypeName(stream, u"Star", types, available);
        EXPECT_EQ(std::u16string(result.GetName()), std::u16string(expectedByIndex[index])) << r;
        EXPECT_NE(result.GetIndex(), -1);
        EXPECT_TRUE(stream == copy) << "one draw";
    }
    // Neither the doubled type name nor the doubled orbit body name is reported; the first one
    // simply wins.
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
