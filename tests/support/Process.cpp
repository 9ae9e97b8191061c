#include <tests/support/Process.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace Support {
namespace {

constexpr int signalStatusBase = 128;

pid_t spawn(const std::string& program, std::vector<std::string> arguments, int output) {
    std::string name = std::filesystem::weakly_canonical(program);
    std::vector<char*> argv{name.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    pid_t id = 0;
    const int error = posix_spawn(&id, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::system_error(error, std::generic_category(), name);
    return id;
}

bool becomesReadable(int descriptor, std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    const auto left = ceil<duration<int, std::milli>>(deadline - steady_clock::now()).count();
    pollfd watched{.fd = descriptor, .events = POLLIN};
    return left > 0 && TEMP_FAILURE_RETRY(poll(&watched, 1, left)) > 0;
}

}  // namespace

Process::Process(std::vector<std::string> arguments, const std::string& program) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    pipe_ = ends[0];
    id_ = spawn(program, std::move(arguments), ends[1]);
    close(ends[1]);
}

Process::~Process() {
    kill();
    wait();
    close(pipe_);
}

bool Process::waitForLine(const std::string& text) {
    do {
        const size_t lineEnd = output_.find('\n', output_.find(text, nextLine_));
        if (lineEnd != std::string::npos) {
            nextLine_ = lineEnd + 1;
            return true;
        }
    } while (readMore());
    return false;
}

void Process::kill() const {
    if (!status_) ::kill(id_, SIGKILL);
}

Outcome Process::wait() {
    if (!status_) {
        while (readMore()) {
        }
        int status = 0;
        TEMP_FAILURE_RETRY(waitpid(id_, &status, 0));
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : signalStatusBase + WTERMSIG(status);
    }
    return {*status_, output_};
}

bool Process::readMore() {
    if (!becomesReadable(pipe_, deadline_)) {
        output_ += "\n(killed: out of time)\n";
        kill();
        return false;
    }
    std::array<char, 4096> buffer{};
    const ssize_t size = TEMP_FAILURE_RETRY(read(pipe_, buffer.data(), buffer.size()));
    if (size <= 0) return false;
    output_.append(buffer.data(), static_cast<size_t>(size));
    return true;
}

}  // namespace Support
