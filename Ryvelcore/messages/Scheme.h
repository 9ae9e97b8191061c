#pragma once

// How a message class is built. It states its fields once, in wire order, in a table `fields()`;
// one encoder and one decoder serve all the tables.

#include <Ryvelcore/messages/BaseCorvaneBody.h>

#include <array>
#include <span>
#include <vector>

namespace Ryvelcore {

/// A row of a field table.
struct Field {
    template <class Body>
    constexpr Field(std::string_view name, OptionalText Body::*member, unsigned treatment = 0)
        : name(name),
          member(static_cast<OptionalText BaseCorvaneBody::*>(member)),
          treatment(treatment) {}

    std::string_view name;
    OptionalText BaseCorvaneBody::*member;
    unsigned treatment;
};

/// The encoder and the decoder.
class RYVELCORE_API Message : public BaseCorvaneBody {
public:
    enum Treatment : unsigned {
        Encrypted = 1,  ///< With the "AES" key. Without it: sent empty, and read as absent.
        Signed = 2,     ///< Enters the sign as it is sent. No signed field, no "sign".
    };

    virtual bool isRequestBody() const { return false; }

    /// The table of a message that has no fields.
    static constexpr std::span<const Field> fields() { return {}; }

protected:
    static const Corvane::KxSecureKey* findKey(const SecureKeys& keys, std::string_view name);

    /// The fragments of all fields and of the sign, joined.
    std::string encodeFields(std::span<const Field> table, const Writer& writer,
                             const SecureKeys* keys) const;
    void decodeFields(std::span<const Field> table, const Reader& reader, const SecureKeys& keys);
};

template <class Body>
inline constexpr auto fieldTable = Body::fields();

/// `Body` gives `wireName`, the name of its root element, and `fields()`.
template <class Body, KxSeverMode mode>
class RYVELCORE_API Request : public Message {
public:
    using Self = Body;
    using BaseCorvaneBody::encode;

    KxSeverMode serverMode() const override { return mode; }
    bool isRequestBody() const override { return true; }

    OptionalText encode(std::uint8_t index, std::uint8_t length, const Writer* visitableObject,
                        const SecureKeys* secureKeys) const override {
        if (!visitableObject) return std::nullopt;
        std::string text = visitableObject->onObjectBegin(index, length, Body::wireName);
        text += encodeFields(fieldTable<Body>, *visitableObject, secureKeys);
        text += visitableObject->onObjectEnd(index, length, Body::wireName);
        return text;
    }
};

/// An entry of a reply's list. `Body` gives `fields()`.
template <class Body>
class RYVELCORE_API Element : public Message {
public:
    using Self = Body;

    void decode(const Reader& visitableSource, const SecureKeys& secureKeys) override {
        decodeFields(fieldTable<Body>, visitableSource, secureKeys);
    }
};

template <class Entry>
using Entries = std::vector<std::shared_ptr<Entry>>;

/// `Body` gives `fields()` and, if it has a list, `decodeList`. The reply's "sign" is not checked.
template <class Body, KxSeverMode mode>
class RYVELCORE_API Response : public Message {
public:
    using Self = Body;

    KxSeverMode serverMode() const override { return mode; }

    void decode(const Reader& visitableSource, const SecureKeys& secureKeys) override {
        setRetcode(visitableSource.getValue("retcode"));
        setRetmsg(visitableSource.getValue("retmsg"));
        decodeFields(fieldTable<Body>, visitableSource, secureKeys);
        decodeList(visitableSource, secureKeys);
    }

protected:
    virtual void decodeList(const Reader& /*reader*/, const SecureKeys& /*keys*/) {}

    template <class Entry>
    static Entries<Entry> decodeEntries(const Reader& reader, const SecureKeys& keys) {
        const std::vector<Corvane::ReaderPtr> sources = reader.getSubSource("data");
        Entries<Entry> entries;
        entries.reserve(sources.size());
        for (const Corvane::ReaderPtr& source : sources) {
            entries.emplace_back(std::make_shared<Entry>())->decode(*source, keys);
        }
        return entries;
    }
};

}  // namespace Ryvelcore
