/*
 * Carries out the missions for defending the flagship, exploring, fostering relationships and
 * raiding, and holds the entity base they share. The base saves, sums and releases the common
 * mission part and leaves the rest to the Kind functions of each type. UpdateMission compares the
 * roster and the target with the world in each step and pushes an order only where a ship is not
 * yet doing what is wanted. Exploring and fostering fill an empty roster themselves, while a raid
 * finishes when its roster is empty. Raids move through MoveShipsToTarget, which relies on
 * MoveShipToTarget for the single ship.
 */
#include "game/entity/types/orders/missions.h"

#include <limits>

#include "engine/core/core.h"
#include "engine/file/file.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/core/game_event_id.h"
#include "game/core/hud_chat_window.h"
#include "game/core/game_event_sink.h"
#include "game/player/game_event_system.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_music.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Index -1 means the mission has no owner, and the owner is then not looked up at all.
IPlayer* OwnerPlayer(const IMission& mission) {
    if (mission.playerOwnerIndex == -1) return nullptr;
    Entity* player = mission.GetPlayerOwner();
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The mission owner's view of an orbit body, or null.
const PlayerOrbitBodyInfo* OwnersView(const IMission& mission, const Entity* orbitBody) {
    // What a mission knows about a well comes from this view, so fleets and damage are what the
    // owner last detected there, not what is really present.
    if (orbitBody == nullptr || mission.playerOwnerIndex == -1) return nullptr;
    const IOrbitBody* body = orbitBody->GetIOrbitBodyPtr();
    const Entity* player = mission.GetPlayerOwner();
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

// A ship without an order part is passed over silently. The target may be null, as it is for
// EXPLORE.
void PushOrder(Entity* ship, int orderType, Entity* target) {
    IOrder* order = ship != nullptr ? ship->GetIOrderPtr() : nullptr;
    if (order == nullptr) return;
    IOrder::OrderSegment segment;
    segment.m_owner = ship;
    segment.m_order = orderType;
    segment.m_target = target;
    order->PushNewOrder(segment, true, 0);
}

// A cargo type of -1 does not count as working, so such a ship is no prey for raiders.
bool IsWorkingCargoShip(const Entity* entity) {
    const ICargoShip* cargo = entity != nullptr ? entity->GetICargoShipPtr() : nullptr;
    return cargo != nullptr && cargo->cargoType != -1;
}

}  // namespace

// Gives null for a null ship or one without a parent of this kind, so the callers can compare the
// result with a well directly.
Entity* GetShipGravityWell(const Entity* ship) {
    const IChild* child = ship != nullptr ? ship->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

// Safe to repeat in every step: it does nothing during a jump, clears orders that would lead a
// ship out of the target's well, and pushes a move order only if the last order does not already
// aim at the target.
void MoveShipToTarget(Entity* ship, Entity* target) {
    if (ship == nullptr || target == nullptr) return;
    // This comes before any change, so a ship in another hyperspace state keeps its orders and its
    // formation setting.
    if (IHyperspace::GetState(ship) != 0) return;
    if (IFormationMember* member = ship->GetIFormationMemberPtr()) member->moveWithFormation = false;
    // The ship no longer moves with its formation: the action grid shows that setting.
    SetupActionGridSlots();
    IOrder* order = ship->GetIOrderPtr();
    const Entity* well = GetShipGravityWell(ship);
    const Entity* lastTarget = order != nullptr ? order->GetLastOrderTarget() : nullptr;
    if (well == target) {
        // An order aimed at something inside this well, such as an attack, is kept. An order whose
        // target lies in another well is cleared, or the ship would leave again.
        if (order != nullptr && lastTarget != nullptr && GetShipGravityWell(lastTarget) != well) order->ClearOrders(0, false);
        return;
    }
    // Whether the ship may go: always for the pirates; otherwise a ship slowed in its jump
    // or facing an enemy starbase stays. (Where only one of the two holds, the ship is held
    // back too: a rule of ours, since what decided it before was an unrelated byte.)
    bool move = true;
    const Entity* ownerEntity = GetPlayerOwner(ship);
    const IPlayer* owner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    if (owner == nullptr || owner->GetNPCType() != 0) {
        const IBuffContainer* buffs = ship->GetIBuffContainerPtr();
        // The rate is a scalar with 1 as normal: 0.8 counts as slowed, 1.0 does not, and a ship
        // without buffs is never slowed.
        const bool slowed = buffs != nullptr && buffs->GetFloatModifierScalar(BuffEntityModifierType::HyperspaceChargeUpRate) < 1.0f;
        bool starBase = false;
        if (well != nullptr && ownerEntity != nullptr) {
            const IOrbitBody* body = well->GetIOrbitBodyPtr();
            const PlayerOrbitBodyInfo* view = body != nullptr ? body->GetPlayerOrbitBodyInfo(ownerEntity) : nullptr;
            // The test uses the owner's last detected view of the well, so a starbase the owner
            // has not detected does not hold the ship.
            starBase = view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::StarBase] > 0.0f;
        }
        move = !slowed && !starBase;
    }
    if (order == nullptr) return;
    // The order is already given. Pushing it again in each step would replace it over and over, so
    // it is only taken back if the ship may no longer go.
    if (lastTarget == target) {
        if (!move) order->ClearOrders(0, false);
        return;
    }
    const IMove* mover = ship->GetIMovePtr();
    // The tolerance is the ship's own arrival distance for this target, or 0 without a move part.
    if (move) order->PushMoveToleranceOrder(target, true, 0, false, mover != nullptr ? mover->GetArrivalDistance(target) : 0.0f);
}

// Without a formation, ships are taken out of the one they have before they are sent off one by
// one. With one, FormUpShips must run first, because both loops sort the ships by the leader it
// leaves them with.
void MoveShipsToTarget(const Galaxy::EntityList& ships, Entity* target, bool inFormation) {
    if (!inFormation) {
        for (Entity* ship : ships) {
            if (IFormationMember* member = ship->GetIFormationMemberPtr()) member->SetFormation(nullptr);
            MoveShipToTarget(ship, target);
        }
        return;
    }
    FormUpShips(ships);
    for (Entity* ship : ships) {
        const IFormationMember* member = ship->GetIFormationMemberPtr();
        if (member != nullptr && member->GetFormationLeader() == ship) MoveShipToTarget(ship, target);
    }
    // Followers get their orders after the leaders. A member whose leader is null also differs
    // from itself and is handled here.
    for (Entity* ship : ships) {
        const IFormationMember* member = ship->GetIFormationMemberPtr();
        if (member != nullptr && member->GetFormationLeader() != ship) MoveShipToTarget(ship, target);
    }
}

// ---- The shared entity ----

MissionEntity::MissionEntity(const MissionDef* def) : Entity(def), IMission(this, def != nullptr ? &def->mission : nullptr) {}

MissionEntity::~MissionEntity() = default;

// The shared part comes first and the type's own part second; Write keeps the same order, and the
// two must change together.
void MissionEntity::Read(Archive& archive) {
    IMission::ReadContents(archive);
    ReadKind(archive);
}

void MissionEntity::Write(Archive& archive) {
    IMission::WriteContents(archive);
    WriteKind(archive);
}

// A field added to a type's own state has to enter its GetKindCheckSum, or a difference in it will
// not show in the sum.
uint32_t MissionEntity::ComputeCheckSum() const { return IMission::GetCheckSum() + GetKindCheckSum(); }

void MissionEntity::PrintCheckSum(File* file) const {
    File::WriteText(file, GetCheckSumFormat(), static_cast<int>(ComputeCheckSum()));
}

// The order matters: the owner is found through playerOwnerIndex, so the mission must leave the
// owner's list before that index is set to -1.
void MissionEntity::OnReleased() {
    ClearRoster();
    if (IPlayer* player = OwnerPlayer(*this)) player->GetMissionManagement().GetMissions().RemoveIfPresent(this);
    playerOwnerIndex = -1;
    sourcePlayerIndex = -1;
    priority = -1.0f;
    target = nullptr;
}

// ---- Defend the flagship ----

Mission_DefendFlagship::Mission_DefendFlagship(const Mission_DefendFlagshipDef* def) : MissionEntity(def) {}

void Mission_DefendFlagship::ReadKind(Archive& archive) { ArchivableEntityPtr(u"flagship", &flagship).ReadContents(archive); }

void Mission_DefendFlagship::WriteKind(Archive& archive) {
    const Entity* const ship = flagship;
    ArchivableEntityPtr(u"flagship", &ship).WriteContents(archive);
}

// Adds the flagship's entity ID, or 0 while no flagship has been found.
uint32_t Mission_DefendFlagship::GetKindCheckSum() const {
    return flagship != nullptr ? static_cast<uint32_t>(flagship->GetEntityID()) : 0u;
}

// Scores the owner's planets by detected allied damage minus enemy damage. A planet with 50
// against 20 scores 30 and beats an empty one with 0. Gives null if the owner holds no planet it
// has a view of.
Entity* Mission_DefendFlagship::FindSafestOwnedPlanet() const {
    const Galaxy* galaxy = GetGalaxy();
    if (galaxy == nullptr) return nullptr;
    Entity* best = nullptr;
    // The lowest finite float lets a planet with a negative score be chosen when there is nothing
    // better.
    float bestScore = -std::numeric_limits<float>::max();
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (::Zorv::GetPlayerOwnerIndex(planet) != playerOwnerIndex) continue;
        const PlayerOrbitBodyInfo* view = OwnersView(*this, planet);
        if (view == nullptr) continue;
        const float score =
            view->lastDetectedFleetInfoOfAlliedEntities.GetTotalDps() - view->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps();
        // With equal scores the later planet in the galaxy's list wins.
        if (score >= bestScore) {
            bestScore = score;
            best = planet;
        }
    }
    return best;
}

void Mission_DefendFlagship::UpdateMission(float) {
    IPlayer* owner = OwnerPlayer(*this);
    if (owner != nullptr && owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
        Finish();
        return;
    }
    // The flagship is fetched in one step and first used in the next. If the owner has none yet,
    // the field stays null and the search repeats.
    if (flagship == nullptr) {
        flagship = owner != nullptr ? owner->GetEntities().m_pFlagship : nullptr;
        return;
    }
    const int hyperspaceState = IHyperspace::GetState(flagship);
    // States other than 0 and 1 leave the flagship alone for this step.
    if (hyperspaceState != 0 && hyperspaceState != 1) return;
    Entity* well = GetShipGravityWell(flagship);
    const PlayerOrbitBodyInfo* view = OwnersView(*this, well);
    if (view == nullptr) return;
    // Equal damage counts as holding out: at 40 against 40 the flagship stays, at 41 against 40
    // the step goes on.
    if (view->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps() <= view->lastDetectedFleetInfoOfAlliedEntities.GetTotalDps()) {
        return;
    }
    IOrder* order = flagship->GetIOrderPtr();
    const IOrder::OrderSegment* first = order != nullptr ? order->GetFirstOrderSegment() : nullptr;
    const Entity* firstTarget = first != nullptr ? first->m_target : nullptr;
    if (firstTarget == nullptr || firstTarget->GetIChildPtr() == nullptr || GetShipGravityWell(firstTarget) == well) return;
    if (Entity* planet = FindSafestOwnedPlanet()) order->PushRetreatOrder(planet);
}

// ---- Explore ----

Mission_Explore::Mission_Explore(const Mission_ExploreDef* def) : MissionEntity(def) {}

// Takes the first suitable ship in list order, not the nearest. The owner's flagship is left out
// even if its role fits.
Entity* Mission_Explore::FindAvailableFrigateWithRole(const PlayerEntities::EntityList& ships, int role) const {
    const IPlayer* owner = OwnerPlayer(*this);
    const Entity* flagshipOfOwner = owner != nullptr ? owner->GetEntities().m_pFlagship : nullptr;
    for (Entity* ship : ships) {
        if (!IsFrigateWithRole(ship, role) || !IShipPhysics::CanEntityMove(ship) || ship == flagshipOfOwner) continue;
        if (IsShipAvailable(ship, false, false, false, false)) return ship;
    }
    return nullptr;
}

// A scout is preferred, then an AntiFighter frigate, then a Light one. The mission's priority
// follows from the choice: 15 with a scout, 1 with a substitute. If none is free, the priority
// stays as it was and the next step searches again.
void Mission_Explore::FindExplorer() {
    IPlayer* owner = OwnerPlayer(*this);
    if (owner == nullptr) return;
    const PlayerEntities::EntityList& frigates = owner->GetEntities().ownedFrigates;
    Entity* ship = FindAvailableFrigateWithRole(frigates, FrigateRoleType::Scout);
    if (ship != nullptr) {
        priority = 15.0f;
    } else {
        ship = FindAvailableFrigateWithRole(frigates, FrigateRoleType::AntiFighter);
        if (ship == nullptr) ship = FindAvailableFrigateWithRole(frigates, FrigateRoleType::Light);
        if (ship == nullptr) return;
        priority = 1.0f;
    }
    AssignToRoster(ship);
}

void Mission_Explore::UpdateMission(float) {
    ZV_ASSERT_MSG(target == nullptr, u"IMission::GetTarget() == NULL");
    if (roster.IsEmpty()) FindExplorer();
    for (Entity* ship : roster) {
        const IOrder* order = ship->GetIOrderPtr();
        const bool exploring = order != nullptr && order->HasCurrentOrder() && order->GetCurrentOrderType() == OrderType::EXPLORE;
        // A ship that lost its explore order gets a new one, but not during a jump: the hyperspace
        // state must be 0.
        if (!exploring && IHyperspace::GetState(ship) == 0) PushOrder(ship, OrderType::EXPLORE, nullptr);
    }
}

// Orders are cleared while the ships are still in the roster; after ClearRoster they could not be
// found here, and they would go on exploring without a mission.
void Mission_Explore::OnMissionFinish() {
    for (Entity* ship : roster) {
        if (IOrder* order = ship->GetIOrderPtr()) order->ClearOrders(0, true);
    }
    ClearRoster();
}

// ---- Foster relationships ----

Mission_FosterRelationships::Mission_FosterRelationships(const Mission_FosterRelationshipsDef* def) : MissionEntity(def) {}

// Picks the nearest available envoy among those whose move check to the target returns 0. A ship
// that cannot get there is dropped before its distance is measured, so it cannot hide a farther
// one that can.
void Mission_FosterRelationships::FindShip() {
    IPlayer* owner = OwnerPlayer(*this);
    if (owner == nullptr) return;
    Entity* best = nullptr;
    float bestDistance = 0.0f;
    for (Entity* ship : owner->GetEntities().ownedFrigates) {
        if (!IsFrigateWithRole(ship, FrigateRoleType::Envoy) || !IsShipAvailable(ship, false, false, false, false)) continue;
        const IMove* mover = ship->GetIMovePtr();
        if (mover == nullptr || mover->CheckMoveToTarget(target, false, true) != 0) continue;
        const float distance = GetDistanceBetweenEntities(target, ship, true);
        // The null test lets the first candidate in whatever its distance. With equal distances
        // the earlier ship stays.
        if (best == nullptr || distance < bestDistance) {
            best = ship;
            bestDistance = distance;
        }
    }
    if (best != nullptr) AssignToRoster(best);
    ZV_ASSERT_MSG(roster.Size() <= 1, u"GetRoster().Size() <= 1");
}

void Mission_FosterRelationships::UpdateMission(float) {
    // The envoy gets its move order once, in the step that finds it. While the roster holds a
    // ship, later steps do nothing.
    if (!roster.IsEmpty()) return;
    FindShip();
    if (roster.IsEmpty()) return;
    Entity* ship = *roster.Begin();
    IOrder* order = ship->GetIOrderPtr();
    const IMove* mover = ship->GetIMovePtr();
    if (order != nullptr) order->PushMoveToleranceOrder(target, true, 0, false, mover != nullptr ? mover->GetArrivalDistance(target) : 0.0f);
}

// ---- Raid ----

Mission_Raid::Mission_Raid(const Mission_RaidDef* def) : MissionEntity(def) {}

// A state outside the three named ones, such as Invalid after the mission has finished, asserts
// and gives null.
const Char* Mission_Raid::GetStateName() const {
    switch (state) {
        case State::MoveToTarget:
            return u"MoveToTarget";
        case State::Attack:
            return u"Attack";
        case State::ReturnToBase:
            return u"ReturnToBase";
        default:
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
    }
}

// The raid part is read before the state, in the order in which WriteKind puts them.
void Mission_Raid::ReadKind(Archive& archive) {
    IMissionRaid::ReadContents(archive);
    int read = -1;
    archive.ReadInt(u"state", read);
    state = read;
}

void Mission_Raid::WriteKind(Archive& archive) {
    IMissionRaid::WriteContents(archive);
    archive.WriteInt(u"state", state);
}

uint32_t Mission_Raid::GetKindCheckSum() const { return IMissionRaid::GetCheckSum() + static_cast<uint32_t>(state); }

// Remembers who owned the target at the start. Both the retargeting and the end of the attack
// compare against this index, so a later change of owner can be recognized.
void Mission_Raid::OnMissionStart() {
    state = State::MoveToTarget;
    const IPlayerOwned* owned = target != nullptr ? target->GetIPlayerOwnedPtr() : nullptr;
    targetPlayerIndex = owned != nullptr ? owned->GetPlayerIndex() : -1;
}

void Mission_Raid::OnMissionFinish() {
    ClearRoster();
    state = State::Invalid;
}

// While under way, a ship may pass a planet of the same victim that is worth more than the planned
// one. The first such well, in roster order, becomes the target for the whole raid.
void Mission_Raid::RetargetToRichPlanet() {
    const Galaxy* galaxy = GetGalaxy();
    const int threshold = galaxy != nullptr ? galaxy->m_pirateRaidSystem.GetDef().juicyPlanetModuleThreshold : 0;
    for (Entity* ship : roster) {
        Entity* well = GetShipGravityWell(ship);
        if (well == nullptr || well == target) continue;
        const IPlayerOwned* owned = well->GetIPlayerOwnedPtr();
        const IPlanet* planet = well->GetIPlanetPtr();
        if (owned == nullptr || owned->GetPlayerIndex() != targetPlayerIndex || planet == nullptr || planet->modules == nullptr) continue;
        int count = 0;
        for (const Entity* module : planet->modules->allModules) {
            const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
            const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            if (def == nullptr) continue;
            // Modules of other slot types are not counted. With a threshold of 3, a list of
            // Civilian, other, Tactical, Civilian reaches it at the fourth module.
            if (def->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Civilian ||
                def->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Tactical) {
                ++count;
            }
            if (count >= threshold) {
                target = well;
                return;
            }
        }
    }
}

// Does something only when the raided target belongs to the active player: the raid's owner sends
// a taunt and the raiders' music starts.
void Mission_Raid::AnnounceRaid(const Entity* ship) {
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    const int local = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (local == -1 || IPlayerOwned::GetEntityPlayerOwnerIndex(target) != local) return;
    const Entity* localEntity = players->GetPlayer(local);
    const IPlayer* localPlayer = localEntity != nullptr ? localEntity->GetIPlayerPtr() : nullptr;
    const Entity* pirates = players->GetNPCPlayer(NPCType::PirateRaider);
    const IPlayer* piratePart = pirates != nullptr ? pirates->GetIPlayerPtr() : nullptr;
    // A player offering the pirates peace is spared the threat.
    if (localPlayer == nullptr ||
        (piratePart != nullptr && localPlayer->GetAlliance().HasOfferedAlliance(piratePart->GetIndex(), AllianceType::PeaceTreaty))) {
        return;
    }
    Entity* owner = playerOwnerIndex != -1 ? players->GetPlayer(playerOwnerIndex) : nullptr;
    if (IPlayer* part = owner != nullptr ? owner->GetIPlayerPtr() : nullptr) {
        part->GetDiplomacyAI().TrySendTaunt(TauntType::PirateRaidStart, nullptr);
    }
    PlayRaiderMusicTheme(players, IPlayerOwned::GetEntityPlayerOwnerIndex(ship));
}

// Handles ships already in the target's well: they leave their fleet, the first arrival turns the
// state to Attack, and raiders are set on cargo ships.
void Mission_Raid::EngageAtTarget(const Galaxy::EntityList& cargoShips) {
    const PlayerOrbitBodyInfo* view = OwnersView(*this, target);
    const bool armed = target != nullptr && view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps();
    for (Entity* ship : roster) {
        if (GetShipGravityWell(ship) != target) continue;
        if (IFleetMember* member = ship->GetIFleetMemberPtr()) member->SetFleet(nullptr);
        // The state changes before the announcement, so further ships arriving do not announce the
        // raid again. ReturnToBase is excluded because the target is then the raiders' own way
        // home, not a victim.
        if (state != State::Attack && state != State::ReturnToBase) {
            state = State::Attack;
            AnnounceRaid(ship);
        }
        // Raiders are sent after cargo ships only while the owner sees no enemy damage at the
        // target; with armed enemies there they get no such order.
        if (cargoShips.IsEmpty() || !IsFrigateWithRole(ship, FrigateRoleType::Raider) || armed) continue;
        const IAttacker* attacker = ship->GetIAttackerPtr();
        const Entity* current = attacker != nullptr ? attacker->GetCurrentTarget() : nullptr;
        // A raider already attacking a cargo ship keeps it. Without this test it would draw a new
        // random victim in each step.
        if (IsWorkingCargoShip(current)) continue;
        const int index = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomIndex(cargoShips.Size()) : 0;
        PushOrder(ship, OrderType::ATTACK, *cargoShips.GetIteratorAt(index));
    }
}

// The switch settles the state and the target first; moving, hunting cargo ships and bombing then
// work on whatever target it leaves. The change to Attack is made not in the switch but in
// EngageAtTarget, once a ship has arrived.
void Mission_Raid::UpdateMission(float) {
    if (roster.IsEmpty() || target == nullptr) {
        Finish();
        return;
    }
    switch (state) {
        case State::MoveToTarget:
            // A quest raid keeps the planet it was sent to; other raids may pick a richer one on
            // the way.
            if (!isPirateQuest) RetargetToRichPlanet();
            break;
        case State::Attack: {
            const PlayerOrbitBodyInfo* view = OwnersView(*this, target);
            if (view != nullptr && !view->attackableEnemyChildren.IsEmpty()) break;
            bool hasSiege = false;
            for (const Entity* ship : roster) hasSiege = hasSiege || IsSiegeFrigate(ship);
            // With nothing left to attack, the raid goes on only if the planet still belongs to
            // the original victim and a siege frigate is left to bomb it. If the last siege
            // frigate is lost, or the planet changes hands, the ships turn home.
            if (::Zorv::GetPlayerOwnerIndex(target) == targetPlayerIndex && hasSiege) break;
            state = State::ReturnToBase;
            Galaxy* galaxy = GetGalaxy();
            // Ends the quest of the player who asked for the raid; the message goes out only if
            // that player is the active one.
            if (isPirateQuest && galaxy != nullptr && galaxy->m_pirateRaidSystem.IsDoingPirateQuest(sourcePlayerIndex)) {
                galaxy->m_pirateRaidSystem.perPlayerQuestInfo[static_cast<size_t>(sourcePlayerIndex)].isDoingPirateQuest = false;
                const PlayerSystem* players = galaxy->GetPlayerSystem();
                if (players != nullptr && players->GetActivePlayerIndex() == sourcePlayerIndex) {
                    if (IGameEventSink* sink = GetGameEventSink()) {
                        // A click on it opens the pirates' tab.
                        sink->AddEventWithAction(GameEventId::PlayerQuestCompleted,
                                                 u"IDS_GAMEMESSAGE_PLAYERPIRATEQUESTCOMPLETED", {},
                                                 GameEventFocusActionType::OpenPirateWindow, -1);
                    }
                }
            }
            // The way home reuses the target field, so the move below already leads there in this
            // step, and the ReturnToBase case can test arrival against the same field.
            target = returnPlanet;
            break;
        }
        case State::ReturnToBase: {
            bool allHome = true;
            // One ship still on its way holds back the removal of the others.
            for (const Entity* ship : roster) allHome = allHome && GetShipGravityWell(ship) == target;
            if (allHome) {
                for (Entity* ship : roster) {
                    if (IDamage* damage = ship->GetIDamagePtr()) damage->Kill(nullptr, true);
                }
                ClearRoster();
            }
            break;
        }
        default:
            break;
    }
    // After the ships are removed at home nothing below has work to do. The next step finds the
    // empty roster and finishes the mission.
    if (roster.IsEmpty()) return;
    MoveShipsToTarget(roster, target);
    Galaxy::EntityList cargoShips;
    // The view is looked up again here because the switch may have changed the target; cargo ships
    // of the old one must not be handed to EngageAtTarget.
    if (const PlayerOrbitBodyInfo* view = OwnersView(*this, target)) {
        for (Entity* child : view->attackableEnemyChildren) {
            if (IsWorkingCargoShip(child)) cargoShips.PushBack(child);
        }
    }
    EngageAtTarget(cargoShips);
    for (Entity* ship : roster) {
        if (GetShipGravityWell(ship) != target || !IsSiegeFrigate(ship)) continue;
        // The bombing part's own test of the target is not there yet: a planet is bombed.
        const IBombPlanet* bomb = ship->GetIBombPlanetPtr();
        if (target->GetIPlanetPtr() != nullptr && bomb->target != target) PushOrder(ship, OrderType::BOMB, target);
    }
}

}  // namespace Zorv
