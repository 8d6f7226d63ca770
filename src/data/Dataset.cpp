#include "Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

#include "Connection.h"
#include "DatabaseError.h"
#include "SqlText.h"

namespace koru::data {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString parameterText(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("NULL");
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return value.toString();
        default:
            return quoted(value.toString());
    }
}

}  // namespace

Dataset::Dataset(Connection& connection, QObject* parent) : QObject(parent), connection_(connection) {}

void Dataset::setCommandText(const QString& text) { commandText_ = text; }

void Dataset::setParameter(const QString& name, const QVariant& value) {
    for (auto& [key, stored] : parameters_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    }
    parameters_.emplace_back(name, value);
}

// Writes the parameters' values in place of their ":name" markers. Markers inside string
// literals, quoted names and comments are left alone, and so are "::" casts.
QString Dataset::expandedCommandText() const {
    if (parameters_.empty()) return commandText_;
    const QString& in = commandText_;
    QString out;
    out.reserve(in.size() + 32);
    const qsizetype n = in.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = in[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = in.indexOf(c, i + 1);
            j = (j < 0) ? n : j + 1;
            out += in.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && in[i + 1] == QLatin1Char('-')) {
            qsizetype j = i;
            while (j < n && in[j] != QLatin1Char('\r') && in[j] != QLatin1Char('\n')) ++j;
            out += in.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && in[i + 1] == QLatin1Char('*')) {
            qsizetype j = in.indexOf(QStringLiteral("*/"), i + 2);
            j = (j < 0) ? n : j + 2;
            out += in.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && in[i + 1] == QLatin1Char(':')) {
            out += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(in[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(in[j])) ++j;
            const QString name = in.mid(i + 1, j - i - 1);
            bool found = false;
            for (const auto& [key, value] : parameters_) {
                if (key.compare(name, Qt::CaseInsensitive) == 0) {
                    out += parameterText(value);
                    found = true;
                    break;
                }
            }
            if (!found) throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void Dataset::open() {
    if (open_) return;
    connection_.open();
    QSqlQuery query(connection_.database());
    query.setForwardOnly(true);
    if (!query.exec(expandedCommandText())) {
        const QSqlError error = query.lastError();
        const QString text = error.databaseText().trimmed();
        throw DatabaseError(text.isEmpty() ? error.text() : text);
    }
    const QSqlRecord record = query.record();
    QStringList names;
    for (int f = 0; f < record.count(); ++f) names << record.fieldName(f).toLower();
    std::vector<std::vector<QVariant>> rows;
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(record.count()));
        for (int f = 0; f < record.count(); ++f) row.push_back(query.value(f));
        rows.push_back(std::move(row));
    }
    if (query.lastError().isValid()) throw DatabaseError(query.lastError().text());
    fieldNames_ = names;
    rows_ = std::move(rows);
    open_ = true;
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::close() {
    if (!open_) return;
    open_ = false;
    rows_.clear();
    fieldNames_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    emit afterClose();
}

void Dataset::setCurrent(int row, bool atBof, bool atEof) {
    current_ = row;
    bof_ = atBof;
    eof_ = atEof;
    emit afterScroll();
}

void Dataset::first() {
    if (!open_) return;
    setCurrent(rows_.empty() ? -1 : 0, true, rows_.empty());
}

void Dataset::last() {
    if (!open_) return;
    setCurrent(rowCount() - 1, rows_.empty(), true);
}

void Dataset::next() {
    if (!open_ || eof_) return;
    if (current_ + 1 < rowCount()) {
        setCurrent(current_ + 1, false, false);
    } else {
        eof_ = true;
    }
}

void Dataset::prior() {
    if (!open_ || bof_) return;
    if (current_ > 0) {
        setCurrent(current_ - 1, false, false);
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int row) {
    if (!open_ || rows_.empty()) return;
    row = std::clamp(row, 0, rowCount() - 1);
    if (row == current_) return;
    setCurrent(row, false, false);
}

int Dataset::fieldIndex(const QString& name) const {
    for (int i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Dataset::requireField(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DatabaseError(open_ ? QStringLiteral("Field '%1' not found").arg(name)
                                  : QStringLiteral("Cannot perform this operation on a closed "
                                                   "dataset"));
    }
    return index;
}

QVariant Dataset::value(const QString& name) const { return value(current_, name); }

QVariant Dataset::value(int row, const QString& name) const {
    const int index = requireField(name);
    if (row < 0 || row >= rowCount()) return {};
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(index)];
}

QString Dataset::text(const QString& name) const { return displayText(value(name)); }

QString displayText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
        case QMetaType::QDateTime:
            return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
                return QString::number(static_cast<qlonglong>(d));
            return QString::number(d, 'g', 15);
        }
        default:
            return value.toString();
    }
}

}  // namespace koru::data
