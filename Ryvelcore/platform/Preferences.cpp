/*
 * Keeps named values as one JSON object in a single file, with no copy in memory between calls.
 * Each lookup reads and parses the file anew, then converts the one entry asked for. Each change
 * goes through `update`, which parses the file, edits a copy of the object, and prints and checks
 * the result before it replaces the file.
 */
#include <Ryvelcore/platform/Preferences.h>
#include <WebAPI/platform/DataDirectory.h>
#include <WebAPI/platform/Files.h>

#include <nlohmann/json.hpp>

namespace Ryvelcore::Preferences {
namespace {

using Json = nlohmann::json;

constexpr const char* fileName = "preferences.json";

/// A file nested more deeply counts as damaged, before it can overflow the stack.
constexpr int maxDepth = 32;

std::optional<Json> parse(std::string_view text) {
    bool tooDeep = false;
    const auto watchDepth = [&](int depth, Json::parse_event_t /*event*/, Json& /*value*/) {
        // The flag stays set because the parser merely drops what the callback refuses: without
        // it, a file nested too deeply would come back as an object with parts missing.
        tooDeep = tooDeep || depth > maxDepth;
        return !tooDeep;
    };
    Json all = Json::parse(text, watchDepth, /*allow_exceptions=*/false);
    if (tooDeep || !all.is_object()) return std::nullopt;
    return all;
}

/// Absent for what could not be read back, which would cost every other value too.
OptionalText print(const Json& all) {
    try {
        std::string text = all.dump(2) + '\n';
        // Reading the text back catches what `dump` alters without throwing: NaN and infinity are
        // written as `null`, which no longer equals the number.
        return parse(text) == all ? OptionalText(std::move(text)) : std::nullopt;
    } catch (const Json::type_error&) {  // A text that is not UTF-8.
        return std::nullopt;
    }
}

// A boolean or null has no counterpart here and makes the whole value absent, however deep it
// sits: `[1, true]` yields nothing, not a list of one.
std::optional<Preference> fromJson(const Json& json) {
    if (json.is_string()) return Preference{json.get<std::string>()};
    if (json.is_number()) return Preference{json.get<double>()};
    if (!json.is_structured()) return std::nullopt;

    Preference::List list;
    Preference::Dictionary dictionary;
    for (const auto& item : json.items()) {
        auto entry = fromJson(item.value());
        if (!entry) return std::nullopt;
        if (json.is_array()) {
            list.push_back(std::move(*entry));
        } else {
            dictionary.emplace(item.key(), std::move(*entry));
        }
    }
    return json.is_array() ? Preference{std::move(list)} : Preference{std::move(dictionary)};
}

Json toJson(const Preference& preference) {
    if (const auto* text = preference.as<std::string>()) return *text;
    if (const auto* number = preference.as<double>()) return *number;
    if (const auto* list = preference.as<Preference::List>()) {
        // A default `Json` is null, so an empty list needs this to be stored as `[]`.
        Json array = Json::array();
        for (const Preference& entry : *list) array.push_back(toJson(entry));
        return array;
    }
    Json object = Json::object();
    for (const auto& [key, entry] : *preference.as<Preference::Dictionary>())
        object[key] = toJson(entry);
    return object;
}

template <class Change>
bool update(Change change) {
    const auto path = Corvane::dataDirectory();
    // Held from before the read until after the replacement, so that no other holder's change
    // falls between them and is lost.
    const Corvane::LockedDirectory directory(path);
    const Corvane::Stored file = Corvane::readFile(path / fileName);
    // Going on here would take the unread file for an empty one and overwrite its values.
    if (file.failed()) return false;

    const Json before = parse(file.data).value_or(Json::object());
    Json after = before;
    change(after);
    // Nothing is written for an equal value, such as 3.0 over a stored 3, or for the removal of a
    // missing key; both count as success.
    if (after == before) return true;
    const OptionalText text = print(after);
    return text && directory.replace(fileName, *text);
}

}  // namespace

std::optional<Preference> get(std::string_view key) {
    const auto all = parse(Corvane::readFile(Corvane::dataDirectory() / fileName).data);
    if (!all || !all->contains(key)) return std::nullopt;
    return fromJson(all->at(key));
}

std::string getText(std::string_view key) {
    const auto value = get(key);
    const std::string* text = value ? value->as<std::string>() : nullptr;
    return text ? *text : "";
}

bool set(std::string_view key, const Preference& value) {
    return update([&](Json& all) { all[std::string(key)] = toJson(value); });
}

bool remove(std::string_view key) {
    return update([&](Json& all) { all.erase(std::string(key)); });
}

}  // namespace Ryvelcore::Preferences
