#include <WebAPI/codec/Xml.h>
#include <WebAPI/text/Utf8.h>

#include <pugixml.hpp>

#include <charconv>

namespace Corvane {
namespace {

// As a fragment, text outside the root is kept and can be refused. Line ends are left as they are,
// so that a value reads back as it was written.
constexpr unsigned parseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_fragment;

/// An entry of four bytes becomes an object of a thousand.
constexpr std::size_t mostEntries = 100'000;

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

/// Whether the text begins with the number and the ";" of a reference that names no character.
bool namesNoCharacter(std::string_view text) {
    const int base = text.starts_with('x') ? 16 : 10;
    if (base == 16) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    std::uint32_t code = 0;  // Stays so when the number overflows.
    const char* stop = std::from_chars(text.data(), end, code, base).ptr;
    if (stop == text.data() || stop == end || *stop != ';') return false;
    return code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF);
}

bool spellsInvalidReference(std::string_view text) {
    for (auto at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        if (namesNoCharacter(text.substr(at + 2))) return true;
    }
    return false;
}

/// The parser would cut a value short at "&#0;", and wrap a number that is too large. In CDATA or a
/// comment the same spelling is mere text, which only a parse can tell.
bool hasInvalidReference(std::string_view text) {
    if (!spellsInvalidReference(text)) return false;
    pugi::xml_document unexpanded;
    unexpanded.load_buffer(text.data(), text.size(), parseOptions & ~pugi::parse_escapes,
                           pugi::encoding_utf8);
    return unexpanded.find_node([](pugi::xml_node node) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            if (spellsInvalidReference(attribute.value())) return true;
        }
        return node.type() == pugi::node_pcdata && spellsInvalidReference(node.value());
    });
}

bool isOverlongList(pugi::xml_node list) {
    std::size_t entries = 0;
    for (const pugi::xml_node entry : list.children())
        entries += entry.type() == pugi::node_element;
    return entries > mostEntries;
}

KxXmlVisitableSource::Element parseRoot(std::string_view text) {
    // The parser would take a zero byte for the end of the document.
    if (text.find('\0') != std::string_view::npos || !isUtf8(text) || hasInvalidReference(text))
        return nullptr;

    auto document = std::make_shared<pugi::xml_document>();
    if (!document->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8)) {
        return nullptr;
    }
    const pugi::xml_node root = onlyRoot(*document);
    if (!root || root.find_child(isOverlongList)) return nullptr;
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
