// The scenario randomizer and its parameters. A scenario whose "useRandomGenerator" is set
// holds no fixed map but these parameters ("randomizerParams"), from which a fresh map is
// built for each game: stars with rings of planet groups, and what every player gets. Every
// draw comes from one stream in a fixed order, so every machine builds the same map.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"

namespace Zorv {

class GalaxyScenario;
class GalaxyScenarioPlayer;
class GalaxyScenarioStar;
class RandomStream;

class GalaxyScenarioRandomizer {
public:
    // A range of fractions of some radius; a value drawn from it is a multiplier (1.0 is the
    // full radius).
    class RadiusRange : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        float minPercentage = 0.0f;
        float maxPercentage = 0.0f;
    };

    // A group of planets of a few possible types (design names of the catalogue's planet
    // types; "Wormhole" is treated specially).
    class PlanetGroup : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        int minCount = 0;
        int maxCount = 0;
        DynamicVector<FixedString<256>> planetTypeNames;
    };

    // One ring of planets around a star.
    class StarRingParams : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        RadiusRange starRadiusRange;
        // Chance (0 to 1) that a planet of the ring belongs to a militia player.
        float militiaColonizationPerc = 0.0f;
        DynamicVector<PlanetGroup> planetGroups;
    };

    // One star of the map. Read only through the versioned load (version 4 files hold two
    // obsolete radii after "radius"); the plain read asserts "false" and reads nothing.
    class StarParams : public Archivable {
    public:
        void Load(Archive& archive, int version) override;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io, int version);

        FixedString<256> type;
        float radius = 0.0f;
        // The longest phase lane inside the star, as a fraction of the radius.
        float connectionStarRadiusRange = 0.0f;
        float connectionChance = 0.0f;
        int maxPlayerCount = 0;
        DynamicVector<StarRingParams> rings;
    };

    // What every player gets: resources, a home planet and extra planets around it.
    class PlayerParams : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        int startingCredits = 0;
        int startingMetal = 0;
        int startingCrystal = 0;
        FixedString<256> homePlanetType;
        RadiusRange homePlanetStarRadiusRange;
        bool areExtraPlanetsColonized = false;
        float extraPlanetsMaxRadius = 0.0f;
        RadiusRange extraPlanetsRadiusRange;
        DynamicVector<PlanetGroup> extraPlanetGroups;
    };

    // The whole parameter set; the first star is the centre of the map. Read only through
    // the versioned load, which hands the version on to each star.
    class Params : public Archivable {
    public:
        void Load(Archive& archive, int version) override;
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io, int version);

        // The sum of the stars' player maxima.
        int GetMaxPlayerCount() const;
        // An upper bound of the planets the parameters can make: m players, m times the
        // extra groups' maxima, and every ring group's maximum (the stars not counted). Both
        // sums saturate at the ends of the int range, whatever counts a file holds.
        int GetMaxPlanetCount() const;

        RadiusRange starPosOffsetRange;
        PlayerParams playerParams;
        DynamicVector<StarParams> stars;
    };

    using PlanetTypeList = DynamicVector<FixedString<256>>;
    // The most planet types one list of groups makes, whatever their "maxCount" say, and the
    // most planets of a star whose lanes are built.
    static constexpr int kMaxPlanetTypes = 1000;
    static constexpr int kMaxLanePlanets = 1000;
    using PlayerNameList = DynamicVector<FixedString<64>>;

    // Draws from the stream (not owned).
    explicit GalaxyScenarioRandomizer(RandomStream* randomStream);
    ~GalaxyScenarioRandomizer();
    GalaxyScenarioRandomizer(const GalaxyScenarioRandomizer&) = delete;
    GalaxyScenarioRandomizer& operator=(const GalaxyScenarioRandomizer&) = delete;

    // Fills a scenario without stars from its randomizer parameters: one normal player per
    // slot ("Player-%d"), the stars around the first, their rings, home and extra planets,
    // the phase lanes of each star, the wormhole pairs; then the map is moved into positive
    // coordinates and the galaxy's extent set.
    void Generate(GalaxyScenario* scenario, int playerCount);

    // The steps of Generate.
    void AddStar(GalaxyScenario& scenario, const StarParams& starParams, const Point& position);
    // Players per star: each star's maximum, taken away round-robin from star 0 while the
    // stars offer more places than there are players. No draws.
    DynamicVector<int> DistributePlayers(int playerCount) const;
    // A drawn number of drawn types per group ("Wormhole" twice), then shuffled.
    PlanetTypeList GeneratePlanetTypes(const DynamicVector<PlanetGroup>& groups);
    void PopulateStar(GalaxyScenarioStar& star, const StarParams& starParams, const PlayerParams& playerParams,
                      const PlanetTypeList& extraTypes, const PlayerNameList& playerNames, int firstPlayer,
                      int starPlayerCount);
    void AddRingPlanets(GalaxyScenarioStar& star, const StarRingParams& ring);
    void AddPlayerPlanets(GalaxyScenarioStar& star, const PlayerParams& playerParams, const PlanetTypeList& extraTypes,
                          const Char* playerName, int index, int starPlayerCount);
    void AddPlanet(GalaxyScenarioStar& star, const Char* type, const Point& position, bool isHomePlanet,
                   const Char* owner);
    // A point at a drawn fraction of the radius from the centre, at a drawn angle (degrees)
    // in the range (its first half with halfSector).
    Point GetRandomPosition(const Point& center, float radius, const RadiusRange& range, float minAngle, float maxAngle,
                            bool halfSector);
    // The design name of a drawn militia player; empty, without a draw, when there is none.
    FixedString<64> GetRandomMilitiaPlayerName();
    // Moves every star and planet into positive coordinates with a margin of a tenth of the
    // width and sets the galaxy's extent.
    static void FitGalaxyBounds(GalaxyScenario& scenario);

    RandomStream* randomStream = nullptr;
    const Params* params = nullptr;
    int starNameCounter = 0;
    int planetNameCounter = 0;
    // The scenario's militia players during a run; null outside it.
    DynamicVector<GalaxyScenarioPlayer>* militiaPlayers = nullptr;
};

}  // namespace Zorv
