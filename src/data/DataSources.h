#pragma once

#include <QString>

namespace koru::data {

// An ODBC data source the program opens, by name, with the database user it connects as.
struct DataSourceUse {
    QString name;
    QString userName;
};

// The query connection (every statement of the program) and the second connection, which
// start-up requires and nothing queries.
inline DataSourceUse queryDataSource() {
    return {QStringLiteral("PostgreSQL35W-consulta"), QStringLiteral("koruconsulta")};
}
inline DataSourceUse secondDataSource() {
    return {QStringLiteral("PostgreSQL35W"), QStringLiteral("postgres")};
}

}  // namespace koru::data
