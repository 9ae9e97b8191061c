#include <Ryvelcore/platform/Pattern.h>

#include <pthread.h>
#include <unicode/regex.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace Ryvelcore::Pattern {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A sound pattern compiles within a second and matches within a few tenths, in its thread's own
// time: a busy phone gives up none. The clock only bounds the wait for a thread that hardly runs.
// It counts from the start of the compile, so that those of a city, side by side, are waited for
// together; a wait that begins later has a little time of its own.
constexpr auto mostCompileTime = 1s;
constexpr auto mostWaitForCompile = 3s;
constexpr auto mostLaterWait = 200ms;
constexpr auto mostMatchTime = 300ms;

// A compile that is given up goes on in the background, for up to 2 ms a byte. This bounds that to
// minutes, and admits a list of 11,000 stations.
constexpr std::size_t mostBytes = 131'072;
// ICU looks at the time only between steps, and within one it repeats a run of operators that
// use up no text 10,000 times: 0.2 ms for each `\b`. This keeps a step to a tenth of a second.
constexpr int mostOperatorsInARow = 400;

/// The length of the byte, escape, quotation or opening of a set that starts the rest.
std::size_t tokenLength(std::string_view rest) {
    if (rest.starts_with("\\Q")) return std::min(rest.find("\\E"), rest.size()) + 2;
    if (rest.starts_with('\\')) return rest.starts_with("\\c") ? 3 : 2;
    if (!rest.starts_with('[')) return 1;
    // At the start of a set, "]" and "-" stand for themselves.
    const std::size_t opening = rest.starts_with("[^") ? 2 : 1;
    return rest.substr(opening, 1).find_first_of("]-") == 0 ? opening + 1 : opening;
}

bool isZeroWidthEscape(std::string_view token) {
    return token.size() == 2 && token[0] == '\\' &&
           std::string_view("bBAzZG").find(token[1]) != std::string_view::npos;
}

/// Anchors, word boundaries and the brackets of groups outside sets: they use up no text.
int longestRunOfOperators(std::string_view pattern) {
    int longest = 0;
    int run = 0;
    int depth = 0;  // Of sets, within which nothing is an operator.
    while (!pattern.empty()) {
        const std::string_view token = pattern.substr(0, tokenLength(pattern));
        pattern.remove_prefix(token.size());
        if (token.starts_with('[')) ++depth;
        if (token == "]" && depth > 0) --depth;
        const bool isOperator =
            depth == 0 && (token.find_first_of("^$()?:") == 0 || isZeroWidthEscape(token));
        run = isOperator ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

bool isTooLarge(std::string_view pattern) {
    return pattern.size() > mostBytes || longestRunOfOperators(pattern) > mostOperatorsInARow;
}

std::chrono::nanoseconds timeOf(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

/// ICU makes the state that all patterns share at its first compile, and hands it to other threads
/// by a flag of its own, which the thread sanitizer cannot see. Made here first, under a guard that
/// it does see, that state reaches every compile, and so every matcher, in an order that it sees.
void makeIcuSharedState() {
    static const bool isMade = [] {
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::RegexPattern> empty(
            icu::RegexPattern::compile(icu::UnicodeString(), 0, status));
        return U_SUCCESS(status);
    }();
    static_cast<void>(isMade);
}

UBool mayGoOn(const void* deadline, std::int32_t /*steps*/) {
    const auto& end = *static_cast<const std::chrono::nanoseconds*>(deadline);
    return static_cast<UBool>(timeOf(CLOCK_THREAD_CPUTIME_ID) < end);
}

}  // namespace

/// One compile, shared by its thread and those that wait for it.
class Compilation {
public:
    Compilation(std::string pattern, bool isTooCostly)
        : pattern(std::move(pattern)), state_(isTooCostly ? State::TooCostly : State::Compiling) {}

    const std::string pattern;

    /// On the compile's own thread.
    void run() {
        makeIcuSharedState();
        clockid_t clock{};
        if (pthread_getcpuclockid(pthread_self(), &clock) == 0) {
            const std::scoped_lock lock(mutex_);
            clock_ = clock;
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, status));
        const bool isInTime = timeOf(CLOCK_THREAD_CPUTIME_ID) <= mostCompileTime;
        {
            const std::scoped_lock lock(mutex_);
            if (!isInTime) {
                state_ = State::TooCostly;
            } else if (state_ == State::Compiling) {
                state_ = U_SUCCESS(status) ? State::Compiled : State::Invalid;
                compiled_ = std::move(compiled);
            }
        }
        finished_.notify_all();
    }

    /// The compiled pattern, or null if it does not compile; nothing if it is given up.
    std::optional<const icu::RegexPattern*> awaitCompiled() {
        std::unique_lock lock(mutex_);
        const Clock::time_point giveUpAt =
            std::max(started_ + mostWaitForCompile, Clock::now() + mostLaterWait);
        while (state_ == State::Compiling) {
            // While it compiles its thread runs, so its clock is valid.
            const std::chrono::nanoseconds spent = clock_ ? timeOf(*clock_) : 0ns;
            if (spent > mostCompileTime) {
                state_ = State::TooCostly;
                break;
            }
            // Not for good: the compile may yet end within its time.
            const Clock::time_point now = Clock::now();
            if (now >= giveUpAt) return std::nullopt;
            // A thread's own time passes no faster than the clock.
            finished_.wait_until(lock, std::min(giveUpAt, now + (mostCompileTime - spent) + 1ms));
        }
        if (state_ == State::TooCostly) return std::nullopt;
        return compiled_.get();
    }

    /// For good, for lack of a thread.
    void giveUp() {
        const std::scoped_lock lock(mutex_);
        state_ = State::TooCostly;
    }

private:
    enum class State { Compiling, Compiled, Invalid, TooCostly };

    const Clock::time_point started_ = Clock::now();

    std::mutex mutex_;
    std::condition_variable finished_;
    State state_;
    std::optional<clockid_t> clock_;  ///< The compiling thread's, once it runs.
    std::unique_ptr<icu::RegexPattern> compiled_;
};

namespace {

/// The compiles that somebody keeps, by their pattern.
class Kept {
public:
    static Kept& getInstance() {
        static auto& kept = *new Kept;
        return kept;
    }

    struct Found {
        std::shared_ptr<Compilation> compilation;
        bool isToStart;
    };

    /// The kept compile, or else a new one.
    Found find(std::string_view pattern) {
        const std::scoped_lock lock(mutex_);
        if (const auto found = compilations_.find(pattern); found != compilations_.end()) {
            if (auto compilation = found->second.lock()) return {std::move(compilation), false};
        }
        std::erase_if(compilations_, [](const auto& entry) { return entry.second.expired(); });
        const bool isTooCostly = isTooLarge(pattern);
        auto compilation = std::make_shared<Compilation>(std::string(pattern), isTooCostly);
        compilations_.insert_or_assign(std::string(pattern), compilation);
        return {std::move(compilation), !isTooCostly};
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<Compilation>, std::less<>> compilations_;
};

}  // namespace

std::shared_ptr<Compilation> compile(std::string_view pattern) {
    const Kept::Found found = Kept::getInstance().find(pattern);
    if (!found.isToStart) return found.compilation;
    try {
        // It holds the compilation, which outlives whoever gives up on it.
        std::thread([compilation = found.compilation] { compilation->run(); }).detach();
    } catch (const std::system_error&) {
        found.compilation->giveUp();
    }
    return found.compilation;
}

Outcome matchAtStart(std::string_view pattern, std::string_view text) {
    const std::shared_ptr<Compilation> compilation = compile(pattern);
    const std::optional<const icu::RegexPattern*> compiled = compilation->awaitCompiled();
    if (!compiled) return Outcome::TooCostly;
    if (!*compiled) return Outcome::NoMatch;

    UErrorCode status = U_ZERO_ERROR;
    const auto characters = icu::UnicodeString::fromUTF8(text);
    const std::unique_ptr<icu::RegexMatcher> matcher((*compiled)->matcher(characters, status));
    const std::chrono::nanoseconds deadline = timeOf(CLOCK_THREAD_CPUTIME_ID) + mostMatchTime;
    if (U_SUCCESS(status)) matcher->setMatchCallback(mayGoOn, &deadline, status);
    const bool matches = U_SUCCESS(status) && matcher->lookingAt(status);
    if (U_FAILURE(status)) return Outcome::TooCostly;
    return matches ? Outcome::Match : Outcome::NoMatch;
}

}  // namespace Ryvelcore::Pattern
