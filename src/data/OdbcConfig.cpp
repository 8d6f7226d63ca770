/*
 * Finds the unixODBC configuration files from environment variables with fixed fallbacks, and
 * reads one section of an ini file into a map. Keys are stored in lower case.
 */
#include "OdbcConfig.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace koru::data {

OdbcFiles odbcFiles() {
    const QString userFile = qEnvironmentVariable("ODBCINI");
    const QString systemDir = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    const QString driversName = qEnvironmentVariable("ODBCINSTINI", QStringLiteral("odbcinst.ini"));
    // With ODBCSYSINI=/opt/odbc and ODBCINSTINI unset, drivers come from /opt/odbc/odbcinst.ini;
    // an absolute ODBCINSTINI is used as it stands.
    return {userFile.isEmpty() ? QDir::homePath() + QStringLiteral("/.odbc.ini") : userFile,
            systemDir + QStringLiteral("/odbc.ini"),
            QDir::isAbsolutePath(driversName) ? driversName : systemDir + '/' + driversName};
}

std::optional<IniSection> readIniSection(const QString& path, const QString& section) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&file);
    std::optional<IniSection> found;
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            // Created at the first matching header, so a section with no entries gives an empty
            // map rather than none; a repeated header adds to the same map, later keys replacing
            // earlier ones.
            if (inSection && !found) found = IniSection();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // The value is everything after the first '=', so "a=b=c" gives key "a" and value "b=c".
        if (!inSection || equals < 0) continue;
        found->insert(line.left(equals).trimmed().toLower(), line.mid(equals + 1).trimmed());
    }
    return found;
}

}  // namespace koru::data
