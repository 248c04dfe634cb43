// A refused colonisation told to the player: each refusal's own event and text, naming the
// planet as the player knows it; codes outside the list say nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/game_event_sink.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/entity_display_name.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "support/recording_game_events.h"

namespace Zorv::Testing {
namespace {

TEST(ColonizeRefusalNews, EachRefusalRaisesItsOwnEventNamingThePlanet) {
    HeadlessGame game;
    // Declared before the planet, which is built on a raw pointer to it, so the definition is
    // destroyed after the planet.
    std::unique_ptr<PlanetUpgradeDef> def = MakeUpgradeDef(2);
    PlanetTestEntity planet{def.get()};
    planet.SetGalaxy(&game.GetGalaxy());
    // Static storage lets the lambda below read the pointer without a capture; it is assigned
    // separately so that each run points it at its own planet.
    static const Entity* named = nullptr;
    named = &planet;
    // Any entity but this planet gets an empty name, so the argument check below also proves which
    // entity was asked about.
    SetEntityDisplayNameSource([](const Entity* e) { return std::u16string(e == named ? u"Tethys as known" : u""); });
    struct Case {
        int status;
        const char16_t* event;
        int eventId;
        const char16_t* textId;
    };
    const Case cases[] = {
        {ColonizeStatus::NotColonizable, u"ColonizePlanetNotColonizable", 37, u"IDS_GAMEMESSAGE_COLONIZEPLANETNOTCOLONIZABLE"},
        {ColonizeStatus::AlreadyOwned, u"ColonizePlanetAlreadyOwned", 36, u"IDS_GAMEMESSAGE_COLONIZEPLANETALREADYOWNED"},
        {ColonizeStatus::AlreadyBeingColonized, u"ColonizePlanetAlreadyBeingColonized", 38,
         u"IDS_GAMEMESSAGE_COLONIZEPLANETALREADYBEINGCOLONIZED"},
        {ColonizeStatus::HasTakeoverCulture, u"ColonizePlanetHasTakeoverCulture", 40,
         u"IDS_GAMEMESSAGE_COLONIZEPLANETHASTAKEOVERCULTURE"},
        {ColonizeStatus::HasDebuff, u"ColonizePlanetHasDebuff", 41, u"IDS_GAMEMESSAGE_COLONIZEPLANETHASDEBUFF"},
        {ColonizeStatus::BlockedByEnemyStarBase, u"ColonizePlanetBlockedByEnemyStarBase", 42,
         u"IDS_GAMEMESSAGE_COLONIZEPLANETBLOCKEDBYENEMYSTARBASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(FindGameEventId(c.event), c.eventId);
        // A fresh recorder per case keeps earlier refusals out of the list, which has to hold
        // exactly one name.
        RecordingGameEvents events;
        TargetFilter::RaiseColonizeRefusal(&planet, nullptr, c.status);
        // Ends the test on a mismatch, so events[0] is not read from an empty list.
        ASSERT_EQ(events.Names(), std::vector<std::u16string>{c.event});
        EXPECT_EQ(events.events[0].textStringId, c.textId);
        EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{u"Tethys as known"});
    }
    // Id 39 fills the gap in the table's 36 to 42: the event can be looked up, but no status tried
    // here raises it.
    EXPECT_EQ(FindGameEventId(u"ColonizeNeedPrerequisiteResearch"), 39);
    RecordingGameEvents events;
    // One recorder spans all four statuses, so a single event from any of them would fail the
    // check.
    for (int status : {-1, 0, 8, 9}) TargetFilter::RaiseColonizeRefusal(&planet, nullptr, status);
    EXPECT_TRUE(events.events.empty());
    SetEntityDisplayNameSource(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
