// Tests of the test harness itself: the helper process, the message log and
// the input and pixel helpers, on Wine's real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/HelperProcess.h"

namespace {

TEST(HelperProcess, AnswersItsProcessId)
{
    harness::HelperProcess helper;
    EXPECT_NE(helper.Pid(), GetCurrentProcessId());
}

}  // namespace
