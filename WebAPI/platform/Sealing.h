#pragma once

#include <WebAPI/Export.h>

#include <optional>
#include <string>
#include <string_view>

/// Authenticated encryption of what is stored on the device: AES-256-GCM with a random nonce.
/// Every function yields nothing when it fails.
namespace Corvane::Sealing {

inline constexpr std::size_t keySize = 32;

CORVANE_API std::optional<std::string> randomKey();

/// A key that depends on both texts.
std::optional<std::string> deriveKey(std::string_view secret, std::string_view salt);

/// `purpose` is not stored, but the result opens only for the same purpose.
CORVANE_API std::optional<std::string> seal(std::string_view key, std::string_view plain,
                                            std::string_view purpose);

CORVANE_API std::optional<std::string> open(std::string_view key, std::string_view sealed,
                                            std::string_view purpose);

}  // namespace Corvane::Sealing
