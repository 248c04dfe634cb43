// Who an entity belongs to: the owner part (the owning player's index and the player and
// entity that created it), the minor-faction part (the minor faction an entity belongs to,
// whoever controls it) and the outlaw mark. Ownership changes only through SetPlayerOwner,
// which keeps fleets, the galaxy's per-player bookkeeping and the interface in step.
#pragma once

namespace Zorv {

class Entity;
class Galaxy;

// What an owner change hands on beyond the entity itself: the fleet the entity leaves, the
// galaxy's per-player bookkeeping, the sensor system's full view, and the user interface's
// refreshes. Without installed services the running game's own (GameOwnershipServices) answer
// from the fleets, the sensor system and the heads-up display; tests install their own.
class OwnershipServices {
public:
    virtual ~OwnershipServices() = default;
    // When the entity is a fleet member in a fleet: IFleet::RemoveShip (entity, true), which
    // releases a fleet left empty.
    virtual void RemoveFromFleet(Entity* entity) = 0;
    // The galaxy's per-player bookkeeping after the owner changed from previousOwnerIndex.
    virtual void UpdateOwnerBookkeeping(Galaxy* galaxy, Entity* entity, int previousOwnerIndex) = 0;
    // Whether the galaxy's sensor system shows everything to the local player.
    virtual bool ShowsEverything(const Galaxy* galaxy) const = 0;
    virtual void ValidateUserActionStates() = 0;
    virtual void RebuildActionGrid() = 0;
    // The rename window, when open on any entity: clears its target, closes and hides it;
    // true when it was open.
    virtual bool CloseRenameWindow() = 0;
    virtual void RefreshEmpireWindow() = 0;

    // The installed services, else the game's own; never null.
    static OwnershipServices* Get();
    static void Install(OwnershipServices* services);
};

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
    // The entity leaves its fleet (even for an unchanged index). Outside a galaxy nothing
    // more happens; in a galaxy the galaxy's bookkeeping follows, the entity hears of the
    // change (OnPlayerOwnerChanged with the previous owner, then UpdatePlayerColor) and the
    // interface refreshes what shows the entity.
    void SetPlayerOwner(int newOwnerIndex, int reason, bool setCreator);

    // The owning player's entity: null for no owner; looked up in the player system of the
    // entity's galaxy, else of the given galaxy, else the game's.
    Entity* GetPlayerOwner() const;
    Entity* GetPlayerOwner(const Galaxy* galaxy) const;
    // The owner as the local player knows it: the index itself without a galaxy or when the
    // sensors show everything; -1 without a local player.
    int GetPlayerOwnerIndexKnownToActivePlayer() const;

    // -1 for a null entity or one without the part; otherwise its owner index.
    static int GetEntityPlayerOwnerIndex(const Entity* entity);

    int GetPlayerIndex() const { return playerOwnerIndex; }
    Entity* GetOwnerEntity() const { return ownerEntity; }

    Entity* ownerEntity = nullptr;
    int playerOwnerIndex = -1;
    int creatorPlayerIndex = -1;
    int createrEntityId = -1;
};

// The minor faction an entity belongs to, independently of who controls it now.
class IMinorFactionOwned {
public:
    explicit IMinorFactionOwned(Entity* ownerEntity_ = nullptr) : ownerEntity(ownerEntity_) {}
    virtual ~IMinorFactionOwned() = default;
    IMinorFactionOwned(const IMinorFactionOwned&) = delete;
    IMinorFactionOwned& operator=(const IMinorFactionOwned&) = delete;

    virtual int GetMinorFactionOwnerIndexKnownTo(int playerIndex) const;
    // After an owner change: a minor-faction owner claims the entity; another owner keeps the
    // link unless the change came from a buff action (reason 3); no owner drops it.
    void OnPlayerOwnerChanged(int reason);

    Entity* ownerEntity = nullptr;
    int minorFactionPlayerIndex = -1;
};

// Entities outside everyone's diplomacy.
class IOutlaw {
public:
    explicit IOutlaw(Entity* ownerEntity_ = nullptr) : ownerEntity(ownerEntity_) {}
    virtual ~IOutlaw() = default;
    IOutlaw(const IOutlaw&) = delete;
    IOutlaw& operator=(const IOutlaw&) = delete;

    Entity* ownerEntity = nullptr;
    bool isOutlaw = false;
};

// The owning player's entity of any entity (null for none, or without the part).
Entity* GetPlayerOwner(const Entity* entity);
bool IsOwnedByActivePlayer(const Entity* entity);
bool IsOutlaw(const Entity* entity);
bool IsMinorFactionOwned(const Entity* entity);
bool IsOutlawOrMinorFactionOwned(const Entity* entity);
// The given player sees the minor faction's entity held by someone else (or by nobody).
bool IsOwnedByOtherThanMinorFaction(const Entity* entity, int playerIndex);
bool AreOwnedBySameMinorFaction(const Entity* a, const Entity* b);

}  // namespace Zorv
