#pragma once

// A sample shows one message both as fields and as it travels. Its cipher texts and signs come from
// the commands below and never from this library, whose mistakes they would then repeat:
//
//     printf %s "$value" | openssl enc -aes-128-ecb -base64 -A -K "$key_in_hexadecimal"
//     printf %s "clientid=client-42&cityid=301" | openssl md5

#include <Ryvelcore/TarnixWebAPIContext.h>
#include <WebAPI/CorvaneSecureKey.h>

#include <functional>
#include <typeindex>
#include <vector>

namespace Ryvelcore::Samples {

inline constexpr const char* aesKeyText = "0123456789abcdef";

/// Holds the two keys of the samples. No literal can be made for an RSA pair that is new in every
/// run, so a second AES key goes by that name.
inline std::shared_ptr<TarnixWebAPIContext> contextWithKeys() {
    auto deviceKey = std::make_shared<Corvane::KxAESSecureKey>("fedcba9876543210");
    deviceKey->setName("RSA");
    auto context = std::make_shared<TarnixWebAPIContext>();
    context->setSecureKey(deviceKey);
    context->setSecureKey(std::make_shared<Corvane::KxAESSecureKey>(aesKeyText));
    return context;
}

enum Form { Plain, Encrypted };

/// A member of a message class, with its value in the sample.
struct FieldValue {
    template <class Body>
    FieldValue(OptionalText Body::*member, const char* value, Form form = Plain)
        : member(static_cast<OptionalText CorvaneBody::*>(member)), value(value), form(form) {}

    OptionalText CorvaneBody::*member;
    const char* value;
    Form form;  ///< Stated for replies only.
};

struct RequestSample {
    const char* path;
    std::type_index type;
    KxSeverMode mode;
    std::vector<FieldValue> fields;
    const char* xml;
};

using ListGetter = std::function<std::vector<BodyPtr>(const CorvaneBody& reply)>;

template <class Reply, class List>
ListGetter listOf(List (Reply::*getter)() const) {
    return [getter](const CorvaneBody& reply) {
        const List list = (dynamic_cast<const Reply&>(reply).*getter)();
        return std::vector<BodyPtr>(list.begin(), list.end());
    };
}

struct ReplySample {
    const char* path;
    std::type_index type;
    const char* xml;
    std::vector<FieldValue> fields;
    ListGetter list;                      ///< Empty for a reply without a list.
    std::vector<FieldValue> entryFields;  ///< Of the list's only entry.
};

template <class Sample>
std::vector<Sample> joined(std::vector<Sample> first, const std::vector<Sample>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace Ryvelcore::Samples
