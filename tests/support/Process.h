#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Support {

struct Outcome {
    int status = 0;      ///< The exit status, or 128 plus the signal that ended the process.
    std::string output;  ///< Standard output and standard error together.
};

/// A run of a program, with this one's environment and its output captured. It is killed when it
/// outlives this object or its time limit.
class Process {
public:
    /// By default, another run of this program.
    explicit Process(std::vector<std::string> arguments,
                     const std::string& program = "/proc/self/exe");
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Waits for a line that contains `text`, after the one found last. False if the output ends.
    [[nodiscard]] bool waitForLine(const std::string& text);
    /// Sends SIGKILL.
    void kill() const;
    Outcome wait();

private:
    static constexpr std::chrono::seconds timeLimit{150};

    /// False at the end of the output.
    bool readMore();

    const std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + timeLimit;
    pid_t id_ = 0;
    int pipe_ = -1;
    std::string output_;
    std::size_t nextLine_ = 0;
    std::optional<int> status_;
};

}  // namespace Support
