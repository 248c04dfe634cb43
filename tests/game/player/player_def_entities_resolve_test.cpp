// The groupings a race derives once every definition is loaded: frigates by role (nine at
// most a group), wrong kinds reported, the game's artifacts joining the research lists; the
// race's hyperspace effect sets by ship kind; and the quest constraint values of a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/types/orders/player_def.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/registry_stand_ins.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

std::string Page(const std::vector<std::string>& names) {
    std::string text = "\t\t\tcount " + std::to_string(names.size()) + "\n";
    for (const std::string& n : names) text += "\t\t\tentityDefName \"" + n + "\"\n";
    return text;
}

TEST(RaceGroupings, FrigateRoleGroupsKeepNineAndWrongKindsAreReported) {
    // Declared before game, so it is destroyed after it.
    RegistryStandIns standIns;
    HeadlessGame game;
    std::vector<std::string> pageZero;
    // Nine names fill page 0, which is as many as a role group keeps; the tenth frigate on page 1
    // is the one that overflows.
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Frigate" + std::to_string(i);
        game.AddSampleDefinition(name, "Frigate.entity");
        pageZero.push_back(name);
    }
    game.AddSampleDefinition("FrigateLast", "Frigate.entity");
    game.AddSampleDefinition("ResearchSubjectTechArmor", "ResearchSubject.entity");
    // The pair swaps the sample's field for Artifact. No list of the race names this subject, so
    // finding it in the race's Artifact group shows that the game's own artifacts are added.
    game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity",
                             {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""}});
    // Page 1 ends with a research subject on purpose, as a name of the wrong kind. NotOnPage stays
    // empty, which is why both flat frigate lists have the same size below.
    const std::string frigates = "\tfrigateInfo\n\t\tPage:0\n" + Page(pageZero) + "\t\tPage:1\n" +
                                 Page({"FrigateLast", "ResearchSubjectTechArmor"}) + "\t\tNotOnPage\n" + Page({});
    // Each pair holds text to find in the player sample and its replacement, so the first half
    // repeats the sample's tabs and zero counts.
    game.AddTestPlayerDefinition(
        "PlayerRace",
        {{"\ttitanInfo\n\t\tPage:0\n\t\t\tcount 0\n",
          "\ttitanInfo\n\t\tPage:0\n\t\t\tcount 1\n\t\t\tentityDefName \"ResearchSubjectTechArmor\"\n"},
         {"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n\t\tPage:1\n\t\t\tcount 0\n\t\tNotOnPage\n\t\t\tcount 0\n", frigates},
         {"\tresearchInfo\n\t\tcount 0\n", "\tresearchInfo\n\t\tcount 1\n\t\tentityDefName \"ResearchSubjectTechArmor\"\n"}});
    ReportRecorder reports;
    game.LoadRegistry();
    // A definition of another kind would also come out null here, and the assertion then ends the
    // test before race is used.
    auto* race = dynamic_cast<PlayerDef*>(game.GetRegistry().GetEntityDefByName(EntityDefName(u"PlayerRace")));
    ASSERT_NE(race, nullptr);
    // Loading the registry resolved the race's lists.
    PlayerDefEntities& entities = race->player.entities;
    // Nine names from page 0 and two from page 1 make 11. The research subject is counted too: a
    // wrong kind is reported but not removed from the flat lists.
    EXPECT_EQ(entities.frigateInfo.allFrigates.Size(), 11);
    EXPECT_EQ(entities.frigateInfo.frigatesOnPages.Size(), 11);
    // Ten frigates have this role and nine are kept. The last entry is Frigate8, so names are
    // taken in page order and FrigateLast is the one left out.
    const PlayerDefEntities::Page& lrm = entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Lrm];
    ASSERT_EQ(lrm.Size(), 9);
    EXPECT_EQ(std::u16string(lrm.ConstBegin()[8].GetName()), u"Frigate8");
    EXPECT_EQ(entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Envoy].Size(), 9);
    EXPECT_EQ(reports.CountAsserts(u"ref->GetITitanPtr() != NULL"), 1);
    // One report for one wrong name, although that name stands in both flat lists.
    EXPECT_EQ(reports.CountAsserts(u"ref->GetIFrigatePtr() != NULL"), 1);
    // The game's artifact subjects join the race's research, by field.
    EXPECT_EQ(entities.researchInfo.fieldInfos[ResearchField::Artifact].Size(), 1);
    EXPECT_EQ(std::u16string(entities.researchInfo.fieldInfos[ResearchField::Artifact][0].GetName()), u"ResearchRelic");
    // This is ResearchSubjectTechArmor, which keeps the sample's field. ResearchRelic does not
    // count here because its field was replaced.
    EXPECT_EQ(entities.researchInfo.fieldInfos[ResearchField::Combat].Size(), 1);
    game.UnloadRegistry();
}

// A frigate on both pages stands twice in the frigate lists and in each of its three role
// groups; carriers sharing squad types give each squad type once and a fighter type that two
// squad types launch once, and empty squad slots give nothing; a capital ship without a role joins no role group; a pact bonus
// the race lists itself stands twice in its research, an artifact it does not list once.
TEST(RaceGroupings, DuplicatesRolesSquadTypesAndTheGamesResearchAsTheRaceListsThem) {
    RegistryStandIns standIns;
    HeadlessGame game;
    // The count has to grow with the list. FrigateBoth alone gets the third role, so the Carrier
    // group can hold no other frigate.
    const std::pair<std::string, std::string> threeRoles = {
        "typeCount 2\nfrigateRoleType \"Lrm\"\nfrigateRoleType \"Envoy\"",
        "typeCount 3\nfrigateRoleType \"Lrm\"\nfrigateRoleType \"Envoy\"\nfrigateRoleType \"Carrier\""};
    game.AddSampleDefinition("FrigateBoth", "Frigate.entity", {threeRoles});
    // Keeps the sample's two roles but is put on no page: it must be missing from frigatesOnPages
    // and still join the role groups.
    game.AddSampleDefinition("FrigateHidden", "Frigate.entity");
    game.AddSampleDefinition("CapitalColony", "CapitalShip.entity");
    // Listed ahead of CapitalColony on the page, so it would come first in a role group if a ship
    // without a role were let in.
    game.AddSampleDefinition("CapitalPlain", "CapitalShip.entity", {{"roleType \"COLONY\"", "roleType \"Invalid\""}});
    game.AddSampleDefinition("SquadFighters", "Squad.entity");
    game.AddSampleDefinition("SquadBombers", "Squad.entity");
    game.AddSampleDefinition("Fighter", "Fighter.entity");
    game.AddSampleDefinition("ResearchPact", "ResearchSubject.entity",
                             {{"ResearchField \"Combat\"", "ResearchField \"PactBonus\""}});
    game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity",
                             {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""}});
    const std::string frigates = "\tfrigateInfo\n\t\tPage:0\n" + Page({"FrigateBoth"}) + "\t\tPage:1\n" + Page({"FrigateBoth"}) +
                                 "\t\tNotOnPage\n" + Page({"FrigateHidden"});
    game.AddTestPlayerDefinition(
        "PlayerRace",
        {{"\tcapitalShipInfo\n\t\tPage:0\n\t\t\tcount 0\n",
          "\tcapitalShipInfo\n\t\tPage:0\n" + Page({"CapitalPlain", "CapitalColony"})},
         {"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n\t\tPage:1\n\t\t\tcount 0\n\t\tNotOnPage\n\t\t\tcount 0\n", frigates},
         {"\tresearchInfo\n\t\tcount 0\n", "\tresearchInfo\n\t\tcount 1\n\t\tentityDefName \"ResearchPact\"\n"}});
    ReportRecorder reports;
    game.LoadRegistry();
    auto* race = dynamic_cast<PlayerDef*>(game.GetRegistry().GetEntityDefByName(EntityDefName(u"PlayerRace")));
    ASSERT_NE(race, nullptr);
    const PlayerDefEntities& entities = race->player.entities;
    // Copies the names as strings, so the comparisons below check text, order and repeats
    // together.
    auto names = [](const auto& list) {
        std::vector<std::u16string> out;
        for (const EntityDefName& name : list) out.emplace_back(name.GetName());
        return out;
    };
    using Names = std::vector<std::u16string>;
    // Page 0 comes first, then page 1, then the names on no page; the repeat is kept.
    EXPECT_EQ(names(entities.frigateInfo.allFrigates), (Names{u"FrigateBoth", u"FrigateBoth", u"FrigateHidden"}));
    EXPECT_EQ(names(entities.frigateInfo.frigatesOnPages), (Names{u"FrigateBoth", u"FrigateBoth"}));
    struct Case {
        int role;
        Names names;
    };
    const Case roles[] = {
        {FrigateRoleType::Lrm, {u"FrigateBoth", u"FrigateBoth", u"FrigateHidden"}},
        {FrigateRoleType::Envoy, {u"FrigateBoth", u"FrigateBoth", u"FrigateHidden"}},
        {FrigateRoleType::Carrier, {u"FrigateBoth", u"FrigateBoth"}},
        {FrigateRoleType::Heavy, {}},
    };
    for (const Case& c : roles) EXPECT_EQ(names(entities.frigateInfo.frigatesByRoleType[c.role]), c.names) << c.role;
    // CapitalPlain's role is Invalid, so the colony ship stands alone in this group although the
    // page lists two ships.
    EXPECT_EQ(names(entities.capitalShipInfo.shipsByRoleType[0]), (Names{u"CapitalColony"}));
    // The capital ships' second slot holds bombers, which launch the same fighter type.
    EXPECT_EQ(names(entities.squadTypeEntityDefNames), (Names{u"SquadFighters", u"SquadBombers"}));
    EXPECT_EQ(names(entities.fighterEntityDefNames), (Names{u"Fighter"}));
    // The race's own entry and the game's pact bonus are both kept with no check for duplicates,
    // which gives three entries from two subjects.
    EXPECT_EQ(names(entities.researchInfo.researchSubjects), (Names{u"ResearchPact", u"ResearchRelic", u"ResearchPact"}));
    EXPECT_EQ(names(entities.researchInfo.fieldInfos[ResearchField::Artifact]), (Names{u"ResearchRelic"}));
    EXPECT_EQ(names(entities.researchInfo.fieldInfos[ResearchField::PactBonus]), (Names{u"ResearchPact", u"ResearchPact"}));
    // Every name is of its list's kind (the sample subjects' own data checks may report).
    for (const char16_t* text : {u"ref->GetIFrigatePtr() != NULL", u"ref->GetICapitalShipPtr() != NULL",
                                 u"ref->GetIResearchSubjectPtr() != NULL", u"i >= 0", u"i < MAX_SIZE"}) {
        EXPECT_EQ(reports.CountAsserts(text), 0);
    }
    game.UnloadRegistry();
}

TEST(RaceHyperspaceEffects, AStarbaseTakesTheTitanSet) {
    // Each set gets its own name, so the name that comes back tells which set was chosen.
    PlayerHyperspaceData data;
    data.titanEffects.chargeUpEffectName.SetName(u"Titan");
    data.capitalShipEffects.chargeUpEffectName.SetName(u"Capital");
    data.frigateEffects.chargeUpEffectName.SetName(u"Frigate");
    const struct {
        EntityType::Enum type;
        const char16_t* set;
    } cases[] = {{EntityType::StarBase, u"Titan"},
                 {EntityType::Titan, u"Titan"},
                 {EntityType::CapitalShip, u"Capital"},
                 {EntityType::Frigate, u"Frigate"},
                 {EntityType::Planet, u"Frigate"}};
    for (const auto& c : cases) {
        // The same definition class serves each case and just its type field changes, so the
        // choice must follow that field and not the C++ class. A planet has no set of its own and
        // falls back to the frigate one.
        FrigateDef def;
        def.type = c.type;
        KindStandInEntity entity(&def);
        EXPECT_EQ(std::u16string(data.GetHyperspaceEffects(&entity).chargeUpEffectName.GetName()), c.set) << c.type;
    }
    // No entity at all gives the frigate set too, instead of being dereferenced.
    EXPECT_EQ(std::u16string(data.GetHyperspaceEffects(nullptr).chargeUpEffectName.GetName()), u"Frigate");
}

// Entity and IPlayer in one object: it can stand in allPlayers as an entity, while the test
// reaches its index and owned lists directly.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// Both results encode the two arguments, so a swapped call shows up: from 0 towards 2 gives 2 and
// 102, while from 2 towards 0 would give 20 and 200.
class FakeDiplomacy : public IQuestDefinition::DiplomacyValues {
public:
    float GetRelationship(int from, int towards) const override { return static_cast<float>(from * 10 + towards); }
    float GetEmpireDistance(int from, int towards) const override { return static_cast<float>(from * 100 + towards); }
};

TEST(QuestTargetValues, ThePlayersValuesAndAnUnknownConstraint) {
    HeadlessGame game;
    PlayerEntity players[3];
    for (int i = 0; i < 3; ++i) {
        players[i].SetIndex(i);
        game.GetPlayerSystem().allPlayers.Add(&players[i]);
    }
    Entity frigate;
    players[2].GetEntities().ownedFrigates.PushBack(&frigate);
    FakeDiplomacy diplomacy;
    using TC = IQuestDefinition::TargetConstraint;
    // The values below are read from player 0 towards player 2. Had player 1 been used as the
    // source, the first two would be 12 and 202.
    const IQuestDefinition::TargetValidationForPlayer values(0, 1, 2, &game.GetGalaxy(), &diplomacy);
    EXPECT_EQ(values.GetValue(TC::TargetHappiness), 2.0f);
    EXPECT_EQ(values.GetValue(TC::TargetDist), 102.0f);
    // The single frigate belongs to player 2 and the other two players own nothing, so a 1 can
    // come from the target alone.
    EXPECT_EQ(values.GetValue(TC::TargetShipSlots), 1.0f);
    EXPECT_EQ(values.GetValue(TC::TargetTacticalSlots), 0.0f);
    EXPECT_EQ(values.GetValue(TC::TargetCreditIncome), players[2].GetRates().GetIncomeRate(Resource::Credits, true));
    {
        ReportRecorder reports;
        // No constraint has the number 12: the answer is -1 together with one report, not a stop.
        EXPECT_EQ(values.GetValue(12), -1.0f);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    IQuestDefinition quest;
    // A quest definition left at its defaults sets nothing that these values could fail.
    EXPECT_TRUE(quest.PassesConstraints(values, true));
    // The frigate and the players are locals that are destroyed before game, so the lists drop
    // their pointers first.
    players[2].GetEntities().Clear();
    game.GetPlayerSystem().allPlayers.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
