/*
 * Writes a page stream object by object and records the position, width and role of its fields, so
 * that damaged inputs can be aimed at them. The constructor writes the version, each add() appends
 * one entry and works out its layout, and bytes(), entryAt() and fields() then hand out the
 * result. Positions are stored with the prefix already counted, so they index straight into
 * bytes(). The layout is computed here apart from the writer, so a change to a record's format
 * must be repeated in add(), whose closing checks compare some fields with the written bytes.
 */
#include "FieldedPageStream.h"

#include <stdexcept>

#include "document/PageStreamEntry.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"

namespace fr::fuzz {

using enum FieldRole;

// The body must use prefix_, since the parameter has been moved from. The version goes first,
// which makes it field 0 of the stream.
FieldedPageStream::FieldedPageStream(Bytes prefix) : prefix_(std::move(prefix)) {
    addField("version", 0, 1, Code);
    WritePageStreamVersion(*stream_);
}

void FieldedPageStream::addField(const std::string& name, std::size_t offset, int width,
                                 FieldRole role) {
    // With a one-byte prefix, stream offset 0 becomes offset 1 in bytes().
    const std::size_t at = prefix_.size() + offset;
    // Positions inside the page stream count from its start.
    fields_[name] = Field{name, at, width, role, false, prefix_.size()};
}

void FieldedPageStream::add(const std::string& object, TfrView& view) {
    const std::size_t entry = static_cast<std::size_t>(stream_->position());
    // Adding a second object under the same name replaces the positions of the first, although
    // both entries stay in the stream.
    entries_[object] = prefix_.size() + entry;
    WriteObjectEntry(*stream_, view);
    const std::size_t end = static_cast<std::size_t>(stream_->position());
    auto field = [&](const char* name, std::size_t offset, int width, FieldRole role) {
        addField(object + "." + name, offset, width, role);
    };

    // The entry: the type code, an add-in's class name, then the record.
    field("type", entry, 1, Code);
    std::size_t record = entry + 1;
    if (view.ObjectType == kAddInObject) {
        field("class-name-length", record, 2, Size);
        // A string takes three bytes besides its characters, the first two being its length. A
        // class name of 14 characters thus moves the record from entry + 1 to entry + 18.
        record += 3 + std::string(view.className()).size();
    }
    // The common part, as TfrView writes it; its length tells where the kind's part starts.
    MemoryStream common;
    // The qualified call writes the base part alone, into a scratch stream, even for a derived
    // view.
    view.TfrView::WriteRecord(common);
    const std::size_t kind = record + static_cast<std::size_t>(common.size());
    field("name-length", record, 2, Size);
    // For the name "Memo1" this is record + 8, which puts left at record + 10 and width at record
    // + 18.
    const std::size_t bounds = record + 3 + view.Name.size();
    field("record-major", bounds, 1, Code);
    field("left", bounds + 2, 4, Size);
    field("width", bounds + 10, 4, Size);
    field("frame-width", bounds + 22, 4, Size);
    field("lines", bounds + 36, 2, Size);
    // Without a first line these bytes belong to something else, so the field is left out and
    // asking fields() for it throws.
    if (view.WorkingText.count() > 0) field("line-length", bounds + 38, 2, Size);
    // Counted back from the end of the common part, because the text before it varies in length.
    field("gap-y", kind - 5, 4, Size);
    field("band-align", kind - 1, 1, Code);

    if (auto* memo = dynamic_cast<TfrMemoView*>(&view)) {
        field("font-name-length", kind, 2, Size);
        // "Times New Roman" has 15 characters, so font-size lies at kind + 18 and char-spacing at
        // kind + 38.
        const std::size_t font = kind + 3 + memo->Font.name.size();
        field("font-size", font, 4, Size);
        field("alignment", font + 10, 4, Code);
        field("line-spacing", font + 16, 4, Size);
        field("char-spacing", font + 20, 4, Size);
    } else if (dynamic_cast<TfrPictureView*>(&view)) {
        field("kind", kind, 1, Code);
        field("end", kind + 2, 4, Offset);
    } else if (auto* band = dynamic_cast<TfrBandView*>(&view)) {
        const std::size_t columns = kind + 3 + band->ChildBand.size();
        field("columns", columns, 4, Size);
        field("master-length", columns + 16, 2, Size);
    } else if (dynamic_cast<TfrSubReportView*>(&view)) {
        field("page-index", kind, 4, Size);
    }
    // A layout that has drifted from the writer's shows here rather than as odd seeds.
    const Bytes written = bytes();
    const auto check = [&](const char* name, std::int64_t value) {
        const Field& found = fields_.at(object + "." + name);
        // Both sides are compared as 32-bit patterns, so a CharSpacing of -1 matches 0xFFFFFFFF.
        if (found.offset + static_cast<std::size_t>(found.width) > prefix_.size() + end ||
            fieldValue(written, found) != static_cast<std::uint32_t>(value))
            throw std::logic_error("field " + found.name + " is not where the writer put it");
    };
    // The checked fields lie behind parts of varying length, where a wrong offset would show.
    check("name-length", static_cast<std::int64_t>(view.Name.size()));
    check("width", view.Width);
    check("gap-y", view.GapY);
    check("band-align", view.BandAlign);
    if (auto* memo = dynamic_cast<TfrMemoView*>(&view)) check("char-spacing", memo->CharSpacing);
    if (auto* band = dynamic_cast<TfrBandView*>(&view)) check("columns", band->Columns);
    if (auto* report = dynamic_cast<TfrSubReportView*>(&view))
        check("page-index", report->PageIndex);
}

Bytes FieldedPageStream::bytes() const {
    Bytes out = prefix_;
    const auto view = stream_->view();
    out.insert(out.end(), view.begin(), view.end());
    return out;
}

std::size_t FieldedPageStream::entryAt(const std::string& object) const {
    auto found = entries_.find(object);
    if (found == entries_.end()) throw std::logic_error("no object " + object);
    return found->second;
}

std::vector<Field> FieldedPageStream::fields(std::initializer_list<const char*> names) const {
    std::vector<Field> out;
    for (const char* name : names) {
        auto found = fields_.find(name);
        if (found == fields_.end()) throw std::logic_error(std::string("no field ") + name);
        out.push_back(found->second);
    }
    return out;
}

}  // namespace fr::fuzz
