// The ship builder of a gravity well (a planet or a star): one queue of ship requests for
// every player together, paid when queued and refunded by their unbuilt share when cancelled;
// per player the supply its queued requests take and its rally point; the checks that decide
// whether a request may go ahead; the periodic build progress at the player's factories
// (starbases and ship-factory modules, which carry IShipBuilderFactory); and the one entry
// point through which every creator of ships at a gravity well creates them.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/datastructures/fixed_array.h"
#include "engine/math/vector.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/price.h"
#include "game/entity/support/queued_values.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/support/reference_to_effect.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/player/per_player_arrays.h"

namespace Zorv {

class AttachedEffect;
class BoolDebugMenuItem;
class Entity;
class IPlayer;
class ResearchPrerequisites;

// The part of a place where ships are built.
class IShipBuilderFactory {
public:
    virtual ~IShipBuilderFactory() = default;
    // The factor on the build times of the ships built here.
    virtual float GetBuildTimeMultiplier() const = 0;
    // Whether the factory builds only for the player that owns its builder (a planet's own
    // module) or for its own owner wherever it is (a starbase).
    virtual bool RequiresBuilderOwner() const = 0;
};

// What ship production needs of the motion parts whose owners are still to come: creating a
// formation entity and joining a fleet. Without installed services a new ship joins no fleet
// and no formation is created.
class ShipProductionServices {
public:
    virtual ~ShipProductionServices() = default;
    // A new formation entity of the ships, the first its leader; null when none can be made.
    virtual Entity* CreateFormation(const Galaxy::EntityList& ships) = 0;
    // The ship joins its owner's best fleet in its gravity well; true when it joined one.
    virtual bool AutoJoinFleet(Entity* ship) = 0;

    static ShipProductionServices* Get();
    static void Install(ShipProductionServices* services);
};


// The particle effect that shows the active player's rally point (the gameplay constants'
// "rallyPointEffect"); none until the game session sets it.
void SetRallyPointEffectName(const Char* name);

// The values of a ship definition that production reads, whatever its kind.
struct ShipDefinitionValues {
    Price basePrice;
    float slotCount = 0.0f;
    float buildTime = 0.0f;
    const ResearchPrerequisites* prerequisites = nullptr;
    const Char* nameStringID = u"";
    bool found = false;
};
// The values of the named definition of the kind (0 titan, 1 capital ship, 2 frigate) in the
// game's registry; found stays false for an unknown name or a definition of another type.
ShipDefinitionValues GetShipDefinitionValues(const EntityDefName& name, int kind);

class IShipBuilder : public Archivable {
public:
    using EntityList = Galaxy::EntityList;
    using RequestList = std::list<ShipRequest>;
    static constexpr int kRallyPointCount = 10;

    // The effect that shows the active player's rally point; it tells the builder when it goes.
    class ReferenceToRallyEffect : public ReferenceToEffect {
    public:
        ~ReferenceToRallyEffect() override { ReleaseEffect(); }
        void OnEffectDestroyed(EffectWithReference* destroyed) override;
        // Lets the effect fade out and forgets it.
        void ReleaseEffect();
        AttachedEffect* effect = nullptr;
    };

    // Empty queue, slots 0, every rally point cleared, no effect, no predicted request.
    explicit IShipBuilder(Entity* owner);
    virtual ~IShipBuilder();
    IShipBuilder(const IShipBuilder&) = delete;
    IShipBuilder& operator=(const IShipBuilder&) = delete;

    // A builder-specific factor on build times; 1 by default.
    virtual float GetBuildTimeMultiplier() const { return 1.0f; }
    virtual bool CanBuildShips(int) const { return true; }
    // Called for every ship created at the builder; nothing by default.
    virtual void OnShipCreated(Entity*) {}

    // "shipRequestCount", "shipRequest" per request, the three slot arrays,
    // "rallyPointInfoCount" (always 10) and ten "rallyPointInfo". Reading empties the queue
    // first; every saved rally point is read in step and at most ten are kept.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // ---- The queue ----
    // Each tests the request again; a request that fails its test is refused with the report
    // and changes nothing.
    void AddTitanRequest(const EntityDefName& titanType, int requestingPlayerIndex);
    void AddCapitalShipRequest(const EntityDefName& capitalShipType, int requestingPlayerIndex);
    void AddFrigateRequest(const EntityDefName& frigateType, int requestingPlayerIndex);
    // Cancels the newest request with these names of the player; nothing when there is none.
    void RemoveRequest(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                       const EntityDefName& frigateType, int requestingPlayerIndex);
    // Cancels every request of the kind of the player, then recounts its slots once.
    void RemoveRequestsOfKind(bool isTitan, bool isCapitalShip, int playerIndex);
    // Cancels one request with its refund; the caller recounts the slots.
    RequestList::iterator EraseRequest(RequestList::iterator position, int playerIndex);

    int GetNumTitanRequests(const EntityDefName& titanType, int playerIndex, UISimulationContext::Enum context) const;
    int GetNumCapitalShipRequests(const EntityDefName& capitalShipType, int playerIndex,
                                  UISimulationContext::Enum context) const;
    int GetNumFrigateRequests(const EntityDefName& frigateType, int playerIndex,
                              UISimulationContext::Enum context) const;
    int GetNumRequests(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                       const EntityDefName& frigateType, int playerIndex, UISimulationContext::Enum context) const;
    // Frigates count only those on the build page (0 or 1) of the player's race.
    int GetNumRequestsOfKind(bool isTitan, bool isCapitalShip, int playerIndex, int page,
                             UISimulationContext::Enum context) const;
    float GetRequestConstructionPercentage(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                                           const EntityDefName& frigateType, int playerIndex) const;
    Price GetRequestPrice(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                          const EntityDefName& frigateType, int playerIndex, bool isCancel,
                          UISimulationContext::Enum context) const;
    float GetRequestBuildTime(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                              const EntityDefName& frigateType, int playerIndex) const;

    // Recomputes the supply the player's requests take here and lets its economy recount.
    void UpdateSlotsUsed(int playerIndex);
    // The supply and counts of one player's requests here (for the economy's recount).
    float GetSlotsUsed(int kind, int playerIndex) const;

    void AddFakeRequest(const EntityDefName& type, int playerIndex, bool isAdd, bool isCapitalShipOrTitan);
    void RemoveFakeRequest(const EntityDefName& type, int playerIndex, bool isAdd, bool isCapitalShipOrTitan);

    uint32_t GetCheckSum() const;
    // One line each: "numRequests:%d", "p%d %s %.2f" per request, and per player
    // "p%d CF: %d   FF: %d" followed by "    %s %d" per factory.
    void GetDebugText(std::vector<std::u16string>& lines) const;

    // ---- The checks ----
    CanRequestShipStatus::Enum GetCanRequestShipStatusForTitan(const EntityDefName& titanType,
                                                               int requestingPlayerIndex, bool isAlreadyQueued,
                                                               bool showMessages, bool ignoreOwnSlotCost,
                                                               UISimulationContext::Enum context) const;
    CanRequestShipStatus::Enum GetCanRequestShipStatusForCapitalShip(const EntityDefName& capitalShipType,
                                                                     int requestingPlayerIndex, bool isAlreadyQueued,
                                                                     bool showMessages, bool ignoreOwnSlotCost,
                                                                     UISimulationContext::Enum context) const;
    CanRequestShipStatus::Enum GetCanRequestShipStatusForFrigate(const EntityDefName& frigateType,
                                                                 int requestingPlayerIndex, bool isAlreadyQueued,
                                                                 bool showMessages, bool ignoreOwnSlotCost,
                                                                 UISimulationContext::Enum context) const;
    CanRequestShipStatus::Enum GetFactoryStatus(int kind, int playerIndex, bool isAlreadyQueued,
                                                bool showMessages) const;
    // Appends the factories of the kind that build for the player here: the player's
    // starbases in the gravity well that build frigates, then the planet's factory modules.
    void GetFactories(EntityList& out, int playerIndex, int kind, bool includeUnfinished) const;
    static bool HasAvailableCapitalShipSlots(const IPlayer* player, bool isAlreadyQueued, float needed,
                                             bool showMessages, UISimulationContext::Enum context);
    // The planet's owner changed: requests without factories go, modules build nothing,
    // rally points without factories are cleared.
    void OnBuilderOwnerChanged();

    // ---- Build progress and ship creation ----
    // Titans, then capital ships, then frigates.
    void Update(float elapsedSeconds);
    void UpdateBuildProgress(bool isTitan, bool isCapitalShip, const Char* completionEvent,
                             const Char* completionMessage, float elapsedSeconds);
    void CompleteRequest(const ShipRequest& request, Entity* factory, bool isTitan, bool isCapitalShip,
                         const Char* completionEvent, const Char* completionMessage);
    // The creation of a ship at a builder: created, owned, bound to the builder's gravity
    // well, placed at a factory or near the builder, and given its first orders.
    static Entity* CreateShipAtBuilder(const EntityDefName& name, int playerIndex, int minorFactionIndex,
                                       bool isOutlaw, Entity* builder, Entity* factory, bool snapToFormation);
    // Creation without placement.
    static Entity* CreateShip(const EntityDefName& name, int playerIndex, int minorFactionIndex, bool isOutlaw,
                              Galaxy* galaxy, int frigateLevel);
    static void PlaceShipAtFactory(Entity* factory, Entity* ship);
    // Three draws of the simulation stream: distance, angle and height (always 0).
    static void PlaceShipNearBuilder(Entity* builder, Entity* ship);

    // ---- Rally points and first orders ----
    void SetRallyTarget(int playerIndex, Entity* target);
    void SetRallyPointWithOffset(int playerIndex, Entity* target, const Vector3& offset);
    void ClearRallyPointsTo(const Entity* entity);
    void UpdateRallyEffect(int playerIndex);
    void IssueInitialOrders(Entity* ship, Entity* source, bool snapToFormation);
    // The first orders with the given rally point (none for a builder without one).
    static void IssueFirstOrders(Entity* ship, Entity* source, bool snapToFormation, const RallyPointInfo* rallyPoint);
    const RallyPointInfo& GetRallyPoint(int playerIndex) const { return rallyPoints[playerIndex]; }

    Entity* GetBuilderEntity() const { return owner; }
    const RequestList& GetRequests() const { return shipRequests; }
    RequestList& GetRequests() { return shipRequests; }
    const std::vector<FakeRequest>& GetFakeRequests() const { return m_fakeBuildRequests; }

    Entity* owner;
    RequestList shipRequests;
    FloatPerNormalPlayerArray slotsUsedByTitans;
    FloatPerNormalPlayerArray slotsUsedByCapitalShips;
    FloatPerNormalPlayerArray slotsUsedByFrigates;
    FixedArray<RallyPointInfo, kRallyPointCount> rallyPoints;
    ReferenceToRallyEffect rallyEffect;
    GalaxyPositionOffset rallyEffectOffset;
    std::vector<FakeRequest> m_fakeBuildRequests;

private:
    void AddRequest(const EntityDefName& titanType, const EntityDefName& capitalShipType,
                    const EntityDefName& frigateType, int playerIndex);
    // The shared supply and resources steps of the three checks.
    CanRequestShipStatus::Enum CheckSupply(const IPlayer* player, float slotCost, bool isAlreadyQueued,
                                           bool showMessages, UISimulationContext::Enum context) const;
    CanRequestShipStatus::Enum CheckResources(const IPlayer* player, const Price& price, bool isAlreadyQueued,
                                              bool showMessages, UISimulationContext::Enum context) const;
    IPlayer* GetPlayer(int playerIndex) const;
    int GetPlayerEntityCount() const;
    int GetBuilderOwnerIndex() const;
    int GetControllingIndex() const;
    // The page (0, 1) of the frigate type in the player's race; -1 when on neither.
    int GetFrigatePage(const EntityDefName& frigateType, int playerIndex) const;
};

}  // namespace Zorv
