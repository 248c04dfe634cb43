// The lists and queues that entities leave by their places instead of a walk (the physics and
// spatial queues, the well's sensor ships and dying children, the players' records of a well,
// the missions' rosters, the visible list): after every tick of the sample game's fight none
// names an entity that is gone, the spatial queue stays the spatial list in its order and the
// physics queue holds every ship with physics once, in the order they came. Played with
// several deaths in one tick, a death and a creation in one tick, an entity released in the
// tick that made it, and the same in a game loaded from a save; the debug checks of the places
// found (assertions) stay silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/ai/mission_management.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/report_recorder.h"
#include "support/sample_fight.h"

namespace Zorv::Testing {
namespace {

// The timeline in game ticks: the fight runs up to tick 300, fleets are spawned, 60 warm-up ticks
// follow, and then the cases play one after another for 120 ticks each, so three cases take 360
// ticks in each of the two games.
constexpr int kSeed = 5;
constexpr int kSpawnTick = 300;
constexpr int kShips = 160;
constexpr int kWarmTicks = 60;
constexpr int kTicksAfter = 120;

// The galaxy's lists by type are the measure of what still exists; every other list is held
// against this set. It holds plain pointers and must be built afresh after each tick, since a
// release makes an older set out of date.
std::set<const Entity*> ListedEntities(const Galaxy& galaxy) {
    std::set<const Entity*> listed;
    for (int type = 0; type < EntityType::Count; ++type) {
        for (const Entity* entity : galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(type))) listed.insert(entity);
    }
    return listed;
}

// What is wrong with the lists after a tick, one line each.
void CheckLists(Galaxy& galaxy, int tick, std::vector<std::string>& faults) {
    const std::set<const Entity*> listed = ListedEntities(galaxy);
    // Takes any container of entities. An entry is only compared by address and not read through,
    // because the entity it names may be gone already. Null entries are passed over, and the walk
    // stops at the first stray, so one bad list adds one line per check however many strays it
    // holds.
    const auto strays = [&](const char* name, const auto& list) {
        for (const Entity* entity : list) {
            if (entity != nullptr && listed.count(entity) == 0) {
                faults.push_back(std::string(name) + " names a gone entity at tick " + std::to_string(tick));
                return;
            }
        }
    };
    const std::deque<Entity*>& physics = galaxy.m_DynamicsSystem.physicsEntities;
    strays("the physics queue", physics);
    strays("the spatial queue", galaxy.m_SpatialSystem.queue);
    strays("the spatial list", galaxy.m_SpatialSystem.m_Entities);
    strays("the visible list", galaxy.m_SensorSystem.GetPotentiallyVisibleEntities());
    // Copied into vectors so that the two compare entry by entry whatever containers hold them; a
    // missing entry, an extra one or two swapped ones all count as a fault.
    const std::vector<Entity*> spatialList(galaxy.m_SpatialSystem.m_Entities.begin(), galaxy.m_SpatialSystem.m_Entities.end());
    const std::vector<Entity*> spatialQueue(galaxy.m_SpatialSystem.queue.begin(), galaxy.m_SpatialSystem.queue.end());
    if (spatialList != spatialQueue) faults.push_back("the spatial queue left its list's order at tick " + std::to_string(tick));
    // Every listed ship with physics, once.
    std::set<const Entity*> queued(physics.begin(), physics.end());
    // The count below cannot find a double by itself. With ships A, B and C and a queue of A, B,
    // B, both counts are 3, but the set holds 2, which gives the double away.
    if (queued.size() != physics.size()) faults.push_back("the physics queue holds a ship twice at tick " + std::to_string(tick));
    size_t withPhysics = 0;
    for (const Entity* entity : listed) withPhysics += entity->GetIShipPhysicsPtr() != nullptr ? 1 : 0;
    // With strays and doubles looked for above, equal counts leave no room for a ship that was
    // left out. An unequal count is reported in either direction.
    if (withPhysics != physics.size()) faults.push_back("the physics queue misses a ship at tick " + std::to_string(tick));
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* well : galaxy.GetEntityListOfType(type)) {
            IParent* parent = well->GetIParentPtr();
            if (parent == nullptr) continue;
            // These two lists belong to the parent part, so they are checked before the orbit body
            // is asked for: a well without that part skips only the players' records.
            strays("a well's sensor ships", parent->GetSensorShips());
            strays("a well's dying children", parent->GetDeadChildren());
            IOrbitBody* body = well->GetIOrbitBodyPtr();
            if (body == nullptr) continue;
            AllPlayerOrbitBodyInfo& records = body->GetPlayerOrbitBodyInfos();
            for (int i = 0; i < records.GetCount(); ++i) {
                const PlayerOrbitBodyInfo* record = records.Find(i);
                // An index below the count may still have no record, so a null here is passed over
                // and is no fault.
                if (record == nullptr) continue;
                strays("a record's warships", record->ownedCapitalShipsAndFrigates);
                strays("a record's enemy capital ships", record->enemyCapitalShips);
                strays("a record's colony ships", record->attackableEnemyColonyShips);
                strays("a record's siege ships", record->attackableEnemySiegeShips);
            }
        }
    }
    for (Entity* player : galaxy.GetPlayerSystem()->allPlayers) {
        IPlayer* part = player->GetIPlayerPtr();
        if (part == nullptr) continue;
        for (Entity* missionEntity : part->GetMissionManagement().GetMissions()) {
            if (const IMission* mission = missionEntity->GetIMissionPtr()) strays("a mission's roster", mission->roster);
        }
    }
}

// Gives at most the first count living frigates in list order, fewer if there are not enough. The
// result is a copy, so the caller can kill what it holds without walking the galaxy's own list
// meanwhile.
std::vector<Entity*> LivingFrigates(Galaxy& galaxy, size_t count) {
    std::vector<Entity*> frigates;
    for (Entity* frigate : galaxy.GetEntityListOfType(EntityType::Frigate)) {
        const IDamage* damage = frigate->GetIDamagePtr();
        // A killed frigate can stay in the galaxy's list until its release, so the dead are left
        // out here; otherwise a later case could pick one that an earlier case had killed.
        if (damage != nullptr && !damage->IsDead && frigates.size() < count) frigates.push_back(frigate);
    }
    return frigates;
}

// Needs a galaxy with at least one planet, as the first one is taken without a check. Gives null
// if the ship could not be created; a ship with a child part is put under that planet.
Entity* MakeFrigate(Galaxy& galaxy) {
    Entity* planet = *galaxy.GetEntityListOfType(EntityType::Planet).Begin();
    const std::u16string name = std::u16string(u"Frigate") + SampleFight::ShipWordOf(0) + u"Light";
    Entity* frigate = IShipBuilder::CreateShip(EntityDefName(name.c_str()), 0, -1, false, &galaxy, 0);
    if (frigate != nullptr && frigate->GetIChildPtr() != nullptr) planet->GetIParentPtr()->AddChild(frigate);
    return frigate;
}

enum class Happening { SeveralDeaths, DeathAndCreation, ReleaseOfTheNew };

struct Case {
    const char* name;
    Happening happening;
};

const Case kCases[] = {
    {"several deaths in one tick", Happening::SeveralDeaths},
    {"a death and a creation in one tick", Happening::DeathAndCreation},
    {"a release of what the tick made", Happening::ReleaseOfTheNew},
};

// Makes the case happen before the next tick and plays on, checking after every tick.
void PlayCase(SampleFight& fight, Galaxy& galaxy, const Case& c, int& made, std::vector<std::string>& faults) {
    switch (c.happening) {
        case Happening::SeveralDeaths:
            // All five are killed between two ticks, so the next tick meets their deaths together.
            for (Entity* frigate : LivingFrigates(galaxy, 5)) frigate->GetIDamagePtr()->Kill(nullptr, true);
            break;
        case Happening::DeathAndCreation:
            for (Entity* frigate : LivingFrigates(galaxy, 1)) frigate->GetIDamagePtr()->Kill(nullptr, true);
            made += MakeFrigate(galaxy) != nullptr ? 1 : 0;
            break;
        case Happening::ReleaseOfTheNew:
            if (Entity* frigate = MakeFrigate(galaxy)) {
                // Counted before the release, after which the pointer must not be used. The ship
                // goes before any tick has run on it, so its places in the queues are given up as
                // fresh as they were taken.
                ++made;
                galaxy.ReleaseEntity(frigate);
            }
            break;
    }
    for (int tick = 0; tick < kTicksAfter; ++tick) {
        fight.headless->RunGlobalGameTicks(1);
        // Checked after each single tick, so a stray that a later tick would clear away is still
        // noted, with the tick it was seen at.
        CheckLists(galaxy, g_TimeSystem->GetGameTick(), faults);
    }
}

TEST(GalaxyReleaseQueues, NoListOrQueueKeepsAnEntityThatIsGoneInAPlayedAndALoadedGame) {
    ReportRecorder reports;
    ParallelLoop::SetWorkerCount(4);
    std::vector<std::string> played;
    std::vector<std::string> loaded;
    int madePlayed = 0;
    int madeLoaded = 0;
    int frigatesBefore = 0;
    int frigatesAfter = 0;
    {
        // The fight lives in this inner block while the recorder stands outside it, so reports
        // made while the fight is torn down are still read at the end.
        SampleFight fight;
        ASSERT_TRUE(fight.Start(kSeed));
        Galaxy& galaxy = g_Game->GetGalaxy();
        fight.headless->RunGlobalGameTicks(kSpawnTick - g_TimeSystem->GetGameTick());
        ASSERT_TRUE(SpawnFleets(galaxy, kShips));
        fight.headless->RunGlobalGameTicks(kWarmTicks);
        // Saved before any case is played, so the loaded game starts from the fleets as they were
        // and goes through the same cases itself.
        ASSERT_TRUE(GameSaveSystem::Save(u"ReleaseQueues", GameSaveType::SinglePlayer, galaxy));
        frigatesBefore = galaxy.GetEntityListOfType(EntityType::Frigate).Size();
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            PlayCase(fight, galaxy, c, madePlayed, played);
        }
        frigatesAfter = galaxy.GetEntityListOfType(EntityType::Frigate).Size();
        g_Game->ReleaseGame(false);
        ASSERT_TRUE(StartSampleComputerPlayersSave(*TheGame(), u"ReleaseQueues", GameSaveType::SinglePlayer));
        // The earlier galaxy reference belongs to the game just released, so the galaxy is fetched
        // again and only this one is used from here on.
        Galaxy& loadedGalaxy = g_Game->GetGalaxy();
        // Checked once before any tick, so that the lists must be right as the load leaves them,
        // not only after a tick has worked on them.
        CheckLists(loadedGalaxy, g_TimeSystem->GetGameTick(), loaded);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            PlayCase(fight, loadedGalaxy, c, madeLoaded, loaded);
        }
    }
    ParallelLoop::SetWorkerCount(0);
    // Two of the three cases make a frigate, so 2 per game shows that no creation failed and left
    // its case empty.
    EXPECT_EQ(madePlayed, 2);
    EXPECT_EQ(madeLoaded, 2);
    // The cases kill 5 + 1 frigates and add one that stays, the other new one being released at
    // once: 5 fewer by themselves once the dead are gone, beside what the fight does. Without a
    // drop, the checks might have passed with nothing leaving the lists.
    EXPECT_LT(frigatesAfter, frigatesBefore) << "no frigate went";
    // The faults were gathered over all ticks and are reported here once per game, so a stray that
    // stays for many ticks gives one failure with the number and the first line.
    for (const std::vector<std::string>* faults : {&played, &loaded}) {
        EXPECT_TRUE(faults->empty()) << faults->size() << " faults, first: " << (faults->empty() ? std::string() : faults->front());
    }
    // The checks of the places found are assertions.
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
    for (const std::u16string& e : reports.Errors()) {
        // Missing sounds are the one kind of error let through; any other error recorded during
        // the two games fails the test.
        if (e.find(u"Sound not found: ") == std::u16string::npos) ADD_FAILURE() << StringConvert::ToUtf8(e);
    }
}

}  // namespace
}  // namespace Zorv::Testing
