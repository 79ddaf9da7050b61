#include "exchange/import_result.h"

#include <algorithm>

#include "exchange/fields.h"
#include "platform/grouped_count.h"

namespace vantobel::exchange {

void InvalidRows::add(int line, std::string reason, const std::string& fix) {
  if (count_ == 0) {
    fix_ = fix;
  } else if (fix != fix_) {
    fixesDiffer_ = true;
  }
  ++count_;
  // Rows come in line order but for a few held back until the file tells how to read them.
  const auto place = std::upper_bound(listed_.begin(), listed_.end(), line,
                                      [](int l, const RowFault& fault) { return l < fault.line; });
  if (listed_.size() == kListed && place == listed_.end()) return;
  listed_.insert(place, RowFault{line, std::move(reason)});
  if (listed_.size() > kListed) listed_.pop_back();
}

std::optional<std::string> InvalidRows::sharedFix() const {
  if (count_ == 0 || fixesDiffer_ || fix_.empty()) return std::nullopt;
  return fix_;
}

std::string faultMessage(std::string_view fileName, const RowFault& fault) {
  std::string message(fileName);
  if (fault.line > 0) message += ":" + std::to_string(fault.line);
  return message + ": " + fault.reason;
}

std::vector<std::string> invalidRowMessages(std::string_view fileName, const InvalidRows& rows) {
  std::vector<std::string> messages;
  for (const RowFault& fault : rows.listed()) messages.push_back(faultMessage(fileName, fault));
  const long more = rows.count() - static_cast<long>(rows.listed().size());
  if (more > 0) {
    messages.push_back(std::string(fileName) + ": and " + platform::groupedCount(more) + " more invalid " +
                       (more == 1 ? "row" : "rows"));
  }
  return messages;
}

std::string invalidRowsRefusal(std::string_view fileName, const InvalidRows& rows, long wouldImport) {
  std::string line = std::string(fileName) + ": " + countOf(rows.count(), "invalid row") + ", nothing imported";
  if (wouldImport > 0) return line + " (--skip-invalid imports the valid rows)";
  if (const std::optional<std::string> fix = rows.sharedFix()) return line + ": " + *fix;
  return line + " (no row is valid)";
}

std::string importSummary(const ImportCounts& counts) {
  std::string aside;
  if (counts.alreadyPresent > 0) aside = platform::groupedCount(counts.alreadyPresent) + " already present";
  if (counts.skipped > 0) {
    aside += (aside.empty() ? "" : ", ") + countOf(counts.skipped, "invalid row") + " skipped";
  }
  std::string line = counts.dryRun ? "Would import " : "Imported ";
  line += countOf(counts.added, counts.noun);
  if (!aside.empty()) line += " (" + aside + ")";
  line += " into drive " + std::string(1, counts.drive) + "; " + std::string(counts.fileName);
  line += counts.dryRun ? " would then hold " : " now holds ";
  line += countOf(counts.total, counts.noun) + ".";
  if (!counts.note.empty()) line += " " + std::string(counts.note);
  if (counts.dryRun) line += " Nothing was written (--dry-run).";
  return line;
}

}  // namespace vantobel::exchange
