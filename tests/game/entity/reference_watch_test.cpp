// The watch on the references taken to an entity while the galaxy removes it: only a
// reference to the watched entity is seen, and a watch inside another leaves the outer one
// seen as named (its own references went unwatched meanwhile).
#include <gtest/gtest.h>

#include "game/entity/reference_watch.h"

namespace Zorv {
namespace {

const Entity* Fake(int n) {
    static char storage[4];
    return reinterpret_cast<const Entity*>(&storage[n]);
}

TEST(ReferenceWatch, SeesOnlyAReferenceToTheWatchedEntity) {
    ReferenceWatch::NoteReference(Fake(0));
    {
        ReferenceWatch::Scope watch(Fake(0));
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteReference(nullptr);
        ReferenceWatch::NoteReference(Fake(1));
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteReference(Fake(0));
        EXPECT_TRUE(ReferenceWatch::WasReferenced());
    }
    // Nothing is watched outside a scope.
    EXPECT_FALSE(ReferenceWatch::WasReferenced());
    ReferenceWatch::NoteReference(Fake(0));
    EXPECT_FALSE(ReferenceWatch::WasReferenced());
}

TEST(ReferenceWatch, AWatchInsideAnotherLeavesTheOuterEntitySeenAsNamed) {
    ReferenceWatch::Scope outer(Fake(0));
    {
        ReferenceWatch::Scope inner(Fake(1));
        EXPECT_FALSE(ReferenceWatch::WasReferenced());
        ReferenceWatch::NoteReference(Fake(0));
        EXPECT_FALSE(ReferenceWatch::WasReferenced()) << "the inner watch sees only its own entity";
    }
    EXPECT_TRUE(ReferenceWatch::WasReferenced());
}

}  // namespace
}  // namespace Zorv
