#pragma once

#include <string>
#include <string_view>

namespace Corvane {

/// The "<RSAKeyValue>" text of a PKCS #1 public key in DER; empty when the data is not one.
/// Both numbers keep their DER content as it is, the modulus's leading zero byte included.
std::string publicKeyText(std::string_view der);

}  // namespace Corvane
