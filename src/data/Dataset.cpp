#include "Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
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

void Dataset::setBlockRows(int first, int further) {
    firstBlockRows_ = std::max(1, first);
    blockRows_ = std::max(1, further);
}

void Dataset::open() {
    if (open_) return;
    if (forwardOnly_ || readInBlocks_) {
        openCursor();
        return;
    }
    Connection::Rows result = prepared_ ? connection_.executePrepared(commandText_, parameters_)
                                        : connection_.execute(expandedCommandText());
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

QString Dataset::commandAsSubquery() const {
    QString text = expandedCommandText().trimmed();
    while (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return text;
}

// The command runs behind a cursor in a reading transaction that the connection holds for it,
// so that the connection stays free for other statements (the registration sheet's per-servant
// lists) between blocks, and the server computes the rows only as far as the fetches go: the
// first rows come at once, and the rest are computed while the report lays out the rows it
// has. (A cursor held past its transaction would do for the first, but the server computes all
// of a held cursor's rows when it is declared, before the first is read.)
void Dataset::openCursor() {
    static int cursors = 0;
    const QString text = commandAsSubquery();
    const QString name = QStringLiteral("koru_leitura_%1").arg(++cursors);
    const bool inBlocks = readsInBlocks();
    const int session = connection_.holdTransaction();
    try {
        connection_.execute(
            QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITHOUT HOLD FOR\n%2").arg(name, text),
            Connection::Rerun::Never);
    } catch (...) {
        connection_.releaseTransaction(session);
        throw;
    }
    cursorName_ = name;
    transaction_ = session;
    blockStart_ = 0;
    rows_.clear();
    readAhead_ = 0;
    total_ = -1;
    try {
        if (inBlocks && !orderedBy_.isEmpty())
            readFirstRowsAhead(text);
        else
            fetchBlock();
    } catch (...) {
        closeCursor();
        throw;
    }
    announceOpen();
}

// The first block from a statement of its own, in the reading transaction: the cursor's
// rows are sorted before the first comes (the whole selection, joined, on one processor),
// while this statement may be run in parallel and sorts for its few rows only. The
// transaction reads one snapshot throughout, so the cursor sorts the same rows. Only the
// order among rows of equal sort field is the server's choice, and it may differ between the
// two statements: the rows of the block's last value, which may go on past the block, are left
// to the cursor, and the cursor's first fetch must give the same rows as those kept, value by
// value, before any of its own is taken.
void Dataset::readFirstRowsAhead(const QString& text) {
    Connection::Rows first = connection_.execute(
        QStringLiteral("SELECT * FROM (\n%1\n) AS primeiras LIMIT %2").arg(text).arg(firstBlockRows_),
        Connection::Rerun::Never);
    fieldNames_ = std::move(first.fieldNames);
    const int got = static_cast<int>(first.rows.size());
    if (got < firstBlockRows_) {  // the whole selection
        rows_ = std::move(first.rows);
        closeCursor();
        total_ = rowsHeld();
        return;
    }
    const int key = fieldIndex(orderedBy_);
    std::size_t kept = 0;
    if (key >= 0) {
        const auto column = static_cast<std::size_t>(key);
        const QVariant last = first.rows.back()[column];
        kept = first.rows.size();
        while (kept > 0 && first.rows[kept - 1][column] == last) --kept;
    }
    if (kept == 0) {  // nothing to go by: the cursor gives the first block
        fetchBlock();
        return;
    }
    first.rows.resize(kept);
    rows_ = std::move(first.rows);
    readAhead_ = static_cast<int>(kept);
}

// The cursor's first rows against those read ahead: the same values of the sort field in the
// same order, and for each value the same rows, whatever their order among themselves.
void Dataset::matchRowsReadAhead(const std::vector<std::vector<QVariant>>& block,
                                 int aheadRows) const {
    const auto changed = [] {
        return DatabaseError(
            QStringLiteral("As linhas selecionadas mudaram enquanto eram lidas. Feche a "
                           "visualização e mande imprimir de novo."),
            QStringLiteral("As primeiras linhas da consulta não conferem com as do cursor."));
    };
    if (static_cast<int>(block.size()) < aheadRows) throw changed();
    const auto key = static_cast<std::size_t>(fieldIndex(orderedBy_));
    std::size_t from = 0;
    const auto ahead = static_cast<std::size_t>(aheadRows);
    while (from < ahead) {
        const QVariant& value = rows_[from][key];
        std::size_t to = from;
        while (to < ahead && rows_[to][key] == value) ++to;
        std::vector<bool> matched(to - from, false);
        for (std::size_t i = from; i < to; ++i) {
            if (block[i][key] != value) throw changed();
            std::size_t j = from;
            while (j < to && (matched[j - from] || block[i] != rows_[j])) ++j;
            if (j == to) throw changed();
            matched[j - from] = true;
        }
        from = to;
    }
}

// The count runs the command once more, but only as far as it needs: the columns that no
// count looks at (the per-servant subqueries) are not computed.
void Dataset::countRows() {
    if (!open_ || !readsInBlocks() || total_ >= 0) return;
    const QString text = commandAsSubquery();
    const Connection::Rows counted = connection_.execute(
        QStringLiteral("SELECT count(*) FROM (\n%1\n) AS selecionadas").arg(text),
        Connection::Rerun::Never);
    if (counted.rows.size() != 1 || counted.rows.front().size() != 1)
        throw unexpectedAnswer(
            QStringLiteral("A contagem das linhas selecionadas não veio "
                           "como uma linha de uma coluna."));
    total_ = counted.rows.front().front().toInt();
}

bool Dataset::fetchBlock() {
    if (cursorName_.isEmpty()) return false;
    const bool keep = readsInBlocks();
    const int skipped = std::exchange(readAhead_, 0);
    const int wanted = (keep && rows_.empty() ? firstBlockRows_ : blockRows_) + skipped;
    const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM %2");
    // The cursor lives in its session: on a session made again it is gone.
    Connection::Rows block =
        nextBlock_ ? connection_.receive(std::exchange(nextBlock_, nullptr))
                   : connection_.execute(fetch.arg(wanted).arg(cursorName_),
                                         Connection::Rerun::Never);
    const int got = static_cast<int>(block.rows.size());
    // Read forward only, the next block is asked for now, and the server and the session's
    // thread read it while the report lays out this one.
    if (!keep && got == wanted)
        nextBlock_ = connection_.send(fetch.arg(blockRows_).arg(cursorName_));
    fieldNames_ = std::move(block.fieldNames);
    if (skipped > 0) matchRowsReadAhead(block.rows, skipped);
    if (keep) {
        rows_.insert(rows_.end(), std::make_move_iterator(block.rows.begin() + skipped),
                     std::make_move_iterator(block.rows.end()));
    } else {
        blockStart_ += rowsHeld();
        rows_ = std::move(block.rows);
    }
    if (got < wanted) {
        closeCursor();
        if (keep) total_ = rowsHeld();
    }
    return got > skipped;
}

bool Dataset::reach(int row) {
    while (!holds(row) && row >= blockStart_ + rowsHeld() && fetchBlock()) {
    }
    return holds(row);
}

void Dataset::stopReading() {
    closeCursor();
    if (open_ && readsInBlocks()) total_ = rowsHeld();
}

// A cursor left open when the connection has gone is dropped by the server with the
// session, so a failure to close it is no failure of the report.
void Dataset::closeCursor() {
    if (cursorName_.isEmpty()) return;
    const QString name = std::exchange(cursorName_, QString());
    const std::optional<int> transaction = std::exchange(transaction_, std::nullopt);
    if (!connection_.isOpen()) {
        nextBlock_.reset();
        return;
    }
    // A block asked for ahead and no longer wanted: what it read, or its failure, goes.
    if (nextBlock_) {
        try {
            connection_.receive(std::exchange(nextBlock_, nullptr));
        } catch (const DatabaseError&) {
        }
    }
    try {
        connection_.execute(QStringLiteral("CLOSE %1").arg(name), Connection::Rerun::Never);
    } catch (const DatabaseError& error) {
        qWarning("Dataset: the cursor %s stays open until the session ends: %s", qPrintable(name),
                 qPrintable(error.detail()));
    }
    // Ended even when the cursor could not be closed: a fetch that failed has left the
    // transaction refusing every further statement of the session until it ends.
    if (!transaction) return;
    try {
        connection_.releaseTransaction(*transaction);
    } catch (const DatabaseError& error) {
        qWarning("Dataset: the reading transaction of the cursor %s could not be ended: %s",
                 qPrintable(name), qPrintable(error.detail()));
    }
}

int Dataset::rowCount() const {
    if (open_ && readsInBlocks()) return total_;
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
    readAhead_ = 0;
    total_ = -1;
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
    reach(std::numeric_limits<int>::max());
    setCurrent(rowCount() - 1, rows_.empty(), true);
}

void Dataset::next() {
    if (!open_ || eof_) return;
    if (reach(current_ + 1)) {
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
    reach(row);
    row = std::clamp(row, 0, rowsFetched() - 1);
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
    if (readsInBlocks() && !cursorName_.isEmpty() && row >= rowsHeld())
        throw std::logic_error("a row not read yet is read by moving to it");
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
