/*
 * Checks that a grid stores its cells row by row and handles points outside it without changing a
 * cell.
 */
#include <gtest/gtest.h>

#include "engine/datastructures/fixed_grid.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

TEST(FixedGrid, ElementXYIsElementXPlusWidthTimesY) {
    FixedGrid<int, 4, 3> grid;
    int n = 0;
    for (int& cell : grid) cell = n++;
    EXPECT_EQ(grid.At(0, 0), 0);
    EXPECT_EQ(grid.At(3, 0), 3);
    EXPECT_EQ(grid.At(1, 2), 1 + 4 * 2);
    EXPECT_EQ(grid.Size(), 12);
}

TEST(FixedGrid, APointOutsideReportsAndTouchesNothingInside) {
    FixedGrid<int, 2, 2> grid;
    ReportRecorder reports;
    // Checking only the flat index would miss this: in a 2 by 2 grid, (2, 0) works out to 2, the
    // cell of (0, 1).
    grid.At(2, 0) = 7;
    grid.At(0, -1) = 7;
    grid.At(-1, 1) = 7;
    EXPECT_EQ(reports.CountAsserts(u"IsPointValid( point )"), 3);
    for (int cell : grid) EXPECT_EQ(cell, 0);
    EXPECT_FALSE((FixedGrid<int, 2, 2>::IsPointValid({0, 2})));
    EXPECT_TRUE((FixedGrid<int, 2, 2>::IsPointValid({1, 1})));
}

}  // namespace
}  // namespace Zorv
