#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Exception.h"
#include "platform/FileStream.h"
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
    EXPECT_EQ(test::hex(stream.bytes()), "34 12 FE FF FF FF 00 00 C0 3F");
    stream.setPosition(0);
    EXPECT_EQ(stream.readU16(), 0x1234);
    EXPECT_EQ(stream.readI32(), -2);
    EXPECT_EQ(stream.readF32(), 1.5f);
    EXPECT_EQ(stream.remaining(), 0);
}

TEST(MemoryStreamTest, ShortReadsRaiseAndAllocateNothing) {
    MemoryStream stream(bytes("01 02 03"));
    EXPECT_THROW(stream.readU32(), StreamReadError);
    stream.setPosition(0);
    // A huge count is refused before any allocation.
    EXPECT_THROW(stream.readBytes(std::size_t{1} << 40), StreamReadError);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_THROW(stream.seek(-1, SeekOrigin::Begin), StreamReadError);
}

TEST(MemoryStreamTest, ViewReadsWithoutCopyAndRefusesWrites) {
    std::vector<std::uint8_t> data = bytes("AA BB");
    MemoryViewStream view(data);
    EXPECT_EQ(view.readU8(), 0xAA);
    EXPECT_THROW(view.writeU8(1), StreamWriteError);
    view.seek(10, SeekOrigin::Begin);
    EXPECT_EQ(view.remaining(), 0);
    EXPECT_THROW(view.readU8(), StreamReadError);
}

class FileStreamTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("frprint-stream-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    std::string path(const char* name) const { return (folder_ / name).string(); }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path folder_;
};

TEST_F(FileStreamTest, BufferedWritesSeeksAndReadsAgree) {
    {
        FileStream out(path("a.bin"), FileStream::Mode::Create);
        for (int i = 0; i < 100000; ++i)
            out.writeI32(i);
        out.setPosition(4);
        out.writeI32(-7);
        out.flush();
    }
    FileStream in(path("a.bin"), FileStream::Mode::Read);
    EXPECT_EQ(in.size(), 400000);
    EXPECT_EQ(in.readI32(), 0);
    EXPECT_EQ(in.readI32(), -7);
    in.setPosition(399996);
    EXPECT_EQ(in.readI32(), 99999);
    EXPECT_THROW(in.readU8(), StreamReadError);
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
        EXPECT_EQ(contents(path("r.frp")), "old");
        save.commit();
    }
    EXPECT_EQ(contents(path("r.frp")), "new contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(FileStreamTest, AbandonedSaveLeavesTheTargetAndNoTemporary) {
    put(path("r.frp"), "old");
    try {
        SaveFileStream save(path("r.frp"));
        save.writeBytes(std::string(200000, 'x'));
        throw std::runtime_error("writer failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(contents(path("r.frp")), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(FileStreamTest, SaveIntoReadOnlyFolderFailsAndKeepsTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    put(path("r.frp"), "old");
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
    EXPECT_TRUE(std::filesystem::is_symlink(path("link.frp")));
    EXPECT_EQ(contents(path("real.frp")), "new");
}

}  // namespace
}  // namespace fr
