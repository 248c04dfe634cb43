/*
 * Ties a fighter to its squad and carrier and works out where it sits in the hangar and where it
 * flies on launch. The geometry runs as a chain: the squad gives the carrier, the fighter's entity
 * ID picks a hangar point, and the carrier's orientation turns that point into world space.
 * Docking and the launch offset both build on the resulting basis, so a change to it moves both.
 * Loading takes two steps: ReadFighterContents first, then CheckReferencesAfterLoad once the squad
 * reference is resolved.
 */
#include "game/entity/interfaces/ships/fighter.h"

#include "engine/archive/archive.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "game/core/game_event_focus_target.h"
#include "game/core/user_selection_face.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/ships/hangar_points.h"

namespace Zorv {

IFighter::IFighter(Entity* owner_, const IFighterDefinition* def_) : routines(owner_), owner(owner_), def(def_) {}

// Changing squads takes two calls, null first and then the new squad, because linking asserts that
// no squad is set. The squad's own list of fighters is not touched here.
void IFighter::SetSquad(Entity* newSquad) {
    if (newSquad != nullptr) {
        ZV_ASSERT_MSG(squad == nullptr, u"m_squad == NULL");
        squad = newSquad;
        // The offset is part of the lock-step state: it comes from the simulation stream.
        Vector3 direction{0.0f, 0.0f, 0.0f};
        // The draw is made even when the distance turns out to be 0, so stream 0 advances alike
        // for every link. Making it conditional would shift the numbers that later users of the
        // stream get.
        if (g_Core != nullptr) g_Core->GetRandomStream(0).GetRandomDirection(direction);
        const float distance = def != nullptr ? def->formationOffsetDistance : 0.0f;
        // A direction of (0, 1, 0) and a distance of 50 give (0, 50, 0). Without a core or a
        // definition the offset is zero.
        formationOffset = direction * distance;
    } else {
        ZV_ASSERT_MSG(squad != nullptr, u"m_squad != NULL");
        squad = nullptr;
    }
}

Entity* IFighter::GetSquadOwner() const { return GetSquadCarrier(squad); }

void IFighter::SetIsDocked(bool docked) {
    isDocked = docked;
    // The main camera following a fighter into its hangar goes on to the carrier. (Only the
    // local view changes: nothing of the simulation depends on the camera.)
    if (docked && owner != nullptr) {
        // The view moves only when this very fighter is in focus, and undocking does not bring it
        // back.
        const IGameEventCameraView* camera = GetGameEventCameraView();
        Entity* carrier = GetSquadOwner();
        if (camera != nullptr && carrier != nullptr && camera->GetFocusedEntity() == owner) {
            if (IUserSelectionFace* face = GetUserSelectionFace()) face->FocusCameraOnEntity(0, carrier);
        }
    }
}

void IFighter::DockInHangar() {
    SetIsDocked(true);
    // isDocked is not saved, so this state is what a loaded game has to tell that the fighter was
    // in the hangar.
    routines.Get(FighterRoutines::Dock).fighterState = 1;
    routines.FinishAll();
    if (owner == nullptr) return;
    // At its hangar point, when the carrier's mesh has hangar points (else where it is).
    const Entity* carrier = GetSquadOwner();
    const ISquadOwner* hangars = carrier != nullptr ? const_cast<Entity*>(carrier)->GetISquadOwnerPtr() : nullptr;
    const SquadOwnerMeshDefData* points = hangars != nullptr ? hangars->GetMeshData() : nullptr;
    GalaxyBasis hangar;
    // The order of these tests matters: GetHangarBasis leads to GetHangarPointOf, which asserts
    // the reference count and the point count.
    if (points != nullptr && points->setupReferenceCount > 0 && hangars->GetHangarPointCount() > 0 && GetHangarBasis(hangar)) {
        if (ISpatial* spatial = owner->GetISpatialPtr()) spatial->basis = hangar;
    }
    // Setting the basis does not bring the fighter to rest: move segments, ship physics and rigid
    // body hold motion of their own, so each is cleared where the entity has it.
    if (IMove* mover = owner->GetIMovePtr()) mover->ClearMoveSegments();
    if (IShipPhysics* physics = owner->GetIShipPhysicsPtr()) physics->state.Stop();
    if (IRigidBody* body = owner->GetIRigidBodyPtr()) {
        body->linearVelocity = Vector3();
        // Momentum is stored beside velocity, so both are zeroed; clearing one alone would leave
        // the two disagreeing.
        body->linearMomentum = Vector3();
        body->angularVelocity = Vector3();
        body->angularMomentum = Vector3();
    }
    PreparedTargetWalks::NoteChange(owner);
}

// Picks the point by entity ID, so a fighter keeps its point as long as the count stays the same,
// and fighters may share one. With 5 points, ID 17 uses point 2, as do IDs 2, 7 and 12.
bool IFighter::GetHangarPointOf(const ISquadOwner& hangars, HangarPoint& point) const {
    if (owner == nullptr) return false;
    const SquadOwnerMeshDefData* record = hangars.GetMeshData();
    ZV_ASSERT_MSG(record != nullptr && record->setupReferenceCount > 0,
                  u"iSquadOwnerMeshDefData != NULL && (iSquadOwnerMeshDefData->setupReferenceCount > 0)");
    const int count = hangars.GetHangarPointCount();
    ZV_ASSERT_MSG(count > 0, u"dockPointCount > 0");
    // Keeps the modulo below from dividing by zero when the assertion lets execution go on.
    if (count <= 0) return false;
    const int id = owner->GetEntityID();
    // An entity ID of -1 (an entity outside a galaxy) would give a negative index.
    if (id < 0) return false;
    return hangars.GetHangarPoint(id % count, point);
}

// On false, out is left as it was, so callers must test the result.
bool IFighter::GetHangarBasis(GalaxyBasis& out) const {
    const Entity* carrier = GetSquadOwner();
    const ISquadOwner* hangars = carrier != nullptr ? carrier->GetISquadOwnerPtr() : nullptr;
    if (hangars == nullptr) return false;
    HangarPoint point;
    if (!GetHangarPointOf(*hangars, point)) return false;
    const ISpatial* spatial = carrier->GetISpatialPtr();
    if (spatial == nullptr) return false;
    out.Pos = spatial->basis.Pos;
    // Vectors are rows here, so the point stands left of the carrier's rotation. With an unrotated
    // carrier at (100, 0, 0), a point at (0, 0, 10) lands at (100, 0, 10).
    out.Pos += point.position * spatial->basis.Rot;
    out.Rot = point.orientation * spatial->basis.Rot;
    // Takes out the rounding drift that the product of two float matrices brings in.
    out.Rot.Orthonormalize();
    return true;
}

// Spares the full matrix product and orthonormalization. The formulas must stay in step with
// GetHangarBasis, or the two would no longer agree.
bool IFighter::GetHangarPlace(const ISquadOwner& hangars, const ISpatial& carrierSpatial, GalaxyPosition& position,
                              Vector3& forward) const {
    HangarPoint point;
    if (!GetHangarPointOf(hangars, point)) return false;
    position = carrierSpatial.basis.Pos;
    position += point.position * carrierSpatial.basis.Rot;
    // Row 2 of the orthonormalized orientation: the cross of the product's first two rows
    // (Matrix33::Orthonormalize), each row the point's row times the carrier's orientation.
    const Matrix33& rot = carrierSpatial.basis.Rot;
    forward = Vector3::Cross(point.orientation.GetCross() * rot, point.orientation.GetUp() * rot).Normalize();
    return true;
}

void IFighter::GetLaunchOffset(Vector3& out) const {
    out = Vector3{0.0f, 0.0f, 0.0f};
    GalaxyBasis hangar;
    if (!GetHangarBasis(hangar)) return;
    // The carrier and its spatial part need no null test: GetHangarBasis returned true, which it
    // does only when both exist.
    const Entity* carrier = GetSquadOwner();
    const ISpatial* spatial = carrier->GetISpatialPtr();
    GalaxyPosition launch = hangar.Pos;
    // For a carrier of radius 500 with a hangar point 20 ahead of its centre and facing forward,
    // the launch place is 520 ahead. The formation offset is then added without being rotated.
    launch += hangar.Rot.GetRow(2) * spatial->radius;
    Vector3 formation;
    GetFormationOffset(formation);
    out = spatial->basis.Pos.GetVectorTo(launch) + formation;
}

// The lead is asked of the squad on every call, so a fighter that becomes first answers zero from
// then on, while its stored offset stays unchanged.
void IFighter::GetFormationOffset(Vector3& out) const {
    const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
    if (part != nullptr && part->GetFirstFighter() == owner) {
        out = Vector3{0.0f, 0.0f, 0.0f};
        return;
    }
    out = formationOffset;
}

void IFighter::LeaveSquadAndParent() {
    if (squad != nullptr) {
        if (ISquad* part = squad->GetISquadPtr()) {
            // Removal goes through the squad so that its list is updated too; the link is cleared
            // directly only when the squad entity has no squad part.
            part->RemoveFighter(owner, nullptr);
        } else {
            squad = nullptr;
        }
    }
    if (IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr) child->SetParent(nullptr);
}

// Keys and order must match WriteFighterContents. The squad link is not to be followed until
// references are resolved.
void IFighter::ReadFighterContents(Archive& archive) {
    ArchivableEntityPtr(u"squad", &squad).ReadContents(archive);
    routines.ReadState(archive);
    archive.ReadBool(u"m_noOrderSinceLaunch", m_noOrderSinceLaunch);
    archive.ReadVector3(u"formationOffset", formationOffset);
    archive.ReadBool(u"isIllusion", isIllusion);
    archive.ReadFloat(u"illusionExpiryTime", illusionExpiryTime);
}

void IFighter::WriteFighterContents(Archive& archive) const {
    const Entity* const link = squad;
    ArchivableEntityPtr(u"squad", &link).WriteContents(archive);
    // The const_cast means WriteState has to leave the routines unchanged for this method to keep
    // its const promise.
    const_cast<FighterRoutines&>(routines).WriteState(archive);
    archive.WriteBool(u"m_noOrderSinceLaunch", m_noOrderSinceLaunch);
    archive.WriteVector3(u"formationOffset", formationOffset);
    archive.WriteBool(u"isIllusion", isIllusion);
    archive.WriteFloat(u"illusionExpiryTime", illusionExpiryTime);
}

void IFighter::CheckReferencesAfterLoad() {
    if (squad != nullptr && squad->GetISquadPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"m_squad->GetISquadPtr() != NULL");
        squad = nullptr;
    }
    // Comes last, so that the routines resume with the squad link already checked.
    routines.ResumeAfterLoad(*this);
}

}  // namespace Zorv
