// Test entry: the same start-up and shut-down of the global objects as the program.
#include <gtest/gtest.h>

#include "remaker/startup.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Zorv::StartUpGlobals();
    const int result = RUN_ALL_TESTS();
    Zorv::ShutDownGlobals();
    return result;
}
