#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koru::gerador {

// A calendar date; the generator only ever needs days 1 to 28, so every date is valid.
struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;

    friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

// The rows of one table, collected as the text of a PostgreSQL COPY ... FROM stdin block
// (text format: fields separated by tabs, \N for null). Numbers and dates are written by
// hand so that the output never depends on the locale.
class CopyTable {
public:
    CopyTable(std::string table, std::vector<std::string> columns);

    CopyTable& text(std::string_view value);
    CopyTable& text(const std::string& value) { return text(std::string_view(value)); }
    CopyTable& text(const char* value) { return text(std::string_view(value)); }
    CopyTable& text(const std::optional<std::string>& value);
    CopyTable& null();
    CopyTable& number(std::int64_t value);
    CopyTable& number(const std::optional<std::int64_t>& value);
    CopyTable& date(const Date& value);
    CopyTable& date(const std::optional<Date>& value);
    CopyTable& boolean(bool value);
    // Closes the current row; throws std::logic_error when it has not one field per column.
    void endRow();

    std::size_t rowCount() const { return rows_; }
    // Writes the whole COPY statement, its rows and the end marker.
    void writeTo(std::FILE* out) const;

private:
    void beginField();

    std::string table_;
    std::vector<std::string> columns_;
    std::string data_;
    std::size_t fieldsInRow_ = 0;
    std::size_t rows_ = 0;
};

// Formats a date as YYYY-MM-DD.
std::string isoDate(const Date& value);

}  // namespace koru::gerador
