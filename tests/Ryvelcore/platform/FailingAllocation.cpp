/*
 * Sends each plain operator new through shouldFail, which counts down to the chosen allocation and
 * makes that one throw std::bad_alloc. A thread is known as the HTTP thread from its first pass
 * through the curl_multi_poll defined here, so what it allocates earlier is neither counted nor
 * failed.
 */
#include <tests/Ryvelcore/platform/FailingAllocation.h>

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace FailingAllocation {
namespace {

std::atomic<long> allocationsUntilFailure = 0;
std::atomic<bool> counting = false;
std::atomic<long> counted = 0;
thread_local bool isHttpThread = false;
thread_local long allocationsHereUntilFailure = 0;

bool shouldFail() {
    // With 2, the first allocation leaves 1 and succeeds, the second reaches 0 and fails, and
    // later ones pass.
    if (allocationsHereUntilFailure > 0 && --allocationsHereUntilFailure == 0) return true;
    if (!isHttpThread) return false;
    if (counting) ++counted;
    long left = allocationsUntilFailure.load();
    // A failed exchange reloads the count, so exactly one allocation takes it from 1 to 0.
    while (left > 0 && !allocationsUntilFailure.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

}  // namespace

void failNth(long n) {
    allocationsUntilFailure = n;
}

void failNthHere(long n) {
    allocationsHereUntilFailure = n;
}

void startCounting() {
    counted = 0;
    counting = true;
}

long stopCounting() {
    counting = false;
    return counted;
}

}  // namespace FailingAllocation

extern "C" CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned count, int timeout,
                                     int* ready) {
    // RTLD_NEXT skips this definition and finds libcurl's own.
    static const auto next =
        reinterpret_cast<decltype(&curl_multi_poll)>(dlsym(RTLD_NEXT, "curl_multi_poll"));
    FailingAllocation::isHttpThread = true;
    return next(multi, extra, count, timeout, ready);
}

void* operator new(std::size_t size) {
    // malloc may return null for zero bytes, which would pass for a failure.
    void* memory = FailingAllocation::shouldFail() ? nullptr : std::malloc(size == 0 ? 1 : size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
