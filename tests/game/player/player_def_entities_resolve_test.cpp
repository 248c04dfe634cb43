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
    RegistryStandIns standIns;
    HeadlessGame game;
    std::vector<std::string> pageZero;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Frigate" + std::to_string(i);
        game.AddSampleDefinition(name, "Frigate.entity");
        pageZero.push_back(name);
    }
    game.AddSampleDefinition("FrigateLast", "Frigate.entity");
    game.AddSampleDefinition("ResearchSubjectTechArmor", "ResearchSubject.entity");
    game.AddSampleDefinition("ResearchRelic", "ResearchSubject.entity",
                             {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""}});
    const std::string frigates = "\tfrigateInfo\n\t\tPage:0\n" + Page(pageZero) + "\t\tPage:1\n" +
                                 Page({"FrigateLast", "ResearchSubjectTechArmor"}) + "\t\tNotOnPage\n" + Page({});
    game.AddTestPlayerDefinition(
        "PlayerRace",
        {{"\ttitanInfo\n\t\tPage:0\n\t\t\tcount 0\n",
          "\ttitanInfo\n\t\tPage:0\n\t\t\tcount 1\n\t\t\tentityDefName \"ResearchSubjectTechArmor\"\n"},
         {"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n\t\tPage:1\n\t\t\tcount 0\n\t\tNotOnPage\n\t\t\tcount 0\n", frigates},
         {"\tresearchInfo\n\t\tcount 0\n", "\tresearchInfo\n\t\tcount 1\n\t\tentityDefName \"ResearchSubjectTechArmor\"\n"}});
    ReportRecorder reports;
    game.LoadRegistry();
    auto* race = dynamic_cast<PlayerDef*>(game.GetRegistry().GetEntityDefByName(EntityDefName(u"PlayerRace")));
    ASSERT_NE(race, nullptr);
    // Loading the registry resolved the race's lists.
    PlayerDefEntities& entities = race->player.entities;
    EXPECT_EQ(entities.frigateInfo.allFrigates.Size(), 11);
    EXPECT_EQ(entities.frigateInfo.frigatesOnPages.Size(), 11);
    const PlayerDefEntities::Page& lrm = entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Lrm];
    ASSERT_EQ(lrm.Size(), 9);
    EXPECT_EQ(std::u16string(lrm.ConstBegin()[8].GetName()), u"Frigate8");
    EXPECT_EQ(entities.frigateInfo.frigatesByRoleType[FrigateRoleType::Envoy].Size(), 9);
    EXPECT_EQ(reports.CountAsserts(u"ref->GetITitanPtr() != NULL"), 1);
    EXPECT_EQ(reports.CountAsserts(u"ref->GetIFrigatePtr() != NULL"), 1);
    // The game's artifact subjects join the race's research, by field.
    EXPECT_EQ(entities.researchInfo.fieldInfos[ResearchField::Artifact].Size(), 1);
    EXPECT_EQ(std::u16string(entities.researchInfo.fieldInfos[ResearchField::Artifact][0].GetName()), u"ResearchRelic");
    EXPECT_EQ(entities.researchInfo.fieldInfos[ResearchField::Combat].Size(), 1);
    game.UnloadRegistry();
}

TEST(RaceHyperspaceEffects, AStarbaseTakesTheTitanSet) {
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
        FrigateDef def;
        def.type = c.type;
        KindStandInEntity entity(&def);
        EXPECT_EQ(std::u16string(data.GetHyperspaceEffects(&entity).chargeUpEffectName.GetName()), c.set) << c.type;
    }
    EXPECT_EQ(std::u16string(data.GetHyperspaceEffects(nullptr).chargeUpEffectName.GetName()), u"Frigate");
}

class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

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
    const IQuestDefinition::TargetValidationForPlayer values(0, 1, 2, &game.GetGalaxy(), &diplomacy);
    EXPECT_EQ(values.GetValue(TC::TargetHappiness), 2.0f);
    EXPECT_EQ(values.GetValue(TC::TargetDist), 102.0f);
    EXPECT_EQ(values.GetValue(TC::TargetShipSlots), 1.0f);
    EXPECT_EQ(values.GetValue(TC::TargetTacticalSlots), 0.0f);
    EXPECT_EQ(values.GetValue(TC::TargetCreditIncome), players[2].GetRates().GetIncomeRate(Resource::Credits, true));
    {
        ReportRecorder reports;
        EXPECT_EQ(values.GetValue(12), -1.0f);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    IQuestDefinition quest;
    EXPECT_TRUE(quest.PassesConstraints(values, true));
    players[2].GetEntities().Clear();
    game.GetPlayerSystem().allPlayers.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
