// Feeds each input as a CSV file to the reader, and what it reads to the
// draw and pick importers. The run aborts, besides the sanitizers, when the
// reader gives rows out of line order or a row of empty fields, when rows it
// read do not read back the same once written, or when draws or picks that
// an import accepted do not come back the same through export and import.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/csv.h"
#include "exchange/draw_import.h"
#include "exchange/own_format.h"
#include "exchange/pick_import.h"

namespace {

using namespace vantobel;

void check(bool holds) {
  if (!holds) std::abort();
}

void checkRows(const exchange::CsvTable& table) {
  int line = 0;
  for (const exchange::CsvRow& row : table.rows) {
    check(row.line > line || (row.line == line && line > 0));
    line = row.line;
    bool empty = true;
    for (const std::string& field : row.fields) empty = empty && field.empty();
    check(!empty);
  }
  if (table.fault) check(table.fault->line >= 1);
  if (table.fault) return;
  std::string written;
  for (const exchange::CsvRow& row : table.rows) exchange::appendCsvRow(written, row.fields);
  const exchange::CsvTable again = exchange::readCsv(written);
  check(!again.fault && again.rows.size() == table.rows.size());
  for (std::size_t i = 0; i < table.rows.size(); ++i) check(again.rows[i].fields == table.rows[i].fields);
}

template <typename Record, typename Import, typename Export>
void checkRoundTrip(const exchange::ImportResult<Record>& result, Import import, Export exportAll) {
  if (result.refused(true)) return;
  const exchange::ExportText text = exportAll(result.records);
  const exchange::ImportResult<Record> back = import(exchange::readCsv(text.csv));
  check(!back.refused(false) && back.records == result.records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const exchange::CsvTable table = exchange::readCsv(bytes);
  checkRows(table);

  exchange::DrawImportOptions options;
  options.ballSets = {{"1", 'B'}, {"*", 'A'}};
  options.machines = {{"Merlin", 2}, {"*", 1}};
  const exchange::ImportResult<records::DrawRecord> draws = exchange::importDraws({}, table, options);
  if (draws.refusal && draws.refusal->reason.find("own format") != std::string::npos) {
    checkRoundTrip(
        exchange::importDraws({}, table, {}),
        [](const exchange::CsvTable& t) { return exchange::importDraws({}, t, {}); },
        [](const auto& records) { return exchange::exportDraws(records); });
  } else {
    checkRoundTrip(
        draws, [](const exchange::CsvTable& t) { return exchange::importDraws({}, t, {}); },
        [](const auto& records) { return exchange::exportDraws(records); });
  }
  checkRoundTrip(
      exchange::importPicks({}, table), [](const exchange::CsvTable& t) { return exchange::importPicks({}, t); },
      [](const auto& records) { return exchange::exportPicks(records); });
  return 0;
}
