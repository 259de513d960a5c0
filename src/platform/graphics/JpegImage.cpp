#include "platform/graphics/JpegImage.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/graphics/Dib.h"

namespace fr {
namespace {

// Our own codes beyond libjpeg's, for the bounds we set.
constexpr int kTooLarge = JMSG_LASTMSGCODE + 1;
constexpr int kTooManyScans = JMSG_LASTMSGCODE + 2;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code;
    char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void failWith(j_common_ptr info, int code) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    manager->code = code;
    if (code <= JMSG_LASTMSGCODE) {
        (*info->err->format_message)(info, manager->text);
    } else {
        std::snprintf(manager->text, sizeof manager->text, "%s",
                      code == kTooLarge ? "Image too large" : "Too many scans");
    }
    std::longjmp(manager->jump, 1);
}

void errorExit(j_common_ptr info) {
    failWith(info, info->err->msg_code);
}

// Level -1 is a warning about damaged data (a truncated file, a corrupt segment): that
// picture is damaged and is refused. Trace messages are dropped.
void emitMessage(j_common_ptr info, int level) {
    if (level < 0) failWith(info, info->err->msg_code);
}

void outputMessage(j_common_ptr) {}

void progress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > JpegImage::kMaxScans) failWith(info, kTooManyScans);
}

// The decoded rows land here, outside the frame that libjpeg may jump back to.
struct Output {
    // The size the header gives.
    int headerWidth = 0;
    int headerHeight = 0;
    QImage image;
    std::vector<JSAMPLE> row;
    bool cmyk = false;
    bool adobeInverted = false;

    bool allocate(int width, int height, int components) {
        image = QImage(width, height, QImage::Format_RGB888);
        if (image.isNull()) return false;
        if (cmyk)
            row.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
        return true;
    }
    JSAMPROW target(int y) { return cmyk ? row.data() : image.scanLine(y); }
    void finishRow(int y) {
        if (!cmyk) return;
        std::uint8_t* out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const JSAMPLE* p = row.data() + 4 * x;
            int k = adobeInverted ? p[3] : 255 - p[3];
            for (int c = 0; c < 3; ++c) {
                int v = adobeInverted ? p[c] : 255 - p[c];
                out[3 * x + c] = static_cast<std::uint8_t>(v * k / 255);
            }
        }
    }
};

// No object with a destructor may live in this frame: libjpeg leaves it by longjmp. With
// headerOnly it stops after the header, leaving output's image null and its size set.
bool decodeInto(const std::uint8_t* data, std::size_t size, Output& output, ErrorManager& errors,
                bool headerOnly) {
    jpeg_decompress_struct info;
    jpeg_progress_mgr monitor;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = errorExit;
    errors.pub.emit_message = emitMessage;
    errors.pub.output_message = outputMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = JpegImage::kMaxDecoderMemory;
    monitor.progress_monitor = progress;
    info.progress = &monitor;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > static_cast<JDIMENSION>(dib::kMaxSide) ||
        info.image_height > static_cast<JDIMENSION>(dib::kMaxSide) ||
        std::int64_t{info.image_width} * info.image_height > dib::kMaxPixels) {
        failWith(reinterpret_cast<j_common_ptr>(&info), kTooLarge);
    }
    output.headerWidth = static_cast<int>(info.image_width);
    output.headerHeight = static_cast<int>(info.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    output.cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    output.adobeInverted = info.saw_Adobe_marker;
    info.out_color_space = output.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    if (!output.allocate(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                         info.output_components)) {
        failWith(reinterpret_cast<j_common_ptr>(&info), kTooLarge);
    }
    while (info.output_scanline < info.output_height) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = output.target(y);
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        output.finishRow(y);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

JpegError::JpegError(int code, std::string detail)
    : InvalidGraphic("JPEG error #" + std::to_string(code)),
      code_(code),
      detail_(std::move(detail)) {}

QImage JpegImage::decodeImage(std::span<const std::uint8_t> bytes) const {
    Output output;
    ErrorManager errors{};
    if (!decodeInto(bytes.data(), bytes.size(), output, errors, false))
        throw JpegError(errors.code, errors.text);
    return std::move(output.image);
}

std::int64_t JpegImage::plannedDecodedBytes(std::span<const std::uint8_t> bytes) const {
    Output output;
    ErrorManager errors{};
    // A header it cannot read is for the decoding to report.
    if (!decodeInto(bytes.data(), bytes.size(), output, errors, true)) return 0;
    // The rows of 24 bits the decoding allocates, each padded to 32 bits.
    const std::int64_t rowBytes = (std::int64_t{output.headerWidth} * 24 + 31) / 32 * 4;
    return rowBytes * output.headerHeight;
}

}  // namespace fr
