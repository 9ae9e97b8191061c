#include <WebAPI/codec/Json.h>
#include <WebAPI/codec/JsonValue.h>

#include <nlohmann/json.hpp>

namespace Corvane {
namespace {

const char* separatorAfter(std::uint8_t index, std::uint8_t length) {
    return index == length ? "" : ",";
}

}  // namespace

std::string KxJsonVisitableObject::onObjectBegin(std::uint8_t /*index*/, std::uint8_t /*length*/,
                                                 std::string_view /*objname*/) const {
    return "{";
}

std::string KxJsonVisitableObject::onObjectEnd(std::uint8_t index, std::uint8_t length,
                                               std::string_view /*objname*/) const {
    return std::string("} ").append(separatorAfter(index, length));
}

std::string KxJsonVisitableObject::onFieldBegin(FieldType type, std::uint8_t /*index*/,
                                                std::uint8_t /*length*/,
                                                std::string_view field) const {
    return std::string("\"").append(field).append(type == FieldType::Array ? "\":[" : "\":");
}

std::string KxJsonVisitableObject::onFieldValue(FieldType /*type*/, std::uint8_t /*index*/,
                                                std::uint8_t /*length*/,
                                                std::string_view value) const {
    // A writer never fails: bytes that are not UTF-8 become U+FFFD.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string KxJsonVisitableObject::onFieldEnd(FieldType type, std::uint8_t index,
                                              std::uint8_t length,
                                              std::string_view /*field*/) const {
    return std::string(type == FieldType::Array ? "]" : "").append(separatorAfter(index, length));
}

KxJsonVisitableSource::KxJsonVisitableSource(Value jsonObject)
    : jsonObject_(std::move(jsonObject)) {}

KxJsonVisitableSource::KxJsonVisitableSource(std::string_view text)
    : jsonObject_(parseJson(text)) {}

std::string KxJsonVisitableSource::getValue(std::string_view name) const {
    const JsonValue* member = jsonObject_ ? jsonObject_->member(name) : nullptr;
    return member ? member->text : "";
}

std::vector<ReaderPtr> KxJsonVisitableSource::getSubSource(std::string_view name) const {
    const JsonValue* list = jsonObject_ ? jsonObject_->member(name) : nullptr;
    if (!list) return {};
    std::vector<ReaderPtr> entries;
    entries.reserve(list->entries.size());
    for (const JsonValue* entry : list->entries) {
        entries.push_back(std::make_shared<KxJsonVisitableSource>(Value(jsonObject_, entry)));
    }
    return entries;
}

ReaderPtr KxJsonVisitablePair::getVisitableSource(std::string_view text) const {
    return std::make_shared<KxJsonVisitableSource>(text);
}

WriterPtr KxJsonVisitablePair::getVisitableObject() const {
    return std::make_shared<KxJsonVisitableObject>();
}

}  // namespace Corvane
