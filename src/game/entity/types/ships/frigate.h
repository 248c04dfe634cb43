// The frigate entity: the smaller ship of a player, at one of four levels, built from the
// shared ship parts with the frigate, cargo-ship, module-constructor, statistics and weapon
// parts, a changeable mesh of ten flair points and the envoy part at the end of its order; it
// bombs planets as the warships do.
#pragma once

#include "game/entity/types/ships/large_ship_entity.h"

namespace Zorv {

class FrigateDef;

extern template class LargeShipEntity<FrigateDef, IFrigate, 10>;

class Frigate : public LargeShipEntity<FrigateDef, IFrigate, 10> {
public:
    explicit Frigate(const FrigateDef* def) : LargeShipEntity(def) {}

    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
    ZV_ENTITY_PART(CargoShip, ICargoShip)
    ZV_ENTITY_PART(Envoy, IEnvoy)
    ZV_ENTITY_PART(FleetMember, IFleetMember)
    ZV_ENTITY_PART(FormationMember, IFormationMember)
    ZV_ENTITY_PART(Frigate, IFrigate)
    ZV_ENTITY_PART(FrigateChangeMesh, IChangeMesh<10>)
    ZV_ENTITY_PART(ModuleConstructor, IModuleConstructor)
    ZV_ENTITY_PART(Stats, IStats)

    // The level switches the weapons to the level's weapon definitions.
    void SetLevel(int level) override { SetFrigateLevel(level); }
    void InitializeNewShip(int level) override { InitializeNewFrigate(level); }
    // A frigate bombs with its level's row of the bombing tables.
    int GetBombingLevel() const override { return IFrigate::GetLevel(); }
    // The owner (a normal player) gains the level's "relationshipChangeRate" times the amount
    // with the normal player who owns the planet the frigate is at; nothing at its own planet
    // or for a rate of 0 or less.
    void ApplyRelationshipChange(float amount) override;
    bool GetRelationshipChange(float amount, RelationshipChange& change) const override;
    // Fighters build faster or slower in a gravity well where the owner last saw enemies that
    // deal damage: the damage constant "enemyDPSInOrbitBodyISquadOwnerBuildRateScalar" as a
    // signed factor; 1 anywhere else.
    float GetFighterBuildRateScalar() const override;
    // A new owner: the previous owner loses the frigate as its flagship (the new owner's
    // flagship stays as it is), then the minor-faction part hears of it.
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override;
    // Besides the targets: a saved "pickupModule" that names no planet module, and a saved
    // envoy "targetPlanet" that names no planet, are dropped once references are resolved.
    void OnSavedReferencesResolved() override {
        LargeShipEntity::OnSavedReferencesResolved();
        ICargoShip::CheckReferencesAfterLoad();
        IEnvoy::CheckTargetAfterLoad();
    }
};

}  // namespace Zorv
