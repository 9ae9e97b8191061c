#pragma once

#include <WebAPI/Export.h>
#include <WebAPI/platform/Guard.h>
#include <WebAPI/text/Optional.h>

#include <exception>
#include <string>

namespace Corvane {

/// A result code with its message: the error value of both libraries. Thread-safe.
class CORVANE_API KxReturnInfo : public std::exception {
public:
    KxReturnInfo(std::string retCode, std::string retMsg, OptionalText detail = std::nullopt);
    KxReturnInfo(const KxReturnInfo& other);

    const std::string retCode;
    const std::string retMsg;

    /// What the server, or the transport, said about this failure.
    OptionalText detail() const { return guard_.read(detail_); }
    void setDetail(OptionalText detail) { guard_.write(detail_, std::move(detail)); }

    bool successful() const { return retCode == "0"; }

    const char* what() const noexcept override;

private:
    Guard guard_;
    OptionalText detail_;
};

}  // namespace Corvane
