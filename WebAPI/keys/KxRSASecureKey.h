#pragma once

#include <WebAPI/keys/KxSecureKey.h>

struct evp_pkey_st;

namespace Corvane {

/// The device's side of the member server's key exchange: RSA-1024 with PKCS #1 v1.5 padding.
class CORVANE_API KxRSASecureKey : public KxSecureKey {
public:
    /// Generates a pair and puts it into the key store under `tag` and `tag` + ".private", in
    /// place of an earlier one. The object keeps its own pair, whatever becomes of the stored one.
    explicit KxRSASecureKey(std::string_view tag);

    std::string name() const override { return "RSA"; }

    /// The "<RSAKeyValue>" text that the server expects; empty when no pair could be generated.
    const std::string& publicKeyString() const { return pubkeyString_; }

    /// Always the empty text: only the server encrypts for this key.
    std::string encrypt(OptionalView text) const override;
    /// Takes exactly one block as Base64. Fails silently.
    std::string decrypt(OptionalView text) const override;

private:
    std::shared_ptr<evp_pkey_st> pair_;
    std::string pubkeyString_;
};

}  // namespace Corvane
