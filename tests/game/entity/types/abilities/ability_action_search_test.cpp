// The search for an ability's range and target filter through the buffs its action applies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using K = BuffInstantActionType;

// Each action gets a Frigate entry in its target filter, whatever its kind. The filter test relies
// on this: a filter taken from the wrong action would hold one object, not two.
BuffInstantAction Action(K::Enum kind, const char16_t* buffType = u"", float range = 0.0f) {
    BuffInstantAction action;
    action.buffInstantActionType = kind;
    action.instantActionTriggerType = InstantActionTriggerType::AlwaysPerform;
    action.buffType = EntityDefName(buffType);
    action.range.SetAll(range);
    action.targetFilter.objects.Add(TargetObject::Frigate);
    return action;
}

class AbilityActionSearch : public Testing::HeadlessGameTest {
protected:
    // A buff definition file written from the lists given.
    void AddBuff(const std::string& name, const std::vector<BuffInstantAction>& instant,
                 const std::vector<BuffInstantAction>& periodic = {}) {
        IBuffDef def;
        for (const BuffInstantAction& a : instant) def.instantActions.push_back(a);
        for (const BuffInstantAction& a : periodic) {
            BuffPeriodicAction p;
            p.instantAction = a;
            def.periodicActions.push_back(p);
        }
        // The definition's own writer produces the keys, so only the three header lines below are
        // put together by hand.
        const std::string keys = game.RecordText([&](Archive& archive) { def.WriteContents(archive); });
        game.WriteDataFile("GameInfo/" + name + ".entity",
                           "TXT2\nVyreArchiveVersion 194\nentityType \"Buff\"\n" + keys);
        names.push_back(name + ".entity");
    }
    // Call this after the last AddBuff: the manifest lists the names gathered so far, and it has
    // to be written before the registry is loaded.
    void Load() {
        game.WriteManifest(names);
        game.LoadRegistry();
    }
    // Clears found first because the tests reuse one flag across calls, so an old true cannot pass
    // for a hit. The returned value counts only when found comes back true, which is why the
    // misses below check the flag alone.
    float FoundRange(const BuffInstantAction& action, bool& found) {
        found = false;
        BuffLevelFloatTable table;
        IAbilityDef::FindActionRange(found, table, action, 0);
        return table.GetValue(0);
    }
    std::vector<std::string> names;
};

TEST_F(AbilityActionSearch, RangeIsFoundTwoBuffsDeepButNotThree) {
    AddBuff("BuffOuter", {Action(K::ApplyBuffToSelf, u"BuffInner")});
    AddBuff("BuffInner", {Action(K::ApplyBuffToTargetsInRadius, u"", 250.0f)});
    // From here the chain is BuffDeep, BuffOuter, BuffInner, so the 250 lies three buffs down, one
    // past the depth the search reaches.
    AddBuff("BuffDeep", {Action(K::ApplyBuffToSelf, u"BuffOuter")});
    // The ranges 5 and 9 differ to show which list wins: an instant action's range is taken ahead
    // of a periodic one's.
    AddBuff("BuffBoth", {Action(K::ApplyBuffToTargetsInRadius, u"", 5.0f)},
            {Action(K::ApplyBuffToTargetsInRadius, u"", 9.0f)});
    AddBuff("BuffPeriodicOnly", {Action(K::ApplyBuffToSelf)}, {Action(K::ApplyBuffToTargetsInRadius, u"", 9.0f)});
    Load();
    Testing::ReportRecorder reports;
    bool found = false;
    EXPECT_EQ(FoundRange(Action(K::ApplyBuffToTargetsInRadius, u"", 40.0f), found), 40.0f);
    EXPECT_TRUE(found);
    EXPECT_EQ(FoundRange(Action(K::ApplyBuffToSelf, u"BuffInner"), found), 250.0f);
    EXPECT_TRUE(found);
    EXPECT_EQ(FoundRange(Action(K::ApplyBuffToSelf, u"BuffOuter"), found), 250.0f);  // depth 2
    EXPECT_TRUE(found);
    FoundRange(Action(K::ApplyBuffToSelf, u"BuffDeep"), found);  // depth 3
    EXPECT_FALSE(found);
    EXPECT_EQ(FoundRange(Action(K::ApplyBuffToSelf, u"BuffBoth"), found), 5.0f);
    EXPECT_EQ(FoundRange(Action(K::ApplyBuffToSelf, u"BuffPeriodicOnly"), found), 9.0f);
    // An action that applies a buff but is given no buff type ends the search with nothing found
    // and no report.
    FoundRange(Action(K::ApplyBuffToSelf), found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(AbilityActionSearch, TargetFilterIsTheFirstOneReadFromAFile) {
    BuffInstantAction inner = Action(K::ApplyBuffToTargetsInRadius, u"", 10.0f);
    // With Titan added after the Frigate from Action, this filter has two entries, unlike the
    // one-entry filters of the other actions.
    inner.targetFilter.objects.Add(TargetObject::Titan);
    AddBuff("BuffWithFilter", {Action(K::ApplyBuffToSelf), inner});
    Load();
    Testing::ReportRecorder reports;
    bool found = false;
    TargetFilter filter;
    // The in-memory action's filter was never read, nor was the first buff action's (its kind
    // has no filter): the second one's is taken.
    IAbilityDef::FindActionTargetFilter(found, filter, Action(K::ApplyBuffToSelf, u"BuffWithFilter"), 0);
    ASSERT_TRUE(found);
    ASSERT_EQ(filter.objects.Size(), 2);
    EXPECT_EQ(filter.objects[1], TargetObject::Titan);
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv
