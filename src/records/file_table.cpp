#include "records/file_table.h"

#include <stdexcept>

namespace vantobel::records {

namespace {

void checkSlot(int slot) {
  if (slot < 1 || slot > FileTable::kSlots) throw std::out_of_range("file slot " + std::to_string(slot));
}

}  // namespace

RecordFile& FileTable::open(int slot, const std::string& path, int recordLength) {
  close(slot);
  slots_[slot] = std::make_unique<RecordFile>(files_, path, recordLength);
  return *slots_[slot];
}

bool FileTable::isOpen(int slot) const {
  checkSlot(slot);
  return slots_[slot] != nullptr;
}

RecordFile& FileTable::file(int slot) {
  if (!isOpen(slot)) throw std::logic_error("file " + std::to_string(slot) + " is not open");
  return *slots_[slot];
}

void FileTable::close(int slot) {
  checkSlot(slot);
  if (!slots_[slot]) return;
  std::unique_ptr<RecordFile> file = std::move(slots_[slot]);
  file->close();
}

void FileTable::closeAll() {
  for (int slot = 1; slot <= kSlots; ++slot) close(slot);
}

void FileTable::abandonAll() noexcept {
  for (auto& slot : slots_) slot.reset();
}

}  // namespace vantobel::records
