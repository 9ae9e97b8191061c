/*
 * Turns each post into a transfer and drives them all on one worker thread through a single
 * libcurl multi handle. Callers only append to a waiting list under a mutex and wake the worker.
 * It starts what waits, lets libcurl work, finishes first what ended and then what is overdue, and
 * sleeps. The running transfers need no lock, as the worker alone touches them.
 */
#include <Ryvelcore/platform/Http.h>
#include <Ryvelcore/platform/HttpTransfer.h>
#include <Ryvelcore/platform/Workers.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ryvelcore::Http {
namespace {

/// Further requests wait their turn, so that the host keeps descriptors of its own.
constexpr long maxConnections = 64;

/// Runs all transfers on one thread, over connections that it keeps.
class Client {
public:
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, maxConnections);
        curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, maxConnections);
        startWorker([this] { run(); }, [this] { stop(); });
    }

    void add(std::unique_ptr<Transfer> transfer) {
        {
            const std::scoped_lock lock(mutex_);
            waiting_.push_back(std::move(transfer));
        }
        // libcurl remembers a wake-up that comes before the poll, so a transfer added just after
        // the worker took the list does not lie there until some other event.
        curl_multi_wakeup(multi_);
    }

private:
    using Transfers = std::vector<std::unique_ptr<Transfer>>;

    void run() {
        while (!stopped_) {
            for (auto& transfer : takeWaiting()) start(std::move(transfer));
            int running = 0;
            curl_multi_perform(multi_, &running);
            finishEnded();
            // Sleeps until a socket, a deadline, a timer of libcurl or a wake-up asks for more.
            curl_multi_poll(multi_, nullptr, 0, finishOverdue(), nullptr);
        }
    }

    void stop() {
        stopped_ = true;
        curl_multi_wakeup(multi_);
    }

    Transfers takeWaiting() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(waiting_, {});
    }

    void start(std::unique_ptr<Transfer> transfer) noexcept {
        const CURLcode result = transfer->prepare();
        if (result != CURLE_OK) return transfer->finish(result);
        CURL* handle = transfer->handle();
        try {
            running_[handle] = std::move(transfer);  // Moved only once the entry is there.
        } catch (const std::bad_alloc&) {
            return transfer->finish(CURLE_OUT_OF_MEMORY);
        }
        if (curl_multi_add_handle(multi_, handle) != CURLM_OK) finish(handle, CURLE_FAILED_INIT);
    }

    void finishEnded() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            // Both values are copied out, as the message does not survive the handle's removal
            // from multi_.
            CURL* handle = message->easy_handle;
            const CURLcode result = message->data.result;
            if (!startAgain(handle)) finish(handle, result);
        }
    }

    // Needs a handle that is still in running_. On false, also when adding it again fails, the
    // caller finishes it with the result it already has. The deadline stays as it was.
    bool startAgain(CURL* handle) noexcept {
        if (!running_.at(handle)->takeNewConnection()) return false;
        curl_multi_remove_handle(multi_, handle);
        return curl_multi_add_handle(multi_, handle) == CURLM_OK;
    }

    /// Yields the milliseconds to the next deadline. libcurl's own time-out would start again when
    /// a request that has waited gets its connection.
    int finishOverdue() {
        using std::chrono::milliseconds;
        const auto now = Transfer::Clock::now();
        milliseconds next(std::numeric_limits<int>::max());
        for (auto entry = running_.begin(); entry != running_.end();) {
            // Steps on before finish takes the entry out, which would invalidate the iterator.
            const auto& [handle, transfer] = *entry++;
            // Rounded up: 0.4 ms left gives 1 and the transfer goes on, while 0.4 ms past gives 0
            // and ends it.
            const auto left = std::chrono::ceil<milliseconds>(transfer->deadline - now);
            if (left.count() > 0) {
                next = std::min(next, left);
            } else {
                finish(handle, CURLE_OPERATION_TIMEDOUT);
            }
        }
        return static_cast<int>(next.count());
    }

    void finish(CURL* handle, CURLcode result) noexcept {
        // The extracted node keeps the transfer alive until libcurl has let go of the handle,
        // which the transfer cleans up when it is destroyed on return.
        const auto ended = running_.extract(handle);
        curl_multi_remove_handle(multi_, handle);
        ended.mapped()->finish(result);
    }

    CURLM* multi_;
    std::atomic<bool> stopped_ = false;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;  ///< The worker's alone.

    std::mutex mutex_;
    Transfers waiting_;
};

}  // namespace

Promise<Reply> post(Request request) {
    static auto& client = *new Client;
    auto transfer = std::make_unique<Transfer>(std::move(request));
    // Taken before add, after which the worker may already have finished and freed the transfer.
    Promise<Reply> reply = transfer->reply();
    client.add(std::move(transfer));
    return reply;
}

}  // namespace Ryvelcore::Http
