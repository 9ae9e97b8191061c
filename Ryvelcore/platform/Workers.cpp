#include <Ryvelcore/platform/CurrentException.h>
#include <Ryvelcore/platform/Workers.h>
#include <WebAPI/platform/Console.h>

#include <openssl/crypto.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Ryvelcore {
namespace {

/// A worker that takes longer is blocked in the host's code, and is left behind.
constexpr std::chrono::seconds patienceAtExit{2};

class Workers {
public:
    static Workers& getInstance() {
        static auto& workers = *new Workers;
        return workers;
    }

    void start(std::function<void()> work, std::function<void()> stop) {
        const std::scoped_lock lock(mutex_);
        if (exiting_) return;
        joinEnded();
        workers_.reserve(workers_.size() + 1);  // A thread that nobody owns would end the process.
        std::packaged_task<void()> task(std::move(work));
        workers_.push_back({std::move(stop), task.get_future(), std::thread(std::move(task))});
    }

private:
    struct Worker {
        std::function<void()> stop;
        std::future<void> finished;
        std::thread thread;
    };

    Workers() {
        // Exit handlers run in reverse order. After this call OpenSSL has either registered its
        // own already, because the host used it first, or never will: ours runs before it.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        std::atexit([] { getInstance().stopAll(); });
    }

    /// Those whose work has returned: they are gone but for the last steps of their thread.
    void joinEnded() {
        std::erase_if(workers_, [](Worker& worker) {
            if (worker.finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return false;
            }
            worker.thread.join();
            return true;
        });
    }

    void stopAll() {
        {
            const std::scoped_lock lock(mutex_);
            exiting_ = true;  // From here on the list does not change.
        }
        for (const Worker& worker : workers_) worker.stop();

        const auto deadline = std::chrono::steady_clock::now() + patienceAtExit;
        for (Worker& worker : workers_) {
            const bool calledExit = worker.thread.get_id() == std::this_thread::get_id();
            if (!calledExit && worker.finished.wait_until(deadline) == std::future_status::ready) {
                worker.thread.join();
            }
        }
    }

    std::mutex mutex_;
    std::vector<Worker> workers_;
    bool exiting_ = false;
};

}  // namespace

void startWorker(std::function<void()> work, std::function<void()> stop) {
    Workers::getInstance().start(std::move(work), std::move(stop));
}

void runContained(const std::function<void()>& task) {
    try {
        task();
    } catch (...) {
        Corvane::Console::log("A callback threw: " + describeCurrentException());
    }
}

}  // namespace Ryvelcore
