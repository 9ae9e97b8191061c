#include <Ryvelcore/platform/Pattern.h>
#include <Ryvelcore/platform/PatternCost.h>

#include <pthread.h>
#include <unicode/regex.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace Ryvelcore::Pattern {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A sound pattern compiles within a second and matches within a few tenths, in its thread's own
// time: a busy phone gives up none. The clock only bounds how long a busy phone waits. A wait
// counts from when the compile was asked for, so that those of a city, side by side, are waited for
// together; a wait that begins later has a little time of its own. A choice waits no longer in all.
constexpr auto mostCompileTime = 1s;
constexpr auto mostMatchTime = 300ms;
constexpr auto mostWaitForCompile = 3s;
constexpr auto mostLaterWait = 200ms;
constexpr auto mostChoiceTime = 3s;
// Rules that compiled in time are matched a little longer, so that a busy phone still routes.
constexpr auto matchesAfterTheWaits = 200ms;

// A compile that is given up goes on in the background, for up to 2 ms a byte. This bounds that to
// minutes, and admits a list of 11,000 stations.
constexpr std::size_t mostBytes = 131'072;
// Enough for a city whose ten rules take seconds beside a sound one.
constexpr int mostCompilesAtOnce = 12;
constexpr std::size_t mostKeptBytes = std::size_t{64} << 20;
// The compiler takes its lock once for so many rules, and starts on them while the next are found,
// so that those that keep nothing give their room back to the later ones.
constexpr std::size_t rulesHandedOverAtOnce = 64;

thread_local Choice* currentChoice = nullptr;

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

/// What the compiles that are kept, or under way, may keep at most.
class KeptMemory {
public:
    static KeptMemory& getInstance() {
        static auto& memory = *new KeptMemory;
        return memory;
    }

    bool reserve(std::size_t bytes) {
        const std::scoped_lock lock(mutex_);
        if (bytes > mostKeptBytes - reserved_) return false;
        reserved_ += bytes;
        return true;
    }

    void release(std::size_t bytes) {
        const std::scoped_lock lock(mutex_);
        reserved_ -= bytes;
    }

private:
    std::mutex mutex_;
    std::size_t reserved_ = 0;
};

struct MatchTime {
    std::chrono::nanoseconds threadTimeEnd;
    Clock::time_point choiceEnd;
};

UBool mayGoOn(const void* time, std::int32_t /*steps*/) {
    const auto& [threadTimeEnd, choiceEnd] = *static_cast<const MatchTime*>(time);
    return static_cast<UBool>(timeOf(CLOCK_THREAD_CPUTIME_ID) < threadTimeEnd &&
                              Clock::now() < choiceEnd);
}

}  // namespace

/// One compile, shared by its thread and those that wait for it. It holds the memory that it may
/// keep from when it is queued until it knows that it keeps nothing, or is dropped.
class Compilation {
public:
    explicit Compilation(std::string pattern)
        : pattern(std::move(pattern)),
          cost(PatternCost::costOf(this->pattern)),
          state_(this->pattern.size() > mostBytes || cost.hasCostlySteps ? State::TooCostly
                                                                         : State::NoRoom) {}
    ~Compilation() { KeptMemory::getInstance().release(charge_); }
    Compilation(const Compilation&) = delete;
    Compilation& operator=(const Compilation&) = delete;

    const std::string pattern;
    const PatternCost::Cost cost;

    /// Whether it is to go to the compiler now, having taken the memory that it may keep. Where the
    /// kept compiles leave too little, each choice that asks for it tries again: by then the rules
    /// before it that keep nothing may have given theirs back.
    bool takeRoom() {
        const std::scoped_lock lock(mutex_);
        if (state_ != State::NoRoom || !KeptMemory::getInstance().reserve(cost.keptBytes)) {
            return false;
        }
        charge_ = cost.keptBytes;
        state_ = State::Queued;
        return true;
    }

    /// On a compiler's thread. Yields what tells the waiters, so that the thread can let go of the
    /// compile before: the last to hold it frees what it keeps at once, for the next to compile.
    std::shared_ptr<std::condition_variable> run() {
        const std::chrono::nanoseconds start = timeOf(CLOCK_THREAD_CPUTIME_ID);
        {
            const std::scoped_lock lock(mutex_);
            if (state_ != State::Queued) return finished_;
            state_ = State::Compiling;
            clockid_t clock{};
            if (pthread_getcpuclockid(pthread_self(), &clock) == 0) clock_ = clock;
            startTime_ = start;
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(pattern), UREGEX_CASE_INSENSITIVE, status));
        const bool isInTime = timeOf(CLOCK_THREAD_CPUTIME_ID) - start <= mostCompileTime;
        std::size_t freed = 0;
        {
            const std::scoped_lock lock(mutex_);
            clock_.reset();
            if (!isInTime) state_ = State::TooCostly;
            if (state_ == State::Compiling) {
                state_ = U_SUCCESS(status) ? State::Compiled : State::Invalid;
                compiled_ = std::move(compiled);
            }
            if (!compiled_) freed = std::exchange(charge_, 0);
        }
        compiled.reset();
        KeptMemory::getInstance().release(freed);
        return finished_;
    }

    /// The compiled pattern, or null if it does not compile; nothing if it is given up, or not
    /// done in time.
    std::optional<const icu::RegexPattern*> awaitCompiled(Clock::time_point choiceEnd) {
        const Clock::time_point end = std::min(
            choiceEnd, std::max(asked_ + mostWaitForCompile, Clock::now() + mostLaterWait));
        std::unique_lock lock(mutex_);
        while (state_ == State::Queued || state_ == State::Compiling) {
            const std::chrono::nanoseconds spent = clock_ ? timeOf(*clock_) - startTime_ : 0ns;
            if (spent > mostCompileTime) {
                state_ = State::TooCostly;
                break;
            }
            const Clock::time_point now = Clock::now();
            if (now >= end) return std::nullopt;  // Not for good: it may yet end in its time.
            // A thread's own time passes no faster than the clock.
            finished_->wait_until(lock, std::min(end, now + (mostCompileTime - spent) + 1ms));
        }
        if (state_ == State::TooCostly || state_ == State::NoRoom) return std::nullopt;
        return compiled_.get();
    }

    /// Adds the time of a match that was stopped, and gives the pattern up for as long as it is
    /// kept once its stopped matches have had the time of one: so a busy phone, which stops them on
    /// the clock before their time is up, learns too.
    void chargeStoppedMatch(std::chrono::nanoseconds spent) {
        const std::scoped_lock lock(mutex_);
        stoppedMatchesTime_ += spent;
        if (stoppedMatchesTime_ >= mostMatchTime) state_ = State::TooCostly;
    }

private:
    enum class State { NoRoom, Queued, Compiling, Compiled, Invalid, TooCostly };

    const Clock::time_point asked_ = Clock::now();

    std::mutex mutex_;
    const std::shared_ptr<std::condition_variable> finished_ =
        std::make_shared<std::condition_variable>();
    std::size_t charge_ = 0;
    State state_;
    std::optional<clockid_t> clock_;  ///< The compiling thread's, while it compiles.
    std::chrono::nanoseconds startTime_{};
    std::unique_ptr<icu::RegexPattern> compiled_;
    std::chrono::nanoseconds stoppedMatchesTime_{};
};

namespace {

/// Runs the compiles in the order asked, a dozen at a time, each thread taking the next when it is
/// done. A compile whose thread cannot start waits for the next that ends, or the next that is
/// asked for.
class Compiler {
public:
    static Compiler& getInstance() {
        static auto& compiler = *new Compiler;
        return compiler;
    }

    /// Under one lock for a few dozen, so that the compiles of a city with many rules take the
    /// threads from each other, and not the lock. It also starts the threads that could not start
    /// before.
    void add(const std::vector<std::shared_ptr<Compilation>>& compilations) {
        // A match asks for its rule's compile: on a busy processor, the lock may wait long behind
        // a compiling thread that was put aside.
        if (compilations.empty() && !isShortOfThreads_) return;
        const std::scoped_lock lock(mutex_);
        waiting_.insert(waiting_.end(), compilations.begin(), compilations.end());
        startThreads();
    }

private:
    /// Under the lock: a thread for each compile that waits, while fewer than a dozen run.
    void startThreads() {
        while (threads_ < mostCompilesAtOnce && threads_ - compiling_ < std::ssize(waiting_)) {
            try {
                // It uses nothing that the process's exit destroys.
                std::thread([this] { work(); }).detach();
            } catch (const std::exception&) {
                isShortOfThreads_ = true;
                return;
            }
            ++threads_;
        }
        isShortOfThreads_ = false;
    }

    void work() {
        makeIcuSharedState();
        std::unique_lock lock(mutex_);
        while (!waiting_.empty()) {
            std::shared_ptr<Compilation> compilation = waiting_.front().lock();
            waiting_.pop_front();
            if (!compilation) continue;  // Nobody wants it any more.
            ++compiling_;
            lock.unlock();
            const std::shared_ptr<std::condition_variable> finished = compilation->run();
            compilation.reset();
            finished->notify_all();
            lock.lock();
            --compiling_;
        }
        --threads_;
    }

    std::mutex mutex_;
    std::deque<std::weak_ptr<Compilation>> waiting_;
    std::atomic<bool> isShortOfThreads_ = false;  ///< Written under the lock.
    std::ptrdiff_t threads_ = 0;
    std::ptrdiff_t compiling_ = 0;
};

/// The compiles that somebody keeps, by their pattern.
class Kept {
public:
    static Kept& getInstance() {
        static auto& kept = *new Kept;
        return kept;
    }

    /// Adds the kept compile of each pattern, or else a new one, which goes to the compiler before
    /// any other choice can find it: so the compiles run in the order asked.
    void findOrQueue(std::span<const std::string_view> patterns,
                     std::vector<std::shared_ptr<Compilation>>& compilations) {
        std::vector<std::shared_ptr<Compilation>> queued;
        queued.reserve(patterns.size());
        const std::scoped_lock lock(mutex_);
        for (const std::string_view pattern : patterns) {
            std::shared_ptr<Compilation> compilation = find(pattern);
            if (compilation->takeRoom()) queued.push_back(compilation);
            compilations.push_back(std::move(compilation));
        }
        Compiler::getInstance().add(queued);  // A kept one may still wait for a thread.
    }

private:
    /// Under the lock: the kept compile, or else a new one.
    std::shared_ptr<Compilation> find(std::string_view pattern) {
        if (const auto found = compilations_.find(pattern); found != compilations_.end()) {
            if (auto compilation = found->second.lock()) return compilation;
        }
        // Once the entries have doubled since the last prune, so that each costs a constant: a
        // reply may list 100,000 rules.
        if (compilations_.size() > 2 * leftByLastPrune_) {
            std::erase_if(compilations_, [](const auto& entry) { return entry.second.expired(); });
            leftByLastPrune_ = compilations_.size();
        }
        auto compilation = std::make_shared<Compilation>(std::string(pattern));
        compilations_.insert_or_assign(std::string(pattern), compilation);
        return compilation;
    }

    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<Compilation>, std::less<>> compilations_;
    std::size_t leftByLastPrune_ = 0;
};

}  // namespace

std::vector<std::shared_ptr<Compilation>> compile(std::span<const std::string_view> patterns,
                                                  Clock::time_point until) {
    std::vector<std::shared_ptr<Compilation>> compilations;
    compilations.reserve(patterns.size());
    for (std::size_t at = 0; at < patterns.size() && Clock::now() < until;
         at += rulesHandedOverAtOnce) {
        Kept::getInstance().findOrQueue(
            patterns.subspan(at, std::min(rulesHandedOverAtOnce, patterns.size() - at)),
            compilations);
    }
    return compilations;
}

Choice::Choice() : end(Clock::now() + mostChoiceTime), outer_(currentChoice) {
    currentChoice = this;
}

Choice::~Choice() {
    currentChoice = outer_;
}

Outcome matchAtStart(std::string_view pattern, std::string_view text) {
    std::optional<Choice> own;
    const Choice& choice = currentChoice ? *currentChoice : own.emplace();
    const Clock::time_point matchesEnd = choice.end + matchesAfterTheWaits;
    if (Clock::now() >= matchesEnd) return Outcome::TooCostly;
    const std::shared_ptr<Compilation> compilation =
        compile(std::span(&pattern, 1), Clock::time_point::max()).front();
    const std::optional<const icu::RegexPattern*> compiled = compilation->awaitCompiled(choice.end);
    if (!compiled) return Outcome::TooCostly;
    if (!*compiled) return Outcome::NoMatch;

    UErrorCode status = U_ZERO_ERROR;
    const auto characters = icu::UnicodeString::fromUTF8(text);
    const std::unique_ptr<icu::RegexMatcher> matcher((*compiled)->matcher(characters, status));
    const std::chrono::nanoseconds start = timeOf(CLOCK_THREAD_CPUTIME_ID);
    const MatchTime time{start + mostMatchTime, matchesEnd};
    if (U_SUCCESS(status)) matcher->setStackLimit(compilation->cost.stackBytes, status);
    if (U_SUCCESS(status)) matcher->setMatchCallback(mayGoOn, &time, status);
    const bool matches = U_SUCCESS(status) && matcher->lookingAt(status);
    if (U_SUCCESS(status)) return matches ? Outcome::Match : Outcome::NoMatch;
    compilation->chargeStoppedMatch(timeOf(CLOCK_THREAD_CPUTIME_ID) - start);
    return Outcome::TooCostly;
}

}  // namespace Ryvelcore::Pattern
