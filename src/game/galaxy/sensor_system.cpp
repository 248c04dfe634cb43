// The sensor system: which orbit bodies and jumping ships each player detects, and what the
// local player may see.
#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/datastructures/flat_value_table.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/command/game_record_system.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/galaxy/sensor_system_updater.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

IPlayer* PlayerPart(const Entity* player) {
    return player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
}

int IndexOf(const Entity* player) {
    const IPlayer* part = PlayerPart(player);
    return part != nullptr ? part->GetIndex() : -1;
}

bool FlaggedAt(const std::vector<uint8_t>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<size_t>(index)] != 0;
}

// The shared-vision rule over a player's own index and its allies' indices (index(ally) gives
// one): what the player flags itself, what an ally sharing its internal vision flags at a body
// that ally owns, and what an ally sharing its external vision flags anywhere else.
template <class Allies, class Index>
bool SharedVisionDetects(const std::vector<uint8_t>& flags, int self, const Allies& internalAllies,
                         const Allies& externalAllies, Index index, const Entity* body, int bodyOwner) {
    if (FlaggedAt(flags, self)) return true;
    for (const auto& ally : internalAllies) {
        if (FlaggedAt(flags, index(ally)) && body != nullptr && bodyOwner == index(ally)) return true;
    }
    for (const auto& ally : externalAllies) {
        if (FlaggedAt(flags, index(ally)) && !(body != nullptr && bodyOwner == index(ally))) return true;
    }
    return false;
}

bool HasResearch(const Entity* player, int type) {
    const IPlayer* part = PlayerPart(player);
    return part != nullptr && part->GetResearch().GetModifiers(false).boolModifiers[type];
}

// The orbit body the entity is in: itself for an orbit body, else its nearest orbit-body
// parent; null in hyperspace.
const Entity* OrbitBodyOf(const Entity* entity) {
    if (entity == nullptr) return nullptr;
    if (const_cast<Entity*>(entity)->GetIOrbitBodyPtr() != nullptr) return entity;
    const IChild* child = const_cast<Entity*>(entity)->GetIChildPtr();
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
}

// What one pass over the jumping ships asks once: the flags every jump starts from (the
// players that detect any jump) and, per jump target, the owners of the target's units that
// detect incoming ships. Nothing the pass writes changes them. The pass starts from empty
// detected-ship lists and only its jumps add to them, so a ship met for the first time is in
// none of them yet.
struct JumpDetectionPass {
    explicit JumpDetectionPass(FlatValueTable<const Entity*, bool>& metShips) : met(metShips) { met.Clear(); }

    bool baseKnown = false;
    std::vector<uint8_t> baseFlags;
    // The players' valid flag indices, in the players' order: the flags each jump starts
    // over from.
    std::vector<int> baseIndices;
    std::vector<std::pair<const Entity*, std::vector<int>>> detectorOwners;
    // The ships the pass has met.
    FlatValueTable<const Entity*, bool>& met;
    // Each player as the shared-vision test reads it: its index and the indices of the
    // players that share their internal or external vision with it (no treaty changes
    // within the pass).
    struct Viewer {
        IPlayer* part = nullptr;
        int index = -1;
        std::vector<int> internalAllies;
        std::vector<int> externalAllies;
    };
    bool viewersKnown = false;
    std::vector<Viewer> viewers;
};

// The pass the sensor update runs on this thread (null outside it: each jump asks afresh).
thread_local JumpDetectionPass* t_jumpPass = nullptr;

// Whether the player detects what is in the body (null: in hyperspace) by the flags, directly
// or through the vision an ally shares.
bool IsDetectedWithSharedVisionIn(const std::vector<uint8_t>& flags, const Entity* player, const Entity* body);

// IsDetectedWithSharedVisionIn for a viewer of the pass, whose body owner is known.
bool IsDetectedWithSharedVisionBy(const std::vector<uint8_t>& flags, const JumpDetectionPass::Viewer& viewer,
                                  const Entity* body, int bodyOwner);

// Appends every descendant of the parent that is not itself an orbit body.
void AppendDescendants(Entity* parent, GalaxyEntityList& out, int depth) {
    // The tree is shallow; a cycle would be a fault elsewhere, so the walk stops deep down.
    if (depth > 64) return;
    const IParent* part = parent->GetIParentPtr();
    if (part == nullptr) return;
    for (Entity* child : part->GetChildren()) {
        if (child->GetIOrbitBodyPtr() != nullptr) continue;
        out.PushBack(child);
        AppendDescendants(child, out, depth + 1);
    }
}

// Every body a player detects in this pass: its record of that player takes the pass's tick.
void StampDetectedOrbitBodies(const PlayerSystem& players, int frame) {
    for (Entity* player : players.allPlayers) {
        IPlayer* part = PlayerPart(player);
        if (part == nullptr) continue;
        const int index = part->GetIndex();
        for (Entity* body : part->GetEntities().detectedOrbitBodies) {
            IOrbitBody* orbitBody = body->GetIOrbitBodyPtr();
            // A body whose records are not set up yet (a galaxy still being built) has none to stamp.
            PlayerOrbitBodyInfo* record = orbitBody != nullptr ? orbitBody->GetPlayerOrbitBodyInfos().Find(index) : nullptr;
            if (record != nullptr) record->sensorSystemLastDetectedFrame = frame;
        }
    }
}

struct PlayerOrbitBodyInfoUpdater final : EntityStaggerUpdateCallback {
    void Update(Entity* orbitBody) override {
        const Galaxy* galaxy = orbitBody != nullptr ? orbitBody->GetGalaxy() : nullptr;
        IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
        // A body whose records are not set up yet has nothing to rebuild.
        if (galaxy == nullptr || body == nullptr || body->GetPlayerOrbitBodyInfos().GetCount() == 0) return;
        std::vector<PlayerOrbitBodyInfo*>& records = m_records;
        records.clear();
        for (Entity* player : galaxy->GetPlayerSystem()->allPlayers) {
            const IPlayer* part = PlayerPart(player);
            if (part == nullptr || !part->GetEntities().IsEntityDetected(orbitBody, part->GetIndex())) continue;
            PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfos().Get(part->GetIndex());
            // A record rebuilt twice in a row ends as when rebuilt once.
            if (record != nullptr && std::find(records.begin(), records.end(), record) == records.end()) {
                records.push_back(record);
            }
        }
        // Each detecting player's record, in the players' order; the strength summaries of
        // all of them side by side (with one worker too: each unit is then still measured
        // once for all the records that do not weigh it apart).
        for (PlayerOrbitBodyInfo* record : records) record->StartDetectedStateRebuild();
        if (MeasuresReadTheRecords(*galaxy)) {
            for (PlayerOrbitBodyInfo* record : records) {
                for (int summary = 0; summary < kSummaries; ++summary) record->RebuildFleetSummary(summary);
            }
        } else {
            RebuildFleetSummariesSideBySide();
        }
        for (PlayerOrbitBodyInfo* record : records) record->FinishDetectedStateRebuild();
    }

private:
    static constexpr int kSummaries = PlayerOrbitBodyInfo::kFleetSummaryCount;

    // A unit's damage per second counts its owner's allied players in the well when the owner
    // has researched damage for each of them, and that count is the owner's record of the well,
    // rebuilt here record after record. Then a measure depends on the records rebuilt before
    // it, and only the rebuild one record after the other gives the same summaries on every
    // machine, whatever its number of workers.
    static bool MeasuresReadTheRecords(const Galaxy& galaxy) {
        constexpr int type = ResearchFloatModifierType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell;
        for (Entity* player : galaxy.GetPlayerSystem()->allPlayers) {
            const IPlayer* part = PlayerPart(player);
            if (part == nullptr) continue;
            const PlayerResearch& research = part->GetResearch();
            for (int weaponClass = 0; weaponClass < PlayerResearch::kWeaponClassCount; ++weaponClass) {
                if (research.GetWeaponModifier(type, weaponClass) > 0.0f) return true;
            }
        }
        return false;
    }

    // The summaries of a busy well count thousands of entities each, and one summary would
    // hold the others up: their lists are copied out side by side, every entity of them is
    // measured across the workers, and each summary is counted from its measures in its
    // list's order.
    //
    // Every detecting player's records list the same units of the well, and a unit's measure
    // depends on the player only where the player's race weighs it (a squad, a mine, a
    // carrier's fighter of those kinds): each unit is measured once, for the player of its
    // first counted listing, and its other listings take that measure, but those weighed by
    // another player, which are measured for their own player. Nothing a measure reads
    // changes during the rebuild.
    void RebuildFleetSummariesSideBySide() {
        const int sources = static_cast<int>(m_records.size()) * kSummaries;
        if (m_lists.size() < static_cast<size_t>(sources)) m_lists.resize(static_cast<size_t>(sources));
        if (m_counted.size() < static_cast<size_t>(sources)) m_counted.resize(static_cast<size_t>(sources));
        m_views.resize(static_cast<size_t>(sources));
        ParallelLoop::ForChunks(
            sources,
            [this](int begin, int end) {
                for (int s = begin; s < end; ++s) {
                    const PlayerOrbitBodyInfo* record = m_records[static_cast<size_t>(s / kSummaries)];
                    const int summary = s % kSummaries;
                    const PlayerOrbitBodyInfo::EntityList& list = record->GetFleetSummaryEntities(summary);
                    // The enemies' array, where it holds their list as it is, is taken as it
                    // stands; any other list is copied out.
                    const std::vector<Entity*>* array =
                        &list == &record->attackableEnemyChildren ? record->GetCurrentAttackableEnemyArray() : nullptr;
                    View& view = m_views[static_cast<size_t>(s)];
                    if (array != nullptr) {
                        view = View{array->data(), array->size()};
                    } else {
                        std::vector<const Entity*>& copy = m_lists[static_cast<size_t>(s)];
                        copy.clear();
                        for (const Entity* entity : list) copy.push_back(entity);
                        view = View{copy.data(), copy.size()};
                    }
                    std::vector<uint8_t>& counted = m_counted[static_cast<size_t>(s)];
                    counted.resize(view.size);
                    for (size_t at = 0; at < view.size; ++at) {
                        counted[at] = record->CountsInFleetSummary(summary, view.entities[at]) ? 1 : 0;
                    }
                }
            },
            1);
        m_first.assign(1, 0);
        for (int s = 0; s < sources; ++s) m_first.push_back(m_first.back() + m_views[static_cast<size_t>(s)].size);
        const size_t entries = m_first.back();
        // The slots past this rebuild's entries keep what they hold (their room too).
        if (m_measures.size() < entries) m_measures.resize(entries);
        FindFirstListings(sources);
        // The first listings' measures, then every other listing's from them.
        ParallelLoop::ForChunks(static_cast<int>(m_firstListings.size()), [this](int begin, int end) {
            for (int k = begin; k < end; ++k) {
                const size_t i = m_firstListings[static_cast<size_t>(k)];
                const size_t s = SourceOf(i);
                m_measures[i] = FleetInfo::MeasureEntity(m_views[s].entities[i - m_first[s]], m_records[s / kSummaries]->player, true);
            }
        });
        ParallelLoop::ForChunks(static_cast<int>(entries), [this](int begin, int end) {
            size_t s = SourceOf(static_cast<size_t>(begin));
            for (size_t i = static_cast<size_t>(begin); i < static_cast<size_t>(end); ++i) {
                while (i >= m_first[s + 1]) ++s;
                const size_t at = i - m_first[s];
                if (m_counted[s][at] == 0) {
                    m_measures[i] = FleetInfo::EntityMeasure{};
                    continue;
                }
                const size_t first = m_firstListingOf[i];
                if (first == i) continue;
                const Entity* player = m_records[s / kSummaries]->player;
                const Entity* entity = m_views[s].entities[at];
                const FleetInfo::EntityMeasure& shared = m_measures[first];
                // A measure for no player reports what it lacks, each time: it is taken for
                // itself.
                const Entity* measuredFor = m_records[SourceOf(first) / kSummaries]->player;
                if (player == nullptr) {
                    m_measures[i] = FleetInfo::MeasureEntity(entity, player, true);
                    continue;
                }
                if (player != measuredFor && (measuredFor == nullptr || IsWeighedByPlayer(shared))) {
                    // A squad or a mine of its own (its fighters weighed by none) takes the
                    // player's weight; anything else is measured anew.
                    if (measuredFor == nullptr || !IsWeighedByPlayerItself(shared)) {
                        m_measures[i] = FleetInfo::MeasureEntity(entity, player, true);
                        continue;
                    }
                    m_measures[i] = shared;
                    m_measures[i].weight = FleetInfo::GetEntityWeight(entity, player);
                } else {
                    m_measures[i] = shared;
                }
#ifndef NDEBUG
                ZV_ASSERT_MSG(IsSameMeasure(m_measures[i], FleetInfo::MeasureEntity(entity, player, true)),
                              u"a unit's measure is the same for every player but the weight the player gives it");
#endif
            }
        });
        ParallelLoop::ForChunks(
            sources,
            [this](int begin, int end) {
                for (int s = begin; s < end; ++s) {
                    const size_t from = m_first[static_cast<size_t>(s)];
                    m_records[static_cast<size_t>(s / kSummaries)]->CountFleetSummary(s % kSummaries, m_measures.data() + from,
                                                                                      m_first[static_cast<size_t>(s) + 1] - from);
                }
            },
            1);
    }

    // The source (summary) of an entry.
    size_t SourceOf(size_t entry) const {
        return static_cast<size_t>(std::upper_bound(m_first.begin(), m_first.end(), entry) - m_first.begin()) - 1;
    }

    // For every counted entry, the entry of its unit's first counted listing (itself for a
    // null entity); the first listings in the entries' order.
    void FindFirstListings(int sources) {
        m_firstListingOf.resize(m_first.back());
        m_firstListings.clear();
        m_firstListingTable.Clear();
        for (int s = 0; s < sources; ++s) {
            const View& view = m_views[static_cast<size_t>(s)];
            const std::vector<uint8_t>& counted = m_counted[static_cast<size_t>(s)];
            const size_t from = m_first[static_cast<size_t>(s)];
            for (size_t at = 0; at < view.size; ++at) {
                if (counted[at] == 0) continue;
                const size_t i = from + at;
                const Entity* entity = view.entities[at];
                if (entity != nullptr) {
                    if (const size_t* first = m_firstListingTable.Find(entity)) {
                        m_firstListingOf[i] = *first;
                        continue;
                    }
                    m_firstListingTable.Insert(entity, i);
                }
                m_firstListingOf[i] = i;
                m_firstListings.push_back(i);
            }
        }
    }

    // Whether the player's race weighs the measure: a squad or a mine, itself or among the
    // fighters it carries (the player is the one on whose behalf a unit is counted, and its
    // race's representative frigates weigh squads and mines).
    static bool IsWeighedByPlayer(const FleetInfo::EntityMeasure& measure) {
        if (IsSquadOrMine(measure)) return true;
        for (const FleetInfo::EntityMeasure& fighter : measure.fighters) {
            if (IsWeighedByPlayer(fighter)) return true;
        }
        return false;
    }
    // A counted fighting squad or mine whose fighters no player weighs: the player's weight
    // is its one part that depends on the player.
    static bool IsWeighedByPlayerItself(const FleetInfo::EntityMeasure& measure) {
        if (!measure.counted || !measure.combat || !IsSquadOrMine(measure)) return false;
        for (const FleetInfo::EntityMeasure& fighter : measure.fighters) {
            if (IsWeighedByPlayer(fighter)) return false;
        }
        return true;
    }
    static bool IsSquadOrMine(const FleetInfo::EntityMeasure& measure) {
        using Kind = FleetInfo::EntityMeasure::Kind;
        return measure.isMine || measure.kind == Kind::Squad || measure.kind == Kind::Mine;
    }

#ifndef NDEBUG
    static bool IsSameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
    static bool IsSameMeasure(const FleetInfo::EntityMeasure& a, const FleetInfo::EntityMeasure& b) {
        if (a.counted != b.counted || a.combat != b.combat || a.attacks != b.attacks || a.isMine != b.isMine ||
            a.kind != b.kind || a.armor != b.armor || a.attackType != b.attackType || a.squadRole != b.squadRole ||
            !IsSameFloat(a.hitPoints, b.hitPoints) || !IsSameFloat(a.weight, b.weight) || !IsSameFloat(a.dps, b.dps) ||
            a.roles != b.roles || a.fighters.size() != b.fighters.size()) {
            return false;
        }
        for (size_t f = 0; f < a.fighters.size(); ++f) {
            if (!IsSameMeasure(a.fighters[f], b.fighters[f])) return false;
        }
        return true;
    }
#endif

    std::vector<PlayerOrbitBodyInfo*> m_records;
    // Per summary (record by record, three each): its list's entities (the list's copy, or the
    // record's array of them), whether it counts each of them, and where its measures start
    // among all of them.
    struct View {
        const Entity* const* entities = nullptr;
        size_t size = 0;
    };
    std::vector<std::vector<const Entity*>> m_lists;
    std::vector<View> m_views;
    std::vector<std::vector<uint8_t>> m_counted;
    std::vector<size_t> m_first;
    std::vector<FleetInfo::EntityMeasure> m_measures;
    // Per counted entry, its unit's first counted entry; those first entries; and the first
    // entry of each unit met so far.
    std::vector<size_t> m_firstListingOf;
    std::vector<size_t> m_firstListings;
    FlatValueTable<const Entity*, size_t> m_firstListingTable;
};

}  // namespace

EntityStaggerUpdateCallback& GetPlayerOrbitBodyInfoUpdater() {
    static PlayerOrbitBodyInfoUpdater updater;
    return updater;
}

void SensorSystem::SetFlag(const Entity* player) { SetFlag(IndexOf(player)); }

void SensorSystem::SetFlag(int index) { SetFlagIn(detectionFlags, index); }

bool SensorSystem::GetFlag(const Entity* player) const { return FlagIn(detectionFlags, player); }

void SensorSystem::SetFlagIn(std::vector<uint8_t>& flags, int index) {
    const bool valid = index >= 0 && index < static_cast<int>(flags.size());
    ZV_ASSERT_MSG(valid, u"IsIndexValid(i)");
    if (valid) flags[static_cast<size_t>(index)] = 1;
}

bool SensorSystem::FlagIn(const std::vector<uint8_t>& flags, const Entity* player) {
    return FlaggedAt(flags, IndexOf(player));
}

bool SensorSystem::IsEverythingVisible() const {
    if (GetAllEntitiesVisibleToggle().value) return true;
    if (galaxy == nullptr) return true;
    if (galaxy->GetGalaxySetup().isPreview) return true;
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    if (players == nullptr || players->GetActivePlayerIndex() == -1 || active == nullptr) return true;
    const IPlayer* part = PlayerPart(active);
    if (part != nullptr && part->GetVictoryStatus() == IPlayer::kVictoryStatusLost &&
        galaxy->GetGalaxySetup().isFullVisibilityEnabledWhenLost) {
        return true;
    }
    // A playback shows everything while its all-visible box is ticked.
    if (IsPlayingBackRecordedGame()) return g_GameRecordSystem->isRevealingEverything;
    return false;
}

bool SensorSystem::IsVisibleToLocalPlayer(const Entity* entity) const {
    if (IsEverythingVisible()) return true;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    if (active == nullptr) return false;
    const IPlayer* part = PlayerPart(active);
    if (part == nullptr) return false;
    const PlayerEntities& seen = part->GetEntities();
    Entity* target = const_cast<Entity*>(entity);
    if (seen.detectedOrbitBodies.Contains(target) || seen.detectedShips.Contains(target)) return true;
    const Entity* body = OrbitBodyOf(entity);
    return body != nullptr && seen.detectedOrbitBodies.Contains(const_cast<Entity*>(body));
}

bool SensorSystem::IsDetectedWithSharedVision(const Entity* player, const Entity* entity) const {
    return IsDetectedWithSharedVision(detectionFlags, player, entity);
}

bool SensorSystem::IsDetectedWithSharedVision(const std::vector<uint8_t>& flags, const Entity* player, const Entity* entity) {
    if (FlagIn(flags, player)) return true;
    if (PlayerPart(player) == nullptr) return false;
    return IsDetectedWithSharedVisionIn(flags, player, OrbitBodyOf(entity));
}

namespace {


bool IsDetectedWithSharedVisionIn(const std::vector<uint8_t>& flags, const Entity* player, const Entity* body) {
    const IPlayer* part = PlayerPart(player);
    if (part == nullptr) return FlaggedAt(flags, IndexOf(player));
    const int bodyOwner = body != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(body) : -1;
    return SharedVisionDetects(flags, IndexOf(player), part->GetAlliance().shareInternalVisionPlayers,
                               part->GetAlliance().shareExternalVisionPlayers, IndexOf, body, bodyOwner);
}

bool IsDetectedWithSharedVisionBy(const std::vector<uint8_t>& flags, const JumpDetectionPass::Viewer& viewer,
                                  const Entity* body, int bodyOwner) {
    if (viewer.part == nullptr) return FlaggedAt(flags, viewer.index);
    return SharedVisionDetects(flags, viewer.index, viewer.internalAllies, viewer.externalAllies,
                               [](int ally) { return ally; }, body, bodyOwner);
}

}  // namespace

void SensorSystem::FindOrbitBodyDetectors(const Entity* orbitBody, bool detectAll, const std::vector<Entity*>& players,
                                          std::vector<uint8_t>& flags, uint8_t* detects) {
    Entity* body = const_cast<Entity*>(orbitBody);
    std::fill(flags.begin(), flags.end(), static_cast<uint8_t>(detectAll ? 1 : 0));
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(body);
    if (owner >= 0) SetFlagIn(flags, owner);
    auto proxies = [&flags](Entity* entity) {
        if (IBuffContainer* buffs = entity->GetIBuffContainerPtr()) {
            for (Entity* player : buffs->GetProxySensorPlayers()) SetFlagIn(flags, IndexOf(player));
        }
    };
    proxies(body);
    if (const IParent* parent = body->GetIParentPtr()) {
        // Only sensor ships reveal the gravity well to their owners: not fighters, mines or
        // cargo ships.
        for (Entity* ship : parent->GetSensorShips()) {
            proxies(ship);
            const int shipOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(ship);
            if (shipOwner >= 0) SetFlagIn(flags, shipOwner);
        }
    }
    for (size_t p = 0; p < players.size(); ++p) {
        detects[p] = PlayerPart(players[p]) != nullptr && IsDetectedWithSharedVision(flags, players[p], body) ? 1 : 0;
    }
}

void SensorSystem::DetectOrbitBodies(const std::vector<Entity*>& bodies, bool detectAll) {
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    std::vector<Entity*>& playerList = passPlayers;
    playerList.clear();
    for (Entity* player : players->allPlayers) playerList.push_back(player);
    const size_t playerCount = playerList.size();
    std::vector<uint8_t>& detects = passDetections;
    detects.assign(bodies.size() * playerCount, 0);
    // Who detects a body reads the body, its sensor ships and the players' alliances only:
    // asked side by side, a crowded well with thousands of sensor ships beside the quiet
    // ones. The detected lists then take the bodies in order, as they did one by one.
    const size_t flagCount = detectionFlags.size();
    std::vector<uint8_t> lastFlags;
    ParallelLoop::ForChunks(
        static_cast<int>(bodies.size()),
        [&](int begin, int end) {
            thread_local std::vector<uint8_t> flags;
            flags.assign(flagCount, 0);
            for (int b = begin; b < end; ++b) {
                FindOrbitBodyDetectors(bodies[static_cast<size_t>(b)], detectAll, playerList, flags,
                                       detects.data() + static_cast<size_t>(b) * playerCount);
                // The flags end as the last body left them, as when the bodies took turns.
                if (static_cast<size_t>(b) + 1 == bodies.size()) lastFlags = flags;
            }
        },
        1);
    if (!bodies.empty()) detectionFlags = lastFlags;
    for (size_t b = 0; b < bodies.size(); ++b) {
        for (size_t p = 0; p < playerCount; ++p) {
            if (detects[b * playerCount + p] == 0) continue;
            if (IPlayer* part = PlayerPart(playerList[p])) part->GetEntities().AddDetectedOrbitBody(bodies[b]);
        }
    }
}

void SensorSystem::DetectJumpingShip(Entity* ship, bool detectAll) {
    JumpDetectionPass* pass = t_jumpPass;
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    const IMove* move = ship->GetIMovePtr();
    const IMove::MoveSegment* segment = move != nullptr ? move->GetHyperspaceMoveSegment() : nullptr;
    ZV_ASSERT_MSG(segment != nullptr, u"segment != NULL");
    Entity* target = segment != nullptr ? (segment->hyperspaceTarget != nullptr ? segment->hyperspaceTarget : segment->target)
                                        : nullptr;
    ZV_ASSERT_MSG(target != nullptr, u"shipTarget != NULL");
    // A ship without its jump or the jump's target is not examined.
    if (target == nullptr) return;
    const auto setBaseFlags = [&] {
        for (Entity* player : players->allPlayers) {
            const int index = IndexOf(player);
            if (index < 0 || index >= static_cast<int>(detectionFlags.size())) continue;
            detectionFlags[static_cast<size_t>(index)] =
                detectAll || HasResearch(player, ResearchBoolModifierType::HyperspaceDetectionAnyJumps) ? 1 : 0;
        }
    };
    if (pass == nullptr) {
        setBaseFlags();
    } else {
        // The players' flags but those the loop leaves alone (no valid index) are overwritten.
        if (!pass->baseKnown) {
            setBaseFlags();
            pass->baseFlags = detectionFlags;
            for (Entity* player : players->allPlayers) {
                const int index = IndexOf(player);
                if (index >= 0 && index < static_cast<int>(detectionFlags.size())) pass->baseIndices.push_back(index);
            }
            pass->baseKnown = true;
        }
        for (const int index : pass->baseIndices) {
            detectionFlags[static_cast<size_t>(index)] = pass->baseFlags[static_cast<size_t>(index)];
        }
    }
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(ship);
    if (owner >= 0) SetFlag(owner);
    if (target->GetIOrbitBodyPtr() != nullptr) {
        if (IBuffContainer* buffs = target->GetIBuffContainerPtr()) {
            for (Entity* player : buffs->GetProxyHyperspaceDetectorPlayers()) SetFlag(player);
        }
    }
    const auto findDetectorOwners = [target](std::vector<int>& owners) {
        const IParent* parent = target->GetIParentPtr();
        if (parent == nullptr) return;
        for (Entity* unit : parent->GetCapitalShipsAndFrigatesAndStarBases()) {
            const IBuffContainer* buffs = unit->GetIBuffContainerPtr();
            if (buffs == nullptr || !buffs->GetBoolModifier(BuffEntityBoolModifierType::DetectIncomingHyperspacingEntities)) {
                continue;
            }
            const int unitOwner = IPlayerOwned::GetEntityPlayerOwnerIndex(unit);
            if (unitOwner >= 0) owners.push_back(unitOwner);
        }
    };
    if (pass == nullptr) {
        std::vector<int> owners;
        findDetectorOwners(owners);
        for (const int unitOwner : owners) SetFlag(unitOwner);
    } else {
        const std::vector<int>* owners = nullptr;
        for (const auto& [known, list] : pass->detectorOwners) {
            if (known == target) {
                owners = &list;
                break;
            }
        }
        if (owners == nullptr) {
            pass->detectorOwners.emplace_back(target, std::vector<int>());
            findDetectorOwners(pass->detectorOwners.back().second);
            owners = &pass->detectorOwners.back().second;
        }
        for (const int unitOwner : *owners) SetFlag(unitOwner);
    }
    const Entity* body = OrbitBodyOf(ship);
    if (pass == nullptr) {
        for (Entity* player : players->allPlayers) {
            IPlayer* part = PlayerPart(player);
            if (part != nullptr && IsDetectedWithSharedVisionIn(detectionFlags, player, body)) {
                part->GetEntities().AddDetectedShip(ship);
            }
        }
        return;
    }
    if (!pass->viewersKnown) {
        pass->viewersKnown = true;
        for (Entity* player : players->allPlayers) {
            JumpDetectionPass::Viewer viewer;
            viewer.part = PlayerPart(player);
            viewer.index = IndexOf(player);
            if (viewer.part != nullptr) {
                for (Entity* ally : viewer.part->GetAlliance().shareInternalVisionPlayers) {
                    viewer.internalAllies.push_back(IndexOf(ally));
                }
                for (Entity* ally : viewer.part->GetAlliance().shareExternalVisionPlayers) {
                    viewer.externalAllies.push_back(IndexOf(ally));
                }
            }
            pass->viewers.push_back(std::move(viewer));
        }
    }
    const int bodyOwner = body != nullptr ? IPlayerOwned::GetEntityPlayerOwnerIndex(body) : -1;
    const bool firstMeeting = pass->met.Insert(ship, true);
    for (const JumpDetectionPass::Viewer& viewer : pass->viewers) {
        if (viewer.part != nullptr && IsDetectedWithSharedVisionBy(detectionFlags, viewer, body, bodyOwner)) {
            viewer.part->GetEntities().AddDetectedShip(ship, firstMeeting);
        }
    }
}

const GalaxyEntityList& SensorSystem::GetPotentiallyVisibleEntities() const {
    if (forgottenEntities.empty()) return potentiallyVisibleEntities;
    // One walk: each listed value still noted leaves, the first of equal values first, as
    // many times as it was noted.
    FlatValueTable<Entity*, int> noted;
    for (Entity* entity : forgottenEntities) {
        if (int* count = noted.Find(entity)) {
            ++*count;
        } else {
            noted.Insert(entity, 1);
        }
    }
    forgottenEntities.clear();
    size_t left = noted.Size();
    for (auto it = potentiallyVisibleEntities.Begin(); it != potentiallyVisibleEntities.End() && left > 0;) {
        int* count = noted.Find(*it);
        if (count == nullptr) {
            ++it;
            continue;
        }
        if (--*count == 0) {
            noted.Erase(*it);
            --left;
        }
        it = potentiallyVisibleEntities.Erase(it);
    }
    return potentiallyVisibleEntities;
}

void SensorSystem::FillVisibleWithSpatialEntities() {
    // Copied over the last pass's list (of about the same size) from the spatial queue, which
    // holds the spatial list's entities in its order.
    const std::deque<Entity*>& spatial = galaxy->m_SpatialSystem.queue;
#ifndef NDEBUG
    ZV_ASSERT_MSG(static_cast<size_t>(galaxy->m_SpatialSystem.m_Entities.Size()) == spatial.size() &&
                      std::equal(spatial.begin(), spatial.end(), galaxy->m_SpatialSystem.m_Entities.begin()),
                  u"the spatial queue holds the spatial list");
#endif
    GalaxyEntityList& list = potentiallyVisibleEntities;
    if (!visibleNodesKnown || list.GetChangeCount() != visibleNodesChanges) {
        // Changed since the last fill (a release taken out, another way of building): its
        // nodes are found again.
        visibleNodes.clear();
        for (auto it = list.Begin(); it != list.End(); ++it) visibleNodes.push_back(it.GetInternalNodePtr());
    }
    const size_t kept = std::min(visibleNodes.size(), spatial.size());
    if (visibleNodes.size() > kept) {
        list.EraseRange(GalaxyEntityList::Iterator(visibleNodes[kept]), list.End());
        visibleNodes.resize(kept);
    }
    // The nodes kept take their new values side by side: each is written by one thread, and
    // the list's links stay as they are.
    std::vector<GalaxyEntityList::Node*>& nodes = visibleNodes;
    ParallelLoop::ForChunks(static_cast<int>(kept), [&nodes, &spatial](int begin, int end) {
        for (int i = begin; i < end; ++i) nodes[static_cast<size_t>(i)]->m_Value = spatial[static_cast<size_t>(i)];
    });
    for (size_t i = kept; i < spatial.size(); ++i) {
        list.PushBack(spatial[i]);
        GalaxyEntityList::Iterator last = list.End();
        --last;
        visibleNodes.push_back(last.GetInternalNodePtr());
    }
    // Values written in place count as a change too.
    list.NoteValuesWritten();
    visibleNodesChanges = list.GetChangeCount();
    visibleNodesKnown = true;
#ifndef NDEBUG
    ZV_ASSERT_MSG(static_cast<size_t>(list.Size()) == spatial.size() && std::equal(spatial.begin(), spatial.end(), list.begin()),
                  u"the visible list holds every spatial entity");
#endif
}

void SensorSystem::RebuildPotentiallyVisibleEntities() {
    // Built from the present lists, which hold no released entity.
    forgottenEntities.clear();
    if (IsEverythingVisible()) {
        FillVisibleWithSpatialEntities();
        return;
    }
    potentiallyVisibleEntities.Clear();
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    const IPlayer* local = PlayerPart(players->GetActivePlayer());
    if (local == nullptr) return;
    const PlayerEntities& seen = local->GetEntities();
    for (Entity* body : seen.detectedOrbitBodies) {
        if (body->GetIRenderPtr() != nullptr) potentiallyVisibleEntities.PushBack(body);
        AppendDescendants(body, potentiallyVisibleEntities, 0);
    }
    for (Entity* ship : seen.detectedShips) {
        if (OrbitBodyOf(ship) == nullptr) potentiallyVisibleEntities.PushBack(ship);
    }
    for (Entity* shell : galaxy->m_CannonShellSystem.cannonShells) potentiallyVisibleEntities.AddUnique(shell);
    // Known bodies the player does not detect now: every star, and the planets it has
    // explored or that lie next to an explored one.
    const OrbitBodyKnowledge* knowledge = galaxy->GetOrbitBodyKnowledge();
    const int localIndex = local->GetIndex();
    auto explored = [&](const Entity* body) {
        return knowledge != nullptr && knowledge->IsExplored(body, localIndex);
    };
    for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) {
        if (!seen.detectedOrbitBodies.Contains(star)) potentiallyVisibleEntities.PushBack(star);
    }
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
        if (seen.detectedOrbitBodies.Contains(planet)) continue;
        bool known = explored(planet);
        if (const IOrbitBody* body = planet->GetIOrbitBodyPtr(); body != nullptr && !known) {
            for (Entity* connection : body->GetPhaseLaneConnections()) {
                const IPlanetConnection* link = connection->GetIPlanetConnectionPtr();
                if (link != nullptr && explored(link->GetOtherEnd(planet))) {
                    known = true;
                    break;
                }
            }
        }
        if (known) potentiallyVisibleEntities.PushBack(planet);
    }
}

void SensorSystem::Update() {
    if (galaxy == nullptr) return;
    ZV_ASSERT_MSG(g_TimeSystem != nullptr && g_TimeSystem->IsValid(), u"m_IsValid");
    lastUpdateFrame = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    PlayerSystem* players = galaxy->GetPlayerSystem();
    // One flag per player index: sized by the largest index, so that no index passes its end.
    int size = 0;
    for (Entity* player : players->allPlayers) size = std::max(size, IndexOf(player) + 1);
    if (static_cast<int>(detectionFlags.size()) != size) detectionFlags.assign(static_cast<size_t>(size), 0);

    for (Entity* player : players->allPlayers) {
        if (IPlayer* part = PlayerPart(player)) {
            part->GetEntities().detectedOrbitBodies.Clear();
            part->GetEntities().detectedShips.Clear();
        }
    }
    const bool detectAll = IsSimulationDebugSwitchOn(GetAllEntitiesDetectedToggle());
    std::vector<Entity*>& bodies = passBodies;
    bodies.clear();
    for (Entity* star : galaxy->GetEntityListOfType(EntityType::Star)) bodies.push_back(star);
    for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) bodies.push_back(planet);
    DetectOrbitBodies(bodies, detectAll);
    {
        // The table of the ships met keeps its room from pass to pass: hundreds of ships jump
        // at once in a late game.
        thread_local FlatValueTable<const Entity*, bool> metShips;
        JumpDetectionPass jumps(metShips);
        t_jumpPass = &jumps;
        for (Entity* ship : galaxy->m_OrbitSystem.m_shipsInHyperspace) DetectJumpingShip(ship, detectAll);
        t_jumpPass = nullptr;
    }
    StampDetectedOrbitBodies(*players, lastUpdateFrame);
    RebuildPotentiallyVisibleEntities();
    // The pip clouds hang below the hyperspace node; a galaxy started without the node's
    // definition (a registry that lacks it) has none to rebuild.
    if (galaxy->m_PipCloudContainerSystem.hyperspaceNode != nullptr) {
        galaxy->m_PipCloudContainerSystem.Update(IsEverythingVisible(), galaxy->m_OrbitSystem.m_shipsInHyperspace);
    }
}

}  // namespace Zorv
