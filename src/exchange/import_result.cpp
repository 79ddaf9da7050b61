#include "exchange/import_result.h"

#include "exchange/fields.h"

namespace vantobel::exchange {

namespace {

constexpr std::size_t kRowsListed = 20;

}  // namespace

std::string faultMessage(std::string_view fileName, const RowFault& fault) {
  std::string message(fileName);
  if (fault.line > 0) message += ":" + std::to_string(fault.line);
  return message + ": " + fault.reason;
}

std::vector<std::string> invalidRowMessages(std::string_view fileName, const std::vector<RowFault>& rows) {
  std::vector<std::string> messages;
  for (std::size_t i = 0; i < rows.size() && i < kRowsListed; ++i) messages.push_back(faultMessage(fileName, rows[i]));
  if (rows.size() > kRowsListed) {
    const long more = static_cast<long>(rows.size() - kRowsListed);
    messages.push_back(std::string(fileName) + ": and " + withThousands(more) + " more invalid " +
                       (more == 1 ? "row" : "rows"));
  }
  return messages;
}

std::string importSummary(const ImportCounts& counts) {
  std::string aside;
  if (counts.alreadyPresent > 0) aside = withThousands(counts.alreadyPresent) + " already present";
  if (counts.skipped > 0) {
    aside += (aside.empty() ? "" : ", ") + countOf(counts.skipped, "invalid row") + " skipped";
  }
  std::string line = counts.dryRun ? "Would import " : "Imported ";
  line += countOf(counts.added, counts.noun);
  if (!aside.empty()) line += " (" + aside + ")";
  line += " into drive " + std::string(1, counts.drive) + "; " + std::string(counts.fileName);
  line += counts.dryRun ? " would then hold " : " now holds ";
  line += countOf(counts.total, counts.noun) + ".";
  if (counts.dryRun) line += " Nothing was written (--dry-run).";
  return line;
}

}  // namespace vantobel::exchange
