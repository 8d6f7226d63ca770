#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "DataSources.h"

namespace koru::data {

// The tables the reports' statements and the shared lookups read.
const QStringList& reportTables();

// One finding of the data-source check, in Portuguese.
struct CheckLine {
    enum class Outcome { Ok, Failed, NotChecked };
    Outcome outcome;
    QString text;
};

// The findings for one data source, in the order the program depends on them.
struct DataSourceCheck {
    DataSourceUse source;
    std::vector<CheckLine> lines;
    bool passed() const;
};

// Checks a data source the way the program opens it: where unixODBC finds it, its driver,
// whether the server answers (and how fast), the login, the read-only session and, when
// `readsTables`, whether the report tables are there and readable by its user. A check that
// cannot run because an earlier one failed is reported as not checked.
DataSourceCheck checkDataSource(const DataSourceUse& source, bool readsTables);

// Both data sources of the program, the query source first.
std::vector<DataSourceCheck> checkProgramDataSources();

// The report for IT: when and where it was made, a heading per data source, one line per
// finding, and the verdict.
QString checkReport(const std::vector<DataSourceCheck>& checks);

}  // namespace koru::data
