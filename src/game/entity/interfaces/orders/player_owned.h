// The owner part of an entity: the owning player's index and the player and entity that
// created it. Ownership changes only through SetPlayerOwner.
#pragma once

namespace Zorv {

class Entity;

class IPlayerOwned {
public:
    // Reason codes of an owner change, passed on to OnPlayerOwnerChanged.
    static constexpr int kReasonOrdinary = 1;
    static constexpr int kReasonCultureLoss = 2;
    static constexpr int kReasonBuffAction = 3;

    explicit IPlayerOwned(Entity* ownerEntity) : ownerEntity(ownerEntity) {}
    virtual ~IPlayerOwned() = default;
    IPlayerOwned(const IPlayerOwned&) = delete;
    IPlayerOwned& operator=(const IPlayerOwned&) = delete;

    // The owner index as the given player knows it; by default the owner index itself.
    virtual int GetPlayerOwnerIndexKnownTo(int playerIndex) const;
    // Called after an owner change of an entity in a galaxy; by default nothing happens.
    virtual void OnPlayerOwnerChanged(int previousOwnerIndex, int reason);
    // Recolours what shows the owner's colour; by default nothing.
    virtual void UpdatePlayerColor();

    // Sets the owner; the creator too when the entity had none or when setCreator is true.
    // Outside a galaxy only the indexes change; in a galaxy the entity then hears of the
    // change (OnPlayerOwnerChanged with the previous owner, then UpdatePlayerColor).
    void SetPlayerOwner(int newOwnerIndex, int reason, bool setCreator);

    // -1 for a null entity or one without the part; otherwise its owner index.
    static int GetEntityPlayerOwnerIndex(const Entity* entity);

    int GetPlayerIndex() const { return playerOwnerIndex; }
    Entity* GetOwnerEntity() const { return ownerEntity; }

    Entity* ownerEntity = nullptr;
    int playerOwnerIndex = -1;
    int creatorPlayerIndex = -1;
    int createrEntityId = -1;
};

}  // namespace Zorv
