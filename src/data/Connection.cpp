#include "Connection.h"

#include <QSqlError>
#include <QSqlQuery>

#include "DatabaseError.h"

namespace koru::data {

namespace {

// Session settings of every connection the program opens: it only reads, and a literal it
// composes must stay a literal whatever the server's default for backslashes is.
const char* const sessionSettings[] = {
    "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY",
    "SET standard_conforming_strings TO on",
};

QString driverMessage(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty()) return driver;
    return text;
}

}  // namespace

Connection::Connection(QString connectionName, QString dataSource, QString userName)
    : connectionName_(std::move(connectionName)),
      dataSource_(std::move(dataSource)),
      userName_(std::move(userName)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
    db.setDatabaseName(dataSource_);
    db.setUserName(userName_);
}

Connection::~Connection() {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(connectionName_, false); }

bool Connection::isOpen() const { return database().isOpen(); }

void Connection::open() {
    QSqlDatabase db = database();
    if (db.isOpen()) return;
    if (!db.isValid())
        throw DatabaseError(QStringLiteral("The ODBC database driver (QODBC) is not available"));
    if (!db.open()) throw DatabaseError(driverMessage(db.lastError()));
    for (const char* setting : sessionSettings) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(setting))) {
            const QString message = driverMessage(query.lastError());
            db.close();
            throw DatabaseError(message);
        }
    }
}

void Connection::close() {
    QSqlDatabase db = database();
    if (db.isOpen()) db.close();
}

}  // namespace koru::data
