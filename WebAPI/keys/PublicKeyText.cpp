#include <WebAPI/keys/PublicKeyText.h>
#include <WebAPI/text/Base64.h>

#include <optional>

namespace Corvane {
namespace {

constexpr char sequenceTag = 0x30;
constexpr char integerTag = 0x02;
constexpr std::size_t longForm = 0x80;

std::optional<std::string_view> take(std::string_view& der, std::size_t count) {
    if (count > der.size()) return std::nullopt;
    const std::string_view taken = der.substr(0, count);
    der.remove_prefix(count);
    return taken;
}

/// Takes the tag and the length of an element, and yields the length's big-endian bytes.
std::optional<std::string_view> takeHeader(std::string_view& der, char tag) {
    const auto header = take(der, 2);
    if (!header || header->front() != tag) return std::nullopt;
    const std::size_t form = static_cast<unsigned char>(header->back());
    if (form < longForm) return header->substr(1);
    if (form == longForm) return std::nullopt;  // An indefinite length.
    return take(der, form - longForm);
}

std::optional<std::string_view> takeInteger(std::string_view& der) {
    const auto lengthBytes = takeHeader(der, integerTag);
    if (!lengthBytes) return std::nullopt;
    std::size_t length = 0;
    for (const char byte : *lengthBytes) {
        length = length << 8 | static_cast<unsigned char>(byte);
        if (length > der.size()) return std::nullopt;
    }
    return take(der, length);
}

}  // namespace

std::string publicKeyText(std::string_view der) {
    if (!takeHeader(der, sequenceTag)) return {};
    const auto modulus = takeInteger(der);
    const auto exponent = takeInteger(der);
    if (!modulus || !exponent) return {};
    return "<RSAKeyValue><Modulus>" + Base64::encode(*modulus) + "</Modulus><Exponent>" +
           Base64::encode(*exponent) + "</Exponent></RSAKeyValue>";
}

}  // namespace Corvane
