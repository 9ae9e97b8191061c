// Decoding a station list, and its two yardsticks. Each reports stations per second.

#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/GatewayMessages.h>
#include <WebAPI/CorvaneSecureKey.h>
#include <benchmarks/Replies.h>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <pugixml.hpp>

namespace Bench {
namespace {

// Built on first use, which C++ makes safe between threads, and then shared, so the run with four
// threads decodes with one context and one key.
Corvane::CorvaneContext& sharedContext() {
    static const auto context = std::make_shared<Ryvelcore::TarnixWebAPIContext>()->setSecureKey(
        std::make_shared<Corvane::KxAESSecureKey>(exchangeKey));
    return *context;
}

struct PlainStation {
    std::string number, name, lon, lat, address, status, updatetime, totalcount, rentcount,
        restorecount;
};

// Does the work the direct way, with a new buffer and a new cipher context for each field, as the
// yardstick for the library's decoder.
std::string decryptPlainly(std::string_view text) {
    std::vector<unsigned char> cipherText(text.size());
    int size =
        EVP_DecodeBlock(cipherText.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as decoded zero bytes. 24 characters ending in "==" give 18,
    // and taking off 2 leaves 16, one AES block.
    size -= text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;

    std::string plain(cipherText.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int last = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_128_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(exchangeKey.data()), nullptr);
    EVP_DecryptUpdate(context, out, &written, cipherText.data(), size);
    // The update holds back the last block, because it carries the padding. This call checks and
    // strips that padding, so the length is known only from both counts together.
    EVP_DecryptFinal_ex(context, out + written, &last);
    EVP_CIPHER_CTX_free(context);
    plain.resize(static_cast<std::size_t>(written + last));
    return plain;
}

// Decrypts all ten fields of each entry at once, into strings that no longer depend on the
// document.
std::vector<PlainStation> decodePlainly(const std::string& reply) {
    pugi::xml_document document;
    document.load_buffer(reply.data(), reply.size());
    std::vector<PlainStation> stations;
    for (const pugi::xml_node entry : document.document_element().child("data").children()) {
        const auto field = [&](const char* name) {
            return decryptPlainly(entry.child_value(name));
        };
        // The order must match the members of PlainStation, since the braces fill them by
        // position.
        stations.push_back({field("number"), field("name"), field("lon"), field("lat"),
                            field("address"), field("status"), field("updatetime"),
                            field("totalcount"), field("rentcount"), field("restorecount")});
    }
    return stations;
}

Corvane::BodyPtr decode(const std::string& reply) {
    return sharedContext().createResponseBody("/tarvex/netpoints/nearstationstatus", reply);
}

/// A decoder that is fast because it is wrong must not get a figure.
bool decodersAgree(const std::string& reply) {
    // Both lists must have the same length and order. One early and one late field are compared
    // for each station, and the address must not be empty, so two decoders that both yield nothing
    // for it do not pass as agreeing.
    const auto body = std::dynamic_pointer_cast<Ryvelcore::retNearStationStatus>(decode(reply));
    return std::ranges::equal(body->getStationInfoAndStatus(), decodePlainly(reply),
                              [](const auto& ours, const PlainStation& plain) {
                                  return !plain.address.empty() && ours->address == plain.address &&
                                         ours->restorecount == plain.restorecount;
                              });
}

template <class Work>
void measure(benchmark::State& state, Work work) {
    // Building the reply and comparing the decoders happen before the loop, outside the measured
    // time. After SkipWithError the loop body does not run, and the reporter in main.cpp turns the
    // error into an exception.
    const std::string reply = nearStationsReply(state.range(0));
    if (!decodersAgree(reply)) state.SkipWithError("The decoders disagree");
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(work(reply));
    // This yields the items_per_second counter that main.cpp reads. 50 iterations over 200
    // stations count as 10,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(std::to_string(reply.size() / 1000) + " KB");
}

void createResponseBody(benchmark::State& state) {
    measure(state, decode);
}

void straightforwardDecoder(benchmark::State& state) {
    measure(state, decodePlainly);
}

void parseAlone(benchmark::State& state) {
    // The document is made and destroyed inside the call, so its allocation and release are part
    // of the time. The status is returned to give DoNotOptimize a result to hold.
    measure(state, [](const std::string& reply) {
        pugi::xml_document document;
        return document.load_buffer(reply.data(), reply.size()).status;
    });
}

// main.cpp looks up the medians by names formed here, such as
// "createResponseBody/200/real_time/threads:4". A changed function name, argument, thread count or
// clock needs the same change there. Wall time is what makes the run with four threads comparable
// with the single one.
BENCHMARK(createResponseBody)->Arg(200)->Arg(20'000)->UseRealTime();
BENCHMARK(createResponseBody)->Arg(200)->Threads(4)->UseRealTime();
BENCHMARK(straightforwardDecoder)->Arg(200)->UseRealTime();
BENCHMARK(parseAlone)->Arg(200)->UseRealTime();

}  // namespace
}  // namespace Bench
