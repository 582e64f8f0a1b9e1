// Writing a file of the data folder on a disk that fails: every failing step is reported with
// what happened, the old file under the name stays whole, and no temporary is left behind.
#include "engine/os/data_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/os/file_layer.h"

namespace lh {
namespace {

namespace fs = std::filesystem;

// The platform's calls, with one step made to fail as a full or read-only disk makes it.
struct FailingDisk : FileLayer {
    // WriteAll fails the first write outright; WriteHalf accepts part of the data and fails the
    // following call.
    enum class Step { None, Create, WriteAll, WriteHalf, Sync, Close, Rename };
    Step failing = Step::None;
    int error = ENOSPC;
    // Steps in the order they were called, recorded before any failure is applied, so a failed
    // step is listed too.
    std::vector<std::string> calls;

    int Create(const char* path) override {
        calls.push_back("create");
        // The comma expression sets errno first and then returns -1, the way a failing system call
        // reports.
        if (failing == Step::Create) return errno = error, -1;
        return FileLayer::Create(path);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        calls.push_back("write");
        if (failing == Step::WriteAll) return errno = error, -1;
        if (failing == Step::WriteHalf) {
            // The first call takes what fits, the next finds no room.
            if (wroteHalf_) return errno = error, -1;
            wroteHalf_ = true;
            // A short count is not an error, so the caller must come back with the rest: of 5000
            // bytes 2500 are written, and the second call fails.
            return FileLayer::Write(fd, data, size / 2);
        }
        return FileLayer::Write(fd, data, size);
    }
    int Sync(int fd) override {
        calls.push_back("sync");
        if (failing == Step::Sync) return errno = error, -1;
        return FileLayer::Sync(fd);
    }
    int Close(int fd) override {
        calls.push_back("close");
        // The descriptor is really closed even when a failure is reported, so the test leaks none.
        const int rc = FileLayer::Close(fd);
        if (failing == Step::Close) return errno = error, -1;  // delayed allocation reports here
        return rc;
    }
    int Rename(const char* from, const char* to) override {
        calls.push_back("rename");
        if (failing == Step::Rename) return errno = error, -1;
        return FileLayer::Rename(from, to);
    }

private:
    bool wroteHalf_ = false;
};

struct DataFolder : ::testing::Test {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("lh-data-dir-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        ASSERT_TRUE(DataDir::Set(dir.string(), nullptr));
    }
    void TearDown() override {
        // The layer points at a FailingDisk local to the test body, which is gone by now, so the
        // platform's calls are restored first.
        FileLayer::Set(nullptr);
        fs::remove_all(dir);
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Looks at the top level of the folder only, and goes by the .tmp extension.
    bool AnyTemporary() {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".tmp") return true;
        return false;
    }
};

TEST_F(DataFolder, AWriteIsSyncedBeforeItTakesTheName) {
    FailingDisk disk;
    FileLayer::Set(&disk);
    const std::vector<unsigned char> bytes(1000, 7);
    std::string error;
    ASSERT_TRUE(DataDir::Write("picture.png", bytes, &error)) << error;
    // Sync comes before rename, so the final name never refers to data that has not been flushed.
    // The 1000 bytes go out in a single write.
    EXPECT_EQ(disk.calls, (std::vector<std::string>{"create", "write", "sync", "close", "rename"}));
    EXPECT_EQ(Read("picture.png"), std::string(1000, '\7'));
    EXPECT_FALSE(AnyTemporary());
}

TEST_F(DataFolder, AFailingStepKeepsTheOldFileLeavesNoTemporaryAndSaysWhatHappened) {
    using Step = FailingDisk::Step;
    // Each case pairs a failing step with an errno. The message names the step first and the cause
    // second, and EIO shows the system's own text.
    const struct {
        Step step;
        int error;
        const char* says;
    } cases[] = {
        {Step::Create, EROFS, "cannot create the file: the disk is read-only"},
        {Step::Create, EACCES, "cannot create the file: no permission to write in the data folder"},
        {Step::WriteAll, ENOSPC, "cannot write the file: the disk is full"},
        {Step::WriteHalf, ENOSPC, "cannot write the file: the disk is full"},
        {Step::Sync, EIO, "cannot flush the file: Input/output error"},
        {Step::Close, ENOSPC, "cannot close the file: the disk is full"},
        {Step::Rename, EROFS, "cannot rename the file: the disk is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // The previous case's disk has gone out of scope, and the old file must be written without
        // failures.
        FileLayer::Set(nullptr);
        ASSERT_TRUE(DataDir::Write("picture.png", {'o', 'l', 'd'}, nullptr));
        FailingDisk disk;
        disk.failing = c.step;
        disk.error = c.error;
        FileLayer::Set(&disk);
        std::string error;
        // The new content differs from "old" in length and bytes, so even a partial replacement
        // would show in the read below.
        EXPECT_FALSE(DataDir::Write("picture.png", std::vector<unsigned char>(5000, 1), &error));
        EXPECT_EQ(error, c.says);
        EXPECT_EQ(Read("picture.png"), "old");
        EXPECT_FALSE(AnyTemporary());
    }
}

// Read tells a missing file from a name that would leave the folder, and refuses the second for
// its form.
TEST_F(DataFolder, ReadsSayWhatIsWrongAndTemporariesOfACrashAreCleared) {
    std::vector<unsigned char> out;
    std::string error;
    EXPECT_FALSE(DataDir::Read("absent.png", out, &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_FALSE(DataDir::Read("../escape", out, &error));
    EXPECT_EQ(error, "not a plain file name");

    // Written directly, past DataDir, to stand for a write cut off before its rename.
    std::ofstream(dir / "half.png.tmp") << "cut short";
    std::ofstream(dir / "kept.png") << "whole";
    // Setting the same folder again does the clearing; files without the temporary extension must
    // survive it.
    ASSERT_TRUE(DataDir::Set(dir.string(), nullptr));
    EXPECT_FALSE(AnyTemporary());
    EXPECT_EQ(Read("kept.png"), "whole");
}

}  // namespace
}  // namespace lh
