#pragma once

#include <WebAPI/Export.h>
#include <WebAPI/text/Optional.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Corvane {

/// A named text cipher. Both directions yield the empty text when there is nothing to do or the
/// cipher fails, and may be called from many threads at once.
class CORVANE_API KxSecureKey {
public:
    virtual ~KxSecureKey() = default;

    /// The name under which a registry keeps the key.
    virtual std::string name() const = 0;
    virtual std::string encrypt(OptionalView text) const = 0;
    virtual std::string decrypt(OptionalView text) const = 0;
};

using SecureKeyPtr = std::shared_ptr<KxSecureKey>;

/// A key registry: keys by their names.
using SecureKeys = std::map<std::string, SecureKeyPtr, std::less<>>;

}  // namespace Corvane
