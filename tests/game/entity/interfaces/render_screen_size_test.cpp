// The cached screen size of a drawn entity: it follows a size that keeps growing or keeps
// shrinking, and ignores a reversal of 3 pixels or less.
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/interfaces/render.h"

namespace Zorv {
namespace {

TEST(RenderScreenSize, SmallReversalsAreIgnoredAndLargerOnesTaken) {
    struct Case {
        std::vector<int> projected;
        int kept;
    };
    const Case cases[] = {
        {{20, 22, 21}, 22},      // a reversal of 1
        {{20, 22, 18}, 18},      // a reversal of 4
        {{20, 22, 19}, 22},      // a reversal of 3
        {{20, 18}, 20},          // the first change from 0 was growth: shrinking by 2 is a reversal
        {{20, 10, 9, 12}, 9},    // shrinking, then back up by 3
        {{20, 10, 9, 13}, 13},   // back up by 4
        {{20, 20, 21, 25}, 25},  // an unchanged size counts as growing
        {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        RenderVisibility record;
        for (int size : c.projected) record.AcceptScreenSize(size);
        EXPECT_EQ(record.screenSize, c.kept) << c.projected.size() << " " << c.projected.back();
    }
}

}  // namespace
}  // namespace Zorv
