#include "Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "ClerkMessages.h"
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

Dataset::Dataset(Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

Dataset::~Dataset() { closeCursor(); }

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
            if (!found) throw missingParameter(name);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {
constexpr int rowsPerBlock = 2000;
}  // namespace

void Dataset::open() {
    if (open_) return;
    if (forwardOnly_) {
        openCursor();
        return;
    }
    Connection::Rows result = connection_.execute(expandedCommandText());
    QStringList names = std::move(result.fieldNames);
    std::vector<std::vector<QVariant>> rows = std::move(result.rows);
    fieldNames_ = names;
    rows_ = std::move(rows);
    announceOpen();
}

void Dataset::announceOpen() {
    open_ = true;
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit afterOpen();
    emit afterScroll();
}

// The command runs behind a cursor held past its statement, so that the connection stays
// free for other statements (the registration sheet's per-servant lists) between blocks.
void Dataset::openCursor() {
    static int cursors = 0;
    QString text = expandedCommandText().trimmed();
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    const QString name = QStringLiteral("koru_leitura_%1").arg(++cursors);
    connection_.execute(
        QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR\n%2").arg(name, text));
    cursorName_ = name;
    blockStart_ = 0;
    rows_.clear();
    try {
        fetchBlock();
    } catch (...) {
        closeCursor();
        throw;
    }
    announceOpen();
}

bool Dataset::fetchBlock() {
    if (cursorName_.isEmpty()) return false;
    // The cursor lives in its session: on a session made again it is gone.
    Connection::Rows block = connection_.execute(
        QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rowsPerBlock).arg(cursorName_),
        Connection::Rerun::Never);
    blockStart_ += rowsHeld();
    fieldNames_ = std::move(block.fieldNames);
    rows_ = std::move(block.rows);
    if (rowsHeld() < rowsPerBlock) closeCursor();
    return !rows_.empty();
}

// A cursor left open when the connection has gone is dropped by the server with the
// session, so a failure to close it is no failure of the report.
void Dataset::closeCursor() {
    if (cursorName_.isEmpty()) return;
    const QString name = std::exchange(cursorName_, QString());
    if (!connection_.isOpen()) return;
    try {
        connection_.execute(QStringLiteral("CLOSE %1").arg(name), Connection::Rerun::Never);
    } catch (const DatabaseError& error) {
        qWarning("Dataset: the cursor %s stays open until the session ends: %s", qPrintable(name),
                 qPrintable(error.detail()));
    }
}

int Dataset::rowCount() const {
    if (!cursorName_.isEmpty()) return -1;
    return blockStart_ + rowsHeld();
}

void Dataset::requireHeld(int row, const char* move) const {
    if (forwardOnly_ && !holds(row))
        throw std::logic_error(std::string("a forward-only dataset cannot ") + move);
}

void Dataset::close() {
    if (!open_) return;
    open_ = false;
    closeCursor();
    blockStart_ = 0;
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
    if (!isEmpty()) requireHeld(0, "go back to its first row");
    setCurrent(isEmpty() ? -1 : 0, true, isEmpty());
}

void Dataset::last() {
    if (!open_) return;
    if (forwardOnly_) throw std::logic_error("a forward-only dataset cannot go to its last row");
    setCurrent(rowCount() - 1, rows_.empty(), true);
}

void Dataset::next() {
    if (!open_ || eof_) return;
    if (holds(current_ + 1) || (forwardOnly_ && fetchBlock())) {
        setCurrent(current_ + 1, false, false);
    } else {
        eof_ = true;
    }
}

void Dataset::prior() {
    if (!open_ || bof_) return;
    if (current_ > 0) requireHeld(current_ - 1, "move back");
    if (current_ > 0) {
        setCurrent(current_ - 1, false, false);
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int row) {
    if (!open_ || rows_.empty()) return;
    requireHeld(row, "move back or skip rows");
    row = std::clamp(row, 0, blockStart_ + rowsHeld() - 1);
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
        throw open_ ? missingField(name, fieldNames_) : closedDataset(name);
    }
    return index;
}

QVariant Dataset::value(const QString& name) const { return value(current_, name); }

QVariant Dataset::value(int row, const QString& name) const {
    const int index = requireField(name);
    if (!holds(row)) return {};
    return rows_[static_cast<size_t>(row - blockStart_)][static_cast<size_t>(index)];
}

QString Dataset::text(const QString& name) const { return displayText(value(name)); }

QString displayText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return QLocale().toString(value.toDate(), QLocale::ShortFormat);
        case QMetaType::QDateTime:
            return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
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
