// The entity classes that can be pinged: ships, squads, starbases, planets and their modules,
// stars and resource asteroids answer the ping query, never pinged until a ping comes; the
// kinds without the part (fighters, fleets, debris) answer null.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ping.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

struct PingKind {
    const char* sample;
    bool pingable;
};

constexpr PingKind kKinds[] = {
    {"CapitalShip.entity", true},
    {"Titan.entity", true},
    {"Cosmetic.entity", true},
    {"Frigate.entity", true},
    {"Squad.entity", true},
    {"StarBase.entity", true},
    {"Planet.entity", true},
    {"PlanetModuleStandard.entity", true},
    {"PlanetModuleHangarDefense.entity", true},
    {"PlanetModuleWeaponDefense.entity", true},
    {"PlanetModuleShipFactory.entity", true},
    {"PlanetModuleTradePort.entity", true},
    {"PlanetModuleRefinery.entity", true},
    {"Star.entity", true},
    {"ResourceAsteroid.entity", true},
    {"Fighter.entity", false},
    {"Fleet.entity", false},
    {"Debris.entity", false},
};

std::string NameOf(const PingKind& kind) {
    const std::string sample = kind.sample;
    return "Ping" + sample.substr(0, sample.find('.'));
}

TEST(EntityPingParts, ThePingableKindsAnswerNeverPingedAndKeepTheLastPing) {
    HeadlessGame game;
    for (const PingKind& kind : kKinds) game.AddSampleDefinition(NameOf(kind), kind.sample);
    game.LoadRegistry();
    ReportRecorder reports;
    for (const PingKind& kind : kKinds) {
        const std::string name = NameOf(kind);
        Entity* entity = game.GetRegistry().GetDummyEntity(EntityDefName(StringConvert::FromUtf8(name).c_str()), -1);
        ASSERT_NE(entity, nullptr) << name;
        IPing* ping = entity->GetIPingPtr();
        if (!kind.pingable) {
            EXPECT_EQ(ping, nullptr) << name;
            continue;
        }
        ASSERT_NE(ping, nullptr) << name;
        EXPECT_EQ(ping->lastPingTime, IPing::kNoPingTime) << name;
        // The tutorial's ping: no pinging player, no message; the time is kept.
        ping->Ping(nullptr, entity, false, 7.5f);
        EXPECT_EQ(ping->lastPingTime, 7.5f) << name;
    }
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
