#include <tests/Ryvelcore/platform/Trust.h>
#include <tests/host/Host.h>
#include <tests/server/UntrustedServer.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using namespace std::chrono_literals;
using StandIn::RawReply;

using HttpTest = ServerTest;

const std::string successfulReply = "<response><retcode>0</retcode></response>";

/// One "citylistinfo" request, with nothing before it.
Promise<AppBusiness::Services> post() {
    return std::make_shared<AppBusiness>(World::appId, World::otherBusiness, "1")->loadServices();
}

/// One "cityinfo" request to a gateway at this address.
Promise<BikeBusinessStatusPtr> postTo(const std::string& address) {
    const ServiceInfoPtr city = cityOf(World::lakeside);
    city->setDefautAccessPoint(address);
    // A city that is not loaded would first ask for its base information; marked as loaded, it
    // sends only the request to the address above.
    city->setLoaded(true);
    return bikesOf(World::lakeside)->getBikeBusinessStatus();
}

Matcher<Rejection> isTransportFailure(const std::string& reason) {
    return FieldsAre("100", testing::Optional(HasSubstr(reason)));
}

std::ptrdiff_t threadCount() {
    // Linux lists one entry here for each thread of the process.
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

#if defined(__has_feature)
constexpr bool isSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool isSanitized = false;
#endif

/// A figure of this process's memory, in bytes.
std::size_t memory(const std::string& label) {
    const std::string status = Support::contentOf("/proc/self/status");
    // The kernel gives the figure in units of 1024 bytes: for "VmData:  1234 kB", stoul skips the
    // blanks, stops after 1234, and the shift yields 1,263,616.
    return std::stoul(status.substr(status.find(label) + label.size())) << 10;
}

// An entry takes only four bytes, so even a million of them stay far below the limit on a reply's
// size.
std::string replyWithEntries(int count) {
    std::string reply = "<r><retcode>0</retcode><data>";
    while (count-- > 0) reply += "<a/>";
    return reply + "</data></r>";
}

TEST_F(HttpTest, EvenALargeRequestAfterACookieHasOnlyThreeHeaders) {
    // A client that kept cookies would send this one back with the requests that follow.
    server.script("citylistinfo", RawReply{successfulReply, 200, {{"Set-Cookie", "seen=1"}}});
    post().get();
    logIn(World::alice);

    // libcurl by itself announces a large body with an "Expect" header, which two MiB would bring
    // out.
    UserMail("Long", std::string(2 << 20, 'x')).submit(World::appId, World::lakeside.id).get();

    for (const StandIn::Request& request : server.requests()) {
        EXPECT_EQ(request.headers,
                  (StandIn::Headers{{"Host", Support::host() + ":7080"},
                                    {"Content-Length", std::to_string(request.body.size())},
                                    {"Content-Type", "text/xml"}}));
    }
}

TEST_F(HttpTest, RequestsInTurnShareOneConnection) {
    for (int i = 0; i < 10; ++i) post().get();

    EXPECT_THAT(server.requests(), Each(Field(&StandIn::Request::connection, 1)));
}

TEST_F(HttpTest, WaitingRequestsTakeNoThreadAndHoldUpNobody) {
    constexpr int waiting = 40;
    // Lets the client start its own threads before they are counted.
    post().get();
    const auto threadsBefore = threadCount();

    for (int i = 0; i < waiting; ++i) {
        // Letting go of the Hold does not release the reply, so all forty requests stay open after
        // the loop.
        const auto hold = server.hold("citylistinfo");
        const auto reply = post();
        ASSERT_TRUE(hold.waitForArrival());
        EXPECT_FALSE(reply.isSettled());
    }

    const int serverThreads = waiting;  // One for each connection.
    // The server runs in this process, so its threads are part of the count and have to be allowed
    // for.
    EXPECT_LE(threadCount(), threadsBefore + serverThreads);
    EXPECT_NO_THROW(post().get());
}

TEST_F(HttpTest, ARequestWhoseReusedConnectionDiesIsNotSentAgain) {
    post().get();
    server.clearRequests();
    server.script("citylistinfo", StandIn::Drop{});

    // libcurl may by itself repeat a request whose reused connection died before any reply. The
    // server may already have acted on the first one, so the failure has to be reported instead.
    EXPECT_THAT(rejectionOf(post()), isTransportFailure("lost before the reply"));

    EXPECT_THAT(server.requests(), ElementsAre(Field(&StandIn::Request::connection, 1)));
    EXPECT_NO_THROW(post().get());
}

TEST_F(HttpTest, AConnectionClosedWhileIdleDoesNotFailTheNextRequest) {
    for (int connection = 1; connection <= 5; ++connection) {
        EXPECT_NO_THROW(post().get());
        // The number grows by one in each round: the closed connection was noticed and replaced
        // before the request went out.
        EXPECT_EQ(server.lastRequest("citylistinfo").connection, connection);
        server.closeIdleConnections();
    }
    EXPECT_THAT(server.requests(), SizeIs(5));
}

/// How long gateways keep an idle connection; the time is what is tested.
constexpr std::chrono::milliseconds idleTimeouts[] = {300ms, 1500ms, 3s};

const std::string partingTimeout = "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\n\r\n";

// The parting reply waits unread in the idle connection. A client that used the connection again
// could take it for the answer to its next request.
TEST_F(HttpTest, NorDoesOneThatWasClosedWithPartingWordsAfterAnyIdleTime) {
    for (const auto idle : idleTimeouts) {
        server.clearRequests();
        EXPECT_NO_THROW(post().get());
        std::this_thread::sleep_for(idle);
        server.closeIdleConnections(partingTimeout);

        EXPECT_NO_THROW(post().get()) << idle.count() << " ms";
        // Exactly two, so success did not come from sending the second request twice.
        EXPECT_THAT(server.requests(), SizeIs(2)) << idle.count() << " ms";
    }
}

/// Posts this many requests at once, and yields how many of them failed.
std::ptrdiff_t failuresAmong(std::size_t requests) {
    // All are posted before the first outcome is awaited, so they are under way together.
    std::vector<Promise<AppBusiness::Services>> replies;
    while (replies.size() < requests) replies.push_back(post());
    return std::count_if(replies.begin(), replies.end(),
                         [](const auto& reply) { return rejectionOf(reply).code != "fulfilled"; });
}

/// Gateways, balancers and NATs often end an idle connection with a reset.
TEST_F(HttpTest, NorDoesOneThatWasResetAfterAnyIdleTimeAloneOrAmongOthers) {
    // The first round opens the connections that the others find reset.
    constexpr std::size_t rounds = 3;
    for (const auto idle : {100ms, 500ms, 3000ms}) {
        for (const std::size_t atOnce : {1U, 8U}) {
            server.clearRequests();
            std::ptrdiff_t failed = failuresAmong(atOnce);
            for (std::size_t round = 1; round < rounds; ++round) {
                std::this_thread::sleep_for(idle);
                server.closeIdleConnections(StandIn::Reset{});
                failed += failuresAmong(atOnce);
            }

            EXPECT_EQ(failed, 0) << atOnce << " at once, " << idle.count() << " ms";
            // With eight at once this is 24. A higher count would mean that a request was sent
            // again after it had met a reset connection.
            EXPECT_EQ(server.requests().size(), rounds * atOnce)
                << atOnce << " at once, " << idle.count() << " ms";
        }
    }
}

// An orderly TLS close sends a notification before the connection ends, so an idle connection has
// bytes waiting that do not belong to any reply. The client has to see this before it uses the
// connection again.
TEST(HttpsTest, AConnectionClosedInOrderAfterAnyIdleTimeIsNotUsed) {
    const StandIn::Identity identity(Support::host());
    if (!Trust::only(identity.certificatePem())) GTEST_SKIP() << "No namespace of our own";
    StandIn::StandInServer server(Support::host(), identity);
    const std::string gateway = "https://" + Support::host() + ":" +
                                std::to_string(World::tlsPort) + World::lakeside.defaultBase;

    for (const auto idle : idleTimeouts) {
        server.clearRequests();
        EXPECT_NO_THROW(postTo(gateway).get());
        std::this_thread::sleep_for(idle);
        server.closeIdleConnections();

        EXPECT_NO_THROW(postTo(gateway).get()) << idle.count() << " ms";
        EXPECT_THAT(server.requests("cityinfo"), SizeIs(2)) << idle.count() << " ms";
    }
}

// The counterpart to the tests above: idle time alone is no reason to give up a connection that
// still works.
TEST_F(HttpTest, RequestsSecondsApartShareOneConnection) {
    post().get();
    std::this_thread::sleep_for(3s);
    post().get();

    EXPECT_THAT(server.requests(), ElementsAre(Field(&StandIn::Request::connection, 1),
                                               Field(&StandIn::Request::connection, 1)));
}

CHILD_PROCESS(postsHundredsAtOnceWithFewDescriptors) {
    // A connection for each of the 300 requests would not fit into 256 descriptors, while 64
    // connections leave room for other files.
    const Support::LoweredLimit descriptors(RLIMIT_NOFILE, 256);
    const Bikes bikes = bikesOf(World::lakeside);
    // Loads the base information first, so that the requests below send nothing but "cityinfo".
    bikes->getStationStatus("1001").get();

    std::vector<Promise<BikeBusinessStatusPtr>> replies;
    while (replies.size() < 300) replies.push_back(bikes->getBikeBusinessStatus());
    // The parent process waits for this line, so it has to be flushed at once.
    std::cout << "all posted" << std::endl;

    for (const auto& reply : replies) ASSERT_EQ(rejectionOf(reply), Rejection{"fulfilled"});
}

TEST_F(HttpTest, HundredsOfRequestsAtOnceShare64Connections) {
    // One hold for each request, set before the child starts, so that no reply frees a connection
    // early.
    std::vector<StandIn::Hold> holds;
    while (holds.size() < 300) holds.push_back(server.hold("cityinfo"));
    Support::Child host("postsHundredsAtOnceWithFewDescriptors");
    ASSERT_TRUE(host.waitForLine("all posted"));
    // With every reply held, 64 requests can arrive only on 64 connections; the other 236 wait in
    // the client until the holds are released.
    ASSERT_TRUE(server.waitFor("cityinfo", 64));

    for (const StandIn::Hold& hold : holds) hold.release();

    const Support::Outcome outcome = host.wait();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_THAT(server.requests("cityinfo"),
                AllOf(SizeIs(300), Each(Field(&StandIn::Request::connection, Le(64)))));
}

TEST_F(HttpTest, NoRedirectIsFollowed) {
    // The target is an address of the same service, so a redirect that was followed would appear
    // as a second request.
    const std::string elsewhere =
        QJManager::getInstance().serverInfo + "/tarnix/business/citylistinfo";
    for (const int status : {301, 302, 303, 307, 308}) {
        server.clearRequests();
        server.script("citylistinfo", RawReply{"", status, {{"Location", elsewhere}}});

        EXPECT_EQ(rejectionOf(post()).code, "109") << status;
        EXPECT_THAT(server.requests(), SizeIs(1)) << status;
    }
}

TEST_F(HttpTest, TheBodyDecidesWhateverTheStatus) {
    const std::tuple<const char*, RawReply, const char*> cases[] = {
        {"an error page", {"<html><body>Internal Server Error</body></html>", 500}, "109"},
        {"a refusal with status 500", {"<r><retcode>107</retcode></r>", 500}, "107"},
        {"a success with status 500", {successfulReply, 500}, "fulfilled"},
        {"empty", {""}, "109"},
        {"garbage", {"}{ <<"}, "109"},
        {"cut short", {"<r><retcode>0</retcode><data>"}, "109"},
        {"a code cut short by a reference", {"<r><retcode>0&#0;103</retcode></r>"}, "109"},
        {"the longest list", {replyWithEntries(100'000)}, "fulfilled"},
        {"a longer list", {replyWithEntries(100'001)}, "109"},
        {"not UTF-8", {"<r><retcode>0</retcode><retmsg>\xFF</retmsg></r>"}, "109"},
    };
    // The status never changes the outcome: with 500, the body still decides between "109", "107"
    // and success. In "0&#0;103" a reader that stopped at the null character would see a success,
    // so the reply has to be refused. A list may have 100,000 entries, and one more makes it
    // unusable.
    for (const auto& [what, reply, code] : cases) {
        server.script("citylistinfo", reply);
        EXPECT_EQ(rejectionOf(post()).code, code) << what;
    }
}

TEST_F(HttpTest, AReplyOfMoreThan16MiBIsATransportFailure) {
    constexpr std::size_t limit = 16 << 20;
    // Not UTF-8, so that the reply that does arrive costs no time to read.
    server.script("citylistinfo", RawReply{std::string(limit, '\xFF')});
    // Exactly 16,777,216 bytes still arrive, so the failure is one of reading the reply; a single
    // byte more makes it one of transport.
    EXPECT_EQ(rejectionOf(post()).code, "109");

    server.script("citylistinfo", RawReply{std::string(limit + 1, '\xFF')});
    EXPECT_THAT(rejectionOf(post()), isTransportFailure("16 MiB"));
}

CHILD_PROCESS(survivesAReplyThatExhaustsItsMemory) {
    // Takes the normal reply and opens the connection while memory is still plentiful.
    post().get();
    {
        // Leaves 8 MiB beyond what the process already uses, too little for the reply of 15 MiB.
        // The block ends the low limit before the last request.
        const Support::LoweredLimit littleMemory(RLIMIT_DATA, memory("VmData:") + (8 << 20));
        EXPECT_THAT(rejectionOf(post()), isTransportFailure("could not be kept"));
    }
    EXPECT_NO_THROW(post().get());
}

TEST_F(HttpTest, AReplyThatExhaustsTheMemoryFailsOnlyItsOwnRequest) {
    if (isSanitized) GTEST_SKIP() << "A sanitizer's allocator never throws";
    // The replies are used in this order: the first for the child's opening request, the second
    // for the one under the low limit. The second stays below 16 MiB, so that memory and not the
    // size limit stops it.
    server.script("citylistinfo", StandIn::Normal{});
    server.script("citylistinfo", RawReply{std::string(15 << 20, ' ')});

    EXPECT_TRUE(Support::runInChild("survivesAReplyThatExhaustsItsMemory"));
}

TEST_F(HttpTest, AMillionEmptyEntriesAreRefusedBeforeTheyTakeMuchMemory) {
    if (isSanitized) GTEST_SKIP() << "A sanitizer's own memory would count";
    server.script("nearstationstatus", RawReply{replyWithEntries(1'000'000)});

    EXPECT_EQ(rejectionOf(bikesOf(World::lakeside)->queryNearStations("0", "0", "1")).code, "109");

    // This is the highest use of the whole process so far, so it includes the server and whatever
    // ran before in this process.
    EXPECT_LT(memory("VmHWM:"), 256 << 20);
}

// Without the ServerTest fixture nothing listens at the address.
TEST(HttpWithoutServerTest, ARefusedConnectionIsATransportFailure) {
    EXPECT_THAT(rejectionOf(post()), isTransportFailure("connect"));
}

TEST_F(HttpTest, ASilentServerIsGivenUpAfterTenSecondsWhichForgetsTheSavedLogin) {
    logIn(World::alice);
    // Set only after the login has succeeded, so it catches the automatic login and leaves that
    // unanswered.
    server.hold("clientlogin");
    const auto start = std::chrono::steady_clock::now();

    EXPECT_THAT(rejectionOf(user().autoLogin()), isTransportFailure("Timeout"));

    EXPECT_THAT(std::chrono::steady_clock::now() - start, AllOf(Gt(9900ms), Lt(15s)));
    // One from the login and one from the automatic login; the timeout does not lead to another
    // attempt.
    EXPECT_THAT(server.requests("clientlogin"), SizeIs(2));
    EXPECT_FALSE(user().canAutoLogin());
}

TEST_F(HttpTest, TheTenSecondsIncludeTheWaitForAConnection) {
    const Bikes bikes = bikesOf(World::lakeside);
    bikes->getBikeBusinessStatus().get();
    const auto start = std::chrono::steady_clock::now();

    std::vector<Promise<BikeBusinessStatusPtr>> replies;
    while (replies.size() < 300) {
        server.hold("cityinfo");
        replies.push_back(bikes->getBikeBusinessStatus());
        // The first 64 requests take up all connections, and the other 236 have to wait for one.
        // Posted 200 ms later, they get a connection when the first ones time out, with about that
        // much of their own ten seconds left.
        if (replies.size() != 64) continue;
        // The rest get their connections with a little time left.
        ASSERT_TRUE(server.waitFor("cityinfo", 1 + replies.size()));
        std::this_thread::sleep_for(200ms);
    }

    for (const auto& reply : replies)
        ASSERT_THAT(rejectionOf(reply), isTransportFailure("Timeout"));
    // If the time ran only from the moment of getting a connection, 300 requests on 64 connections
    // would take five rounds of ten seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
}

TEST_F(HttpTest, AnUntrustedCertificateIsRefusedBeforeAnythingIsSent) {
    const StandIn::UntrustedServer impostor(Support::host());

    EXPECT_THAT(rejectionOf(postTo(impostor.address())), isTransportFailure("certificate"));

    // The connection has to end during the handshake, before the request and its contents leave
    // the client.
    EXPECT_EQ(impostor.requestCount(), 0);
}

TEST_F(HttpTest, OnlyPlainWebAddressesAreUsed) {
    const std::string gateway = Support::host() + ":7080" + World::lakeside.defaultBase;
    // A file with a successful reply lies where the "file" address would lead, so following that
    // address would show as "fulfilled".
    const auto file = Support::home() / "tarvex/business/cityinfo";
    Support::writeFile(file, successfulReply);
    // libcurl would guess a scheme for the bare gateway. The address with a null character would,
    // read as a C string, end just before it and look like a complete and valid one.
    const std::string addresses[] = {
        "file://" + Support::home().string(),
        "gopher://" + gateway,
        gateway,
        "http://name:password@" + gateway,
        "http://" + gateway + "/tarvex/business/cityinfo" + '\0',
        "",
    };
    for (const std::string& address : addresses)
        EXPECT_EQ(rejectionOf(postTo(address)).code, "100") << address;

    EXPECT_THAT(server.requests("cityinfo"), IsEmpty());
    // The same gateway works with a plain address, so the refusals above are due to the form of
    // the addresses.
    EXPECT_NO_THROW(postTo("http://" + gateway).get());
}

}  // namespace
}  // namespace Ryvelcore
