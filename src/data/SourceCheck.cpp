/*
 * Checks each data source step by step the way the program reaches it, and writes the findings as
 * a report. checkDataSource() looks for the source's section in the user's or the system's ODBC
 * file, then checks the driver library, the server's TCP port, the login, the read-only session
 * and, optionally, the report tables; each step gives one CheckLine. A failure in the definition,
 * driver, server or login step ends the check, and each later step is recorded as not checked.
 * checkReport() turns the results into text with a mark per line and a count of failures.
 */
#include "SourceCheck.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTcpSocket>
#include <algorithm>
#include <optional>

#include "Connection.h"
#include "DatabaseError.h"
#include "OdbcConfig.h"
#include "messages/ShownValue.h"

namespace koru::data {

namespace {

using Outcome = CheckLine::Outcome;

// Five seconds; the failure text shows it divided by 1000, so it is kept in whole seconds.
constexpr int serverTimeoutMs = 5000;

CheckLine ok(const QString& text) { return {Outcome::Ok, text}; }
CheckLine failed(const QString& text) { return {Outcome::Failed, text}; }

// Names and values from the configuration files, quoted as typed there but never more than a
// line.
QString quotedName(const QString& name) {
    // shownValue bounds the name to the length used for paths before it is quoted.
    return QStringLiteral("\"%1\"").arg(messages::shownValue(name, messages::shownPathLength));
}

// Where the data source is defined: the user's file first, as unixODBC looks.
struct Definition {
    QString file;
    IniSection entries;
};

std::optional<Definition> findDefinition(const QString& name, const OdbcFiles& files) {
    // The user's file is searched before the system's; the first file with a section of that name
    // wins.
    for (const QString& file : {files.userDataSources, files.systemDataSources})
        if (auto section = readIniSection(file, name)) return Definition{file, *section};
    return std::nullopt;
}

// The driver's library: a path given in the data source, or the path its driver name has in
// odbcinst.ini (Driver64 before Driver, as unixODBC reads it).
CheckLine checkDriver(const IniSection& entries, const OdbcFiles& files) {
    const QString driver = entries.value(QStringLiteral("driver"));
    if (driver.isEmpty())
        return failed(QStringLiteral("driver: a fonte de dados não indica o driver (Driver=)"));
    QString library = driver;
    QString shown = driver;
    // A relative value is taken as a driver name to look up in odbcinst.ini; an absolute path is
    // the library itself.
    if (!QFileInfo(driver).isAbsolute()) {
        const auto declared = readIniSection(files.drivers, driver);
        if (!declared)
            return failed(QStringLiteral("driver: %1 não está declarado em %2")
                              .arg(quotedName(driver), files.drivers));
        // Driver64 is preferred, with Driver as the fallback.
        library =
            declared->value(QStringLiteral("driver64"), declared->value(QStringLiteral("driver")));
        if (library.isEmpty())
            return failed(QStringLiteral("driver: %1 não tem Driver= em %2")
                              .arg(quotedName(driver), files.drivers));
        // The line then shows both the driver name and the library path it resolved to.
        shown = QStringLiteral("%1 (%2)").arg(quotedName(driver), library);
    }
    // The file's existence is checked first, so a missing file gets its own message instead of the
    // loader's.
    if (!QFileInfo::exists(library))
        return failed(QStringLiteral("driver: %1 não encontrado: o arquivo %2 não existe")
                          .arg(quotedName(driver), library));
    QLibrary loader(library);
    if (!loader.load())
        return failed(QStringLiteral("driver: %1 não pôde ser carregado: %2")
                          .arg(shown, loader.errorString()));
    return ok(QStringLiteral("driver: %1 encontrado").arg(shown));
}

CheckLine checkServer(const IniSection& entries) {
    // ServerName is preferred over Server, and an empty host falls back to localhost.
    QString host =
        entries.value(QStringLiteral("servername"), entries.value(QStringLiteral("server")));
    if (host.isEmpty()) host = QStringLiteral("localhost");
    // An absent Port means 5432, PostgreSQL's default port.
    const QString portText = entries.value(QStringLiteral("port"), QStringLiteral("5432"));
    bool isNumber = false;
    const int port = portText.toInt(&isNumber);
    const QString where = QStringLiteral("%1:%2").arg(host, portText);
    // Example: Port=abc, Port=0 or Port=70000 fails here, before any connection is tried.
    if (!isNumber || port <= 0 || port > 65535)
        return failed(QStringLiteral("servidor: porta inválida em Port=%1")
                          .arg(messages::shownValue(portText)));
    QTcpSocket socket;
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost(host, static_cast<quint16>(port));
    // Blocks the calling thread for up to five seconds.
    const bool answered = socket.waitForConnected(serverTimeoutMs);
    const qint64 ms = clock.elapsed();
    if (!answered) {
        // A timeout is reported with the limit in seconds; any other failure, such as a refused
        // connection, with the time it took and the socket's error text.
        if (socket.error() == QAbstractSocket::SocketTimeoutError)
            return failed(QStringLiteral("servidor: %1 não respondeu em %2 s")
                              .arg(where)
                              .arg(serverTimeoutMs / 1000));
        return failed(QStringLiteral("servidor: %1 não alcançado após %2 ms: %3")
                          .arg(where)
                          .arg(ms)
                          .arg(socket.errorString()));
    }
    // Only reachability is tested: the connection is dropped at once, without sending anything.
    socket.abort();
    return ok(QStringLiteral("servidor: %1 respondeu em %2 ms").arg(where).arg(ms));
}

CheckLine checkLogin(Connection& connection) {
    try {
        connection.open();
    } catch (const DatabaseError& error) {
        // The report is for IT: the driver's own text.
        const QString message = error.detail().simplified();
        // The word "authentication" in the driver's text decides whether the line blames the
        // credentials or the connection as a whole.
        if (message.contains(QLatin1String("authentication"), Qt::CaseInsensitive))
            return failed(QStringLiteral("autenticação: recusada para o usuário %1: %2")
                              .arg(connection.userName(), message));
        return failed(QStringLiteral("conexão: falhou para o usuário %1: %2")
                          .arg(connection.userName(), message));
    }
    return ok(QStringLiteral("autenticação: aceita para o usuário %1").arg(connection.userName()));
}

CheckLine checkReadOnly(Connection& connection) {
    QString value;
    try {
        const Connection::Rows rows =
            connection.execute(QStringLiteral("SHOW transaction_read_only"));
        // The first column of the first row holds the setting; no rows leaves the value empty,
        // which fails below.
        if (!rows.rows.empty() && !rows.rows.front().empty())
            value = rows.rows.front().front().toString();
    } catch (const DatabaseError& error) {
        return failed(QStringLiteral("sessão: não foi possível consultar: %1")
                          .arg(error.detail().simplified()));
    }
    // Any value but "on", such as "off", means the session could write.
    if (value != QLatin1String("on"))
        return failed(
            QStringLiteral("sessão: aceita gravações (transaction_read_only = %1)").arg(value));
    return ok(QStringLiteral("sessão: somente leitura"));
}

// Each table by the name the statements use (the session's search path), whether it is
// there and whether the connection's user may read it.
CheckLine checkTables(Connection& connection) {
    const QStringList& tables = reportTables();
    // Each name becomes a row of its own, numbered in list order; to_regclass gives null for a
    // name the search path does not resolve, and the privilege is asked only for tables that
    // exist.
    const QString statement =
        QStringLiteral(
            "SELECT t.nome, c.tabela IS NOT NULL AS existe,\n"
            "       CASE WHEN c.tabela IS NULL THEN false\n"
            "            ELSE has_table_privilege(c.tabela, 'SELECT') END AS legivel\n"
            "  FROM unnest(ARRAY['%1']) WITH ORDINALITY AS t(nome, n)\n"
            "  CROSS JOIN LATERAL (SELECT to_regclass(t.nome) AS tabela) c\n"
            " ORDER BY t.n")
            .arg(tables.join(QStringLiteral("','")));
    Connection::Rows rows;
    try {
        rows = connection.execute(statement);
    } catch (const DatabaseError& error) {
        return failed(QStringLiteral("tabelas: não foi possível consultar: %1")
                          .arg(error.detail().simplified()));
    }
    QStringList missing;
    QStringList unreadable;
    // The rows come back in reportTables() order, so the lists below keep that order.
    for (const auto& row : rows.rows) {
        const QString name = row.at(0).toString();
        if (!row.at(1).toBool())
            missing << name;
        else if (!row.at(2).toBool())
            unreadable << name;
    }
    // Example: one table missing and another unreadable gives "tabelas: ausentes: setor; sem
    // permissão de leitura para <user>: pessoa".
    if (missing.isEmpty() && unreadable.isEmpty())
        return ok(QStringLiteral("tabelas: as %1 tabelas que os relatórios leem existem e o "
                                 "usuário %2 pode lê-las")
                      .arg(tables.size())
                      .arg(connection.userName()));
    QStringList parts;
    if (!missing.isEmpty()) parts << QStringLiteral("ausentes: %1").arg(missing.join(", "));
    if (!unreadable.isEmpty())
        parts << QStringLiteral("sem permissão de leitura para %1: %2")
                     .arg(connection.userName(), unreadable.join(", "));
    return failed(QStringLiteral("tabelas: ") + parts.join(QStringLiteral("; ")));
}

}  // namespace

// Built once, on the first call; its order is the order checkTables reports in.
const QStringList& reportTables() {
    static const QStringList tables{QStringLiteral("unidadeorganizacional"),
                                    QStringLiteral("setor"),
                                    QStringLiteral("grupo_cargo_emprego"),
                                    QStringLiteral("cargo_emprego"),
                                    QStringLiteral("situacao"),
                                    QStringLiteral("jornada_trabalho"),
                                    QStringLiteral("nivel_escolaridade"),
                                    QStringLiteral("titulacao"),
                                    QStringLiteral("comum_municipio"),
                                    QStringLiteral("comum_estadocivil"),
                                    QStringLiteral("comum_grauparentesco"),
                                    QStringLiteral("pessoa"),
                                    QStringLiteral("pessoa_fisica"),
                                    QStringLiteral("comum_pessoaendereco"),
                                    QStringLiteral("comum_pessoatelefone"),
                                    QStringLiteral("servidor"),
                                    QStringLiteral("servidor_ocorrencia"),
                                    QStringLiteral("comum_dependente")};
    return tables;
}

bool DataSourceCheck::passed() const {
    // NotChecked lines count against passing just as Failed ones do; only a result whose lines are
    // all Ok passes.
    return std::all_of(lines.begin(), lines.end(),
                       [](const CheckLine& line) { return line.outcome == Outcome::Ok; });
}

DataSourceCheck checkDataSource(const DataSourceUse& source, bool readsTables) {
    DataSourceCheck check{source, {}};
    auto& lines = check.lines;
    // Appends one NotChecked line for each step name still left.
    const auto notChecked = [&lines](const QStringList& what) {
        for (const QString& item : what)
            lines.push_back({Outcome::NotChecked, item + QStringLiteral(": não verificado")});
    };
    // The steps still to come, in order; each removeFirst below drops the step about to run, so a
    // failure marks only the steps after it. Example: if the driver fails, servidor, autenticação,
    // sessão and tabelas are reported as not checked.
    QStringList remaining{QStringLiteral("driver"), QStringLiteral("servidor"),
                          QStringLiteral("autenticação"), QStringLiteral("sessão")};
    if (readsTables) remaining << QStringLiteral("tabelas");

    const OdbcFiles files = odbcFiles();
    const auto definition = findDefinition(source.name, files);
    // A missing definition leaves every step unchecked, the driver included.
    if (!definition) {
        lines.push_back(failed(QStringLiteral("fonte de dados: não encontrada em %1 nem em %2")
                                   .arg(files.userDataSources, files.systemDataSources)));
        notChecked(remaining);
        return check;
    }
    lines.push_back(ok(QStringLiteral("fonte de dados: encontrada em %1").arg(definition->file)));
    remaining.removeFirst();
    lines.push_back(checkDriver(definition->entries, files));
    if (lines.back().outcome != Outcome::Ok) {
        notChecked(remaining);
        return check;
    }
    remaining.removeFirst();
    lines.push_back(checkServer(definition->entries));
    if (lines.back().outcome != Outcome::Ok) {
        notChecked(remaining);
        return check;
    }
    remaining.removeFirst();
    // The connection gets a name of its own, made from the source's name, and opens as the
    // source's user.
    Connection connection(QStringLiteral("verificacao-") + source.name, source.name,
                          source.userName);
    lines.push_back(checkLogin(connection));
    if (lines.back().outcome != Outcome::Ok) {
        notChecked(remaining);
        return check;
    }
    // Once the login succeeds, the session check and the table check both run: a writable session
    // does not stop the table check.
    lines.push_back(checkReadOnly(connection));
    if (readsTables) lines.push_back(checkTables(connection));
    return check;
}

std::vector<DataSourceCheck> checkProgramDataSources() {
    // Only the query source has its tables checked.
    return {checkDataSource(queryDataSource(), true), checkDataSource(secondDataSource(), false)};
}

QString checkReport(const std::vector<DataSourceCheck>& checks) {
    // The date is written with a fixed pattern, whatever the program's default locale is.
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    QString text = QStringLiteral(
                       "Verificação das fontes de dados do koru-relatorios\n"
                       "Computador %1, %2\n")
                       .arg(QSysInfo::machineHostName(),
                            portuguese.toString(QDateTime::currentDateTime(),
                                                QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // Counts only Failed lines; not-checked lines are left out of the verdict.
    int failures = 0;
    for (const DataSourceCheck& check : checks) {
        text += QStringLiteral("\n%1 (usuário %2)\n").arg(check.source.name, check.source.userName);
        for (const CheckLine& line : check.lines) {
            // Each mark is five characters wide, so the texts line up.
            const char* mark = line.outcome == Outcome::Ok       ? "ok   "
                               : line.outcome == Outcome::Failed ? "FALHA"
                                                                 : "  -  ";
            text += QStringLiteral("  %1  %2\n").arg(QLatin1String(mark), line.text);
            if (line.outcome == Outcome::Failed) ++failures;
        }
    }
    // Example: 1 failure gives "1 falha; ... enquanto ela não for corrigida"; 3 failures give "3
    // falhas" with the plural wording.
    text += failures == 0
                ? QStringLiteral("\nResultado: tudo o que o programa precisa está em ordem.\n")
                : QStringLiteral(
                      "\nResultado: %1 %2; o programa não funcionará como deve "
                      "enquanto %3.\n")
                      .arg(failures)
                      .arg(failures == 1 ? QStringLiteral("falha") : QStringLiteral("falhas"))
                      .arg(failures == 1 ? QStringLiteral("ela não for corrigida")
                                         : QStringLiteral("elas não forem corrigidas"));
    return text;
}

}  // namespace koru::data
