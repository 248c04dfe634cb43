/*
 * Gives an entity its weapons, which are entities of their own, and works out which mesh points
 * each can fire from in four directional banks. CreateWeapons fills the list from the owner's
 * definition and then attaches the mesh layout; the layout is built from the definition and the
 * mesh points, not from the live weapons. A layout can serve several owners and is reference
 * counted, so the first attach builds it and the last release empties it. After a load the list
 * comes from ReadWeaponsRecord, whose slots fill once references resolve, and
 * RebindWeaponDefinitions then pairs slots with definitions by position. Code that changes the
 * list must also drop the cached always-firing weapon and the owner's kind facts.
 */
#include "game/entity/interfaces/combat/weapon_owner.h"

#include <algorithm>
#include <cwchar>

#include "engine/string/string_library.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {
namespace {

bool IsBank(int bank) { return bank >= 0 && bank < IWeaponDefinition::kNumBanks; }

// The bank directions in the mesh's own frame.
const Vector3 kBankDirections[IWeaponDefinition::kNumBanks] = {
    {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};

// Without a time system the clock reads zero, so a weapon created then gets a last fire time of
// minus its cooldown.
float NowSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// The leading digits of the text as a number, as the C library's conversion reads them.
int LeadingInteger(const Char* text) {
    // Text with no digits gives 0 and trailing characters are ignored: "12abc" gives 12, "abc"
    // gives 0.
    int i = 0;
    while (text[i] == u' ' || text[i] == u'\t') ++i;
    bool negative = false;
    // The index steps past either sign, but a plus leaves the number positive.
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    long long value = 0;
    while (text[i] >= u'0' && text[i] <= u'9') {
        // The cap at each digit keeps a long run of digits from overflowing. It sits one above the
        // largest int so that -2147483648 can still be reached; the final clamp brings a positive
        // 2147483648 down to 2147483647.
        value = std::min<long long>(value * 10 + (text[i] - u'0'), 0x7FFFFFFFLL + 1);
        ++i;
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL));
}

}  // namespace

const IWeaponOwnerMeshDefData::PointInfo& IWeaponOwnerMeshDefData::GetDefaultWeaponPointInfo(int bank) {
    // The table is built on the first call and shared from then on, so layouts can keep pointers
    // into it without owning them.
    static PointInfo points[kNumBanks];
    static bool built = false;
    if (!built) {
        for (int b = 0; b < kNumBanks; ++b) {
            const Vector3 forward = kBankDirections[b];
            const Vector3 up(0.0f, 1.0f, 0.0f);
            // Up crossed with forward gives the right-hand row: for the bank facing +Z it is (1,
            // 0, 0), which makes the orientation the identity, and for the one facing +X it is (0,
            // 0, -1).
            points[b].orientation.SetRow(0, Vector3::Cross(up, forward));
            points[b].orientation.SetRow(1, up);
            points[b].orientation.SetRow(2, forward);
        }
        built = true;
    }
    // An index outside the banks falls back to the first entry, which faces +Z.
    return points[IsBank(bank) ? bank : 0];
}

// Row 0 of the orientation points right and row 2 forward, so back and left are their negatives.
// With an identity orientation the results are the same four vectors as in kBankDirections.
Vector3 GetWeaponBankDirection(const Matrix33& orientation, int bank) {
    switch (bank) {
        case WeaponBank::FRONT:
            return orientation.GetRow(2);
        case WeaponBank::BACK:
            return orientation.GetRow(2) * -1.0f;
        case WeaponBank::LEFT:
            return orientation.GetRow(0) * -1.0f;
        case WeaponBank::RIGHT:
            return orientation.GetRow(0);
        default:
            ZV_ASSERT_MSG(false, u"false");
            // A zero vector has cosine 0 with any finite direction, which lies below the outside
            // threshold, so an unknown bank's cone contains nothing.
            return Vector3();
    }
}

namespace {

// The cosines either side of the cone's edge (cos 67.5 degrees is 0.38268) beyond which the
// side is plain without the angle: the angle of any cosine above the first lies a thousandth of
// a radian inside the edge, of any below the second as far outside, and the arc cosine's
// rounding is ten thousand times smaller. Between them the angle decides.
constexpr float kConeCosineSurelyInside = 0.3837f;
constexpr float kConeCosineSurelyOutside = 0.3817f;

}  // namespace

float GetWeaponBankConeCosine(const Vector3& bankDirection, const Vector3& direction) {
    Vector3 unit = direction;
    unit.Normalize();
    return GetWeaponBankConeCosineOfUnit(bankDirection, unit);
}

// Both vectors must have unit length, since the dot product is compared with cosine thresholds as
// it stands. Callers with a direction of arbitrary length go through GetWeaponBankConeCosine,
// which normalizes a copy.
float GetWeaponBankConeCosineOfUnit(const Vector3& bankDirection, const Vector3& unit) {
    const float c = Vector3::Dot(bankDirection, unit);
    // Clamped as the arc cosine's argument is (a NaN counts as straight ahead).
    return (c < -1.0f) ? -1.0f : (c < 1.0f ? c : 1.0f);
}

// Takes a cosine from either function above. Outside the narrow band around the edge the
// comparison alone answers: 0.5 is inside and 0.2 outside without an arc cosine.
bool IsInWeaponBankConeByCosine(float c) {
    if (c > kConeCosineSurelyInside || c < kConeCosineSurelyOutside) {
#ifndef NDEBUG
        // Debug builds check the shortcut against the real angle, so a change to kBankConeAngle
        // without matching thresholds shows up here.
        ZV_ASSERT_MSG((Math::ArcCosClamped(c) <= IWeaponOwner::kBankConeAngle) == (c > kConeCosineSurelyInside),
                      u"the bank cone test by the cosine is the angle's");
#endif
        return c > kConeCosineSurelyInside;
    }
    return Math::ArcCosClamped(c) <= IWeaponOwner::kBankConeAngle;
}

// The angle is written unless the direction is plainly outside. Below the outside threshold the
// caller's variable keeps its old value, while just outside the edge it is written although the
// result is false, so the return value must be checked first.
bool IsInWeaponBankCone(const Vector3& bankDirection, const Vector3& direction, float* angle) {
    const float c = GetWeaponBankConeCosine(bankDirection, direction);
    const bool plainlyOutside = c < kConeCosineSurelyOutside;
    // A plainly inside direction can skip the arc cosine just when no angle is wanted. A cosine of
    // 0.5 with an angle pointer goes on to store about 1.047 radians.
    if (plainlyOutside || (angle == nullptr && c > kConeCosineSurelyInside)) {
#ifndef NDEBUG
        ZV_ASSERT_MSG((Math::ArcCosClamped(c) <= IWeaponOwner::kBankConeAngle) == !plainlyOutside,
                      u"the bank cone test by the cosine is the angle's");
#endif
        return !plainlyOutside;
    }
    const float a = Math::ArcCosClamped(c);
    if (angle != nullptr) *angle = a;
    return a <= IWeaponOwner::kBankConeAngle;
}

IWeaponOwner::IWeaponOwner(Entity* owner, const IWeaponOwnerDefinition* definition)
    : m_owner(owner), m_definition(definition) {}

// The weapons must have been released before this point, through ClearWeapons or
// ReleaseWeaponsAtDestruction. The layout reference is given back here, because other owners may
// still be counted on the same layout.
IWeaponOwner::~IWeaponOwner() {
    ZV_ASSERT_MSG(m_Weapons.empty(), u"m_Weapons.Size() == 0");
    if (m_layout != nullptr) ReleaseWeaponSetup();
}

// Runs once per owner: the flag is set before anything else, even when there is no definition. It
// is saved with the weapon list, so an owner loaded with the flag set does not create a second
// set.
void IWeaponOwner::CreateWeapons(bool inGalaxy) {
    if (m_IsSetup) return;
    m_IsSetup = true;
    if (m_definition == nullptr) return;
    const EntityDefName& name = GetMiscEntityDefNames().weaponDefName;
    Galaxy* galaxy = m_owner != nullptr ? m_owner->GetGalaxy() : nullptr;
    for (size_t w = 0; w < m_definition->weapons.size(); ++w) {
        Entity* entity = nullptr;
        if (inGalaxy && galaxy != nullptr) {
            entity = galaxy->CreateEntity(name);
        } else if (EntitySystem* registry = GetGameEntitySystem()) {
            entity = registry->CreateDummyEntity(registry->GetEntityDefByName(name));
        }
        IWeapon* weapon = entity != nullptr ? entity->GetIWeaponPtr() : nullptr;
        ZV_ASSERT_MSG(weapon != nullptr, u"weapon != NULL");
        if (weapon == nullptr) {
            // An entity made outside the galaxy has no other holder yet, so it is deleted here;
            // one the galaxy created is not deleted directly.
            if (entity != nullptr && !(inGalaxy && galaxy != nullptr)) delete entity;
            continue;
        }
        const IWeaponDefinition& definition = m_definition->weapons[w];
        ZV_ASSERT_MSG(weapon->m_def == nullptr, u"m_def == NULL");
        // The weapon points into the definition's own array, so that array must not be resized or
        // freed while the weapons live.
        weapon->m_def = &definition;
        // The definition may be shared, but the value written is its own position in the array, so
        // owners of the same definition store the same number.
        const_cast<IWeaponDefinition&>(definition).weaponIndex = static_cast<int>(w);
        weapon->randomTimeOffset = 0.0f;
        ZV_ASSERT_MSG(weapon->m_pOwner == nullptr, u"m_pOwner == NULL");
        weapon->m_pOwner = m_owner;
        // One cooldown back, as the weapon has it now: every bank may fire at once.
        const float start = NowSeconds() - weapon->GetCooldownTime();
        // At 10 seconds with a cooldown of 2.5 the banks get 7.5, which makes the elapsed time
        // equal to the cooldown.
        for (IWeapon::BankInfo& bank : weapon->banks) bank.lastFireTime = start;
        ZV_ASSERT_MSG(static_cast<int>(m_Weapons.size()) < IWeaponOwnerDefinition::kMaxWeapons,
                      u"m_CurrentSize < MAX_SIZE");
        m_Weapons.push_back(entity);
    }
    // Whether the owner holds weapons is one of its kind facts.
    ForgetAlwaysFiringWeapon();
    if (m_owner != nullptr) m_owner->ForgetKindFacts();
    // If the mesh was set up first with this layout, the call returns at once; otherwise this is
    // where the layout gets attached.
    AttachWeaponsToMesh(GetWeaponOwnerMeshDefData());
}

// The flag has to match the one given to CreateWeapons, because it decides whether weapons go back
// through the galaxy or are deleted directly. Empty slots are passed over. The mesh layout stays
// attached and m_IsSetup stays set, so a later CreateWeapons call does nothing.
void IWeaponOwner::ClearWeapons(bool inGalaxy) {
    Galaxy* galaxy = m_owner != nullptr ? m_owner->GetGalaxy() : nullptr;
    for (Entity* weapon : m_Weapons) {
        if (weapon == nullptr) continue;
        if (inGalaxy && galaxy != nullptr) {
            galaxy->ReleaseEntity(weapon);
        } else {
            delete weapon;
        }
    }
    m_Weapons.clear();
    ForgetAlwaysFiringWeapon();
    if (m_owner != nullptr) m_owner->ForgetKindFacts();
}

// Last chance to free weapons still in the list. An owner that is in a galaxy is expected to have
// cleared them earlier, hence the assertion; if it has not, they are still released through the
// galaxy.
void IWeaponOwner::ReleaseWeaponsAtDestruction() {
    if (m_Weapons.empty()) return;
    Galaxy* galaxy = m_owner != nullptr ? m_owner->GetGalaxy() : nullptr;
    ZV_ASSERT_MSG(galaxy == nullptr, u"m_Weapons.Size() == 0");
    ClearWeapons(galaxy != nullptr);
}

// Restores the definition pointers after a load by slot position: slot 2 gets the third definition
// even if slot 1 is empty. The saved references must be resolved first, since slots that are still
// null are skipped and would stay unbound.
void IWeaponOwner::RebindWeaponDefinitions() {
    ForgetAlwaysFiringWeapon();
    if (m_definition == nullptr) return;
    for (size_t i = 0; i < m_Weapons.size(); ++i) {
        IWeapon* weapon = m_Weapons[i] != nullptr ? m_Weapons[i]->GetIWeaponPtr() : nullptr;
        if (weapon == nullptr) continue;
        weapon->CheckOwnerAfterLoad();
        // A saved list longer than the definition's has no definition for the rest.
        if (i >= m_definition->weapons.size()) {
            ZV_ASSERT_MSG(false, u"weapon index inside the weapon definitions");
            continue;
        }
        ZV_ASSERT_MSG(weapon->m_def == nullptr, u"m_def == NULL");
        weapon->m_def = &m_definition->weapons[i];
        const_cast<IWeaponDefinition&>(m_definition->weapons[i]).weaponIndex = static_cast<int>(i);
    }
}

void IWeaponOwner::AddWeaponPoint(IWeaponOwnerMeshDefData& layout, int weapon, int pointIndex,
                                  const Matrix33& orientation) const {
    // The index comes from mesh text, so it can name a weapon the definition does not have; such a
    // point is ignored.
    if (weapon < 0 || weapon >= static_cast<int>(layout.weapons.size())) return;
    Vector3 forward = orientation.GetForward();
    ZV_ASSERT_MSG(Math::IsNear(forward.GetLength(), 1.0f, 0.01f),
                  u"Math::IsNear(point.m_Orientation.GetForward().GetLength(), 1.0f, MathConst::ZeroWithErrorTolerance())");
    forward.Normalize();
    // The cones reach 67.5 degrees from axes 90 degrees apart, so they overlap. A point facing
    // halfway between +Z and +X has cosine 0.707 to both and joins both banks; one facing +Z joins
    // a single bank, and one facing straight up has cosine 0 to all four and joins none.
    for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) {
        if (!IsInWeaponBankCone(kBankDirections[bank], forward)) continue;
        IWeaponOwnerMeshDefData::WeaponPointsInfo& info = layout.weapons[static_cast<size_t>(weapon)].banks[bank];
        // Once the bank is full, further points are passed over. Sorting happens after collection,
        // so mesh order decides which points are kept.
        if (info.count < IWeaponOwnerMeshDefData::kMaxPointsPerBank) info.indices[info.count++] = pointIndex;
    }
}

void IWeaponOwner::AttachWeaponsToMesh(IWeaponOwnerMeshDefData* layout) {
    // The layout in use already counts this owner and is built: attached again (the weapons
    // created after the mesh was set up), it stays as it is.
    if (layout != nullptr && layout == m_layout) return;
    // The old layout is released before the checks below, so a null layout or a mesh that is not
    // loaded leaves the owner with none.
    if (m_layout != nullptr) ReleaseWeaponSetup();
    const IMesh* meshPart = m_owner != nullptr ? m_owner->GetIMeshPtr() : nullptr;
    Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (layout == nullptr || mesh == nullptr || !mesh->GetData().IsLoaded()) return;
    const auto& points = mesh->GetData().GetPoints();
    // An empty array has no first element to take the address of, so null is passed along with a
    // count of zero.
    AttachWeaponsToMeshPoints(layout, points.Size() > 0 ? &points[0] : nullptr, points.Size());
}

void IWeaponOwner::AttachWeaponsToMeshPoints(IWeaponOwnerMeshDefData* layout, const Mesh::Point* points, int count) {
    if (m_layout != nullptr) ReleaseWeaponSetup();
    if (layout == nullptr || m_definition == nullptr) return;
    m_layout = layout;
    // Just the first owner builds the tables; later ones add to the count and use them as they
    // are. Owners sharing a layout therefore need the same weapon definitions and mesh points.
    if (layout->setupReferenceCount == 0) {
        const size_t weaponCount = m_definition->weapons.size();
        layout->weapons.assign(weaponCount, IWeaponOwnerMeshDefData::WeaponPointsInfoPerBank());
        for (int index = 0; index < count; ++index) {
            const Mesh::Point& point = points[index];
            const Char* text = point.DataString.CStr();
            // The length is tested first so the comparison stays within the text. The prefix is
            // case sensitive.
            if (StringLibrary::GetLength(text) < 7 || !std::equal(text, text + 7, u"Weapon-")) continue;
            if (StringLibrary::GetLength(text) <= 7) {
                Error(u"Invalid Mesh Point Data String Found by IWeapon (No Weapon Index?):  '%s'\n", text);
                continue;
            }
            // "Weapon-12" names weapon 12 and "Weapon-3b" weapon 3. Text without a number after
            // the dash reads as weapon 0, and "Weapon--1" reads as -1 and is reported below.
            const int weapon = LeadingInteger(text + 7);
            if (weapon < 0) {
                Error(u"Invalid Mesh Point Data String Found by IWeapon (Weapon Index < 0?):  '%s'\n", text);
                continue;
            }
            AddWeaponPoint(*layout, weapon, index, point.Orientation);
        }
        const ISpatial* spatial = m_owner->GetISpatialPtr();
        // The foremost point of the sphere along +Z, in the same frame as the point positions.
        // Without a spatial part it is the origin.
        const Vector3 front(0.0f, 0.0f, spatial != nullptr ? spatial->radius : 0.0f);
        const bool mock = g_MeshSystem != nullptr && g_MeshSystem->IsMock();
        for (size_t w = 0; w < weaponCount; ++w) {
            for (int bank = 0; bank < IWeaponDefinition::kNumBanks; ++bank) {
                IWeaponOwnerMeshDefData::WeaponPointsInfo& info = layout->weapons[w].banks[bank];
                // Nearest to the front of the owner's sphere first (stable among equals).
                std::stable_sort(info.indices, info.indices + info.count, [&](int a, int b) {
                    return (points[a].Position - front).GetLengthSquared() < (points[b].Position - front).GetLengthSquared();
                });
                if (mock || info.count > 0 || info.defaultValidWeaponPointInfo != nullptr) continue;
                // Written as a negation so that a NaN damage is skipped along with zero and
                // negative values.
                if (!(m_definition->weapons[w].damagePerBank[bank] > 0.0f)) continue;
                ZV_LOG(u"%s has weapon:%d damage in %s bank but no weapon points for its current mesh. Is this intended?\n",
                       m_owner->GetDef() != nullptr ? m_owner->GetDef()->name.GetName() : u"", static_cast<int>(w),
                       WeaponBank::ToString(bank));
                // The default point makes BankHasWeapons treat the bank as armed although the mesh
                // offers no point for it.
                info.defaultValidWeaponPointInfo = &IWeaponOwnerMeshDefData::GetDefaultWeaponPointInfo(bank);
            }
        }
    }
    // Counted for the building owner as well as later ones, so each attach is matched by one
    // ReleaseWeaponSetup.
    ++layout->setupReferenceCount;
}

void IWeaponOwner::ReleaseWeaponSetup() {
    if (m_layout == nullptr) return;
    --m_layout->setupReferenceCount;
    ZV_ASSERT_MSG(m_layout->setupReferenceCount >= 0, u"setupReferenceCount >= 0");
    // Emptying the tables with the last owner makes the next attach rebuild them from its own mesh
    // and definition.
    if (m_layout->setupReferenceCount <= 0) {
        m_layout->setupReferenceCount = 0;
        m_layout->weapons.clear();
    }
    // Clearing the pointer makes a second call do nothing, so one owner cannot give back its
    // reference twice.
    m_layout = nullptr;
}

bool IWeaponOwner::BankHasWeapons(int bank) const {
    if (m_layout == nullptr || !IsBank(bank)) return false;
    // GetWeaponPointCount of each weapon in the layout.
    for (const IWeaponOwnerMeshDefData::WeaponPointsInfoPerBank& weapon : m_layout->weapons) {
        const IWeaponOwnerMeshDefData::WeaponPointsInfo& info = weapon.banks[bank];
        // A default point counts as one, so a bank without mesh points can still have weapons.
        if (info.count + (info.defaultValidWeaponPointInfo != nullptr ? 1 : 0) > 0) return true;
    }
    return false;
}

int IWeaponOwner::GetBankTargetLimit(int bank) const {
    if (m_definition == nullptr || !IsBank(bank)) return 0;
    const int count = m_definition->targetCountPerBank[bank];
    // The bonus is added just to banks that already allow targets: 2 with a bonus of 1 gives 3,
    // but 0 stays 0.
    return count > 0 ? count + GetBonusTargetsPerBank() : 0;
}

// Counts slots, including any emptied after a load, so the result can exceed the number of live
// weapons.
int GetWeaponCount(const Entity* entity) {
    const IWeaponOwner* owner = entity != nullptr ? entity->GetIWeaponOwnerPtr() : nullptr;
    return owner != nullptr ? static_cast<int>(owner->GetWeapons().size()) : 0;
}

namespace {

// Empties each slot of the list that holds an entity without a weapon part (reported), in its
// place: a slot's position names its weapon definition and its mesh points, so the weapons
// after it keep theirs, and the owner never releases an entity it does not own. A slot whose
// reference resolved to none stays empty; every walker of the list passes over it.
void ClearNonWeaponSlots(std::vector<Entity*>& weapons) {
    for (Entity*& weapon : weapons) {
        if (weapon == nullptr || weapon->GetIWeaponPtr() != nullptr) continue;
        ZV_ASSERT_MSG(false, u"weapon->GetIWeaponPtr() != NULL");
        weapon = nullptr;
    }
}

// The weapon list as a saved record: "NumEntites", then one "EntityID" each.
class WeaponListRecord : public Archivable {
public:
    explicit WeaponListRecord(std::vector<Entity*>& weapons_) : weapons(weapons_) {}
    void ReadContents(Archive& archive) override {
        const int count = ReadReferenceCount(archive, u"NumEntites");
        weapons.clear();
        // Room for every entry kept, so the fix-ups' slots never move.
        weapons.reserve(static_cast<size_t>(count > 0 ? (count < kMaxWeapons ? count : kMaxWeapons) : 0));
        for (int i = 0; i < count && !archive.HasFailed(); ++i) {
            int id = -1;
            archive.ReadInt(u"EntityID", id);
            ZV_ASSERT_MSG(static_cast<int>(weapons.size()) < kMaxWeapons, u"m_CurrentSize < MAX_SIZE");
            // Entries past the limit are still read, which keeps the archive in step for whatever
            // follows, but they are not stored.
            if (static_cast<int>(weapons.size()) >= kMaxWeapons) continue;
            weapons.push_back(nullptr);
            // The fix-up holds the slot's address, so the list must not be moved, resized or
            // destroyed until references are resolved.
            EntityArchive::AddFixup(&weapons.back(), id);
        }
        if (!weapons.empty()) {
            std::vector<Entity*>* list = &weapons;
            // The step captures the list itself, not this record, which is a local of
            // ReadWeaponsRecord and is gone by the time the step runs.
            EntityArchive::AddResolvedStep([list] { ClearNonWeaponSlots(*list); });
        }
    }
    void WriteContents(Archive& archive) override {
        // Empty slots are counted and written too, so the remaining weapons keep their positions
        // after a reload.
        archive.WriteInt(u"NumEntites", static_cast<int>(weapons.size()));
        for (const Entity* weapon : weapons) archive.WriteInt(u"EntityID", SavedEntityID(weapon));
    }

private:
    static constexpr int kMaxWeapons = IWeaponOwnerDefinition::kMaxWeapons;
    std::vector<Entity*>& weapons;
};

}  // namespace

void IWeaponOwner::ReadWeaponsRecord(Archive& archive) {
    WeaponListRecord weapons(m_Weapons);
    archive.ReadObject(u"Weapons", weapons);
    archive.ReadBool(u"IsSetup", m_IsSetup);
    ForgetAlwaysFiringWeapon();
    // Dropped a second time after resolving, because an answer cached in the meantime would have
    // been taken from slots that were still null.
    if (!m_Weapons.empty()) EntityArchive::AddResolvedStep([this] { ForgetAlwaysFiringWeapon(); });
    if (m_owner != nullptr) {
        m_owner->ForgetKindFacts();
        // The slots that name no weapon leave the list once the references are resolved.
        const Entity* owner = m_owner;
        if (!m_Weapons.empty()) EntityArchive::AddResolvedStep([owner] { owner->ForgetKindFacts(); });
    }
}

void IWeaponOwner::WriteWeaponsRecord(Archive& archive) const {
    // The record class needs a mutable list for reading; WriteContents does not change it, which
    // is what allows the cast in a const method.
    WeaponListRecord weapons(const_cast<std::vector<Entity*>&>(m_Weapons));
    archive.WriteObject(u"Weapons", weapons);
    archive.WriteBool(u"IsSetup", m_IsSetup);
}

// Does at once what the list record queues for after resolving. Slots are emptied rather than
// removed, so the list keeps its length, and the cached facts are dropped because they may rest on
// an entity just taken out.
void IWeaponOwner::DropSavedNonWeapons() {
    ClearNonWeaponSlots(m_Weapons);
    ForgetAlwaysFiringWeapon();
    if (m_owner != nullptr) m_owner->ForgetKindFacts();
}

void IWeaponOwner::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f;
    // The true figure is total damage over the time since the first shot: 300 damage in 20 seconds
    // gives 15. The divisor is at least 0.01, which avoids dividing by zero at the moment of that
    // shot.
    AddTextLine(lines, u"Target DPS: %.2f True DPS: %.3f", static_cast<double>(GetTotalDPS()),
                static_cast<double>(totalDamage / std::max(0.01f, now - firstFireTime)));
    AddTextLine(lines, u"");
    AddTextLine(lines, u"# Weapons: %d", static_cast<int>(m_Weapons.size()));
    for (size_t weapon = 0; weapon < m_Weapons.size(); ++weapon) {
        for (int bank = 0; bank < WeaponBank::Count; ++bank) {
            const int points = m_layout != nullptr ? m_layout->GetWeaponPointCount(static_cast<int>(weapon), bank) : 0;
            AddTextLine(lines, u"Weapon:%d has %d points in Bank:%s", static_cast<int>(weapon), points,
                        WeaponBank::ToString(bank));
        }
    }
    const IAttacker* attacker = m_owner != nullptr ? m_owner->GetIAttackerPtr() : nullptr;
    // Target counts are held by the attacker part, so without one the text ends after the weapon
    // points.
    if (attacker == nullptr) return;
    AddTextLine(lines, u"");
    for (int bank = 0; bank < WeaponBank::Count; ++bank) {
        const float dps = m_definition != nullptr ? m_definition->GetBankRawDPS(bank) : 0.0f;
        AddTextLine(lines, u"%-10s TargetCount:%d  DPS:%.1f", WeaponBank::ToString(bank),
                    attacker->GetBankTargets()[static_cast<size_t>(bank)].Size(), static_cast<double>(dps));
    }
}

}  // namespace Zorv
