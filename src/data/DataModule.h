#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "Connection.h"
#include "DatabaseError.h"
#include "Dataset.h"

namespace koru::data {

// The program's single place of database access: the query connection, the second
// connection required at start, and the unit and situation lookups that the report
// windows share (one open state and one current row each, for the whole program).
class TDM : public QObject {
    Q_OBJECT
public:
    // Opens ADOConexao (a failure is passed to reportError, the application's error display,
    // and loading goes on), then Conexao (a failure escapes as DatabaseError: start-up cannot go on).
    explicit TDM(const std::function<void(const DatabaseError&)>& reportError,
                 QObject* parent = nullptr);
    ~TDM() override;

    Connection ADOConexao;
    Connection Conexao;
    Dataset QryUnidades;
    Dataset QrySituacao;
    // The lookups as list sources; the same objects, named as the windows bind them.
    Dataset& dsUnidades() { return QryUnidades; }
    Dataset& DSSituacao() { return QrySituacao; }

    static const char* const unitLookupText;
    static const char* const situationLookupText;
};

// The application-wide data module, set while one exists.
TDM* DM();

}  // namespace koru::data
