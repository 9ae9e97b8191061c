// Any valid value reads back as it was written.

#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <WebAPI/CorvaneExtension.h>
#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/CorvaneVisit.h>
#include <fuzz/Fuzzer.h>

namespace Fuzzer {
namespace {

using namespace Corvane;

/// In a request that carries it both in clear and encrypted.
void writeThenRead(const KxVisitablePair& codec, std::string_view value) {
    static const SecureKeyPtr key = std::make_shared<KxAESSecureKey>("0123456789abcdef");
    Ryvelcore::postUserReg request;
    request.setClientid(std::string(value));
    request.phone = value;

    const ReaderPtr reader =
        codec.getVisitableSource(request.encode(codec.getVisitableObject(), key).value());
    require(reader->getValue("clientid") == value, "a clear field reads back");
    // Where String::isEmpty holds, the encrypted field is expected to be empty, while the clear
    // one above must still match exactly.
    require(key->decrypt(reader->getValue("phone")) == (String::isEmpty(value) ? "" : value),
            "an encrypted field reads back, unless it is blank");
    // The request never sets a password. Content here would have to come from the value, for
    // instance from a quote or an angle bracket that was written unescaped.
    require(reader->getValue("password").empty(), "no value spills into another field");
}

void readThenWriteDate(std::string_view text) {
    const auto date = Date::stringToDate(text);
    // Compares dates rather than texts, so the spelling may change on the way. A text that is no
    // date passes.
    require(!date || Date::stringToDate(Date::toString(*date)) == date, "a date reads back");
}

}  // namespace

void tryInput(std::string_view input) {
    // Comes before the UTF-8 check, so that the date reader meets malformed bytes too.
    readThenWriteDate(input);
    if (!isUtf8(input)) return;
    writeThenRead(KxJsonVisitablePair(), input);
    // XML has no way to write a zero character, not even as a reference. Other control characters
    // are still tried.
    const bool xmlCanHoldIt = input.find('\0') == std::string_view::npos;
    if (xmlCanHoldIt) writeThenRead(KxXmlVisitablePair(), input);
}

}  // namespace Fuzzer
