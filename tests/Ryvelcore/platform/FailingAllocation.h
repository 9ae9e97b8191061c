#pragma once

// Replaces the allocator of the whole program, which can then fail one allocation on the HTTP
// thread, the thread that waits for its transfers in `curl_multi_poll`, or on the calling thread.

namespace FailingAllocation {

/// Fails the Nth allocation on the HTTP thread from now on; 0 fails none.
void failNth(long n);
/// Fails the Nth allocation on the calling thread from now on; 0 fails none.
void failNthHere(long n);
/// Counts the allocations on the HTTP thread from now on.
void startCounting();
long stopCounting();

}  // namespace FailingAllocation
