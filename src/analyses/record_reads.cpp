#include "analyses/record_reads.h"

#include <algorithm>
#include <span>

namespace vantobel::analyses {

namespace {

template <typename Record, std::size_t Length>
std::vector<Record> readRecords(records::RecordFile& file, std::int64_t count,
                                Record (*decode)(std::span<const std::uint8_t, Length>)) {
  std::vector<Record> result;
  if (count < 1) return result;
  std::vector<std::uint8_t> bytes = file.readAll();
  bytes.resize(static_cast<std::size_t>(count) * Length, 0);
  result.reserve(static_cast<std::size_t>(count));
  for (std::size_t at = 0; at < bytes.size(); at += Length) {
    result.push_back(decode(std::span<const std::uint8_t, Length>(bytes.data() + at, Length)));
  }
  return result;
}

}  // namespace

std::vector<std::uint8_t> readRecordBytes(records::RecordFile& file, std::int64_t count) {
  if (count < 1) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(file.recordLength()));
  file.readRecords(1, bytes);
  return bytes;
}

std::vector<records::DrawRecord> readDrawRecords(records::RecordFile& file, std::int64_t count) {
  return readRecords(file, count, records::decodeDraw);
}

std::vector<records::PickRecord> readPickRecords(records::RecordFile& file, std::int64_t count) {
  return readRecords(file, count, records::decodePick);
}

}  // namespace vantobel::analyses
