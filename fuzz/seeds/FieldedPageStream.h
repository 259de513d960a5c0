#pragma once
// A page stream written object by object with the project's writer, keeping where each
// object's fields lie, so that damaged variants of it can be made field by field.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostileVariants.h"
#include "document/TfrView.h"
#include "platform/MemoryStream.h"

namespace fr::fuzz {

class FieldedPageStream {
public:
    // prefix: the bytes a fuzz target reads before the page stream (its control byte).
    explicit FieldedPageStream(Bytes prefix = {});

    // Writes the object's entry. Its fields are named object.FIELD: type, name-length,
    // record-major, left, width, frame-width, lines, line-length (of the first line, when
    // there is one), gap-y, band-align, and those of its kind: font-name-length, font-size,
    // alignment, line-spacing, char-spacing (text); kind, end (picture); columns,
    // master-length (band); page-index (sub-report); class-name-length (add-in).
    void add(const std::string& object, TfrView& view);

    // The prefix and the page stream so far.
    Bytes bytes() const;
    // Where the object's entry starts in bytes().
    std::size_t entryAt(const std::string& object) const;
    // The fields named, in that order ("version" is the version byte); an unknown name
    // raises std::logic_error.
    std::vector<Field> fields(std::initializer_list<const char*> names) const;

private:
    void addField(const std::string& name, std::size_t offset, int width, FieldRole role);

    Bytes prefix_;
    std::unique_ptr<MemoryStream> stream_ = std::make_unique<MemoryStream>();
    std::map<std::string, Field> fields_;
    std::map<std::string, std::size_t> entries_;
};

}  // namespace fr::fuzz
