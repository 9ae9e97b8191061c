#pragma once

#include <string>

namespace Corvane {

/// The outcome of reading something stored.
struct Stored {
    enum class Status {
        Found,
        Missing,
        Damaged,  ///< It is there but will never be readable, so it may be replaced.
        Failed,   ///< It cannot be read just now, so it must not be replaced.
    };

    Status status;
    std::string data;  ///< Empty unless found.

    bool found() const { return status == Status::Found; }
    bool failed() const { return status == Status::Failed; }
};

}  // namespace Corvane
