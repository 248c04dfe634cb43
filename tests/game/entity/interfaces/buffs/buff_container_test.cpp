// The buff container: who may join (stacking, replacement, dead owners, unknown names), the
// commit of added buffs, finishing and removing, and the modifiers the started buffs sum to.
#include <gtest/gtest.h>

#include "game/entity/interfaces/orders/trigger.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/ai/order_routines.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/random_event_system.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/player/player_orbit_body_info.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_system.h"
#include "support/combat_test_entity.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/build_over_time_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"

namespace Zorv::Testing {
namespace {

// Drives buff containers through adding, committing, starting, ending and release, and checks what
// each stage leaves in the container, the galaxy and the player's records. An added buff waits in
// the added list until Commit moves it to the buff list, and one with a start delay takes effect
// in a Pass once the time set by At has reached its start. An ordinary end marks the buff as
// released but leaves it in its owner's list until ProcessReleasedEntities, while a silent end or
// a replacement takes it out at once. Objects that a test registers by hand are unregistered
// before they go out of scope.
class BuffContainerTest : public BuffTest {};

TEST_F(BuffContainerTest, LimitOneKeepsOrReplacesByLevel) {
    // Old buffs first: the same level is refused, a higher one replaces the first, whose
    // OnBuffFinish action runs (one antimatter).
    Def(u"BuffOld1").instantActions.Add(CountingAction(InstantActionTriggerType::OnBuffFinish));
    // The action adds one antimatter to the buff's owner each time it runs, so GetAntiMatter
    // serves as the count of finished buffs.
    AbilityTestEntity& owner = NewOwner();
    Entity* first = Add(owner, u"BuffOld1", 1);
    ASSERT_NE(first, nullptr);
    Commit();
    EXPECT_EQ(Add(owner, u"BuffOld1", 1), nullptr);
    EXPECT_EQ(owner.GetAntiMatter(), 0.0f);
    // Level 2 beats the committed level 1, so the first buff is finished inside Add itself: the
    // antimatter reads one before the next Commit.
    Entity* higher = Add(owner, u"BuffOld1", 2);
    ASSERT_NE(higher, nullptr);
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    Commit();
    EXPECT_EQ(Levels(owner), (std::vector<int>{2}));
    // A replaced buff has lost its owner and left the list without a call to
    // ProcessReleasedEntities, but its entity can still be read until the galaxy disposes of it.
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(first));
    EXPECT_EQ(first->GetIBuffPtr()->owner, nullptr);

    // New buffs first: the same level replaces, a lower one is refused.
    AbilityTestEntity& other = NewOwner();
    Entity* a = Add(other, u"BuffNew1", 1);
    Commit();
    Entity* b = Add(other, u"BuffNew1", 1);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    Commit();
    // The refusal leaves the level-1 buff untouched, so one buff remains: a was replaced by b, and
    // the level-0 buff never joined.
    EXPECT_EQ(Add(other, u"BuffNew1", 0), nullptr);
    EXPECT_EQ(Levels(other), (std::vector<int>{1}));
    EXPECT_EQ(other.GetBuffs().Size(), 1);
}

TEST_F(BuffContainerTest, LimitThreeChoosesTheLowestLevelByPriority) {
    struct Case {
        const char16_t* def;
        int newLevel;
        bool added;
        std::vector<int> levels;
        // Index into the three existing buffs, in the order they were added.
        int replacedIndex;  // -1: none
    };
    const Case cases[] = {
        {u"BuffNew3", 0, true, {1, 0, 0}, 1},   // the first level-0 buff goes
        {u"BuffOld3", 0, false, {1, 0, 0}, -1}, // refused
        {u"BuffOld3", 1, true, {1, 0, 1}, 2},   // the last level-0 buff goes
    };
    for (const Case& c : cases) {
        AbilityTestEntity& owner = NewOwner();
        // A braced list is evaluated from left to right, so the buffs join in index order with
        // levels 1, 0, 0. The replaced index depends on that order, because two of them tie at
        // level 0.
        Entity* existing[3] = {Add(owner, c.def, 1), Add(owner, c.def, 0), Add(owner, c.def, 0)};
        Commit();
        Entity* added = Add(owner, c.def, c.newLevel);
        EXPECT_EQ(added != nullptr, c.added);
        Commit();
        // The expected levels are built from the survivors in their old order with the new buff at
        // the end. For BuffOld3 at level 1, index 2 goes, the survivors give 1, 0 and the new buff
        // makes it 1, 0, 1.
        std::vector<int> levels;
        for (int i = 0; i < 3; ++i) {
            if (i == c.replacedIndex) {
                EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(existing[i]));
            } else {
                levels.push_back(existing[i]->GetIBuffPtr()->level);
            }
        }
        // A committed buff is appended, so the newcomer comes last whichever slot its predecessor
        // held. A refused buff adds nothing and the three old levels stand.
        if (added != nullptr) levels.push_back(c.newLevel);
        EXPECT_EQ(Levels(owner), levels);
        (void)c.levels;
    }
}

// The limit counts buffs per definition and player, over the added list as well as the committed
// one. If waiting buffs were left out, two adds before one Commit could exceed the limit.
TEST_F(BuffContainerTest, PerPlayerLimitsIgnoreOtherPlayersAndUncommittedBuffsCount) {
    Entity* p0 = NewPlayer(0);
    Entity* p1 = NewPlayer(1);
    AbilityTestEntity& owner = NewOwner();
    Entity* mine = Add(owner, u"BuffPerPlayer", 0, nullptr, p0);
    // Not committed yet: the second of player 0 replaces it in the added list.
    Entity* again = Add(owner, u"BuffPerPlayer", 0, nullptr, p0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(owner.GetAddedBuffs().Size(), 1);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(mine));
    // Another player's buff is neither counted nor replaced.
    Entity* theirs = Add(owner, u"BuffPerPlayer", 0, nullptr, p1);
    ASSERT_NE(theirs, nullptr);
    Commit();
    // The two are player 0's second buff and player 1's buff; player 0's first left the added list
    // when it was replaced.
    EXPECT_EQ(owner.GetBuffs().Size(), 2);
    EXPECT_EQ(owner.GetAddedBuffs().Size(), 0);
    // The release disposes of the replaced buff, which is no longer in either list, so the count
    // must not drop.
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 2);
}

// A repeat from the same first spawner takes the place of that spawner's earlier buff, even though
// the definition still has room for more.
TEST_F(BuffContainerTest, SameFirstSpawnerReplacesBelowTheLimit) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& spawner = NewOwner();
    AbilityTestEntity& otherSpawner = NewOwner();
    Entity* a = Add(owner, u"BuffSameSpawner", 0, &spawner);
    Add(owner, u"BuffSameSpawner", 0, &otherSpawner);
    Commit();
    // Only the buff from the same spawner gives way. The other spawner's buff and the new one make
    // two; without the replacement there would be three.
    ASSERT_NE(Add(owner, u"BuffSameSpawner", 0, &spawner), nullptr);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(a));
    Commit();
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 2);
}

TEST_F(BuffContainerTest, DeadOwnersUnknownNamesAndStackingZero) {
    AbilityTestEntity& owner = NewOwner();
    // BuffPlain has no limit that these four equal copies could hit, so each is accepted and none
    // replaces another.
    for (int i = 0; i < 4; ++i) EXPECT_NE(Add(owner, u"BuffPlain", 0), nullptr);
    Commit();
    EXPECT_EQ(owner.GetBuffs().Size(), 4);
    // The next entity ID shows whether an entity was created at all. Both refusals below must
    // leave it unchanged, which means that the checks come before the buff entity is made.
    const int before = game.GetGalaxy().GetNextEntityID();
    {
        reports.Clear();
        EXPECT_EQ(Add(owner, u"BuffNobodyKnows", 0), nullptr);
        // An unknown name is one reported error and a null result, not an assertion.
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"Entity Ref not found: BuffNobodyKnows\n"), 1);
        EXPECT_EQ(reports.Asserts().size(), 0u);
        reports.Clear();
    }
    owner.IsDead = true;
    EXPECT_EQ(Add(owner, u"BuffPlain", 0), nullptr);
    EXPECT_EQ(game.GetGalaxy().GetNextEntityID(), before);
    EXPECT_EQ(owner.GetAddedBuffs().Size(), 0);
    // A refused buff must not queue its container for the next commit either, or the buff system
    // would visit an owner with nothing to commit.
    EXPECT_EQ(game.GetGalaxy().GetBuffSystem()->GetContainersWithAddedBuffs().Size(), 0);
}

TEST_F(BuffContainerTest, ModifiersCountStartedBuffsOnly) {
    IBuffDef& def = Def(u"BuffPlain");
    BuffEntityModifier damage;
    damage.buffEntityModifierType = BuffEntityModifierType::DamageAsDamageDealer;
    // SetAll gives every level the same value, so the level-2 buff added later counts as much as
    // the level-0 one.
    damage.value.SetAll(0.5f);
    def.entityModifiers.Add(damage);
    BuffEntityModifier armour;
    armour.buffEntityModifierType = BuffEntityModifierType::ArmorAsDamageTarget;
    armour.value.SetAll(-0.25f);
    def.entityModifiers.Add(armour);
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::IsInvisible);
    def.isChannelling = true;
    AbilityTestEntity& owner = NewOwner();
    At(1.0f);
    // Added at time 1 with a start delay of 2, the buff starts at time 3. Until then it is in the
    // list but gives no modifier, no channelling and no invisibility.
    Entity* later = Add(owner, u"BuffPlain", 0, nullptr, nullptr, 2.0f);
    Commit();
    EXPECT_FLOAT_EQ(owner.GetFloatModifierScalar(BuffEntityModifierType::DamageAsDamageDealer), 1.0f);
    EXPECT_FALSE(owner.HasActiveChannellingBuff());
    EXPECT_FALSE(later->GetIBuffPtr()->HasBoolModifier(BuffEntityBoolModifierType::IsInvisible));
    // This pass still runs at time 1, so it must not start the buff early.
    Pass();
    EXPECT_FALSE(owner.GetBoolModifier(BuffEntityBoolModifierType::IsInvisible));
    At(3.0f);
    Pass();
    EXPECT_TRUE(owner.HasActiveChannellingBuff());
    EXPECT_TRUE(owner.GetBoolModifier(BuffEntityBoolModifierType::IsInvisible));
    // A positive sum s gives the scalar 1 + s, here 1 + 0.5 = 1.5. A negative one gives 1 / (1 -
    // s), here 1 / 1.25 = 0.8, so a growing reduction approaches zero without reaching it.
    EXPECT_FLOAT_EQ(owner.GetFloatModifierScalar(BuffEntityModifierType::DamageAsDamageDealer), 1.5f);
    EXPECT_FLOAT_EQ(owner.GetFloatModifierScalar(BuffEntityModifierType::ArmorAsDamageTarget), 0.8f);
    EXPECT_EQ(owner.FindBuffWithEntityModifier(BuffEntityModifierType::ArmorAsDamageTarget), later);
    // A type that no buff modifies finds nothing, and the result is null.
    EXPECT_EQ(owner.FindBuffWithEntityModifier(BuffEntityModifierType::WeaponRange), nullptr);
    // A second buff with another level.
    Add(owner, u"BuffPlain", 2);
    Commit();
    // The sums are added up before they become scalars: damage is 0.5 + 0.5 = 1, and armour is
    // -0.5, which gives 1 / 1.5. Multiplying the single scalars would give 0.8 * 0.8 = 0.64
    // instead.
    EXPECT_FLOAT_EQ(owner.GetFloatModifierSum(BuffEntityModifierType::DamageAsDamageDealer), 1.0f);
    EXPECT_FLOAT_EQ(owner.GetFloatModifierScalar(BuffEntityModifierType::ArmorAsDamageTarget), 1.0f / 1.5f);
}

TEST_F(BuffContainerTest, ModifierTotalForPlayerCapsAtOne) {
    Entity* p0 = NewPlayer(0);
    Entity* p1 = NewPlayer(1);
    BuffEntityModifier modifier;
    modifier.buffEntityModifierType = BuffEntityModifierType::PlanetProductionStolen;
    // One buff alone already exceeds the cap of one, so the capped and the uncapped total differ
    // clearly.
    modifier.value.SetAll(1.25f);
    Def(u"BuffPlain").entityModifiers.Add(modifier);
    AbilityTestEntity& owner = NewOwner();
    Add(owner, u"BuffPlain", 0, nullptr, p0);
    Add(owner, u"BuffPlain", 0, nullptr, p0);
    Add(owner, u"BuffPlain", 0, nullptr, p1);
    Commit();
    // Only the named player's buffs are summed: 1.25 + 1.25 = 2.5 for player 0 and 1.25 for player
    // 1. The last argument turns on the cap, which is applied to the total.
    EXPECT_FLOAT_EQ(owner.GetEntityModifierTotalForPlayer(BuffEntityModifierType::PlanetProductionStolen, p0, false), 2.5f);
    EXPECT_FLOAT_EQ(owner.GetEntityModifierTotalForPlayer(BuffEntityModifierType::PlanetProductionStolen, p0, true), 1.0f);
    EXPECT_FLOAT_EQ(owner.GetEntityModifierTotalForPlayer(BuffEntityModifierType::PlanetProductionStolen, p1, false), 1.25f);
}

// RemoveBuffOfType ends one buff per call, the earliest in the list, and runs its finish actions.
TEST_F(BuffContainerTest, RemoveBuffOfTypeFinishesOnlyTheFirst) {
    Def(u"BuffPlain").instantActions.Add(CountingAction(InstantActionTriggerType::OnBuffFinish));
    AbilityTestEntity& owner = NewOwner();
    Entity* first = Add(owner, u"BuffPlain", 0);
    Entity* second = Add(owner, u"BuffPlain", 1);
    Commit();
    owner.RemoveBuffOfType(EntityDefName(u"BuffPlain"));
    // One antimatter means that one finish ran; both buffs share the definition, so ending both
    // would give two.
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(first));
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(second));
    // Still counted until the galaxy releases it.
    EXPECT_EQ(owner.GetBuffs().Size(), 2);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 1);
    // With the first buff gone from the list, the search by name reaches the second.
    EXPECT_EQ(owner.FindBuff(EntityDefName(u"BuffPlain")), second);
}

TEST_F(BuffContainerTest, InterruptsRespectImmunity) {
    IBuffDef& def = Def(u"BuffPlain");
    def.isInterruptable = true;
    AbilityTestEntity& owner = NewOwner();
    Add(owner, u"BuffPlain", 0);
    Add(owner, u"BuffPlain", 0, nullptr, nullptr, 5.0f);  // not started: stays
    Commit();
    Pass();
    // The immunity is written straight into the owner's modifier array, so no further buff is
    // needed and the counts below concern only the two added above.
    owner.boolModifiers[BuffEntityBoolModifierType::ImmuneToNonUltimateDisable] = true;
    // With the argument false the immunity holds and both buffs stay. With true the interrupt
    // passes it and ends the started buff, while the one delayed by 5 has not started and remains.
    owner.Interrupt(false);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 2);
    owner.Interrupt(true);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 1);
}

TEST_F(BuffContainerTest, FinishingTheOrdersEndsOnlyStartedChannellingBuffs) {
    // The order AI's finish ends the channelled buff through the finish sequence (its
    // OnBuffFinish action runs), keeps one that has not started and every ordinary buff.
    IBuffDef& channelled = Def(u"BuffPlain");
    channelled.isChannelling = true;
    // The started and the waiting buff share this definition, so an antimatter of one proves that
    // only one of them was finished.
    channelled.instantActions.Add(CountingAction(InstantActionTriggerType::OnBuffFinish));
    AbilityTestEntity& owner = NewOwner();
    Entity* started = Add(owner, u"BuffPlain", 0);
    Entity* waiting = Add(owner, u"BuffPlain", 0, nullptr, nullptr, 5.0f);
    Entity* ordinary = Add(owner, u"BuffNew1", 0);
    Commit();
    Pass();
    ASSERT_TRUE(owner.HasActiveChannellingBuff());
    // The order AI works on the same entity that owns the buffs, which is how finishing its
    // routines can reach the container.
    OrderAI orderAI(&owner);
    orderAI.FinishAllRoutines();
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(started));
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(waiting));
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(ordinary));
    // A second finish before the release does not end it twice.
    orderAI.FinishAllRoutines();
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    game.GetGalaxy().ProcessReleasedEntities();
    // The waiting and the ordinary buff are left. The waiting one channels by definition but does
    // not count as active before its start.
    EXPECT_EQ(owner.GetBuffs().Size(), 2);
    EXPECT_FALSE(owner.HasActiveChannellingBuff());
}

TEST_F(BuffContainerTest, OwnerDeathRunsItsActionsWithTheKillerAndEndsEveryBuff) {
    // OnOwnerDeath: the killer is the action's target, so an action giving a buff to the target
    // reaches the killer.
    BuffInstantAction toKiller;
    toKiller.buffInstantActionType = BuffInstantActionType::ApplyBuffToTargetNoFilterNoRange;
    toKiller.instantActionTriggerType = InstantActionTriggerType::OnOwnerDeath;
    toKiller.buffType = EntityDefName(u"BuffNew1");
    // Def hands out the same definition on each call, so both actions end up on BuffPlain and both
    // buffs below carry them.
    Def(u"BuffPlain").instantActions.Add(toKiller);
    Def(u"BuffPlain").instantActions.Add(CountingAction(InstantActionTriggerType::OnBuffFinish));
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& killer = NewOwner();
    Add(owner, u"BuffPlain", 0);
    Add(owner, u"BuffPlain", 0);
    Commit();
    owner.OnOwnerDeath(&killer);
    // Two buffs end, and each adds one antimatter through its finish action.
    EXPECT_EQ(owner.GetAntiMatter(), 2.0f);
    // Each of the two buffs gives the killer a BuffNew1, but that definition is limited to one, so
    // a single buff is waiting.
    EXPECT_EQ(killer.GetAddedBuffs().Size(), 1);
    // The killer's buff was added during the owner's death and needs its own commit, while the
    // owner's two buffs leave with the release that follows.
    Commit();
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_EQ(owner.GetBuffs().Size(), 0);
    EXPECT_EQ(killer.GetBuffs().Size(), 1);
}

TEST_F(BuffContainerTest, ADestroyedContainerReleasesItsUncommittedBuffsToo) {
    Entity* committed = nullptr;
    Entity* waiting = nullptr;
    {
        // The owner is held by a pointer of its own so that the test can destroy it midway, with
        // one buff committed and another still in the added list.
        auto owner = std::make_unique<AbilityTestEntity>();
        owner->SetGalaxy(&game.GetGalaxy());
        committed = Add(*owner, u"BuffPlain", 0);
        Commit();
        waiting = Add(*owner, u"BuffPlain", 0);
        reports.Clear();
        // The destruction is reported (a caller's error) and leaves no buff with this owner.
        owner.reset();
        EXPECT_EQ(reports.CountAsserts(u"addedBuffs.Size() == 0"), 1);
        reports.Clear();
    }
    // The buffs outlive their container and can be read here because the galaxy has not yet
    // processed the release. These checks must stay before ProcessReleasedEntities below.
    EXPECT_EQ(committed->GetIBuffPtr()->owner, nullptr);
    EXPECT_EQ(waiting->GetIBuffPtr()->owner, nullptr);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(committed));
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(waiting));
    game.ProcessCreated();
    game.GetGalaxy().ProcessReleasedEntities();
    // Both buffs are gone from the galaxy, the committed and the uncommitted one, so nothing leaks
    // when an owner dies early.
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::Buff).Size(), 0);
}

TEST_F(BuffContainerTest, RemovingAllBuffsAndTheirReleaseKeepTheSideEffectsStable) {
    IBuffDef& def = Def(u"BuffPlain");
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::CanBeCaptured);
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::CannotBeDamaged);
    AbilityTestEntity& owner = NewOwner();
    Add(owner, u"BuffPlain", 0);
    Commit();
    Pass();
    // The cached state turns true once a started buff gives both modifiers; the owner has no other
    // source for them here.
    EXPECT_TRUE(owner.GetCachedPlayerOrbitBodyInfoState());
    // An ordinary removal changes the cached state only when the release takes the buffs out of
    // the list. Code that reads the state between the two steps still sees the old value.
    owner.RemoveAllBuffs(false);
    // The caches still hold the buff until the galaxy releases it.
    EXPECT_TRUE(owner.GetCachedPlayerOrbitBodyInfoState());
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(owner.GetCachedPlayerOrbitBodyInfoState());
    EXPECT_EQ(owner.GetBuffs().Size(), 0);
    // Silently: detached at once, the list empty.
    Entity* silent = Add(owner, u"BuffPlain", 0);
    Commit();
    // A silent removal clears the list and the owner pointer without waiting for the release, so
    // the pointer is checked before the galaxy disposes of the entity.
    owner.RemoveAllBuffs(true);
    EXPECT_EQ(silent->GetIBuffPtr()->owner, nullptr);
    EXPECT_EQ(owner.GetBuffs().Size(), 0);
    game.GetGalaxy().ProcessReleasedEntities();
}

// A buff that makes its owner capturable and undamageable takes it out of its gravity well's
// attackable lists for every player, and its end puts it back; the owned lists keep it. An
// owner that its well no longer lists is not put back.
TEST_F(BuffContainerTest, TheCapturableAndUndamageableStateRebuildsTheWellsRecordsOfTheOwner) {
    IBuffDef& def = Def(u"BuffPlain");
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::CanBeCaptured);
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::CannotBeDamaged);
    Entity* player = NewPlayer(0);
    MotionParts wellParts;
    wellParts.orbitBody = wellParts.planet = true;
    MotionTestEntity well(900, wellParts);
    AllPlayerOrbitBodyInfo& records = well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
    // One record for player 0 is enough. It is filled by hand with its orbit body and player, as
    // the lists below are kept per player.
    records.Resize(1);
    records.Find(0)->orbitBody = &well;
    records.Find(0)->player = player;
    const PlayerOrbitBodyInfo& record = *records.Find(0);
    AbilityTestEntity& owner = NewOwner();
    // The index is set before SetParent, because the well sorts the child into owned and
    // attackable lists as it is attached, as the two assertions show.
    owner.playerOwnerIndex = 0;
    owner.SetParent(&well);
    ASSERT_TRUE(record.ownedChildren.Contains(&owner));
    ASSERT_TRUE(record.attackableFriendlyChildren.Contains(&owner));

    Entity* buff = Add(owner, u"BuffPlain", 0);
    Commit();
    Pass();
    ASSERT_TRUE(owner.GetCachedPlayerOrbitBodyInfoState());
    EXPECT_TRUE(record.ownedChildren.Contains(&owner));
    EXPECT_FALSE(record.attackableFriendlyChildren.Contains(&owner));
    // The rebuild takes the owner out of the record and lists it again, which must not leave a
    // second entry in the owned list.
    EXPECT_EQ(record.ownedChildren.Size(), 1) << "listed once";

    owner.RemoveBuff(buff);
    // The state falls, and the record is rebuilt, when the buff leaves the list on release, so the
    // checks come after this call and not straight after RemoveBuff.
    game.GetGalaxy().ProcessReleasedEntities();
    ASSERT_FALSE(owner.GetCachedPlayerOrbitBodyInfoState());
    EXPECT_TRUE(record.attackableFriendlyChildren.Contains(&owner));
    EXPECT_EQ(record.ownedChildren.Size(), 1);
    EXPECT_EQ(record.attackableFriendlyChildren.Size(), 1);

    // Out of the well's children (its records forget it), a change lists it nowhere.
    well.GetIParentPtr()->RemoveChild(&owner);
    ASSERT_FALSE(record.ownedChildren.Contains(&owner));
    // The state goes on and off once more, now for an owner outside the well. Each change rebuilds
    // the records, and neither rebuild may list the owner again.
    Add(owner, u"BuffPlain", 0);
    Commit();
    Pass();
    owner.RemoveAllBuffs(false);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(record.ownedChildren.Contains(&owner));
    EXPECT_FALSE(record.attackableFriendlyChildren.Contains(&owner));
}

TEST_F(BuffContainerTest, ReleasedEntitiesLeaveEveryBuff) {
    AbilityTestEntity& owner = NewOwner();
    Entity* spawner = NewPlayer(2);  // any entity in the galaxy
    Entity* buff = owner.AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, nullptr, nullptr, 0, 0.0f, 0.0f, Vector3());
    Commit();
    // The buff was added without a spawner or target, so both are set by hand to the entity that
    // is about to be released.
    buff->GetIBuffPtr()->firstSpawner = spawner;
    buff->GetIBuffPtr()->target = spawner;
    // The player system drops its pointers to the player first, so that it does not keep the
    // entity that the next call releases.
    game.GetPlayerSystem().normalPlayers[2] = nullptr;
    game.GetPlayerSystem().allPlayers.Clear();
    game.Release(spawner);
    // The release goes through the buffs and clears references to the entity, so a buff that
    // outlives its spawner or target sees null instead of a dangling pointer.
    EXPECT_EQ(buff->GetIBuffPtr()->firstSpawner, nullptr);
    EXPECT_EQ(buff->GetIBuffPtr()->target, nullptr);
}

// A mesh whose points carry the given names, point i at (i + 1, 0, 0).
std::string MeshText(const std::vector<std::string>& pointNames) {
    std::string t = "TXT2\nVyreArchiveVersion 194\nMeshData\n\tmaxDiffuseMipLevel 0\n\thasValidTangents FALSE\n";
    t += "\tBoundingRadius 5.000000\n\tMaxBoundingExtents [ 1.0 1.0 1.0 ]\n\tMinBoundingExtents [ -1.0 -1.0 -1.0 ]\n";
    // The point count has to match the number of Point blocks written below. Materials, vertices
    // and triangles are zero, since the test needs only the points.
    t += "\tNumMaterials 0\n\tNumPoints " + std::to_string(pointNames.size()) + "\n";
    for (size_t i = 0; i < pointNames.size(); ++i) {
        // Positions start at 1, so a point found later can be traced back to its index: index 3
        // lies at x = 4.
        t += "\tPoint\n\t\tDataString \"" + pointNames[i] + "\"\n\t\tPosition [ " + std::to_string(i + 1) +
             ".0 0.0 0.0 ]\n";
        t += "\t\tOrientation\n\t\t\t[ 1.0 0.0 0.0 ]\n\t\t\t[ 0.0 1.0 0.0 ]\n\t\t\t[ 0.0 0.0 1.0 ]\n";
    }
    t += "\tNumVertices 0\n\tNumTriangles 0\n";
    for (const char* d : {"UP", "DOWN", "LEFT", "RIGHT", "FRONT", "BACK"}) {
        t += std::string("\tNumCachedVertexIndicesInDirection:") + d + " 0\n";
    }
    return t;
}

TEST_F(BuffContainerTest, AttachPointsAreFoundOncePerDefinitionByExactName) {
    std::vector<std::string> names = {"Above", "Center", "aura", "Ability-2", "Center"};
    // With the five names above this makes 31 points, and 26 of them are called exactly Aura, one
    // more than a type keeps.
    for (int i = 0; i < 26; ++i) names.push_back("Aura");
    game.GetFolder().WriteBytes("points.mesh", MeshText(names));
    Mesh mesh{MeshCreationParams()};
    mesh.GetData().LoadFromFile(game.GetFolder().Wide("points.mesh").c_str());
    ASSERT_TRUE(mesh.GetData().IsLoaded());
    reports.Clear();
    MotionParts parts;
    parts.mesh = true;
    Testing::MotionTestEntity first(1, parts), second(2, parts);
    first.meshPart.SetMesh(&mesh);
    second.meshPart.SetMesh(&mesh);
    IBuffContainerDef def;
    // The first setup searches the mesh and stores the points in the shared definition. The
    // surplus Aura point is reported once, and 25 are kept.
    first.Buffs().SetupDef(&mesh, &def);
    EXPECT_EQ(reports.Logs().size(), 1u);
    EXPECT_NE(reports.Logs()[0].find(u"Too many buff attach points (Aura) found on Mesh ("), std::u16string::npos);
    reports.Clear();
    // The second container finds the definition already set up, so it only raises the reference
    // count: no new search and no second report.
    second.Buffs().SetupDef(&mesh, &def);
    EXPECT_EQ(def.setupReferenceCount, 2);
    EXPECT_TRUE(reports.Logs().empty());
    const BuffEffectAttachInfo center(BuffEffectAttachType::Center);
    const BuffEffectAttachInfo aura(BuffEffectAttachType::Aura);
    const BuffEffectAttachInfo ability2(BuffEffectAttachType::Ability, 2);
    const BuffEffectAttachInfo ability0(BuffEffectAttachType::Ability, 0);
    EXPECT_EQ(second.Buffs().GetAttachPointCount(center), 2);
    EXPECT_EQ(second.Buffs().GetAttachPointCount(aura), 25);
    EXPECT_EQ(second.Buffs().GetAttachPointCount(ability2), 1);
    // An Ability point matches only with its own number: the mesh has Ability-2 but no Ability-0,
    // so the count is zero and the first point is null.
    EXPECT_EQ(second.Buffs().GetAttachPointCount(ability0), 0);
    ASSERT_NE(second.Buffs().GetAttachPoint(center, 1), nullptr);
    // The points keep their order in the mesh: the Center points have indices 1 and 4, so the
    // second of them lies at x = 5.
    EXPECT_EQ(second.Buffs().GetAttachPoint(center, 1)->Position, Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(second.Buffs().GetFirstAttachPoint(ability2)->Position, Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(second.Buffs().GetFirstAttachPoint(ability0), nullptr);
    // The count falls from 2 to 1 and the stored points stay, since the second container still
    // uses them. The last release empties the lists, and a later question gets zero.
    first.Buffs().ReleaseDef();
    EXPECT_EQ(def.meshPoints[2].Size(), 2);
    second.Buffs().ReleaseDef();
    EXPECT_EQ(def.setupReferenceCount, 0);
    EXPECT_EQ(def.meshPoints[2].Size(), 0);
    EXPECT_EQ(second.Buffs().GetAttachPointCount(center), 0);
}

TEST_F(BuffContainerTest, PhaseGateEndPointsFollowTheStartedBuff) {
    Entity* player = NewPlayer(0);
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::IsPhaseGateEndPoint);
    MotionParts parts;
    parts.orbitBody = true;
    Testing::MotionTestEntity body(7, parts);
    body.SetGalaxy(&game.GetGalaxy());
    IBuffContainer& buffs = body.Buffs();
    // The body is made by hand, so the buff system has to be told about it before its passes can
    // start the body's buffs.
    game.GetGalaxy().GetBuffSystem()->OnEntityAdded(&body);
    PlayerEntities::EntityList& endPoints = player->GetIPlayerPtr()->GetEntities().phaseGateEndPoints;
    buffs.AddBuff(EntityDefName(u"BuffPlain"), nullptr, player, nullptr, nullptr, 0, 0.0f, 1.0f, Vector3());
    Commit();
    Pass();
    EXPECT_FALSE(endPoints.Contains(&body));
    EXPECT_FALSE(buffs.IsPhaseGateEndPointFor(player));
    At(1.0f);
    Pass();
    EXPECT_TRUE(endPoints.Contains(&body));
    EXPECT_TRUE(buffs.IsPhaseGateEndPointFor(player));
    // A null player owns no end point, and the question is answered with false.
    EXPECT_FALSE(buffs.IsPhaseGateEndPointFor(nullptr));
    buffs.RemoveAllBuffs(false);
    // The end-point list drops the body within RemoveAllBuffs itself, before the release, and the
    // release must not put it back.
    EXPECT_FALSE(endPoints.Contains(&body));
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(endPoints.Contains(&body));
    EXPECT_EQ(buffs.GetBuffs().Size(), 0);
    // The body lives on this function's stack and the galaxy does not, so it is unregistered
    // before the function returns.
    game.GetGalaxy().GetBuffSystem()->OnEntityReleased(&body);
}

// A phase gate's end points change the routes of its player: when an end-point buff starts, and
// when it ends aloud, every end point of the player forgets its found paths; a silent end only
// takes the owner off the list.
TEST_F(BuffContainerTest, PhaseGateEndPointsForgetTheirFoundPathsWhenOneStartsOrEnds) {
    Entity* player = NewPlayer(0);
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::IsPhaseGateEndPoint);
    MotionParts parts;
    parts.orbitBody = true;
    Testing::MotionTestEntity older(7, parts);
    Testing::MotionTestEntity gate(8, parts);
    gate.SetGalaxy(&game.GetGalaxy());
    IBuffContainer& buffs = gate.Buffs();
    game.GetGalaxy().GetBuffSystem()->OnEntityAdded(&gate);
    for (Testing::MotionTestEntity* body : {&older, &gate}) {
        AllPlayerOrbitBodyInfo& records = body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
        records.Resize(1);
        records.Find(0)->orbitBody = body;
        records.Find(0)->player = player;
    }
    PlayerEntities::EntityList& endPoints = player->GetIPlayerPtr()->GetEntities().phaseGateEndPoints;
    // The older end point is listed by hand and has no buff. It shows whether a change at the gate
    // reaches the player's other end points too.
    endPoints.AddUnique(&older);
    // Puts one empty item in each body's cache before a step, so that {1, 1} afterwards means
    // untouched and {0, 0} means that both forgot their paths.
    const auto fillCaches = [&] {
        for (Testing::MotionTestEntity* body : {&older, &gate}) {
            OrbitBodyFindPathCache& cache = body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->findPathCache;
            cache.lists[PathFinderCacheType::Standard].PushBack(OrbitBodyFindPathCache::CacheItem());
        }
    };
    const auto cachedPaths = [&] {
        std::vector<int> sizes;
        for (Testing::MotionTestEntity* body : {&older, &gate}) {
            sizes.push_back(
                body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->findPathCache.lists[0].Size());
        }
        return sizes;
    };
    struct Step {
        const char* what;
        int act;  // 0 add, 1 pass, 2 end aloud, 3 end silently
        float at;
        std::vector<int> paths;
        bool listed;
    };
    // Each add has a start delay of 1, so the buff added at 0 starts at 1 and the one added again
    // at 1 starts at 2. Adding alone changes neither the caches nor the list.
    const Step steps[] = {
        {"added", 0, 0.0f, {1, 1}, false},
        {"not yet started", 1, 0.0f, {1, 1}, false},
        {"started", 1, 1.0f, {0, 0}, true},
        {"ended aloud", 2, 1.0f, {0, 0}, false},
        {"added again", 0, 1.0f, {1, 1}, false},
        {"started again", 1, 2.0f, {0, 0}, true},
        {"ended silently", 3, 2.0f, {1, 1}, false},
    };
    for (const Step& step : steps) {
        At(step.at);
        fillCaches();
        switch (step.act) {
            case 0:
                buffs.AddBuff(EntityDefName(u"BuffPlain"), nullptr, player, nullptr, nullptr, 0, 0.0f, 1.0f, Vector3());
                Commit();
                break;
            case 1: Pass(); break;
            default:
                // Act 3 passes true and ends the buff silently: the gate leaves the list but both
                // caches keep their item. After an ordinary end both are empty, the leaving gate's
                // included.
                buffs.RemoveAllBuffs(step.act == 3);
                game.GetGalaxy().ProcessReleasedEntities();
                break;
        }
        EXPECT_EQ(cachedPaths(), step.paths) << step.what;
        EXPECT_EQ(endPoints.Contains(&gate), step.listed) << step.what;
        EXPECT_TRUE(endPoints.Contains(&older)) << step.what;
        for (Testing::MotionTestEntity* body : {&older, &gate}) {
            // Each step starts from empty caches, otherwise an item left by a step that clears
            // nothing would make the next count 2.
            body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0)->findPathCache.Clear();
        }
    }
    // The older body was listed by hand, so no buff takes it off again. The list is emptied here
    // because both bodies are destroyed when the test returns.
    endPoints.Clear();
    game.GetGalaxy().GetBuffSystem()->OnEntityReleased(&gate);
}

TEST_F(BuffContainerTest, AnImmediatePhaseOutStopsTheOwnerUnlessCancelled) {
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::PhaseOut);
    MotionParts parts;
    parts.move = true;
    parts.shipPhysics = true;
    struct Case {
        float startDelay;
        bool cancelled;
        bool stops;
    };
    for (const Case& c : {Case{0.0f, false, true}, Case{0.0f, true, false}, Case{2.0f, false, false}}) {
        Testing::MotionTestEntity ship(8, parts);
        ship.SetGalaxy(&game.GetGalaxy());
        IBuffContainer& buffs = ship.Buffs();
        IMove::MoveSegment segment;
        segment.owner = &ship;
        segment.offset = {500.0f, 0.0f, 0.0f};
        ship.AddMoveSegment(segment, false, false);
        ASSERT_FALSE(ship.GetMoveSegments().IsEmpty());
        // The cancelling modifier is set directly and before AddBuff, because the phase-out takes
        // its effect while the buff is being added.
        buffs.boolModifiers[BuffEntityBoolModifierType::CancelPhaseOut] = c.cancelled;
        buffs.AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, nullptr, nullptr, 0, 0.0f, c.startDelay, Vector3());
        // Checked before Commit: an immediate phase-out clears the move segments within AddBuff. A
        // delay of 2 or the cancelling modifier leaves the segment in place.
        EXPECT_EQ(ship.GetMoveSegments().IsEmpty(), c.stops) << c.startDelay << c.cancelled;
        // The ship dies at the end of each round, and a container destroyed with uncommitted buffs
        // is reported, so the buff is committed first.
        Commit();
    }
    game.GetGalaxy().ProcessReleasedEntities();
}

// Nothing keeps pursuing an owner that is phased out at once: the attackers let go of it; a
// phase-out that starts later, or is cancelled, leaves them on it.
TEST_F(BuffContainerTest, AnImmediatePhaseOutMakesTheAttackersLetGoOfTheOwner) {
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::PhaseOut);
    Galaxy& galaxy = game.GetGalaxy();
    struct Case {
        float startDelay;
        bool cancelled;
        bool letGo;
    };
    for (const Case& c : {Case{0.0f, false, true}, Case{0.0f, true, false}, Case{2.0f, false, false}}) {
        AbilityTestEntity& owner = NewOwner();
        CombatTestEntity hunter(900);
        hunter.SetGalaxy(&galaxy);
        // The hunter is entered in the attack system's list by hand, since that is where the
        // phase-out looks for entities that pursue the owner.
        galaxy.m_AttackSystem.m_AttackerList.PushBack(&hunter);
        hunter.SetUserTarget(&owner);
        ASSERT_EQ(hunter.GetUserTarget(), &owner);
        owner.boolModifiers[BuffEntityBoolModifierType::CancelPhaseOut] = c.cancelled;
        owner.AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, nullptr, nullptr, 0, 0.0f, c.startDelay, Vector3());
        // The target is dropped within AddBuff, before any commit or pass.
        EXPECT_EQ(hunter.GetUserTarget() == nullptr, c.letGo) << c.startDelay << c.cancelled;
        // The hunter is a local of this round, so it leaves the attack system's list before it is
        // destroyed. Its target is cleared in the cases where it was kept.
        galaxy.m_AttackSystem.m_AttackerList.RemoveIfPresent(&hunter);
        hunter.SetUserTarget(nullptr);
        Commit();
    }
    game.GetGalaxy().ProcessReleasedEntities();
}

// A scenario trigger that counts the losses of one buff by one owner.
class LosingBuffTrigger : public Entity, public ITrigger {
public:
    ZV_ENTITY_PART(Trigger, ITrigger)
};

TEST_F(BuffContainerTest, ARemovedOrFinishedBuffIsReportedToTheScenarioTriggers) {
    AbilityTestEntity& owner = NewOwner();
    LosingBuffTrigger trigger;
    trigger.event.type = TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X;
    // The trigger fires only for this owner and this buff name, which together with the type make
    // up the event.
    trigger.event.entityID = owner.GetEntityID();
    trigger.event.defName.SetName(u"BuffPlain");
    ITriggerAction action;
    action.type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
    // The action adds floatParam to the bounty of the player given by intParam, so
    // triggerBounties[2] counts how often the trigger fired.
    action.intParam = 2;
    action.floatParam = 1.0f;
    trigger.actions.push_back(action);
    TriggerSystem& triggers = game.GetGalaxy().m_triggerSystem;
    triggers.AddTrigger(&trigger, TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X);
    Add(owner, u"BuffPlain", 0);
    Commit();
    owner.RemoveBuffOfType(EntityDefName(u"BuffPlain"));
    // The loss is reported when the buff is removed, not when the galaxy releases it, and a value
    // of 1 means that it was reported once.
    EXPECT_EQ(game.GetPlayerSystem().triggerBounties[2], 1.0f);
    game.GetGalaxy().ProcessReleasedEntities();
    triggers.RemoveTrigger(&trigger);
    game.GetPlayerSystem().triggerBounties[2] = 0.0f;
}

TEST_F(BuffContainerTest, AGainedBuffIsReportedAndAFinishedEventBuffEndsItsRandomEvent) {
    AbilityTestEntity& owner = NewOwner();
    // The same class serves for gains as well, since the event type set below decides what it
    // listens for.
    LosingBuffTrigger trigger;
    trigger.event.type = TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X;
    trigger.event.entityID = owner.GetEntityID();
    trigger.event.defName.SetName(u"BuffPlain");
    ITriggerAction action;
    action.type = TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A;
    action.intParam = 2;
    action.floatParam = 1.0f;
    trigger.actions.push_back(action);
    TriggerSystem& triggers = game.GetGalaxy().m_triggerSystem;
    triggers.AddTrigger(&trigger, TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X);
    Entity* buff = Add(owner, u"BuffPlain", 0);
    ASSERT_NE(buff, nullptr);
    // The gain is reported by the add itself, before the buff is committed.
    EXPECT_EQ(game.GetPlayerSystem().triggerBounties[2], 1.0f);
    triggers.RemoveTrigger(&trigger);
    game.GetPlayerSystem().triggerBounties[2] = 0.0f;
    Commit();

    // The buff carries a random event whose respawns are used up: when the buff's time is up
    // the event goes with it; another event stays.
    auto* def = const_cast<IBuffDef*>(buff->GetIBuffPtr()->GetBuffDef());
    BuffFinishCondition elapsed;
    elapsed.finishConditionType = BuffFinishConditionType::TimeElapsed;
    // With a time of zero the condition is met at the next pass, without moving the clock.
    elapsed.time.SetAll(0.0f);
    def->finishConditions.push_back(elapsed);
    RandomEventSystem& events = game.GetGalaxy().GetRandomEventSystem();
    events.randomEvents.clear();
    RandomEvent carried;
    carried.entityID = buff->GetEntityID();
    carried.spawnCount = 1;
    RandomEvent other;
    // An ID that belongs to another entity, so this event must survive. It stands first in the
    // list, which shows that the match goes by ID and not by position.
    other.entityID = buff->GetEntityID() + 1000;
    events.randomEvents.push_back(other);
    events.randomEvents.push_back(carried);
    Pass();
    // The definition was changed in place, so the condition is taken out again once the pass has
    // used it.
    def->finishConditions.clear();
    // This pass has both finished and released the buff, so the list is empty without a separate
    // call to ProcessReleasedEntities.
    EXPECT_TRUE(owner.GetBuffs().IsEmpty());
    ASSERT_EQ(events.randomEvents.size(), 1u);
    EXPECT_EQ(events.randomEvents[0].entityID, other.entityID);
    events.randomEvents.clear();
}

// A finished research lab of one player's, in the galaxy's buff passes.
struct DisabledLabDefinitions {
    IBuildOverTimeDefinition buildDefinition;
    IPlanetModuleDefinition moduleDefinition;
};
// The definitions form the first base because bases are built in the order of declaration: they
// exist before the planet module and build parts receive their addresses, and they are destroyed
// after them. As plain members they would be built too late.
class DisabledLabEntity : public DisabledLabDefinitions,
                          public Entity,
                          public IPlayerOwned,
                          public IMinorFactionOwned,
                          public IBuffContainer,
                          public IPlanetModule,
                          public IBuildOverTime {
public:
    DisabledLabEntity()
        : IPlayerOwned(this),
          IMinorFactionOwned(this),
          IBuffContainer(this, this),
          IPlanetModule(&moduleDefinition, this),
          IBuildOverTime(this, &buildDefinition) {
        // The role makes the lab count for the combat field, and the finished construction makes
        // it count as built and not just as queued.
        moduleDefinition.planetModuleRoleType = PlanetModuleRoleType::RESEARCHCOMBAT;
        m_IsConstructionFinished = true;
    }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(PlanetModule, IPlanetModule)
    ZV_ENTITY_PART(BuildOverTime, IBuildOverTime)
};

// A buff that shuts a lab down takes it out of its owner's working labs when it starts and gives
// it back when it ends, whoever cast it; the lab still counts among the labs to come.
TEST_F(BuffContainerTest, DisablingALabByBuffRecountsItsOwnersResearchLabs) {
    Entity* labOwner = NewPlayer(0);
    Entity* caster = NewPlayer(1);
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::DisableModuleFunctionality);
    DisabledLabEntity lab;
    lab.SetGalaxy(&game.GetGalaxy());
    lab.SetEntityID(900);
    lab.playerOwnerIndex = 0;
    PlayerResearch& research = labOwner->GetIPlayerPtr()->GetResearch();
    // The lab is entered by hand among the owner's modules, since the research counts are taken
    // from that list.
    labOwner->GetIPlayerPtr()->GetEntities().ownedPlanetModules.PushBack(&lab);
    game.GetGalaxy().GetBuffSystem()->OnEntityAdded(&lab);
    // This is the only explicit refresh. The changes in the steps below must come from the buff's
    // start and end, which have to recount by themselves.
    research.RefreshFieldInfos();
    const auto counts = [&] {
        const PlayerResearch::FieldInfo& combat = research.fieldInfos[ResearchField::Combat];
        // The first number counts working labs and the second adds those still to come, so a
        // disabled lab gives {0, 1}.
        return std::vector<int>{combat.builtModuleCount, combat.builtAndQueuedModuleCount};
    };
    ASSERT_EQ(counts(), (std::vector<int>{1, 1}));

    enum class Act { AddBuff, Pass, EndAll, EndAllSilently };
    struct Step {
        const char* what;
        Act act;
        float at;
        std::vector<int> expected;
    };
    // With a start delay of 1 the lab is shut down at 1 and again at 2. Unlike the path caches of
    // the phase gates, the counts are also brought up to date after a silent end.
    const Step steps[] = {
        {"added", Act::AddBuff, 0.0f, {1, 1}},
        {"before its start", Act::Pass, 0.0f, {1, 1}},
        {"started", Act::Pass, 1.0f, {0, 1}},
        {"ended", Act::EndAll, 1.0f, {1, 1}},
        {"added again", Act::AddBuff, 1.0f, {1, 1}},
        {"started again", Act::Pass, 2.0f, {0, 1}},
        {"ended silently", Act::EndAllSilently, 2.0f, {1, 1}},
    };
    for (const Step& step : steps) {
        At(step.at);
        switch (step.act) {
            case Act::AddBuff:
                // The buff comes from the other player, so a recount for the caster instead of the
                // lab's owner would leave these counts unchanged.
                lab.AddBuff(EntityDefName(u"BuffPlain"), nullptr, caster, &lab, nullptr, 0, 0.0f, 1.0f, Vector3());
                Commit();
                break;
            case Act::Pass: Pass(); break;
            case Act::EndAll:
            case Act::EndAllSilently:
                lab.RemoveAllBuffs(step.act == Act::EndAllSilently);
                game.GetGalaxy().ProcessReleasedEntities();
                break;
        }
        EXPECT_EQ(counts(), step.expected) << step.what;
    }
    // The caster's own counts are not the lab's.
    EXPECT_EQ(caster->GetIPlayerPtr()->GetResearch().fieldInfos[ResearchField::Combat].builtAndQueuedModuleCount, 0);
    // The lab is local to this test, so the owner's module list and the buff system both let go of
    // it before it is destroyed.
    labOwner->GetIPlayerPtr()->GetEntities().ownedPlanetModules.Clear();
    game.GetGalaxy().GetBuffSystem()->OnEntityReleased(&lab);
}

}  // namespace
}  // namespace Zorv::Testing
