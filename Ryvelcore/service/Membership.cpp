#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/service/Membership.h>

#include <atomic>

namespace Ryvelcore {
namespace {

constinit std::atomic<std::uint64_t> currentSerial = 0;

}  // namespace

Membership Membership::current() {
    Membership membership;
    membership.serial_ = currentSerial;
    return membership;
}

void Membership::beginNext() {
    ++currentSerial;
}

bool Membership::isCurrent() const {
    return serial_ == currentSerial;
}

void Membership::ensureCurrent() const {
    if (!isCurrent()) throw Err::rejection(Err::USER_NOT_LOGIN);
}

}  // namespace Ryvelcore
