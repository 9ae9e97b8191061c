#include <Ryvelcore/messages/Scheme.h>

namespace Ryvelcore {
namespace {

struct WireField {
    std::string_view name;
    std::string text;
};

std::string write(const std::vector<WireField>& fields, const Corvane::KxVisitableObject& writer) {
    constexpr auto flat = Corvane::KxVisitableObjectFieldType::Flat;
    const auto length = static_cast<std::uint8_t>(fields.size());
    std::uint8_t index = 0;
    std::string fragments;
    for (const auto& [name, text] : fields) {
        ++index;
        fragments += writer.onFieldBegin(flat, index, length, name);
        fragments += writer.onFieldValue(flat, index, length, text);
        fragments += writer.onFieldEnd(flat, index, length, name);
    }
    return fragments;
}

}  // namespace

const Corvane::KxSecureKey* Message::findKey(const SecureKeys& keys, std::string_view name) {
    const auto found = keys.find(name);
    return found == keys.end() ? nullptr : found->second.get();
}

std::string Message::encodeFields(std::span<const Field> table, const Writer& writer,
                                  const SecureKeys* keys) const {
    const auto* aes = keys ? findKey(*keys, "AES") : nullptr;
    std::vector<WireField> wire;
    std::string signText;
    for (const Field& field : table) {
        const OptionalText& value = this->*field.member;
        std::string text;
        if (!(field.treatment & Encrypted)) {
            text = Optional::toString(value);
        } else if (aes) {
            text = aes->encrypt(value);
        }
        if (field.treatment & Signed) {
            signText.append(signText.empty() ? "" : "&")
                .append(field.name)
                .append("=")
                .append(text);
        }
        wire.push_back({field.name, std::move(text)});
    }
    if (!signText.empty()) wire.push_back({"sign", String::md5(signText)});
    return write(wire, writer);
}

void Message::decodeFields(std::span<const Field> table, const Reader& reader,
                           const SecureKeys& keys) {
    const auto* aes = findKey(keys, "AES");
    std::string buffer;
    for (const Field& field : table) {
        OptionalText& value = this->*field.member;
        if (!(field.treatment & Encrypted)) {
            value = reader.getValue(field.name);
        } else if (aes) {
            value = aes->decrypt(reader.viewValue(field.name, buffer));
        }
    }
}

}  // namespace Ryvelcore
