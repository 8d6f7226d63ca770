/*
 * Defines the exporter's "ficha" command, which prints registration sheets from command-line
 * options. It registers the options and refuses clashing ways of choosing. It turns the options
 * into sheet criteria and builds the servant statement from them. statement and prepare both go
 * through isBlank first, so a clash or a bad unit is refused before any statement is built or
 * query opened. prepare opens a RegistrationSheetReport on the given connection, on either the
 * blank-sheet statement or the criteria's statement, and passes its report to the caller's lay
 * function.
 */
#include "reports/registration_sheet/RegistrationSheetExport.h"

#include <limits>

#include "reports/common/ExportOptions.h"
#include "reports/registration_sheet/RegistrationSheetReport.h"
#include "reports/registration_sheet/RegistrationSheetSelection.h"

namespace koru::reports {

namespace {

using registration_sheet::PrintType;
using registration_sheet::SheetCriteria;

// Long names of the options; the refusal message in isBlank shows them as flags such as
// --matricula.
const QString unitOption = QStringLiteral("unidade");
const QString numberOption = QStringLiteral("matricula");
const QString nameOption = QStringLiteral("nome");
const QString categoryOption = QStringLiteral("categoria");
const QString blankOption = QStringLiteral("em-branco");

// The exporter's "ficha" command: the registration sheets of the servants chosen as in the
// window, or one blank sheet.
class RegistrationSheetExport : public ExportCommand {
public:
    QString name() const override { return QStringLiteral("ficha"); }

    QString description() const override {
        return QStringLiteral(
            "Ficha cadastral do servidor, por matrícula ou por nome, ou a "
            "ficha em branco.");
    }

    void addOptions(QCommandLineParser& parser) const override {
        // Defaults to "-1", so --unidade always has a value and unit() checks it even when the
        // flag is absent.
        parser.addOption({unitOption,
                          QStringLiteral("Id da unidade organizacional (-1: todas as unidades)."),
                          QStringLiteral("ID"), QStringLiteral("-1")});
        parser.addOption(
            {numberOption,
             QStringLiteral("Imprime por matrícula, o número exatamente como digitado."),
             QStringLiteral("TEXTO")});
        parser.addOption({nameOption, QStringLiteral("Imprime por nome: o nome ou parte do nome."),
                          QStringLiteral("TEXTO")});
        // Defaults to allCategories, so a by-name print without --categoria covers every category.
        parser.addOption({categoryOption,
                          QStringLiteral("Categoria do servidor na impressão por nome "
                                         "(\"Ambas Categorias\", \"docente\", "
                                         "\"tecnico Administrativo\")."),
                          QStringLiteral("TEXTO"), registration_sheet::allCategories});
        parser.addOption({blankOption, QStringLiteral("Imprime uma ficha em branco.")});
    }

    QString statement(const QCommandLineParser& parser) const override {
        if (isBlank(parser)) return registration_sheet::blankSheetStatement();
        return registration_sheet::servantStatement(criteria(parser));
    }

    // The window's box takes any typed text and compares it with the stored code as it
    // stands; only the entries (blanks around them trimmed) are mapped.
    QStringList warnings(const QCommandLineParser& parser) const override {
        // A category left at its default needs no warning. A typed one is passed to
        // categoryWarning trimmed, together with the three recognised entries and the note.
        if (!parser.isSet(categoryOption)) return {};
        return categoryWarning(
            registration_sheet::trimmedBlanks(parser.value(categoryOption)),
            {registration_sheet::allCategories, registration_sheet::teachingCategory,
             registration_sheet::administrativeCategory},
            QStringLiteral(
                "o texto é comparado com a categoria gravada exatamente como digitado."));
    }

    void prepare(const QCommandLineParser& parser, data::Connection& connection,
                 const std::function<void(engine::Report&)>& lay) const override {
        const bool blank = isBlank(parser);
        // For the blank sheet the criteria stay default and unused, since openBlank builds its own
        // statement.
        const SheetCriteria chosen = blank ? SheetCriteria{} : criteria(parser);
        registration_sheet::RegistrationSheetReport sheet(connection);
        sheet.servants().setForwardOnly(true);
        if (blank)
            sheet.openBlank();
        else
            sheet.openServants(registration_sheet::servantStatement(chosen));
        // The report belongs to the local sheet, which is destroyed when prepare returns, so lay
        // must finish with it before returning.
        lay(sheet.report());
    }

private:
    // Checks the options that exclude one another and the unit; true for the blank sheet.
    static bool isBlank(const QCommandLineParser& parser) {
        const bool byNumber = parser.isSet(numberOption);
        const bool byName = parser.isSet(nameOption) || parser.isSet(categoryOption);
        const bool blank = parser.isSet(blankOption);
        // Counts the ways of choosing. For example, --matricula with --categoria gives 1 + 1 = 2
        // and is refused. --nome with --categoria counts once. No flag at all counts 0 and ends as
        // a by-name print.
        if (int(byNumber) + int(byName) + int(blank) > 1)
            throw RefusedInput(
                QStringLiteral("Use apenas uma das formas de escolha: --matricula, "
                               "--nome/--categoria ou --em-branco."));
        // The result is discarded; the call only checks --unidade, which the blank sheet also goes
        // through.
        unit(parser);
        return blank;
    }

    // The unit list's ids are 32-bit integers.
    static qint32 unit(const QCommandLineParser& parser) {
        // The allowed range is all of qint32, so the cast cannot change an accepted value.
        return static_cast<qint32>(wholeNumberOption(parser, unitOption,
                                                     {.min = std::numeric_limits<qint32>::min(),
                                                      .max = std::numeric_limits<qint32>::max()}));
    }

    static SheetCriteria criteria(const QCommandLineParser& parser) {
        SheetCriteria criteria;
        criteria.unitId = unit(parser);
        // isBlank has already refused --matricula combined with the name options. With neither
        // set, the print is by name with an empty name part and the default category.
        if (parser.isSet(numberOption)) {
            criteria.printType = PrintType::ByRegistrationNumber;
            criteria.registrationNumber = parser.value(numberOption);
        } else {
            criteria.printType = PrintType::ByName;
            criteria.namePart = parser.value(nameOption);
            criteria.category = parser.value(categoryOption);
        }
        return criteria;
    }
};

}  // namespace

// Each call returns a new command owned by the caller.
std::unique_ptr<ExportCommand> makeRegistrationSheetExport() {
    return std::make_unique<RegistrationSheetExport>();
}

}  // namespace koru::reports
