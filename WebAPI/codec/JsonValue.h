#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

/// A JSON value as a reader needs it. Unlike the parser's own tree it keeps a number as it was
/// written, so that an amount of 1.50 does not turn into 1.5.
struct JsonValue {
    std::string name;  ///< As a member of an object.
    std::string text;  ///< Empty for null, an array and an object.
    bool isObject = false;
    std::vector<const JsonValue*> entries;

    /// The first member of that name, or null.
    const JsonValue* member(std::string_view memberName) const;
};

/// The root value, which keeps all the others alive; null when the text is not JSON.
std::shared_ptr<const JsonValue> parseJson(std::string_view text);

}  // namespace Corvane
