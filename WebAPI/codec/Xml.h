#pragma once

#include <WebAPI/codec/Visitable.h>

namespace pugi {
struct xml_node_struct;
}

namespace Corvane {

/// Writes an element for each field with the value in CDATA; no declaration, no white space.
class CORVANE_API KxXmlVisitableObject : public KxVisitableObject {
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

/// Reads the children of the root element. A value is all the text and CDATA of its element,
/// untrimmed. A truncated document, a second root, invalid UTF-8, a reference to no character or a
/// list of more than 100,000 entries does not parse. The entities of a DTD are never expanded or
/// fetched.
class CORVANE_API KxXmlVisitableSource : public KxVisitableSource {
public:
    /// A place in a parsed document, which it keeps alive.
    using Element = std::shared_ptr<pugi::xml_node_struct>;

    explicit KxXmlVisitableSource(Element xmlElement);
    explicit KxXmlVisitableSource(std::string_view text);

    std::string getValue(std::string_view name) const override;
    std::vector<ReaderPtr> getSubSource(std::string_view name) const override;
    std::string_view viewValue(std::string_view name, std::string& buffer) const override;

private:
    Element xmlElement_;  ///< Null when the text did not parse.
};

class CORVANE_API KxXmlVisitablePair : public KxVisitablePair {
public:
    ReaderPtr getVisitableSource(std::string_view text) const override;
    WriterPtr getVisitableObject() const override;
};

}  // namespace Corvane
