// A fight of the sample game's computer players in which ships die every few ticks: the passes
// that let the dead and released go (the players' lists, the galaxy's type, attacker, mover
// and order lists, the attackers' targets) play alike with one worker and with four, tick by
// tick, and leave no list naming an entity that is gone; after every tick, no attacker's
// target, move or order segment, remembered position or queued damage names one either, on
// ticks where several ships go at once too. A ship's release leaves out the walks its death
// made unless a part named it in between: the references taken to a dead ship before its
// release go with it all the same. The ships made in a game have their referrers kept, so the
// walks ask only those; a reference taken and dropped again changes nothing, and in a loaded
// game the ships of the save are walked in full while the ones made after the load are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/reference_watch.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

constexpr int kSeed = 5;
constexpr int kSpawnTick = 300;
constexpr int kFightTicks = 600;
constexpr int kShips = 240;
// Into the fight, the first frigates that some attacker aims at are killed at once, so that
// several die and are released in the same ticks while others still refer to them.
constexpr int kKillTick = 200;
constexpr int kKilledAtOnce = 6;

struct FightRun {
    std::vector<int32_t> sums;
    int frigatesBefore = 0;
    int frigatesAfter = 0;
    // Entries of the lists that name no listed entity of the galaxy.
    std::vector<std::string> strays;
    // The references of the parts that name no listed entity, found after each tick (the kind
    // and the tick).
    std::vector<std::string> referenceStrays;
    // The frigates killed at once, the most frigates that left the galaxy in one tick, and the
    // ticks where two or more did.
    int killed = 0;
    int mostGoneInATick = 0;
    int ticksWithSeveralGone = 0;
};

std::set<const Entity*> ListedEntities(const Galaxy& galaxy) {
    std::set<const Entity*> listed;
    for (int type = 0; type < EntityType::Count; ++type) {
        for (const Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) listed.insert(entity);
    }
    return listed;
}

constexpr int kClearAll = 0;
constexpr int kKeepQueue = 2;

void QueueOrder(Entity* unit, int type, Entity* target) {
    IOrder::OrderSegment segment;
    segment.m_owner = unit;
    segment.m_order = type;
    segment.m_target = target;
    unit->GetIOrderPtr()->PushNewOrder(segment, true, kKeepQueue);
}

// Kills the first frigates (in list order) that are some other attacker's present target;
// first the first attacker aiming at each is told to move to it, then to attack it, then the
// next one, so that order queues and move segments name several of the dead at once.
int KillTargetedFrigates(Galaxy& galaxy, int count) {
    std::vector<std::pair<Entity*, Entity*>> aims;
    std::set<const Entity*> targeted;
    for (Entity* attacker : galaxy.m_AttackSystem.m_AttackerList) {
        const IAttacker* part = attacker->GetIAttackerPtr();
        if (part == nullptr || part->GetCurrentTarget() == nullptr) continue;
        if (targeted.insert(part->GetCurrentTarget()).second) aims.emplace_back(part->GetCurrentTarget(), attacker);
    }
    std::vector<Entity*> chosen;
    std::vector<Entity*> aimers;
    for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
        const IDamage* damage = frigate->GetIDamagePtr();
        if (damage == nullptr || damage->IsDead || targeted.count(frigate) == 0) continue;
        chosen.push_back(frigate);
        for (const auto& [target, attacker] : aims) {
            if (target == frigate) aimers.push_back(attacker);
        }
        if (static_cast<int>(chosen.size()) == count) break;
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        Entity* aimer = aimers[i];
        const IDamage* damage = aimer->GetIDamagePtr();
        if (aimer->GetIOrderPtr() == nullptr || (damage != nullptr && damage->IsDead)) continue;
        aimer->GetIOrderPtr()->PushMoveToleranceOrder(chosen[i], false, kClearAll, false, 0.0f);
        QueueOrder(aimer, OrderType::ATTACK, chosen[i]);
        QueueOrder(aimer, OrderType::ATTACK, chosen[(i + 1) % chosen.size()]);
    }
    for (Entity* frigate : chosen) frigate->GetIDamagePtr()->Kill(nullptr, true);
    return static_cast<int>(chosen.size());
}

// What the attackers, movers, order queues and damage parts of the listed entities hold.
void FindReferenceStrays(const std::set<const Entity*>& listed, int tick, std::vector<std::string>& strays) {
    const auto check = [&](const char* kind, const Entity* named) {
        if (named != nullptr && listed.count(named) == 0) strays.push_back(std::string(kind) + " at tick " + std::to_string(tick));
    };
    for (const Entity* entity : listed) {
        if (const IAttacker* attacker = entity->GetIAttackerPtr()) {
            check("user target", attacker->GetUserTarget());
            check("ai target", attacker->GetAITarget());
            check("taunt target", attacker->GetTauntTarget());
            for (const auto& bank : attacker->GetBankTargets()) {
                for (const Entity* target : bank) check("bank target", target);
            }
        }
        if (const IMove* move = entity->GetIMovePtr()) {
            for (const IMove::MoveSegment& segment : move->GetMoveSegments()) {
                check("move target", segment.target);
                check("move collision target", segment.collisionTarget);
            }
        }
        if (const IOrder* order = entity->GetIOrderPtr()) {
            for (const IOrder::OrderSegment& segment : order->GetSegments()) check("order target", segment.m_target);
            check("pre-auto-action target", order->preAutoActionTarget);
        }
        if (const IDamage* damage = entity->GetIDamagePtr()) {
            for (const IDamage::DamageApplier& record : damage->GetDamageAppliers()) check("damage dealer", record.dealer);
        }
    }
}

void FindStrays(const char* name, const Galaxy::EntityList& list, const std::set<const Entity*>& listed,
                std::vector<std::string>& strays) {
    for (const Entity* entity : list) {
        if (entity != nullptr && listed.count(entity) == 0) strays.push_back(name);
    }
}

FightRun Play(int workers) {
    FightRun run;
    ParallelLoop::SetWorkerCount(workers);
    ReportRecorder reports;
    {
        SampleFight fight;
        EXPECT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        EXPECT_TRUE(SpawnFleets(galaxy, kShips));
        run.frigatesBefore = galaxy.GetEntityListOfType(EntityType::Frigate).Size();
        int frigates = run.frigatesBefore;
        for (int tick = 0; tick < kFightTicks; ++tick) {
            if (tick == kKillTick) run.killed = KillTargetedFrigates(galaxy, kKilledAtOnce);
            const std::vector<int32_t> sums = fight.headless->RunGlobalGameTicks(1);
            run.sums.insert(run.sums.end(), sums.begin(), sums.end());
            const int now = galaxy.GetEntityListOfType(EntityType::Frigate).Size();
            run.mostGoneInATick = std::max(run.mostGoneInATick, frigates - now);
            if (frigates - now >= 2) ++run.ticksWithSeveralGone;
            frigates = now;
            FindReferenceStrays(ListedEntities(galaxy), kSpawnTick + tick, run.referenceStrays);
        }
        run.frigatesAfter = galaxy.GetEntityListOfType(EntityType::Frigate).Size();

        const std::set<const Entity*> listed = ListedEntities(galaxy);
        FindStrays("attackers", galaxy.m_AttackSystem.m_AttackerList, listed, run.strays);
        FindStrays("movers", galaxy.m_MoveSystem.m_MoveEntityList, listed, run.strays);
        FindStrays("orders", galaxy.m_OrderSystem.m_orderList, listed, run.strays);
        for (Entity* player : galaxy.GetPlayerSystem()->allPlayers) {
            IPlayer* part = player->GetIPlayerPtr();
            if (part == nullptr) continue;
            PlayerEntities& entities = part->GetEntities();
            for (int i = 0; i < PlayerEntities::kListCount; ++i) {
                List<Entity*> copy = entities.GetList(i);
                for (const Entity* entity : copy) {
                    if (entity != nullptr && listed.count(entity) == 0) {
                        run.strays.push_back(StringConvert::ToUtf8(PlayerEntities::GetListKey(i)));
                    }
                }
            }
        }
    }
    // An assertion in the fight is a fault.
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
    for (const std::u16string& e : reports.Errors()) {
        // The sample game has no sound bank.
        if (e.find(u"Sound not found: ") == std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(e);
    }
    ParallelLoop::SetWorkerCount(0);
    return run;
}

// The fight with one worker and with four, played once for the tests below.
const FightRun& RunWith(int workers) {
    static const FightRun one = Play(1);
    static const FightRun four = Play(4);
    return workers == 1 ? one : four;
}

TEST(GalaxyReleaseFight, ShipsDieAlikeWithOneAndFourWorkersAndNoListKeepsOneThatIsGone) {
    const FightRun& one = RunWith(1);
    ASSERT_EQ(static_cast<int>(one.sums.size()), kFightTicks);
    EXPECT_LT(one.frigatesAfter, one.frigatesBefore) << "no frigate died";
    EXPECT_TRUE(one.strays.empty()) << one.strays.size() << " stray entries, first in " << one.strays.front();
    const FightRun& four = RunWith(4);
    EXPECT_EQ(four.frigatesAfter, one.frigatesAfter);
    for (int tick = 0; tick < kFightTicks; ++tick) {
        ASSERT_EQ(four.sums[static_cast<size_t>(tick)], one.sums[static_cast<size_t>(tick)]) << "tick " << kSpawnTick + tick;
    }
    EXPECT_TRUE(four.strays.empty());
}

TEST(GalaxyReleaseFight, NoPartKeepsAReferenceToAShipThatIsGoneWhenSeveralGoInOneTick) {
    for (int workers : {1, 4}) {
        const FightRun& run = RunWith(workers);
        EXPECT_EQ(run.killed, kKilledAtOnce) << workers << " workers";
        EXPECT_GE(run.mostGoneInATick, 2) << workers << " workers: no tick saw two frigates go";
        EXPECT_GT(run.ticksWithSeveralGone, 0) << workers << " workers";
        EXPECT_TRUE(run.referenceStrays.empty())
            << workers << " workers: " << run.referenceStrays.size() << " stray references, first "
            << (run.referenceStrays.empty() ? std::string() : run.referenceStrays.front());
    }
    EXPECT_EQ(RunWith(4).mostGoneInATick, RunWith(1).mostGoneInATick);
}

// Between a frigate's death and its release, a living frigate aims at it (a user target and a
// move order) and another takes a damage record that names it as the dealer.
struct LateReferenceRun {
    std::vector<int32_t> sums;
    // The dead frigate's mark of its death's walks, after its death, after the damage record
    // and after the user target.
    uint8_t markAfterDeath = 0;
    uint8_t markAfterRecord = 0;
    uint8_t markAfterTarget = 0;
    // What referred to the dead frigate once the references were taken.
    bool ordered = false;
    bool dealtBy = false;
    bool released = false;
    int ticksToRelease = 0;
    std::vector<std::string> referenceStrays;
};

constexpr int kLateFightTicks = 150;
constexpr int kMostTicksToRelease = 1200;

bool IsAliveFrigate(const Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    return damage != nullptr && !damage->IsDead && entity->GetIOrderPtr() != nullptr && entity->GetIAttackerPtr() != nullptr;
}

LateReferenceRun PlayLateReferences(int workers) {
    LateReferenceRun run;
    ParallelLoop::SetWorkerCount(workers);
    ReportRecorder reports;
    {
        SampleFight fight;
        EXPECT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        EXPECT_TRUE(SpawnFleets(galaxy, kShips));
        fight.headless->RunGlobalGameTicks(kLateFightTicks);
        // The dead one is some attacker's target; the two others live on.
        Entity* dead = nullptr;
        for (Entity* attacker : galaxy.m_AttackSystem.m_AttackerList) {
            Entity* target = attacker->GetIAttackerPtr()->GetCurrentTarget();
            if (target != nullptr && target->GetDef() != nullptr && target->GetDef()->type == EntityType::Frigate &&
                IsAliveFrigate(target)) {
                dead = target;
                break;
            }
        }
        if (dead == nullptr) {
            ADD_FAILURE() << "no frigate is aimed at";
            return run;
        }
        Entity* aimer = nullptr;
        Entity* hit = nullptr;
        for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
            if (frigate == dead || !IsAliveFrigate(frigate)) continue;
            if (aimer == nullptr) {
                aimer = frigate;
            } else if (hit == nullptr) {
                hit = frigate;
            }
        }
        if (aimer == nullptr || hit == nullptr) {
            ADD_FAILURE() << "too few frigates";
            return run;
        }
        const int deadId = dead->GetEntityID();
        dead->GetIDamagePtr()->Kill(nullptr, true);
        std::vector<int32_t> sums = fight.headless->RunGlobalGameTicks(1);
        run.sums.insert(run.sums.end(), sums.begin(), sums.end());
        EXPECT_EQ(galaxy.FindEntityById(deadId), dead) << "released at once";
        run.markAfterDeath = dead->GetLetGoWalks();

        // The dealers' walk runs on every release: a record naming the dead ship keeps the mark.
        DamageInfo shot(0, DamageAffectType::AFFECTS_SHIELDS_AND_HULL, DamageApplyType::BACKLOADED, DamageType::PHYSICAL,
                        WeaponClassType::AUTOCANNON, 1.0f);
        hit->GetIDamagePtr()->QueueDamage(nullptr, nullptr, dead, shot, 1000.0f, 0.0f, true);
        run.markAfterRecord = dead->GetLetGoWalks();
        aimer->GetIAttackerPtr()->SetUserTarget(dead);
        run.markAfterTarget = dead->GetLetGoWalks();
        aimer->GetIOrderPtr()->PushMoveToleranceOrder(dead, false, kClearAll, false, 0.0f);
        run.ordered = aimer->GetIOrderPtr()->RefersToTarget(dead) || aimer->GetIMovePtr()->RefersToEntity(dead);
        run.dealtBy = hit->GetIDamagePtr()->HasDealerReferences(dead);

        for (int tick = 0; tick < kMostTicksToRelease && !run.released; ++tick) {
            sums = fight.headless->RunGlobalGameTicks(1);
            run.sums.insert(run.sums.end(), sums.begin(), sums.end());
            run.released = galaxy.FindEntityById(deadId) == nullptr;
            run.ticksToRelease = tick + 1;
            FindReferenceStrays(ListedEntities(galaxy), tick, run.referenceStrays);
        }
    }
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
    for (const std::u16string& e : reports.Errors()) {
        if (e.find(u"Sound not found: ") == std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(e);
    }
    ParallelLoop::SetWorkerCount(0);
    return run;
}

TEST(GalaxyReleaseFight, ReferencesTakenToADeadShipBeforeItsReleaseGoWithItWithOneAndFourWorkers) {
    const LateReferenceRun one = PlayLateReferences(1);
    const LateReferenceRun four = PlayLateReferences(4);
    for (const LateReferenceRun* run : {&one, &four}) {
        const int workers = run == &one ? 1 : 4;
        // The death walked the attackers, movers and orders; aiming at the dead ship forgets that.
        EXPECT_EQ(run->markAfterDeath, 0b1101) << workers << " workers";
        EXPECT_EQ(run->markAfterRecord, run->markAfterDeath) << workers << " workers";
        EXPECT_EQ(run->markAfterTarget, 0) << workers << " workers";
        EXPECT_TRUE(run->ordered) << workers << " workers";
        EXPECT_TRUE(run->dealtBy) << workers << " workers";
        EXPECT_TRUE(run->released) << workers << " workers: not released in " << kMostTicksToRelease << " ticks";
        EXPECT_TRUE(run->referenceStrays.empty())
            << workers << " workers: " << run->referenceStrays.size() << " stray references, first "
            << (run->referenceStrays.empty() ? std::string() : run->referenceStrays.front());
    }
    EXPECT_EQ(four.ticksToRelease, one.ticksToRelease);
    ASSERT_EQ(four.sums.size(), one.sums.size());
    for (size_t i = 0; i < one.sums.size(); ++i) ASSERT_EQ(four.sums[i], one.sums[i]) << "tick " << i;
}

// Kills the frigates: the first of each pair aimed at the second and let go of it again in
// the same tick (a user target, a move order cleared) before the second dies.
void KillAfterADroppedAim(const std::vector<std::pair<Entity*, Entity*>>& pairs) {
    for (const auto& [aimer, victim] : pairs) {
        aimer->GetIAttackerPtr()->SetUserTarget(victim);
        aimer->GetIOrderPtr()->PushMoveToleranceOrder(victim, false, kClearAll, false, 0.0f);
        aimer->GetIAttackerPtr()->SetUserTarget(nullptr);
        aimer->GetIOrderPtr()->ClearOrders(kClearAll, true);
        aimer->GetIMovePtr()->ClearMoveSegments();
    }
    for (const auto& [aimer, victim] : pairs) victim->GetIDamagePtr()->Kill(nullptr, true);
}

// Pairs of living frigates, the first of each pair to aim at the second.
std::vector<std::pair<Entity*, Entity*>> FrigatePairs(Galaxy& galaxy, int count, bool kept) {
    std::vector<Entity*> alive;
    for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
        if (IsAliveFrigate(frigate) && ReferenceWatch::AreReferrersKept(frigate) == kept) alive.push_back(frigate);
    }
    std::vector<std::pair<Entity*, Entity*>> pairs;
    for (size_t i = 0; i + 1 < alive.size() && static_cast<int>(pairs.size()) < count; i += 2) pairs.emplace_back(alive[i], alive[i + 1]);
    return pairs;
}

struct KeptRun {
    int keptBefore = 0;
    int notKeptAfterLoad = 0;
    int keptAfterLoad = 0;
    int released = 0;
    std::vector<std::string> referenceStrays;
};

// Plays until the victims are all released (or the most ticks), noting stray references.
void PlayUntilReleased(SampleFight& fight, Galaxy& galaxy, const std::vector<std::pair<Entity*, Entity*>>& pairs, KeptRun& run) {
    std::vector<int> ids;
    for (const auto& pair : pairs) ids.push_back(pair.second->GetEntityID());
    for (int tick = 0; tick < kMostTicksToRelease; ++tick) {
        fight.headless->RunGlobalGameTicks(1);
        FindReferenceStrays(ListedEntities(galaxy), tick, run.referenceStrays);
        const int gone = static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](int id) { return galaxy.FindEntityById(id) == nullptr; }));
        if (gone == static_cast<int>(ids.size())) break;
    }
    for (int id : ids) run.released += galaxy.FindEntityById(id) == nullptr ? 1 : 0;
}

TEST(GalaxyReleaseFight, KeptReferrersStandForEveryReferenceInAPlayedAndALoadedGame) {
    constexpr int kPairs = 4;
    KeptRun made;
    KeptRun loaded;
    ReportRecorder reports;
    ParallelLoop::SetWorkerCount(4);
    {
        SampleFight fight;
        ASSERT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        ASSERT_TRUE(SpawnFleets(galaxy, kShips));
        fight.headless->RunGlobalGameTicks(kLateFightTicks);
        for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
            made.keptBefore += ReferenceWatch::AreReferrersKept(frigate) ? 1 : 0;
        }
        ASSERT_TRUE(GameSaveSystem::Save(u"KeptReferrers", GameSaveType::SinglePlayer, galaxy));
        const auto pairs = FrigatePairs(galaxy, kPairs, true);
        ASSERT_EQ(static_cast<int>(pairs.size()), kPairs);
        KillAfterADroppedAim(pairs);
        PlayUntilReleased(fight, galaxy, pairs, made);
        g_Game->ReleaseGame(false);
        ASSERT_TRUE(StartSampleComputerPlayersSave(*TheGame(), u"KeptReferrers", GameSaveType::SinglePlayer));
        Galaxy& loadedGalaxy = g_Game->GetGalaxy();
        for (Entity* frigate : loadedGalaxy.GetEntityListOfType(EntityType::Frigate)) {
            loaded.notKeptAfterLoad += ReferenceWatch::AreReferrersKept(frigate) ? 0 : 1;
        }
        ASSERT_TRUE(SpawnFleets(loadedGalaxy, kShips / 4));
        fight.headless->RunGlobalGameTicks(10);
        for (Entity* frigate : loadedGalaxy.GetEntityListOfType(EntityType::Frigate)) {
            loaded.keptAfterLoad += ReferenceWatch::AreReferrersKept(frigate) ? 1 : 0;
        }
        // Ships of the save and ships made after the load die alike.
        auto loadedPairs = FrigatePairs(loadedGalaxy, kPairs / 2, false);
        const auto madeAfter = FrigatePairs(loadedGalaxy, kPairs / 2, true);
        loadedPairs.insert(loadedPairs.end(), madeAfter.begin(), madeAfter.end());
        ASSERT_EQ(static_cast<int>(loadedPairs.size()), kPairs);
        KillAfterADroppedAim(loadedPairs);
        PlayUntilReleased(fight, loadedGalaxy, loadedPairs, loaded);
    }
    ParallelLoop::SetWorkerCount(0);
    EXPECT_GE(made.keptBefore, kShips / 2) << "the spawned frigates are kept";
    EXPECT_GE(loaded.notKeptAfterLoad, kShips / 2) << "a saved game's frigates are not kept";
    EXPECT_GE(loaded.keptAfterLoad, kShips / 4) << "frigates made after the load are kept";
    for (const KeptRun* run : {&made, &loaded}) {
        EXPECT_EQ(run->released, kPairs);
        EXPECT_TRUE(run->referenceStrays.empty()) << run->referenceStrays.size() << " stray references, first "
                                                  << (run->referenceStrays.empty() ? std::string() : run->referenceStrays.front());
    }
    // The walks' check of each kept entity's referrers against every item is an assertion.
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
    for (const std::u16string& e : reports.Errors()) {
        if (e.find(u"Sound not found: ") == std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(e);
    }
}

}  // namespace
}  // namespace Zorv::Testing
