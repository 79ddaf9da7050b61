#include "exchange/pick_import.h"

#include <algorithm>
#include <array>

#include "exchange/fields.h"
#include "exchange/own_format.h"

namespace vantobel::exchange {

namespace {

using records::PickRecord;
using Result = ImportResult<PickRecord>;
using PickColumns = std::array<std::size_t, 6>;

std::optional<PickColumns> namedColumns(const std::vector<std::string>& header) {
  PickColumns columns{};
  for (int k = 1; k <= 6; ++k) {
    const std::string n = std::to_string(k);
    const std::string names[] = {"Number " + n, "Ball " + n, "N" + n};
    const std::optional<std::size_t> column = findColumn(header, {names[0], names[1], names[2]});
    if (!column) return std::nullopt;
    columns[k - 1] = *column;
  }
  return columns;
}

// The first six fields of a row that are whole numbers.
std::optional<PickColumns> numericColumns(const std::vector<std::string>& row) {
  PickColumns columns{};
  std::size_t found = 0;
  for (std::size_t column = 0; column < row.size() && found < 6; ++column) {
    if (wholeNumber(row[column], -1'000'000, 1'000'000)) columns[found++] = column;
  }
  if (found < 6) return std::nullopt;
  return columns;
}

std::optional<PickRecord> readPick(const CsvRow& row, const PickColumns& columns, Result& result) {
  std::vector<std::string> reasons;
  PickRecord pick;
  for (int k = 0; k < 6; ++k) {
    const std::string& text = fieldOf(row.fields, columns[k]);
    const std::string which = "number " + std::to_string(k + 1);
    const std::optional<long> any = wholeNumber(text, -1'000'000, 1'000'000);
    if (text.empty()) {
      reasons.push_back(which + " is empty");
    } else if (!any) {
      reasons.push_back(which + " '" + text + "' is not a whole number");
    } else if (*any < 1 || *any > 49) {
      reasons.push_back("number " + text + " is outside 1 to 49");
    } else {
      pick.numbers[k] = static_cast<std::int16_t>(*any);
      for (int j = 0; j < k; ++j) {
        if (pick.numbers[j] == pick.numbers[k]) reasons.push_back("number " + text + " is picked twice");
      }
    }
  }
  if (!reasons.empty()) {
    std::string reason;
    for (const std::string& r : reasons) reason += (reason.empty() ? "" : "; ") + r;
    result.invalidRows.push_back({row.line, reason});
    return std::nullopt;
  }
  std::sort(pick.numbers.begin(), pick.numbers.end());
  return pick;
}

}  // namespace

ImportResult<PickRecord> importPicks(std::span<const PickRecord> held, const CsvTable& table) {
  Result result = beginImport(held, table, "a row of six numbers for each pick");
  if (result.refusal) return result;
  const CsvRow& first = table.rows.front();
  if (isOwnPickHeader(first.fields)) {
    for (std::size_t i = 1; i < table.rows.size(); ++i) {
      const OwnPickRow row = readOwnPick(table.rows[i].fields);
      if (!row.pick) {
        result.invalidRows.push_back({table.rows[i].line, row.fault});
      } else {
        result.records.push_back(*row.pick);
        ++result.added;
      }
    }
  } else {
    std::size_t firstPick = 1;
    std::optional<PickColumns> columns = namedColumns(first.fields);
    if (!columns) {
      columns = numericColumns(first.fields);
      firstPick = 0;
    }
    if (!columns) {
      result.refusal = RowFault{first.line,
                                "the header has no columns Number 1 to Number 6 (or Ball 1, N1) and "
                                "the row is not six numbers: it is '" +
                                    headerText(first.fields) + "'"};
      return result;
    }
    for (std::size_t i = firstPick; i < table.rows.size(); ++i) {
      if (std::optional<PickRecord> pick = readPick(table.rows[i], *columns, result)) {
        result.records.push_back(*pick);
        ++result.added;
      }
    }
  }
  if (static_cast<long>(result.records.size()) > kMostPicks) {
    result.refusal = RowFault{0, "PICKS.DAT would hold " + countOf(static_cast<long>(result.records.size()), "pick") +
                                     "; the pick file holds at most 500"};
  }
  return result;
}

}  // namespace vantobel::exchange
