/*
 * Splits CSV text into records, with a cursor that carries the position and line number through
 * the helpers. ParseCsv skips blank lines, then reads field after field, choosing the quoted or
 * plain reader by the field's first byte, until a field is not followed by a comma. A record with
 * a badly closed quote becomes an entry in the document's errors, and reading resumes one line
 * below its start, so that a stray quote does not swallow the lines after it.
 */
#include "engine/localization/CsvParser.h"

namespace Aeon {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The reading position: `pos` into the text and the current line number.
struct Cursor {
    size_t pos = 0;
    int line = 1;
};

// The end of the text counts as a line end, which lets loops stop on this one test without reading
// past the text.
bool AtLineEnd(std::string_view text, size_t pos) {
    return pos >= text.size() || text[pos] == '\n' || text[pos] == '\r';
}

// Steps over one line end (CRLF, LF or a lone CR) if the cursor is on one.
void SkipLineEnd(std::string_view text, Cursor& cursor) {
    if (cursor.pos >= text.size()) {
        return;
    }
    if (text[cursor.pos] == '\r') {
        ++cursor.pos;
        if (cursor.pos < text.size() && text[cursor.pos] == '\n') {
            ++cursor.pos;
        }
        ++cursor.line;
    } else if (text[cursor.pos] == '\n') {
        ++cursor.pos;
        ++cursor.line;
    }
}

// The position just after the first line end at or after `pos`, ignoring quotes.
size_t NextLineStart(std::string_view text, size_t pos) {
    while (!AtLineEnd(text, pos)) {
        ++pos;
    }
    // The line number is a dummy, as only the position is returned. At the end of the text
    // SkipLineEnd does nothing, and the result is text.size().
    Cursor cursor{pos, 0};
    SkipLineEnd(text, cursor);
    return cursor.pos;
}

// Reads a quoted field; the cursor stands on its opening quote. Returns false with an error message when the
// quote is not closed properly.
bool ReadQuotedField(std::string_view text, Cursor& cursor, std::string& field, std::string& error) {
    const int openLine = cursor.line;
    ++cursor.pos;
    while (true) {
        if (cursor.pos >= text.size()) {
            error = "a quoted field opened on line " + std::to_string(openLine) + " is never closed";
            return false;
        }
        const char c = text[cursor.pos];
        if (c == '"') {
            // A doubled quote stands for one quote character: "a""b" reads as a"b.
            if (cursor.pos + 1 < text.size() && text[cursor.pos + 1] == '"') {
                field += '"';
                cursor.pos += 2;
                continue;
            }
            ++cursor.pos;
            break;
        }
        if (c == '\r' || c == '\n') {
            // Whatever the line end was, the field gets a single \n, while SkipLineEnd keeps the
            // line count right.
            field += '\n';
            SkipLineEnd(text, cursor);
            continue;
        }
        field += c;
        ++cursor.pos;
    }
    if (cursor.pos < text.size() && text[cursor.pos] != ',' && !AtLineEnd(text, cursor.pos)) {
        error = "unexpected text after the closing quote of a field (line " + std::to_string(cursor.line) + ")";
        return false;
    }
    return true;
}

// Quotes and spaces inside are kept as they are. The field may be empty, as the middle one of a,,b
// is.
void ReadPlainField(std::string_view text, Cursor& cursor, std::string& field) {
    const size_t start = cursor.pos;
    while (cursor.pos < text.size() && text[cursor.pos] != ',' && !AtLineEnd(text, cursor.pos)) {
        ++cursor.pos;
    }
    field.assign(text.substr(start, cursor.pos - start));
}

} // namespace

CsvDocument ParseCsv(std::string_view text) {
    CsvDocument document;
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        text.remove_prefix(ByteOrderMark.size());
    }

    Cursor cursor;
    while (cursor.pos < text.size()) {
        const Cursor recordStart = cursor;
        // A blank line gives no record at all, rather than one with a single empty field.
        if (AtLineEnd(text, cursor.pos)) {
            SkipLineEnd(text, cursor);
            continue;
        }

        CsvRecord record;
        record.line = recordStart.line;
        std::string error;
        while (true) {
            std::string field;
            // The position is within the text here: the outer loop checks it for the first field,
            // and the comma branch below for the others.
            if (text[cursor.pos] == '"') {
                if (!ReadQuotedField(text, cursor, field, error)) {
                    break;
                }
            } else {
                ReadPlainField(text, cursor, field);
            }
            record.fields.push_back(std::move(field));
            if (cursor.pos < text.size() && text[cursor.pos] == ',') {
                ++cursor.pos;
                // "a," at the end of the text has a second, empty field. Before a line end that
                // field comes from ReadPlainField instead.
                if (cursor.pos >= text.size()) {
                    record.fields.emplace_back();
                    break;
                }
                continue;
            }
            SkipLineEnd(text, cursor);
            break;
        }

        if (!error.empty()) {
            document.errors.push_back({recordStart.line, error});
            // Goes back to the record's start, since the failed field may have run over many
            // lines. Exactly one line end is stepped over, hence the line number plus one, and the
            // fields read so far are dropped.
            cursor.pos = NextLineStart(text, recordStart.pos);
            cursor.line = recordStart.line + 1;
            continue;
        }
        document.records.push_back(std::move(record));
    }
    return document;
}

} // namespace Aeon
