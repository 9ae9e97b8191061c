#pragma once

#include <tests/server/Messages.h>

#include <condition_variable>
#include <mutex>

namespace StandIn {

/// The record of the requests received. Any thread may call.
class Journal {
public:
    void add(const Request& request);
    void clear();
    /// Makes `add` do nothing from now on.
    void stop();

    std::vector<Request> all() const;
    std::vector<Request> of(const std::string& message) const;
    bool waitFor(const std::string& message, std::size_t count) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    std::vector<Request> requests_;
    bool stopped_ = false;
};

}  // namespace StandIn
