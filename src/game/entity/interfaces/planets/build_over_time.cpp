/*
 * Moves a structure from placed to finished and derives from that what is displayed.
 * UpdateConstruction is the regular path: it asks CanProgressConstruction, adds a share of
 * progress and calls FinishConstruction on reaching 1, while CompleteConstruction goes there
 * directly. Two progress samples with their game times are the shared state: the update shifts
 * them, GetConstructionPerc interpolates between them, and the pending tests read the older one.
 * The build effect runs beside this: UpdateBuildEffect starts it, and it must be released before
 * the structure is destroyed.
 */
#include "game/entity/interfaces/planets/build_over_time.h"

#include <algorithm>

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/build_over_time_definition.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_debug_toggles.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {
namespace {

// Game seconds, or 0 without a time system. All the time stamps of this part come from here, which
// is what makes the exact comparison in UpdateConstruction meaningful.
float GameNow() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f; }

}  // namespace

IBuildOverTime::~IBuildOverTime() {
    // The running effect refers to buildEffect, a member that ends with this object, so the link
    // is cut here even after the assertion has reported it.
    ZV_ASSERT_MSG(buildEffect.effect == nullptr, u"effect == NULL");
    ReleaseBuildEffect();
}

void IBuildOverTime::UpdateBuildEffect() {
    if (m_IsConstructionFinished || owner == nullptr || definition == nullptr) return;
    if (definition->buildEffectName.IsEmpty()) return;
    if (buildEffect.effect == nullptr) {
        // Failing to start is not remembered: without an effect system, or when no effect is
        // created, the next call simply tries again.
        if (g_EffectSystem == nullptr) return;
        const AttachedEffectParams params(&definition->buildEffectName, owner, GalaxyPositionOffset(0, Vector3()),
                                          GalaxyOrientation(), u"", 1);
        AttachedEffect* effect =
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, nullptr, params, 0.0f);
        if (effect == nullptr) return;
        // The link is set on both sides, the effect's reference and our pointer.
        // ReleaseBuildEffect asserts that the two still agree.
        effect->SetReference(&buildEffect);
        buildEffect.effect = effect;
    }
    buildEffect.effect->KeepAlive();
}

void IBuildOverTime::ReleaseBuildEffect() {
    AttachedEffect* going = buildEffect.effect;
    if (going == nullptr) return;
    ZV_ASSERT_MSG(going->GetReference() == &buildEffect, u"this->reference == _reference");
    // Finishing stops the particle simulation and marks the effect done; the effect list
    // then takes it away without telling this link.
    buildEffect.ReleaseEffect();
}

float IBuildOverTime::GetBaseBuildTime(const Galaxy*) const {
    // The -1 returned without a definition counts as "0 or less" in UpdateConstruction, so such a
    // structure is finished by its first step.
    return definition != nullptr ? definition->baseBuildTime : -1.0f;
}

float IBuildOverTime::GetConstructionPerc() const {
    if (m_IsConstructionFinished) return 1.0f;
    // Example: 0.20 at second 10.0 and 0.25 at second 10.5, asked at 10.75. The interval is 0.5, t
    // is 0.25 / 0.5 = 0.5, and the result is 0.225. The cap at 1 holds the display at the newer
    // sample when the next update is late.
    const float interval = nextConstructionPercTime - prevConstructionPercTime;
    if (interval <= 0.0f) return 0.0f;
    const float t = std::min((GameNow() - nextConstructionPercTime) / interval, 1.0f);
    return prevConstructionPerc + (nextConstructionPerc - prevConstructionPerc) * t;
}

bool IBuildOverTime::CanProgressConstruction() const {
    if (m_IsConstructionFinished) return false;
    // A structure being scuttled builds no further.
    const IScuttle* scuttle = owner != nullptr ? owner->GetIScuttlePtr() : nullptr;
    if (scuttle != nullptr && scuttle->IsScuttled()) return false;
    const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    if (buffs != nullptr && buffs->IsConstructionDisabled()) return false;
    // The minor faction exemption covers only the requirements below; scuttling and the buffs have
    // already been tested and stop its structures too.
    if (IsMinorFactionOwned(owner)) return true;
    return AreConstructionRequirementsMet();
}

void IBuildOverTime::UpdateConstruction(float elapsed) {
    if (!CanProgressConstruction()) return;
    // Taken before the samples are shifted; the test at the end needs the old value to notice the
    // one step in which the displayed progress leaves zero.
    const bool wasNotStarted = prevConstructionPerc <= 0.0f;
    const float buildTime = GetBuildTime();
    // A build time of 0 or less would divide by nothing: such a structure finishes at once.
    float increment = buildTime > 0.0f ? elapsed / buildTime : 1.0f;
    if (GetInstantBuildTimesToggle().value) increment = 1.0f;
    // Hull and shields grow by this step's share of the present maxima: with 0.5 seconds of a 10
    // second build the increment is 0.05, so a maximum hull of 1000 gains 50. The points are
    // added, not set, so damage taken during construction is not undone.
    if (IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr) {
        damage->AddHullPoints(damage->GetMaxHullPoints() * increment);
        damage->AddShieldPoints(damage->GetMaxShieldPoints() * increment);
    }
    const float now = GameNow();
    // The samples shift only when game time has moved. Shifting again at the same time would make
    // both stamps equal, and the interpolation would have no interval left.
    if (nextConstructionPercTime != now) {
        prevConstructionPerc = nextConstructionPerc;
        prevConstructionPercTime = nextConstructionPercTime;
        nextConstructionPercTime = now;
    }
    nextConstructionPerc += increment;
    // The sum may overshoot, say 0.98 + 0.05 = 1.03; finishing sets both samples to exactly 1. A
    // structure built in a single step therefore also passes the test below and is listed again.
    if (nextConstructionPerc >= 1.0f) FinishConstruction(GetPlayerOwner(owner));
    // The displayed progress has just left zero: the structure is no longer a placeholder, so
    // the gravity well's per-player records list it again for the players who did not see it
    // placed.
    if (wasNotStarted && prevConstructionPerc > 0.0f && owner != nullptr) {
        const IChild* child = owner->GetIChildPtr();
        Entity* parent = child != nullptr ? child->GetParent() : nullptr;
        if (IOrbitBody* body = parent != nullptr ? parent->GetIOrbitBodyPtr() : nullptr) {
            body->GetPlayerOrbitBodyInfos().RemoveEntity(owner);
            body->GetPlayerOrbitBodyInfos().AddEntity(owner);
        }
    }
}

// Must run once per structure, which the assertion checks. The flag and the samples are set before
// OnConstructionFinished, so the type's reaction already sees a finished structure.
void IBuildOverTime::FinishConstruction(Entity* player) {
    ZV_ASSERT_MSG(!m_IsConstructionFinished, u"!m_IsConstructionFinished");
    m_IsConstructionFinished = true;
    prevConstructionPerc = nextConstructionPerc = 1.0f;
    prevConstructionPercTime = nextConstructionPercTime = GameNow();
    OnConstructionFinished(player);
    // The finished structure offers new actions to the current selection.
    SetupActionGridSlots();
    // The effect stays gone: UpdateBuildEffect returns at once when the finished flag is set.
    ReleaseBuildEffect();
}

void IBuildOverTime::CompleteConstruction(Entity* player) {
    if (IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr) {
        const float maxHull = damage->GetMaxHullPoints();
        // With no positive maximum there is no full hull to give, so the structure is killed
        // instead. The shields and the finishing below still follow.
        if (maxHull <= 0.0f) {
            damage->Kill(nullptr, true);
        } else {
            damage->hullPoints = maxHull;
        }
        damage->shieldPoints = damage->GetMaxShieldPoints();
    }
    FinishConstruction(player);
}

IBuildOverTime::FunctionalState::Enum IBuildOverTime::GetFunctionalState() const {
    const IDamage* damage = owner != nullptr ? owner->GetIDamagePtr() : nullptr;
    if (damage != nullptr && damage->IsDead) return FunctionalState::Dead;
    if (!m_IsConstructionFinished) return FunctionalState::UnderConstruction;
    const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    // Only owners with a planet module part can be reported as disabled; for others the buff is
    // not even asked.
    if (owner != nullptr && owner->GetIPlanetModulePtr() != nullptr && buffs != nullptr &&
        buffs->IsModuleFunctionalityDisabled()) {
        return FunctionalState::Disabled;
    }
    return FunctionalState::Functional;
}

bool IBuildOverTime::IsPendingFor(bool visible) const {
    // Past this point the structure is pending. The two public tests are not opposites: once
    // progress shows, or when no player owns the structure, both return false.
    if (prevConstructionPerc > 0.0f) return false;
    Entity* ownerPlayer = GetPlayerOwner(owner);
    const IPlayer* player = ownerPlayer != nullptr ? ownerPlayer->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return false;
    const PlayerSystem* players = player->GetPlayerSystem();
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // With no active player (-1) the alliance is not asked. The offer is read from the owner's
    // side, so it is the owner's status towards the active player that reveals the structure.
    const bool seen = player->GetIndex() == active ||
                      (active != -1 && player->GetAlliance().HasOfferedAlliance(active, AllianceType::CeaseFire));
    return visible ? seen : !seen;
}

bool IBuildOverTime::IsPendingVisibleToActivePlayer() const { return IsPendingFor(true); }
bool IBuildOverTime::IsPendingHiddenFromActivePlayer() const { return IsPendingFor(false); }

void IBuildOverTime::ReadContents(Archive& archive) {
    // The keys must match those in WriteContents. The build effect is not stored;
    // UpdateBuildEffect starts one again for an unfinished structure.
    archive.ReadBool(u"IsConstructionFinished", m_IsConstructionFinished);
    archive.ReadFloat(u"prevConstructionPerc", prevConstructionPerc);
    archive.ReadFloat(u"nextConstructionPerc", nextConstructionPerc);
    archive.ReadFloat(u"prevConstructionPercTime", prevConstructionPercTime);
    archive.ReadFloat(u"nextConstructionPercTime", nextConstructionPercTime);
}

void IBuildOverTime::WriteContents(Archive& archive) const {
    archive.WriteBool(u"IsConstructionFinished", m_IsConstructionFinished);
    archive.WriteFloat(u"prevConstructionPerc", prevConstructionPerc);
    archive.WriteFloat(u"nextConstructionPerc", nextConstructionPerc);
    archive.WriteFloat(u"prevConstructionPercTime", prevConstructionPercTime);
    archive.WriteFloat(u"nextConstructionPercTime", nextConstructionPercTime);
}

uint32_t IBuildOverTime::GetCheckSum() const {
    // Covers the same five values that are archived. A new field that affects the simulation
    // belongs in the reader, the writer and this sum alike; the effect is left out because it is
    // only displayed.
    return (m_IsConstructionFinished ? 1u : 0u) + CheckSum::Fletcher32(prevConstructionPerc) +
           CheckSum::Fletcher32(nextConstructionPerc) + CheckSum::Fletcher32(prevConstructionPercTime) +
           CheckSum::Fletcher32(nextConstructionPercTime);
}

}  // namespace Zorv
