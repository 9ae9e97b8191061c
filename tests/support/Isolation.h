#pragma once

#include <gtest/gtest.h>

namespace Support {

/// Takes over when several tests are selected, and runs each in a process of its own: the
/// libraries' single instances live as long as the process, so tests cannot share one.
class Isolation final : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest& tests) override;
};

}  // namespace Support
