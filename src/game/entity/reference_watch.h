// While the galaxy takes an entity out of its systems it asks every attacker, mover, order
// queue and damage part at once (on the parallel loop) whether it refers to the entity, and
// then lets go only of the references found, in the order of the systems' lists. The answers
// hold as long as no part takes a new reference to the entity after they were given: each of
// those parts reports here every reference it takes (a target, a bank target, a move or order
// segment's target, a remembered position's target, a damage record's dealer), and once the
// watched entity was named the galaxy asks the rest of its walks one by one, as it was.
//
// The same reports keep a dead entity's mark of the walks its death made (Entity::
// GetLetGoWalks): naming the entity forgets them, and its release walks those again. And they
// tell the entity which kinds of parts have named it at all (Entity::GetNamedBy).
//
// Each report also names the part's owner, the referrer. For an entity whose referrers are
// kept (the galaxy keeps them from the entity's making on; a saved game's entities are not
// kept) the watch remembers every referrer of every kind reported since, so the galaxy's walks
// ask only those instead of every part. A referrer may have let go since, or be gone (only its
// address is kept and compared, never followed), so the walks ask each one that is still
// listed; what matters is that no part names a kept entity without being remembered. A report
// without a referrer, or from another galaxy's part, ends the keeping of the entity.
#pragma once

#include <atomic>
#include <vector>

#include "game/entity/entity.h"

namespace Zorv {

namespace ReferenceWatch {

namespace Detail {
extern std::atomic<const Entity*> watched;
extern std::atomic<bool> referenced;

inline void NoteWatched(const Entity* entity) {
    if (entity != nullptr && entity == watched.load(std::memory_order_relaxed)) {
        referenced.store(true, std::memory_order_relaxed);
    }
}

// The number of entities whose referrers are kept: none, and a report need not look.
extern std::atomic<int> keptEntities;
void NoteReferrer(const Entity* entity, uint8_t kind, Entity* referrer);
}  // namespace Detail

// The kinds of the parts that report, one bit each in the order of the galaxy's removal
// walks.
enum ReferenceKind : uint8_t { AttackerReference = 1, DealerReference = 2, MoverReference = 4, OrderReference = 8 };

// A part of the kind takes a reference to the entity (null: none). Cheap enough for every
// setter; parts may report from the parallel loop's threads.
inline void NoteReference(const Entity* entity, ReferenceKind kind, Entity* referrer = nullptr) {
    if (entity == nullptr) return;
    entity->NoteNamedBy(kind);
    entity->ForgetLetGoWalks();
    Detail::NoteWatched(entity);
    if (Detail::keptEntities.load(std::memory_order_relaxed) != 0) Detail::NoteReferrer(entity, kind, referrer);
}

// The same for a part that already holds a reference of the kind to the entity, reported when
// it took that one: its referrer is remembered already (a kept entity's referrers are only
// ever forgotten all at once, and then no longer kept), so only the rest is noted.
inline void NoteHeldReference(const Entity* entity, ReferenceKind kind) {
    if (entity == nullptr) return;
    entity->NoteNamedBy(kind);
    entity->ForgetLetGoWalks();
    Detail::NoteWatched(entity);
}

// A damage record names the entity as its dealer. The dealers' walk is never one of a
// death's, so a dead entity's mark of its death walks stays.
inline void NoteDealer(const Entity* entity, Entity* referrer = nullptr) {
    if (entity == nullptr) return;
    entity->NoteNamedBy(DealerReference);
    Detail::NoteWatched(entity);
    if (Detail::keptEntities.load(std::memory_order_relaxed) != 0) Detail::NoteReferrer(entity, DealerReference, referrer);
}

// The same for a part that holds a damage record naming the entity as its dealer already.
inline void NoteHeldDealer(const Entity* entity) {
    if (entity == nullptr) return;
    entity->NoteNamedBy(DealerReference);
    Detail::NoteWatched(entity);
}

// The entity's referrers are kept from now on, none so far (a new entity).
void KeepReferrers(const Entity* entity);
// They are no longer kept (the entity goes, or a part may name it unreported).
void ForgetReferrers(const Entity* entity);
// Whether they are kept.
bool AreReferrersKept(const Entity* entity);
// Appends the referrers of the kind remembered for the entity (some perhaps twice, in no
// order); false, appending nothing, when they are not kept.
bool FindReferrers(const Entity* entity, ReferenceKind kind, std::vector<Entity*>& referrers);

// Whether a part took a reference to the watched entity since its watch started.
inline bool WasReferenced() { return Detail::referenced.load(std::memory_order_relaxed); }

// Watches the references taken to one entity while it lives; a watch started inside another
// ends it as if the outer entity had been named (the inner one's references were not watched
// for it).
class Scope {
public:
    explicit Scope(const Entity* entity);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const Entity* outer;
    bool outerReferenced;
};

}  // namespace ReferenceWatch

}  // namespace Zorv
