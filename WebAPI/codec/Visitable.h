#pragma once

#include <WebAPI/Export.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

enum class KxVisitableObjectFieldType { Flat, Array, Object };

/// Writes a message as fragments, which the caller joins. `index` is the place among `length`
/// siblings, counted from 1. A writer has no state and never fails.
class CORVANE_API KxVisitableObject {
public:
    using FieldType = KxVisitableObjectFieldType;

    virtual ~KxVisitableObject() = default;

    virtual std::string onObjectBegin(std::uint8_t index, std::uint8_t length,
                                      std::string_view objname) const = 0;
    virtual std::string onObjectEnd(std::uint8_t index, std::uint8_t length,
                                    std::string_view objname) const = 0;
    virtual std::string onFieldBegin(FieldType type, std::uint8_t index, std::uint8_t length,
                                     std::string_view field) const = 0;
    virtual std::string onFieldValue(FieldType type, std::uint8_t index, std::uint8_t length,
                                     std::string_view value) const = 0;
    virtual std::string onFieldEnd(FieldType type, std::uint8_t index, std::uint8_t length,
                                   std::string_view field) const = 0;
};

class KxVisitableSource;
using WriterPtr = std::shared_ptr<KxVisitableObject>;
using ReaderPtr = std::shared_ptr<KxVisitableSource>;

/// Reads a reply, or one entry of a list in it. It never fails and never changes: what is missing
/// reads as empty, and so does everything in a text that does not parse.
class CORVANE_API KxVisitableSource {
public:
    virtual ~KxVisitableSource() = default;

    /// The text of the first direct child of that name.
    virtual std::string getValue(std::string_view name) const = 0;
    /// A reader for each entry of the named list, in order. They may outlive this reader.
    virtual std::vector<ReaderPtr> getSubSource(std::string_view name) const = 0;

    /// `getValue` for a text that is only looked at, which spares a long list a copy of each field.
    /// The view points into the reader or into `buffer`.
    virtual std::string_view viewValue(std::string_view name, std::string& buffer) const {
        return buffer = getValue(name);
    }
};

/// Makes the readers and writers of one encoding, a new one for each call.
class CORVANE_API KxVisitablePair {
public:
    virtual ~KxVisitablePair() = default;

    virtual ReaderPtr getVisitableSource(std::string_view text) const = 0;
    virtual WriterPtr getVisitableObject() const = 0;
};

}  // namespace Corvane
