// The culture record of an orbit body (a planet or a star): the culture each normal player
// spreads out of the body along every phase lane, the build-rate penalty that enemy culture on
// the lanes puts on the owner, and each player's average culture standing over the lanes. The
// spread rates are recomputed when one of their sources changes; the penalty and the averages
// in every culture pass of the galaxy.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/player/per_player_arrays.h"

namespace Zorv {

class Entity;

class OrbitBodyCultureInfo final : public Archivable {
public:
    static constexpr int kPlayerCount = 10;

    explicit OrbitBodyCultureInfo(Entity* orbitBody);

    // The spread rate per lane of every player from the body's modules, starbases, research,
    // buffs and planet modifiers, divided among its phase lanes; then only the strongest player
    // keeps a rate, less the rates of the players it is not friendly to (not floored).
    void UpdateCultureRate();
    // The rate one module or starbase adds: 0 when destroyed; with a buff container the base
    // rate plus its CultureSpread sum, times (1 + its CultureSpreadModifier multiplier); then
    // the owner's CultureSpreadRateAdjustment research as a multiplier.
    float GetSourceCultureSpreadRate(Entity* source, float baseRate) const;
    // The enemy culture leading the body's lanes as shares of the owner's build-rate penalty.
    void UpdateEnemyCultureBuildRatePenalty();
    void AddEnemyCultureBuildRatePenalty(const IPlanetConnection::PlayerCultureInfo& leader);
    // Each player's signed culture over the lanes' leaders (friendly positive), averaged over
    // the lanes and clamped to -1..1.
    void UpdateAverageCulturePercFromAllConnections();
    // 0 for an index outside 0..9.
    float GetAverageCulturePercFromAllConnections(int playerIndex) const;
    // The culture repel of the body and its titans, capital ships and starbases against the
    // player spreading culture into it at the rate.
    float GetCultureRepelRate(int playerIndex, float rate) const;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    Entity* GetOwner() const { return owner; }

    FloatPerNormalPlayerArray cultureRatePerConnectionPerPlayer;
    FloatPerNormalPlayerArray enemyCultureBuildRatePenalty;
    float cachedEnemyCultureBuildRatePenalty = 0.0f;
    // Read by the planet's allegiance as a factor; nothing here changes it. Not saved.
    float unsavedCultureFactor = 0.0f;
    // Written by the galaxy's culture pass: the player fully holds a lane into the body.
    BoolPerNormalPlayerArray doesPlayerHaveFullCultureConnectionArray;
    int highestCultureRatePlayerIndex = 0;
    FloatPerNormalPlayerArray averageCulturePercFromAllConnectionsPerPlayer;

    // The two steps of UpdateCultureRate: the rates of every player, then the strongest one.
    void ComputeRatePerConnection();
    void KeepStrongestPlayer();

private:

    Entity* owner;
};

// The culture record of an orbit body: a planet's or a star's; null for any other entity.
OrbitBodyCultureInfo* GetOrbitBodyCultureInfo(Entity* orbitBody);

}  // namespace Zorv
