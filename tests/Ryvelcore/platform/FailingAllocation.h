#pragma once

// Replaces the allocator of the whole program, which can then fail one allocation on the HTTP
// thread: the thread that waits for its transfers in `curl_multi_poll`.

namespace FailingAllocation {

/// Fails the Nth allocation on the HTTP thread from now on; 0 fails none.
void failNth(long n);
/// Counts the allocations on the HTTP thread from now on.
void startCounting();
long stopCounting();

}  // namespace FailingAllocation
