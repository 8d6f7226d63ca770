#pragma once

#include <QString>
#include <memory>

#include "data/Dataset.h"
#include "engine/Document.h"
#include "engine/Report.h"
#include "reports/common/DatasetPipeline.h"
#include "reports/registration_sheet/ServantLists.h"

namespace koru::data {
class Connection;
}

namespace koru::reports::registration_sheet {

// The registration sheet's queries and report, as the window and the exporter run them: the
// servant query with its pipeline, the dependants' and telephone queries refreshed for every
// servant, and the sheet's layout over them.
class RegistrationSheetReport {
public:
    explicit RegistrationSheetReport(data::Connection& connection);
    RegistrationSheetReport(const RegistrationSheetReport&) = delete;
    RegistrationSheetReport& operator=(const RegistrationSheetReport&) = delete;

    data::Dataset& servants() { return QryServidores; }
    data::Dataset& dependants() { return qryDependentes; }
    data::Dataset& telephones() { return QryTelefones; }
    engine::Report& report() { return ppRepServidores2; }

    // Closes the servant query, gives it `statement` and opens it; the opening refreshes the
    // lists for the first servant. Throws data::DatabaseError.
    void openServants(const QString& statement);
    // The query that returns no servant, with both telephone boxes and the dependants' list
    // empty.
    void openBlank();
    // One sheet per servant row, from the first to the last; one empty sheet without rows.
    engine::Document paginate();

    // The texts of the telephone boxes as the last refresh left them.
    QString firstTelephone() const;
    QString secondTelephone() const;

private:
    data::Dataset QryServidores;
    data::Dataset qryDependentes;
    data::Dataset QryTelefones;
    DatasetPipeline ppFichaServidores;
    DatasetPipeline ppFichaDependentes;
    engine::Report ppRepServidores2;
    std::unique_ptr<ServantLists> lists_;
};

}  // namespace koru::reports::registration_sheet
