#pragma once

#include <WebAPI/codec/Visitable.h>

namespace Corvane {

struct JsonValue;

/// Writes a message as an object whose members are all strings.
class CORVANE_API KxJsonVisitableObject : public KxVisitableObject {
public:
    std::string onObjectBegin(std::uint8_t index, std::uint8_t length,
                              std::string_view objname) const override;
    std::string onObjectEnd(std::uint8_t index, std::uint8_t length,
                            std::string_view objname) const override;
    std::string onFieldBegin(FieldType type, std::uint8_t index, std::uint8_t length,
                             std::string_view field) const override;
    std::string onFieldValue(FieldType type, std::uint8_t index, std::uint8_t length,
                             std::string_view value) const override;
    std::string onFieldEnd(FieldType type, std::uint8_t index, std::uint8_t length,
                           std::string_view field) const override;
};

/// Reads the members of a value. Numbers and Booleans read as their JSON text; a list is an array,
/// or an object whose member values are the entries, in document order.
class CORVANE_API KxJsonVisitableSource : public KxVisitableSource {
public:
    /// A place in a parsed document, which it keeps alive.
    using Value = std::shared_ptr<const JsonValue>;

    explicit KxJsonVisitableSource(Value jsonObject);
    explicit KxJsonVisitableSource(std::string_view text);

    std::string getValue(std::string_view name) const override;
    std::vector<ReaderPtr> getSubSource(std::string_view name) const override;

private:
    Value jsonObject_;  ///< Null when the text did not parse.
};

class CORVANE_API KxJsonVisitablePair : public KxVisitablePair {
public:
    ReaderPtr getVisitableSource(std::string_view text) const override;
    WriterPtr getVisitableObject() const override;
};

}  // namespace Corvane
