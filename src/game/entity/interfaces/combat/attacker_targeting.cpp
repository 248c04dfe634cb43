// The attacker's automatic choice of a target: nine priority buckets of five distance bands,
// each band split by armour type; the first target in a fixed order of buckets, nearer bands
// first, the armour the attacker's weapons damage most first.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/datastructures/flat_value_table.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_search_memo.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

constexpr int kBands = 5;
constexpr float kBandLimits[kBands] = {5000.0f, 10000.0f, 20000.0f, 30000.0f, 3.4028235e38f};
// The nine armour types, then the candidates whose definition names none.
constexpr int kArmorLists = ArmorType::Count + 1;

struct Candidate {
    Entity* entity;
    float distance;
    // The candidate's index while its permission and doomed tests are still to be asked (a
    // short walk files it by its kind and place first); -1 once it is known to pass.
    int untested = -1;
    // Its place among the candidates (a short walk files some of them late, in this order).
    int order = 0;
    // The kind facts it kept when its walk was prepared (0: none, they are asked when filed).
    uint16_t kind = 0;
};
using ArmorLists = std::array<std::vector<Candidate>, kArmorLists>;
using Bucket = std::array<ArmorLists, kBands>;

enum BucketKind { Flagship, StrikeCraft, ThreatMines, ThreatStructures, Threats, Structures, Constructors, Others, Evasive, BucketCount };

float DrawSimulation() { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f; }

bool IsStrikeCraft(const Entity* e) { return e->GetISquadPtr() != nullptr || e->GetIFighterPtr() != nullptr; }
bool IsStructure(const Entity* e) { return e->GetIPlanetModulePtr() != nullptr || e->GetIStarBasePtr() != nullptr; }

// The gravity well as the move test tells it: an orbit body is its own.
const Entity* GravityWellOf(const Entity* e) {
    if (const IChild* child = e->GetIChildPtr()) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return e->GetIOrbitBodyPtr() != nullptr ? e : nullptr;
}

int ModuleRole(const Entity* e) {
    const IPlanetModule* module = e->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* def = module != nullptr ? module->GetDefinition() : nullptr;
    return def != nullptr ? def->planetModuleRoleType : PlanetModuleRoleType::Invalid;
}

const IPlayer* PlayerOf(const Entity* entity) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr) return nullptr;
    const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    Entity* player = index >= 0 ? galaxy->GetPlayerSystem()->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

bool IsFlagship(const Entity* e) {
    const IPlayer* player = PlayerOf(e);
    return player != nullptr && player->GetEntities().m_pFlagship == e;
}

float NotOptimallyTargetedSum(const Entity* e) {
    const IBuffContainer* buffs = const_cast<Entity*>(e)->GetIBuffContainerPtr();
    return buffs != nullptr ? buffs->GetFloatModifierSum(BuffEntityModifierType::ChanceToBeNotOptimallyTargetted) : 0.0f;
}

// The list of a band an armour type goes to.
int ArmorList(int armor) { return armor >= 0 && armor < ArmorType::Count ? armor : ArmorType::Count; }

// The first band whose limit the distance is within (the last one for anything beyond, NaN
// too): one less for each limit below the last that holds it.
int Band(float distance) {
    static_assert(kBands == 5, "four limits below the last");
    return kBands - 1 - static_cast<int>(distance <= kBandLimits[0]) - static_cast<int>(distance <= kBandLimits[1]) -
           static_cast<int>(distance <= kBandLimits[2]) - static_cast<int>(distance <= kBandLimits[3]);
}

const DamageData::SortedArmorTypes* PreferenceOf(const IAttacker& attacker) {
    const int attack = attacker.GetAttackType();
    if (attack < 0 || attack >= AttackType::Count) return nullptr;
    return &GetDamageData().GetSortedArmorTypes(attack);
}

// The walk over the candidates waits on memory: each candidate's tests read a few lines of
// its parts, spread over the entity pool, and one candidate's answers do not depend on the
// lines of another. The walk asks for a candidate's object ahead of testing it, and for the
// lines its tests read a little later (once its parts are known), so that the lines of
// several candidates are on their way at once. Asking for a line changes nothing.
constexpr int kPrefetchAhead = 4;

// Asks for the lines of a place part the tests read: the position and the radius, which may
// lie on two lines (the basis's orientation before them is not read).
[[gnu::always_inline]] inline void PrefetchPlace(const ISpatial* spatial) {
    __builtin_prefetch(&spatial->basis.Pos.SectorIndexX);
    __builtin_prefetch(&spatial->radius);
}

void PrefetchTestedLines(const Entity* e) {
    if (const ISpatial* spatial = e->GetISpatialPtr()) PrefetchPlace(spatial);
    if (const IDamage* damage = e->GetIDamagePtr()) {
        __builtin_prefetch(&damage->hullPoints);
        __builtin_prefetch(&damage->IsDead);
        __builtin_prefetch(&damage->totalPendingDamage);
    }
    if (const IBuffContainer* buffs = e->GetIBuffContainerPtr()) {
        __builtin_prefetch(&buffs->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted]);
        __builtin_prefetch(&buffs->floatModifiers[BuffEntityModifierType::ShieldMitigation]);
        __builtin_prefetch(&buffs->floatModifiers[BuffEntityModifierType::ArmorAsDamageTarget]);
        __builtin_prefetch(&buffs->boolModifiers[BuffEntityBoolModifierType::CannotBeDamaged]);
    }
    if (const IHyperspace* hyperspace = e->GetIHyperspacePtr()) __builtin_prefetch(&hyperspace->m_state);
    if (const IChild* child = e->GetIChildPtr()) __builtin_prefetch(child);
    if (const IPlayerOwned* owned = e->GetIPlayerOwnedPtr()) __builtin_prefetch(owned);
    if (const IWeaponOwner* weapons = e->GetIWeaponOwnerPtr()) __builtin_prefetch(&weapons->GetWeapons());
}

// The parts of a candidate whose lines a short walk reads: its place and its evasion chance.
struct WalkedParts {
    const Entity* entity = nullptr;
    const ISpatial* spatial = nullptr;
    const IBuffContainer* buffs = nullptr;
};

// Asks for the lines a short walk reads of the candidate; the parts are kept for the walk.
[[gnu::always_inline]] inline WalkedParts PrefetchWalkedLines(const Entity* e) {
    const WalkedParts parts{e, e->GetISpatialPtr(), e->GetIBuffContainerPtr()};
    if (parts.spatial != nullptr) PrefetchPlace(parts.spatial);
    if (parts.buffs != nullptr) {
        __builtin_prefetch(&parts.buffs->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted]);
    }
    return parts;
}

// The players' flagships, asked once for a search: an entity of the attacker's galaxy that is
// none of them is no flagship, without a look at its owner (IsFlagship asks the player of the
// entity's owner index in its galaxy's player system).
class FlagshipSet {
public:
    FlagshipSet() = default;
    explicit FlagshipSet(const Entity* attacker) : m_galaxy(attacker != nullptr ? attacker->GetGalaxy() : nullptr) {
        const PlayerSystem* players = m_galaxy != nullptr ? m_galaxy->GetPlayerSystem() : nullptr;
        if (players == nullptr) return;
        for (int i = 0; i < players->allPlayers.Size(); ++i) {
            const Entity* player = players->allPlayers[i];
            const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
            if (part != nullptr && part->GetEntities().m_pFlagship != nullptr) m_flagships.push_back(part->GetEntities().m_pFlagship);
        }
    }
    // Whether the entity may be a flagship.
    bool MayContain(const Entity* e) const {
        return e->GetGalaxy() != m_galaxy || m_galaxy == nullptr ||
               std::find(m_flagships.begin(), m_flagships.end(), e) != m_flagships.end();
    }
    // Whether an entity of the set's galaxy (not null) is one of the flagships.
    bool Names(const Entity* e) const {
        for (const Entity* flagship : m_flagships) {
            if (flagship == e) return true;
        }
        return false;
    }
    const Galaxy* GetGalaxy() const { return m_galaxy; }
    bool HasAny() const { return !m_flagships.empty(); }
    bool operator==(const FlagshipSet& o) const { return m_galaxy == o.m_galaxy && m_flagships == o.m_flagships; }

private:
    const Galaxy* m_galaxy = nullptr;
    std::vector<const Entity*> m_flagships;
};

}  // namespace

bool IsThreatTarget(const Entity* e) {
    if (e == nullptr) return false;
    const IWeaponOwner* weapons = e->GetIWeaponOwnerPtr();
    if (weapons != nullptr && !weapons->GetWeapons().empty()) return true;
    if (e->GetISquadPtr() != nullptr || e->GetISquadOwnerPtr() != nullptr) return true;
    const int role = ModuleRole(e);
    if (role == PlanetModuleRoleType::SHIELDGENERATOR || role == PlanetModuleRoleType::REPAIRPLATFORM) return true;
    if (IsFrigateWithRole(e, FrigateRoleType::AntiModule)) return true;
    return role == PlanetModuleRoleType::SPACEMINE || IsSpaceMineEntity(e);
}

bool CanHitStrikeCraft(const Entity* e) {
    if (e == nullptr) return false;
    const IWeaponOwner* weapons = e->GetIWeaponOwnerPtr();
    const IWeaponOwnerDefinition* def = weapons != nullptr ? weapons->GetDefinition() : nullptr;
    // A squad fires with the weapons of its fighter type.
    if (weapons == nullptr) {
        if (const ISquad* squad = e->GetISquadPtr()) {
            const ISquadDefinition* squadDef = squad->GetSquadDefinition();
            const EntitySystem* registry = GetGameEntitySystem();
            // Asked by the target searches on the parallel loop: the fighter type's values
            // are read without giving the shared dummy an owner.
            const Entity* fighter =
                squadDef != nullptr && registry != nullptr ? registry->PeekDummyEntity(squadDef->fighterEntityDef) : nullptr;
            const IWeaponOwner* fighterWeapons = fighter != nullptr ? fighter->GetIWeaponOwnerPtr() : nullptr;
            def = fighterWeapons != nullptr ? fighterWeapons->GetDefinition() : nullptr;
        }
    }
    return def != nullptr && def->canFireAtFighters;
}

// Frigates decide by their roles, everything else by its main attack type.
bool PrefersStrikeCraftTargets(const Entity* e) {
    if (!IAttacker::HasUsableAttack(e) || !CanHitStrikeCraft(e)) return false;
    if (e->GetIFrigatePtr() != nullptr) return IsFrigateWithRole(e, FrigateRoleType::AntiFighter);
    const int attack = GetEntityMainAttackType(e);
    return attack == AttackType::ANTIVERYLIGHT || attack == AttackType::ANTILIGHT;
}

bool PrefersStructureTargets(const Entity* e) {
    if (!IAttacker::HasUsableAttack(e)) return false;
    if (e->GetIFrigatePtr() != nullptr) return IsFrigateWithRole(e, FrigateRoleType::AntiModule);
    return GetEntityMainAttackType(e) == AttackType::ANTIMODULE;
}

bool PrefersMineTargets(const Entity* e) {
    if (!IAttacker::HasUsableAttack(e) || e->GetIFrigatePtr() == nullptr) return false;
    return IsFrigateWithRole(e, FrigateRoleType::AntiMine) || IsFrigateWithRole(e, FrigateRoleType::AntiFighter);
}

bool IsPreferredTarget(const Entity* a, const Entity* c) {
    if (a == nullptr || c == nullptr) return false;
    const IAttacker* attacker = a->GetIAttackerPtr();
    if (attacker == nullptr || NotOptimallyTargetedSum(c) > 0.0f) return false;
    const DamageData::SortedArmorTypes* preference = PreferenceOf(*attacker);
    const bool m = preference != nullptr && GetEntityArmorType(c) == (*preference)[0] && IsThreatTarget(c);
    const bool strikeCraft = PrefersStrikeCraftTargets(a);
    const bool structures = PrefersStructureTargets(a);
    bool r = false;
    if (strikeCraft && IsStrikeCraft(c)) r = m;
    if (structures && !r && IsStructure(c)) r = IsThreatTarget(c);
    if (PrefersMineTargets(a) && !r) return IsSpaceMineEntity(c);
    return strikeCraft || structures ? r : m;
}

float IAttacker::GetTargetingRange() const {
    const IWeaponOwner* weapons = m_owner != nullptr ? m_owner->GetIWeaponOwnerPtr() : nullptr;
    ZV_ASSERT_MSG(weapons != nullptr, u"false");
    return weapons != nullptr ? weapons->GetWeaponRange() : 0.0f;
}

float IAttacker::GetEvaluationPeriod() const {
    return CanHitStrikeCraft(m_owner) || PrefersMineTargets(m_owner) ? 1.0f : 5.0f;
}

GalaxyPosition IAttacker::GetAutoAttackReferencePoint() const {
    const ISpatial* own = m_owner != nullptr ? m_owner->GetISpatialPtr() : nullptr;
    const IOrder* order = m_owner != nullptr ? m_owner->GetIOrderPtr() : nullptr;
    if (m_canMoveToAttack && order != nullptr) return order->GetAttackAnchorPosition();
    return own != nullptr ? own->basis.Pos : GalaxyPosition();
}

bool IAttacker::IsWithinAutoAttackArea(const Entity* target, float extraRange) const {
    const ISpatial* own = m_owner != nullptr ? m_owner->GetISpatialPtr() : nullptr;
    const ISpatial* other = target != nullptr ? target->GetISpatialPtr() : nullptr;
    if (own == nullptr || other == nullptr) return false;
    // Every attacker that looks for automatic targets or bombs has an order queue; a mobile one
    // measures from the anchor the queue keeps, a fixed one from itself.
    ZV_ASSERT_MSG(m_owner->GetIOrderPtr() != nullptr, u"m_owner->GetIOrderPtr() != NULL");
    const float d = GetAutoAttackReferencePoint().GetVectorTo(other->basis.Pos).GetLength();
    return d - other->radius <= GetAutoAttackRangeDistance() + extraRange;
}

bool IAttacker::IsTargetWithinRange(const Entity* target, float range) const {
    const ISpatial* own = m_owner != nullptr ? m_owner->GetISpatialPtr() : nullptr;
    const ISpatial* other = target != nullptr ? target->GetISpatialPtr() : nullptr;
    if (own == nullptr || other == nullptr) return false;
    const float d = own->basis.Pos.GetVectorTo(other->basis.Pos).GetLength();
    return d - other->radius <= range;
}

namespace {

// Asks the tests of a short walk's untested candidates as a pick needs them (the candidate's
// index is its untested one). The candidates of a list keep their order: those that fail leave it.
using Passes = std::function<bool(const Candidate& candidate)>;
// Files a short walk's candidates of a band that wait for their kind, before a pick looks at the
// band (never for the flagships and the evasive, which are filed at once).
using FileBand = std::function<void(int band)>;

// Leaves only passing candidates at the front of the list: all of them when the pick needs
// the whole list, else up to the first one that passes (the rest stay untested behind it).
void Resolve(std::vector<Candidate>& list, bool all, const Passes* passes) {
    if (passes == nullptr) return;
    // The tested candidates at the front stay as they are; a pick that needs only the first
    // passing one has it there already.
    size_t first = 0;
    while (first < list.size() && list[first].untested < 0) ++first;
    if (first == list.size() || (first > 0 && !all)) return;
    size_t kept = first;
    bool found = first > 0;
    for (size_t i = first; i < list.size(); ++i) {
        Candidate c = list[i];
        if (c.untested >= 0 && (all || !found)) {
            if (!(*passes)(c)) continue;
            c.untested = -1;
        }
        if (c.untested < 0) found = true;
        list[kept++] = c;
    }
    list.resize(kept);
}

Entity* PickFromList(std::vector<Candidate>& list, bool focus, bool sort, const Passes* passes = nullptr) {
    Resolve(list, sort || !focus, passes);
    if (list.empty()) return nullptr;
    if (sort) {
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    }
    if (!focus && !sort) {
        RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr;
        const int index = stream != nullptr ? stream->GetRandomIndex(static_cast<int>(list.size())) : 0;
        return list[static_cast<size_t>(index)].entity;
    }
    return list.front().entity;
}

// preference: the attacker's armour-type preference (PreferenceOf), asked once for a search.
Entity* PickFromBand(const DamageData::SortedArmorTypes* preference, const Entity* attacker, ArmorLists& band, bool focus,
                     bool sort, const Passes* passes) {
    if (preference == nullptr) return nullptr;
    Entity* r = nullptr;
    bool found = false;
    const auto empty = [&](std::vector<Candidate>& list) {
        if (list.empty()) return true;
        Resolve(list, sort || !focus, passes);
        return list.empty();
    };
    for (int i = 0; i < ArmorType::Count && !found; ++i) {
        const int armor = (*preference)[i];
        if (armor < 0 || armor >= ArmorType::Count || empty(band[static_cast<size_t>(armor)])) continue;
        r = PickFromList(band[static_cast<size_t>(armor)], focus, sort);
        found = true;
    }
    for (int armor = 0; armor < kArmorLists && !found; ++armor) {
        if (empty(band[static_cast<size_t>(armor)])) continue;
        r = PickFromList(band[static_cast<size_t>(armor)], focus, sort);
        found = true;
    }
    // A squad whose armour is neither of the two best matched yields its carrier, when the
    // carrier may be attacked.
    if (r != nullptr && attacker != nullptr && r->GetISquadPtr() != nullptr) {
        const int armor = GetEntityArmorType(r);
        if (armor != (*preference)[0] && armor != (*preference)[1]) {
            Entity* carrier = GetSquadCarrier(r);
            if (carrier != nullptr && CanAttackTarget(carrier, attacker) == AttackTargetStatus::Allowed) return carrier;
        }
    }
    return r;
}

// filed: the bands that hold candidates, one bit each (bit kind * kBands + band), read after a
// band's waiting candidates are filed. A band without any is passed over: its lists are empty,
// and a pick of empty lists finds nothing and changes nothing.
Entity* PickFromBucket(const DamageData::SortedArmorTypes* preference, const Entity* attacker, Bucket& bucket,
                       const uint64_t& filed, int kind, bool focus, bool sort, const Passes* passes = nullptr,
                       const FileBand* fileBand = nullptr) {
    for (int band = 0; band < kBands; ++band) {
        if (fileBand != nullptr) (*fileBand)(band);
        if (((filed >> (kind * kBands + band)) & 1u) == 0) continue;
        if (Entity* r = PickFromBand(preference, attacker, bucket[static_cast<size_t>(band)], focus, sort, passes)) return r;
    }
    return nullptr;
}

}  // namespace

namespace {

// Whether the searches may share their candidates' tests out over the parallel loop: only
// inside the AI update step, where no search runs within another parallel loop.
bool g_searchesShared = false;
IAttacker::SharedTargetSearches::Sharing g_sharing = IAttacker::SharedTargetSearches::Sharing::WhenFaster;
uint64_t g_askedAheadCount = 0;

// Below this many candidates a search tests them all on its own thread.
constexpr int kFewestSharedCandidates = 128;

// The time per candidate each way has lately taken (a moving mean; negative until measured).
// Sharing pays on a quiet machine, and loses when the workers wait for the processors. The
// way that is slower is tried again after kRetrySearches searches. The choice changes only
// how long a search takes, never what it finds.
struct SharingTimes {
    double shared = -1.0;
    double alone = -1.0;
    int sinceRetry = 0;
};
SharingTimes g_times;
constexpr int kRetrySearches = 64;
constexpr double kTimeWeight = 0.25;

bool ShareNextSearch() {
    if (g_sharing == IAttacker::SharedTargetSearches::Sharing::Always) return true;
    if (g_times.shared < 0.0) return true;
    if (g_times.alone < 0.0) return false;
    const bool sharedFaster = g_times.shared < g_times.alone;
    if (++g_times.sinceRetry < kRetrySearches) return sharedFaster;
    g_times.sinceRetry = 0;
    return !sharedFaster;
}

void NoteSearchTime(bool shared, std::chrono::steady_clock::time_point start, int count) {
    const double perCandidate =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / count;
    double& mean = shared ? g_times.shared : g_times.alone;
    mean = mean < 0.0 ? perCandidate : mean + kTimeWeight * (perCandidate - mean);
}

// What a candidate's tests answered. The tests of one search are pure (they change nothing,
// draw nothing), so they may be asked ahead of the walk that files the candidates, on any
// thread, in any order; the walk then takes the answers in the candidates' order. Whether a
// candidate's tests were asked is kept beside the answers, a byte each, so that a search
// clears a byte per candidate instead of its answers.
struct CandidateAnswers {
    float distance = 0.0f;
    float evasive = 0.0f;
    int armor = ArmorType::Invalid;
    bool threatAsked = false;
    bool passed = false;
    bool mine = false;
    bool structure = false;
    bool strikeCraft = false;
    bool constructor = false;
    bool flagship = false;
    bool threat = false;
};

// The facts that file a candidate by kind and armour (they change nothing).
void AskKindFacts(Entity* e, CandidateAnswers& f) {
    f.mine = IsSpaceMineEntity(e);
    f.structure = IsStructure(e);
    f.constructor = e->GetIModuleConstructorPtr() != nullptr;
    f.armor = GetEntityArmorType(e);
    f.threat = IsThreatTarget(e);
}

// The kind facts as the entity keeps them: a bit each, the armour type + 1 above them (an armour
// type outside the known ones is not kept).
constexpr uint16_t kKindKept = 1u << 0;
constexpr uint16_t kKindMine = 1u << 1;
constexpr uint16_t kKindStructure = 1u << 2;
constexpr uint16_t kKindConstructor = 1u << 3;
constexpr uint16_t kKindThreat = 1u << 4;
constexpr int kKindArmorShift = 5;
static_assert(ArmorType::Count + 1 < (1 << (16 - kKindArmorShift)), "the armour type fits the kept facts");

#ifndef NDEBUG
bool SameKindFacts(const CandidateAnswers& a, const CandidateAnswers& b) {
    return a.mine == b.mine && a.structure == b.structure && a.constructor == b.constructor && a.armor == b.armor &&
           a.threat == b.threat;
}
#endif

// Fills the kind facts the entity keeps (kept, as it kept them); false when it keeps none. Debug
// builds ask every kept fact afresh and report when they differ.
bool FactsFromKept([[maybe_unused]] Entity* e, uint16_t kept, CandidateAnswers& f) {
    if (kept == 0) return false;
    f.mine = (kept & kKindMine) != 0;
    f.structure = (kept & kKindStructure) != 0;
    f.constructor = (kept & kKindConstructor) != 0;
    f.threat = (kept & kKindThreat) != 0;
    f.armor = (kept >> kKindArmorShift) - 1;
#ifndef NDEBUG
    CandidateAnswers fresh;
    bool reported = false;
    {
        const ReportHold hold;
        AskKindFacts(e, fresh);
        reported = hold.HeldCount() > 0;
    }
    ZV_ASSERT_MSG(reported || SameKindFacts(f, fresh), u"a kept target fact differs");
#endif
    return true;
}

bool KeptKindFacts(Entity* e, CandidateAnswers& f) { return FactsFromKept(e, e->GetKindFacts(), f); }

// Keeps the kind facts just asked (only those asked without a report).
void KeepKindFacts(const Entity* e, const CandidateAnswers& f) {
    if (f.armor < ArmorType::Invalid || f.armor >= ArmorType::Count) return;
    uint16_t kept = kKindKept;
    if (f.mine) kept |= kKindMine;
    if (f.structure) kept |= kKindStructure;
    if (f.constructor) kept |= kKindConstructor;
    if (f.threat) kept |= kKindThreat;
    kept |= static_cast<uint16_t>((f.armor + 1) << kKindArmorShift);
    e->KeepKindFacts(kept);
}

// A released candidate's permission test reports: it is tested in the walk, as always.
bool Released(const Entity* e) {
    const Galaxy* galaxy = e->GetGalaxy();
    return galaxy != nullptr && !galaxy->GetReleasedEntities().IsEmpty() && galaxy->IsEntityReleased(e);
}

// What the short walk's first look makes of a candidate: it lies outside the area, it waits in
// its band for its kind, or the walk tests it (it may draw or be banked, it is maybe a
// flagship, it is released, or a question of the look reports).
enum class FirstLook : uint8_t { Outside, Waits, Walked };

// The attacker's side of the first look, asked once per search.
struct LookSide {
    const Entity* owner = nullptr;
    GalaxyPosition centre;
    float reach = 0.0f;
    GalaxyPosition place;
    float radius = 0.0f;
    bool banked = false;
    float range = 0.0f;
    // The area's centre is the attacker's own place (a fixed attacker, or a mover at its
    // anchor): one length then serves the area and the distance. Follows from centre and place.
    bool centreIsPlace = false;

    bool operator==(const LookSide& o) const {
        return owner == o.owner && centre == o.centre && reach == o.reach && place == o.place && radius == o.radius &&
               banked == o.banked && range == o.range;
    }
};

// The first look at a candidate; the distance and the evasion chance into f unless it lies
// outside, and whether a strike craft when the walk tests it. A strike craft waits like any
// other candidate: its bucket is filed band by band as a pick reaches it (whether it is one is
// asked then), so a search whose pick ends before the strike craft's bucket, or before their
// band, files none of them. The area, the distance and the evasion chance as withinArea,
// GetDistanceBetweenEntities and NotOptimallyTargetedSum tell them, from the parts asked once
// (a short walk's attacker has a place). Pure: it may be taken on any thread.
[[gnu::always_inline]] inline FirstLook LookAt(const LookSide& side, const FlagshipSet& flagships, const WalkedParts& parts,
                                               CandidateAnswers& f) {
    const Entity* e = parts.entity;
    const ISpatial* spatial = parts.spatial;
    if (spatial == nullptr) return FirstLook::Outside;
    const float fromCentre = side.centre.GetVectorTo(spatial->basis.Pos).GetLength();
    if (!(fromCentre - spatial->radius <= side.reach)) return FirstLook::Outside;
    const ReportHold hold;
    if (e != side.owner) {
        f.distance = side.centreIsPlace ? fromCentre : side.place.GetVectorTo(spatial->basis.Pos).GetLength();
        f.distance -= side.radius + spatial->radius;
    }
    f.evasive = parts.buffs != nullptr ? parts.buffs->GetFloatModifierSum(BuffEntityModifierType::ChanceToBeNotOptimallyTargetted) : 0.0f;
    bool now = f.evasive > 0.0f || (side.banked && side.range >= f.distance) || flagships.MayContain(e);
    now = now || hold.HeldCount() > 0 || Released(e);
    if (!now) return FirstLook::Waits;
    f.strikeCraft = IsStrikeCraft(e);
    return FirstLook::Walked;
}

// A candidate's prepared first look: its distance while it waits and the kind facts it kept
// then (0: none). Small, as the search reads the rows from the workers' caches.
struct PreparedRow {
    float distance = 0.0f;
    uint16_t kind = 0;
    FirstLook look = FirstLook::Walked;
};
static_assert(sizeof(PreparedRow) == 8, "a prepared row is eight bytes");

// The entities noted as changed since the walks were prepared.
struct NotedChanges {
    std::mutex mutex;
    std::vector<const Entity*> entities;
    FlatValueTable<const Entity*, char> table;

    bool Has(const Entity* e) const { return !entities.empty() && table.Find(e) != nullptr; }
};

// One unit's prepared walk: what it was taken from on the attacker's side, and its rows.
struct PreparedWalk {
    LookSide side;
    // The array walked, its record and the record's change count then.
    const std::vector<Entity*>* array = nullptr;
    const PlayerOrbitBodyInfo* record = nullptr;
    uint32_t arrayChanges = 0;
    FlagshipSet flagships;
    std::vector<PreparedRow> rows;
    bool ready = false;
    const NotedChanges* changes = nullptr;

    // The row of candidate i (the entity e) when its look still holds.
    const PreparedRow* Row(int i, const Entity* e) const {
        const PreparedRow& row = rows[static_cast<size_t>(i)];
        return !changes->Has(e) ? &row : nullptr;
    }
};

// The candidates a piece of the preparation looks at.
constexpr int kPreparedPiece = 64;
struct PreparedPiece {
    int walk;
    int begin;
    int end;
};

// The times each way has lately taken (moving means; negative until measured): a search's walk
// per candidate with a prepared walk and without, a step's preparation, and the candidates of
// the prepared walks a step's searches took. The slower way is tried again after
// kRetryPreparing steps.
struct PreparingTimes {
    double walkedAlone = -1.0;
    double walkedPrepared = -1.0;
    double preparation = -1.0;
    double usedCandidates = -1.0;
    int sinceRetry = 0;
};
constexpr int kRetryPreparing = 64;

struct PreparedState {
    PreparedTargetWalks::Preparing preparing = PreparedTargetWalks::Preparing::WhenFaster;
    PreparingTimes times;
    uint64_t prepared = 0;
    uint64_t used = 0;
    // The candidates of the prepared walks taken in this step.
    uint64_t usedCandidates = 0;
    std::vector<PreparedWalk> walks;
    // The preparation's own lists, kept from one step to the next.
    std::vector<char> chosen;
    std::vector<PreparedPiece> pieces;
    std::vector<char> clean;
    // The ready walks by their unit.
    FlatValueTable<const Entity*, int> byUnit;
    NotedChanges changes;
};
PreparedState g_prepared;

// The record whose array of attackable enemies the unit's search would walk, or null when it
// would not search (a well without a record for its player, an empty array, no weapons) or
// when the array is to be copied from its list first (only the simulation thread does that).
const PlayerOrbitBodyInfo* SearchedRecord(const Entity* unit) {
    const IChild* child = unit->GetIChildPtr();
    const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    const int playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(unit);
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr || playerIndex < 0) return nullptr;
    const PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfos().Find(playerIndex);
    const std::vector<Entity*>* array = record != nullptr ? record->GetCurrentAttackableEnemyArray() : nullptr;
    if (array == nullptr || array->empty()) return nullptr;
    if (unit->GetISquadPtr() == nullptr && GetWeaponCount(unit) <= 0) return nullptr;
    return record;
}

// The attacker's side of a short walk of the unit, as its search asks it.
bool SideOf(const IAttacker& attacker, bool banked, LookSide& side) {
    const Entity* owner = attacker.GetOwner();
    const ISpatial* own = owner->GetISpatialPtr();
    if (own == nullptr || owner->GetIOrderPtr() == nullptr) return false;
    side.owner = owner;
    side.range = owner->GetIWeaponOwnerPtr() != nullptr ? attacker.GetTargetingRange() : 0.0f;
    side.centre = attacker.GetAutoAttackReferencePoint();
    side.reach = attacker.GetAutoAttackRangeDistance() + side.range;
    side.place = own->basis.Pos;
    side.centreIsPlace = side.centre == side.place;
    side.radius = own->radius;
    side.banked = banked && owner->GetIWeaponOwnerPtr() != nullptr;
    return true;
}

// Whether the unit's visit looks about to search: its evaluation runs in this visit (the fast
// one for attackers that evaluate fast, the slow one for the others) and its target update
// would search (no user target, automatic attack on, and its target gone or doomed or its
// evaluation period past). A guess: a wrong one costs only the preparation.
bool LooksAboutToSearch(Entity* unit, bool fastVisit) {
    const IDamage* damage = unit->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) return false;
    IOrder* order = unit->GetIOrderPtr();
    const IAttacker* attacker = unit->GetIAttackerPtr();
    if (order == nullptr || attacker == nullptr || unit->GetIFighterPtr() != nullptr) return false;
    // The cheaper questions first.
    if (attacker->GetUserTarget() != nullptr) return false;
    if (order->GetOrderAI().UsesFastTargetEvaluation() != fastVisit) return false;
    const Entity* target = attacker->GetCurrentTarget();
    const bool searches = target == nullptr || attacker->EvalTargetsTimer.GetElapsedTime() > attacker->GetEvaluationPeriod() ||
                          IDamage::IsDoomed(target);
    return searches && attacker->IsAutoAttackEnabled() && IAttacker::HasUsableAttack(unit);
}

// Whether the unit's walk is to be prepared, with its attacker's side; on a worker.
bool Choose(Entity* unit, bool fastVisit, PreparedWalk& walk) {
    const ReportHold hold;
    if (!LooksAboutToSearch(unit, fastVisit)) return false;
    const PlayerOrbitBodyInfo* record = SearchedRecord(unit);
    // A squad's search fills no bank list.
    if (record == nullptr || !SideOf(*unit->GetIAttackerPtr(), unit->GetISquadPtr() == nullptr, walk.side)) return false;
    walk.array = record->GetCurrentAttackableEnemyArray();
    walk.record = record;
    walk.arrayChanges = record->GetAttackableEnemyChangeCount();
    walk.flagships = FlagshipSet(unit);
    return hold.HeldCount() == 0;
}

// Takes the first look of the walk at the candidates [begin, end); on a worker. False when
// a look reported.
bool PrepareRows(PreparedWalk& walk, int begin, int end) {
    const ReportHold hold;
    const std::vector<Entity*>& candidates = *walk.array;
    std::array<WalkedParts, 2 * kPrefetchAhead> ahead{};
    for (int i = begin; i < std::min(end, begin + 2 * kPrefetchAhead); ++i) {
        if (candidates[static_cast<size_t>(i)] != nullptr) __builtin_prefetch(candidates[static_cast<size_t>(i)]);
    }
    for (int i = begin; i < std::min(end, begin + kPrefetchAhead); ++i) {
        if (Entity* e = candidates[static_cast<size_t>(i)]) ahead[static_cast<size_t>(i) % ahead.size()] = PrefetchWalkedLines(e);
    }
    for (int i = begin; i < end; ++i) {
        const int far = i + 2 * kPrefetchAhead;
        const int near = i + kPrefetchAhead;
        if (far < end && candidates[static_cast<size_t>(far)] != nullptr) __builtin_prefetch(candidates[static_cast<size_t>(far)]);
        if (near < end && candidates[static_cast<size_t>(near)] != nullptr) {
            ahead[static_cast<size_t>(near) % ahead.size()] = PrefetchWalkedLines(candidates[static_cast<size_t>(near)]);
        }
        Entity* e = candidates[static_cast<size_t>(i)];
        PreparedRow& row = walk.rows[static_cast<size_t>(i)];
        row = PreparedRow{};
        if (e == nullptr) continue;
        const WalkedParts& known = ahead[static_cast<size_t>(i) % ahead.size()];
        const WalkedParts parts = known.entity == e ? known : WalkedParts{e, e->GetISpatialPtr(), e->GetIBuffContainerPtr()};
        CandidateAnswers f;
        row.look = LookAt(walk.side, walk.flagships, parts, f);
        if (row.look == FirstLook::Waits) {
            row.distance = f.distance;
            row.kind = e->GetKindFacts();
        }
    }
    return hold.HeldCount() == 0;
}

// The prepared walk of the attacker's search when everything it was taken from holds.
const PreparedWalk* PreparedWalkOf(const LookSide& side, const std::vector<Entity*>& candidates, const FlagshipSet& flagships) {
    if (g_prepared.byUnit.Size() == 0) return nullptr;
    const int* at = g_prepared.byUnit.Find(side.owner);
    if (at == nullptr) return nullptr;
    const PreparedWalk& walk = g_prepared.walks[static_cast<size_t>(*at)];
    if (walk.array != &candidates || walk.rows.size() != candidates.size() || walk.record->GetAttackableEnemyChangeCount() != walk.arrayChanges ||
        !(walk.side == side) || !(walk.flagships == flagships)) {
        return nullptr;
    }
    ++g_prepared.used;
    g_prepared.usedCandidates += walk.rows.size();
    return &walk;
}

#ifndef NDEBUG
// Debug builds take every used prepared look afresh: a change within the step that was not
// noted shows here.
void CheckPreparedRow(const PreparedRow& row, const LookSide& side, const FlagshipSet& flagships, Entity* e) {
    CandidateAnswers fresh;
    FirstLook look = FirstLook::Walked;
    bool reported = false;
    {
        const ReportHold hold;
        look = LookAt(side, flagships, WalkedParts{e, e->GetISpatialPtr(), e->GetIBuffContainerPtr()}, fresh);
        reported = hold.HeldCount() > 0;
    }
    bool same = look == row.look;
    if (same && look == FirstLook::Waits) {
        same = fresh.distance == row.distance && (row.kind == 0 || row.kind == e->GetKindFacts());
    }
    ZV_ASSERT_MSG(reported || same, u"a prepared target walk is the one walked afresh");
}
#endif

}  // namespace

namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Average(double& mean, double value) { mean = mean < 0.0 ? value : mean + kTimeWeight * (value - mean); }

// Whether this step prepares: while a way is unmeasured it is tried; then the one that has
// lately cost less, the other one every kRetryPreparing steps.
bool PrepareThisStep() {
    switch (g_prepared.preparing) {
        case PreparedTargetWalks::Preparing::Always: return true;
        case PreparedTargetWalks::Preparing::Never: return false;
        case PreparedTargetWalks::Preparing::WhenFaster: break;
    }
    const PreparingTimes& t = g_prepared.times;
    if (t.walkedPrepared < 0.0 || t.preparation < 0.0 || t.usedCandidates < 0.0) return true;
    if (t.walkedAlone < 0.0) return false;
    const bool pays = t.usedCandidates * (t.walkedAlone - t.walkedPrepared) > t.preparation;
    if (++g_prepared.times.sinceRetry < kRetryPreparing) return pays;
    g_prepared.times.sinceRetry = 0;
    return !pays;
}

// The time per candidate of a short walk, with a prepared walk or without.
void NoteShortWalkTime(bool prepared, int64_t startNs, int count) {
    if (count <= 0 || g_prepared.preparing != PreparedTargetWalks::Preparing::WhenFaster) return;
    Average(prepared ? g_prepared.times.walkedPrepared : g_prepared.times.walkedAlone,
            static_cast<double>(NowNs() - startNs) / count);
}

}  // namespace

PreparedTargetWalks::PreparedTargetWalks(const std::vector<Unit>& units) {
    if (s_open || ParallelLoop::GetWorkerCount() <= 1 || units.empty() || !PrepareThisStep()) return;
    m_opened = true;
    m_startNs = NowNs();
    g_prepared.usedCandidates = 0;
    std::vector<PreparedWalk>& walks = g_prepared.walks;
    if (walks.size() < units.size()) walks.resize(units.size());
    // First the units whose walks are prepared, a few to a thread; then the looks at their
    // candidates in pieces, spread over the threads.
    std::vector<char>& chosen = g_prepared.chosen;
    chosen.assign(units.size(), 0);
    ParallelLoop::ForChunks(static_cast<int>(units.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Unit& unit = units[static_cast<size_t>(i)];
            PreparedWalk& walk = walks[static_cast<size_t>(i)];
            walk.ready = false;
            walk.changes = &g_prepared.changes;
            if (unit.entity != nullptr && Choose(unit.entity, unit.fastVisit, walk)) chosen[static_cast<size_t>(i)] = 1;
        }
    });
    std::vector<PreparedPiece>& pieces = g_prepared.pieces;
    pieces.clear();
    for (size_t i = 0; i < units.size(); ++i) {
        if (chosen[i] == 0) continue;
        PreparedWalk& walk = walks[i];
        const int count = static_cast<int>(walk.array->size());
        walk.rows.resize(static_cast<size_t>(count));
        for (int begin = 0; begin < count; begin += kPreparedPiece) {
            pieces.push_back(PreparedPiece{static_cast<int>(i), begin, std::min(count, begin + kPreparedPiece)});
        }
    }
    std::vector<char>& clean = g_prepared.clean;
    clean.assign(pieces.size(), 0);
    ParallelLoop::ForChunks(static_cast<int>(pieces.size()), [&](int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const PreparedPiece& piece = pieces[static_cast<size_t>(k)];
            clean[static_cast<size_t>(k)] = PrepareRows(walks[static_cast<size_t>(piece.walk)], piece.begin, piece.end) ? 1 : 0;
        }
    }, 1);
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (clean[k] == 0) chosen[static_cast<size_t>(pieces[k].walk)] = 0;
    }
    g_prepared.byUnit.Clear();
    for (size_t i = 0; i < units.size(); ++i) {
        if (chosen[i] == 0) continue;
        walks[i].ready = true;
        // A unit visited twice keeps its first walk.
        if (g_prepared.byUnit.Insert(units[i].entity, static_cast<int>(i))) ++g_prepared.prepared;
    }
    s_open = true;
    m_startNs = NowNs() - m_startNs;
}

PreparedTargetWalks::~PreparedTargetWalks() {
    if (!m_opened) return;
    s_open = false;
    Average(g_prepared.times.preparation, static_cast<double>(m_startNs));
    Average(g_prepared.times.usedCandidates, static_cast<double>(g_prepared.usedCandidates));
    g_prepared.byUnit.Clear();
    NotedChanges& changes = g_prepared.changes;
    changes.entities.clear();
    changes.table.Clear();
}

void PreparedTargetWalks::Note(const Entity* entity) {
    if (entity == nullptr) return;
    NotedChanges& changes = g_prepared.changes;
    const std::lock_guard<std::mutex> lock(changes.mutex);
    if (changes.table.Insert(entity, 1)) changes.entities.push_back(entity);
}

void PreparedTargetWalks::SetPreparing(Preparing preparing) { g_prepared.preparing = preparing; }
uint64_t PreparedTargetWalks::GetPreparedCount() { return g_prepared.prepared; }
uint64_t PreparedTargetWalks::GetUsedCount() { return g_prepared.used; }

IAttacker::SharedTargetSearches::SharedTargetSearches(Sharing sharing) : m_opened(!g_searchesShared) {
    if (!m_opened) return;
    g_searchesShared = true;
    g_sharing = sharing;
}

IAttacker::SharedTargetSearches::~SharedTargetSearches() {
    if (m_opened) g_searchesShared = false;
}

uint64_t IAttacker::SharedTargetSearches::GetAskedAheadCount() { return g_askedAheadCount; }

namespace {

bool g_reuseAnswers = true;
bool g_shortWalks = true;
uint64_t g_shortWalkCount = 0;
uint64_t g_reusedAnswersCount = 0;

// A candidate a short walk tests in the walk, with what its first look found.
struct WalkedLook {
    int index;
    float distance;
    float evasive;
    bool strikeCraft;
};
// A first look's band byte: a band below kBands, a band beyond the first not yet told, or none;
// the bit above tells that the look was prepared (its kind facts are then the row's).
constexpr uint8_t kNotWaiting = 0x7f;
constexpr uint8_t kBeyondFirstBand = 0x7e;
constexpr uint8_t kLookPrepared = 0x80;
// The bit of SearchLists::waitingBands for waiting candidates beyond the first band whose bands
// are not yet told (most searches pick from the first band, and never ask).
constexpr uint32_t kBandsBeyondUntold = 1u << kBands;

// Calls f(i), in order, for each i below 8 * words whose byte's low seven bits equal value (below
// 0x80), reading the bytes eight at a time.
template <class F>
void ForEachByteOf(const uint8_t* bytes, size_t words, uint8_t value, F&& f) {
    constexpr uint64_t kLows = 0x7f7f7f7f7f7f7f7full;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t wanted = 0x0101010101010101ull * value;
    for (size_t w = 0; w < words; ++w) {
        uint64_t word;
        std::memcpy(&word, bytes + 8 * w, sizeof word);
        const uint64_t differs = (word & kLows) ^ wanted;
        // The high bit of each byte that equals the value: each byte of differs is below 0x80, so
        // adding 0x7f sets the high bit exactly of the bytes that are not zero.
        for (uint64_t same = ~((differs + kLows) | differs) & kHighs; same != 0; same &= same - 1) {
            f(static_cast<int>(8 * w) + __builtin_ctzll(same) / 8);
        }
    }
}

// The lists a search files its candidates into, kept for the next search on the same thread
// (emptied, their storage kept): growing 450 lists anew for every search cost more than the
// filing itself.
struct SearchLists {
    std::array<Bucket, BucketCount> buckets;
    // A short walk's first looks by candidate: the band it waits in (kNotWaiting when it lies
    // outside, is tested in the walk or was filed), whether its look was prepared, and its
    // distance while it waits; the candidates the walk tests, in their order.
    std::vector<uint8_t> waitBands;
    std::vector<float> waitDistances;
    std::vector<WalkedLook> walked;
    // The bands that hold waiting candidates not yet filed, a bit each.
    uint32_t waitingBands = 0;
    std::vector<Candidate> preferredArmor;
    std::vector<Candidate> merged;
    std::vector<CandidateAnswers> answers;
    std::vector<char> asked;
    // The bands of the buckets that hold candidates: bit kind * kBands + band.
    uint64_t filed = 0;
    bool busy = false;

    void File(int kind, int band, int armorList, const Candidate& c) {
        buckets[static_cast<size_t>(kind)][static_cast<size_t>(band)][static_cast<size_t>(armorList)].push_back(c);
        filed |= uint64_t{1} << (kind * kBands + band);
    }
    void Clear() {
        for (uint64_t bits = filed; bits != 0; bits &= bits - 1) {
            const int bit = __builtin_ctzll(bits);
            for (std::vector<Candidate>& list : buckets[static_cast<size_t>(bit / kBands)][static_cast<size_t>(bit % kBands)]) list.clear();
        }
        filed = 0;
        waitingBands = 0;
        walked.clear();
        preferredArmor.clear();
    }
};
static_assert(BucketCount * kBands <= 64, "the filed bands are one bit each");

// The thread's kept lists while no search of the thread holds them (a search within a search
// has lists of its own).
class SearchListsLease {
public:
    SearchListsLease() {
        thread_local SearchLists kept;
        if (kept.busy) {
            m_own = std::make_unique<SearchLists>();
            m_lists = m_own.get();
        } else {
            m_lists = &kept;
        }
        m_lists->busy = true;
    }
    ~SearchListsLease() {
        m_lists->Clear();
        m_lists->busy = false;
    }
    SearchListsLease(const SearchListsLease&) = delete;
    SearchListsLease& operator=(const SearchListsLease&) = delete;
    SearchLists& operator*() const { return *m_lists; }

private:
    SearchLists* m_lists = nullptr;
    std::unique_ptr<SearchLists> m_own;
};

}  // namespace

namespace {

// The evasion chance as NotOptimallyTargetedSum tells it (the sum of the type's first two
// values), from the buff part the walk asked for.
[[gnu::always_inline]] inline float EvasionChanceOf(const IBuffContainer* buffs) {
    if (buffs == nullptr) return 0.0f;
    const BuffContainerModifiers::FloatValues& values = buffs->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted];
    return values[0] + values[1];
}

// The attacker's side of QuickFirstLooks, asked once for a search.
struct QuickSide {
    const LookSide* side;
    const FlagshipSet* flagships;
    const Galaxy* galaxy;
    // Some candidates of the galaxy may be flagships or released.
    bool flagshipsOrReleased;
    bool anyFlagship;
    bool released;
};

// QuickFirstLooks' walk over the candidates, for an area centred on the attacker's place or
// not, a search that fills a bank list or not, and one where some candidates of the galaxy
// may be flagships or released or none is.
template <bool kCentreIsPlace, bool kBanked, bool kFlagshipsOrReleased>
uint32_t QuickLooks(const QuickSide& quick, const std::vector<Entity*>& candidates, SearchLists& lists) {
    const LookSide& side = *quick.side;
    const int count = static_cast<int>(candidates.size());
    Entity* const* const entities = candidates.data();
    uint8_t* const bands = lists.waitBands.data();
    float* const distances = lists.waitDistances.data();
    const Entity* const owner = side.owner;
    const GalaxyPosition centre = side.centre;
    const GalaxyPosition place = side.place;
    const float reach = side.reach;
    const float ownRadius = side.radius;
    const float range = side.range;
    const Galaxy* const galaxy = quick.galaxy;
    // The candidates that wait, and those of them beyond the first band.
    uint32_t waiting = 0;
    uint32_t beyondFirst = 0;
    // The parts of the candidates from four back to four ahead, asked for (with their lines)
    // once the candidate's object has arrived: slot i % 8 holds candidate i's.
    constexpr int kSlots = 2 * kPrefetchAhead;
    std::array<const ISpatial*, kSlots> spatials;
    std::array<const IBuffContainer*, kSlots> buffParts;
    const auto askLines = [&](int i, int slot) __attribute__((always_inline)) {
        const Entity* e = entities[i];
        const ISpatial* spatial = nullptr;
        const IBuffContainer* buffs = nullptr;
        if (e != nullptr) {
            spatial = e->GetISpatialPtr();
            buffs = e->GetIBuffContainerPtr();
            if (spatial != nullptr) PrefetchPlace(spatial);
            if (buffs != nullptr) __builtin_prefetch(&buffs->floatModifiers[BuffEntityModifierType::ChanceToBeNotOptimallyTargetted]);
        }
        spatials[static_cast<size_t>(slot)] = spatial;
        buffParts[static_cast<size_t>(slot)] = buffs;
    };
    const auto look = [&](int i, int slot) __attribute__((always_inline)) {
        const Entity* e = entities[i];
        const ISpatial* spatial = spatials[static_cast<size_t>(slot)];
        const IBuffContainer* buffs = buffParts[static_cast<size_t>(slot)];
        bands[i] = kNotWaiting;
        if (e == nullptr) {
            // Tested in the walk, as always (it passes nothing).
            lists.walked.push_back(WalkedLook{i, 0.0f, 0.0f, false});
            return;
        }
        if (e->GetGalaxy() != galaxy) {
            // Maybe a flagship (FlagshipSet::MayContain): LookAt tells.
            CandidateAnswers f;
            if (LookAt(side, *quick.flagships, WalkedParts{e, spatial, buffs}, f) != FirstLook::Outside) {
                lists.walked.push_back(WalkedLook{i, f.distance, f.evasive, f.strikeCraft});
            }
            return;
        }
        if (spatial == nullptr) return;
        const GalaxyPosition& pos = spatial->basis.Pos;
        const float radius = spatial->radius;
        const float fromCentre = centre.GetVectorTo(pos).GetLength();
        if (!(fromCentre - radius <= reach)) return;
        float distance = 0.0f;
        if (e != owner) {
            distance = kCentreIsPlace ? fromCentre : place.GetVectorTo(pos).GetLength();
            distance -= ownRadius + radius;
        }
        const float evasive = EvasionChanceOf(buffs);
        if (evasive > 0.0f || (kBanked && range >= distance) ||
            (kFlagshipsOrReleased && ((quick.anyFlagship && quick.flagships->Names(e)) || (quick.released && galaxy->IsEntityReleased(e))))) {
            lists.walked.push_back(WalkedLook{i, distance, evasive, IsStrikeCraft(e)});
            return;
        }
        // The band beyond the first is told only when a pick first looks beyond it.
        const bool beyond = !(distance <= kBandLimits[0]);
        bands[i] = beyond ? kBeyondFirstBand : 0;
        distances[i] = distance;
        ++waiting;
        beyondFirst += beyond ? 1u : 0u;
    };
    // (Asking for a null line is harmless.)
    for (int i = 0; i < std::min(count, kSlots); ++i) __builtin_prefetch(entities[i]);
    for (int i = 0; i < std::min(count, kPrefetchAhead); ++i) askLines(i, i);
    int i = 0;
    // Eight candidates at a time from a slot-aligned start, each one's slot known.
    for (; i + 2 * kSlots <= count; i += kSlots) {
#pragma GCC unroll 8
        for (int k = 0; k < kSlots; ++k) {
            __builtin_prefetch(entities[i + k + kSlots]);
            askLines(i + k + kPrefetchAhead, (k + kPrefetchAhead) % kSlots);
            look(i + k, k);
        }
    }
    for (; i + kSlots < count; ++i) {
        __builtin_prefetch(entities[i + kSlots]);
        askLines(i + kPrefetchAhead, (i + kPrefetchAhead) % kSlots);
        look(i, i % kSlots);
    }
    for (; i < count; ++i) {
        if (i + kPrefetchAhead < count) askLines(i + kPrefetchAhead, (i + kPrefetchAhead) % kSlots);
        look(i, i % kSlots);
    }
    return (waiting > beyondFirst ? 1u : 0u) | (beyondFirst > 0 ? kBandsBeyondUntold : 0u);
}

// The first looks of TakeFirstLooks without prepared rows, while nothing reports: LookAt's tests
// of each candidate, with the attacker's side of them (and of the flagship and release tests)
// asked once. Reports are held: false when any look reported, or when the attacker is in no
// galaxy (the looks are then taken as LookAt takes them).
bool QuickFirstLooks(const LookSide& side, const FlagshipSet& flagships, const std::vector<Entity*>& candidates,
                     SearchLists& lists) {
    const Galaxy* const galaxy = flagships.GetGalaxy();
    // An attacker outside a galaxy: every candidate may be a flagship (LookAt's way).
    if (galaxy == nullptr) return false;
    QuickSide quick{&side, &flagships, galaxy, false, flagships.HasAny(), !galaxy->GetReleasedEntities().IsEmpty()};
    quick.flagshipsOrReleased = quick.anyFlagship || quick.released;
    const ReportHold hold;
    using Looks = uint32_t (*)(const QuickSide&, const std::vector<Entity*>&, SearchLists&);
    static constexpr Looks kLooks[8] = {
        &QuickLooks<false, false, false>, &QuickLooks<false, false, true>, &QuickLooks<false, true, false>,
        &QuickLooks<false, true, true>,   &QuickLooks<true, false, false>, &QuickLooks<true, false, true>,
        &QuickLooks<true, true, false>,   &QuickLooks<true, true, true>};
    const int variant = (side.centreIsPlace ? 4 : 0) + (side.banked ? 2 : 0) + (quick.flagshipsOrReleased ? 1 : 0);
    lists.waitingBands = kLooks[variant](quick, candidates, lists);
    return hold.HeldCount() == 0;
}

// The first looks of a short walk at every candidate, before the walk (the looks are pure and
// ask nothing the walk's tests and draws change): the band each waiting candidate waits in and
// its distance, and the candidates the walk tests, in their order. A prepared look stands for
// the one taken here.
void TakeFirstLooks(const LookSide& side, const FlagshipSet& flagships, const PreparedWalk* prepared,
                    const std::vector<Entity*>& candidates, SearchLists& lists) {
    const int count = static_cast<int>(candidates.size());
    // The band bytes are read eight at a time: the last word is filled with none.
    const size_t words = (static_cast<size_t>(count) + 7) / 8;
    if (lists.waitBands.size() < 8 * words) {
        lists.waitBands.resize(8 * words);
        lists.waitDistances.resize(8 * words);
    }
    uint8_t* const bands = lists.waitBands.data();
    std::fill(bands + count, bands + 8 * words, kNotWaiting);
    float* const distances = lists.waitDistances.data();
    // Without prepared rows the looks are first taken under one hold; when any of them reported,
    // they are all taken again, each as LookAt takes it (a look that reports is tested in the
    // walk).
    lists.walked.clear();
    if (prepared == nullptr && QuickFirstLooks(side, flagships, candidates, lists)) return;
    lists.walked.clear();
    // A prepared walk's rows stand for the looks, except where they are to be taken afresh
    // (noted changes, looks left to the walk); the rows come from the workers' caches, a line
    // of them asked for well ahead.
    uint32_t waitingBands = 0;
    const PreparedRow* const rows = prepared != nullptr ? prepared->rows.data() : nullptr;
    if (rows != nullptr) {
        for (int i = 0; i < std::min(count, 64); i += 8) __builtin_prefetch(&rows[i]);
    }
    for (int i = 0; i < count; ++i) {
        if (rows != nullptr && (i & 7) == 0 && i + 64 < count) __builtin_prefetch(&rows[i + 64]);
        Entity* e = candidates[static_cast<size_t>(i)];
        bands[i] = kNotWaiting;
        if (e == nullptr) {
            // Tested in the walk, as always (it passes nothing).
            lists.walked.push_back(WalkedLook{i, 0.0f, 0.0f, false});
            continue;
        }
        FirstLook look = FirstLook::Walked;
        float distance = 0.0f;
        float evasive = 0.0f;
        bool strikeCraft = false;
        uint8_t from = 0;
        const PreparedRow* row = rows != nullptr ? prepared->Row(i, e) : nullptr;
        if (row != nullptr && row->look != FirstLook::Walked) {
            look = row->look;
            distance = row->distance;
            from = kLookPrepared;
#ifndef NDEBUG
            CheckPreparedRow(*row, side, flagships, e);
#endif
        } else {
            CandidateAnswers f;
            look = LookAt(side, flagships, WalkedParts{e, e->GetISpatialPtr(), e->GetIBuffContainerPtr()}, f);
            distance = f.distance;
            evasive = f.evasive;
            strikeCraft = f.strikeCraft;
        }
        if (look == FirstLook::Outside) continue;
        if (look == FirstLook::Waits) {
            const int band = Band(distance);
            bands[i] = static_cast<uint8_t>(band | from);
            distances[i] = distance;
            waitingBands |= 1u << band;
            continue;
        }
        lists.walked.push_back(WalkedLook{i, distance, evasive, strikeCraft});
    }
    lists.waitingBands = waitingBands;
}

}  // namespace

// The candidates as they were searched, and what their tests answered.
struct IAttacker::KeptAnswers::Answers {
    std::vector<Entity*> candidates;
    std::vector<CandidateAnswers> answers;
    std::vector<char> asked;
};

IAttacker::KeptAnswers::KeptAnswers() = default;
IAttacker::KeptAnswers::~KeptAnswers() = default;
bool IAttacker::KeptAnswers::IsEmpty() const { return m_answers == nullptr; }

void IAttacker::SetSecondSearchesReuseAnswers(bool reuse) { g_reuseAnswers = reuse; }
uint64_t IAttacker::GetReusedAnswersSearchCount() { return g_reusedAnswersCount; }

Entity* IAttacker::FindBestTarget(const std::vector<Entity*>& candidates, std::vector<Entity*>* out, bool force) {
    return FindBestTarget(candidates, out, force, nullptr);
}

void IAttacker::SetShortTargetSearches(bool allowed) { g_shortWalks = allowed; }
uint64_t IAttacker::GetShortTargetSearchCount() { return g_shortWalkCount; }

Entity* IAttacker::FindBestTarget(const std::vector<Entity*>& candidates, std::vector<Entity*>* out, bool force,
                                  KeptAnswers* kept) {
    bool walkedShort = false;
#ifdef NDEBUG
    return WalkTargets(candidates, out, force, kept, g_shortWalks, walkedShort);
#else
    // Every short walk is checked against the full walk from the same point of the stream: the
    // same target, the same bank list, the same draws (a full walk whose tests report proves
    // nothing and is not compared).
    RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(0) : nullptr;
    const RandomStream before = stream != nullptr ? *stream : RandomStream();
    const std::vector<Entity*> outBefore = out != nullptr ? *out : std::vector<Entity*>();
    Entity* r = WalkTargets(candidates, out, force, kept, g_shortWalks, walkedShort);
    if (!walkedShort || stream == nullptr) return r;
    const RandomStream after = *stream;
    *stream = before;
    std::vector<Entity*> fullOut = outBefore;
    Entity* full = nullptr;
    bool fullReported = false;
    {
        const ReportHold hold;
        bool unused = false;
        full = WalkTargets(candidates, out != nullptr ? &fullOut : nullptr, force, nullptr, false, unused);
        fullReported = hold.HeldCount() > 0;
    }
    const bool same = full == r && (out == nullptr || fullOut == *out) && *stream == after;
    *stream = after;
    ZV_ASSERT_MSG(fullReported || same, u"a short target search finds what the full one does");
    return r;
#endif
}

Entity* IAttacker::WalkTargets(const std::vector<Entity*>& candidates, std::vector<Entity*>* out, bool force,
                               KeptAnswers* kept, bool shortWalks, bool& walkedShort) {
    // The search changes no alliance and no detection: their answers hold for every candidate.
    const TargetSearchMemo memo;
    const bool canHitStrikeCraft = CanHitStrikeCraft(m_owner);
    const bool prefersStrikeCraft = PrefersStrikeCraftTargets(m_owner);
    const bool prefersStructures = PrefersStructureTargets(m_owner);
    const bool prefersMines = PrefersMineTargets(m_owner);
    const DamageData::SortedArmorTypes* preference = PreferenceOf(*this);
    const float targetingRange = m_owner->GetIWeaponOwnerPtr() != nullptr ? GetTargetingRange() : 0.0f;
    // The attacker's side of the tests, asked once for all candidates: the area's centre and
    // reach, and the permission's questions of the attacker. Without an order queue each area
    // test asks (and reports) as it always did.
    const ISpatial* ownSpatial = m_owner->GetISpatialPtr();
    const bool areaAskedOnce = !force && ownSpatial != nullptr && m_owner->GetIOrderPtr() != nullptr;
    const GalaxyPosition areaCentre = areaAskedOnce ? GetAutoAttackReferencePoint() : GalaxyPosition();
    const float areaReach = areaAskedOnce ? GetAutoAttackRangeDistance() + targetingRange : 0.0f;
    const auto withinArea = [&](const Entity* e) {
        if (!areaAskedOnce) return IsWithinAutoAttackArea(e, targetingRange);
        const ISpatial* other = e->GetISpatialPtr();
        if (other == nullptr) return false;
        return areaCentre.GetVectorTo(other->basis.Pos).GetLength() - other->radius <= areaReach;
    };
    const AttackPermission permission(m_owner);
    // A candidate's tests in the order the walk has always asked them; the threat test, which
    // the walk asks last and not of every candidate, only when told.
    std::vector<CandidateAnswers> answers;
    std::vector<char> asked;
    // The players' flagships, for a short walk (an entity of the attacker's galaxy outside them
    // is none, without a look at its owner); the empty set may hold any entity.
    FlagshipSet flagships;
    // looked: the distance a short walk's first look found for a candidate inside the area (the
    // area test and the distance as the walk asks them, from the same parts), or null.
    const auto ask = [&](const AttackPermission& allowed, int i, bool withThreat, const float* looked = nullptr) {
        Entity* e = candidates[static_cast<size_t>(i)];
        CandidateAnswers& a = answers[static_cast<size_t>(i)];
        asked[static_cast<size_t>(i)] = 1;
        a = CandidateAnswers();
        if (e == nullptr) return;
        // The tests are pure; the cheap one of the area first.
        if (!force && looked == nullptr && !withinArea(e)) return;
        if (allowed.Status(e) != AttackTargetStatus::Allowed) return;
        if (!force && IDamage::IsDoomed(e)) return;
        a.passed = true;
        // The kind facts the candidate keeps were asked without a report: they are taken as
        // they are, the others asked in their order.
        CandidateAnswers kind;
        if (KeptKindFacts(e, kind)) {
            a.mine = kind.mine;
            a.structure = kind.structure;
            a.strikeCraft = IsStrikeCraft(e);
            a.constructor = kind.constructor;
            a.flagship = flagships.MayContain(e) && IsFlagship(e);
            a.distance = looked != nullptr ? *looked : GetDistanceBetweenEntities(m_owner, e, true);
            a.armor = kind.armor;
            a.evasive = NotOptimallyTargetedSum(e);
            if (withThreat) {
                a.threat = kind.threat;
                a.threatAsked = true;
            }
            return;
        }
        a.mine = IsSpaceMineEntity(e);
        a.structure = IsStructure(e);
        a.strikeCraft = IsStrikeCraft(e);
        a.constructor = e->GetIModuleConstructorPtr() != nullptr;
        a.flagship = flagships.MayContain(e) && IsFlagship(e);
        a.distance = looked != nullptr ? *looked : GetDistanceBetweenEntities(m_owner, e, true);
        a.armor = GetEntityArmorType(e);
        a.evasive = NotOptimallyTargetedSum(e);
        if (withThreat) {
            a.threat = IsThreatTarget(e);
            a.threatAsked = true;
        }
    };
    // Many candidates are tested on the parallel loop first. A worker leaves a candidate in
    // another gravity well to the walk (its move test may look for a route, whose cache is
    // the simulation thread's); when any test would have reported, every answer is dropped
    // and the walk asks them all, reporting as it always did.
    const int count = static_cast<int>(candidates.size());
    const SearchListsLease lease;
    SearchLists& lists = *lease;
    answers = std::move(lists.answers);
    asked = std::move(lists.asked);
    // Kept answers of these very candidates are filed as they are (kept answers of others are
    // dropped); a search given none keeps its own, as long as no test reports.
    const bool given = kept != nullptr && kept->m_answers != nullptr;
    const bool reused = g_reuseAnswers && !force && given && kept->m_answers->candidates == candidates;
    if (reused) {
        answers = std::move(kept->m_answers->answers);
        asked = std::move(kept->m_answers->asked);
        ++g_reusedAnswersCount;
    } else {
        // The answers of a candidate are read only once its tests are asked.
        if (answers.size() < static_cast<size_t>(count)) answers.resize(static_cast<size_t>(count));
        asked.assign(static_cast<size_t>(count), 0);
    }
    if (kept != nullptr) kept->m_answers.reset();
    bool keep = kept != nullptr && !given && !force;
    // The short walk: a candidate that cannot draw (no evasion chance) and cannot go to the bank
    // list (out of weapon range) is filed by its kind and place alone; its permission and doomed
    // tests are asked only when a pick looks at its list. The tests are pure and the draws come
    // in the same order, so the search finds, lists and draws what the full walk does. It asks
    // too few tests to share them out.
    const bool alwaysShared = g_searchesShared && g_sharing == SharedTargetSearches::Sharing::Always;
    const bool shortWalk = shortWalks && !force && areaAskedOnce && !reused && !alwaysShared;
    walkedShort = shortWalk;
    const int64_t walkStart = shortWalk ? NowNs() : 0;
    if (shortWalk) ++g_shortWalkCount;
    // Whether the time of this search is noted for the choice of sharing, and whether shared.
    const bool timed = !reused && !shortWalk && g_searchesShared && count >= kFewestSharedCandidates && ParallelLoop::GetWorkerCount() > 1;
    const bool share = timed && ShareNextSearch();
    const auto start = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    if (share) {
        const Entity* ownWell = GravityWellOf(m_owner);
        std::atomic<bool> reported{false};
        // A chunk sets up its own permission and memo: a couple of chunks per thread.
        const int workers = ParallelLoop::GetWorkerCount();
        const int grain = std::max(2 * ParallelLoop::kMinChunk, (count + 2 * workers - 1) / (2 * workers));
        ParallelLoop::ForChunks(count, [&](int begin, int end) {
            const ReportHold hold;
            const TargetSearchMemo chunkMemo;
            const AttackPermission allowed(m_owner);
            for (int i = begin; i < end; ++i) {
                Entity* e = candidates[static_cast<size_t>(i)];
                if (e != nullptr && (ownWell == nullptr || GravityWellOf(e) != ownWell)) continue;
                ask(allowed, i, true);
            }
            if (hold.HeldCount() > 0) reported.store(true, std::memory_order_relaxed);
        }, grain);
        if (!reported.load(std::memory_order_relaxed)) {
            ++g_askedAheadCount;
        } else {
            std::fill(asked.begin(), asked.end(), 0);
        }
    }
    std::array<Bucket, BucketCount>& buckets = lists.buckets;
    std::vector<Candidate>& preferredArmor = lists.preferredArmor;
    const bool banked = out != nullptr && m_owner->GetIWeaponOwnerPtr() != nullptr;
    if (shortWalk) flagships = FlagshipSet(m_owner);
    const auto released = [](const Entity* e) { return Released(e); };
    // The attacker's side of a short walk's first look, and the walk prepared for it at the
    // start of the step when nothing it was taken from has changed.
    LookSide side;
    const PreparedWalk* prepared = nullptr;
    if (shortWalk) {
        side.owner = m_owner;
        side.centre = areaCentre;
        side.reach = areaReach;
        side.place = ownSpatial->basis.Pos;
        side.centreIsPlace = side.centre == side.place;
        side.radius = ownSpatial->radius;
        side.banked = banked;
        side.range = targetingRange;
        prepared = PreparedWalkOf(side, candidates, flagships);
    }
    // A candidate's tests in the open, held first while the answers are to be kept (a test that
    // reports is asked again in the open, reporting as always, and nothing is kept).
    const auto decide = [&](int i, const float* looked = nullptr) {
        char& done = asked[static_cast<size_t>(i)];
        if (done == 0 && keep) {
            const ReportHold hold;
            ask(permission, i, false, looked);
            if (hold.HeldCount() > 0) {
                keep = false;
                done = 0;
            }
        }
        if (done == 0) ask(permission, i, false, looked);
        return answers[static_cast<size_t>(i)].passed;
    };
    // A listed candidate still untested was filed by its first look, inside the area, at the
    // distance the look found.
    const Passes passes = [&](const Candidate& c) { return decide(c.untested, &c.distance); };
    const Passes* lazy = shortWalk ? &passes : nullptr;
    // The bucket of a passing candidate that does not draw evasive, by its kind.
    const auto KindOf = [&](const CandidateAnswers& f) {
        if (f.flagship) return Flagship;
        if (f.strikeCraft && canHitStrikeCraft) return StrikeCraft;
        if (f.threat) return f.mine && prefersMines ? ThreatMines : (f.structure && prefersStructures ? ThreatStructures : Threats);
        return f.structure && prefersStructures ? Structures : (f.constructor ? Constructors : Others);
    };
    // A short walk's candidates that wait for their kind, by band. A band's are filed (before a
    // pick looks at it) into its lists in the candidates' order.
    if (shortWalk) TakeFirstLooks(side, flagships, prepared, candidates, lists);
    const size_t bandWords = (static_cast<size_t>(count) + 7) / 8;
    const FileBand fileBand = [&](int band) {
        if (band > 0 && (lists.waitingBands & kBandsBeyondUntold) != 0) {
            // The bands of the candidates that wait beyond the first, told now.
            uint8_t* bands = lists.waitBands.data();
            uint32_t told = 0;
            ForEachByteOf(bands, bandWords, kBeyondFirstBand, [&](int i) {
                const int b = Band(lists.waitDistances[static_cast<size_t>(i)]);
                bands[i] = static_cast<uint8_t>(b | (bands[i] & kLookPrepared));
                told |= 1u << b;
            });
            lists.waitingBands = (lists.waitingBands & ~kBandsBeyondUntold) | told;
        }
        if ((lists.waitingBands & (1u << band)) == 0) return;
        lists.waitingBands &= ~(1u << band);
        // The lists' lengths before the band's waiting candidates join them, for the kinds met.
        std::array<std::array<uint32_t, kArmorLists>, BucketCount> before;
        uint32_t touched = 0;
        const auto file = [&](int i) {
            Candidate c{candidates[static_cast<size_t>(i)], lists.waitDistances[static_cast<size_t>(i)], i, i, 0};
            if ((lists.waitBands[static_cast<size_t>(i)] & kLookPrepared) != 0) c.kind = prepared->rows[static_cast<size_t>(i)].kind;
            Entity* e = c.entity;
            CandidateAnswers f;
            // Only an attacker that can hit strike craft files them apart.
            f.strikeCraft = canHitStrikeCraft && IsStrikeCraft(e);
            if (!FactsFromKept(e, c.kind != 0 ? c.kind : e->GetKindFacts(), f)) {
                bool reported = false;
                {
                    const ReportHold hold;
                    AskKindFacts(e, f);
                    reported = hold.HeldCount() > 0;
                }
                if (!reported) {
                    KeepKindFacts(e, f);
                } else {
                    // Filing facts that report: the candidate's tests are asked in the open, and
                    // its facts asked again in the open when it passes, as the full walk does.
                    if (!decide(c.untested)) return;
                    const CandidateAnswers& a = answers[static_cast<size_t>(c.untested)];
                    f = a;
                    f.threat = IsThreatTarget(e);
                    c.untested = -1;
                }
            }
            const int kind = KindOf(f);
            if ((touched & (1u << kind)) == 0) {
                touched |= 1u << kind;
                const ArmorLists& armorLists = buckets[static_cast<size_t>(kind)][static_cast<size_t>(band)];
                for (int armor = 0; armor < kArmorLists; ++armor) {
                    before[static_cast<size_t>(kind)][static_cast<size_t>(armor)] = static_cast<uint32_t>(armorLists[static_cast<size_t>(armor)].size());
                }
            }
            lists.File(kind, band, ArmorList(f.armor), c);
        };
        // The band's candidates in their order.
        ForEachByteOf(lists.waitBands.data(), bandWords, static_cast<uint8_t>(band), file);
        // Both the candidates filed in the walk and those that waited are in the candidates'
        // order: a list that holds both is merged.
        for (; touched != 0; touched &= touched - 1) {
            const int kind = __builtin_ctz(touched);
            ArmorLists& armorLists = buckets[static_cast<size_t>(kind)][static_cast<size_t>(band)];
            for (int armor = 0; armor < kArmorLists; ++armor) {
                std::vector<Candidate>& armorList = armorLists[static_cast<size_t>(armor)];
                const size_t split = before[static_cast<size_t>(kind)][static_cast<size_t>(armor)];
                if (split == 0 || split == armorList.size() || armorList[split - 1].order < armorList[split].order) continue;
                std::vector<Candidate>& merged = lists.merged;
                merged.clear();
                std::merge(armorList.begin(), armorList.begin() + static_cast<std::ptrdiff_t>(split),
                           armorList.begin() + static_cast<std::ptrdiff_t>(split), armorList.end(), std::back_inserter(merged),
                           [](const Candidate& x, const Candidate& y) { return x.order < y.order; });
                armorList.swap(merged);
            }
        }
    };
    const FileBand* filing = shortWalk ? &fileBand : nullptr;
    // A candidate's tests in its turn, its evasion draw, the bank list and its bucket (looked: as
    // for decide).
    const auto test = [&](int i, const float* looked = nullptr) {
        if (!decide(i, looked)) return;
        Entity* e = candidates[static_cast<size_t>(i)];
        const CandidateAnswers& a = answers[static_cast<size_t>(i)];
        const float dist = a.distance;
        const Candidate candidate{e, dist, -1, i};
        const int armor = a.armor;
        const auto add = [&](int kind) { lists.File(kind, Band(dist), ArmorList(armor), candidate); };
        const float evasive = a.evasive;
        if (evasive > 0.0f && evasive > DrawSimulation()) {
            add(Evasive);
            if (!force) return;
        }
        const bool threat = a.threatAsked ? a.threat : IsThreatTarget(e);
        const bool mine = a.mine;
        const bool structure = a.structure;
        const bool strikeCraft = a.strikeCraft;
        const bool constructor = a.constructor;
        const bool flagship = a.flagship;
        if (banked && targetingRange >= dist) {
            if (mine || (strikeCraft && prefersStrikeCraft) || (structure && prefersStructures)) {
                out->insert(out->begin(), e);
            } else {
                out->push_back(e);
                if (threat && preference != nullptr && armor == (*preference)[0]) {
                    preferredArmor.push_back(candidate);
                }
            }
        }
        if (flagship) {
            add(Flagship);
        } else if (strikeCraft && canHitStrikeCraft) {
            add(StrikeCraft);
        } else if (threat) {
            add(mine && prefersMines ? ThreatMines : (structure && prefersStructures ? ThreatStructures : Threats));
        } else {
            add(structure && prefersStructures ? Structures : (constructor ? Constructors : Others));
        }
    };
    if (shortWalk) {
        // The candidates the first looks left to the walk, in their order; the others wait in
        // their bands or lie outside.
        for (const WalkedLook& look : lists.walked) {
            const int i = look.index;
            Entity* e = candidates[static_cast<size_t>(i)];
            if (e != nullptr && (look.strikeCraft || flagships.MayContain(e))) {
                CandidateAnswers f;
                f.distance = look.distance;
                f.evasive = look.evasive;
                f.strikeCraft = look.strikeCraft;
                // A flagship or strike craft that cannot draw nor be banked is filed at once.
                const bool filed = f.evasive <= 0.0f && !(banked && targetingRange >= f.distance) && !released(e) && [&] {
                    const bool known = KeptKindFacts(e, f);
                    const ReportHold hold;
                    if (!known) AskKindFacts(e, f);
                    // An entity outside the search's flagships is none (no look at its owner).
                    f.flagship = flagships.MayContain(e) && IsFlagship(e);
                    if (!known && hold.HeldCount() == 0) KeepKindFacts(e, f);
                    return hold.HeldCount() == 0;
                }();
                if (filed) {
                    lists.File(KindOf(f), Band(f.distance), ArmorList(f.armor), Candidate{e, f.distance, i, i});
                    continue;
                }
            }
            // The first look found the candidate inside the area, at its distance.
            test(i, &look.distance);
        }
    } else {
        // The lines of the first candidates are asked for before the walk begins.
        const auto untested = [&](int i) {
            return i < count && candidates[static_cast<size_t>(i)] != nullptr && asked[static_cast<size_t>(i)] == 0;
        };
        // Whether a candidate ahead is untested, asked once when its object is asked for and
        // used again when its lines are (nothing the walk asks in between changes it).
        std::array<bool, 2 * kPrefetchAhead> wanted{};
        for (int i = 0; i < std::min(count, 2 * kPrefetchAhead); ++i) {
            wanted[static_cast<size_t>(i) % wanted.size()] = untested(i);
            if (wanted[static_cast<size_t>(i) % wanted.size()]) __builtin_prefetch(candidates[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < std::min(count, kPrefetchAhead); ++i) {
            if (wanted[static_cast<size_t>(i) % wanted.size()]) PrefetchTestedLines(candidates[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < count; ++i) {
            const int far = i + 2 * kPrefetchAhead;
            const int near = i + kPrefetchAhead;
            const bool farWanted = untested(far);
            if (farWanted) __builtin_prefetch(candidates[static_cast<size_t>(far)]);
            if (near < count && wanted[static_cast<size_t>(near) % wanted.size()]) PrefetchTestedLines(candidates[static_cast<size_t>(near)]);
            // The slot of candidate i, whose lines are already asked for.
            wanted[static_cast<size_t>(far) % wanted.size()] = farWanted;
            test(i);
        }
    }
    if (timed) NoteSearchTime(share, start, count);
    const bool pf = m_definition == nullptr || m_definition->prefersToFocusFire;
    const auto pick = [&]() -> Entity* {
        const auto from = [&](int kind, bool focus, bool sort, const FileBand* file) {
            return PickFromBucket(preference, m_owner, buckets[static_cast<size_t>(kind)], lists.filed, kind, focus, sort, lazy,
                                  file);
        };
        Entity* r = from(Flagship, true, false, nullptr);
        if (r != nullptr && CanAttackTarget(r, m_owner) == AttackTargetStatus::Allowed) return r;
        if (prefersStrikeCraft && (r = from(StrikeCraft, false, false, filing))) return r;
        if (prefersMines && (r = from(ThreatMines, false, true, filing))) return r;
        if (prefersStructures) {
            if ((r = from(ThreatStructures, pf, false, filing))) return r;
            if ((r = from(Structures, pf, false, filing))) return r;
        }
        if ((r = PickFromList(preferredArmor, pf, false))) return r;
        for (int kind : {Threats, Constructors, Others}) {
            if ((r = from(kind, pf, false, filing))) return r;
        }
        if (!prefersStrikeCraft && (r = from(StrikeCraft, false, false, filing))) return r;
        return from(Evasive, pf, false, nullptr);
    };
    Entity* r = pick();
    if (shortWalk) NoteShortWalkTime(prepared != nullptr, walkStart, count);
    // Only a search that left the bank list empty is searched again; the answers of the tests a
    // short walk did not ask stay unasked.
    if (keep && count > 0 && (out == nullptr || out->empty())) {
        kept->m_answers = std::make_unique<KeptAnswers::Answers>();
        kept->m_answers->candidates = candidates;
        kept->m_answers->answers = std::move(answers);
        kept->m_answers->asked = std::move(asked);
    } else {
        lists.answers = std::move(answers);
        lists.asked = std::move(asked);
    }
    return r;
}

}  // namespace Zorv
