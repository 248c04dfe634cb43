// The weapon owner part of an armed entity: its Weapon entities (one per weapon definition)
// and the bank layout of the weapon points of its current mesh.
#pragma once

#include <atomic>
#include <vector>

#include "engine/debug/debug_text.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"

namespace Zorv {

class Archive;
class Entity;

// The bank layout of the weapon points of one mesh of one armed entity type, shared by the
// entities of that type that show the mesh.
class IWeaponOwnerMeshDefData {
public:
    static constexpr int kMaxPointsPerBank = 25;
    static constexpr int kNumBanks = IWeaponDefinition::kNumBanks;

    struct PointInfo {
        Matrix33 orientation;
        Vector3 position;
    };
    struct WeaponPointsInfo {
        int count = 0;
        int indices[kMaxPointsPerBank] = {};
        const PointInfo* defaultValidWeaponPointInfo = nullptr;
    };
    struct WeaponPointsInfoPerBank {
        WeaponPointsInfo banks[kNumBanks];
    };

    // The four points at the owner's origin facing their banks.
    static const PointInfo& GetDefaultWeaponPointInfo(int bank);

    // The points of a weapon in a bank, the default point counting as one; 0 for a weapon or
    // bank outside the layout. Inline: each bank that fires asks it.
    int GetWeaponPointCount(int weapon, int bank) const {
        if (weapon < 0 || weapon >= static_cast<int>(weapons.size()) || bank < 0 || bank >= kNumBanks) return 0;
        const WeaponPointsInfo& info = weapons[static_cast<size_t>(weapon)].banks[bank];
        return info.count + (info.defaultValidWeaponPointInfo != nullptr ? 1 : 0);
    }

    std::vector<WeaponPointsInfoPerBank> weapons;  // at most IWeaponOwnerDefinition::kMaxWeapons
    int setupReferenceCount = 0;
};

// The unit direction of a bank in a frame whose rows are right, up and forward: FRONT is
// row 2, BACK its negation, RIGHT row 0, LEFT its negation.
Vector3 GetWeaponBankDirection(const Matrix33& orientation, int bank);
// Whether a direction lies in the bank's cone (at most 67.5 degrees off the bank direction).
// The angle goes to the out value when the direction lies in the cone; a direction plainly
// outside leaves it alone (the angle is then never computed).
bool IsInWeaponBankCone(const Vector3& bankDirection, const Vector3& direction, float* angle = nullptr);
// The same test in two steps: the cosine of the angle (clamped to [-1, 1]), and whether a
// direction of that cosine lies in the cone.
float GetWeaponBankConeCosine(const Vector3& bankDirection, const Vector3& direction);
// The same for the direction already normalized (Vector3::Normalize), for several banks
// asked about one direction.
float GetWeaponBankConeCosineOfUnit(const Vector3& bankDirection, const Vector3& unit);
bool IsInWeaponBankConeByCosine(float cosine);

class IWeaponOwner {
public:
    static constexpr float kBankConeAngle = 1.1780972f;

    IWeaponOwner(Entity* owner, const IWeaponOwnerDefinition* definition);
    // The weapons must have been cleared ("m_Weapons.Size() == 0").
    virtual ~IWeaponOwner();
    IWeaponOwner(const IWeaponOwner&) = delete;
    IWeaponOwner& operator=(const IWeaponOwner&) = delete;

    virtual float GetWeaponCooldownMultiplier() const { return 1.0f; }
    virtual float GetWeaponDamageMultiplier() const { return 1.0f; }
    virtual int GetBonusTargetsPerBank() const { return 0; }
    // The layout record of the owner's current mesh.
    virtual IWeaponOwnerMeshDefData* GetWeaponOwnerMeshDefData() = 0;

    // Creates one Weapon per weapon definition, once; each bank may fire at once.
    void CreateWeapons(bool inGalaxy);
    // Releases the weapons (the galaxy releases them at its next processing point).
    void ClearWeapons(bool inGalaxy);
    // For an owner's destructor: a registry dummy (outside any galaxy) owns its weapons and
    // lets them go with it; an owner of a galaxy cleared them at its release, so weapons it
    // still holds are reported ("m_Weapons.Size() == 0") and handed to its galaxy.
    void ReleaseWeaponsAtDestruction();
    // After a saved game has been read: the weapons fire their definitions again.
    void RebindWeaponDefinitions();
    // Takes the layout of the current mesh into use, building it as its first user.
    void AttachWeaponsToMesh(IWeaponOwnerMeshDefData* layout);
    // The same over the points of a mesh: the "Weapon-<n>" points join the banks of weapon n.
    void AttachWeaponsToMeshPoints(IWeaponOwnerMeshDefData* layout, const Mesh::Point* points, int count);
    void ReleaseWeaponSetup();

    // The saved weapons: "Weapons" ("NumEntites", then one "EntityID" each, resolved with the
    // saved game's references) and "IsSetup". A saved list longer than an owner holds is
    // reported and read past.
    void ReadWeaponsRecord(Archive& archive);
    void WriteWeaponsRecord(Archive& archive) const;
    // After a saved game's references resolve: a reference that names no weapon is reported
    // and its slot emptied in place (the slots after it keep their weapon definitions); the
    // read itself does so as its references resolve. A slot that resolved to none stays.
    void DropSavedNonWeapons();
    // Adds a mesh point facing along the orientation's forward axis to every bank of the
    // weapon whose cone holds it (at most 25 per bank); a weapon index the definition does
    // not have is ignored.
    void AddWeaponPoint(IWeaponOwnerMeshDefData& layout, int weapon, int pointIndex, const Matrix33& orientation) const;

    // Fires the weapons in order until one fires at the attacker's user-chosen current target;
    // that target's buffs may then turn the attacker away from it.
    void FireWeapons(const IWeapon::BankTargets& targets);
    bool IsAnyWeaponCoolingDown() const;
    // The range of the weapon "m_weaponIndexForRange" names; 0 when it names none.
    float GetWeaponRange() const;
    float GetTotalDPS() const;
    // The sum over the weapons of their definitions' damage per bank (orders frigates of one
    // kind, the stronger first).
    float GetTotalWeaponDamage() const;
    // The debug overlay's weapon lines: the damage per second as rated and as dealt since the
    // first shot, the weapons with their points per bank and, with an attacker, each bank's
    // target count and raw damage per second.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    // Some weapon fired a bank within its latest cooldown (the owner is fighting).
    bool HasFiredRecently() const;
    // Some weapon has a bank with points whose firing arc holds the target.
    bool IsTargetInFiringArc(const Entity* target) const;
    // Some weapon has a point in the bank.
    bool BankHasWeapons(int bank) const;
    // The limit of targets of a bank: its target count, plus the bonus when above 0.
    int GetBankTargetLimit(int bank) const;

    Entity* GetOwner() const { return m_owner; }
    const IWeaponOwnerDefinition* GetDefinition() const { return m_definition; }
    // Takes another definition of as many weapons (a frigate's level) into use; the existing
    // weapons fire with its weapon definitions from now on.
    void SetDefinition(const IWeaponOwnerDefinition* definition);
    const std::vector<Entity*>& GetWeapons() const { return m_Weapons; }
    const IWeaponOwnerMeshDefData* GetLayout() const { return m_layout; }

    // A weapon whose definition sets no firing constraint gives its owner a usable attack
    // whatever the research or upgrades: the usable-attack test keeps the first one it finds
    // with its slot, and the answer holds while the slot still holds that weapon. Whatever
    // changes the list or a weapon's definition (making, clearing, a level, a saved game's
    // read and its references) forgets it. Asked from the parallel loop's threads too.
    bool HoldsKeptAlwaysFiringWeapon() const {
        const size_t slot = m_alwaysFiringSlot.load(std::memory_order_relaxed);
        return slot < m_Weapons.size() && m_Weapons[slot] != nullptr &&
               m_Weapons[slot] == m_alwaysFiring.load(std::memory_order_relaxed);
    }
    void KeepAlwaysFiringWeapon(size_t slot) const {
        if (slot >= m_Weapons.size()) return;
        m_alwaysFiringSlot.store(slot, std::memory_order_relaxed);
        m_alwaysFiring.store(m_Weapons[slot], std::memory_order_relaxed);
    }
    void ForgetAlwaysFiringWeapon() const {
        if (m_alwaysFiring.load(std::memory_order_relaxed) != nullptr) m_alwaysFiring.store(nullptr, std::memory_order_relaxed);
    }

    std::vector<Entity*> m_Weapons;  // at most IWeaponOwnerDefinition::kMaxWeapons
    bool m_IsSetup = false;
    float totalDamage = 0.0f;
    float firstFireTime = 0.0f;

private:
    Entity* m_owner;
    const IWeaponOwnerDefinition* m_definition;
    IWeaponOwnerMeshDefData* m_layout = nullptr;
    mutable std::atomic<const Entity*> m_alwaysFiring{nullptr};
    mutable std::atomic<size_t> m_alwaysFiringSlot{0};
};

// The number of weapons of the entity's weapon owner; 0 without one.
int GetWeaponCount(const Entity* entity);

}  // namespace Zorv
