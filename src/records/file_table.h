#pragma once

#include <array>
#include <memory>
#include <string>

#include "records/record_file.h"

namespace vantobel::records {

// The numbered file slots: operations open files as file 1, file 2, ... and
// begin by closing every open file.
class FileTable {
 public:
  static constexpr int kSlots = 4;

  explicit FileTable(platform::FileSystem& files) : files_(files) {}

  // Opens a file in a slot, closing what the slot held.
  RecordFile& open(int slot, const std::string& path, int recordLength);
  bool isOpen(int slot) const;
  // The file open in a slot; it must be open.
  RecordFile& file(int slot);
  void close(int slot);
  void closeAll();
  // Releases every file without reporting failures (the program is ending).
  void abandonAll() noexcept;

 private:
  platform::FileSystem& files_;
  std::array<std::unique_ptr<RecordFile>, kSlots + 1> slots_;
};

}  // namespace vantobel::records
