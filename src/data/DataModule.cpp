#include "DataModule.h"

#include "DataSources.h"
#include "DatabaseError.h"

namespace koru::data {

namespace {
TDM* current = nullptr;
}

const char* const TDM::unitLookupText =
    "(select cast(-1 as numeric) id, cast('TODAS AS UNIDADES'  as varchar(40)) as  NOME)\r\n"
    "UNION ALL\r\n"
    "(select id, CAST(NOME as varchar(40)) as NOME from unidadeorganizacional\r\n"
    "order by NOME)";

const char* const TDM::situationLookupText =
    "(select cast(-1 as numeric) id, cast('TODAS AS SITUAÇÕES'  as varchar(40)) as  NOME)\r\n"
    "UNION ALL\r\n"
    "(select id, NOME from situacao where excluido = 'f' order by nome)";

TDM::TDM(const std::function<void(const DatabaseError&)>& reportError, QObject* parent)
    : QObject(parent),
      ADOConexao(QStringLiteral("ADOConexao"), queryDataSource().name,
                 queryDataSource().userName),
      Conexao(QStringLiteral("ConexaoKoru"), secondDataSource().name,
              secondDataSource().userName),
      QryUnidades(ADOConexao, this),
      QrySituacao(ADOConexao, this) {
    setObjectName(QStringLiteral("DM"));
    QryUnidades.setObjectName(QStringLiteral("QryUnidades"));
    QrySituacao.setObjectName(QStringLiteral("QrySituacao"));
    QryUnidades.setCommandText(QString::fromUtf8(unitLookupText));
    QrySituacao.setCommandText(QString::fromUtf8(situationLookupText));

    // A restarted server loses both sessions: when the query connection has had to make its
    // session again, the second connection's session is made again too.
    ADOConexao.setReconnected([this] { Conexao.revive(); });

    // The query connection is reported and left closed; every later open retries it.
    try {
        ADOConexao.open();
    } catch (const DatabaseError& e) {
        if (reportError) reportError(e);
    }
    // The second connection is required: its failure ends start-up.
    Conexao.open();
    current = this;
}

TDM::~TDM() {
    if (current == this) current = nullptr;
    QryUnidades.close();
    QrySituacao.close();
}

TDM* DM() { return current; }

}  // namespace koru::data
