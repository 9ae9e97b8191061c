#include <tests/support/Child.h>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace Support {
namespace {

std::map<std::string, ChildBody>& bodiesByName() {
    static std::map<std::string, ChildBody> bodies;
    return bodies;
}

}  // namespace

testing::AssertionResult runInChild(const std::string& name, const std::string& argument) {
    const Outcome outcome = Child(name, argument).wait();
    return testing::AssertionResult(outcome.status == 0)
           << "child " << name << " ended with status " << outcome.status << ":\n"
           << outcome.output;
}

bool registerChild(const std::string& name, ChildBody body) {
    if (!bodiesByName().emplace(name, body).second) {
        throw std::logic_error("two child processes are named " + name);
    }
    return true;
}

int childMain(const std::string& name, const std::string& argument) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);          // A test that crashes leaves no child behind.
    std::signal(SIGPIPE, SIG_DFL);             // As in a real host; the stand-in server ignores it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // The parent may be waiting for a line.

    if (bodiesByName().contains(name)) {
        bodiesByName().at(name)(argument);
    } else {
        ADD_FAILURE() << "no child process is named " << name;
    }
    return testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace Support
