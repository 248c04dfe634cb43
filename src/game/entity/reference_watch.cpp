#include "game/entity/reference_watch.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace Zorv::ReferenceWatch {

namespace {

struct Referrer {
    Entity* entity;
    uint8_t kinds;
};

}  // namespace

namespace Detail {
// The referrers of one kept entity, the merged ones first in address order. A referrer
// reported again right after itself, or one found among the merged entries, adds no entry;
// the rest are merged whenever the entries have doubled since the last merge, so the entries
// stay within twice the distinct referrers (and those within the addresses the entity pool
// hands out).
struct KeptReferrers {
    std::vector<Referrer> entries;
    size_t merged = 0;
};
}  // namespace Detail

namespace {

using Referrers = Detail::KeptReferrers;

// Reports may come from the parallel loop's threads; they are few (a target or an order
// taken), so one lock serves. The map owns the kept referrers; each kept entity points at
// its own (Entity::GetKeptReferrers), so a report finds them without a look-up. An entry
// whose entity is gone without being forgotten stays until its storage holds a new entity
// that is kept; an entity there that is not kept points at nothing.
std::mutex g_Lock;
std::unordered_map<const Entity*, Referrers> g_Kept;

void Forget(const Entity* entity) {
    if (entity->GetKeptReferrers() == nullptr) return;
    entity->SetKeptReferrers(nullptr);
    g_Kept.erase(entity);
    Detail::keptEntities.store(static_cast<int>(g_Kept.size()), std::memory_order_relaxed);
}

void Merge(Referrers& referrers) {
    std::vector<Referrer>& entries = referrers.entries;
    std::sort(entries.begin(), entries.end(),
              [](const Referrer& a, const Referrer& b) { return std::less<const Entity*>()(a.entity, b.entity); });
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (kept != 0 && entries[kept - 1].entity == entries[i].entity) {
            entries[kept - 1].kinds = static_cast<uint8_t>(entries[kept - 1].kinds | entries[i].kinds);
        } else {
            entries[kept++] = entries[i];
        }
    }
    entries.resize(kept);
    referrers.merged = kept;
}

}  // namespace

namespace Detail {
std::atomic<const Entity*> watched{nullptr};
std::atomic<bool> referenced{false};
std::atomic<int> keptEntities{0};

void NoteReferrer(const Entity* entity, uint8_t kind, Entity* referrer) {
    const std::lock_guard<std::mutex> lock(g_Lock);
    KeptReferrers* kept = entity->GetKeptReferrers();
    if (kept == nullptr) return;
    if (referrer == nullptr || referrer->GetGalaxy() != entity->GetGalaxy()) {
        Forget(entity);
        return;
    }
    Referrers& referrers = *kept;
    std::vector<Referrer>& entries = referrers.entries;
    if (!entries.empty() && entries.back().entity == referrer) {
        entries.back().kinds = static_cast<uint8_t>(entries.back().kinds | kind);
        return;
    }
    // A referrer already merged (the merged entries lead, in address order) takes the kind
    // there: the same attackers name the same targets tick after tick, and they add nothing.
    const auto merged = entries.begin() + static_cast<std::ptrdiff_t>(referrers.merged);
    const auto found = std::lower_bound(entries.begin(), merged, referrer, [](const Referrer& a, const Entity* b) {
        return std::less<const Entity*>()(a.entity, b);
    });
    if (found != merged && found->entity == referrer) {
        found->kinds = static_cast<uint8_t>(found->kinds | kind);
        return;
    }
    entries.push_back(Referrer{referrer, kind});
    if (entries.size() >= std::max<size_t>(8, referrers.merged * 2)) Merge(referrers);
}
}  // namespace Detail

Scope::Scope(const Entity* entity)
    : outer(Detail::watched.load(std::memory_order_relaxed)),
      outerReferenced(Detail::referenced.load(std::memory_order_relaxed)) {
    Detail::watched.store(entity, std::memory_order_relaxed);
    Detail::referenced.store(false, std::memory_order_relaxed);
}

Scope::~Scope() {
    Detail::watched.store(outer, std::memory_order_relaxed);
    Detail::referenced.store(outerReferenced || outer != nullptr, std::memory_order_relaxed);
}

void KeepReferrers(const Entity* entity) {
    if (entity == nullptr) return;
    const std::lock_guard<std::mutex> lock(g_Lock);
    // The storage of a gone entity may hold this one: what was kept for that one goes.
    Referrers& kept = g_Kept[entity];
    kept = Referrers();
    entity->SetKeptReferrers(&kept);
    Detail::keptEntities.store(static_cast<int>(g_Kept.size()), std::memory_order_relaxed);
}

void ForgetReferrers(const Entity* entity) {
    if (entity == nullptr) return;
    const std::lock_guard<std::mutex> lock(g_Lock);
    Forget(entity);
}

bool AreReferrersKept(const Entity* entity) {
    if (entity == nullptr) return false;
    const std::lock_guard<std::mutex> lock(g_Lock);
    return entity->GetKeptReferrers() != nullptr;
}

bool FindReferrers(const Entity* entity, ReferenceKind kind, std::vector<Entity*>& referrers) {
    if (entity == nullptr) return false;
    const std::lock_guard<std::mutex> lock(g_Lock);
    const Referrers* kept = entity->GetKeptReferrers();
    if (kept == nullptr) return false;
    for (const Referrer& referrer : kept->entries) {
        if ((referrer.kinds & kind) != 0) referrers.push_back(referrer.entity);
    }
    return true;
}

}  // namespace Zorv::ReferenceWatch
