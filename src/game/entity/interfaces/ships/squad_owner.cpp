#include "game/entity/interfaces/ships/squad_owner.h"

#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/mesh/mesh.h"
#include "engine/time/time_system.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/buff_container_modifiers.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/stats.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner_definition.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/ships/hangar_points.h"
#include "game/entity/support/entity_queries.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_debug_toggles.h"

namespace Zorv {

namespace {

// The saved-game version from which "autoSquadBuildEnabled" is saved.
constexpr int kAutoSquadBuildSaveVersion = 193;

// The squad passes ask for their types every tick: a type the registry lacks is reported once
// per name, not at every ask. An empty name is no type, quietly.
bool IsKnownSquadType(const EntitySystem& registry, const EntityDefName& name) {
    if (!name.IsValid()) return false;
    if (name.GetIndex() == -1) name.SetIndex(registry.FindEntityManifestIndex(name.GetName()));
    if (name.GetIndex() != -1) return true;
    registry.ReportMissingDefinitionOnce(name.GetName());
    return false;
}

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

ISquad* SquadPartOf(Entity* squad) { return squad != nullptr ? squad->GetISquadPtr() : nullptr; }

const ISquadDefinition* SquadDefinitionOf(const Entity* squad) {
    const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    return part != nullptr ? part->GetSquadDefinition() : nullptr;
}

int FirstOrderType(const Entity* squad) {
    const IOrder* order = squad != nullptr ? squad->GetIOrderPtr() : nullptr;
    const IOrder::OrderSegment* first = order != nullptr ? order->GetFirstOrderSegment() : nullptr;
    return first != nullptr ? first->m_order : OrderType::NONE;
}

// An order of the type that replaces the squad's queue.
void GiveOrder(Entity* squad, int type) {
    IOrder* order = squad != nullptr ? squad->GetIOrderPtr() : nullptr;
    if (order == nullptr) return;
    IOrder::OrderSegment segment;
    segment.m_owner = squad;
    segment.m_order = type;
    order->PushNewOrder(segment, true, 0);
}

bool HasBool(const Entity* entity, int type) {
    const IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr && buffs->GetBoolModifier(type);
}

constexpr int kTutorialSquadRequested = 11;

}  // namespace

const Char* CanAddSquadRequest::GetStringID(int value) {
    static const Char* const kIds[] = {u"IDS_CANADDSQUADREQUEST_CANADD", u"IDS_CANADDSQUADREQUEST_SQUADTYPEUNAVAILABLE",
                                       u"IDS_CANADDSQUADREQUEST_NOTENOUGHCOMMANDPOINTS",
                                       u"IDS_CANADDSQUADREQUEST_RESEARCHPREREQUISITESNOTMET"};
    if (value >= 0 && value < Count) return kIds[value];
    ZV_ASSERT_MSG(false, u"false");
    return u"";
}

void SquadTypeInfo::ReadContents(Archive& archive) {
    squads.Clear();
    ArchivableEntityPtrList<List<Entity*>>(u"numSquads", &squads).ReadContents(archive);
    archive.ReadInt(u"numRequested", numRequested);
}

void SquadTypeInfo::WriteContents(Archive& archive) {
    const List<Entity*>& list = squads;
    ArchivableEntityPtrList<List<Entity*>>(u"numSquads", &list).WriteContents(archive);
    archive.WriteInt(u"numRequested", numRequested);
}

ISquadOwner::ISquadOwner(Entity* owner_, const ISquadOwnerDefinition* definition_)
    : owner(owner_), definition(definition_) {}

ISquadOwner::~ISquadOwner() {
    // Each squad is let go as the owner's removal lets it go: it reacts to losing its owner.
    while (!squads.IsEmpty()) {
        Entity* squad = *squads.Begin();
        RemoveSquad(squad);
        // A removal that takes nothing out (a null element) must not hold the loop.
        if (!squads.IsEmpty() && *squads.Begin() == squad) squads.Erase(squads.Begin());
    }
    if (meshData != nullptr) ReleaseMeshData();
}

// --- Requests -------------------------------------------------------------------------------

CanAddSquadRequest::Enum ISquadOwner::GetCanAddSquadRequest(int i, bool showMessage,
                                                            UISimulationContext::Enum context) const {
    if (!IsSquadTypeAvailable(i)) return CanAddSquadRequest::SquadTypeUnavailable;
    if (GetTotalNumRequested(context) >= GetMaxNumSquads()) return CanAddSquadRequest::NotEnoughCommandPoints;
    if (const IPlayer* player = GetEntityOwnerPlayer(owner)) {
        const ISquadDefinition* squadDef = SquadDefinitionOf(GetSquadTypeTemplate(i));
        if (squadDef != nullptr &&
            !player->GetResearch().MeetsPrerequisites(squadDef->researchPrerequisites, false, showMessage)) {
            return CanAddSquadRequest::ResearchPrerequisitesNotMet;
        }
    }
    return CanAddSquadRequest::CanAdd;
}

void ISquadOwner::AddSquadRequest(int i) {
    const bool allowed =
        GetCanAddSquadRequest(i, false, UISimulationContext::Simulation) == CanAddSquadRequest::CanAdd;
    ZV_ASSERT_MSG(allowed, u"GetCanAddSquadRequest(squadTypeIndex, false, UISimulationContext::Simulation) == "
                           u"CanAddSquadRequest::CanAdd");
    // A request past the test would build a squad the owner may not have; nothing changes.
    if (!allowed) return;
    squadTypeInfos[i].numRequested += 1;
    // The selected carrier's panel shows the new count.
    RefreshSelectionIfSelected(owner);
    if (Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr) {
        const EntityDefName* name = GetSquadTypeName(i);
        Galaxy::SquadRequestRecord& record = galaxy->lastSquadRequest;
        record.isSet = true;
        record.squadDefName = name->GetName();
        record.squadDefIndex = name->GetIndex();
        record.playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
        // The tutorial watches for a squad requested from a carrier.
        galaxy->GetTutorial().NotifyEvent(kTutorialSquadRequested, *name, record.playerIndex);
    }
}

bool ISquadOwner::CanRemoveSquadRequest(int i, UISimulationContext::Enum context) const {
    return IsTypeIndex(i) && GetNumRequested(i, context) > 0;
}

void ISquadOwner::RemoveSquadRequest(int i) {
    const bool allowed = CanRemoveSquadRequest(i, UISimulationContext::Simulation);
    ZV_ASSERT_MSG(allowed, u"CanRemoveSquadRequest(squadTypeIndex, UISimulationContext::Simulation)");
    if (!allowed) return;
    squadTypeInfos[i].numRequested -= 1;
    RefreshSelectionIfSelected(owner);
}

int ISquadOwner::GetNumRequested(int i, UISimulationContext::Enum context) const {
    if (!IsTypeIndex(i)) return 0;
    const SquadTypeInfo& info = squadTypeInfos[i];
    return GetValueWithQueuedInts(info.pendingRequestChanges, info.numRequested, context);
}

int ISquadOwner::GetTotalNumRequested(UISimulationContext::Enum context) const {
    int total = 0;
    for (int i = 0; i < kNumSquadTypes; ++i) total += GetNumRequested(i, context);
    return total;
}

// --- Squad types ----------------------------------------------------------------------------

bool ISquadOwner::IsSquadTypeAvailable(int i) const {
    const EntityDefName* name = GetSquadTypeName(i);
    return name != nullptr && name->GetName()[0] != 0;
}

const EntityDefName* ISquadOwner::GetSquadTypeName(int i) const {
    if (definition == nullptr || !IsTypeIndex(i)) return nullptr;
    return &definition->squadTypeEntityDefs[i];
}

float ISquadOwner::GetSquadAntiMatterCost(int i) const {
    if (definition == nullptr || !IsTypeIndex(i)) return 0.0f;
    return definition->squadAntiMatterCosts[i];
}

Entity* ISquadOwner::GetSquadTypeTemplate(int i) const {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr || !IsSquadTypeAvailable(i) || !IsKnownSquadType(*registry, *GetSquadTypeName(i))) {
        return nullptr;
    }
    return registry->GetDummyEntity(*GetSquadTypeName(i), IPlayerOwned::GetEntityPlayerOwnerIndex(owner));
}

int ISquadOwner::GetSquadTypeIndex(const EntityDefName& squadDefName) const {
    for (int i = 0; i < kNumSquadTypes; ++i) {
        const EntityDefName* name = GetSquadTypeName(i);
        if (name != nullptr && name->GetName()[0] != 0 && *name == squadDefName) return i;
    }
    return -1;
}

bool ISquadOwner::IsMineLayerSquadType(int i) const {
    if (GetEntityOwnerPlayer(owner) == nullptr) return false;
    const Entity* squadTemplate = GetSquadTypeTemplate(i);
    const EntitySystem* registry = GetGameEntitySystem();
    if (squadTemplate == nullptr || registry == nullptr) return false;
    const EntityDefName found = AbilityDefNameEntitySystemHelper::FindEntityAbility(
        registry->GetAbilityDefNames().createSpaceMineAbilityDefNames, squadTemplate);
    return found.GetName()[0] != 0;
}

// --- Squads ---------------------------------------------------------------------------------

void ISquadOwner::AddSquad(Entity* squad) {
    ISquad* part = SquadPartOf(squad);
    if (part == nullptr) return;
    part->SetOwner(owner);
    const bool listed = squads.Contains(squad);
    ZV_ASSERT_MSG(!listed, u"!m_squads.Contains(squad)");
    if (!listed) squads.PushBack(squad);
    const int i = squad->GetDef() != nullptr ? GetSquadTypeIndex(squad->GetDef()->name) : -1;
    ZV_ASSERT_MSG(i != -1, u"squadTypeIndex != -1");
    // A squad of none of the four types is filed under none of them.
    if (i != -1 && !squadTypeInfos[i].squads.Contains(squad)) squadTypeInfos[i].squads.PushBack(squad);
    const IMove* move = owner != nullptr && owner->GetIHyperspacePtr() != nullptr ? owner->GetIMovePtr() : nullptr;
    if (move != nullptr && move->GetHyperspaceMoveSegment() != nullptr) GiveOrder(squad, OrderType::AUTODOCK);
}

void ISquadOwner::RemoveSquad(Entity* squad) {
    if (squad == nullptr) return;
    squads.RemoveIfPresent(squad);
    const int i = squad->GetDef() != nullptr ? GetSquadTypeIndex(squad->GetDef()->name) : -1;
    ZV_ASSERT_MSG(i != -1, u"squadTypeIndex != -1");
    // Whatever its type, the squad is listed nowhere afterwards.
    for (int t = 0; t < kNumSquadTypes; ++t) squadTypeInfos[t].squads.RemoveIfPresent(squad);
    ISquad* part = SquadPartOf(squad);
    if (part != nullptr && part->m_owner == owner) part->SetOwner(nullptr);
}

Entity* ISquadOwner::CreateSquad(int i) {
    Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const EntityDefName* name = GetSquadTypeName(i);
    if (galaxy == nullptr || name == nullptr || name->GetName()[0] == 0) return nullptr;
    if (const EntitySystem* registry = GetGameEntitySystem(); registry != nullptr && !IsKnownSquadType(*registry, *name)) {
        return nullptr;
    }
    Entity* squad = galaxy->CreateEntity(*name);
    ISquad* part = SquadPartOf(squad);
    if (part == nullptr) {
        if (squad != nullptr) galaxy->ReleaseEntity(squad);
        return nullptr;
    }
    part->InitializeForOwner(owner);
    AddSquad(squad);
    return squad;
}

void ISquadOwner::Update(float elapsedSeconds) {
    if (!CanBuildSquads()) return;
    UpdateAutoSquadBuild();
    UpdateSquadTypes(elapsedSeconds);
}

void ISquadOwner::UpdateSquadTypes(float elapsedSeconds) {
    for (int i = 0; i < kNumSquadTypes; ++i) {
        SquadTypeInfo& info = squadTypeInfos[i];
        const int requested = GetNumRequested(i, UISimulationContext::Simulation);
        while (info.squads.Size() < requested) {
            if (CreateSquad(i) == nullptr) break;
        }
        if (requested < info.squads.Size()) ScuttleExcessSquads(i);
        BuildFighters(i, elapsedSeconds);
    }
}

namespace {

int DrawnSquadType(float draw) { return std::min(Math::FloorToInt(4.0f * draw), ISquadOwner::kNumSquadTypes - 1); }

}  // namespace

bool ISquadOwner::IsSquadTypesStepQuiet() const {
    // As many squads as requested (the simulation's count is the request count itself): none
    // is created and none scuttled.
    bool anySquad = false;
    for (const SquadTypeInfo& info : squadTypeInfos) {
        if (info.squads.Size() != info.numRequested) return false;
        anySquad = anySquad || !info.squads.IsEmpty();
    }
    if (!anySquad) return true;
    // No squad builds a fighter: each is full or scuttling.
    for (const SquadTypeInfo& info : squadTypeInfos) {
        for (Entity* squad : info.squads) {
            const ISquad* part = SquadPartOf(squad);
            const IScuttle* scuttle = squad != nullptr ? squad->GetIScuttlePtr() : nullptr;
            if (part == nullptr || part->IsFull() || (scuttle != nullptr && scuttle->IsScuttled())) continue;
            return false;
        }
    }
    return true;
}

ISquadOwner::UpdatePlan ISquadOwner::PlanUpdate() const {
    if (!CanBuildSquads()) return UpdatePlan::Nothing;
    // The types' step changes nothing (no squad and no request, or every type as requested
    // with nothing to build) unless the automatic request adds one.
    if (!IsSquadTypesStepQuiet()) return UpdatePlan::Full;
    if (!IsAutoSquadBuildActive()) return UpdatePlan::Nothing;
    // On a mine-laying mission requests are given up and taken for mine layers.
    if (IsOnMineLayingMission()) {
        bool anySquadOrRequest = false;
        for (const SquadTypeInfo& info : squadTypeInfos) {
            anySquadOrRequest = anySquadOrRequest || info.numRequested != 0 || !info.squads.IsEmpty();
        }
        if (anySquadOrRequest) return UpdatePlan::Full;
        for (int i = 0; i < kNumSquadTypes; ++i) {
            if (IsSquadTypeAvailable(i)) return UpdatePlan::Full;
        }
        return UpdatePlan::Nothing;
    }
    // The request test of a drawn type ends at once for a type that is not there or when the
    // owner's requests already reach its squads (no request is added: the types' step then
    // stays quiet). The room is asked only of an owner with a type (most have none).
    uint8_t available = 0;
    for (int i = 0; i < kNumSquadTypes; ++i) {
        if (IsSquadTypeAvailable(i)) available = static_cast<uint8_t>(available | (1u << i));
    }
    uint8_t plan = static_cast<uint8_t>(UpdatePlan::OneDraw);
    if (available == 0) return static_cast<UpdatePlan>(plan);
    // The simulation's request count is the count itself (GetTotalNumRequested).
    int requested = 0;
    for (const SquadTypeInfo& info : squadTypeInfos) requested += info.numRequested;
    if (requested < GetMaxNumSquads()) plan = static_cast<uint8_t>(plan | (kAskAfterDraw * available));
    return static_cast<UpdatePlan>(plan);
}

void ISquadOwner::UpdateAsPlanned(UpdatePlan plan, float elapsedSeconds) {
#ifndef NDEBUG
    ZV_ASSERT_MSG(plan == PlanUpdate(), u"the squad owner's plan still holds");
#endif
    if (plan == UpdatePlan::Nothing) return;
    if (plan == UpdatePlan::Full) {
        Update(elapsedSeconds);
        return;
    }
    float r = 0.0f;
    if (!DrawForPlan(plan, r)) return;
    UpdateAfterDraw(r, elapsedSeconds);
}

bool ISquadOwner::DrawForPlan(UpdatePlan plan, float& draw) {
    draw = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    return (static_cast<uint8_t>(plan) & (kAskAfterDraw << DrawnSquadType(draw))) != 0;
}

void ISquadOwner::UpdateAfterDraw(float draw, float elapsedSeconds) {
    RequestDrawnSquadType(draw);
    UpdateSquadTypes(elapsedSeconds);
}

bool ISquadOwner::IsAutoSquadBuildActive() const {
    if (autoSquadBuildEnabled) return true;
    // No normal player (the player is looked up only for a normal player's index, as
    // GetEntityOwnerPlayer looks it up).
    const int playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    if (playerIndex < 0 || playerIndex > 9) return true;
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* playerEntity = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    return (player != nullptr && player->IsUnitAIControlActive()) || IsOutlaw(owner) || IsMinorFactionOwned(owner);
}

bool ISquadOwner::IsOnMineLayingMission() const {
    const Entity* mission = GetRosterMission(owner);
    const IMission* missionPart = mission != nullptr ? mission->GetIMissionPtr() : nullptr;
    return missionPart != nullptr && missionPart->GetMissionType() == MissionType::BuildMines;
}

void ISquadOwner::UpdateAutoSquadBuild() {
    if (!IsAutoSquadBuildActive()) return;
    // A carrier on a mine-laying mission gives up its other squads for as many mine layers as
    // it may have, and draws nothing.
    if (IsOnMineLayingMission()) {
        constexpr auto sim = UISimulationContext::Simulation;
        for (int i = 0; i < kNumSquadTypes; ++i) {
            if (IsMineLayerSquadType(i)) continue;
            while (CanRemoveSquadRequest(i, sim)) RemoveSquadRequest(i);
        }
        for (int i = 0; i < kNumSquadTypes; ++i) {
            if (!IsMineLayerSquadType(i)) continue;
            while (GetCanAddSquadRequest(i, false, sim) == CanAddSquadRequest::CanAdd) AddSquadRequest(i);
        }
        return;
    }
    RequestDrawnSquadType(g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f);
}

void ISquadOwner::RequestDrawnSquadType(float draw) {
    const int index = DrawnSquadType(draw);
    if (GetCanAddSquadRequest(index, false, UISimulationContext::Simulation) == CanAddSquadRequest::CanAdd &&
        !IsMineLayerSquadType(index)) {
        AddSquadRequest(index);
    }
}

void ISquadOwner::ScuttleExcessSquads(int i) {
    if (!IsTypeIndex(i)) return;
    SquadTypeInfo& info = squadTypeInfos[i];
    const std::vector<Entity*> copy(info.squads.ConstBegin(), info.squads.ConstEnd());
    int scuttling = 0;
    for (Entity* squad : copy) {
        const IScuttle* scuttle = squad != nullptr ? squad->GetIScuttlePtr() : nullptr;
        if (scuttle != nullptr && scuttle->IsScuttled()) ++scuttling;
    }
    int excess = static_cast<int>(copy.size()) - GetNumRequested(i, UISimulationContext::Simulation) - scuttling;
    for (Entity* squad : copy) {
        IScuttle* scuttle = squad != nullptr ? squad->GetIScuttlePtr() : nullptr;
        if (scuttle == nullptr) continue;
        if (!scuttle->IsScuttled()) {
            if (excess > 0) {
                scuttle->ToggleScuttle();
                --excess;
            }
        } else if (excess < 0) {
            scuttle->ToggleScuttle();
            ++excess;
        }
    }
}

void ISquadOwner::BuildFighters(int i, float elapsedSeconds) {
    if (!IsTypeIndex(i)) return;
    const List<Entity*>& listed = squadTypeInfos[i].squads;
    if (listed.IsEmpty()) return;
    const float cost = GetSquadAntiMatterCost(i);
    // The squads as listed at the start (building may change the list); a carrier's few
    // squads of a type are copied without an allocation.
    constexpr int kFewSquads = 8;
    Entity* few[kFewSquads];
    std::vector<Entity*> many;
    Entity** first = few;
    Entity** last = few;
    if (listed.Size() <= kFewSquads) {
        last = std::copy(listed.ConstBegin(), listed.ConstEnd(), few);
    } else {
        many.assign(listed.ConstBegin(), listed.ConstEnd());
        first = many.data();
        last = first + many.size();
    }
    for (Entity** it = first; it != last; ++it) {
        Entity* squad = *it;
        const ISquad* part = SquadPartOf(squad);
        const IScuttle* scuttle = squad != nullptr ? squad->GetIScuttlePtr() : nullptr;
        if (part == nullptr || part->IsFull() || (scuttle != nullptr && scuttle->IsScuttled())) continue;
        BuildFightersOfSquad(squad, cost, elapsedSeconds);
    }
}

void ISquadOwner::BuildFightersOfSquad(Entity* squad, float cost, float elapsedSeconds) {
    ISquad* part = SquadPartOf(squad);
    const ISquadDefinition* squadDef = part->GetSquadDefinition();
    if (squadDef == nullptr) return;
    if (part->fighterConstructionPerc == 0.0f && cost > 0.0f) {
        IAntiMatterPool* pool = owner != nullptr ? owner->GetIAntiMatterPoolPtr() : nullptr;
        const int maxFighters = part->GetMaxNumFighters();
        if (pool == nullptr || !pool->HasAntiMatterCapacity() || maxFighters <= 0) return;
        const float share = cost / static_cast<float>(maxFighters);
        if (share > pool->GetAntiMatter()) return;
        pool->RemoveAntiMatter(share);
    }
    float rate = 1.0f;
    const IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr;
    if (damage != nullptr && damage->WasRecentlyDamaged()) {
        const float p = GetDamageData().InCombatFighterBuildRatePenalty;
        rate = p >= 0.0f ? 1.0f + p : 1.0f / (1.0f - p);
    }
    // A construction time of 0 or less builds the fighter in one step.
    float step = squadDef->fighterConstructionTime > 0.0f
                     ? elapsedSeconds / squadDef->fighterConstructionTime * rate * GetFighterBuildRateScalar()
                     : 1.0f;
    if (GetInstantBuildTimesToggle().value || HasBool(owner, BuffEntityBoolModifierType::InstantBuildFighters)) {
        step = 1.0f;
    }
    part->fighterConstructionPerc += step;
    if (part->fighterConstructionPerc >= 1.0f) {
        part->fighterConstructionPerc = 0.0f;
        if (Entity* fighter = CreateFighterFor(squad, squadDef->fighterEntityDef)) {
            part->AddStatCount(IStats::StatType::NumFightersBuilt);
            (void)fighter;
        }
    }
}

Entity* ISquadOwner::CreateFighterFor(Entity* squad, const EntityDefName& fighterName) {
    Galaxy* galaxy = squad != nullptr ? squad->GetGalaxy() : nullptr;
    ISquad* part = SquadPartOf(squad);
    if (galaxy == nullptr || part == nullptr || fighterName.GetName()[0] == 0) return nullptr;
    Entity* fighter = galaxy->CreateEntity(fighterName);
    if (fighter == nullptr) return nullptr;
    if (fighter->GetIFighterPtr() == nullptr) {
        galaxy->ReleaseEntity(fighter);
        return nullptr;
    }
    part->AddFighter(fighter);
    return fighter;
}

void ISquadOwner::SetSquadsPlayerOwner() {
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    for (Entity* squad : squads) {
        if (IPlayerOwned* owned = squad != nullptr ? squad->GetIPlayerOwnedPtr() : nullptr) {
            owned->SetPlayerOwner(index, IPlayerOwned::kReasonOrdinary, true);
        }
    }
}

// --- Launch and dock ------------------------------------------------------------------------

bool ISquadOwner::CanLaunchSquads(bool showMessage) const {
    if (HasBool(owner, BuffEntityBoolModifierType::DisableFighterLaunch)) {
        if (showMessage) {
            PostGameEvent(u"LaunchSquadsDisabledByDebuff", u"IDS_GAMEMESSAGE_LAUNCHSQUADSDISABLEDBYDEBUFF");
        }
        return false;
    }
    return true;
}

void ISquadOwner::LaunchAutoDockedSquads() {
    for (Entity* squad : squads) {
        if (FirstOrderType(squad) == OrderType::AUTODOCK) GiveOrder(squad, OrderType::LAUNCH);
    }
}

void ISquadOwner::LaunchIdleDockedSquads() {
    for (Entity* squad : squads) {
        const ISquad* part = SquadPartOf(squad);
        if (part == nullptr || part->fighters.IsEmpty() || part->GetFirstUndockedFighter() != nullptr) continue;
        if (FirstOrderType(squad) == OrderType::NONE) GiveOrder(squad, OrderType::LAUNCH);
    }
}

bool ISquadOwner::UpdateSquadDocking() {
    bool result = false;
    const IMove* move = owner != nullptr ? owner->GetIMovePtr() : nullptr;
    const IMove::MoveSegment* current = move != nullptr ? move->GetCurrentMoveSegment() : nullptr;
    if (current != nullptr && (current->m_exitGravityWell || current->m_rotateToCharge || current->m_hyperspaceToPosition)) {
        result = true;
        const IShipPhysics* physics = owner->GetIShipPhysicsPtr();
        const IHyperspace* hyperspace = owner->GetIHyperspacePtr();
        const ISpatial* spatial = owner->GetISpatialPtr();
        const float travel = physics != nullptr ? physics->GetEstimatedTravelTime(current->GetDestinationPosition(false)) : 0.0f;
        const float t = travel - (hyperspace != nullptr ? hyperspace->GetChargeUpTime() : 0.0f);
        for (Entity* squad : squads) {
            const int first = FirstOrderType(squad);
            if (first == OrderType::DOCK || first == OrderType::AUTODOCK) continue;
            const ISquad* part = SquadPartOf(squad);
            const Entity* lead = part != nullptr ? part->GetFirstFighter() : nullptr;
            const IShipPhysics* leadPhysics = lead != nullptr ? lead->GetIShipPhysicsPtr() : nullptr;
            if (leadPhysics == nullptr || spatial == nullptr) continue;
            if (leadPhysics->GetEstimatedTravelTime(spatial->basis.Pos) >= t) GiveOrder(squad, OrderType::AUTODOCK);
        }
    }
    if (CanLaunchSquads(false)) return result;
    for (Entity* squad : squads) {
        const int first = FirstOrderType(squad);
        if (first != OrderType::DOCK && first != OrderType::AUTODOCK) GiveOrder(squad, OrderType::AUTODOCK);
    }
    return true;
}

void ISquadOwner::SpawnIllusionFighters(int n, float lifetime) {
    if (squads.IsEmpty()) {
        const bool allowed =
            GetCanAddSquadRequest(1, false, UISimulationContext::Simulation) == CanAddSquadRequest::CanAdd;
        ZV_ASSERT_MSG(allowed, u"GetCanAddSquadRequest(1, false, UISimulationContext::Simulation) == "
                               u"CanAddSquadRequest::CanAdd");
        if (!allowed) return;
        AddSquadRequest(1);
        if (CreateSquad(1) == nullptr) return;
    }
    const int count = squads.Size();
    const int per = n / count;
    int rest = n - per * count;
    const float expiry = Now() + lifetime;
    const std::vector<Entity*> copy(squads.ConstBegin(), squads.ConstEnd());
    for (Entity* squad : copy) {
        int k = per;
        if (rest > 0) {
            ++k;
            --rest;
        }
        const ISquad* part = SquadPartOf(squad);
        const ISquadDefinition* squadDef = part != nullptr ? part->GetSquadDefinition() : nullptr;
        if (squadDef == nullptr) continue;
        for (int f = 0; f < k; ++f) {
            Entity* fighter = CreateFighterFor(squad, squadDef->fighterIllusionEntityDef);
            IFighter* fighterPart = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
            if (fighterPart == nullptr) break;
            fighterPart->isIllusion = true;
            fighterPart->illusionExpiryTime = expiry;
        }
    }
}

// --- Hangar points --------------------------------------------------------------------------

namespace {

const Mesh* LoadedMeshOf(const Entity* entity) {
    const IMesh* part = entity != nullptr ? entity->GetIMeshPtr() : nullptr;
    const Mesh* mesh = part != nullptr ? part->GetMesh() : nullptr;
    return mesh != nullptr && mesh->GetData().IsLoaded() ? mesh : nullptr;
}

}  // namespace

void ISquadOwner::SetupMeshData(SquadOwnerMeshDefData* record) {
    ZV_ASSERT_MSG(meshData == nullptr, u"iSquadOwnerMeshDefData == NULL");
    if (meshData != nullptr || record == nullptr) return;
    const Mesh* mesh = LoadedMeshOf(owner);
    if (mesh == nullptr) return;
    meshData = record;
    if (record->setupReferenceCount == 0) CollectHangarPoints(*mesh, *record);
    record->setupReferenceCount += 1;
}

void ISquadOwner::ReleaseMeshData() {
    if (meshData == nullptr) return;
    meshData->setupReferenceCount -= 1;
    ZV_ASSERT_MSG(meshData->setupReferenceCount >= 0, u"iSquadOwnerMeshDefData->setupReferenceCount >= 0");
    if (meshData->setupReferenceCount <= 0) {
        meshData->setupReferenceCount = 0;
        meshData->hangarPointIndices.Clear();
    }
    meshData = nullptr;
}

int ISquadOwner::GetHangarPointCount() const { return meshData != nullptr ? meshData->hangarPointIndices.Size() : 0; }

bool ISquadOwner::GetHangarPoint(int index, HangarPoint& out) const {
    const bool held = meshData != nullptr && meshData->setupReferenceCount > 0;
    ZV_ASSERT_MSG(held, u"iSquadOwnerMeshDefData != NULL && (iSquadOwnerMeshDefData->setupReferenceCount > 0)");
    if (!held) return false;
    const bool inside = index >= 0 && index < meshData->hangarPointIndices.Size();
    ZV_ASSERT_MSG(inside, u"index < iSquadOwnerMeshDefData->hangarPointIndices.Size()");
    const Mesh* mesh = LoadedMeshOf(owner);
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != NULL && mesh->GetData().isLoaded");
    if (!inside || mesh == nullptr) return false;
    const auto& points = mesh->GetData().GetPoints();
    const int pointIndex = meshData->hangarPointIndices[index];
    if (pointIndex < 0 || pointIndex >= points.Size()) return false;
    out.position = points[pointIndex].Position;
    out.orientation = points[pointIndex].Orientation;
    return true;
}

// --- Record ---------------------------------------------------------------------------------

void ISquadOwner::ReadContents(Archive& archive) {
    squads.Clear();
    ArchivableEntityPtrList<List<Entity*>>(u"numSquads", &squads).ReadContents(archive);
    int count = -1;
    archive.ReadInt(u"numSquadTypes", count);
    if (count != kNumSquadTypes) ZV_ASSERT_MSG(false, u"elementCount == data->Size()");
    // Entries beyond the fourth are read in step and dropped.
    for (int i = 0; i < count && !archive.HasFailed(); ++i) {
        if (i < kNumSquadTypes) {
            archive.ReadObject(u"squadTypeInfo", squadTypeInfos[i]);
        } else {
            // Read into a scratch record whose references are forgotten with it.
            const UIDMap::Mark mark = EntityArchive::GetMark();
            SquadTypeInfo surplus;
            archive.ReadObject(u"squadTypeInfo", surplus);
            EntityArchive::DropSince(mark);
        }
    }
    const int version = g_SaveGameVersion;
    if (version == -1 || version >= kAutoSquadBuildSaveVersion) {
        archive.ReadBool(u"autoSquadBuildEnabled", autoSquadBuildEnabled);
    }
}

void ISquadOwner::WriteContents(Archive& archive) const {
    const List<Entity*>& list = squads;
    ArchivableEntityPtrList<List<Entity*>>(u"numSquads", &list).WriteContents(archive);
    archive.WriteInt(u"numSquadTypes", kNumSquadTypes);
    for (int i = 0; i < kNumSquadTypes; ++i) {
        archive.WriteObject(u"squadTypeInfo", const_cast<SquadTypeInfo&>(squadTypeInfos[i]));
    }
    archive.WriteBool(u"autoSquadBuildEnabled", autoSquadBuildEnabled);
}

uint32_t ISquadOwner::GetCheckSum() const {
    uint32_t sum = static_cast<uint32_t>(squads.Size());
    for (int i = 0; i < kNumSquadTypes; ++i) {
        sum += static_cast<uint32_t>(squadTypeInfos[i].numRequested) + static_cast<uint32_t>(squadTypeInfos[i].squads.Size());
    }
    if (autoSquadBuildEnabled) sum += 1u;
    return sum;
}

void ISquadOwner::CheckReferencesAfterLoad() {
    auto prune = [](List<Entity*>& list) {
        for (auto it = list.Begin(); it != list.End();) {
            if (*it != nullptr && (*it)->GetISquadPtr() != nullptr) {
                ++it;
                continue;
            }
            ZV_ASSERT_MSG(false, u"squad->GetISquadPtr() != NULL");
            it = list.Erase(it);
        }
    };
    prune(squads);
    for (int i = 0; i < kNumSquadTypes; ++i) prune(squadTypeInfos[i].squads);
}

bool CanHaveFightersEntity(const Entity* entity) {
    const ISquadOwner* squadOwner = entity != nullptr ? entity->GetISquadOwnerPtr() : nullptr;
    return squadOwner != nullptr && squadOwner->CanHaveSquads();
}

bool IsSquadOwnerEnabled(const Entity* entity) { return CanHaveFightersEntity(entity); }

}  // namespace Zorv
