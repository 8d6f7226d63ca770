#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "Connection.h"

namespace koru::data {

// A client-side static dataset: the whole result is fetched when it opens and kept in
// memory. Fields are found by name without regard to case. The current row is shared by
// everything that shows or moves the dataset (list views, report pipelines).
//
// A forward-only dataset instead reads its rows through a server cursor, a block at a time
// as it moves, and keeps only the block it stands in: memory does not grow with the rows.
// It moves only forward (first() only before it has left its first block), and its row
// count is known only once the last row has been read.
//
// A dataset read in blocks also reads through a server cursor, but keeps every row it has
// read: it moves back and forth as a static dataset does, yet opening reads only a small first
// block, and a move to a row not read yet reads blocks up to it. Its row count is known once
// the last row is read, or when countRows() asks the server. What a report's preview uses, so
// that page 1 shows while most rows are still on the server.
class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Connection& connection, QObject* parent = nullptr);
    ~Dataset() override;

    void setCommandText(const QString& text);
    const QString& commandText() const { return commandText_; }

    // Named parameter of the command text, written ":name" in it. Integers enter the
    // statement as decimal text, anything else as a quoted string literal.
    void setParameter(const QString& name, const QVariant& value);

    // A static dataset opened again and again with other parameter values (one per row of a
    // report) has its statement prepared once by the session and run with the values bound,
    // instead of composed with them and parsed and planned anew each time. Its text must then
    // hold no comment (the driver reads prepared text differently).
    void setPrepared(bool prepared) { prepared_ = prepared; }
    // Takes effect at the next open().
    void setForwardOnly(bool forwardOnly) { forwardOnly_ = forwardOnly; }
    bool isForwardOnly() const { return forwardOnly_; }
    // Takes effect at the next open(); a forward-only dataset reads forward only whatever
    // this says.
    void setReadInBlocks(bool inBlocks) { readInBlocks_ = inBlocks; }
    bool readsInBlocks() const { return readInBlocks_ && !forwardOnly_; }
    // Rows of the first block a dataset read in blocks reads when it opens, and of every
    // further fetch of either cursor-reading kind.
    void setBlockRows(int first, int further);
    // The command gives its rows in the order of this field alone (its ORDER BY names it and
    // nothing else); empty when it does not say. A dataset read in blocks then takes its first
    // block from a statement of its own, which the server may run in parallel and stop at the
    // block's last row, instead of from the cursor, which must sort every row first. Takes
    // effect at the next open().
    void setOrderedBy(const QString& field) { orderedBy_ = field; }
    // Rows read from the server so far (every row of a static dataset).
    int rowsFetched() const { return blockStart_ + rowsHeld(); }
    // Asks the server how many rows the command selects, unless that is known (a dataset read
    // in blocks; others know their count or learn it only at the end). Throws DatabaseError.
    void countRows();
    // Reads no further: the server cursor is closed, and the rows read stay, the only rows
    // the dataset now has. What stopping a report's pagination does.
    void stopReading();

    // Opens the connection first if it is closed, runs the command and fetches every row.
    // Opening an open dataset changes nothing. Throws DatabaseError; the dataset stays closed.
    void open();
    void close();
    bool isOpen() const { return open_; }

    // -1 for a forward-only dataset that has rows still to read.
    int rowCount() const;
    bool isEmpty() const { return rows_.empty() && blockStart_ == 0; }
    // Index of the current row, -1 when closed or empty.
    int currentRow() const { return current_; }
    void first();
    void next();
    void prior();
    void last();
    // Makes row `row` current (clamped to the rows there are) and notifies afterScroll.
    void moveTo(int row);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    QStringList fieldNames() const { return fieldNames_; }
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Value of a field of the current row; a null QVariant for SQL NULL or with no current
    // row. Throws DatabaseError when the field does not exist.
    QVariant value(const QString& name) const;
    // A row of a dataset read in blocks that has not been read yet is reached by moving to
    // it (std::logic_error otherwise).
    QVariant value(int row, const QString& name) const;
    // The field's value as the data layer shows it: dates in the system's short date
    // format, numbers without decimals when they are whole, null as the empty text.
    QString text(const QString& name) const;

signals:
    // open() emits afterOpen and then afterScroll for the row it stands on (none when empty).
    void afterOpen();
    void afterClose();
    void afterScroll();

private:
    int fieldIndex(const QString& name) const;
    int requireField(const QString& name) const;
    void setCurrent(int row, bool atBof, bool atEof);
    QString expandedCommandText() const;
    // The command as a subquery takes it: no blanks around it, no closing semicolons.
    QString commandAsSubquery() const;
    int rowsHeld() const { return static_cast<int>(rows_.size()); }
    bool holds(int row) const { return row >= blockStart_ && row < blockStart_ + rowsHeld(); }
    void requireHeld(int row, const char* move) const;
    // Stands on the first row held and tells so.
    void announceOpen();
    void openCursor();
    // Reads the cursor's next block, in place of the one held (forward-only) or after the rows
    // held (read in blocks); false when it had no rows.
    bool fetchBlock();
    void readFirstRowsAhead(const QString& text);
    void matchRowsReadAhead(const std::vector<std::vector<QVariant>>& block, int ahead) const;
    // Reads blocks until row `row` is held, as far as the cursor goes; true when it is held.
    bool reach(int row);
    void closeCursor();

    Connection& connection_;
    QString commandText_;
    std::vector<std::pair<QString, QVariant>> parameters_;
    QStringList fieldNames_;                   // lower case
    std::vector<std::vector<QVariant>> rows_;  // every row, or a forward-only dataset's block
    bool forwardOnly_ = false;
    bool readInBlocks_ = false;
    bool prepared_ = false;
    int firstBlockRows_ = 200;
    int blockRows_ = 2000;
    int total_ = -1;                  // the rows of a dataset read in blocks, once known
    std::optional<int> transaction_;  // the connection's reading transaction a cursor holds
    QString cursorName_;              // the open server cursor of a forward-only dataset, if any
    int blockStart_ = 0;              // index of rows_' first row
    QString orderedBy_;
    // Rows at the start of rows_ read ahead of the cursor, which its first fetch must repeat.
    int readAhead_ = 0;
    // A forward-only dataset's next block, asked for as soon as the one before came.
    std::shared_ptr<Connection::Pending> nextBlock_;
    bool open_ = false;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
};

// Text of a value as the data layer shows it (see Dataset::text).
QString displayText(const QVariant& value);

}  // namespace koru::data
