// The entity root: which interface queries each entity class answers (both overloads), the
// null answers of everything else, and the debug name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Asks one query of an entity through both overloads.
struct Query {
    const char* name;
    const void* (*ask)(Entity&);
    const void* (*askConst)(const Entity&);
};

#define ZV_TEST_QUERY(Name, Type)                                                            \
    {"GetI" #Name "Ptr", [](Entity& e) -> const void* { return e.GetI##Name##Ptr(); },      \
     [](const Entity& e) -> const void* { return e.GetI##Name##Ptr(); }},
const Query kQueries[] = {ZV_ENTITY_QUERIES(ZV_TEST_QUERY)};
#undef ZV_TEST_QUERY

TEST(EntityRoot, HasTheHundredAndOneQueriesInOrder) {
    ASSERT_EQ(sizeof(kQueries) / sizeof(kQueries[0]), 101U);
    EXPECT_STREQ(kQueries[0].name, "GetIAbilityPtr");
    EXPECT_STREQ(kQueries[14].name, "GetICapitalShipChangeMeshPtr");
    EXPECT_STREQ(kQueries[35].name, "GetIHUDPtr");
    EXPECT_STREQ(kQueries[72].name, "GetIRenderPtr");
    EXPECT_STREQ(kQueries[100].name, "GetIEnvoyPtr");
}

class Bare : public Entity {};

TEST(EntityRoot, AnEntityWithoutPartsAnswersNullEverywhere) {
    Bare bare;
    for (const Query& q : kQueries) {
        EXPECT_EQ(q.ask(bare), nullptr) << q.name;
        EXPECT_EQ(q.askConst(bare), nullptr) << q.name;
    }
    EXPECT_EQ(bare.GetDef(), nullptr);
    EXPECT_EQ(bare.GetGalaxy(), nullptr);
    EXPECT_EQ(bare.GetEntityID(), -1);
    EXPECT_EQ(GetPlayerOwnerIndex(&bare), -1);
    EXPECT_EQ(GetPlayerOwnerIndex(nullptr), -1);
}

// The queries each entity class answers. Every class that is built joins this table; all
// queries not listed must answer null.
const std::map<std::string, std::set<std::string>> kAnswered = {
    {"Player", {"GetIArchivePtr", "GetICheckSumPtr", "GetIPlayerPtr"}},
    {"Quest", {"GetIArchivePtr", "GetICheckSumPtr", "GetIQuestPtr", "GetIReleasePtr"}},
    {"ResearchSubject",
     {"GetIArchivePtr", "GetICheckSumPtr", "GetIHUDPtr", "GetIPlayerOwnedPtr", "GetIResearchSubjectPtr"}},
    {"StarBaseUpgrade", {"GetIArchivePtr", "GetICheckSumPtr", "GetIHUDPtr", "GetIStarBaseUpgradePtr"}},
    {"TitanUpgrade", {"GetIArchivePtr", "GetICheckSumPtr", "GetIHUDPtr", "GetITitanUpgradePtr"}},
    {"Trigger", {"GetIArchivePtr", "GetITriggerPtr"}},
};

// The sample definition file of each class's type.
const std::map<std::string, std::string> kSampleOfType = {
    {"Player", "Player.entity"},
    {"Quest", "Quest.entity"},
    {"ResearchSubject", "ResearchSubject.entity"},
    {"StarBaseUpgrade", "StarBaseUpgrade.entity"},
    {"TitanUpgrade", "TitanUpgrade.entity"},
    {"Trigger", "TriggerDefault.entity"},
};

class EntityClassQueries : public Testing::HeadlessGameTest {};

TEST_F(EntityClassQueries, EachClassAnswersExactlyItsParts) {
    for (const auto& [type, answered] : kAnswered) {
        // The research sample's prerequisite names a subject outside this registry; it names
        // itself here so that loading has no broken reference to report.
        std::vector<std::pair<std::string, std::string>> edits;
        if (type == "ResearchSubject") edits.push_back({"ResearchSubjectTechHullPlating", "DefResearchSubject"});
        if (type == "StarBaseUpgrade") edits.push_back({"\"ResearchStarBase\"", "\"DefResearchSubject\""});
        // The sample race's build lists name definitions outside this registry.
        if (type == "Player") {
            game.AddTestPlayerDefinition("Def" + type);
        } else {
            game.AddSampleDefinition("Def" + type, kSampleOfType.at(type), edits);
        }
    }
    Testing::ReportRecorder reports;
    game.LoadRegistry();
    for (const auto& [type, answered] : kAnswered) {
        Entity* entity = game.Create("Def" + type);
        ASSERT_NE(entity, nullptr) << type;
        std::set<std::string> seen;
        for (const Query& q : kQueries) {
            const void* part = q.ask(*entity);
            EXPECT_EQ(part, q.askConst(*entity)) << type << " " << q.name;
            if (part != nullptr) seen.insert(q.name);
        }
        EXPECT_EQ(seen, answered) << type;
        // The registry's dummy of the definition is an object of the same class.
        EntityDefName name(StringConvert::FromUtf8("Def" + type).c_str());
        Entity* dummy = game.GetRegistry().GetDummyEntity(name, -1);
        ASSERT_NE(dummy, nullptr) << type;
        for (const Query& q : kQueries) EXPECT_EQ(q.ask(*dummy) != nullptr, answered.count(q.name) == 1) << type;
    }
    EXPECT_TRUE(reports.IsEmpty()) << (reports.All().empty() ? std::string() : StringConvert::ToUtf8(reports.All()[0].text));
}

TEST_F(EntityClassQueries, DebugNameEndsWithTheIdentifier) {
    game.AddSampleDefinition("QuestA", "Quest.entity");
    Testing::ReportRecorder reports;
    game.LoadRegistry();
    EntityDefName name(u"QuestA");
    Entity* dummy = game.GetRegistry().GetDummyEntity(name, -1);
    ASSERT_NE(dummy, nullptr);
    FixedString<256> text;
    EXPECT_EQ(std::u16string(dummy->GetDebugName(text)), u"QuestA:-1");
    EXPECT_EQ(dummy->GetGalaxy(), nullptr);

    Entity* first = game.Create("QuestA");
    Entity* second = game.Create("QuestA");
    EXPECT_EQ(std::u16string(first->GetDebugName(text)), u"QuestA:0");
    EXPECT_EQ(std::u16string(second->GetDebugName(text)), u"QuestA:1");
    EXPECT_TRUE(reports.IsEmpty());
}

// The owner's parts as the buff container sees them come from the queries.
class Owned : public Entity, public IPlayerOwned {
public:
    Owned() : IPlayerOwned(this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
};

TEST(EntityRoot, OwnerPartsComeFromTheQueries) {
    Bare bare;
    const IOwnerEntityParts& parts = bare;
    EXPECT_FALSE(parts.HasDamage());
    EXPECT_FALSE(parts.HasAntiMatterPool());
    EXPECT_FALSE(parts.HasPlanetModule());
    EXPECT_FALSE(parts.HasWeaponOwnerWithWeapons());
    EXPECT_EQ(parts.GetPlayerOwnerIndex(), -1);
    EXPECT_EQ(parts.GetGalaxyPlayers(), nullptr);

    Owned owned;
    owned.SetPlayerOwner(6, IPlayerOwned::kReasonOrdinary, false);
    const IOwnerEntityParts& ownedParts = owned;
    EXPECT_EQ(ownedParts.GetPlayerOwnerIndex(), 6);
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(&owned), 6);
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(&bare), -1);
    EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(nullptr), -1);
}

// Owner changes: the creator is set on the first owner or on request; outside a galaxy the
// entity hears nothing of the change, inside one it does.
class Listening : public Entity, public IPlayerOwned {
public:
    Listening() : IPlayerOwned(this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    void OnPlayerOwnerChanged(int previous, int reason) override { changes.push_back({previous, reason}); }
    void UpdatePlayerColor() override { ++recolours; }
    std::vector<std::pair<int, int>> changes;
    int recolours = 0;
};

TEST(EntityRoot, SetPlayerOwnerKeepsTheCreatorAndTellsOnlyEntitiesInAGalaxy) {
    Listening entity;
    entity.SetPlayerOwner(4, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(entity.playerOwnerIndex, 4);
    EXPECT_EQ(entity.creatorPlayerIndex, 4);
    entity.SetPlayerOwner(2, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(entity.creatorPlayerIndex, 4);
    entity.SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(entity.playerOwnerIndex, -1);
    EXPECT_EQ(entity.creatorPlayerIndex, 4);
    entity.SetPlayerOwner(7, IPlayerOwned::kReasonBuffAction, true);
    EXPECT_EQ(entity.creatorPlayerIndex, 7);
    EXPECT_TRUE(entity.changes.empty());
    EXPECT_EQ(entity.recolours, 0);

    Galaxy galaxy;
    entity.SetGalaxy(&galaxy);
    entity.SetPlayerOwner(3, IPlayerOwned::kReasonCultureLoss, false);
    EXPECT_EQ(entity.changes, (std::vector<std::pair<int, int>>{{7, 2}}));
    EXPECT_EQ(entity.recolours, 1);
    entity.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv
