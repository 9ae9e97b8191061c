#pragma once

#include <exception>
#include <string>

namespace Ryvelcore {

/// For use inside a `catch (...)`.
inline std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace Ryvelcore
