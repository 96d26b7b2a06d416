// A fixture whose suite shares one helper process (starting one costs about
// half a second under Wine); each test starts with no helper windows.
//
//   class CatalogueTest : public harness::WithHelperProcess {};
//   TEST_F(CatalogueTest, HiddenWindowLeavesTheList) { HWND w = Helper().Create("Cls", "title"); ... }
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/HelperProcess.h"

namespace harness {

class WithHelperProcess : public testing::Test {
protected:
    static void SetUpTestSuite() { s_helper = std::make_unique<HelperProcess>(); }
    static void TearDownTestSuite() { s_helper.reset(); }

    // Derived fixtures that override these call them first.
    void SetUp() override { ASSERT_TRUE(s_helper && s_helper->Running()) << "no helper process"; }
    void TearDown() override
    {
        if (s_helper && s_helper->Running())
            s_helper->DestroyAll();
    }

    static HelperProcess& Helper()
    {
        if (!s_helper)
            throw HelperError("the suite's helper process did not start");
        return *s_helper;
    }

private:
    static inline std::unique_ptr<HelperProcess> s_helper;
};

}  // namespace harness
