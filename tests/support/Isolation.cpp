#include <tests/support/Isolation.h>
#include <tests/support/Process.h>

#include <cstdlib>
#include <iostream>

namespace Support {
namespace {

std::vector<std::string> selectedNames(const testing::UnitTest& tests) {
    std::vector<std::string> names;
    for (int suiteIndex = 0; suiteIndex < tests.total_test_suite_count(); ++suiteIndex) {
        const testing::TestSuite& suite = *tests.GetTestSuite(suiteIndex);
        for (int testIndex = 0; testIndex < suite.total_test_count(); ++testIndex) {
            const testing::TestInfo& test = *suite.GetTestInfo(testIndex);
            if (test.should_run()) names.push_back(std::string(suite.name()) + '.' + test.name());
        }
    }
    return names;
}

bool passesAlone(const std::string& name) {
    const Outcome outcome =
        Process({"--gtest_filter=" + name, "--gtest_also_run_disabled_tests"}).wait();
    const bool passed = outcome.status == 0;
    if (!passed) std::cout << outcome.output;
    std::cout << (passed ? "[       OK ] " : "[  FAILED  ] ") << name << std::endl;
    return passed;
}

}  // namespace

void Isolation::OnTestProgramStart(const testing::UnitTest& tests) {
    const std::vector<std::string> names = selectedNames(tests);
    if (names.size() <= 1) return;

    size_t passed = 0;
    for (const std::string& name : names) {
        if (passesAlone(name)) ++passed;
    }
    std::cout << passed << " of " << names.size() << " tests passed.\n";
    std::exit(passed == names.size() ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace Support
