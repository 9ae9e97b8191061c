/*
 * Sends 10,000 calls from sixteen threads to an unreliable server while members log in and out. A
 * call's index is its mark: it selects the operation, the city and the Trace, and travels in the
 * request. While the calls run, their outcomes and possible members are noted, and a few cached
 * values are checked. Once all have ended, each trace is compared with what the server recorded
 * for the same mark.
 */
#include <tests/faults/load/MarkedCalls.h>
#include <tests/faults/load/MemberChanges.h>
#include <tests/faults/load/UnreliableServer.h>
#include <tests/support/Threads.h>

#include <deque>

namespace Load {
namespace {

using namespace Host;
using namespace Ryvelcore;
using namespace testing;

constexpr int threadCount = 16;
constexpr int callCount = 10'000;
constexpr std::size_t inFlightPerThread = 4;

// The table has seven entries, which share no factor with the sixteen threads, so each thread gets
// to every operation. Thread 0 has the marks 0, 16 and 32, and so takes entries 0, 2 and 4.
const MarkedCall& callOf(int mark) {
    return markedCalls()[static_cast<std::size_t>(mark) % markedCalls().size()];
}

/// Each thread goes to and fro between the two.
const World::City& cityOfCall(int mark) {
    // Marks 0 to 15 go to hillcrest, 16 to 31 to lakeside, and so on in turn.
    return mark / threadCount % 2 ? World::lakeside : World::hillcrest;
}

/// What the caller knows of one call.
struct Trace {
    MemberChanges::UserIds possibleMembers;
    Collected<Outcome> outcomes;
};

void expectOwnOutcome(const MarkedCall& call, const Outcome& outcome, const Outcome& meant) {
    // The member left before the reply, so the caller did not get what the server sent. Only a
    // query may end this way; for other kinds the outcome is compared as usual.
    const bool wasOvertaken = outcome.code == Err::USER_NOT_LOGIN && outcome.text.empty();
    if (wasOvertaken && call.kind == MarkedCall::MemberQuery) return;
    EXPECT_EQ(outcome.code, meant.code);
    if (meant.code == Err::REQUEST_ERR) {
        // This text comes from the client's side, so it cannot equal one that the server chose.
        EXPECT_THAT(outcome.text, HasSubstr("HTTP client error"));
    } else {
        EXPECT_EQ(outcome.text, meant.text);
    }
}

/// For a call that lacked a member, or failed at a step before its own request.
void expectNobodysOutcome(const Outcome& outcome) {
    EXPECT_THAT(outcome.code, AnyOf("100", "101", "103", "105")) << outcome.text;
    // The prefix would mean that the reply to some other call had ended up here.
    EXPECT_THAT(outcome.text, Not(HasSubstr(UnreliableServer::replyPrefix)));
}

class Load : public Test {
protected:
    void SetUp() override {
        Corvane::Console::setConsoleSink({});
        Corvane::Console::setLogSink({});
        // Filled before the threads start and only looked up afterwards, so the map needs no lock.
        for (const World::City& city : World::cities) bikes[city.id] = bikesOf(city);
        server.becomeUnreliable();
    }

    // Thread 3 takes the marks 3, 19, 35 and so on, hence no two threads share a Trace. At four
    // calls in flight it waits for the oldest before starting another. The final loop matters
    // because the callbacks still refer to this fixture's traces.
    void makeCalls(int thread) {
        std::deque<Promise<void>> inFlight;
        for (int mark = thread; mark < callCount; mark += threadCount) {
            members.advance();
            inFlight.push_back(startCall(mark));
            if (mark % 10 == 0) checkAndRenewCaches();
            if (inFlight.size() < inFlightPerThread) continue;
            inFlight.front().get();
            inFlight.pop_front();
        }
        for (const Promise<void>& call : inFlight) call.get();
    }

    /// The promise is fulfilled once the outcome has been noted.
    Promise<void> startCall(int mark) {
        Trace& trace = traces[static_cast<std::size_t>(mark)];
        std::optional<Promise<std::string>> result;
        // Covers only the start of the call, not the wait for its reply: the request must belong
        // to someone who was the member at that time.
        trace.possibleMembers = members.membersDuring(
            [&] { result = callOf(mark).start(bikes.at(cityOfCall(mark).id), mark); });

        const QueuePtr queue = DispatchQueue::main();
        return result->then(queue,
                            [&](const std::string& text) {
                                trace.outcomes.add({"0", text});
                            })
            .catchError(queue, [&](const KxReturnInfo& error) {
                trace.outcomes.add({error.retCode, error.detail().value_or("")});
            });
    }

    void checkAndRenewCaches() {
        const Bikes& lakeside = bikes.at(World::lakeside.id);
        UserRentalStatusPtr status;
        OptionalText phone;
        // Both values are read inside the action, so the set includes everybody they may rightly
        // belong to. If only Alice was possible, Bob's money or phone number is an error.
        const auto possibleMembers = members.membersDuring([&] {
            status = lakeside->currentUserRentalStatus();
            phone = user().phone();
        });
        for (const World::Member& member : {World::alice, World::bob}) {
            if (possibleMembers.contains(member.userId)) continue;
            EXPECT_FALSE(status && status->money == member.figures.money);
            EXPECT_NE(phone, member.phone);
        }
        // Nobody waits for these two; they fill the caches again for a later check.
        lakeside->getUserRentalStatus();
        user().getMemberInfo();
    }

    void check(int mark) {
        const MarkedCall& call = callOf(mark);
        const Trace& trace = traces[static_cast<std::size_t>(mark)];
        SCOPED_TRACE(call.message + " " + std::to_string(mark));
        ASSERT_THAT(trace.outcomes.all(), SizeIs(1));
        const Outcome outcome = trace.outcomes.all().front();

        const std::vector<Arrival> arrivals = server.arrivalsOf(mark);
        if (arrivals.empty()) return expectNobodysOutcome(outcome);
        // A second arrival would mean that the call had been sent twice.
        ASSERT_THAT(arrivals, SizeIs(1));
        const Arrival& arrival = arrivals.front();
        expectOwnOutcome(call, outcome, arrival.outcome);
        if (call.server == MarkedCall::Gateway) {
            const std::filesystem::path defaultBase = cityOfCall(mark).defaultBase;
            EXPECT_THAT(arrival.base, StartsWith(defaultBase.parent_path().string()));
        }
        if (call.kind == MarkedCall::Anonymous) return;
        EXPECT_THAT(trace.possibleMembers, Contains(arrival.member));
        // With two possible members, either would have passed the check above. Only calls with a
        // single candidate prove that the right member was served.
        if (outcome.code == Err::OK && trace.possibleMembers.size() == 1)
            surelyServed.insert(call.message + " for " + arrival.member);
    }

    UnreliableServer server;
    MemberChanges members;
    std::map<std::string, Bikes> bikes;
    std::vector<Trace> traces{callCount};
    std::set<std::string> surelyServed;
};

TEST_F(Load, EveryCallEndsOnceWithItsOwnOutcomeAndItsOwnMember) {
    Support::onThreads(threadCount, [this](int thread) { makeCalls(thread); });

    // Stops at the first mark that fails, so that one fault is not reported thousands of times.
    for (int mark = 0; mark < callCount && !HasFailure(); ++mark) check(mark);
    EXPECT_THAT(surelyServed, SizeIs(8)) << "four calls need a member, and there are two members";
}

}  // namespace
}  // namespace Load
