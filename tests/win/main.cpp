#include <windows.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // No platform box may wait for a user who is not there.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
