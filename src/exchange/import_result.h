#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv.h"

namespace vantobel::exchange {

// What is wrong with a row of the file (line 0: with the file as a whole).
struct RowFault {
  int line = 0;
  std::string reason;
};

// What an import makes of a file and the records already on the drive.
template <typename Record>
struct ImportResult {
  std::vector<Record> records;  // the whole new file: the records it held, then the new ones
  long added = 0;
  long alreadyPresent = 0;
  std::vector<RowFault> invalidRows;  // each refuses the import, or is skipped with --skip-invalid
  std::vector<std::string> hints;     // how to mend what the rows lack, such as a missing mapping
  std::optional<RowFault> refusal;    // a fault that refuses the import whatever the options

  bool refused(bool skipInvalid) const { return refusal || (!skipInvalid && !invalidRows.empty()); }
};

// An import before its rows are read: the records held, refused when the
// file stopped being CSV or holds no row.
template <typename Record>
ImportResult<Record> beginImport(std::span<const Record> held, const CsvTable& table, std::string_view whatItNeeds) {
  ImportResult<Record> result;
  result.records.assign(held.begin(), held.end());
  if (table.fault) {
    result.refusal = RowFault{table.fault->line, table.fault->reason};
  } else if (table.rows.empty()) {
    result.refusal = RowFault{0, "the file is empty: it needs " + std::string(whatItNeeds)};
  }
  return result;
}

// The messages for invalid rows, FILE:LINE: reason: the first 20, then a
// line that says how many more there are.
std::vector<std::string> invalidRowMessages(std::string_view fileName, const std::vector<RowFault>& rows);

// A fault as FILE:LINE: reason, or FILE: reason for the file as a whole.
std::string faultMessage(std::string_view fileName, const RowFault& fault);

// The line that ends an import, such as "Imported 1,942 draws (12 already
// present) into drive C; HISTORY.DAT now holds 1,950 draws."
struct ImportCounts {
  std::string_view noun;  // "draw" or "pick"
  long added = 0;
  long alreadyPresent = 0;
  long skipped = 0;
  char drive = 'A';
  std::string_view fileName;
  long total = 0;
  bool dryRun = false;
};
std::string importSummary(const ImportCounts& counts);

}  // namespace vantobel::exchange
