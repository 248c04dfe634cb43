// The squad-owner part of a carrier (capital ship, titan, frigate, starbase, hangar module):
// its four squad types, the squads it has of each and how many the player wants, the building
// of squads and of their fighters at the carrier's cost in antimatter, automatic requests, the
// hangar points fighters leave and dock at, docking before a jump and illusion fighters.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"
#include "engine/render/debug_text_render.h"
#include "game/entity/support/queued_values.h"
#include "game/player/ui_simulation_value.h"

namespace Zorv {

class Entity;
class EntityDefName;
class ISquadOwnerDefinition;
struct SquadOwnerMeshDefData;
struct HangarPoint;

// The answer of the squad request test, with the user-interface text of each value.
struct CanAddSquadRequest {
    enum Enum : int { CanAdd = 0, SquadTypeUnavailable, NotEnoughCommandPoints, ResearchPrerequisitesNotMet, Count };
    static const Char* GetStringID(int value);
};

// The squads of one type of one owner and how many the player wants.
class SquadTypeInfo : public Archivable {
public:
    // "numSquads" (saved references), "numRequested".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    List<Entity*> squads;
    int numRequested = 0;
    // +1 / -1 from sent, not yet executed commands; not saved.
    DynamicVector<int> pendingRequestChanges;
};

class ISquadOwner {
public:
    static constexpr int kNumSquadTypes = 4;

    // A part without owner or definition (test doubles) has no squad types.
    explicit ISquadOwner(Entity* owner = nullptr, const ISquadOwnerDefinition* definition = nullptr);
    // Lets every squad go (each one reacts as to being detached).
    virtual ~ISquadOwner();
    ISquadOwner(const ISquadOwner&) = delete;
    ISquadOwner& operator=(const ISquadOwner&) = delete;

    // What the carrier type supplies: whether it acts as a squad owner at all, whether squads
    // are built and kept now, how many it may have, its fighter build rate and its extra
    // fighters per squad.
    virtual bool CanHaveSquads() const = 0;
    virtual bool CanBuildSquads() const { return false; }
    virtual int GetMaxNumSquads() const { return 0; }
    virtual float GetFighterBuildRateScalar() const { return 1.0f; }
    virtual float GetFightersPerSquadAdjustment() const { return 0.0f; }
    bool IsSquadOwnerEnabled() const { return CanHaveSquads(); }

    // Requests.
    CanAddSquadRequest::Enum GetCanAddSquadRequest(int squadTypeIndex, bool showMessage,
                                                   UISimulationContext::Enum context) const;
    void AddSquadRequest(int squadTypeIndex);
    bool CanRemoveSquadRequest(int squadTypeIndex, UISimulationContext::Enum context) const;
    void RemoveSquadRequest(int squadTypeIndex);
    int GetNumRequested(int squadTypeIndex, UISimulationContext::Enum context) const;
    int GetTotalNumRequested(UISimulationContext::Enum context) const;

    // Squad types.
    bool IsSquadTypeAvailable(int squadTypeIndex) const;
    const EntityDefName* GetSquadTypeName(int squadTypeIndex) const;
    float GetSquadAntiMatterCost(int squadTypeIndex) const;
    Entity* GetSquadTypeTemplate(int squadTypeIndex) const;
    int GetSquadTypeIndex(const EntityDefName& squadDefName) const;
    // The owner has a player and one of the type template's abilities lays mines.
    bool IsMineLayerSquadType(int squadTypeIndex) const;

    void AddSquad(Entity* squad);
    void RemoveSquad(Entity* squad);

    // The 50-tick pass: automatic requests, new squads for the requests, excess squads
    // scuttled, fighters built.
    void Update(float elapsedSeconds);
    // What the 50-tick pass will do, told by reading only (so owners are told side by side):
    // nothing (no squads can be built now, or the automatic requests do not run and the types'
    // step is quiet), one draw of the simulation's random stream (the types' step is quiet, as
    // for an owner without any squad or request: its automatic request draws a type), or more
    // than can be told without taking the pass. After a draw, only a drawn type that is there
    // while the owner's requests are below its squads is asked any further (the rest of the
    // pass then runs); the plan's high bits (kAskAfterDraw << type) name those types.
    enum class UpdatePlan : uint8_t { Nothing = 0, OneDraw = 1, Full = 2 };
    static constexpr uint8_t kAskAfterDraw = 0x10;
    UpdatePlan PlanUpdate() const;
    // The types' step as things stand would change nothing: each type has as many squads as
    // it has requests, and each squad is full or scuttling.
    bool IsSquadTypesStepQuiet() const;
    // Takes the pass as planned: Full runs Update, a draw draws and goes on only for a type
    // the plan names. Debug builds check the plan against one made afresh.
    void UpdateAsPlanned(UpdatePlan plan, float elapsedSeconds);
    // A drawing plan's draw from the simulation's random stream, taken without reading any
    // owner; true when the plan asks the drawn type further (UpdateAfterDraw goes on).
    static bool DrawForPlan(UpdatePlan plan, float& draw);
    // The rest of a pass after a draw its plan asks: the drawn type's request, then the types'
    // step.
    void UpdateAfterDraw(float draw, float elapsedSeconds);
    void UpdateAutoSquadBuild();
    // The automatic request after its draw: the drawn type is asked for when it may be added.
    void RequestDrawnSquadType(float draw);
    // The squads of each type: new squads for the requests, excess squads scuttled, fighters.
    void UpdateSquadTypes(float elapsedSeconds);
    // Whether the automatic requests run for this owner (its own switch, a player under unit
    // AI control, no normal player, outlaws, minor factions), and whether it is on a
    // mine-laying mission.
    bool IsAutoSquadBuildActive() const;
    bool IsOnMineLayingMission() const;
    // Brings the number of scuttling squads of the type to the squads beyond its requests:
    // starts count-downs in list order, or cancels them when fewer squads are in excess.
    void ScuttleExcessSquads(int squadTypeIndex);
    void BuildFighters(int squadTypeIndex, float elapsedSeconds);
    // A new squad of the type, set up for this owner and added; null when none is created.
    Entity* CreateSquad(int squadTypeIndex);

    // Gives every squad the owner's player.
    void SetSquadsPlayerOwner();

    // Launch and dock.
    bool CanLaunchSquads(bool showMessage) const;
    void LaunchAutoDockedSquads();
    // Gives every idle squad (no order) with fighters, all of them in the hangar, a LAUNCH
    // order (clear mode 0, appended).
    void LaunchIdleDockedSquads();
    // Every squad without a DOCK or AUTODOCK order is docked while launching is not allowed
    // (true then); true also while the owner is leaving by phase jump.
    bool UpdateSquadDocking();

    // Illusion fighters of a buff: n fighters spread over the squads (one squad of type 1 is
    // made first when there is none), each vanishing after the lifetime.
    void SpawnIllusionFighters(int count, float lifetime);

    // Hangar points.
    void SetupMeshData(SquadOwnerMeshDefData* record);
    void ReleaseMeshData();
    int GetHangarPointCount() const;
    // The mesh point of the index'th hangar point; false (after the report) outside the
    // preconditions.
    bool GetHangarPoint(int index, HangarPoint& out) const;
    const SquadOwnerMeshDefData* GetMeshData() const { return meshData; }
    // The debug overlay's "Hangar Points : %d" line, and the hangar points drawn as axis triads
    // of 50 where the owner is drawn in this frame (camera 0), relative to the camera position.
    void ShowHangarPointCount(DebugTextRender::StringInfoVector& lines) const;
    // The entity internals' block: an empty line, then the hangar point count.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;
    void DrawHangarPoints(const GalaxyPosition& cameraPosition) const;

    // "numSquads", "numSquadTypes" (4), the records, "autoSquadBuildEnabled" (from save
    // version 193; always written).
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;
    // After a saved game's references are resolved: entries that are no squads leave the
    // lists.
    void CheckReferencesAfterLoad();

    Entity* GetSquadOwnerEntity() const { return owner; }
    const ISquadOwnerDefinition* GetSquadOwnerDefinition() const { return definition; }
    const SquadTypeInfo& GetSquadTypeInfo(int index) const { return squadTypeInfos[index]; }
    SquadTypeInfo& GetSquadTypeInfo(int index) { return squadTypeInfos[index]; }

    // Every squad, in the order they were added.
    List<Entity*> squads;
    bool autoSquadBuildEnabled = false;
    // The automatic squad building in a view: the user interface's shows the newest switch
    // the local player has sent and the simulation has not carried out yet.
    bool GetAutoSquadBuildEnabled(int view) const { return autoSquadBuildEnabledQueue.GetValue(autoSquadBuildEnabled, view); }
    // The sent switches of autoSquadBuildEnabled, oldest first; not saved.
    UISimulationValue<bool> autoSquadBuildEnabledQueue;

private:
    bool IsTypeIndex(int squadTypeIndex) const { return squadTypeIndex >= 0 && squadTypeIndex < kNumSquadTypes; }
    void BuildFightersOfSquad(Entity* squad, float cost, float elapsedSeconds);
    Entity* CreateFighterFor(Entity* squad, const EntityDefName& fighterName);

    Entity* owner = nullptr;
    const ISquadOwnerDefinition* definition = nullptr;
    SquadOwnerMeshDefData* meshData = nullptr;
    FixedArray<SquadTypeInfo, kNumSquadTypes> squadTypeInfos;
};

// The entity has a squad-owner part that can hold squads.
bool CanHaveFightersEntity(const Entity* entity);
bool IsSquadOwnerEnabled(const Entity* entity);

}  // namespace Zorv
