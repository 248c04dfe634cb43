// The watch on the references taken to an entity while the galaxy removes it: only a
// reference to the watched entity is seen, and a watch inside another leaves the outer one
// seen as named (its own references went unwatched meanwhile). A reference to a dead entity
// forgets its mark of its death's walks; a damage record that names it as the dealer does not.
// Each reference also tells the entity the kind of the part that named it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Zorv
