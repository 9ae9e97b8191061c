#include <WebAPI/KxReturnInfo.h>

namespace Corvane {

KxReturnInfo::KxReturnInfo(std::string retCode, std::string retMsg, OptionalText detail)
    : retCode(std::move(retCode)), retMsg(std::move(retMsg)), detail_(std::move(detail)) {}

KxReturnInfo::KxReturnInfo(const KxReturnInfo& other)
    : std::exception(other),
      retCode(other.retCode),
      retMsg(other.retMsg),
      detail_(other.detail()) {}

const char* KxReturnInfo::what() const noexcept {
    return retMsg.c_str();
}

}  // namespace Corvane
