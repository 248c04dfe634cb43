// The entity root: which interface queries each entity class answers (both overloads), the
// null answers of everything else, and the debug name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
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
    {"Quest", {"GetIArchivePtr", "GetICheckSumPtr", "GetIQuestPtr", "GetIReleasePtr"}},
};

// The sample definition file of each class's type.
const std::map<std::string, std::string> kSampleOfType = {
    {"Quest", "Quest.entity"},
};

class EntityClassQueries : public Testing::HeadlessGameTest {};

TEST_F(EntityClassQueries, EachClassAnswersExactlyItsParts) {
    for (const auto& [type, answered] : kAnswered) {
        game.AddSampleDefinition("Def" + type, kSampleOfType.at(type));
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
    }
    EXPECT_TRUE(reports.IsEmpty());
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

}  // namespace
}  // namespace Zorv
