#pragma once

#include <tests/server/Messages.h>
#include <tests/server/wire/Crypto.h>
#include <tests/server/wire/Formats.h>

#include <functional>

namespace StandIn {

using Encryptor = std::function<std::string(const std::string&)>;

/// The fields as they were sent. Refuses a wrong root element, field order or sign.
Fields readRequest(const MessageFormat& format, const std::string& body);

/// The numbers of an "RSAKeyValue" text; empty where it has none.
Crypto::RsaPublicKey readPublicKey(const std::string& text);

/// Without an encryptor, as for a client that is unknown, every field stays plain.
std::string writeReply(const MessageFormat& format, const Reply& reply, const Encryptor& encrypt);

}  // namespace StandIn
