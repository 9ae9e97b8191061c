#pragma once

#include <WebAPI/keys/KxSecureKey.h>

namespace Corvane {

/// The servers' field cipher: AES-128 in ECB mode with PKCS #7 padding, as Base64 text.
/// A text that `String::isEmpty` yields the empty text; a cipher failure prints a console line too.
class CORVANE_API KxAESSecureKey : public KxSecureKey {
public:
    static constexpr std::size_t keySize = 16;

    /// Uses the first `keySize` bytes of the text. With fewer, every operation fails.
    explicit KxAESSecureKey(std::string_view key);

    /// "AES" unless it was changed, which must happen before the key is shared between threads.
    std::string name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    std::string encrypt(OptionalView text) const override;
    /// A text that is not Base64 comes back unchanged: the servers send some fields in clear.
    std::string decrypt(OptionalView text) const override;

private:
    std::string key_;
    std::string name_ = "AES";
};

}  // namespace Corvane
