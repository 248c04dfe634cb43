// Which copy a new application of a stacked buff replaces: at the limit, the lowest level, the
// first of equal ones for new-first buffs and the last for old-first ones, and only when the
// new level is higher (old first) or not lower (new first); a buff that keeps one copy per first
// spawner replaces that spawner's own copy.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"

namespace Zorv::Testing {
namespace {

class BuffStackingRulesTest : public BuffTest {
protected:
    // The first spawners of the owner's committed buffs, in order, by their entity ids.
    static std::vector<int> Spawners(const IBuffContainer& container) {
        std::vector<int> ids;
        for (const Entity* buff : container.GetBuffs()) {
            const Entity* s = buff->GetIBuffPtr()->firstSpawner;
            ids.push_back(s != nullptr ? s->GetEntityID() : -1);
        }
        return ids;
    }
};

TEST_F(BuffStackingRulesTest, AtTheLimitTheLowestLevelIsReplacedByTheTieRuleOfTheDefinition) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& a = NewOwner();
    AbilityTestEntity& b = NewOwner();
    AbilityTestEntity& c = NewOwner();
    AbilityTestEntity& d = NewOwner();
    const int ida = a.GetEntityID(), idb = b.GetEntityID(), idc = c.GetEntityID(), idd = d.GetEntityID();
    // New first, three of level 0: a fourth of level 0 replaces the first of them.
    for (AbilityTestEntity* s : {&a, &b, &c}) ASSERT_NE(Add(owner, u"BuffNew3", 0, s), nullptr);
    Commit();
    EXPECT_NE(Add(owner, u"BuffNew3", 0, &d), nullptr);
    Commit();
    Pass();
    EXPECT_EQ(Spawners(owner), (std::vector<int>{idb, idc, idd}));

    // Old first: a new one of the same level is refused; a higher one replaces the last of the
    // lowest.
    AbilityTestEntity& other = NewOwner();
    for (AbilityTestEntity* s : {&a, &b, &c}) ASSERT_NE(Add(other, u"BuffOld3", 0, s), nullptr);
    Commit();
    EXPECT_EQ(Add(other, u"BuffOld3", 0, &d), nullptr);
    EXPECT_NE(Add(other, u"BuffOld3", 1, &d), nullptr);
    Commit();
    Pass();
    EXPECT_EQ(Spawners(other), (std::vector<int>{ida, idb, idd}));
    EXPECT_EQ(Levels(other), (std::vector<int>{0, 0, 1}));
}

TEST_F(BuffStackingRulesTest, OneCopyPerFirstSpawnerWhenItMayNotStack) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& a = NewOwner();
    AbilityTestEntity& b = NewOwner();
    ASSERT_NE(Add(owner, u"BuffSameSpawner", 0, &a), nullptr);
    Commit();
    // The same spawner again: its own copy is replaced, below the limit all the same.
    ASSERT_NE(Add(owner, u"BuffSameSpawner", 1, &a), nullptr);
    Commit();
    Pass();
    EXPECT_EQ(Spawners(owner), std::vector<int>{a.GetEntityID()});
    EXPECT_EQ(Levels(owner), std::vector<int>{1});
    // Another spawner adds its own.
    ASSERT_NE(Add(owner, u"BuffSameSpawner", 0, &b), nullptr);
    Commit();
    EXPECT_EQ(Spawners(owner), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
}

}  // namespace
}  // namespace Zorv::Testing
