#pragma once

#include <Ryvelcore/Common.h>

#include <functional>

namespace Ryvelcore {

class DispatchQueue;
using QueuePtr = std::shared_ptr<DispatchQueue>;

/// A place where tasks run. Thread-safe. A host derives from it to use its own event loop.
/// The library's queues stop when the process exits; tasks still waiting then never run.
class RYVELCORE_API DispatchQueue {
public:
    using Task = std::function<void()>;

    explicit DispatchQueue(std::string_view label) : label(label) {}
    virtual ~DispatchQueue() = default;

    const std::string label;

    /// Has the task run later. It must neither run the task in place nor wait for it.
    virtual void async(Task task) = 0;

    /// Runs several tasks at once, on threads that the serial queues and the library's own work
    /// share. A task may block: while tasks wait, no thread comes free and the system finds fewer
    /// of them working than the pool keeps, more are lent, so that blocked tasks delay the others
    /// but never stall them. Tasks that work get no more threads, however busy the processor.
    static QueuePtr concurrent(std::string_view label);
    /// Runs one task at a time, in order.
    static QueuePtr serial(std::string_view label);

    /// The host's main queue, else a serial queue with a thread of its own.
    static QueuePtr main();
    /// May be called once, before the queue's first use; a later call throws `std::logic_error`.
    static void setMain(QueuePtr queue);
};

}  // namespace Ryvelcore
