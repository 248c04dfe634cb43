/*
 * Keeps a titan's experience, level and unspent points, and owns the upgrade entities attached to
 * it. AddExperience and RaiseExperienceLevel both reach a new level through SetExperienceLevel,
 * which grants the points and carries the ship's condition over to the new maxima. OnCreated fills
 * the titan and creates its upgrades, while ReadContents restores them from a save; in both cases
 * they stay with the titan until ReleaseUpgrades gives them back to the galaxy.
 * GetUpgradePropertyTotal is where the tracks' current stages come together as one figure.
 */
#include "game/entity/interfaces/ships/titan.h"

#include <cmath>
#include <string>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_state_parts.h"

namespace Zorv {

namespace {
// Levels are counted from 0, so the highest is one below the number of levels and is the last
// valid index into the level tables.
constexpr int kMaxLevel = GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1;
// The owner's figure of experience gained by titans.
constexpr int kTitanExperienceStat = 21;
}

// The release goes through the owner's galaxy, so the owner must still be alive when its titan
// part is destroyed.
ITitan::~ITitan() { ReleaseUpgrades(); }

void ITitan::ReleaseUpgrades() {
    for (int i = 0; i < upgrades.Size(); ++i) {
        Entity* upgrade = upgrades[i];
        if (upgrade == nullptr) continue;
        Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
        if (galaxy != nullptr) galaxy->ReleaseEntity(upgrade);
        upgrades[i] = nullptr;
    }
    // Leaves the list empty, so a second call finds nothing and cannot release an upgrade twice.
    upgrades.Clear();
}

void ITitan::OnCreated() {
    if (owner == nullptr) return;
    if (IDamage* damage = owner->GetIDamagePtr()) {
        // The maxima have to be worked out before hull and shields are filled from them.
        damage->RefreshMaxima();
        damage->hullPoints = damage->GetMaxHullPoints();
        if (!(damage->hullPoints > 0.0f)) damage->Kill(nullptr, true);
        damage->shieldPoints = damage->GetMaxShieldPoints();
        ZV_ASSERT_MSG(std::isfinite(damage->shieldPoints), u"Math::IsFinite(m_CurrentShieldPoints)");
    }
    if (IAntiMatterPool* pool = owner->GetIAntiMatterPoolPtr()) {
        pool->AddAntiMatter(pool->GetMaxAntiMatter(owner->GetGalaxyPlayers()));
    }
    // A titan that comes in at level -1 gains 2 points for reaching level 0, and the next line
    // adds 2 more, so it starts with 4. One that already has a level gets only the latter 2.
    if (m_ExperienceLevel < 0) RaiseExperienceLevel(0);
    m_UnspentUpgradePoints += 2;
    if (IAbilityContainer* abilities = owner->GetIAbilityContainerPtr()) abilities->CreateAbilities(false);
    if (IAttacker* attacker = owner->GetIAttackerPtr()) {
        const bool canMove = IShipPhysics::CanEntityMove(owner);
        attacker->SetCanMoveToAttack(canMove);
        if (!canMove) attacker->SetAutoAttackRange(0);
    }
    if (IChangeMesh<50>* mesh = owner->GetITitanChangeMeshPtr()) mesh->UpdateMesh(owner);
    if (IWeaponOwner* weapons = owner->GetIWeaponOwnerPtr()) weapons->CreateWeapons(true);
    Galaxy* galaxy = owner->GetGalaxy();
    // Everything above works without a definition or a galaxy; only the creation of upgrades needs
    // both.
    if (definition == nullptr || galaxy == nullptr) return;
    for (const EntityDefName& name : definition->upgradeTypes) {
        if (!name.IsValid()) continue;
        Entity* upgrade = galaxy->CreateEntity(name);
        if (upgrade == nullptr) continue;
        ITitanUpgrade* track = upgrade->GetITitanUpgradePtr();
        ZV_ASSERT_MSG(track != nullptr, u"upgrade->GetITitanUpgradePtr() != NULL");
        // The list may hold only titan upgrades, so an entity of another kind goes straight back
        // to the galaxy. The same is done below when the list is full, as nothing else would
        // release the entity.
        if (track == nullptr) {
            galaxy->ReleaseEntity(upgrade);
            continue;
        }
        track->titan = owner;
        ZV_ASSERT_MSG(upgrades.Size() < kMaxUpgrades, u"m_CurrentSize < MAX_SIZE");
        if (upgrades.AddIfNotFull(upgrade) == nullptr) galaxy->ReleaseEntity(upgrade);
    }
}

// Experience is a running total that a new level does not reduce. With thresholds of 100 and 250,
// a titan holding 90 that gains 200 has 290 and rises two levels in one call, which is why this
// loops. At the highest level the gain is ignored, in the owner's figure too.
void ITitan::AddExperience(float amount) {
    if (m_ExperienceLevel >= kMaxLevel) return;
    if (owner != nullptr) PlayerStats::AddMiscStat(owner, kTitanExperienceStat, amount);
    ExperiencePoints += amount;
    while (m_ExperienceLevel < kMaxLevel &&
           ExperiencePoints >= GetTitanLevelData(m_ExperienceLevel).experienceNeededForNextLevel) {
        SetExperienceLevel(m_ExperienceLevel + 1);
    }
}

// Grants a level without earned experience. SetExperienceLevel leaves ExperiencePoints alone, so
// they are set here to the total at which the level begins: for level 3, the threshold of level 2.
// Progress already made inside the old level is replaced.
void ITitan::RaiseExperienceLevel(int level) {
    ZV_ASSERT_MSG(level > m_ExperienceLevel, u"level > m_ExperienceLevel");
    ZV_ASSERT_MSG(level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS, u"level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
    if (level <= m_ExperienceLevel || level > kMaxLevel) return;
    SetExperienceLevel(level);
    // Level 0 has no threshold below it: a titan raised to it starts from no experience.
    ExperiencePoints = level > 0 ? GetTitanLevelData(level - 1).experienceNeededForNextLevel : 0.0f;
}

void ITitan::SetExperienceLevel(int level) {
    ZV_ASSERT_MSG(m_ExperienceLevel < level, u"m_ExperienceLevel < level");
    if (level <= m_ExperienceLevel) return;
    if (level > kMaxLevel) level = kMaxLevel;
    // Taken before the level changes and applied after it, because the maxima they relate to
    // depend on the level.
    const ShipPointFractions fractions = owner != nullptr ? ShipPointFractions::Take(owner) : ShipPointFractions();
    // Uses the old level, so it must stand before the assignment. Going from level 1 to 4 gives 6
    // points.
    m_UnspentUpgradePoints += 2 * (level - m_ExperienceLevel);
    m_ExperienceLevel = level;
    // Without an owner the level and points still count, but there is no ship to adjust and nobody
    // to tell.
    if (owner == nullptr) return;
    if (IsOwnedByLocalPlayer(owner)) {
        // Levels are shown counted from 1.
        PostGameEventWithFocus(u"CapitalShipLevelUp", u"IDS_GAMEMESSAGE_TITANLEVELEDUP", level + 1, owner);
    }
    fractions.Apply(owner);
    const TitanData& data = GetGameplayConstants().titanData;
    StartLevelUpEffect(owner, data.levelUpEffectName, data.levelUpEffectSoundID.GetName());
}

// The result is the total at which the next level begins, not the amount still missing.
float ITitan::GetExperienceNeededForNextLevel() const {
    return GetTitanLevelData(m_ExperienceLevel).experienceNeededForNextLevel;
}

// An index past the end is an ordinary null; only a negative one is reported as an error.
Entity* ITitan::GetUpgrade(int index) const {
    ZV_ASSERT_MSG(index >= 0, u"i >= 0");
    if (index < 0 || index >= upgrades.Size()) return nullptr;
    return upgrades[index];
}

float ITitan::GetUpgradePropertyTotal(TitanUpgradePropertyType::Enum property) const {
    ZV_ASSERT_MSG(property >= 0 && property < TitanUpgradePropertyType::Count,
                  u"propertyType >= 0 && propertyType < TitanUpgradePropertyType::Count");
    if (property < 0 || property >= TitanUpgradePropertyType::Count) return 0.0f;
    float total = 0.0f;
    for (int i = 0; i < upgrades.Size(); ++i) {
        const Entity* upgrade = upgrades[i];
        const ITitanUpgrade* track = upgrade != nullptr ? upgrade->GetITitanUpgradePtr() : nullptr;
        const TitanUpgradeStageDef* stage = track != nullptr ? track->GetCurrentStageDef() : nullptr;
        // The tracks add up: 0.1 from one and 0.05 from another give 0.15. With no upgrades the
        // total is 0.
        if (stage != nullptr) total += stage->propertyValues[property];
    }
    return total;
}

// The names and their order have to match WriteContents. The archive says UnspentAbilityPoints for
// what the member counts as upgrade points.
void ITitan::ReadContents(Archive& archive) {
    archive.ReadFloat(u"ExperiencePoints", ExperiencePoints);
    archive.ReadInt(u"ExperienceLevel", m_ExperienceLevel);
    archive.ReadInt(u"UnspentAbilityPoints", m_UnspentUpgradePoints);
    archive.ReadBool(u"m_IsAutoSpendAbilityPointsEnabled", m_IsAutoSpendAbilityPointsEnabled);
    ArchivableEntityPtrFixedVector<kMaxUpgrades> list(&upgrades);
    archive.ReadObject(u"titanUpgrades", list);
    // The upgrades hold no null and no position of theirs means anything, and each is
    // released with the titan: once the references resolve, an entry that resolved to none
    // (reported by the resolution when it named an entity nobody has) and one that names an
    // entity of another kind (reported) are dropped.
    if (!upgrades.IsEmpty()) {
        FixedVector<Entity*, kMaxUpgrades>* saved = &upgrades;
        // The step runs later and holds a pointer to this titan's list, so the titan must neither
        // move nor be destroyed before the references are resolved.
        EntityArchive::AddResolvedStep([saved] {
            for (Entity** upgrade = saved->Begin(); upgrade != saved->End();) {
                if (*upgrade != nullptr && (*upgrade)->GetITitanUpgradePtr() != nullptr) {
                    ++upgrade;
                    continue;
                }
                ZV_ASSERT_MSG(*upgrade == nullptr, u"upgrade->GetITitanUpgradePtr() != NULL");
                // Erase returns the position of the entry that follows, so the loop does not step
                // forward here; doing so would skip that entry.
                upgrade = saved->Erase(upgrade);
            }
        });
    }
    // A saved level outside 0..9 would index the level tables outside their ten entries.
    if (m_ExperienceLevel < 0 || m_ExperienceLevel > kMaxLevel) {
        ZV_ASSERT_MSG(false, u"m_ExperienceLevel >= 0 && m_ExperienceLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS");
        // A saved -3 becomes 0 and a saved 12 becomes 9. The experience is left as it was read.
        m_ExperienceLevel = m_ExperienceLevel < 0 ? 0 : kMaxLevel;
    }
}

void ITitan::WriteContents(Archive& archive) const {
    archive.WriteFloat(u"ExperiencePoints", ExperiencePoints);
    archive.WriteInt(u"ExperienceLevel", m_ExperienceLevel);
    archive.WriteInt(u"UnspentAbilityPoints", m_UnspentUpgradePoints);
    archive.WriteBool(u"m_IsAutoSpendAbilityPointsEnabled", m_IsAutoSpendAbilityPointsEnabled);
    ArchivableEntityPtrFixedVector<kMaxUpgrades> list(&upgrades);
    archive.WriteObject(u"titanUpgrades", list);
}

// The upgrades enter by entity ID, so a different set of upgrades changes the sum. Unsigned
// addition wraps, so a level of -1 is harmless to the sum.
uint32_t ITitan::GetCheckSum() const {
    uint32_t sum = CheckSum::Fletcher32(ExperiencePoints);
    sum += m_IsAutoSpendAbilityPointsEnabled ? 1u : 0u;
    sum += static_cast<uint32_t>(m_UnspentUpgradePoints);
    sum += static_cast<uint32_t>(m_ExperienceLevel);
    for (int i = 0; i < upgrades.Size(); ++i) {
        if (upgrades[i] != nullptr) sum += static_cast<uint32_t>(upgrades[i]->GetEntityID());
    }
    return sum;
}

}  // namespace Zorv
