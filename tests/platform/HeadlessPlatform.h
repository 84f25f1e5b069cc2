// A test fixture with the SDL platform started headless: software rendering into memory, the
// dummy audio driver, no display needed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/SdlPlatform.h"

namespace qm {

struct HeadlessPlatformTest : ::testing::Test {
    std::unique_ptr<SdlPlatform> platform;
    void SetUp() override {
        std::string error;
        PlatformOptions o;
        o.headless = true;
        platform = SdlPlatform::Create(o, error);
        ASSERT_NE(platform, nullptr) << error;
    }
};

}  // namespace qm
