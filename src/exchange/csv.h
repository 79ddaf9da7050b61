#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantobel::exchange {

// One row of a CSV file and the line of the file it starts on.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// Where a file stops being CSV, and why.
struct CsvFault {
  int line = 0;
  std::string reason;
};

// The rows of a CSV file up to its first fault, if it has one.
struct CsvTable {
  std::vector<CsvRow> rows;
  std::optional<CsvFault> fault;
};

// Reads CSV as RFC 4180 writes it: fields in double quotes may hold commas,
// line ends and doubled quotes; lines end in CRLF or LF; a UTF-8 byte-order
// mark at the start is dropped, and so are blank lines and rows of empty
// fields. Blanks around an unquoted field are dropped.
CsvTable readCsv(std::string_view bytes);

// Appends one field as CSV, in quotes only when it needs them.
void appendCsvField(std::string& out, std::string_view field);

// Appends a whole row and its CRLF.
void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

}  // namespace vantobel::exchange
