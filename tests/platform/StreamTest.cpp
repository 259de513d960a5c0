/*
 * Checks the memory, view and file streams, the field buffer in front of them, and saving through
 * a replacement file. Typed fields are written in little-endian order and read back after moving
 * the single position that reading and writing share. The file tests each work in a folder of
 * their own and look at the result both through the streams and through the standard library.
 * Saving follows the order write, then commit; without the commit the target keeps its old
 * contents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Exception.h"
#include "platform/FieldBuffer.h"
#include "platform/FileStream.h"
#include "platform/LittleEndian.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"

namespace fr {
namespace {

using test::bytes;

TEST(MemoryStreamTest, TypedFieldsAreLittleEndian) {
    MemoryStream stream;
    stream.writeU16(0x1234);
    stream.writeI32(-2);
    stream.writeF32(1.5f);
    // The ten bytes are 0x1234 as 34 12, -2 as FE FF FF FF, and 1.5, whose bits are 3FC00000, as
    // 00 00 C0 3F.
    EXPECT_EQ(test::hex(stream.bytes()), "34 12 FE FF FF FF 00 00 C0 3F");
    stream.setPosition(0);
    EXPECT_EQ(stream.readU16(), 0x1234);
    EXPECT_EQ(stream.readI32(), -2);
    EXPECT_EQ(stream.readF32(), 1.5f);
    EXPECT_EQ(stream.remaining(), 0);
}

// Gathered fields come out as the stream's own field writes, in order, also around bytes
// longer than the buffer holds and when the buffer fills up.
TEST(FieldBufferTest, WritesWhatTheStreamsFieldWritesWrite) {
    const std::string longText(FieldBuffer::kCapacity + 44, 'x');
    MemoryStream expected;
    MemoryStream gathered;
    FieldBuffer fields(gathered);
    // Sends the same call to the plain stream and to the buffer; the generic lambdas work because
    // both offer the same write methods.
    auto both = [&](auto write) {
        write(expected);
        write(fields);
    };
    for (int i = 0; i < 3; ++i) {
        both([](auto& out) { out.writeU8(7); });
        both([](auto& out) { out.writeU16(0xBEEF); });
        both([&](auto& out) { out.writeBytes(longText); });
        both([](auto& out) { out.writeI32(-5); });
        // With the four bytes of -5 already gathered, these make at least kCapacity + 1, one more
        // than fits.
        both([](auto& out) { out.writeBytes(std::string(FieldBuffer::kCapacity - 3, 'y')); });
        both([](auto& out) { out.writeU32(0x01020304); });
    }
    EXPECT_LT(gathered.size(), expected.size());  // the last fields are still gathered
    fields.flush();
    EXPECT_EQ(gathered.bytes(), expected.bytes());
}

TEST(MemoryStreamTest, ShortReadsRaiseAndAllocateNothing) {
    MemoryStream stream(bytes("01 02 03"));
    // Three bytes are left and four are needed, so the read raises instead of returning a partial
    // value.
    EXPECT_THROW(stream.readU32(), StreamReadError);
    stream.setPosition(0);
    // A huge count is refused before any allocation.
    EXPECT_THROW(stream.readBytes(std::size_t{1} << 40), StreamReadError);
    // The refused read must leave the position where it was.
    EXPECT_EQ(stream.position(), 0);
    EXPECT_THROW(stream.seek(-1, SeekOrigin::Begin), StreamReadError);
}

TEST(MemoryStreamTest, ViewReadsWithoutCopyAndRefusesWrites) {
    std::vector<std::uint8_t> data = bytes("AA BB");
    MemoryViewStream view(data);
    EXPECT_EQ(view.readU8(), 0xAA);
    EXPECT_THROW(view.writeU8(1), StreamWriteError);
    // Seeking past the end is allowed; remaining() then gives 0, not 2 - 10 = -8, and the next
    // read raises.
    view.seek(10, SeekOrigin::Begin);
    EXPECT_EQ(view.remaining(), 0);
    EXPECT_THROW(view.readU8(), StreamReadError);
}

TEST(MemoryStreamTest, SharedSliceReadsInPlaceAndCopiesOnItsFirstChange) {
    std::shared_ptr<std::uint8_t[]> owner(new std::uint8_t[5]{0x00, 0x11, 0x22, 0x33, 0x44});
    // The slice covers 11 22 33 and leaves out the owner's first and last byte.
    const std::span<const std::uint8_t> slice(owner.get() + 1, 3);
    MemoryStream first;
    MemoryStream second;
    first.shareBytes(owner, slice);
    second.shareBytes(owner, slice);
    // Equal addresses prove that sharing made no copy.
    EXPECT_EQ(first.view().data(), owner.get() + 1);
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(first.readU16(), 0x2211);
    first.setPosition(2);
    // This first write gives the stream bytes of its own; the second stream and the owner's array
    // must still hold 33.
    first.writeU8(0xEE);
    EXPECT_EQ(test::hex(first.bytes()), "11 22 EE");
    EXPECT_EQ(test::hex(second.bytes()), "11 22 33");
    EXPECT_EQ(owner[3], 0x33);
    // The slice outlives every other holder of its bytes.
    MemoryStream third;
    third.shareBytes(std::move(owner), slice);
    EXPECT_EQ(third.readU8(), 0x11);
}

class FileStreamTest : public testing::Test {
protected:
    // Process id and test name keep parallel runs apart. Leftovers under the same name are removed
    // first, because some tests count the folder's entries.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("frprint-stream-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The read-only test takes away write permission, and without it the entries could not be
        // deleted here.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    std::string path(const char* name) const { return (folder_ / name).string(); }
    // Reads through a separate handle, so it sees only what has reached the file. A missing file
    // gives an empty string.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file when
        // the function returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path folder_;
};

TEST_F(FileStreamTest, BufferedWritesSeeksAndReadsAgree) {
    {
        FileStream out(path("a.bin"), FileStream::Mode::Create);
        for (int i = 0; i < 100000; ++i)
            out.writeI32(i);
        // Offset 4 is the second integer, so the value 1 is overwritten while the size stays at
        // 100000 * 4 bytes.
        out.setPosition(4);
        out.writeI32(-7);
        out.flush();
    }
    FileStream in(path("a.bin"), FileStream::Mode::Read);
    EXPECT_EQ(in.size(), 400000);
    EXPECT_EQ(in.readI32(), 0);
    EXPECT_EQ(in.readI32(), -7);
    // The last integer starts at 99999 * 4 = 399996.
    in.setPosition(399996);
    EXPECT_EQ(in.readI32(), 99999);
    EXPECT_THROW(in.readU8(), StreamReadError);
    // A read larger than the buffer, from inside what the buffer holds.
    in.setPosition(0);
    in.readI32();
    std::vector<std::uint8_t> rest(399996);
    in.readExact(rest.data(), rest.size());
    // The block begins at file offset 4, so index 0 holds the overwritten -7 and index 399992 the
    // integer at offset 399996.
    EXPECT_EQ(le::getI32(&rest[0]), -7);
    EXPECT_EQ(le::getI32(&rest[399992]), 99999);
}

TEST_F(FileStreamTest, OpenErrorsCarryThePlatformMessages) {
    try {
        FileStream in(path("missing.frp"), FileStream::Mode::Read);
        FAIL();
    } catch (const FileOpenError& error) {
        EXPECT_EQ(error.message(),
                  "Cannot open file \"" + path("missing.frp") + "\". No such file or directory");
    }
    EXPECT_THROW(FileStream(path("no/such/dir.frp"), FileStream::Mode::Create), FileCreateError);
}

TEST_F(FileStreamTest, SaveReplacesTheTargetOnlyOnCommit) {
    put(path("r.frp"), "old");
    {
        SaveFileStream save(path("r.frp"));
        save.writeBytes("new contents");
        save.flush();
        // Even flushed data must not show in the target before the commit.
        EXPECT_EQ(contents(path("r.frp")), "old");
        save.commit();
    }
    EXPECT_EQ(contents(path("r.frp")), "new contents");
    // A single entry means that no temporary file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(FileStreamTest, AbandonedSaveLeavesTheTargetAndNoTemporary) {
    put(path("r.frp"), "old");
    try {
        SaveFileStream save(path("r.frp"));
        save.writeBytes(std::string(200000, 'x'));
        // Unwinding destroys the stream without a commit, as when a report writer fails midway.
        throw std::runtime_error("writer failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(contents(path("r.frp")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(FileStreamTest, SaveIntoReadOnlyFolderFailsAndKeepsTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    put(path("r.frp"), "old");
    // The folder can be listed and entered, but no file can be created in it. The target itself
    // stays writable, so the failure comes from the folder, and already in the constructor.
    std::filesystem::permissions(
        folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(SaveFileStream save(path("r.frp")), FileCreateError);
    EXPECT_EQ(contents(path("r.frp")), "old");
}

TEST_F(FileStreamTest, SaveThroughASymlinkKeepsTheLink) {
    put(path("real.frp"), "old");
    std::filesystem::create_symlink(path("real.frp"), path("link.frp"));
    SaveFileStream save(path("link.frp"));
    save.writeBytes("new");
    save.commit();
    // Replacing the link's own path would turn it into a plain file; the save has to go to the
    // file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.frp")));
    EXPECT_EQ(contents(path("real.frp")), "new");
}

}  // namespace
}  // namespace fr
