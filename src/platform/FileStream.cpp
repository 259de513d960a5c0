/*
 * Reads and writes a file through one buffer, which holds either bytes read ahead or bytes waiting
 * to be written. Reading flushes waiting bytes first and writing drops the cache, so the two uses
 * never mix. The position lives in the object and is passed to each pread and pwrite; the
 * descriptor's own offset is not used. Saving uses the same stream on a temporary file: commit()
 * flushes, syncs, closes and renames it over the target, and without commit() the destructor
 * deletes it.
 */
#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Exception.h"

namespace fr {
namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

int openFile(const std::string& path, FileStream::Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case FileStream::Mode::Read:
            flags |= O_RDONLY;
            break;
        case FileStream::Mode::Create:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case FileStream::Mode::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        if (mode == FileStream::Mode::Create) throw FileCreateError(path, systemReason(errno));
        throw FileOpenError(path, systemReason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw FileOpenError(path, systemReason(EISDIR));
    }
    return fd;
}

}  // namespace

FileStream::FileStream(const std::string& path, Mode mode)
    : FileStream(openFile(path, mode), path) {}

FileStream::FileStream(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), buffer_(kBufferSize) {}

FileStream::~FileStream() {
    try {
        closeFile();
    } catch (const Exception&) {
        // Writers that care call flush() and see the error there.
    }
}

// Closes the descriptor even when the flush throws. fd_ becomes -1 either way, so a second call,
// such as the destructor's after commit(), does nothing.
void FileStream::closeFile() {
    if (fd_ < 0) return;
    int fd = fd_;
    try {
        flush();
    } catch (...) {
        ::close(fd);
        fd_ = -1;
        throw;
    }
    ::close(fd);
    fd_ = -1;
}

std::size_t FileStream::read(void* buffer, std::size_t count) {
    flush();
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // With cacheStart_ 100, cachedLength_ 50 and position_ 130, a request for 40 bytes copies
        // 20 from offset 30, then refills the buffer from 150.
        std::int64_t cacheEnd = cacheStart_ + static_cast<std::int64_t>(cachedLength_);
        if (position_ >= cacheStart_ && position_ < cacheEnd) {
            auto offset = static_cast<std::size_t>(position_ - cacheStart_);
            std::size_t n = std::min(count - done, cachedLength_ - offset);
            std::memcpy(out + done, buffer_.data() + offset, n);
            done += n;
            position_ += static_cast<std::int64_t>(n);
            continue;
        }
        ssize_t got;
        do {
            got = ::pread(fd_, buffer_.data(), buffer_.size(), position_);
        } while (got < 0 && errno == EINTR);
        // End of file and a read error both end the loop, so the caller sees a short count, not an
        // exception.
        if (got <= 0) {
            cachedLength_ = 0;
            break;
        }
        cacheStart_ = position_;
        cachedLength_ = static_cast<std::size_t>(got);
    }
    return done;
}

void FileStream::write(const void* buffer, std::size_t count) {
    cachedLength_ = 0;
    // Waiting bytes form one unbroken run. After a seek away from its end the run is written out
    // first; otherwise the new bytes would land at the wrong place in the file.
    if (pendingLength_ > 0 &&
        position_ != pendingStart_ + static_cast<std::int64_t>(pendingLength_)) {
        flush();
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    while (count > 0) {
        if (pendingLength_ == 0) pendingStart_ = position_;
        std::size_t n = std::min(count, buffer_.size() - pendingLength_);
        std::memcpy(buffer_.data() + pendingLength_, in, n);
        pendingLength_ += n;
        position_ += static_cast<std::int64_t>(n);
        in += n;
        count -= n;
        if (pendingLength_ == buffer_.size()) flush();
    }
}

void FileStream::flush() {
    std::size_t done = 0;
    while (done < pendingLength_) {
        ssize_t put = ::pwrite(fd_, buffer_.data() + done, pendingLength_ - done,
                               pendingStart_ + static_cast<std::int64_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // The waiting bytes are dropped on failure, so a later flush() or the destructor does
            // not try them again.
            pendingLength_ = 0;
            throw StreamWriteError();
        }
        done += static_cast<std::size_t>(put);
    }
    pendingLength_ = 0;
}

// Moves only position_; waiting bytes stay in the buffer. A position past the end is accepted, and
// a negative one throws before position_ changes.
std::int64_t FileStream::seek(std::int64_t offset, SeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current) base = position_;
    if (origin == SeekOrigin::End) base = size();
    if (base + offset < 0) throw StreamReadError();
    position_ = base + offset;
    return position_;
}

std::int64_t FileStream::size() const {
    struct stat info {};
    std::int64_t onDisk = ::fstat(fd_, &info) == 0 ? info.st_size : 0;
    // Waiting bytes may reach past the end on disk: with 100 bytes on disk and 30 waiting from 90,
    // the size is 120.
    return std::max(onDisk, pendingStart_ + static_cast<std::int64_t>(pendingLength_));
}

namespace {

// The file a save replaces: a symbolic link is followed, so the link survives the save.
std::string resolvedTarget(const std::string& target) {
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        auto resolved = std::filesystem::canonical(target, error);
        if (!error) return resolved.string();
    }
    return target;
}

struct CreatedTemporary {
    int fd;
    std::string path;
};

// Makes the temporary beside the target, since rename() works only within one file system:
// /a/b.txt gives /a/.b.txt.XXXXXX, whose X's mkostemp() replaces in name itself.
CreatedTemporary createTemporary(const std::string& target) {
    std::filesystem::path path(target);
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw FileCreateError(target, systemReason(errno));
    // Keep the permissions of the file replaced; a new file gets the usual ones.
    struct stat info {};
    mode_t mode;
    if (::stat(target.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is put back at once; a mask of 022 gives
        // mode 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    return {fd, name.data()};
}

}  // namespace

struct SaveFileStream::Temporary {
    int fd;
    std::string path;
    std::string target;
};

SaveFileStream::SaveFileStream(const std::string& target)
    : SaveFileStream([&] {
          std::string resolved = resolvedTarget(target);
          CreatedTemporary created = createTemporary(resolved);
          return Temporary{created.fd, std::move(created.path), std::move(resolved)};
      }()) {}

SaveFileStream::SaveFileStream(Temporary temporary)
    : FileStream(temporary.fd, temporary.target),
      target_(std::move(temporary.target)),
      temporary_(std::move(temporary.path)) {}

SaveFileStream::~SaveFileStream() {
    if (committed_) return;
    try {
        closeFile();
    } catch (const Exception&) {
    }
    ::unlink(temporary_.c_str());
}

// The data is synced before the rename, so the target's name leads to the old file or the complete
// new one. If the sync fails, committed_ stays false and the destructor deletes the temporary.
void SaveFileStream::commit() {
    flush();
    if (::fsync(fd()) != 0) throw StreamWriteError();
    closeFile();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary_.c_str());
        committed_ = true;
        throw FileCreateError(target_, systemReason(error));
    }
    committed_ = true;
}

// Gives nullopt only when nothing has that name. symlink_status() does not follow links, so a
// dangling link counts as present and raises FileOpenError on opening. A size equal to maxSize is
// accepted.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t maxSize) {
    std::error_code error;
    auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    FileStream file(path, FileStream::Mode::Read);
    std::int64_t size = file.size();
    if (size < 0 || static_cast<std::uint64_t>(size) > maxSize) {
        throw FileOpenError(path, "The file is larger than " + std::to_string(maxSize) + " bytes.");
    }
    try {
        return file.readBytes(static_cast<std::size_t>(size));
    } catch (const StreamReadError& failure) {  // the file shrank while being read
        throw FileOpenError(path, failure.message());
    }
}

// Creates missing parent folders first. A failed write or sync becomes a FileCreateError, which
// names the path, and leaves an existing file as it was.
void writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) throw FileCreateError(path, error.message());
    SaveFileStream file(path);
    try {
        file.write(bytes.data(), bytes.size());
        file.commit();
    } catch (const StreamWriteError& failure) {
        throw FileCreateError(path, failure.message());
    }
}

}  // namespace fr
