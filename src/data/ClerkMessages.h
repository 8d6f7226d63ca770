#pragma once

#include <QString>
#include <QStringList>

#include "DatabaseError.h"

namespace koru::data {

// What the program was doing when the driver failed: the same driver text means different
// things to the clerk while connecting and while a report reads its rows.
enum class DatabaseStep { Connecting, Running };

// The driver's failure told in the clerk's words, the driver's text kept as the detail.
// `seconds` is how long the step waited (a connection that timed out), or the statement
// limit (a statement the server cancelled).
DatabaseError explainDatabaseFailure(const QString& driverText, DatabaseStep step,
                                     const QString& dataSource, int seconds = 0);

// The session with the server went away and could not be made again.
DatabaseError connectionLost(const QString& driverText);

// The server took more than `seconds` to answer: the program stopped waiting.
DatabaseError serverStalled(const QString& waitedFor, int seconds);

// A report asked its rows for a column the statement did not return (`columns` are those it
// did return).
DatabaseError missingField(const QString& name, const QStringList& columns);

// A report asked for a column of rows that were not read (the statement never ran).
DatabaseError closedDataset(const QString& name);

// A statement names a parameter (":name") that was given no value.
DatabaseError missingParameter(const QString& name);

// The server answered a statement of the program's own in a form the program does not expect;
// `detail` says what came back.
DatabaseError unexpectedAnswer(const QString& detail);

// A row's id, read from a list the clerk chooses from, is not a whole number that fits.
DatabaseError unreadableId(const QString& value);

}  // namespace koru::data
