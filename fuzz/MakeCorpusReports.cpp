// make_corpus_reports READER INPUTS OUTPUT: turns each input in INPUTS of one reader's fuzz
// corpus (READER: the fuzz target's name without fuzz_) into a prepared report file in
// OUTPUT that the client opens: a prepared file as it stands, a page stream as the stream
// of a one-page file, a picture as a one-page file whose page holds a picture object with
// that graphic. Some inputs are also written behind one or two readable pages, so the client
// shows pages before it meets them.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FuzzReportLibrary.h"
#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// What a reader's inputs are.
enum class InputKind { PreparedFile, PageStream, ControlledPageStream, Graphic };

struct Reader {
    InputKind kind;
    fr::GraphicKind graphic = fr::GraphicKind::None;
};

std::optional<Reader> readerNamed(const std::string& name) {
    const std::map<std::string, Reader> readers{
        {"prepared_file", {InputKind::PreparedFile}},
        {"object_records", {InputKind::PageStream}},
        // These targets read a control byte before the page stream.
        {"page_stream", {InputKind::ControlledPageStream}},
        {"text_objects", {InputKind::ControlledPageStream}},
        {"bitmap", {InputKind::Graphic, fr::GraphicKind::Bitmap}},
        {"metafile", {InputKind::Graphic, fr::GraphicKind::Metafile}},
        {"icon", {InputKind::Graphic, fr::GraphicKind::Icon}},
        {"jpeg", {InputKind::Graphic, fr::GraphicKind::Jpeg}},
    };
    auto found = readers.find(name);
    if (found == readers.end()) return std::nullopt;
    return found->second;
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) throw fr::Exception("cannot read " + path.string());
    return bytes;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw fr::Exception("cannot write " + path.string());
}

// A page stream of one picture object holding graphic as its bytes stand: the picture is
// written empty, and the graphic's bytes follow its record with the end offset moved past
// them.
Bytes picturePage(fr::GraphicKind kind, const Bytes& graphic) {
    fr::MemoryStream stream;
    fr::WritePageStreamVersion(stream);
    fr::TfrPictureView picture;
    picture.SetBounds(40, 40, 480, 360);
    picture.Picture.setGraphic(fr::Picture::makeGraphic(kind));
    fr::WriteObjectEntry(stream, picture);
    // An empty graphic writes no bytes: the record ends with its end offset.
    const std::int64_t end = stream.size();
    stream.seek(-4, fr::SeekOrigin::End);
    if (stream.readI32() != end) throw fr::Exception("the picture record has another layout");
    stream.seek(-4, fr::SeekOrigin::End);
    stream.writeI32(static_cast<std::int32_t>(end + static_cast<std::int64_t>(graphic.size())));
    stream.write(graphic.data(), graphic.size());
    return stream.takeBytes();
}

// A page that reads and draws without an error.
Bytes readablePage(int number) {
    fr::MemoryStream stream;
    fr::WritePageStreamVersion(stream);
    fr::TfrMemoView memo;
    memo.SetBounds(40, 40, 600, 60);
    memo.FrameTyp = fr::kFrameAllSides;
    memo.WorkingText = {"Readable page " + std::to_string(number),
                        "The page after the readable ones holds a corpus input."};
    fr::WriteObjectEntry(stream, memo);
    return stream.takeBytes();
}

// A report file of A4 pages with these page streams.
void writeReport(const fs::path& path, const std::vector<Bytes>& pages) {
    fr::TfrReport report;
    for (const Bytes& stream : pages) {
        fr::TfrPage page(9, 2100, 2970, 0xFFFF, 0);
        report.EMFPages->AppendPage(page);
        report.EMFPages->PreparedPageAt(report.EMFPages->PageCount() - 1)
            .PageStream.setBytes(stream);
    }
    report.WritePreparedFile(path.string());
}

// The page stream an input stands for.
Bytes pageStreamOf(const Reader& reader, const Bytes& input) {
    switch (reader.kind) {
        case InputKind::ControlledPageStream:
            return input.empty() ? input : Bytes(input.begin() + 1, input.end());
        case InputKind::Graphic:
            return picturePage(reader.graphic, input);
        default:
            return input;
    }
}

int makeReports(const std::string& readerName, const fs::path& inputs, const fs::path& output) {
    const std::optional<Reader> reader = readerNamed(readerName);
    if (!reader) {
        std::fprintf(stderr, "make_corpus_reports: no reader %s\n", readerName.c_str());
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(inputs)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    fs::create_directories(output);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Bytes input = readFile(files[i]);
        const std::string name = readerName + "." + files[i].filename().string();
        if (reader->kind == InputKind::PreparedFile) {
            writeFile(output / (name + ".frp"), input);
            continue;
        }
        const Bytes stream = pageStreamOf(*reader, input);
        writeReport(output / (name + ".frp"), {stream});
        // One input in eight also behind readable pages: one of them, or two.
        if (i % 8 == 0) {
            const int readable = i % 16 == 0 ? 1 : 2;
            std::vector<Bytes> pages;
            for (int page = 1; page <= readable; ++page)
                pages.push_back(readablePage(page));
            pages.push_back(stream);
            writeReport(output / (name + ".page" + std::to_string(readable + 1) + ".frp"), pages);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_corpus_reports READER INPUTS OUTPUT\n");
        return 2;
    }
    fr::fuzz::StartReportLibrary(&argc, &argv);
    try {
        return makeReports(argv[1], argv[2], argv[3]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_corpus_reports: %s\n", failure.what());
        return 1;
    }
}
