#include "game/entity/types/planets/star_base.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_event_sink.h"
#include "game/core/game_save_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/player/player_system.h"
#include "game/render/effect/explosion_effect_def.h"

namespace Zorv {
namespace {

using P = StarBaseUpgradePropertyType;

uint32_t IdOf(const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; }

uint32_t Words(const Vector3& v) {
    const float words[3] = {v.x, v.y, v.z};
    return CheckSum::Fletcher32(words, 3);
}

const IStarBaseUpgrade* UpgradeOf(const Entity* e) { return e != nullptr ? e->GetIStarBaseUpgradePtr() : nullptr; }

}  // namespace

StarBase::StarBase(const StarBaseDef* def)
    : Entity(def),
      IAbilityContainer(this, def != nullptr ? &def->abilities : nullptr),
      IAntiMatterPool(this, this),
      IAutoRotate(this, def != nullptr ? &def->autoRotate : nullptr),
      IBuildOverTime(this, def != nullptr ? &def->buildOverTime : nullptr),
      IBuffContainer(this, this),
      IChild(this),
      ICultureRepel(this),
      IDamage(this, def != nullptr ? &def->damage : nullptr),
      IEmpireWindow(this),
      IMinorFactionOwned(this),
      IName(this),
      IOrder(this),
      IParent(this),
      IPlayerOwned(this),
      IShield(def != nullptr ? &def->shield : nullptr),
      IStarBase(this, def != nullptr ? &def->starBase : nullptr),
      ITradePort(def != nullptr ? &def->tradePort : nullptr, this),
      m_pStarBaseDef(def) {
    IPing::lastPingTime = IPing::kNoPingTime;
    ExplosionEffectDefGroupRef* group =
        def != nullptr && !def->explosionName.IsEmpty() ? &const_cast<StarBaseDef*>(def)->explosionName : nullptr;
    m_Explosion.Setup(this, group);
    IDamage::RefreshMaxima();
}

StarBase::~StarBase() = default;

int StarBase::GetMaxNumSquads() const {
    const float bonus = GetFloatModifierSum(BuffEntityModifierType::BonusMaxSquads);
    return Math::FloatToInt(std::floor(GetUpgradePropertyValue(P::MaxNumSquads))) + Math::FloatToInt(std::floor(bonus));
}

float StarBase::GetBaseMaxAntiMatter() const { return GetUpgradePropertyValue(P::MaxAntiMatterPoints); }
float StarBase::GetBaseAntiMatterRestoreRate() const { return GetUpgradePropertyValue(P::AntiMatterRestoreRate); }
bool StarBase::CanRestoreAntiMatter() const { return IsConstructionFinished() && !IsRegenerationDisabled(); }
bool StarBase::CanRegenerate() const { return IsConstructionFinished() && !IsRegenerationDisabled(); }
float StarBase::GetBaseMaxHullPoints() const { return GetUpgradePropertyValue(P::MaxHullPoints); }
float StarBase::GetBaseMaxShieldPoints() const { return GetUpgradePropertyValue(P::MaxShieldPoints); }
float StarBase::GetBaseHullPointRestoreRate() const { return GetUpgradePropertyValue(P::HullPointRestoreRate); }
float StarBase::GetBaseShieldPointRestoreRate() const { return GetUpgradePropertyValue(P::ShieldPointRestoreRate); }
float StarBase::GetBaseArmor() const { return GetUpgradePropertyValue(P::BaseArmorPoints); }
float StarBase::GetBaseMaxMitigation() const { return GetUpgradePropertyValue(P::MaxShieldMitigation); }

float StarBase::GetExperienceLevelConstant() const {
    float e = m_pStarBaseDef != nullptr ? m_pStarBaseDef->starBase.experiencePointsForDestroying : 0.0f;
    if (!IsConstructionFinished()) e *= GetConstructionPerc();
    for (int i = 0; i < upgrades.Size(); ++i) {
        const IStarBaseUpgrade* upgrade = UpgradeOf(upgrades[i]);
        if (upgrade != nullptr && upgrade->def != nullptr) e += static_cast<float>(upgrade->currentStage) * upgrade->def->xpModifier;
    }
    return e;
}

void StarBase::OnDeath(Entity* killer) {
    IStats::IncrementStat(killer, IStats::StatType::NumStarBasesKilled);
    if (shouldPlayDeathEffects) m_Explosion.Start();
    // The starbase's worth, its upgrades included, goes to the other players with warships in
    // the well.
    AwardSalvage(GetTotalPrice(), 1.0f);
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active != -1 && active == playerOwnerIndex) {
        PostGameEvent(u"PlayerStarbaseLost", u"IDS_GAMEMESSAGE_PLAYERSTARBASELOST", name.CStr());
    }
}

void StarBase::OnDeathFinished(float elapsedSeconds) {
    bool detonation = !shouldPlayDeathEffects;
    if (shouldPlayDeathEffects && m_Explosion.Update(elapsedSeconds)) {
        detonation = true;
        m_HasDetonated = true;
        // The wreckage appears at the detonation.
        if (GetGalaxy() != nullptr) GetGalaxy()->m_DebrisSystem.CreateDebrisForDeadEntity(this);
    }
    if (detonation) ReleaseBuffEffects();
    const ExplosionEffectDef* explosion = m_Explosion.GetDefinitionIndex() >= 0 ? m_Explosion.GetDefinition() : nullptr;
    // Without a usable explosion the blast counts as reached at the first pass.
    const bool release = !shouldPlayDeathEffects || explosion == nullptr ||
                         (m_Explosion.IsActive() && m_Explosion.GetElapsedTime() >= explosion->totalPlayTime);
    if (release && GetGalaxy() != nullptr) GetGalaxy()->ReleaseEntity(this);
}

float StarBase::GetBaseBuildTime(const Galaxy*) const {
    return m_pStarBaseDef != nullptr ? m_pStarBaseDef->buildOverTime.baseBuildTime : -1.0f;
}

// The starbase definition's keys carry no research prerequisites of their own (the upgrade
// stages carry theirs), so nothing holds a starbase's construction back.
bool StarBase::AreConstructionRequirementsMet() const { return true; }

void StarBase::OnConstructionFinished(Entity*) {
    const PlayerSystem* players = GetGalaxy() != nullptr ? GetGalaxy()->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active != -1 && active == playerOwnerIndex && GetParentOfKind(ParentKind::OrbitBody, true) != nullptr) {
        PostGameEvent(u"ModuleComplete", u"IDS_GAMEMESSAGE_MODULECOMPLETE", name.CStr());
    }
    const float a = 0.5f * GetBaseMaxAntiMatter();
    ZV_ASSERT_MSG(a >= 0.0f, u"antiMatterAmount >= 0.0f");
    if (a > 0.0f) AddAntiMatter(a);
}

float StarBase::GetCultureRepelRateAdditive(int playerIndex, float x) const {
    return ICultureRepel::GetCultureRepelRateAdditive(playerIndex, x) + GetUpgradePropertyValue(P::EnemyCultureRepelRate);
}

void StarBase::OnPlayerOwnerChanged(int, int reason) { IMinorFactionOwned::OnPlayerOwnerChanged(reason); }

void StarBase::Read(Archive& archive) {
    const int version = g_SaveGameVersion;
    archive.ReadObject(u"Basis", basis);
    IAbilityContainer::ReadContents(archive, version);
    float current = GetAntiMatter();
    archive.ReadFloat(u"CurrentAntiMatter", current);
    SetAntiMatter(current);
    IBuildOverTime::ReadContents(archive);
    IBuffContainer::ReadContents(archive);
    archive.ReadInt(u"oldMeshNameIndex", meshIndex);
    ArchivableEntityPtr(u"parent", GetParentSlot()).ReadContents(archive);
    archive.ReadVector3(u"avoidanceAcceleration", avoidanceAcceleration);
    IDamage::ReadContents(archive);
    IEmpireWindow::ReadContents(archive);
    if (version == -1 || version >= 193) archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.ReadString(u"Name", name.Data(), name.Capacity());
    archive.ReadVector3(u"OrbitVelocity", orbitVelocity);
    IOrder::ReadContents(archive);
    IParent::ReadContents(archive);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    IStats::ReadContents(archive);
    upgrades.Clear();
    ArchivableEntityPtrFixedVector<kMaxUpgrades> savedUpgrades(&upgrades);
    archive.ReadObject(u"starBaseUpgrades", savedUpgrades);
    ReadTradePortContents(archive);
    m_Explosion.ReadSavedState(archive);
    IDamage::RefreshMaxima();
}

void StarBase::Write(Archive& archive) {
    archive.WriteObject(u"Basis", basis);
    IAbilityContainer::WriteContents(archive);
    archive.WriteFloat(u"CurrentAntiMatter", GetAntiMatter());
    IBuildOverTime::WriteContents(archive);
    IBuffContainer::WriteContents(archive);
    archive.WriteInt(u"oldMeshNameIndex", meshIndex);
    const Entity* const parentEntity = GetParent();
    ArchivableEntityPtr(u"parent", &parentEntity).WriteContents(archive);
    archive.WriteVector3(u"avoidanceAcceleration", avoidanceAcceleration);
    IDamage::WriteContents(archive);
    IEmpireWindow::WriteContents(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteString(u"Name", name.CStr(), name.Capacity());
    archive.WriteVector3(u"OrbitVelocity", orbitVelocity);
    IOrder::WriteContents(archive);
    IParent::WriteContents(archive);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    IStats::WriteContents(archive);
    ArchivableEntityPtrFixedVector<kMaxUpgrades> savedUpgrades(&static_cast<const FixedVector<Entity*, kMaxUpgrades>&>(upgrades));
    archive.WriteObject(u"starBaseUpgrades", savedUpgrades);
    WriteTradePortContents(archive);
    m_Explosion.WriteSavedState(archive);
}

void StarBase::CheckReferencesAfterLoad() {
    if (Entity** parentSlot = GetParentSlot(); *parentSlot != nullptr && (*parentSlot)->GetIParentPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"parent->GetIParentPtr() != NULL");
        *parentSlot = nullptr;
    }
    FixedVector<Entity*, kMaxUpgrades> kept;
    for (int i = 0; i < upgrades.Size(); ++i) {
        Entity* upgrade = upgrades[i];
        if (UpgradeOf(upgrade) == nullptr) {
            ZV_ASSERT_MSG(false, u"upgrade->GetIStarBaseUpgradePtr() != NULL");
            continue;
        }
        kept.Add(upgrade);
    }
    upgrades = kept;
    GetCargoShipController().CheckReferencesAfterLoad();
}

float StarBase::GetBaseTradeIncome() const { return GetUpgradePropertyValue(P::BaseTradeIncomeRate); }

bool StarBase::IsTradeActive() const {
    return GetFunctionalState() == FunctionalState::Functional && std::fabs(GetBaseTradeIncome()) > 0.0f;
}

namespace {

struct StarBaseTerms {
    uint32_t ac, ba, am, at, bot, bc, mesh, parent, da, hyperspace, orbit, na, mf, od, parentPart, pl, sc, spa, st, sqo,
        isb, tp, wo, ex, im, is, ir, iff;
    uint32_t Sum() const {
        return ac + ba + am + at + bot + bc + mesh + parent + da + hyperspace + orbit + na + mf + od + parentPart + pl + sc +
               spa + st + sqo + isb + tp + wo + ex + im + is + ir + iff;
    }
};

StarBaseTerms Terms(const StarBase& s, const ExplosionEffect& explosion) {
    StarBaseTerms t{};
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) t.ac += s.GetAbility(i) != nullptr ? 1u : 0u;
    t.ba = CheckSum::FromGalaxyBasis(s.basis);
    t.am = CheckSum::Fletcher32(s.GetAntiMatter());
    t.bot = s.IBuildOverTime::GetCheckSum();
    t.bc = s.IBuffContainer::GetCheckSum();
    t.mesh = static_cast<uint32_t>(s.meshIndex);
    t.parent = IdOf(s.GetParent());
    t.da = s.IDamage::GetCheckSum();
    t.orbit = Words(s.orbitVelocity);
    t.na = static_cast<uint32_t>(s.GetNameCheckSum());
    t.mf = static_cast<uint32_t>(s.minorFactionPlayerIndex);
    t.od = s.IOrder::ComputeCheckSum();
    t.parentPart = s.IParent::GetCheckSum();
    t.pl = static_cast<uint32_t>(s.playerOwnerIndex) + static_cast<uint32_t>(s.creatorPlayerIndex) +
           static_cast<uint32_t>(s.createrEntityId);
    t.spa = SpatialCheckSum(s);
    t.st = s.IStats::GetCheckSum();
    for (int i = 0; i < s.upgrades.Size(); ++i) t.isb += IdOf(s.upgrades[i]);
    t.tp = s.GetTradePortCheckSum();
    // The attacker, hyperspace, scuttle, squad, weapon, motion and formation parts have not
    // joined the starbase yet: their terms are 0.
    const ExplosionEffectDef* def = explosion.GetDefinitionIndex() >= 0 ? explosion.GetDefinition() : nullptr;
    t.ex = def != nullptr ? CheckSum::Fletcher32(def->totalPlayTime) : 0u;
    return t;
}

}  // namespace

uint32_t StarBase::ComputeCheckSum() const { return Terms(*this, m_Explosion).Sum(); }

void StarBase::PrintCheckSum(File* file) const {
    const StarBaseTerms t = Terms(*this, m_Explosion);
    const auto i = [](uint32_t v) { return static_cast<int>(v); };
    File::WriteText(file,
                    u"Ba=%d , AC=%d, AM=%d , AT=%d , BOT=%d , BC=%d , BE=%d , DA=%d , MF=%d , NA=%d , OR=%d , OD=%d , "
                    u"PL=%d , SPa=%d, SC=%d , ST=%d, SqO=%d , TP=%d , WO=%d , IM=%d , IS=%d , IR=%d , IF=%d\n",
                    i(t.ba), i(t.ac), i(t.am), i(t.at), i(t.bot), i(t.bc), 0, i(t.da), i(t.mf), i(t.na), i(t.orbit), i(t.od),
                    i(t.pl), i(t.spa), i(t.sc), i(t.st), i(t.sqo), i(t.tp), i(t.wo), i(t.im), i(t.is), i(t.ir), i(t.iff));
    File::WriteText(file, u"ISB:%d", i(t.isb));
}

}  // namespace Zorv
