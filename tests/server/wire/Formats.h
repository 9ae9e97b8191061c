#pragma once

#include <set>
#include <string>
#include <vector>

namespace StandIn {

/// What a request must prove before it is served.
enum class Needs { Nothing, Session, Login, Token };

struct FieldFormat {
    std::string name;
    bool isSigned = false;
    bool isEncrypted = false;
};

/// How one request and its reply look on the wire.
struct MessageFormat {
    std::string path;
    std::string root;
    Needs needs = Needs::Nothing;
    std::vector<FieldFormat> fields;  ///< In wire order; "sign" follows if any is signed.
    std::set<std::string> encryptedReplyFields;
    bool encryptsEntries = false;
    std::vector<std::string> signedReplyFields;
};

const std::vector<MessageFormat>& messageFormats();

/// The last segment of `path`.
std::string messageName(const std::string& path);
bool isMessageName(const std::string& name);

}  // namespace StandIn
