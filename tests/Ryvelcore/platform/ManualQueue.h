#pragma once

#include <Ryvelcore/platform/DispatchQueue.h>

#include <deque>

namespace Ryvelcore {

/// A host's event loop that turns only when the test says so. For one thread.
class ManualQueue final : public DispatchQueue {
public:
    ManualQueue() : DispatchQueue("manual") {}

    void async(Task task) override { tasks_.push_back(std::move(task)); }

    /// Also runs the tasks that these tasks add.
    void runAll() {
        while (!tasks_.empty()) {
            const Task task = std::move(tasks_.front());
            tasks_.pop_front();
            task();
        }
    }

    void dropAll() { tasks_.clear(); }

private:
    std::deque<Task> tasks_;
};

}  // namespace Ryvelcore
