// The scenario randomizer: players and names, star placement, the planets of rings and
// players, the phase lanes of a star, the wormhole pairs, the move into positive
// coordinates, and the same map from the same stream state.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/galaxy/galaxy_scenario.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

using Randomizer = GalaxyScenarioRandomizer;
using PlayerType = GalaxyScenarioPlayer::PlayerType;

// No rings are added and the connection chance is 0, so a test that wants ring planets or drawn
// lanes sets those fields itself afterwards.
Randomizer::StarParams StarOf(const Char* type, float radius, int maxPlayers) {
    Randomizer::StarParams star;
    star.type = type;
    star.radius = radius;
    star.connectionStarRadiusRange = 0.5f;
    star.connectionChance = 0.0f;
    star.maxPlayerCount = maxPlayers;
    return star;
}

Randomizer::RadiusRange Range(float minPercentage, float maxPercentage) {
    Randomizer::RadiusRange range;
    range.minPercentage = minPercentage;
    range.maxPercentage = maxPercentage;
    return range;
}

// An empty type list is accepted here on purpose: WormholesComeInPairs passes one to reach the
// report for a group without types.
Randomizer::PlanetGroup GroupOf(int minCount, int maxCount, std::initializer_list<const Char*> types) {
    Randomizer::PlanetGroup group;
    group.minCount = minCount;
    group.maxCount = maxCount;
    for (const Char* type : types) group.planetTypeNames.Add(FixedString<256>(type));
    return group;
}

// Returns the lanes in the order the star stores them, so a comparison also pins the order in
// which they were made. In a pair, -1 in the second place means the star itself: {3, -1} joins
// planet 3 to the star. The type and probability of each lane are checked on the way.
std::vector<std::pair<int, int>> Lanes(const GalaxyScenarioStar& star) {
    std::vector<std::pair<int, int>> lanes;
    for (const GalaxyScenarioConnection& lane : star.connections) {
        EXPECT_EQ(lane.type, PlanetConnectionType::PhaseLane);
        EXPECT_EQ(lane.spawnProbability, 1.0f);
        lanes.emplace_back(lane.planetIndexA, lane.planetIndexB);
    }
    return lanes;
}

class GalaxyScenarioRandomizerTest : public HeadlessGameTest {
protected:
    // Returns a reference to the core's own stream, not a copy. Seeding it or assigning to it
    // changes what the next randomizer draws, while a RandomStream variable initialised from it is
    // a snapshot that stays put.
    RandomStream& Stream() { return g_Core->GetRandomStream(0); }
    // Starts from a scenario without players, so no militia exists to own ring planets; a test
    // that needs militia calls Generate itself. The check after the run expects the randomizer's
    // militia pointer to be null again once Generate returns.
    GalaxyScenario Generated(const Randomizer::Params& params, int playerCount) {
        GalaxyScenario scenario;
        scenario.useRandomGenerator = true;
        scenario.randomizerParams = params;
        Randomizer randomizer(&Stream());
        randomizer.Generate(&scenario, playerCount);
        EXPECT_EQ(randomizer.militiaPlayers, nullptr);
        return scenario;
    }
};

TEST_F(GalaxyScenarioRandomizerTest, OneStarMakesNoPlacementDrawAndIsMovedIntoPositiveCoordinates) {
    ReportRecorder reports;
    Randomizer::Params params;
    params.stars.Add(StarOf(u"Star", 1000.0f, 0));
    // The snapshot must be taken before Generate. Equal stream states afterwards show that no
    // number was drawn, which equal positions alone would not.
    const RandomStream before = Stream();
    const GalaxyScenario scenario = Generated(params, 0);
    EXPECT_TRUE(Stream() == before) << "nothing to draw";
    ASSERT_EQ(scenario.stars.Size(), 1);
    EXPECT_EQ(std::u16string(scenario.stars[0].nameInfo.designName.CStr()), u"Star-0");
    // From (0, 0): the disc spans -1000 .. 1000, the margin is 200, the offset 100.
    EXPECT_EQ(scenario.stars[0].pos, (Point{1100, 1100}));
    // The span of 2000 plus the margin of 200. The star sits at 1100, half the margin inside the
    // left edge of its disc's new range, so 100 units stay free on either side.
    EXPECT_EQ(scenario.galaxyWidth, 2200.0f);
    EXPECT_EQ(scenario.galaxyHeight, 2200.0f);
    EXPECT_TRUE(scenario.players.IsEmpty());
    EXPECT_TRUE(reports.IsEmpty());
}

// The whole map of a small parameter set, drawn again here from a copy of the stream in the
// randomizer's order: the outer star's distance and angle, the extra planets' types, the
// ring's militia, type, colonisation, distance and angle, then the home planet and its extra
// planet, and the move into positive coordinates.
TEST_F(GalaxyScenarioRandomizerTest, EveryDrawIsTakenInTheMapsOrder) {
    ReportRecorder reports;
    Randomizer::Params params;
    params.starPosOffsetRange = Range(1.5f, 2.0f);
    Randomizer::StarParams centre = StarOf(u"StarA", 1000.0f, 1);
    Randomizer::StarRingParams ring;
    ring.starRadiusRange = Range(0.3f, 0.6f);
    ring.militiaColonizationPerc = 0.5f;
    // Two types make the pick a real choice between them, while the count from 1 to 1 has one
    // possible result but still costs a draw.
    ring.planetGroups.Add(GroupOf(1, 1, {u"Terran", u"Desert"}));
    centre.rings.Add(ring);
    params.stars.Add(centre);
    params.stars.Add(StarOf(u"StarB", 500.0f, 0));
    Randomizer::PlayerParams& player = params.playerParams;
    player.startingCredits = 10;
    player.homePlanetType = u"Ice";
    player.homePlanetStarRadiusRange = Range(0.7f, 0.9f);
    player.areExtraPlanetsColonized = true;
    player.extraPlanetsMaxRadius = 200.0f;
    player.extraPlanetsRadiusRange = Range(0.5f, 1.0f);
    player.extraPlanetGroups.Add(GroupOf(1, 1, {u"Rock"}));

    Stream().Seed(11);
    // Copied after seeding and before Generate runs, so both streams give the same numbers. A copy
    // taken later would start behind the draws the test wants to repeat.
    RandomStream replay = Stream();
    GalaxyScenario scenario;
    scenario.useRandomGenerator = true;
    scenario.randomizerParams = params;
    // The one militia player, so a colonised ring planet can have no other owner than Guards. It
    // is added before Generate and keeps index 0; the generated player follows at index 1.
    scenario.players.Add(MakeScenarioPlayer(u"Guards", PlayerType::NPCMilitia));
    Randomizer randomizer(&Stream());
    randomizer.Generate(&scenario, 1);

    // One number from the stream per call, scaled onto lo to hi. The same holds for drawInt, so
    // the count and order of calls below matter as much as their results.
    const auto drawFloat = [&](float lo, float hi) { return lo + replay.GetRandomFloat() * (hi - lo); };
    const auto drawInt = [&](int lo, int hi) {
        // The span is hi - lo + 1 so that hi can be reached: for 0 to 1, a draw of 0.6 gives
        // int(1.2) = 1. The min holds the result at hi should the product come out as the full
        // span.
        return std::min(hi, lo + static_cast<int>(replay.GetRandomFloat() * static_cast<float>(hi - lo + 1)));
    };
    const auto offsetBy = [](float distance, float angle) {
        const float radians = angle * 0.017453292f;
        // The offset is cut to whole units before the centre is added, and the order shows in the
        // result: an offset of -0.7 around 5 gives 5 + 0 = 5, while cutting the sum 4.3 would give
        // 4.
        return Point{static_cast<int>(distance * std::cos(radians)), static_cast<int>(distance * std::sin(radians))};
    };
    // A point in the first half of the sector from 0 to 360 degrees around the centre.
    const auto around = [&](Point centreAt, float radius, float lo, float hi) {
        // Distance first, angle second, each in its own statement. C++ leaves the order of
        // evaluation of a call's arguments open, so two draws inside one call could swap their
        // numbers.
        const float distance = radius * drawFloat(lo, hi);
        const Point offset = offsetBy(distance, drawFloat(0.0f, 180.0f));
        return Point{centreAt.x + offset.x, centreAt.y + offset.y};
    };
    // 1500 is the two star radii together, 1000 and 500, so the outer star lands 2250 to 3000 from
    // the centre, and the discs cannot touch.
    const float starDistance = 1500.0f * drawFloat(1.5f, 2.0f);
    const Point outer = offsetBy(starDistance, drawFloat(0.0f, 180.0f));
    // The extra planets' one type: the count, the pick and the shuffle of one.
    EXPECT_EQ(drawInt(1, 1), 1);
    // Results such as this one are known beforehand; the calls are there to move the replay stream
    // on. Leaving one out would shift the numbers of the draws that follow.
    EXPECT_EQ(drawInt(0, 0), 0);
    EXPECT_EQ(drawInt(0, 0), 0);
    EXPECT_EQ(drawInt(0, 0), 0) << "the militia player";
    EXPECT_EQ(drawInt(1, 1), 1);
    // The pick gives an index into the group's list in the order the types were added: 0 is
    // Terran, 1 is Desert.
    const std::u16string ringType = drawInt(0, 1) == 0 ? u"Terran" : u"Desert";
    EXPECT_EQ(drawInt(0, 0), 0);
    // The planet is colonised when the share is at least the number drawn, so a share of 0.5
    // colonises about half of the ring planets.
    const bool colonized = 0.5f >= drawFloat(0.0f, 1.0f);
    const Point ringAt = around({0, 0}, 1000.0f, 0.3f, 0.6f);
    const Point homeAt = around({0, 0}, 1000.0f, 0.7f, 0.9f);
    // Extra planets circle the home planet, not the star, and their distance is a share of
    // extraPlanetsMaxRadius: 100 to 200 units here. homeAt must therefore be drawn first.
    const Point extraAt = around(homeAt, 200.0f, 0.5f, 1.0f);
    // Checked before any position, because a draw too many or too few explains wrong positions
    // better than the positions themselves do.
    EXPECT_TRUE(Stream() == replay) << "no draw more or less";

    // The bounds take the star discs and the planets, and always the origin.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // A star counts with its whole disc, a planet as a point, which is why the planets below pass
    // a radius of 0.
    const auto take = [&](Point p, int r) {
        minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
        minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
    };
    take({0, 0}, 1000);
    take(ringAt, 0);
    take(homeAt, 0);
    take(extraAt, 0);
    take(outer, 500);
    const float width = static_cast<float>(maxX - minX);
    // The margin comes from the width alone and is added to the height as well, so a tall, narrow
    // map gets a small margin on both axes.
    const float margin = 0.1f * width;
    EXPECT_EQ(scenario.galaxyWidth, width + margin);
    EXPECT_EQ(scenario.galaxyHeight, static_cast<float>(maxY - minY) + margin);
    const int offset = static_cast<int>(margin * 0.5f);
    // Subtracting the minimum puts the leftmost or lowest edge at 0, and the offset then moves it
    // inwards by half the margin. With a minimum of -1000 and an offset of 100, the origin goes to
    // 0 + 100 + 1000 = 1100.
    const auto moved = [&](Point p) { return Point{p.x + offset - minX, p.y + offset - minY}; };

    ASSERT_EQ(scenario.stars.Size(), 2);
    EXPECT_EQ(std::u16string(scenario.stars[0].nameInfo.designName.CStr()), u"StarA-0");
    EXPECT_EQ(std::u16string(scenario.stars[1].nameInfo.designName.CStr()), u"StarB-1");
    EXPECT_EQ(scenario.stars[0].pos, moved({0, 0}));
    EXPECT_EQ(scenario.stars[1].pos, moved(outer));
    // StarB has no rings and no player places, so nothing puts a planet there.
    EXPECT_TRUE(scenario.stars[1].planets.IsEmpty());
    const auto& planets = scenario.stars[0].planets;
    ASSERT_EQ(planets.Size(), 3);
    // The rows follow creation order: ring planets, then the home planet, then its extra planet.
    // The number in the name runs on through all three, and an empty owner means that the militia
    // did not colonise the ring planet.
    const struct {
        std::u16string type, name, owner;
        Point pos;
        bool home;
    } expected[] = {{ringType, ringType + u"-0", colonized ? u"Guards" : u"", moved(ringAt), false},
                    {u"Ice", u"Ice-1", u"Player-0", moved(homeAt), true},
                    {u"Rock", u"Rock-2", u"Player-0", moved(extraAt), false}};
    for (int i = 0; i < 3; ++i) {
        const GalaxyScenarioPlanet& planet = planets[i];
        EXPECT_EQ(std::u16string(planet.type.CStr()), expected[i].type) << i;
        EXPECT_EQ(std::u16string(planet.nameInfo.designName.CStr()), expected[i].name) << i;
        EXPECT_EQ(std::u16string(planet.owner.CStr()), expected[i].owner) << i;
        EXPECT_EQ(planet.pos, expected[i].pos) << i;
        EXPECT_EQ(planet.isHomePlanet, expected[i].home) << i;
        EXPECT_TRUE(planet.useDefaultTemplate) << i;
    }
    ASSERT_EQ(scenario.players.Size(), 2);
    EXPECT_EQ(std::u16string(scenario.players[1].nameInfo.designName.CStr()), u"Player-0");
    EXPECT_EQ(scenario.players[1].startingCredits, 10);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(GalaxyScenarioRandomizerTest, PlayersNamesAndTheMapStayInsideTheBounds) {
    ReportRecorder reports;
    Randomizer::Params params = MakeRandomizerParams();
    // This star brings the places to six for four players, so the randomizer has to take two back.
    params.stars.Add(StarOf(u"Star", 8000.0f, 1));
    GalaxyScenario scenario;
    scenario.randomizerParams = params;
    scenario.players.Add(MakeScenarioPlayer(u"MilitiaA", PlayerType::NPCMilitia));
    scenario.players.Add(MakeScenarioPlayer(u"Pirates", PlayerType::NPCPirateRaider));
    Randomizer randomizer(&Stream());
    randomizer.Generate(&scenario, 4);
    ASSERT_EQ(scenario.players.Size(), 6);
    for (int i = 0; i < 4; ++i) {
        // The two NPC players added above keep indices 0 and 1, and the generated players are
        // appended after them.
        const GalaxyScenarioPlayer& player = scenario.players[2 + i];
        // Builds the name from a single digit, which holds for player numbers below 10.
        EXPECT_EQ(std::u16string(player.nameInfo.designName.CStr()), u"Player-" + std::u16string(1, u'0' + i));
        EXPECT_EQ(player.playerType, PlayerType::Normal);
        EXPECT_EQ(player.startingCredits, 1500);
        EXPECT_EQ(player.startingCrystal, 150);
        EXPECT_EQ(player.teamIndex, -1);
    }
    ASSERT_EQ(scenario.stars.Size(), 3);
    EXPECT_EQ(std::u16string(scenario.stars[1].nameInfo.designName.CStr()), u"BlueStar-1");
    EXPECT_EQ(std::u16string(scenario.stars[2].nameInfo.designName.CStr()), u"Star-2");

    // Planet names count across the whole map in creation order; every planet and every
    // star's disc lies at non-negative coordinates, and the smallest x is the offset.
    int counter = 0;
    int smallestX = INT32_MAX;
    int largestX = INT32_MIN;
    int homes = 0;
    for (const GalaxyScenarioStar& star : scenario.stars) {
        // The radius is cut to a whole number because the bounds are worked out in whole units;
        // comparing with the float could miss an edge by a fraction.
        const int rho = static_cast<int>(star.radius);
        EXPECT_GE(star.pos.x - rho, 0);
        EXPECT_GE(star.pos.y - rho, 0);
        smallestX = std::min(smallestX, star.pos.x - rho);
        largestX = std::max(largestX, star.pos.x + rho);
        for (const GalaxyScenarioPlanet& planet : star.planets) {
            // The counter steps once per planet and is not reset between stars, so the loop must
            // visit stars and planets in stored order for the names to match.
            const std::u16string expected = std::u16string(planet.type.CStr()) + u"-" +
                                            StringConvert::FromUtf8(std::to_string(counter++));
            EXPECT_EQ(std::u16string(planet.nameInfo.designName.CStr()), expected);
            EXPECT_GE(planet.pos.x, 0);
            EXPECT_GE(planet.pos.y, 0);
            EXPECT_TRUE(planet.useDefaultTemplate);
            smallestX = std::min(smallestX, planet.pos.x);
            largestX = std::max(largestX, planet.pos.x);
            homes += planet.isHomePlanet ? 1 : 0;
            if (planet.isHomePlanet) {
                EXPECT_EQ(std::u16string(planet.type.CStr()), u"Terran");
            }
        }
    }
    EXPECT_EQ(homes, 4) << "2 + 3 + 1 places for 4 players: star 1 gives up one, star 0 another";
    // Measured on the finished map. Moving all bodies by the same amount leaves the span as it
    // was, so the margin can be worked out again from the moved positions.
    const float margin = 0.1f * static_cast<float>(largestX - smallestX);
    EXPECT_EQ(smallestX, static_cast<int>(margin * 0.5f));
    EXPECT_EQ(scenario.galaxyWidth, static_cast<float>(largestX - smallestX) + margin);
    EXPECT_EQ(scenario.GetPlanetCount(), counter);
    // The ring's wormholes are paired across the map.
    EXPECT_EQ(scenario.interStarConnections.Size() * 2, [&] {
        int wormholes = 0;
        for (const GalaxyScenarioStar& star : scenario.stars) {
            // Counted from the planets, independently of the connections. Each connection uses up
            // two wormholes, so an unpaired one would make the two sides differ.
            for (const GalaxyScenarioPlanet& planet : star.planets) wormholes += planet.type == u"Wormhole" ? 1 : 0;
        }
        return wormholes;
    }());
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(GalaxyScenarioRandomizerTest, PlayersAreTakenAwayRoundRobinFromTheFirstStar) {
    Randomizer::Params params;
    params.stars.Add(StarOf(u"A", 1.0f, 2));
    params.stars.Add(StarOf(u"B", 1.0f, 3));
    params.stars.Add(StarOf(u"C", 1.0f, 1));
    Randomizer randomizer(&Stream());
    // DistributePlayers is called here without Generate, so the parameters are set by hand. This
    // is a pointer: params has to outlive the calls, and later changes to it are seen by the
    // randomizer.
    randomizer.params = &params;
    const auto counts = [&](int players) {
        std::vector<int> out;
        for (int count : randomizer.DistributePlayers(players)) out.push_back(count);
        return out;
    };
    // Six places for three players: A, B and C give up one each, which leaves 1 + 2 + 0 = 3.
    EXPECT_EQ(counts(3), (std::vector<int>{1, 2, 0}));
    // The same round as above leaves three, then A and B give up one more each. C is already
    // empty, and B keeps the last place.
    EXPECT_EQ(counts(1), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(counts(6), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(counts(9), (std::vector<int>{2, 3, 1})) << "more players than places: the counts stay";
    // A negative count can never be reached by taking places away, so this also checks that the
    // taking stops once the stars are empty.
    EXPECT_EQ(counts(-1), (std::vector<int>{0, 0, 0}));
}

// A star that offers billions of places is taken back in whole rounds: the same counts as one
// place at a time, without a loop of billions of steps.
TEST_F(GalaxyScenarioRandomizerTest, HugePlaceCountsAreTakenBackInWholeRounds) {
    Randomizer::Params params;
    // The places add up to more than an int holds, so this also exercises the sum and not just the
    // number of rounds.
    params.stars.Add(StarOf(u"A", 1.0f, INT_MAX));
    params.stars.Add(StarOf(u"B", 1.0f, 3));
    params.stars.Add(StarOf(u"C", 1.0f, 1));
    Randomizer randomizer(&Stream());
    randomizer.params = &params;
    std::vector<int> out;
    for (int count : randomizer.DistributePlayers(4)) out.push_back(count);
    // B is empty after three rounds and C after one. From then on A alone gives up places, until
    // the four wanted are left.
    EXPECT_EQ(out, (std::vector<int>{4, 0, 0}));

    // Against one place at a time, over small tables.
    for (int a = 0; a <= 4; ++a) {
        for (int b = 0; b <= 4; ++b) {
            for (int players = 0; players <= 9; ++players) {
                // The randomizer holds a pointer to params, so these changes reach it without
                // setting it again.
                params.stars[0].maxPlayerCount = a;
                params.stars[1].maxPlayerCount = b;
                params.stars[2].maxPlayerCount = 2;
                std::vector<int> expected{a, b, 2};
                int total = a + b + 2;
                // k walks the stars in turn and an empty star is passed over without lowering the
                // total. With {0, 4, 2} and 3 players: B to 3, C to 1, then B to 2, which gives
                // {0, 2, 1}.
                for (int k = 0; total > players && (expected[0] + expected[1] + expected[2]) > 0; ++k) {
                    int& count = expected[k % 3];
                    if (count > 0) {
                        --count;
                        --total;
                    }
                }
                std::vector<int> got;
                for (int count : randomizer.DistributePlayers(players)) got.push_back(count);
                EXPECT_EQ(got, expected) << a << " " << b << " players " << players;
            }
        }
    }
}

TEST_F(GalaxyScenarioRandomizerTest, WormholesComeInPairs) {
    ReportRecorder reports;
    Randomizer randomizer(&Stream());
    DynamicVector<Randomizer::PlanetGroup> groups;
    groups.Add(GroupOf(2, 2, {u"Wormhole"}));
    const Randomizer::PlanetTypeList types = randomizer.GeneratePlanetTypes(groups);
    // The group asks for two planets, but each wormhole picked brings a partner, so the list holds
    // four.
    ASSERT_EQ(types.Size(), 4);
    for (const FixedString<256>& type : types) EXPECT_EQ(std::u16string(type.CStr()), u"Wormhole");

    Randomizer::Params params;
    params.stars.Add(StarOf(u"Star", 1000.0f, 0));
    Randomizer::StarRingParams ring;
    ring.starRadiusRange.minPercentage = 0.5f;
    ring.starRadiusRange.maxPercentage = 1.0f;
    ring.planetGroups = groups;
    params.stars[0].rings.Add(ring);
    const GalaxyScenario scenario = Generated(params, 0);
    ASSERT_EQ(scenario.stars[0].planets.Size(), 4);
    ASSERT_EQ(scenario.interStarConnections.Size(), 2);
    std::vector<int> ends;
    for (const GalaxyScenarioInterStarConnection& lane : scenario.interStarConnections) {
        EXPECT_EQ(lane.type, PlanetConnectionType::Wormhole);
        // With a single star, both ends lie at that star: a pair need not join two different
        // stars.
        EXPECT_EQ(lane.starIndexA, 0);
        EXPECT_EQ(lane.starIndexB, 0);
        ends.push_back(lane.planetIndexA);
        ends.push_back(lane.planetIndexB);
    }
    std::sort(ends.begin(), ends.end());
    // The sorted ends name each of the four planets once, so no wormhole is left open or used by
    // two connections.
    EXPECT_EQ(ends, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(scenario.interStarConnections[0].planetIndexA, 0) << "the first open wormhole is always paired first";

    // A file may ask for any number of planets; a list stops at its limit, reported once.
    DynamicVector<Randomizer::PlanetGroup> huge;
    huge.Add(GroupOf(5000, 5000, {u"Ice"}));
    // Finds the list already full from the group before it. That is the second of the two errors
    // expected below, although this group asks for just one planet.
    huge.Add(GroupOf(1, 1, {u"Ice"}));
    EXPECT_EQ(randomizer.GeneratePlanetTypes(huge).Size(), Randomizer::kMaxPlanetTypes);
    EXPECT_EQ(reports.Errors().size(), 2u) << "once for each group that finds the list full";

    // A group without types is reported and adds nothing.
    DynamicVector<Randomizer::PlanetGroup> empty;
    empty.Add(GroupOf(1, 1, {}));
    EXPECT_TRUE(randomizer.GeneratePlanetTypes(empty).IsEmpty());
    // Matches the text of the asserted expression, so renaming those members in the randomizer
    // means changing this string too.
    EXPECT_EQ(reports.CountAsserts(u"planetGroup.planetTypeNames.Size() > 0"), 1);
}

TEST_F(GalaxyScenarioRandomizerTest, WithoutChanceTheLanesAreTheTreeToTheStar) {
    ReportRecorder reports;
    GalaxyScenarioStar star;
    star.pos = {0, 0};
    star.radius = 1000.0f;
    // The planets are placed by hand so that their distances are known. They are not in order of
    // distance, so the expected lanes show that the work goes by distance and not by index.
    for (const Point& pos : {Point{100, 0}, Point{250, 0}, Point{0, -400}, Point{-120, 30}}) {
        GalaxyScenarioPlanet planet;
        planet.pos = pos;
        star.planets.Add(planet);
    }
    Randomizer::StarParams starParams = StarOf(u"Star", 1000.0f, 0);
    starParams.connectionChance = 0.0f;
    Randomizer::Params params;
    Randomizer randomizer(&Stream());
    randomizer.params = &params;
    const RandomStream before = Stream();
    // The star parameters have no rings and the lists passed are empty, so the planets above are
    // what the lanes are made for.
    randomizer.PopulateStar(star, starParams, params.playerParams, {}, {}, 0, 0);
    EXPECT_TRUE(Stream() == before) << "no lane is drawn";
    // By distance from the star: planet 0 (100) to the star, planet 3 (124) to the star,
    // planet 1 (250) to planet 0 (150 away), planet 2 (400) to the star.
    EXPECT_EQ(Lanes(star), (std::vector<std::pair<int, int>>{{0, -1}, {3, -1}, {1, 0}, {2, -1}}));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(GalaxyScenarioRandomizerTest, LanesOfOneBodyAreNeverCloserThanThirtyDegrees) {
    ReportRecorder reports;
    GalaxyScenarioStar star;
    star.pos = {0, 0};
    star.radius = 1000.0f;
    // Planet 1 lies just beside the line from planet 0 to the star: with every lane drawn,
    // planet 0's lanes to planet 1 and to the star are 6 degrees apart.
    for (const Point& pos : {Point{300, 0}, Point{150, 15}}) {
        GalaxyScenarioPlanet planet;
        planet.pos = pos;
        star.planets.Add(planet);
    }
    Randomizer::StarParams starParams = StarOf(u"Star", 1000.0f, 0);
    // A chance of 1 leaves no lane to luck, so the angle rule alone decides which lanes are
    // dropped.
    starParams.connectionChance = 1.0f;
    Randomizer::Params params;
    Randomizer randomizer(&Stream());
    randomizer.params = &params;
    // At planet 1 the lanes to planet 0 and to the star point almost opposite ways, about 169
    // degrees apart, so both stay. Planet 0 loses its direct lane but still reaches the star
    // through planet 1.
    randomizer.PopulateStar(star, starParams, params.playerParams, {}, {}, 0, 0);
    // Drawn: 0-1 (150), 0-star (300) and 1-star; the farther lane of planet 0 (to the star)
    // goes, and planet 1 already has its lane to the star.
    EXPECT_EQ(Lanes(star), (std::vector<std::pair<int, int>>{{0, 1}, {1, -1}}));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(GalaxyScenarioRandomizerTest, ThePlayersExtraPlanetsShareOneListOfTypes) {
    Randomizer::Params params;
    params.stars.Add(StarOf(u"Star", 10000.0f, 2));
    Randomizer::PlayerParams& player = params.playerParams;
    player.homePlanetType = u"Terran";
    // Equal ends fix the distance whatever is drawn: the homes lie 5000 from the star and the
    // extra planets 1000 from their home, which leaves the angle as the open part.
    player.homePlanetStarRadiusRange.minPercentage = 0.5f;
    player.homePlanetStarRadiusRange.maxPercentage = 0.5f;
    player.extraPlanetsMaxRadius = 1000.0f;
    player.extraPlanetsRadiusRange.minPercentage = 1.0f;
    player.extraPlanetsRadiusRange.maxPercentage = 1.0f;
    player.areExtraPlanetsColonized = true;
    player.extraPlanetGroups.Add(GroupOf(3, 3, {u"Ice", u"Desert", u"Volcanic"}));
    const GalaxyScenario scenario = Generated(params, 2);
    const DynamicVector<GalaxyScenarioPlanet>& planets = scenario.stars[0].planets;
    // Two players with one home and three extra planets each. The homes are at 0 and 4, and the
    // extras follow their own home at 1 to 3 and 5 to 7.
    ASSERT_EQ(planets.Size(), 8);
    for (int e = 0; e < 3; ++e) {
        // Which type comes at which place is random, so the test compares the two players' lists
        // with each other and not with fixed names.
        EXPECT_EQ(std::u16string(planets[1 + e].type.CStr()), std::u16string(planets[5 + e].type.CStr()));
        EXPECT_EQ(std::u16string(planets[1 + e].owner.CStr()), u"Player-0");
        EXPECT_EQ(std::u16string(planets[5 + e].owner.CStr()), u"Player-1");
        // Each in sector e (120 degrees wide, first half) around its own home planet.
        for (int p : {0, 4}) {
            const Point& home = planets[p].pos;
            const Point& extra = planets[p + 1 + e].pos;
            float degrees = std::atan2(static_cast<float>(extra.y - home.y), static_cast<float>(extra.x - home.x)) *
                            57.29578f;
            // atan2 gives -180 to 180, so sector 2 comes out as -120 to -60 and is turned into 240
            // to 300. Values down to -1 stay as they are, because they belong to the start of
            // sector 0.
            if (degrees < -1.0f) degrees += 360.0f;
            EXPECT_GE(degrees, e * 120.0f - 1.0f);
            // The first half of a 120 degree sector is 60 degrees, plus one degree for positions
            // cut to whole units. At a distance of 1000, one unit is about 0.06 degrees.
            EXPECT_LE(degrees, e * 120.0f + 61.0f);
        }
    }
    EXPECT_TRUE(planets[0].isHomePlanet && planets[4].isHomePlanet);
}

// A small map of two stars, two players and a ring of ice and wormholes.
Randomizer::Params SmallParams() {
    Randomizer::Params params;
    params.starPosOffsetRange.minPercentage = 1.5f;
    params.starPosOffsetRange.maxPercentage = 2.0f;
    Randomizer::PlayerParams& player = params.playerParams;
    player.startingCredits = 1000;
    player.homePlanetType = u"Terran";
    player.homePlanetStarRadiusRange.minPercentage = 0.5f;
    player.homePlanetStarRadiusRange.maxPercentage = 0.7f;
    player.extraPlanetsMaxRadius = 200.0f;
    player.extraPlanetsRadiusRange.minPercentage = 0.5f;
    player.extraPlanetsRadiusRange.maxPercentage = 1.0f;
    player.extraPlanetGroups.Add(GroupOf(1, 1, {u"Asteroid"}));
    params.stars.Add(StarOf(u"Star", 1000.0f, 1));
    // Overrides the 0 from StarOf so that lanes depend on the stream as well, and a change in
    // those draws shows up in the file.
    params.stars[0].connectionChance = 0.5f;
    params.stars[0].connectionStarRadiusRange = 1.0f;
    Randomizer::StarRingParams ring;
    ring.starRadiusRange.minPercentage = 0.8f;
    ring.starRadiusRange.maxPercentage = 1.0f;
    ring.militiaColonizationPerc = 0.5f;
    // Two or three picks give two to six planets, since each wormhole picked adds its partner.
    ring.planetGroups.Add(GroupOf(2, 3, {u"Ice", u"Wormhole"}));
    params.stars[0].rings.Add(ring);
    params.stars.Add(StarOf(u"Star", 500.0f, 1));
    return params;
}

TEST_F(GalaxyScenarioRandomizerTest, TheSameStreamStateGivesTheSameFile) {
    ReportRecorder reports;
    const Randomizer::Params params = SmallParams();
    // No seed is set in this test, so the golden file also depends on the state in which the
    // fixture hands over the stream.
    const RandomStream start = Stream();
    GalaxyScenario first;
    first.randomizerParams = params;
    first.players.Add(MakeScenarioPlayer(u"Militia", PlayerType::NPCMilitia));
    // Copied before the first run, while the scenario still holds just its parameters and the
    // militia player; a later copy would already contain a generated map.
    GalaxyScenario second = first;
    Randomizer(&Stream()).Generate(&first, 2);
    const RandomStream after = Stream();
    // Writes through the reference and so rewinds the core's stream to where the first run began.
    Stream() = start;
    Randomizer(&Stream()).Generate(&second, 2);
    EXPECT_TRUE(Stream() == after);
    const std::string text = game.RecordText([&](Archive& archive) { first.WriteContents(archive); });
    EXPECT_EQ(game.RecordText([&](Archive& archive) { second.WriteContents(archive); }), text);
    // The map as the golden file holds it (rewritten when REMAKER_UPDATE_GOLDEN is set).
    const std::filesystem::path golden =
        std::filesystem::path(REMAKER_SOURCE_DIR) / "tests/game/galaxy/fixtures/random_scenario.galaxy";
    // The temporary stream is closed at the end of this statement, so the read below sees the
    // complete file. The TXT line is added by hand because the recorded text does not include it.
    if (std::getenv("REMAKER_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << "TXT\n" << text;
    std::ifstream in(golden, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. If the golden file cannot be opened, the string is empty and the comparison
    // fails.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("TXT\n" + text, expected);
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv::Testing
