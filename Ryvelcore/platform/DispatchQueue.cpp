#include <Ryvelcore/platform/DispatchQueue.h>
#include <Ryvelcore/platform/Workers.h>
#include <WebAPI/platform/Setting.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>

namespace Ryvelcore {
namespace {

constexpr int sharedThreadCount = 4;

/// Threads that run tasks until the process exits.
class Pool {
public:
    explicit Pool(int threadCount) {
        for (int i = 0; i < threadCount; ++i) {
            startWorker([this] { context_.run(); }, [this] { context_.stop(); });
        }
    }

    auto executor() { return context_.get_executor(); }

private:
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning_{
        context_.get_executor()};
};

Pool& sharedPool() {
    static auto& pool = *new Pool(sharedThreadCount);
    return pool;
}

template <class Executor>
class AsioQueue final : public DispatchQueue {
public:
    AsioQueue(std::string_view label, Executor executor)
        : DispatchQueue(label), executor_(std::move(executor)) {}

    void async(Task task) override {
        asio::post(executor_, [task = std::move(task)] { runContained(task); });
    }

private:
    Executor executor_;
};

template <class Executor>
QueuePtr makeQueue(std::string_view label, Executor executor) {
    return std::make_shared<AsioQueue<Executor>>(label, std::move(executor));
}

QueuePtr defaultMainQueue() {
    static auto& pool = *new Pool(1);
    return makeQueue("main", pool.executor());
}

Corvane::Setting<QueuePtr>& mainQueue() {
    static auto& setting = *new Corvane::Setting<QueuePtr>("The main queue", defaultMainQueue);
    return setting;
}

}  // namespace

QueuePtr DispatchQueue::concurrent(std::string_view label) {
    return makeQueue(label, sharedPool().executor());
}

QueuePtr DispatchQueue::serial(std::string_view label) {
    return makeQueue(label, asio::make_strand(sharedPool().executor()));
}

QueuePtr DispatchQueue::main() {
    return mainQueue().get();
}

void DispatchQueue::setMain(QueuePtr queue) {
    if (!queue) throw std::invalid_argument("The main queue cannot be null");
    mainQueue().set(std::move(queue));
}

}  // namespace Ryvelcore
