#include <tests/server/wire/Refusal.h>
#include <tests/server/wire/Xml.h>

#include <pugixml.hpp>

#include <sstream>

namespace StandIn {
namespace {

using Names = std::vector<std::string>;

std::string signOf(const Names& signedNames, Fields fields) {
    std::string text;
    for (const std::string& name : signedNames) {
        text += (text.empty() ? "" : "&") + name + "=" + fields[name];
    }
    return Crypto::md5(text);
}

/// A value that holds "]]>" comes in several CDATA sections.
std::string textOf(pugi::xml_node element) {
    std::string text;
    for (const pugi::xml_node piece : element.children()) text += piece.value();
    return text;
}

void checkFields(const MessageFormat& format, const Names& order, const Fields& fields) {
    Names expectedOrder;
    Names signedNames;
    for (const FieldFormat& field : format.fields) {
        expectedOrder.push_back(field.name);
        if (field.isSigned) signedNames.push_back(field.name);
    }
    if (!signedNames.empty()) expectedOrder.emplace_back("sign");

    if (order != expectedOrder) throw Refusal{Code::malformed, "wrong fields or field order"};
    if (!signedNames.empty() && fields.at("sign") != signOf(signedNames, fields)) {
        throw Refusal{Code::malformed, "wrong sign"};
    }
}

void append(pugi::xml_node parent, const Fields& fields) {
    for (const auto& [name, value] : fields) {
        parent.append_child(name.c_str()).append_child(pugi::node_cdata).set_value(value.c_str());
    }
}

Reply encrypted(const MessageFormat& format, Reply reply, const Encryptor& encrypt) {
    for (auto& [name, value] : reply.fields) {
        if (format.encryptedReplyFields.contains(name)) value = encrypt(value);
    }
    if (!format.encryptsEntries) return reply;
    for (Fields& entry : reply.entries) {
        for (auto& [name, value] : entry) value = encrypt(value);
    }
    return reply;
}

}  // namespace

Fields readRequest(const MessageFormat& format, const std::string& body) {
    pugi::xml_document document;
    if (!document.load_buffer(body.data(), body.size())) throw Refusal{Code::malformed, "not XML"};
    const pugi::xml_node root = document.document_element();
    if (root.name() != format.root) throw Refusal{Code::malformed, "wrong root element"};

    Names order;
    Fields fields;
    for (const pugi::xml_node element : root.children()) {
        order.emplace_back(element.name());
        fields[element.name()] = textOf(element);
    }
    checkFields(format, order, fields);
    return fields;
}

Crypto::RsaPublicKey readPublicKey(const std::string& text) {
    pugi::xml_document document;
    document.load_string(text.c_str());
    const pugi::xml_node key = document.child("RSAKeyValue");
    return {key.child_value("Modulus"), key.child_value("Exponent")};
}

std::string writeReply(const MessageFormat& format, const Reply& reply, const Encryptor& encrypt) {
    Reply sent = encrypt ? encrypted(format, reply, encrypt) : reply;
    if (!format.signedReplyFields.empty()) {
        // A scripted sign stays, so that a test can send a wrong one.
        sent.fields.emplace("sign", signOf(format.signedReplyFields, sent.fields));
    }

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("response");
    append(root, {{"retcode", sent.code}, {"retmsg", sent.message}});
    append(root, sent.fields);
    if (!sent.entries.empty()) {
        pugi::xml_node data = root.append_child("data");
        for (const Fields& entry : sent.entries) append(data.append_child("item"), entry);
    }

    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return text.str();
}

}  // namespace StandIn
