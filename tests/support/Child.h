#pragma once

#include <tests/support/Process.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

/// Defines, at namespace scope, a piece of a test that runs in a second process on the same data
/// directory and address. The body may use assertions and the text `argument`.
///
///     CHILD_PROCESS(findsTheFile) { EXPECT_TRUE(exists(Support::home() / argument)); }
///     ...
///     ASSERT_TRUE(Support::runInChild("findsTheFile", "notes.txt"));
#define CHILD_PROCESS(name)                                 \
    static void name##Body(const std::string& argument);    \
    [[maybe_unused]] static const bool name##IsRegistered = \
        ::Support::registerChild(#name, name##Body);        \
    static void name##Body([[maybe_unused]] const std::string& argument)

namespace Support {

inline constexpr std::string_view childOption = "--child";

/// A running `CHILD_PROCESS`. It exits with 0 if all its assertions held.
class Child : public Process {
public:
    explicit Child(const std::string& name, const std::string& argument = "")
        : Process({std::string(childOption), name, argument}) {}
};

/// Runs a `CHILD_PROCESS` to its end; a failure shows the child's output.
[[nodiscard]] testing::AssertionResult runInChild(const std::string& name,
                                                  const std::string& argument = "");

using ChildBody = void (*)(const std::string& argument);

/// Throws if the program already has a child of this name.
bool registerChild(const std::string& name, ChildBody body);

/// The child's side: runs the body and yields the exit status.
int childMain(const std::string& name, const std::string& argument);

}  // namespace Support
