#pragma once

namespace Bench {

/// Starts the gateway that the request benchmarks talk to. It is a process of its own, so that its
/// threads and memory do not count as ours, and ends with this one. Call it before any thread runs.
void startGateway();

struct Growth {
    double residentMiB;
    double threads;
};

/// Makes that many requests, 64 at a time, and yields what the last nine tenths of them added.
Growth soak(long requestCount);

}  // namespace Bench
