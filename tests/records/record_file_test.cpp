#include "records/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/failures.h"
#include "records/draw_record.h"
#include "records/whole_file.h"
#include "support/fake_platform.h"
#include "testing/fault_file_system.h"

namespace vantobel::records {
namespace {

using vantobel::testing::TempFolder;

class RecordFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  platform::PosixFileSystem real;
  testing::FaultFileSystem files{real};

  std::string path(const char* name) const { return (folder.path() / name).string(); }
  void put(const char* name, const std::string& bytes) const { std::ofstream(path(name), std::ios::binary) << bytes; }
  std::string get(const char* name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(RecordFileTest, CountsWholeRecordsAndReadsZerosPastTheEnd) {
  put("F.DAT", std::string(57, 'x'));
  RecordFile file(files, path("F.DAT"), 28);
  EXPECT_EQ(file.recordCount(), 2);
  std::array<std::uint8_t, 28> bytes{};
  bytes.fill(9);
  file.read(3, bytes);
  EXPECT_EQ(bytes[0], 'x');  // the incomplete tail is read as far as it goes
  EXPECT_EQ(bytes[1], 0);
  file.read(50, bytes);
  for (const auto b : bytes) EXPECT_EQ(b, 0);
  EXPECT_THROW(file.read(0, bytes), std::out_of_range);
  EXPECT_THROW(file.write(-1, bytes), std::out_of_range);
}

TEST_F(RecordFileTest, OpeningCreatesAnEmptyFileAndWritesLandAtTheirOffsets) {
  {
    RecordFile file(files, path("NEW.DAT"), 12);
    EXPECT_EQ(file.recordCount(), 0);
    std::array<std::uint8_t, 12> record{};
    record.fill('b');
    file.write(2, record);
    EXPECT_EQ(file.sizeInBytes(), 24);
  }
  EXPECT_EQ(get("NEW.DAT"), std::string(12, '\0') + std::string(12, 'b'));
}

TEST_F(RecordFileTest, DrawRecordsAreLittleEndianAtTheirOffsets) {
  DrawRecord draw;
  draw.lineNumber = 1;
  draw.drawNumber = -2;
  draw.machine = 2;
  draw.ballSet = 'C';
  draw.month = 7;
  draw.day = 4;
  draw.year = 88;
  draw.drawType = 'T';
  draw.balls = {3, 17, 22, 41, 9, 30};
  draw.bonus = 12;
  const DrawBytes bytes = encodeDraw(draw);
  const DrawBytes expected = {1, 0, 0xFE, 0xFF, 2,  0, 'C', 7, 0, 4, 0,  88, 0,  'T',
                              3, 0, 17,   0,    22, 0, 41,  0, 9, 0, 30, 0,  12, 0};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(decodeDraw(bytes), draw);
}

TEST_F(RecordFileTest, WholeFileReplacementLeavesOldOrNewContentsAndNoScratch) {
  put("H.DAT", "old contents");
  put("TEMP.DAT", "a leftover scratch file");
  const std::string fresh = "new contents!";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(fresh.data()), fresh.size());

  files.resetCount();
  replaceWholeFile(files, path("H.DAT"), path("TEMP.DAT"), bytes);
  const long calls = files.callCount();
  EXPECT_EQ(get("H.DAT"), fresh);
  EXPECT_FALSE(std::filesystem::exists(path("TEMP.DAT")));

  for (long failing = 1; failing <= calls; ++failing) {
    for (const int error : {ENOSPC, EIO}) {
      put("H.DAT", "old contents");
      files.resetCount();
      files.failCall(failing, error);
      EXPECT_THROW(replaceWholeFile(files, path("H.DAT"), path("TEMP.DAT"), bytes), platform::SystemFailure);
      files.failCall(0, 0);
      const std::string after = get("H.DAT");
      EXPECT_TRUE(after == "old contents" || after == fresh) << "call " << failing << ": " << after;
      EXPECT_FALSE(std::filesystem::exists(path("TEMP.DAT")))
          << "call " << failing << " (" << files.log().back() << ")";
    }
  }
}

// Every scratch file is written and synced before the first rename, so only
// a failing rename can leave some files new and others old: those renamed
// before it.
TEST_F(RecordFileTest, ReplacingSeveralFilesRenamesOnlyOnceAllAreWritten) {
  const std::array<std::string, 3> fresh{"new one", "new two!", ""};
  const auto replacements = [&] {
    std::vector<WholeFileReplacement> all;
    const std::array<const char*, 3> names{"A.DAT", "B.DAT", "C.DAT"};
    const std::array<const char*, 3> scratches{"TEMP.DAT", "TEMP2.DAT", "TEMP3.DAT"};
    for (std::size_t i = 0; i < 3; ++i) {
      all.push_back({path(names[i]), path(scratches[i]),
                     std::span(reinterpret_cast<const std::uint8_t*>(fresh[i].data()), fresh[i].size())});
    }
    return all;
  }();
  const auto putOld = [&] {
    put("A.DAT", "old one");
    put("B.DAT", "old two");
    put("C.DAT", "old three");
  };

  putOld();
  put("TEMP2.DAT", "a leftover scratch file");
  files.resetCount();
  const std::size_t logged = files.log().size();
  replaceWholeFiles(files, replacements);
  const long calls = files.callCount();
  std::vector<long> renames;
  for (std::size_t i = logged; i < files.log().size(); ++i) {
    if (files.log()[i].starts_with("rename")) renames.push_back(static_cast<long>(i - logged) + 1);
  }
  ASSERT_EQ(renames.size(), 3u);
  EXPECT_EQ(get("A.DAT"), fresh[0]);
  EXPECT_EQ(get("B.DAT"), fresh[1]);
  EXPECT_EQ(get("C.DAT"), fresh[2]);
  EXPECT_FALSE(std::filesystem::exists(path("TEMP2.DAT")));

  for (long failing = 1; failing <= calls; ++failing) {
    putOld();
    files.resetCount();
    files.failCall(failing, EIO);
    EXPECT_THROW(replaceWholeFiles(files, replacements), platform::SystemFailure);
    files.failCall(0, 0);
    const auto renamedBefore = std::count_if(renames.begin(), renames.end(), [&](long at) { return at < failing; });
    EXPECT_EQ(get("A.DAT"), renamedBefore > 0 ? fresh[0] : "old one") << "call " << failing;
    EXPECT_EQ(get("B.DAT"), renamedBefore > 1 ? fresh[1] : "old two") << "call " << failing;
    EXPECT_EQ(get("C.DAT"), renamedBefore > 2 ? fresh[2] : "old three") << "call " << failing;
    for (const char* scratch : {"TEMP.DAT", "TEMP2.DAT", "TEMP3.DAT"}) {
      EXPECT_FALSE(std::filesystem::exists(path(scratch))) << scratch << ", call " << failing;
    }
  }
}

}  // namespace
}  // namespace vantobel::records
