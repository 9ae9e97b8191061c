#include <WebAPI/codec/JsonValue.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <utility>

namespace Corvane {
namespace {

/// The values lie side by side, so that no depth of nesting can overflow the stack when they go.
using Values = std::deque<JsonValue>;

class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    explicit TreeBuilder(Values& values) : values_(values) {}

    bool null() override { return add(""); }
    bool boolean(bool value) override { return add(value ? "true" : "false"); }
    bool number_unsigned(number_unsigned_t value) override { return add(std::to_string(value)); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& /*value*/) override { return false; }
    bool start_object(std::size_t /*size*/) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*size*/) override { return open(false); }
    bool end_array() override { return close(); }

    /// Only for a number that was written with a minus sign.
    bool number_integer(number_integer_t value) override {
        return add(value == 0 ? "-0" : std::to_string(value));
    }

    bool number_float(number_float_t /*value*/, const string_t& written) override {
        std::string text = written;
        std::replace(text.begin(), text.end(), ',', '.');  // The parser puts in the locale's point.
        return add(std::move(text));
    }

    bool key(string_t& name) override {
        name_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::json::exception& /*error*/) override {
        return false;
    }

private:
    bool add(std::string text) {
        values_.push_back({.name = std::exchange(name_, {}), .text = std::move(text)});
        if (!open_.empty()) open_.back()->entries.push_back(&values_.back());
        return true;
    }

    bool open(bool isObject) {
        add("");
        values_.back().isObject = isObject;
        open_.push_back(&values_.back());
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    Values& values_;
    std::vector<JsonValue*> open_;
    std::string name_;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view memberName) const {
    if (!isObject) return nullptr;
    const auto found = std::ranges::find(entries, memberName, &JsonValue::name);
    return found == entries.end() ? nullptr : *found;
}

std::shared_ptr<const JsonValue> parseJson(std::string_view text) {
    // The parser would take a zero byte for the end of the text.
    if (text.find('\0') != std::string_view::npos) return nullptr;

    auto values = std::make_shared<Values>();
    TreeBuilder builder(*values);
    if (!nlohmann::json::sax_parse(text, &builder)) return nullptr;
    return {values, &values->front()};
}

}  // namespace Corvane
