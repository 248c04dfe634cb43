// A planet's bonuses and its artifact, which it reveals as its ArtifactLevel upgrade path
// advances: the bonus entities with their summed modifiers, the artifact's research subject
// and level, and a mesh point's position and orientation.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;

class PlanetBonuses : public Archivable, public IPlanetBonusModifiers {
public:
    using EntityList = Galaxy::EntityList;

    PlanetBonuses(Entity* planet_, const PlanetUpgrade* upgrade_) : planet(planet_), upgrade(upgrade_) {}
    // Releases the bonus entities through their galaxy.
    virtual ~PlanetBonuses();
    PlanetBonuses(const PlanetBonuses&) = delete;
    PlanetBonuses& operator=(const PlanetBonuses&) = delete;

    // Appends the entity (reported when it has no bonus part; such an entity stays listed and
    // saved but adds nothing).
    void AddBonus(Entity* bonus);
    // The sums over the bonuses whose level is reached on the ArtifactLevel path; a type
    // outside the table is reported and gives 0.
    float GetFloatModifier(int type) const override;
    float GetFloatModifierScalar(int type) const;
    int GetIntModifier(int type) const override;
    // The bonuses of exactly this level are found; the owner, when local, hears of each.
    bool DiscoverBonusesAtLevel(int level);

    // "bonusesCount": the list of references.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The sum of the bonuses' identifiers.
    uint32_t GetCheckSum() const;

    Entity* planet;
    const PlanetUpgrade* upgrade;
    EntityList bonuses;

private:
    int ReachedLevel() const;
};

class PlanetArtifacts : public Archivable {
public:
    PlanetArtifacts(Entity* planet_, const PlanetUpgrade* upgrade_) : planet(planet_), upgrade(upgrade_) {}

    // Counts the artifact for the player's research subject when the player reached its level.
    void ChangeArtifactOwnership(int playerIndex, bool gained);
    // Found at the player's highest level (or when forced): counted, announced, marked. A planet
    // just colonized passes counted: its owner change has already counted the artifact for the
    // colonist, and a second count would stay with the colonist after the planet is lost.
    bool DiscoverArtifact(int playerIndex, bool force, bool counted = false);

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"artifactDefName", artifactDefName);
        io.Int(u"artifactLevel", artifactLevel);
        io.Bool(u"hasArtifactBeenDiscoveredByAnyPlayer", hasArtifactBeenDiscoveredByAnyPlayer);
    }
    // The name's characters, the level and the discovered flag.
    uint32_t GetCheckSum() const;

    Entity* planet;
    const PlanetUpgrade* upgrade;
    EntityDefName artifactDefName;
    int artifactLevel = -1;
    bool hasArtifactBeenDiscoveredByAnyPlayer = false;
};

// What an ArtifactLevel stage completing asks of the two records.
class PlanetDiscoveryRecords : public IPlanetDiscoveries {
public:
    PlanetDiscoveryRecords(PlanetArtifacts& artifacts_, PlanetBonuses& bonuses_) : artifacts(artifacts_), bonuses(bonuses_) {}
    bool DiscoverArtifact(int playerIndex) override { return artifacts.DiscoverArtifact(playerIndex, false); }
    bool DiscoverBonusesAtLevel(int level) override { return bonuses.DiscoverBonusesAtLevel(level); }

private:
    PlanetArtifacts& artifacts;
    PlanetBonuses& bonuses;
};

// A position and orientation taken from a mesh point: "rot", "pos".
class PointInfo : public Archivable {
public:
    PointInfo() = default;
    PointInfo(const Matrix33& orientation, const Vector3& position) : rot(orientation), pos(position) {}
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Mat33(u"rot", rot);
        io.Vec3(u"pos", pos);
    }

    Matrix33 rot;
    Vector3 pos;
};

}  // namespace Zorv
