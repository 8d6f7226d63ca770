/*
 * Accumulates one table's rows as COPY text in data_ and writes them out as a single block. Each
 * field writer first calls beginField, which adds the tab separator and counts the field against
 * the column list; endRow checks that count, ends the line and resets it; writeTo refuses to run
 * mid-row, then emits the header, the data and the end marker.
 */
#include "CopyTable.h"

#include <charconv>
#include <stdexcept>

namespace koru::gerador {

namespace {

// Zero-pads a non-negative value to width digits: 7 with width 2 gives "07", and a value already
// wider is written in full.
void appendPadded(std::string& out, int value, int width) {
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    for (auto n = result.ptr - digits; n < width; ++n) out += '0';
    out.append(digits, result.ptr);
}

}  // namespace

std::string isoDate(const Date& value) {
    std::string out;
    appendPadded(out, value.year, 4);
    out += '-';
    appendPadded(out, value.month, 2);
    out += '-';
    appendPadded(out, value.day, 2);
    return out;
}

CopyTable::CopyTable(std::string table, std::vector<std::string> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

// Throws before anything is written, so data_ never holds a row with more fields than columns;
// only fields after the first get a leading tab.
void CopyTable::beginField() {
    if (fieldsInRow_ == columns_.size())
        throw std::logic_error("too many fields in a row of " + table_);
    if (fieldsInRow_ > 0) data_ += '\t';
    ++fieldsInRow_;
}

CopyTable& CopyTable::text(std::string_view value) {
    beginField();
    // The COPY text format gives backslash, tab, line feed and carriage return a meaning.
    for (const char c : value) {
        switch (c) {
            case '\\':
                data_ += "\\\\";
                break;
            case '\t':
                data_ += "\\t";
                break;
            case '\n':
                data_ += "\\n";
                break;
            case '\r':
                data_ += "\\r";
                break;
            default:
                data_ += c;
        }
    }
    return *this;
}

CopyTable& CopyTable::text(const std::optional<std::string>& value) {
    return value ? text(std::string_view(*value)) : null();
}

CopyTable& CopyTable::null() {
    beginField();
    data_ += "\\N";
    return *this;
}

CopyTable& CopyTable::number(std::int64_t value) {
    beginField();
    char digits[24];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    data_.append(digits, result.ptr);
    return *this;
}

CopyTable& CopyTable::number(const std::optional<std::int64_t>& value) {
    return value ? number(*value) : null();
}

CopyTable& CopyTable::date(const Date& value) {
    beginField();
    data_ += isoDate(value);
    return *this;
}

CopyTable& CopyTable::date(const std::optional<Date>& value) {
    return value ? date(*value) : null();
}

CopyTable& CopyTable::boolean(bool value) {
    beginField();
    // t and f are the COPY text forms of a boolean.
    data_ += value ? 't' : 'f';
    return *this;
}

void CopyTable::endRow() {
    if (fieldsInRow_ != columns_.size())
        throw std::logic_error("a row of " + table_ + " has " + std::to_string(fieldsInRow_) +
                               " fields for " + std::to_string(columns_.size()) + " columns");
    data_ += '\n';
    fieldsInRow_ = 0;
    ++rows_;
}

void CopyTable::writeTo(std::FILE* out) const {
    if (fieldsInRow_ != 0) throw std::logic_error("unfinished row in " + table_);
    std::string head = "COPY " + table_ + " (";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) head += ", ";
        head += columns_[i];
    }
    head += ") FROM stdin;\n";
    std::fputs(head.c_str(), out);
    std::fwrite(data_.data(), 1, data_.size(), out);
    // A backslash-period line ends the COPY data; the blank line separates it from the next block.
    std::fputs("\\.\n\n", out);
}

}  // namespace koru::gerador
