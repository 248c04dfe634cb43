// The watch on the references taken to an entity while the galaxy removes it: only a
// reference to the watched entity is seen, and a watch inside another leaves the outer one
// seen as named (its own references went unwatched meanwhile). A reference to a dead entity
// forgets its mark of its death's walks; a damage record that names it as the dealer does not.
// Each reference also tells the entity the kind of the part that named it, and for an entity
// whose referrers are kept, who named it.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

#include "game/entity/reference_watch.h"

namespace Zorv {
namespace {

const Entity* Fake(int n) {
    static const Entity entities[2];
    return &entities[n];
}

TEST(ReferenceWatch, SeesOnlyAReferenceToTheWatchedEntity) {
    ReferenceWatch::NoteReference(Fake(0), ReferenceWatch::OrderReference);
    {
        ReferenceWatch::Scope watch(Fake(0));
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteReference(nullptr, ReferenceWatch::OrderReference);
        ReferenceWatch::NoteReference(Fake(1), ReferenceWatch::OrderReference);
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteReference(Fake(0), ReferenceWatch::OrderReference);
        EXPECT_TRUE(ReferenceWatch::WasReferenced());
    }
    // Nothing is watched outside a scope.
    EXPECT_FALSE(ReferenceWatch::WasReferenced());
    ReferenceWatch::NoteReference(Fake(0), ReferenceWatch::OrderReference);
    EXPECT_FALSE(ReferenceWatch::WasReferenced());
}

TEST(ReferenceWatch, AWatchInsideAnotherLeavesTheOuterEntitySeenAsNamed) {
    ReferenceWatch::Scope outer(Fake(0));
    {
        ReferenceWatch::Scope inner(Fake(1));
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteReference(Fake(0), ReferenceWatch::OrderReference);
        EXPECT_FALSE(ReferenceWatch::WasReferenced()) << "the inner watch sees only its own entity";
    }
    EXPECT_TRUE(ReferenceWatch::WasReferenced());
}

TEST(ReferenceWatch, AReferenceForgetsTheMarkOfTheDeathsWalksAndADealerRecordKeepsIt) {
    Entity dead;
    Entity other;
    dead.SetLetGoWalks(0b1101);
    other.SetLetGoWalks(0b0001);
    ReferenceWatch::NoteDealer(&dead);
    EXPECT_EQ(dead.GetLetGoWalks(), 0b1101);
    ReferenceWatch::NoteReference(nullptr, ReferenceWatch::OrderReference);
    ReferenceWatch::NoteReference(&dead, ReferenceWatch::OrderReference);
    EXPECT_EQ(dead.GetLetGoWalks(), 0);
    EXPECT_EQ(other.GetLetGoWalks(), 0b0001);
    // Inside a watch of another entity too, and the watch sees the dealer record of its own.
    {
        ReferenceWatch::Scope watch(&dead);
        ReferenceWatch::NoteReference(&other, ReferenceWatch::OrderReference);
        EXPECT_EQ(other.GetLetGoWalks(), 0);
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteDealer(&dead);
        EXPECT_TRUE(ReferenceWatch::WasReferenced());
    }
}

TEST(ReferenceWatch, EachReferenceTellsTheEntityWhichKindOfPartNamedIt) {
    Entity entity;
    EXPECT_EQ(entity.GetNamedBy(), 0xFF) << "an entity the galaxy did not make new may be named by anything";
    entity.SetNamedBy(0);
    ReferenceWatch::NoteReference(&entity, ReferenceWatch::MoverReference);
    EXPECT_EQ(entity.GetNamedBy(), ReferenceWatch::MoverReference);
    ReferenceWatch::NoteDealer(&entity);
    ReferenceWatch::NoteReference(&entity, ReferenceWatch::AttackerReference);
    ReferenceWatch::NoteReference(&entity, ReferenceWatch::AttackerReference);
    EXPECT_EQ(entity.GetNamedBy(),
              ReferenceWatch::MoverReference | ReferenceWatch::DealerReference | ReferenceWatch::AttackerReference);
    ReferenceWatch::NoteDealer(nullptr);
    ReferenceWatch::NoteReference(nullptr, ReferenceWatch::OrderReference);
}

// Two galaxies' entities, told apart by their galaxy only (never followed here).
struct KeptFixture {
    char galaxies[2] = {};
    Entity target;
    Entity referrers[3];
    Entity stranger;
    KeptFixture() {
        Galaxy* own = reinterpret_cast<Galaxy*>(&galaxies[0]);
        target.SetGalaxy(own);
        for (Entity& referrer : referrers) referrer.SetGalaxy(own);
        stranger.SetGalaxy(reinterpret_cast<Galaxy*>(&galaxies[1]));
    }
    ~KeptFixture() { ReferenceWatch::ForgetReferrers(&target); }
};

std::vector<Entity*> Referrers(const Entity* entity, ReferenceWatch::ReferenceKind kind) {
    std::vector<Entity*> found;
    EXPECT_TRUE(ReferenceWatch::FindReferrers(entity, kind, found));
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

TEST(ReferenceWatch, AKeptEntityRemembersWhoNamedItByKind) {
    KeptFixture f;
    std::vector<Entity*> found;
    EXPECT_FALSE(ReferenceWatch::FindReferrers(&f.target, ReferenceWatch::AttackerReference, found)) << "not kept";
    EXPECT_FALSE(ReferenceWatch::AreReferrersKept(&f.target));
    // Reports before the keeping starts are not remembered.
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.referrers[2]);
    ReferenceWatch::KeepReferrers(&f.target);
    EXPECT_TRUE(ReferenceWatch::AreReferrersKept(&f.target));
    EXPECT_TRUE(Referrers(&f.target, ReferenceWatch::AttackerReference).empty());
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.referrers[0]);
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::OrderReference, &f.referrers[1]);
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::MoverReference, &f.referrers[0]);
    ReferenceWatch::NoteDealer(&f.target, &f.referrers[1]);
    // Another entity's reports do not count for this one.
    ReferenceWatch::NoteReference(&f.referrers[2], ReferenceWatch::AttackerReference, &f.referrers[1]);
    const std::vector<Entity*> first = {&f.referrers[0]};
    const std::vector<Entity*> second = {&f.referrers[1]};
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::AttackerReference), first);
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::MoverReference), first);
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::OrderReference), second);
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::DealerReference), second);
    // Keeping anew starts from none (the storage of a gone entity holds a new one).
    ReferenceWatch::KeepReferrers(&f.target);
    EXPECT_TRUE(Referrers(&f.target, ReferenceWatch::OrderReference).empty());
    ReferenceWatch::ForgetReferrers(&f.target);
    EXPECT_FALSE(ReferenceWatch::AreReferrersKept(&f.target));
}

TEST(ReferenceWatch, AReportWithoutAReferrerOrFromAnotherGalaxyEndsTheKeeping) {
    struct Case {
        const char* name;
        void (*report)(KeptFixture&);
    };
    const Case cases[] = {
        {"no referrer", [](KeptFixture& f) { ReferenceWatch::NoteReference(&f.target, ReferenceWatch::OrderReference); }},
        {"no dealer's referrer", [](KeptFixture& f) { ReferenceWatch::NoteDealer(&f.target); }},
        {"another galaxy's part",
         [](KeptFixture& f) { ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.stranger); }},
    };
    for (const Case& c : cases) {
        KeptFixture f;
        ReferenceWatch::KeepReferrers(&f.target);
        ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.referrers[0]);
        c.report(f);
        EXPECT_FALSE(ReferenceWatch::AreReferrersKept(&f.target)) << c.name;
        std::vector<Entity*> found;
        EXPECT_FALSE(ReferenceWatch::FindReferrers(&f.target, ReferenceWatch::AttackerReference, found)) << c.name;
        EXPECT_TRUE(found.empty()) << c.name;
    }
}

TEST(ReferenceWatch, ManyReportsOfAFewReferrersKeepFewEntries) {
    KeptFixture f;
    ReferenceWatch::KeepReferrers(&f.target);
    // In turns, so that no report follows one of the same referrer.
    for (int i = 0; i < 3000; ++i) {
        ReferenceWatch::NoteReference(&f.target, i % 7 == 0 ? ReferenceWatch::OrderReference : ReferenceWatch::AttackerReference,
                                      &f.referrers[i % 3]);
    }
    std::vector<Entity*> found;
    ASSERT_TRUE(ReferenceWatch::FindReferrers(&f.target, ReferenceWatch::AttackerReference, found));
    EXPECT_LT(found.size(), 8u) << "entries merged once they reach eight (twice the three merged, at least eight)";
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::AttackerReference).size(), 3u);
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::OrderReference).size(), 3u);
}

// A referrer already merged adds no entry when it reports again between others, whatever
// the kind, and its kinds stay apart from the others'.
TEST(ReferenceWatch, AMergedReferrerReportingAgainTakesTheNewKindWithoutANewEntry) {
    KeptFixture f;
    ReferenceWatch::KeepReferrers(&f.target);
    for (int i = 0; i < 8; ++i) {
        ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.referrers[i % 2]);
    }
    // Merged at eight entries: two remain. The first referrer now names it as a mover too.
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::MoverReference, &f.referrers[0]);
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.referrers[1]);
    ReferenceWatch::NoteReference(&f.target, ReferenceWatch::OrderReference, &f.referrers[2]);
    std::vector<Entity*> found;
    ASSERT_TRUE(ReferenceWatch::FindReferrers(&f.target, ReferenceWatch::AttackerReference, found));
    EXPECT_EQ(found.size(), 2u) << "no entry added for a merged referrer";
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::MoverReference), (std::vector<Entity*>{&f.referrers[0]}));
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::OrderReference), (std::vector<Entity*>{&f.referrers[2]}));
    std::vector<Entity*> attackers = {&f.referrers[0], &f.referrers[1]};
    std::sort(attackers.begin(), attackers.end());
    EXPECT_EQ(Referrers(&f.target, ReferenceWatch::AttackerReference), attackers);
}

// A reference a part holds already, taken again: the entity is named and watched as for any
// reference of the kind (an order's forgets its mark of its death's walks, a dealer record's
// keeps it), and its referrers stay as they were (even a referrer from another galaxy would
// not end the keeping: none is asked).
TEST(ReferenceWatch, AHeldReferenceTakenAgainIsNotedWithoutItsReferrer) {
    struct Case {
        const char* name;
        void (*takeAgain)(const Entity*);
        uint8_t namedBy;
        uint8_t walksAfter;
    };
    const Case cases[] = {
        {"order reference", [](const Entity* e) { ReferenceWatch::NoteHeldReference(e, ReferenceWatch::OrderReference); },
         ReferenceWatch::AttackerReference | ReferenceWatch::OrderReference, 0},
        {"dealer record", [](const Entity* e) { ReferenceWatch::NoteHeldDealer(e); },
         ReferenceWatch::AttackerReference | ReferenceWatch::DealerReference, 0b0101},
    };
    for (const Case& c : cases) {
        KeptFixture f;
        f.target.SetNamedBy(0);
        ReferenceWatch::KeepReferrers(&f.target);
        ReferenceWatch::NoteReference(&f.target, ReferenceWatch::AttackerReference, &f.referrers[0]);
        f.target.SetLetGoWalks(0b0101);
        {
            ReferenceWatch::Scope watch(&f.target);
            c.takeAgain(&f.target);
            EXPECT_TRUE(ReferenceWatch::WasReferenced()) << c.name;
        }
        c.takeAgain(nullptr);
        EXPECT_EQ(f.target.GetLetGoWalks(), c.walksAfter) << c.name;
        EXPECT_EQ(f.target.GetNamedBy(), c.namedBy) << c.name;
        EXPECT_TRUE(ReferenceWatch::AreReferrersKept(&f.target)) << c.name;
        EXPECT_EQ(Referrers(&f.target, ReferenceWatch::AttackerReference), (std::vector<Entity*>{&f.referrers[0]})) << c.name;
    }
}

// A kept entity that goes without being forgotten (its galaxy torn down, say) leaves its
// referrers behind; a new entity in the same storage that is not kept (one read from a saved
// game) must not take them over, or its removal would ask only the gone entity's referrers.
TEST(ReferenceWatch, AnEntityInTheStorageOfAGoneKeptOneIsNotKeptUntilItIsKeptItself) {
    KeptFixture f;
    alignas(Entity) unsigned char storage[sizeof(Entity)];
    Entity* gone = new (storage) Entity();
    gone->SetGalaxy(f.target.GetGalaxy());
    ReferenceWatch::KeepReferrers(gone);
    ReferenceWatch::NoteReference(gone, ReferenceWatch::AttackerReference, &f.referrers[0]);
    gone->~Entity();

    Entity* read = new (storage) Entity();
    read->SetGalaxy(f.target.GetGalaxy());
    EXPECT_FALSE(ReferenceWatch::AreReferrersKept(read));
    std::vector<Entity*> found;
    EXPECT_FALSE(ReferenceWatch::FindReferrers(read, ReferenceWatch::AttackerReference, found));
    EXPECT_TRUE(found.empty());
    // Its reports remember nothing; kept from now on, it starts from none.
    ReferenceWatch::NoteReference(read, ReferenceWatch::AttackerReference, &f.referrers[1]);
    ReferenceWatch::ForgetReferrers(read);
    ReferenceWatch::KeepReferrers(read);
    EXPECT_TRUE(Referrers(read, ReferenceWatch::AttackerReference).empty());
    ReferenceWatch::NoteReference(read, ReferenceWatch::AttackerReference, &f.referrers[2]);
    EXPECT_EQ(Referrers(read, ReferenceWatch::AttackerReference), (std::vector<Entity*>{&f.referrers[2]}));
    ReferenceWatch::ForgetReferrers(read);
    EXPECT_FALSE(ReferenceWatch::AreReferrersKept(read));
    read->~Entity();
}

}  // namespace
}  // namespace Zorv
