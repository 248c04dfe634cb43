/*
 * Holds the parameters of a random galaxy and builds the map from them. The first half transfers
 * the parameters and adds up their player and planet maxima; the second half does the generating.
 * Generate places the stars, shares the players out among them, fills each star with bodies and
 * lanes, pairs the wormholes across the map and at the end shifts everything to its final
 * coordinates. Bodies are named by index throughout, so planets must not be reordered once lanes
 * exist. Every random choice draws from one stream, so adding, dropping or moving a draw changes
 * all that follows for the same seed.
 */
#include "game/galaxy/galaxy_scenario_randomizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

using Randomizer = GalaxyScenarioRandomizer;

template <class Io>
void Randomizer::RadiusRange::Transfer(Io& io) {
    // Both ends are plain factors of a radius, not values out of a hundred: with a radius of 200,
    // a range of 0.5 to 1 gives distances from 100 to 200.
    io.Float(u"minPercentage", minPercentage);
    io.Float(u"maxPercentage", maxPercentage);
}

template <class Io>
void Randomizer::PlanetGroup::Transfer(Io& io) {
    io.Int(u"minCount", minCount);
    io.Int(u"maxCount", maxCount);
    ScenarioIo::Strings(io, u"planetTypeCount", u"planetType", planetTypeNames);
}

template <class Io>
void Randomizer::StarRingParams::Transfer(Io& io) {
    io.Object(u"starRadiusRange", starRadiusRange);
    // A chance from 0 to 1, tried separately for each planet of the ring.
    io.Float(u"militiaColonizationPerc", militiaColonizationPerc);
    ScenarioIo::Records(io, u"planetGroupCount", u"planetGroup", planetGroups);
}

template <class Io>
void Randomizer::StarParams::Transfer(Io& io, int version) {
    io.String(u"type", type);
    io.Float(u"radius", radius);
    // Compiled for the reader alone, so the -1 passed by WriteContents is never compared with a
    // real version.
    if constexpr (Io::Reading) {
        // Version 4 kept two radii here that nothing uses any more; never written.
        if (version == 4) {
            float discarded = 0.0f;
            io.Float(u"moveAreaRadius", discarded);
            io.Float(u"hyperspaceExitRadius", discarded);
        }
    }
    // A factor of the star's radius that limits the random lanes: radius 1000 and 0.5 allow lanes
    // up to 500 long. The lanes that ConnectAllToStar adds are not held to it.
    io.Float(u"connectionStarRadiusRange", connectionStarRadiusRange);
    io.Float(u"connectionChance", connectionChance);
    io.Int(u"maxPlayerCount", maxPlayerCount);
    ScenarioIo::Records(io, u"ringCount", u"ring", rings);
}

void Randomizer::StarParams::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

// Whether the two old radii are present depends on the version, so a read without one asserts and
// takes nothing from the archive.
void Randomizer::StarParams::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void Randomizer::StarParams::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io, -1);
}

template <class Io>
void Randomizer::PlayerParams::Transfer(Io& io) {
    io.Int(u"startingCredits", startingCredits);
    io.Int(u"startingMetal", startingMetal);
    io.Int(u"startingCrystal", startingCrystal);
    io.String(u"homePlanetType", homePlanetType);
    io.Object(u"homePlanetStarRadiusRange", homePlanetStarRadiusRange);
    io.Bool(u"areExtraPlanetsColonized", areExtraPlanetsColonized);
    // The radius around the home planet, not around the star, that extraPlanetsRadiusRange is
    // multiplied with.
    io.Float(u"extraPlanetsMaxRadius", extraPlanetsMaxRadius);
    io.Object(u"extraPlanetsRadiusRange", extraPlanetsRadiusRange);
    ScenarioIo::Records(io, u"extraPlanetGroupCount", u"extraPlanetGroup", extraPlanetGroups);
}

template <class Io>
void Randomizer::Params::Transfer(Io& io, int version) {
    io.Object(u"starPosOffsetRange", starPosOffsetRange);
    io.Object(u"playerParams", playerParams);
    ScenarioIo::VersionedRecords(io, u"starCount", u"star", stars, version);
}

void Randomizer::Params::Load(Archive& archive, int version) {
    ArchiveReader io(archive);
    Transfer(io, version);
}

void Randomizer::Params::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void Randomizer::Params::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    Transfer(io, -1);
}

// The template bodies are in this source file, so code compiled elsewhere can link only to the
// forms instantiated here. Each record needs both the reader and the writer form.
template void Randomizer::RadiusRange::Transfer(ArchiveReader&);
template void Randomizer::RadiusRange::Transfer(ArchiveWriter&);
template void Randomizer::PlanetGroup::Transfer(ArchiveReader&);
template void Randomizer::PlanetGroup::Transfer(ArchiveWriter&);
template void Randomizer::StarRingParams::Transfer(ArchiveReader&);
template void Randomizer::StarRingParams::Transfer(ArchiveWriter&);
template void Randomizer::PlayerParams::Transfer(ArchiveReader&);
template void Randomizer::PlayerParams::Transfer(ArchiveWriter&);

namespace {

// The parameters come from a file and may hold any counts: the sums saturate at the ends of
// the int range instead of overflowing.
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int Randomizer::Params::GetMaxPlayerCount() const {
    int64_t count = 0;
    // Clamping after every star keeps the running sum an int, so adding one more int cannot
    // overflow the 64-bit sum.
    for (const StarParams& star : stars) count = Saturated(count + star.maxPlayerCount);
    return Saturated(count);
}

// Adds one home planet per player, the extra planets of every player and the planets of all rings,
// taking each group at its maxCount. With 4 players, extra groups adding up to 3 and rings adding
// up to 10, the result is 4 + 4 * 3 + 10 = 26.
int Randomizer::Params::GetMaxPlanetCount() const {
    const int64_t players = GetMaxPlayerCount();
    int64_t extra = 0;
    for (const PlanetGroup& group : playerParams.extraPlanetGroups) extra = Saturated(extra + group.maxCount);
    int64_t rings = 0;
    for (const StarParams& star : stars) {
        for (const StarRingParams& ring : star.rings) {
            for (const PlanetGroup& group : ring.planetGroups) rings = Saturated(rings + group.maxCount);
        }
    }
    // Both factors are within the int range, so their product fits 64 bits before it is clamped.
    return Saturated(players + Saturated(players * extra) + rings);
}

}  // namespace Zorv

// ---------------------------------------------------------------------------------------
// The randomizer

namespace Zorv {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// 30 degrees in radians, the unit of the angles that Seen stores.
constexpr float kSharpAngle = 0.52359879f;
constexpr const Char* kWormholeType = u"Wormhole";

bool IsWormhole(const Char* type) { return StringLibrary::Compare(type, kWormholeType) == 0; }

// Map coordinates stay inside the int range however far a file's radii reach.
int Saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Angles start on the positive x axis and grow towards positive y: from {100, 50}, a distance of
// 10 at 90 degrees gives about {100, 60}. The sum is made in 64 bits, so it is clamped rather than
// wrapped.
Point Offset(const Point& center, float distance, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    return {Saturate(static_cast<int64_t>(center.x) + Math::FloatToInt(distance * Math::Cos(radians))),
            Saturate(static_cast<int64_t>(center.y) + Math::FloatToInt(distance * Math::Sin(radians)))};
}

// One body of a star seen from another.
struct OtherPlanetInfo {
    int otherPlanetIndex = -1;
    float angle = 0.0f;
    float distance = 0.0f;
    // Set at both ends once a pair has been considered, so a pair gets a single try however the
    // planets are visited.
    bool isVisited = false;
};

// One body of a star (the star itself has the index -1) and its lanes.
struct PlanetInfo {
    int thisPlanetIndex = -1;
    // Means that some path of lanes leads to the star, not that a lane goes there directly.
    bool isConnectedToStar = false;
    std::vector<OtherPlanetInfo> otherPlanetInfos;
    // The bodies at the other end of this body's lanes. Each lane is listed at both of its ends
    // and again in the star's own connections; Connect and Disconnect keep the three in step.
    std::vector<int> connections;

    bool HasConnection(int other) const {
        return std::find(connections.begin(), connections.end(), other) != connections.end();
    }
    OtherPlanetInfo* Find(int other) {
        for (OtherPlanetInfo& info : otherPlanetInfos) {
            if (info.otherPlanetIndex == other) return &info;
        }
        return nullptr;
    }
};

// Builds the phase lanes of one star: random lanes between near bodies that cross no other
// lane, then every body linked to the star, then no two lanes of a body closer than 30
// degrees.
class StarConnectionBuilder {
public:
    StarConnectionBuilder() = default;
    StarConnectionBuilder(const StarConnectionBuilder&) = delete;
    StarConnectionBuilder& operator=(const StarConnectionBuilder&) = delete;
    // Finish must have been called before the builder goes out of scope, or this asserts.
    ~StarConnectionBuilder() { ZV_ASSERT_MSG(star == nullptr, u"star == NULL"); }

    // Takes the star's bodies as they are now: no planet may be added or removed until Finish,
    // since the lists below hold indices and are sized once.
    void Init(GalaxyScenarioStar* builtStar) {
        star = builtStar;
        const int count = star->planets.Size();
        starInfo.thisPlanetIndex = -1;
        starInfo.isConnectedToStar = true;
        for (int p = 0; p < count; ++p) starInfo.otherPlanetInfos.push_back(Seen(star->pos, p, PositionOf(p)));
        Sort(starInfo);
        planetInfos.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            PlanetInfo& info = planetInfos[static_cast<size_t>(i)];
            info.thisPlanetIndex = i;
            const Point from = PositionOf(i);
            // The entry at the planet's own index stands for the star.
            for (int p = 0; p < count; ++p) {
                // With three planets, the list of planet 1 starts out as planet 0, the star,
                // planet 2. Each list therefore has as many entries as there are planets, and the
                // star is in all of them, which ConnectAllToStar relies on.
                info.otherPlanetInfos.push_back(p == i ? Seen(from, -1, star->pos) : Seen(from, p, PositionOf(p)));
            }
            Sort(info);
        }
    }

    // Tries the pairs of one body from the nearest outwards, so short lanes are laid first and
    // block longer ones that would cross them. A pair that is too long, or a chance of zero or
    // less, uses up no random number.
    void AddRandomConnections(RandomStream& stream, int planet, float maxLength, float chance) {
        PlanetInfo& info = Info(planet);
        for (size_t e = 0; e < info.otherPlanetInfos.size(); ++e) {
            OtherPlanetInfo& entry = info.otherPlanetInfos[e];
            if (entry.isVisited) continue;
            entry.isVisited = true;
            const int other = entry.otherPlanetIndex;
            // Marks the pair in the other body's list as well; without this the pair would get a
            // second draw when that body's turn comes.
            if (OtherPlanetInfo* back = Info(other).Find(planet)) back->isVisited = true;
            if (entry.distance > maxLength || chance <= 0.0f) continue;
            // The draw stands first in the condition, so it is made even if the lane is then
            // refused for crossing another one.
            if (chance >= stream.GetRandomFloat(0.0f, 1.0f) && !info.HasConnection(other) &&
                !CrossesExistingConnection(planet, other)) {
                Connect(planet, other);
            }
        }
    }

    // Goes through the planets from the star outwards and links each one that has no path yet to
    // its nearest body that has one. Take planets at 10 and 30 on the same side, without lanes:
    // the first is linked to the star, the second to the first, which is 20 away against 30 for
    // the star. Crossings are not tested here.
    void ConnectAllToStar() {
        for (const OtherPlanetInfo& fromStar : starInfo.otherPlanetInfos) {
            const int planet = fromStar.otherPlanetIndex;
            PlanetInfo& info = Info(planet);
            if (info.isConnectedToStar) continue;
            for (const OtherPlanetInfo& entry : info.otherPlanetInfos) {
                // The star counts as connected from the start and is in every planet's list, so
                // the search finds a partner at the latest there.
                if (entry.otherPlanetIndex == -1 || Info(entry.otherPlanetIndex).isConnectedToStar) {
                    Connect(planet, entry.otherPlanetIndex);
                    break;
                }
            }
            ZV_ASSERT_MSG(info.isConnectedToStar, u"planetInfo->isConnectedToStar");
        }
    }

    // Looks for two lanes of the body that leave it less than the limit apart and moves the longer
    // one, so that it starts from the nearer neighbour. With neighbours at distance 100, angle
    // 0.1, and distance 300, angle 0.3, the gap of 0.2 is below 0.5236: the lane to the far one
    // goes and a lane between the two neighbours replaces it. The far body stays reachable through
    // the near one, which is why isConnectedToStar needs no update.
    void RemoveSharpAngles(int planet, float limit) {
        PlanetInfo& info = Info(planet);
        bool changed = true;
        // Each change alters the connection list, so the search starts over. It ends because every
        // change takes one lane from this body and gives it none.
        while (changed) {
            changed = false;
            const int count = static_cast<int>(info.connections.size());
            for (int x = 0; x < count && !changed; ++x) {
                for (int y = 0; y < count && !changed; ++y) {
                    if (x == y) continue;
                    const int a = info.connections[static_cast<size_t>(x)];
                    const int b = info.connections[static_cast<size_t>(y)];
                    const OtherPlanetInfo* ea = info.Find(a);
                    const OtherPlanetInfo* eb = info.Find(b);
                    if (ea == nullptr || eb == nullptr || std::fabs(ea->angle - eb->angle) >= limit) continue;
                    const int far = ea->distance > eb->distance ? a : b;
                    const int near = far == a ? b : a;
                    Disconnect(planet, far);
                    // The two neighbours may already share a lane, and Connect must not be called
                    // for a pair that has one.
                    if (!Info(near).HasConnection(far)) Connect(near, far);
                    changed = true;
                }
            }
        }
    }

    int PlanetCount() const { return static_cast<int>(planetInfos.size()); }
    // Lets go of the star, which stays with the caller, and satisfies the destructor's assert.
    void Finish() { star = nullptr; }

private:
    Point PositionOf(int body) const { return body == -1 ? star->pos : star->planets[body].pos; }
    PlanetInfo& Info(int body) { return body == -1 ? starInfo : planetInfos[static_cast<size_t>(body)]; }

    static OtherPlanetInfo Seen(const Point& from, int other, const Point& to) {
        OtherPlanetInfo info;
        info.otherPlanetIndex = other;
        // Coordinates can lie at opposite ends of the int range, so the difference is taken in 64
        // bits.
        const float dx = static_cast<float>(static_cast<int64_t>(to.x) - from.x);
        const float dy = static_cast<float>(static_cast<int64_t>(to.y) - from.y);
        // The direction in radians, from -pi to pi, as seen from the first point; the same pair
        // has a different angle at its other end.
        info.angle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
        info.distance = Math::Sqrt(dx * dx + dy * dy);
        return info;
    }
    // Nearest first; equal distances keep their index order.
    static void Sort(PlanetInfo& info) {
        std::stable_sort(info.otherPlanetInfos.begin(), info.otherPlanetInfos.end(),
                         [](const OtherPlanetInfo& a, const OtherPlanetInfo& b) { return a.distance < b.distance; });
    }

    // Spreads the flag over everything that can be reached through lanes, with a list of pending
    // bodies instead of recursion.
    void MarkConnectedToStar(int body) {
        std::vector<int> pending{body};
        while (!pending.empty()) {
            const int next = pending.back();
            pending.pop_back();
            PlanetInfo& info = Info(next);
            // The starting body is let through even when it is flagged, because it may have just
            // gained a lane to an unflagged group. Others already flagged are skipped, so a body
            // put on the list twice is handled once.
            if (info.isConnectedToStar && next != body) continue;
            info.isConnectedToStar = true;
            for (int other : info.connections) {
                if (!Info(other).isConnectedToStar) pending.push_back(other);
            }
        }
    }

    // The caller must make sure that the pair has no lane yet. The index -1, for the star itself,
    // is valid at either end and is stored in the lane as it is.
    void Connect(int a, int b) {
        ZV_ASSERT_MSG(a != b, u"planetIndexA != planetIndexB");
        PlanetInfo& infoA = Info(a);
        PlanetInfo& infoB = Info(b);
        ZV_ASSERT_MSG(!infoA.HasConnection(b), u"!HasConnection(otherPlanetIndex)");
        infoA.connections.push_back(b);
        ZV_ASSERT_MSG(!infoB.HasConnection(a), u"!HasConnection(otherPlanetIndex)");
        infoB.connections.push_back(a);
        // The new lane joins two groups; if one of them reaches the star, now both do.
        if (infoA.isConnectedToStar || infoB.isConnectedToStar) {
            MarkConnectedToStar(a);
            MarkConnectedToStar(b);
        }
        GalaxyScenarioConnection lane;
        lane.planetIndexA = a;
        lane.planetIndexB = b;
        lane.spawnProbability = 1.0f;
        lane.type = PlanetConnectionType::PhaseLane;
        star->connections.Add(lane);
    }

    // Removes the lane from both bodies and from the star, but leaves isConnectedToStar as it was.
    // A caller must therefore keep the bodies reachable another way, as RemoveSharpAngles does.
    void Disconnect(int a, int b) {
        ZV_ASSERT_MSG(a != b, u"planetIndexA != planetIndexB");
        for (int body : {a, b}) {
            PlanetInfo& info = Info(body);
            const int other = body == a ? b : a;
            const auto at = std::find(info.connections.begin(), info.connections.end(), other);
            ZV_ASSERT_MSG(at != info.connections.end(), u"HasConnection(otherPlanetIndex)");
            if (at != info.connections.end()) info.connections.erase(at);
        }
        bool foundConnection = false;
        for (GalaxyScenarioConnection* lane = star->connections.Begin(); lane != star->connections.End(); ++lane) {
            // A lane is stored in the order in which Connect was given its ends, so both orders
            // are compared.
            const bool joins = (lane->planetIndexA == a && lane->planetIndexB == b) ||
                               (lane->planetIndexA == b && lane->planetIndexB == a);
            if (lane->type == PlanetConnectionType::PhaseLane && joins) {
                star->connections.Erase(lane);
                foundConnection = true;
                // The loop must stop here, since erasing moves the elements it walks over.
                break;
            }
        }
        ZV_ASSERT_MSG(foundConnection, u"foundConnection");
    }

    // Writes both lanes as a start plus a fraction of their length, t for the new one and u for
    // the existing one, and solves for the point where their lines meet. They cross if both
    // fractions lie from 0 to 1. For {0, 0} to {10, 10} against {0, 10} to {10, 0}, d is -200 and
    // t and u are both 0.5, so they cross in the middle.
    bool CrossesExistingConnection(int a, int b) const {
        const Point p1 = PositionOf(a);
        const Point p2 = PositionOf(b);
        const int64_t rx = static_cast<int64_t>(p2.x) - p1.x;
        const int64_t ry = static_cast<int64_t>(p2.y) - p1.y;
        for (const GalaxyScenarioConnection& lane : star->connections) {
            // Lanes that share a body meet there and would count as crossing, so that no body
            // could have two lanes.
            if (lane.planetIndexA == a || lane.planetIndexA == b || lane.planetIndexB == a || lane.planetIndexB == b) {
                continue;
            }
            const Point q1 = PositionOf(lane.planetIndexA);
            const Point q2 = PositionOf(lane.planetIndexB);
            const int64_t sx = static_cast<int64_t>(q2.x) - q1.x;
            const int64_t sy = static_cast<int64_t>(q2.y) - q1.y;
            const int64_t d = rx * sy - sx * ry;
            // Parallel lanes have no single meeting point, and d is the divisor below.
            if (d == 0) continue;
            const int64_t ey = static_cast<int64_t>(p1.y) - q1.y;
            const int64_t ex = static_cast<int64_t>(p1.x) - q1.x;
            const float t = static_cast<float>(ey * sx - ex * sy) / static_cast<float>(d);
            const float u = static_cast<float>(ey * rx - ex * ry) / static_cast<float>(d);
            if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) return true;
        }
        return false;
    }

    // Not owned. Set from Init to Finish and null outside that span.
    GalaxyScenarioStar* star = nullptr;
    PlanetInfo starInfo;
    std::vector<PlanetInfo> planetInfos;
};

// The wormhole planets of the map, paired at random across it.
class GalaxyScenarioRandomizerWormholeConnectionMap {
public:
    struct WormholeInfo {
        int starIndex = -1;
        int planetIndex = -1;
    };

    // Stores star and planet indices, so it has to run after all stars are populated, and the
    // planets must keep their places until the lanes are made.
    void Init(GalaxyScenario* map) {
        scenario = map;
        for (int s = 0; s < scenario->stars.Size(); ++s) {
            const GalaxyScenarioStar& star = scenario->stars[s];
            for (int p = 0; p < star.planets.Size(); ++p) {
                if (IsWormhole(star.planets[p].type.CStr())) wormholeInfoVector.Add({s, p});
            }
        }
    }

    // Joins the first wormhole left to a random other one and takes both off the list, until fewer
    // than two remain. From A, B, C, D with k = 2, A goes with C, and then B with D. The two ends
    // may belong to the same star.
    void ConnectWormholes(RandomStream& stream) {
        ZV_ASSERT_MSG(wormholeInfoVector.Size() % 2 == 0, u"wormholeInfoVector.Size() % 2 == 0");
        while (wormholeInfoVector.Size() > 1) {
            // Starts at 1 so that the first wormhole cannot be paired with itself.
            const int k = stream.RandomInt(1, wormholeInfoVector.Size() - 1);
            GalaxyScenarioInterStarConnection lane;
            lane.starIndexA = wormholeInfoVector[0].starIndex;
            lane.planetIndexA = wormholeInfoVector[0].planetIndex;
            lane.starIndexB = wormholeInfoVector[k].starIndex;
            lane.planetIndexB = wormholeInfoVector[k].planetIndex;
            lane.spawnProbability = 1.0f;
            lane.type = PlanetConnectionType::Wormhole;
            scenario->interStarConnections.Add(lane);
            // The later entry is erased first; erasing the front one first would shift entry k
            // down by one.
            wormholeInfoVector.Erase(wormholeInfoVector.Begin() + k);
            wormholeInfoVector.Erase(wormholeInfoVector.Begin());
        }
    }

private:
    GalaxyScenario* scenario = nullptr;
    DynamicVector<WormholeInfo> wormholeInfoVector;
};

}  // namespace

// The stream is borrowed: the destructor does not delete it, so it must outlive the calls to
// Generate.
GalaxyScenarioRandomizer::GalaxyScenarioRandomizer(RandomStream* stream) : randomStream(stream) {}

GalaxyScenarioRandomizer::~GalaxyScenarioRandomizer() { delete militiaPlayers; }

// Fills a scenario that has no stars yet. The players already in it stay, and playerCount normal
// ones are added after them. Without a scenario or a stream it returns with nothing changed.
void GalaxyScenarioRandomizer::Generate(GalaxyScenario* scenario, int playerCount) {
    ZV_ASSERT_MSG(militiaPlayers == nullptr, u"militiaPlayers == NULL");
    if (scenario == nullptr || randomStream == nullptr) return;
    ZV_ASSERT_MSG(scenario->stars.Size() == 0, u"scenario->stars.Size() == 0");
    delete militiaPlayers;
    // Points into the scenario being filled, so its randomizerParams must stay in place while the
    // map is built.
    params = &scenario->randomizerParams;
    starNameCounter = 0;
    planetNameCounter = 0;
    militiaPlayers = new DynamicVector<GalaxyScenarioPlayer>();
    for (const GalaxyScenarioPlayer& player : scenario->players) {
        if (player.playerType == GalaxyScenarioPlayer::PlayerType::NPCMilitia) militiaPlayers->Add(player);
    }

    PlayerNameList playerNames;
    for (int i = 0; i < playerCount; ++i) {
        GalaxyScenarioPlayer player;
        player.playerType = GalaxyScenarioPlayer::PlayerType::Normal;
        // This name is what ties planets to their player: AddPlanet stores it as the owner.
        player.nameInfo.designName.Format(u"Player-%d", i);
        player.startingCredits = params->playerParams.startingCredits;
        player.startingMetal = params->playerParams.startingMetal;
        player.startingCrystal = params->playerParams.startingCrystal;
        scenario->players.Add(player);
        playerNames.Add(player.nameInfo.designName);
    }

    // The first star at the origin, the others in the first half of equal sectors around it.
    const int starCount = params->stars.Size();
    if (starCount > 0) {
        AddStar(*scenario, params->stars[0], {0, 0});
        const int outer = starCount - 1;
        // Five stars leave four outer ones and a step of 90 degrees: star 1 lies between 0 and 45,
        // star 2 between 90 and 135. The unused half sectors keep neighbours apart.
        const float step = outer > 0 ? 360.0f / static_cast<float>(outer) : 0.0f;
        for (int i = 1; i <= outer; ++i) {
            const StarParams& starParams = params->stars[i];
            // The sum of both radii is the distance at which the two star circles touch, so
            // factors from 1 up keep them from overlapping.
            const float distance =
                (params->stars[0].radius + starParams.radius) *
                randomStream->GetRandomFloat(params->starPosOffsetRange.minPercentage,
                                             params->starPosOffsetRange.maxPercentage);
            const float minAngle = static_cast<float>(i - 1) * step;
            const float maxAngle = std::max(minAngle, static_cast<float>(i) * step - step * 0.5f);
            const float angle = randomStream->GetRandomFloat(minAngle, maxAngle);
            AddStar(*scenario, starParams, Offset({0, 0}, distance, angle));
        }
    }

    const DynamicVector<int> playersPerStar = DistributePlayers(playerCount);
    // Drawn once for the whole map, so all players get the same extra planets in the same order.
    const PlanetTypeList extraTypes = GeneratePlanetTypes(params->playerParams.extraPlanetGroups);
    int firstPlayer = 0;
    for (int s = 0; s < scenario->stars.Size() && s < starCount; ++s) {
        PopulateStar(scenario->stars[s], params->stars[s], params->playerParams, extraTypes, playerNames, firstPlayer,
                     playersPerStar[s]);
        // Players are handed out in runs: with 3 and 2 places, the first star takes players 0 to 2
        // and the second 3 and 4.
        firstPlayer += playersPerStar[s];
    }

    GalaxyScenarioRandomizerWormholeConnectionMap wormholes;
    wormholes.Init(scenario);
    wormholes.ConnectWormholes(*randomStream);

    // Comes last because it moves stars and planets together. Lanes hold indices, not positions,
    // and are not affected.
    FitGalaxyBounds(*scenario);
    delete militiaPlayers;
    militiaPlayers = nullptr;
}

void GalaxyScenarioRandomizer::AddStar(GalaxyScenario& scenario, const StarParams& starParams, const Point& position) {
    GalaxyScenarioStar star;
    star.type = starParams.type;
    star.radius = starParams.radius;
    star.pos = position;
    // The counter runs over the whole map, so two stars of the same type still get different
    // names.
    star.nameInfo.designName.Format(u"%s-%d", starParams.type.CStr(), starNameCounter);
    ++starNameCounter;
    scenario.stars.Add(star);
}

// Returns one count per star, in the order of the parameters. Places of 5, 2 and 3 for 3 players
// are 7 too many: two whole rounds leave 3, 0 and 1, then the last one comes off the first star,
// giving 2, 0 and 1. With more players than places, nothing is taken back and the counts add up to
// less than playerCount.
DynamicVector<int> GalaxyScenarioRandomizer::DistributePlayers(int playerCount) const {
    DynamicVector<int> counts;
    if (params == nullptr) return counts;
    int64_t total = 0;
    for (const StarParams& star : params->stars) {
        // A negative count from the file is treated as no places.
        const int count = std::max(star.maxPlayerCount, 0);
        counts.Add(count);
        total += count;
    }
    // Places are taken back one per star in turn, first star first, until the players fit.
    // Whole rounds are taken at once, so a file asking for billions of places costs no more
    // than one asking for ten.
    int64_t excess = total - std::max(playerCount, 0);
    while (excess > 0) {
        int64_t positive = 0;
        int smallest = 0;
        for (int c : counts) {
            if (c <= 0) continue;
            if (positive == 0 || c < smallest) smallest = c;
            ++positive;
        }
        if (positive == 0) break;
        if (excess >= positive) {
            // Limited by the smallest count still above zero, so no star drops below zero. At
            // least one round is taken, so the loop makes progress.
            const int rounds = static_cast<int>(std::min<int64_t>(smallest, excess / positive));
            for (int& c : counts) {
                if (c > 0) c -= rounds;
            }
            excess -= rounds * positive;
            continue;
        }
        // Less than a full round is left, so the first stars that still have places give up one
        // each.
        for (int& c : counts) {
            if (excess == 0) break;
            if (c > 0) {
                --c;
                --excess;
            }
        }
    }
    return counts;
}

// Draws a count for each group, then a type for each planet of that count. A wormhole takes two
// entries for one planet counted: drawing 3 planets with one wormhole among them gives 4 entries.
GalaxyScenarioRandomizer::PlanetTypeList GalaxyScenarioRandomizer::GeneratePlanetTypes(
    const DynamicVector<PlanetGroup>& groups) {
    PlanetTypeList types;
    for (const PlanetGroup& group : groups) {
        const int count = randomStream->RandomInt(group.minCount, group.maxCount);
        // A file can ask for any number; a list never grows beyond what a map can use.
        if (count > kMaxPlanetTypes - types.Size()) {
            Error(u"The planet groups of a random galaxy ask for more than %d planets; the rest are left out.\n",
                  kMaxPlanetTypes);
        }
        for (int i = 0; i < count && types.Size() < kMaxPlanetTypes; ++i) {
            ZV_ASSERT_MSG(group.planetTypeNames.Size() > 0, u"planetGroup.planetTypeNames.Size() > 0");
            if (group.planetTypeNames.Size() <= 0) continue;
            const FixedString<256>& type = group.planetTypeNames[randomStream->GetRandomIndex(group.planetTypeNames.Size())];
            types.Add(type);
            // Wormholes come in pairs.
            if (IsWormhole(type.CStr())) types.Add(type);
        }
    }
    // The position in the list decides the sector a planet is put in, so shuffling mixes the
    // groups around the circle.
    return randomStream->Shuffle(types);
}

// Rings come first, then the players' planets, then the lanes, since the builder needs the
// complete set of bodies. Within the lanes the order matters too: random lanes first, then the
// missing links to the star, and the sharp angles once everything is connected.
void GalaxyScenarioRandomizer::PopulateStar(GalaxyScenarioStar& star, const StarParams& starParams,
                                            const PlayerParams& playerParams, const PlanetTypeList& extraTypes,
                                            const PlayerNameList& playerNames, int firstPlayer, int starPlayerCount) {
    for (const StarRingParams& ring : starParams.rings) AddRingPlanets(star, ring);
    for (int j = 0; j < starPlayerCount; ++j) {
        const int player = firstPlayer + j;
        const Char* name = player >= 0 && player < playerNames.Size() ? playerNames[player].CStr() : u"";
        AddPlayerPlanets(star, playerParams, extraTypes, name, j, starPlayerCount);
    }
    // Every body sees every other: a star beyond any map's size gets no lanes.
    if (star.planets.Size() > kMaxLanePlanets) {
        Error(u"A star of a random galaxy has %d planets; no lanes are built for more than %d.\n", star.planets.Size(),
              kMaxLanePlanets);
        return;
    }
    StarConnectionBuilder builder;
    builder.Init(&star);
    const float maxLength = star.radius * starParams.connectionStarRadiusRange;
    for (int i = 0; i < builder.PlanetCount(); ++i) {
        builder.AddRandomConnections(*randomStream, i, maxLength, starParams.connectionChance);
    }
    builder.ConnectAllToStar();
    // The star's own lanes are not gone through here, just those of its planets.
    for (int i = 0; i < builder.PlanetCount(); ++i) builder.RemoveSharpAngles(i, kSharpAngle);
    builder.Finish();
}

void GalaxyScenarioRandomizer::AddRingPlanets(GalaxyScenarioStar& star, const StarRingParams& ring) {
    // Drawn once per ring, so all colonized planets of a ring belong to the same militia player.
    const FixedString<64> militia = GetRandomMilitiaPlayerName();
    const PlanetTypeList types = GeneratePlanetTypes(ring.planetGroups);
    if (types.IsEmpty()) return;
    // Each planet has a sector of its own: with 8 types the step is 45 degrees, and planet 2 lies
    // between 90 and 112.5.
    const float step = 360.0f / static_cast<float>(types.Size());
    for (int i = 0; i < types.Size(); ++i) {
        // An entry with an empty type places nothing, but its sector stays free because the step
        // counts it.
        if (types[i].IsEmpty()) continue;
        bool colonized = false;
        // Without this test a draw of exactly 0 would colonize a planet at a chance of 0.
        if (ring.militiaColonizationPerc > 0.0f) {
            colonized = ring.militiaColonizationPerc >= randomStream->GetRandomFloat(0.0f, 1.0f);
        }
        const Point position = GetRandomPosition(star.pos, star.radius, ring.starRadiusRange, static_cast<float>(i) * step,
                                                 static_cast<float>(i + 1) * step, true);
        // If the scenario has no militia players the name is empty, and the planet gets no owner
        // even when colonized.
        AddPlanet(star, types[i].CStr(), position, false, colonized ? militia.CStr() : u"");
    }
}

// The index counts within this star, not over the map: with 3 players here, index 1 gets its home
// between 120 and 180 degrees.
void GalaxyScenarioRandomizer::AddPlayerPlanets(GalaxyScenarioStar& star, const PlayerParams& playerParams,
                                                const PlanetTypeList& extraTypes, const Char* playerName, int index,
                                                int starPlayerCount) {
    ZV_ASSERT_MSG(starPlayerCount > 0, u"starPlayerCount > 0");
    if (starPlayerCount <= 0) return;
    const float step = 360.0f / static_cast<float>(starPlayerCount);
    const Point home = GetRandomPosition(star.pos, star.radius, playerParams.homePlanetStarRadiusRange,
                                         static_cast<float>(index) * step, static_cast<float>(index + 1) * step, true);
    AddPlanet(star, playerParams.homePlanetType.CStr(), home, true, playerName);
    if (extraTypes.IsEmpty()) return;
    const float extraStep = 360.0f / static_cast<float>(extraTypes.Size());
    for (int e = 0; e < extraTypes.Size(); ++e) {
        // The extra planets circle the home planet, each in its own sector, so they move with it
        // wherever it was placed.
        const Point position =
            GetRandomPosition(home, playerParams.extraPlanetsMaxRadius, playerParams.extraPlanetsRadiusRange,
                              static_cast<float>(e) * extraStep, static_cast<float>(e + 1) * extraStep, true);
        AddPlanet(star, extraTypes[e].CStr(), position, false, playerParams.areExtraPlanetsColonized ? playerName : u"");
    }
}

void GalaxyScenarioRandomizer::AddPlanet(GalaxyScenarioStar& star, const Char* type, const Point& position,
                                         bool isHomePlanet, const Char* owner) {
    GalaxyScenarioPlanet planet;
    planet.type = type;
    planet.pos = position;
    planet.isHomePlanet = isHomePlanet;
    planet.owner = owner;
    planet.useDefaultTemplate = true;
    // One counter serves the planets of all stars, so names do not repeat when a type does.
    planet.nameInfo.designName.Format(u"%s-%d", type, planetNameCounter);
    ++planetNameCounter;
    star.planets.Add(planet);
}

// Draws the distance first and the angle second; swapping them would give another map for the same
// seed.
Point GalaxyScenarioRandomizer::GetRandomPosition(const Point& center, float radius, const RadiusRange& range,
                                                  float minAngle, float maxAngle, bool halfSector) {
    const float distance = radius * randomStream->GetRandomFloat(range.minPercentage, range.maxPercentage);
    // Keeps the first half of the sector, 90 to 135 degrees out of 90 to 180, so that planets in
    // adjoining sectors have a gap between them.
    if (halfSector) maxAngle = std::max(minAngle, maxAngle - (maxAngle - minAngle) * 0.5f);
    const float angle = randomStream->GetRandomFloat(minAngle, maxAngle);
    return Offset(center, distance, angle);
}

FixedString<64> GalaxyScenarioRandomizer::GetRandomMilitiaPlayerName() {
    FixedString<64> name;
    // An empty name stands for no militia player, and in that case no random number is used.
    if (militiaPlayers == nullptr || militiaPlayers->IsEmpty()) return name;
    name = (*militiaPlayers)[randomStream->GetRandomIndex(militiaPlayers->Size())].nameInfo.designName;
    return name;
}

// Encloses all star circles and planet positions in a box, adds a margin and moves the map so that
// the box starts half a margin from zero. A single star at the origin with radius 100 gives a
// width of 200 and a margin of 20: the galaxy is 220 wide, and the star moves to 0 + 10 + 100 =
// 110, its middle.
void GalaxyScenarioRandomizer::FitGalaxyBounds(GalaxyScenario& scenario) {
    // Starting from zero keeps the origin inside the box, where Generate puts the first star.
    int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto take = [&](int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
    };
    for (const GalaxyScenarioStar& star : scenario.stars) {
        // Held in 64 bits so that the sums below cannot overflow for a star near the end of the
        // int range.
        const int64_t rho = Math::FloatToInt(star.radius);
        take(star.pos.x - rho, star.pos.x + rho, star.pos.y - rho, star.pos.y + rho);
        for (const GalaxyScenarioPlanet& planet : star.planets) take(planet.pos.x, planet.pos.x, planet.pos.y, planet.pos.y);
    }
    const int64_t width = maxX - minX;
    const int64_t height = maxY - minY;
    // Taken from the width and used for both axes.
    const float margin = 0.1f * static_cast<float>(width);
    scenario.galaxyWidth = static_cast<float>(width) + margin;
    scenario.galaxyHeight = static_cast<float>(height) + margin;
    const int64_t offset = Math::FloatToInt(margin * 0.5f);
    for (GalaxyScenarioStar& star : scenario.stars) {
        star.pos = {Saturate(star.pos.x + offset - minX), Saturate(star.pos.y + offset - minY)};
        for (GalaxyScenarioPlanet& planet : star.planets) {
            planet.pos = {Saturate(planet.pos.x + offset - minX), Saturate(planet.pos.y + offset - minY)};
        }
    }
}

}  // namespace Zorv
