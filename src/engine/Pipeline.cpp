/*
 * Implements the in-memory pipeline and the text a data box prints for a value. Keys are lowered
 * once when rows are set, so value() only lowers the field asked for; the cursor starts before the
 * first row, and every successful move runs afterScroll.
 */
#include "engine/Pipeline.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace koru::engine {

namespace {
// Keys differing only in case collapse to one; insert replaces, so the one last in the map's order
// wins.
QVariantMap withLowerCaseKeys(const QVariantMap& row) {
    QVariantMap lowered;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    return lowered;
}
}  // namespace

VectorPipeline::VectorPipeline(std::vector<QVariantMap> rows) { setRows(std::move(rows)); }

void VectorPipeline::setRows(std::vector<QVariantMap> rows) {
    rows_.clear();
    rows_.reserve(rows.size());
    for (const auto& row : rows) rows_.push_back(withLowerCaseKeys(row));
    // Back before the first row: eof() stays true until first().
    current_ = -1;
}

void VectorPipeline::first() {
    // Sets 0 even with no rows; eof() is then true because 0 is not below the row count.
    current_ = 0;
    if (afterScroll) afterScroll();
}

void VectorPipeline::next() {
    // At the end next() neither moves nor calls afterScroll.
    if (eof()) return;
    ++current_;
    if (afterScroll) afterScroll();
}

bool VectorPipeline::seek(int row) {
    // An out-of-range row leaves the cursor where it was and skips afterScroll.
    if (row < 0 || row >= rowCount()) return false;
    current_ = row;
    if (afterScroll) afterScroll();
    return true;
}

bool VectorPipeline::eof() const {
    return current_ < 0 || current_ >= static_cast<int>(rows_.size());
}

QVariant VectorPipeline::value(const QString& field) const {
    // With no current row the result is an invalid QVariant, which dataText prints as nothing.
    if (eof()) return {};
    return rows_[static_cast<std::size_t>(current_)].value(field.toLower());
}

QString dataText(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return QLocale().toString(value.toDate(), QLocale::ShortFormat);
        case QMetaType::QDateTime:
            return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            // Example: 42.0 prints "42", 0.1 prints "0.1" with up to 15 significant digits, and
            // 1e15 fails the bound and prints as "1e+15".
            if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 1e15)
                return QString::number(static_cast<qint64>(number));
            return QString::number(number, 'g', 15);
        }
        default:
            return value.toString();
    }
}

}  // namespace koru::engine
