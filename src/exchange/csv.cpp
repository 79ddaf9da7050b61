#include "exchange/csv.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

namespace vantobel::exchange {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// libcsv reports fields and row ends but not where they lie, so the file is
// fed to it a line at a time and this keeps the line each row starts on.
struct RowCollector {
  CsvTable table;
  CsvRow row;
  int startLine = 0;
  bool rowJustEnded = false;
};

void onField(void* data, std::size_t length, void* collector) {
  auto& c = *static_cast<RowCollector*>(collector);
  c.row.fields.emplace_back(static_cast<const char*>(data), length);
  c.rowJustEnded = false;
}

void onRowEnd(int, void* collector) {
  auto& c = *static_cast<RowCollector*>(collector);
  const bool empty =
      std::all_of(c.row.fields.begin(), c.row.fields.end(), [](const std::string& f) { return f.empty(); });
  if (!empty) {
    c.row.line = c.startLine;
    c.table.rows.push_back(std::move(c.row));
  }
  c.row = CsvRow{};
  c.rowJustEnded = true;
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Closes the libcsv parser whatever happens.
class Parser {
 public:
  Parser() { csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI); }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* get() { return &parser_; }

 private:
  csv_parser parser_{};
};

}  // namespace

CsvTable readCsv(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  Parser parser;
  RowCollector collector;
  bool rowOpen = false;
  int line = 0;
  while (!bytes.empty()) {
    ++line;
    const std::size_t end = bytes.find('\n');
    const std::string_view text = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    bytes.remove_prefix(text.size());
    if (!rowOpen) {
      if (isBlankLine(text)) continue;
      collector.startLine = line;
    }
    collector.rowJustEnded = false;
    if (csv_parse(parser.get(), text.data(), text.size(), onField, onRowEnd, &collector) != text.size()) {
      collector.table.fault = CsvFault{line,
                                       "a quote stands inside a field that does not start with one, or "
                                       "a closing quote is followed by more than blanks"};
      return std::move(collector.table);
    }
    rowOpen = !collector.rowJustEnded;
  }
  if (csv_fini(parser.get(), onField, onRowEnd, &collector) != 0) {
    collector.table.fault = CsvFault{collector.startLine, "a quoted field that starts here has no closing quote"};
  }
  return std::move(collector.table);
}

void appendCsvField(std::string& out, std::string_view field) {
  const bool needsQuotes = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                           (!field.empty() && (field.front() == ' ' || field.front() == '\t' || field.back() == ' ' ||
                                               field.back() == '\t')) ||
                           field.starts_with(kByteOrderMark);
  if (!needsQuotes) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    appendCsvField(out, fields[i]);
  }
  out += "\r\n";
}

}  // namespace vantobel::exchange
