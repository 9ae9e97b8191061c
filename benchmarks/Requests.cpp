// A whole request, and its yardstick. Each reports requests per second.

#include <Ryvelcore/Ryvelcore.h>
#include <Ryvelcore/messages/GatewayMessages.h>
#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/CorvaneVisit.h>
#include <benchmarks/Replies.h>
#include <benchmarks/Requests.h>
#include <tests/server/World.h>
#include <tests/server/http/HttpServer.h>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <fstream>

namespace Bench {
namespace {

using namespace Ryvelcore;

// Must agree with the 64 named in Requests.h and in the table of main.cpp.
constexpr std::size_t inFlight = 64;
const std::string stationId = "10000";
// A loopback address made from the process id, so that runs side by side seldom meet: id 12345
// gives 127.254.49.96. It is set before `main`, hence before the fork, and so parent and child
// hold the same one although their ids differ.
const std::string host =
    "127.254." + std::to_string(getpid() / 250 % 250) + "." + std::to_string(getpid() % 250 + 1);
const std::string gatewayAddress = StandIn::World::address(host, "/gateway");

/// Says that it listens, then serves until the other end of the socket closes.
[[noreturn]] void serve(int parent) {
    const StandIn::RawReply reply{stationStatusReply()};
    const StandIn::HttpServer server(host, StandIn::World::port,
                                     [&](const auto& /*request*/) { return reply; });
    // The byte's value does not matter; its arrival tells the parent that the server object
    // exists. The read then blocks, and yields 0 once the parent's end closes, however the parent
    // ended. _Exit skips the exit handlers and static destructors that the child inherited.
    char byte = 0;
    std::_Exit(write(parent, &byte, 1) == 1 && read(parent, &byte, 1) == 0 ? 0 : 1);
}

// The one city all requests share, filled in by hand with the address of the forked gateway and
// the key its reply is encrypted with.
const BikeBusinessService& loadedCity() {
    static const BikeBusinessService bikes([] {
        auto city = std::make_shared<ServiceInfo>("1", std::make_shared<AppBusiness>("app", "1"));
        city->setTenantId("7");
        city->setExchageKey(exchangeKey);
        city->setDefautAccessPoint(gatewayAddress);
        city->setLoaded(true);
        return city;
    }());
    return bikes;
}

void getStationStatus(benchmark::State& state) {
    const BikeBusinessService& bikes = loadedCity();
    for ([[maybe_unused]] auto iteration : state) {
        // Waiting here keeps one request in flight at a time, and the comparison shows that the
        // reply was really decrypted and decoded.
        if (bikes.getStationStatus(stationId).get()->number != stationId) {
            state.SkipWithError("Another station came back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Encodes the station request with the library's own message class, so the bare POST carries a
// real body without encoding it inside the timed loop.
std::string requestBytes() {
    PostStationStatus request;
    request.stationId = stationId;
    return *request.encode(std::make_shared<Corvane::KxXmlVisitableObject>(),
                           std::make_shared<Corvane::KxAESSecureKey>(exchangeKey));
}

std::size_t append(char* data, std::size_t /*size*/, std::size_t count, void* text) {
    static_cast<std::string*>(text)->append(data, count);
    // libcurl takes a return other than the number of bytes it passed as a failure and aborts the
    // transfer.
    return count;
}

void barePost(benchmark::State& state) {
    const std::string url = gatewayAddress + "/tarvex/netpoints/status?tenantId=0007";
    const std::string body = requestBytes();
    std::string reply;
    // "Accept:" without a value removes the header that libcurl would add by itself.
    curl_slist* headers =
        curl_slist_append(curl_slist_append(nullptr, "Content-Type: text/xml"), "Accept:");
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // An empty proxy also overrides proxy settings from the environment, which could otherwise
    // divert the loopback request.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer and does not copy the text, so `body` must outlive the loop. With
    // no size set, it measures the body up to the first zero byte.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    // One handle serves all iterations, which lets libcurl reuse its connection.
    for ([[maybe_unused]] auto iteration : state) {
        reply.clear();
        if (curl_easy_perform(handle) != CURLE_OK) {
            state.SkipWithError("The POST failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    curl_easy_cleanup(handle);
    // The list may be freed only when the handle no longer uses it.
    curl_slist_free_all(headers);
}

BENCHMARK(getStationStatus)->UseRealTime();
BENCHMARK(barePost)->UseRealTime();

double processStatus(const std::string& label) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // stod skips leading blanks and stops at the unit, so "VmRSS: 5120 kB" gives 5120, which
        // the caller divides into 5 MiB.
        if (line.starts_with(label)) return std::stod(line.substr(label.size()));
    }
    throw std::runtime_error("The process status lacks " + label);
}

/// Yields the process's size while the last requests are still in flight.
Growth sizeAfterRequests(long count) {
    std::deque<Promise<BikeStationPtr>> waiting;
    for (long started = 0; started < count; ++started) {
        // Once the window is full, the oldest request must finish before a new one starts. Later
        // ones may be done already but stay queued until their turn.
        if (waiting.size() == inFlight) {
            waiting.front().get();
            waiting.pop_front();
        }
        waiting.push_back(loadedCity().getStationStatus(stationId));
    }
    const Growth size{processStatus("VmRSS:") / 1024, processStatus("Threads:")};
    for (const auto& promise : waiting) promise.get();
    return size;
}

}  // namespace

void startGateway() {
    std::array<int, 2> ends{};
    // The parent keeps ends[0], the child ends[1].
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) != 0)
        throw std::runtime_error("No socket");
    const bool isChild = fork() == 0;
    // Each side must drop its copy of the other's end. Otherwise the child would never see the
    // parent's end close, and the parent would wait forever for a child that died. A failed fork
    // also ends in the exception below, since no writer is left.
    close(ends[isChild ? 0 : 1]);
    if (isChild) serve(ends[1]);
    char byte = 0;
    if (read(ends[0], &byte, 1) != 1) throw std::runtime_error("The gateway did not start");
}

Growth soak(long requestCount) {
    // Of 100,000 requests the first 10,000 warm up the process, and the other 90,000 run before
    // the second reading. Both readings are taken with a full window, provided that each part has
    // at least 64 requests.
    const Growth warm = sizeAfterRequests(requestCount / 10);
    const Growth end = sizeAfterRequests(requestCount - requestCount / 10);
    return {end.residentMiB - warm.residentMiB, end.threads - warm.threads};
}

}  // namespace Bench
