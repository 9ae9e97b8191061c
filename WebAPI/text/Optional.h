#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane {

/// UTF-8 text that may be absent, which is not the same as empty.
using OptionalText = std::optional<std::string>;
/// The form that `OptionalText` takes as an argument.
using OptionalView = std::optional<std::string_view>;

namespace Optional {

/// The text form of a text, a number or a Boolean; `defaultValue` when there is none.
template <class T>
std::string toString(const std::optional<T>& value, std::string_view defaultValue = {}) {
    if (!value) return std::string(defaultValue);
    if constexpr (std::is_same_v<T, bool>) {
        return *value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::array<char, 64> digits{};
        return {digits.data(),
                std::to_chars(digits.data(), digits.data() + digits.size(), *value).ptr};
    } else {
        return std::string(*value);
    }
}

}  // namespace Optional
}  // namespace Corvane
