#pragma once
// Buffered file streams. Paths are UTF-8 (the local file-name encoding here).
// SaveFileStream never touches the file it replaces until commit(): it writes a temporary
// file in the target's folder and renames it over the target only when complete.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Stream.h"

namespace fr {

class FileStream : public Stream {
public:
    enum class Mode { Read, Create, ReadWrite };

    // Raises FileOpenError (Read, ReadWrite) or FileCreateError (Create).
    FileStream(const std::string& path, Mode mode);
    // Flushes pending bytes; a failure here is lost, so writers call flush() themselves.
    ~FileStream() override;

    std::size_t read(void* buffer, std::size_t count) override;
    void write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t position() const override { return position_; }
    std::int64_t size() const override;

    // Writes pending bytes to the file; raises StreamWriteError.
    void flush();
    const std::string& path() const { return path_; }

protected:
    // Adopts an open descriptor (closed by the stream).
    FileStream(int fd, std::string path);
    void closeFile();
    int fd() const { return fd_; }

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    int fd_ = -1;
    std::string path_;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
    // Read cache: buffer_[0, cachedLength_) holds the file's bytes from cacheStart_.
    std::int64_t cacheStart_ = 0;
    std::size_t cachedLength_ = 0;
    // Write buffer: buffer_[0, pendingLength_) goes to the file at pendingStart_.
    std::int64_t pendingStart_ = 0;
    std::size_t pendingLength_ = 0;
};

class SaveFileStream : public FileStream {
public:
    // Creates the temporary file beside target; raises FileCreateError, also when target
    // exists and may not be written.
    explicit SaveFileStream(const std::string& target);
    // Without commit(), removes the temporary file and leaves the target as it was.
    ~SaveFileStream() override;

    // Flushes, syncs and renames the temporary file over the target.
    // Raises StreamWriteError or FileCreateError; the target is then unchanged.
    void commit();
    const std::string& target() const { return target_; }

private:
    struct Temporary;
    explicit SaveFileStream(Temporary temporary);

    std::string target_;
    std::string temporary_;
    bool committed_ = false;
};

// A small file read whole: nullopt when it does not exist; FileOpenError naming it when it
// cannot be read or is larger than maxSize.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t maxSize);

// Creates the missing folders of path, then replaces the file with bytes through a
// SaveFileStream. Raises FileCreateError naming path, which then keeps its old contents.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace fr
