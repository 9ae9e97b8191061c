#include <WebAPI/codec/Xml.h>
#include <WebAPI/text/Utf8.h>

#include <pugixml.hpp>

namespace Corvane {
namespace {

// As a fragment, text outside the root is kept and can be refused. Line ends are left as they are,
// so that a value reads back as it was written.
constexpr unsigned parseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_fragment;

bool isWhiteSpace(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata &&
           std::string_view(node.value()).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

/// Null unless the document is one element with nothing but white space around it.
pugi::xml_node onlyRoot(const pugi::xml_document& document) {
    pugi::xml_node root;
    for (const pugi::xml_node node : document.children()) {
        if (isWhiteSpace(node)) continue;
        if (root || node.type() != pugi::node_element) return {};
        root = node;
    }
    return root;
}

/// A reference such as "&#xD800;" puts invalid UTF-8 into a document whose own bytes are valid.
bool hasInvalidReference(std::string_view text, pugi::xml_node root) {
    return text.find("&#") != std::string_view::npos &&
           root.find_node([](pugi::xml_node node) { return !isUtf8(node.value()); });
}

KxXmlVisitableSource::Element parseRoot(std::string_view text) {
    // The parser would take a zero byte for the end of the document.
    if (text.find('\0') != std::string_view::npos || !isUtf8(text)) return nullptr;

    auto document = std::make_shared<pugi::xml_document>();
    if (!document->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8)) {
        return nullptr;
    }
    const pugi::xml_node root = onlyRoot(*document);
    if (!root || hasInvalidReference(text, root)) return nullptr;
    return {document, root.internal_object()};
}

pugi::xml_node childOf(const KxXmlVisitableSource::Element& element, std::string_view name) {
    return pugi::xml_node(element.get()).child(std::string(name).c_str());
}

std::string openingTag(std::string_view name) {
    return std::string("<").append(name).append(">");
}

std::string closingTag(std::string_view name) {
    return std::string("</").append(name).append(">");
}

}  // namespace

std::string KxXmlVisitableObject::onObjectBegin(std::uint8_t /*index*/, std::uint8_t /*length*/,
                                                std::string_view objname) const {
    return openingTag(objname);
}

std::string KxXmlVisitableObject::onObjectEnd(std::uint8_t /*index*/, std::uint8_t /*length*/,
                                              std::string_view objname) const {
    return closingTag(objname);
}

std::string KxXmlVisitableObject::onFieldBegin(FieldType /*type*/, std::uint8_t /*index*/,
                                               std::uint8_t /*length*/,
                                               std::string_view field) const {
    return openingTag(field);
}

std::string KxXmlVisitableObject::onFieldValue(FieldType /*type*/, std::uint8_t /*index*/,
                                               std::uint8_t /*length*/,
                                               std::string_view value) const {
    constexpr std::string_view sectionEnd = "]]>";
    std::string fragment = "<![CDATA[";
    // A section cannot hold its own end, so that is split over two sections.
    for (auto at = value.find(sectionEnd); at != std::string_view::npos;
         at = value.find(sectionEnd)) {
        fragment.append(value.substr(0, at)).append("]]]]><![CDATA[>");
        value.remove_prefix(at + sectionEnd.size());
    }
    fragment.append(value).append(sectionEnd);
    return fragment;
}

std::string KxXmlVisitableObject::onFieldEnd(FieldType /*type*/, std::uint8_t /*index*/,
                                             std::uint8_t /*length*/,
                                             std::string_view field) const {
    return closingTag(field);
}

KxXmlVisitableSource::KxXmlVisitableSource(Element xmlElement)
    : xmlElement_(std::move(xmlElement)) {}

KxXmlVisitableSource::KxXmlVisitableSource(std::string_view text) : xmlElement_(parseRoot(text)) {}

std::string KxXmlVisitableSource::getValue(std::string_view name) const {
    std::string buffer;
    return std::string(viewValue(name, buffer));
}

std::string_view KxXmlVisitableSource::viewValue(std::string_view name, std::string& buffer) const {
    // Only text and CDATA nodes have a value; a child element adds nothing.
    pugi::xml_node piece = childOf(xmlElement_, name).first_child();
    if (!piece.next_sibling()) return piece.value();
    for (buffer.clear(); piece; piece = piece.next_sibling()) buffer += piece.value();
    return buffer;
}

std::vector<ReaderPtr> KxXmlVisitableSource::getSubSource(std::string_view name) const {
    std::vector<ReaderPtr> entries;
    for (const pugi::xml_node entry : childOf(xmlElement_, name).children()) {
        if (entry.type() != pugi::node_element) continue;
        entries.push_back(
            std::make_shared<KxXmlVisitableSource>(Element(xmlElement_, entry.internal_object())));
    }
    return entries;
}

ReaderPtr KxXmlVisitablePair::getVisitableSource(std::string_view text) const {
    return std::make_shared<KxXmlVisitableSource>(text);
}

WriterPtr KxXmlVisitablePair::getVisitableObject() const {
    return std::make_shared<KxXmlVisitableObject>();
}

}  // namespace Corvane
