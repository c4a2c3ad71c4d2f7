// main() of every Win32 test program: a child role when asked for one, else GoogleTest.
#include <gtest/gtest.h>

#include "wine_child.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    if (RunChildRole(argc, argv, &exitCode)) return exitCode;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
