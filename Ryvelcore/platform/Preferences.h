#pragma once

#include <Ryvelcore/Common.h>

#include <map>
#include <variant>
#include <vector>

namespace Ryvelcore {

/// A text, a number, a list or a dictionary.
struct Preference {
    using List = std::vector<Preference>;
    using Dictionary = std::map<std::string, Preference>;

    std::variant<std::string, double, List, Dictionary> value;

    /// Null when the value is of another kind.
    template <class Kind>
    const Kind* as() const {
        return std::get_if<Kind>(&value);
    }

    bool operator==(const Preference& other) const { return value == other.value; }
};

/// Small values that outlive the process: the file "preferences.json" in the data directory,
/// replaced whole by every change. A damaged file reads as empty. Thread-safe.
namespace Preferences {

RYVELCORE_API std::optional<Preference> get(std::string_view key);
/// The empty text when the value is missing or not a text.
RYVELCORE_API std::string getText(std::string_view key);

/// False when the change was not stored; the file is then as it was.
RYVELCORE_API bool set(std::string_view key, const Preference& value);
RYVELCORE_API bool remove(std::string_view key);

}  // namespace Preferences
}  // namespace Ryvelcore
