/*
 * Turns database failures and the program's own read errors into DatabaseError values that carry a
 * Portuguese message for the clerk and a technical detail. A failure of the driver goes through
 * explainDatabaseFailure, which picks connectingMessage or runningMessage by step. Each of those
 * tests the trimmed driver text against groups of markers in a fixed order, and the first group
 * that matches decides the message. The other factories build both texts from their arguments
 * alone.
 */
#include "ClerkMessages.h"

#include <QStringList>
#include <initializer_list>

#include "messages/ShownValue.h"

namespace koru::data {

namespace {

// Starts with a space so that it can be appended straight after a sentence that ends in a period;
// only some messages add it.
const QString askIt =
    QStringLiteral(" Se continuar, avise o suporte de informática e mostre os detalhes.");

// Compares case-insensitively, so "Timeout Expired" still matches "timeout expired". An empty
// marker list, or text that contains no marker, gives false.
bool mentions(const QString& text, std::initializer_list<const char*> markers) {
    for (const char* marker : markers)
        if (text.contains(QLatin1String(marker), Qt::CaseInsensitive)) return true;
    return false;
}

QString connectingMessage(const QString& text, const QString& source, int seconds) {
    if (mentions(text, {"data source name not found", "data source not found"}))
        return QStringLiteral(
                   "A fonte de dados \"%1\" não está configurada neste computador. "
                   "Peça ao suporte de informática que a configure.")
            .arg(source);
    // This is the only connecting message that shows the seconds, which are the measured time of
    // the failed open. An elapsed 10 400 ms arrives here as 10.
    if (mentions(text, {"timeout expired", "timed out"}))
        return QStringLiteral(
                   "O servidor do banco de dados não respondeu em %1 s. Verifique a "
                   "rede ou tente mais tarde.")
            .arg(seconds);
    if (mentions(text, {"password authentication failed", "authentication failed",
                        "no password supplied", "pg_hba.conf", "role \""}))
        return QStringLiteral(
                   "O servidor do banco de dados recusou o usuário ou a senha da fonte "
                   "de dados \"%1\". Avise o suporte de informática.")
            .arg(source);
    if (mentions(text, {"could not translate host name", "name or service not known",
                        "temporary failure in name resolution"}))
        return QStringLiteral(
                   "O endereço do servidor do banco de dados não foi encontrado. "
                   "Verifique a rede ou a configuração da fonte de dados \"%1\".")
            .arg(source);
    if (mentions(text, {"no route to host", "network is unreachable"}))
        return QStringLiteral(
            "O servidor do banco de dados não pode ser alcançado pela rede. "
            "Verifique o cabo ou o Wi-Fi deste computador e tente de novo.");
    if (mentions(text,
                 {"connection refused", "is the server running", "no such file or directory"}))
        return QStringLiteral(
                   "O servidor do banco de dados não está aceitando conexões: pode estar "
                   "parado ou reiniciando. Tente de novo em alguns minutos.") +
               askIt;
    // "too many" matches any text that contains it, such as a server that has reached its
    // connection limit.
    if (mentions(text, {"starting up", "shutting down", "too many", "recovery mode"}))
        return QStringLiteral(
            "O servidor do banco de dados está ocupado ou reiniciando. Tente de "
            "novo em alguns minutos.");
    if (mentions(text, {"database \"", "does not exist"}))
        return QStringLiteral(
                   "O banco de dados indicado na fonte de dados \"%1\" não existe no "
                   "servidor. Avise o suporte de informática.")
            .arg(source);
    if (mentions(text, {"driver", "can't open lib", "file not found"}))
        return QStringLiteral(
            "O driver ODBC do banco de dados não está instalado neste "
            "computador. Avise o suporte de informática.");
    // Text that matches nothing, including empty text, ends here with the data source named and
    // the support advice added.
    return QStringLiteral(
               "Não foi possível conectar ao banco de dados (fonte de dados \"%1\"). "
               "Tente de novo em alguns minutos.")
               .arg(source) +
           askIt;
}

// Follows the same first-match rule as connectingMessage, but with markers from a statement that
// already reached the server.
QString runningMessage(const QString& text, int seconds) {
    if (mentions(text, {"statement timeout"}))
        return QStringLiteral(
                   "A consulta ao banco de dados passou de %1 s e foi cancelada. Tente "
                   "de novo mais tarde ou escolha menos servidores.")
                   .arg(seconds) +
               askIt;
    if (mentions(text, {"canceling statement"}))
        return QStringLiteral(
                   "A consulta ao banco de dados foi cancelada no servidor. Tente de "
                   "novo.") +
               askIt;
    if (mentions(text, {"permission denied"}))
        return QStringLiteral(
            "O usuário do banco de dados não tem permissão para ler estes "
            "dados. Avise o suporte de informática.");
    if (mentions(text, {"read-only transaction"}))
        return QStringLiteral("O programa só lê o banco de dados: a alteração foi recusada.");
    // This marker group is broad: any "not found", not only a missing table or column, lands here
    // unless an earlier group matched.
    if (mentions(text, {"does not exist", "not found"}))
        return QStringLiteral(
            "O banco de dados não tem uma tabela ou coluna que o relatório lê: "
            "o cadastro pode ser de outra versão. Avise o suporte de "
            "informática e mostre os detalhes.");
    if (mentions(text, {"out of memory", "no space left", "disk full"}))
        return QStringLiteral(
            "O servidor do banco de dados está sem memória ou sem espaço em "
            "disco. Avise o suporte de informática.");
    // The fallback for a refused statement, including empty text.
    return QStringLiteral("O banco de dados recusou a consulta. Tente de novo.") + askIt;
}

}  // namespace

// The driver text is trimmed once, and the same trimmed copy is both matched and kept as the
// detail, so the clerk's message and the details shown agree. Any step other than Connecting is
// read as Running.
DatabaseError explainDatabaseFailure(const QString& driverText, DatabaseStep step,
                                     const QString& dataSource, int seconds) {
    const QString detail = driverText.trimmed();
    return DatabaseError(step == DatabaseStep::Connecting
                             ? connectingMessage(detail, dataSource, seconds)
                             : runningMessage(detail, seconds),
                         detail);
}

// No markers are matched here: the trimmed driver text goes only into the detail.
DatabaseError connectionLost(const QString& driverText) {
    return DatabaseError(
        QStringLiteral("A conexão com o servidor do banco de dados caiu e não pôde ser refeita. "
                       "Tente de novo em alguns minutos.") +
            askIt,
        driverText.trimmed());
}

// The detail is built from the arguments alone, naming what was waited for and for how long,
// because no driver text exists when the program itself stopped waiting.
DatabaseError serverStalled(const QString& waitedFor, int seconds) {
    return DatabaseError(
        QStringLiteral("O servidor do banco de dados não respondeu em %1 s. Verifique a rede ou "
                       "tente mais tarde.")
            .arg(seconds),
        QStringLiteral("%1: sem resposta do servidor em %2 s; a sessão foi abandonada.")
            .arg(waitedFor)
            .arg(seconds));
}

// The requested name and the comma-joined list of returned columns both pass through
// messages::shownValue before going into the detail; the list also gets shownPathLength as a
// second argument.
DatabaseError missingField(const QString& name, const QStringList& columns) {
    return DatabaseError(
        QStringLiteral("O banco de dados não devolveu um dado que o relatório imprime: o cadastro "
                       "pode ser de outra versão. Avise o suporte de informática e mostre os "
                       "detalhes."),
        QStringLiteral("Campo '%1' ausente do resultado da consulta (campos: %2).")
            .arg(messages::shownValue(name),
                 messages::shownValue(columns.join(QStringLiteral(", ")),
                                      messages::shownPathLength)));
}

DatabaseError closedDataset(const QString& name) {
    return DatabaseError(
        QStringLiteral("Os dados do relatório ainda não foram lidos do banco de dados. Tente de "
                       "novo.") +
            askIt,
        QStringLiteral("Campo '%1' pedido a uma consulta fechada.")
            .arg(messages::shownValue(name)));
}

DatabaseError missingParameter(const QString& name) {
    return DatabaseError(
        QStringLiteral("A consulta do relatório ficou incompleta e não foi enviada ao banco de "
                       "dados. Avise o suporte de informática e mostre os detalhes."),
        QStringLiteral("Parâmetro ':%1' sem valor.").arg(messages::shownValue(name)));
}

DatabaseError unexpectedAnswer(const QString& detail) {
    return DatabaseError(
        QStringLiteral("O servidor do banco de dados deu uma resposta que o programa não "
                       "esperava. Tente de novo.") +
            askIt,
        detail);
}

// The rejected value goes only into the detail, after passing through shownValue, while the
// clerk's message names no value.
DatabaseError unreadableId(const QString& value) {
    return DatabaseError(
        QStringLiteral("O banco de dados devolveu, numa lista de escolha, um código que não é um "
                       "número inteiro: o cadastro pode ter um erro. Avise o suporte de "
                       "informática e mostre os detalhes."),
        QStringLiteral("'%1' não é um valor inteiro válido para o campo 'id'.")
            .arg(messages::shownValue(value)));
}

}  // namespace koru::data
