#pragma once

#include <WebAPI/keys/KxSecureKey.h>

namespace Corvane {

/// The key that leaves a text as it is.
class CORVANE_API KxNoneSecureKey : public KxSecureKey {
public:
    std::string name() const override { return "NONE"; }
    std::string encrypt(OptionalView text) const override { return Optional::toString(text); }
    std::string decrypt(OptionalView text) const override { return Optional::toString(text); }
};

}  // namespace Corvane
