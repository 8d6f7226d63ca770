#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace koru::data {

// The files unixODBC reads data sources and drivers from, as it finds them: the user's
// (ODBCINI, else ~/.odbc.ini), then the system's (ODBCSYSINI/odbc.ini, else /etc/odbc.ini);
// drivers from the system's odbcinst.ini (ODBCSYSINI/ODBCINSTINI, else /etc/odbcinst.ini).
struct OdbcFiles {
    QString userDataSources;
    QString systemDataSources;
    QString drivers;
};
OdbcFiles odbcFiles();

// The entries of one [section] of an ini file, keys in lower case; none when the file cannot
// be read or has no such section (names compared without regard to case, as unixODBC does).
using IniSection = QMap<QString, QString>;
std::optional<IniSection> readIniSection(const QString& path, const QString& section);

}  // namespace koru::data
