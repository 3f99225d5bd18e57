#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Aeon {

// One row of a sheet, with the line of the file on which it starts (a quoted field may span several lines).
struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;
};

struct CsvError {
    int line = 0;
    std::string message;
};

struct CsvDocument {
    std::vector<CsvRecord> records;
    std::vector<CsvError> errors;
};

// Reads comma-separated text as spreadsheets export it: an optional UTF-8 byte order mark, CRLF or LF line ends,
// fields in double quotes that may hold commas, line breaks and doubled quotes. Line breaks inside a quoted field
// come out as "\n" whatever the file used. Empty lines produce no record.
//
// A broken quote (one that is never closed, or followed by text other than a comma or a line end) drops the row
// it starts and reports it; reading resumes on the next line, so one stray quote costs one row, not the sheet.
CsvDocument ParseCsv(std::string_view text);

} // namespace Aeon
