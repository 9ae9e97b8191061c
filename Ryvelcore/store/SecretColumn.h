#pragma once

#include <Ryvelcore/Common.h>

/// The stored form of exchange keys and tokens: sealed under the store key, which is made at the
/// first sealing and lives in the key store alone. A value opens only for the same purpose.
namespace Ryvelcore::SecretColumn {

/// Absent stays absent. Throws when it cannot seal: nothing is ever stored in clear instead.
OptionalText seal(const OptionalText& value, std::string_view purpose);

bool isSealed(std::string_view stored);

/// A value that an earlier release stored in clear comes back as it is, and a sealed one that
/// cannot be opened as the empty text.
std::string open(std::string_view stored, std::string_view purpose);

}  // namespace Ryvelcore::SecretColumn
