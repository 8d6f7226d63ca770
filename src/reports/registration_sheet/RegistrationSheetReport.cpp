/*
 * Owns the three queries and the report behind the registration sheet. The servant query drives
 * one sheet per row, and the dependants' and telephones' queries are prepared so they can run
 * again for each sheet. The constructor binds the pipelines to the queries, builds the layout,
 * then hands the queries and the two telephone labels to ServantLists. openServants swaps the
 * servant statement and reopens the query; openBlank does the same with the blank-sheet statement
 * and then clears the lists.
 */
#include "reports/registration_sheet/RegistrationSheetReport.h"

#include "reports/common/SelectionText.h"
#include "reports/registration_sheet/RegistrationSheetLayout.h"
#include "reports/registration_sheet/RegistrationSheetSelection.h"

namespace koru::reports::registration_sheet {

RegistrationSheetReport::RegistrationSheetReport(data::Connection& connection)
    : QryServidores(connection),
      qryDependentes(connection),
      QryTelefones(connection),
      ppFichaServidores(QryServidores),
      ppFichaDependentes(qryDependentes),
      ppRepServidores2(QStringLiteral("ppRepServidores2")) {
    // The designed statement gives the query a command before any open; openServants replaces it.
    QryServidores.setCommandText(servantStatementAsDesigned());
    // The preview shows the first sheet while the other servants are read as it goes.
    QryServidores.setReadInBlocks(true);
    qryDependentes.setCommandText(dependantsStatement());
    QryTelefones.setCommandText(telephonesStatement());
    // Both lists run again for every sheet.
    qryDependentes.setPrepared(true);
    QryTelefones.setPrepared(true);
    ppRepServidores2.setPipeline(&ppFichaServidores);
    // The layout must exist before ServantLists is made, because the telephone labels are looked
    // up in it by name.
    buildRegistrationSheet(ppRepServidores2, &ppFichaDependentes);
    lists_ = std::make_unique<ServantLists>(
        QryServidores, qryDependentes, QryTelefones,
        ppRepServidores2.component<engine::Label>(firstTelephoneBox),
        ppRepServidores2.component<engine::Label>(secondTelephoneBox));
}

void RegistrationSheetReport::openServants(const QString& statement) {
    // The query is closed before its text changes and is ordered by the name field taken from the
    // new statement.
    QryServidores.close();
    QryServidores.setCommandText(statement);
    QryServidores.setOrderedBy(nameOrderedField(statement));
    QryServidores.open();
}

void RegistrationSheetReport::openBlank() {
    openServants(blankSheetStatement());
    // Clearing runs after the blank statement is open.
    lists_->clear();
}

engine::Document RegistrationSheetReport::paginate() { return engine::paginate(ppRepServidores2); }

// Reads back the label's current text by its shared name.
QString RegistrationSheetReport::firstTelephone() const {
    return ppRepServidores2.component<engine::Label>(firstTelephoneBox).caption();
}

QString RegistrationSheetReport::secondTelephone() const {
    return ppRepServidores2.component<engine::Label>(secondTelephoneBox).caption();
}

}  // namespace koru::reports::registration_sheet
