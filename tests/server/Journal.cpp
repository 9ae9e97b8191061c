#include <tests/server/Journal.h>

#include <algorithm>
#include <utility>

namespace StandIn {

void Journal::add(const Request& request) {
    const std::lock_guard lock(mutex_);
    if (stopped_) return;
    requests_.push_back(request);
    grown_.notify_all();
}

void Journal::clear() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
}

void Journal::stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
}

std::vector<Request> Journal::all() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<Request> Journal::of(const std::string& message) const {
    std::vector<Request> requests = all();
    std::erase_if(requests, [&](const Request& request) { return request.message != message; });
    return requests;
}

bool Journal::waitFor(const std::string& message, std::size_t count) const {
    std::unique_lock lock(mutex_);
    return grown_.wait_for(lock, patience, [&] {
        return std::cmp_greater_equal(std::ranges::count(requests_, message, &Request::message),
                                      count);
    });
}

}  // namespace StandIn
