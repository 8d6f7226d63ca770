/*
 * Implements the exporter's "etiqueta-pendular" command. It declares the options, then turns them
 * into FolderLabelCriteria and checked margins. statement validates everything without connecting.
 * prepare repeats the composition against a connection: it opens a FolderLabelReport's query on
 * the statement, sets the margins and start label, and hands the report to lay. Selection by
 * registration numbers excludes selection by name, while the unit applies to both.
 */
#include "reports/folder_labels/FolderLabelExport.h"

#include "reports/common/ExportOptions.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/folder_labels/FolderLabelReport.h"
#include "reports/folder_labels/FolderLabelSelection.h"
#include "reports/folder_labels/SheetMargins.h"

namespace koru::reports {

namespace {

using folder_labels::FolderLabelCriteria;
using folder_labels::SelectionPage;

const QString unitOption = QStringLiteral("unidade");
const QString numbersOption = QStringLiteral("matriculas");
const QString initialNameOption = QStringLiteral("nome-inicial");
const QString finalNameOption = QStringLiteral("nome-final");
// Margins are read as text and validated by checkedMargins, not by wholeNumberOption.
const QString topMarginOption = QStringLiteral("margem-superior");
const QString leftMarginOption = QStringLiteral("margem-esquerda");

// The exporter's "etiqueta-pendular" command: the folder labels of the servants chosen as in
// the window, on the sheet with the margins typed as in the window.
class FolderLabelExport : public ExportCommand {
public:
    QString name() const override { return QStringLiteral("etiqueta-pendular"); }

    QString description() const override {
        return QStringLiteral(
            "Etiquetas para pastas suspensas, por unidade e faixa de nomes ou por lista de "
            "matrículas.");
    }

    void addOptions(QCommandLineParser& parser) const override {
        // The range text shown in the help reads, for example, "1 a 20" when a sheet has 20
        // labels.
        addStartLabelOption(parser, QStringLiteral("1 a %1").arg(folder_labels::labelsPerSheet));
        // The default "-1" selects every unit.
        parser.addOption({unitOption,
                          QStringLiteral("Id da unidade organizacional (-1: todas as unidades)."),
                          QStringLiteral("ID"), QStringLiteral("-1")});
        // There is no default value, so registrationNumbersGiven can tell from isSet whether it
        // was used.
        parser.addOption({numbersOption,
                          QStringLiteral("Imprime por matrícula: a lista de matrículas entre "
                                         "aspas simples e separadas por vírgula, como "
                                         "'123456','999999'."),
                          QStringLiteral("TEXTO")});
        addNumbersFileOption(parser, numbersOption);
        parser.addOption({initialNameOption,
                          QStringLiteral("Imprime por nome: nome inicial da faixa."),
                          QStringLiteral("TEXTO")});
        parser.addOption({finalNameOption, QStringLiteral("Imprime por nome: nome final da faixa."),
                          QStringLiteral("TEXTO")});
        parser.addOption({topMarginOption,
                          QStringLiteral("Margem superior da folha, em milímetros inteiros."),
                          QStringLiteral("TEXTO"), QStringLiteral("15")});
        parser.addOption({leftMarginOption,
                          QStringLiteral("Margem esquerda (posição da primeira coluna), em "
                                         "milímetros inteiros."),
                          QStringLiteral("TEXTO"), QStringLiteral("15")});
    }

    // Composes the statement and checks the margins too, so that a refused margin is
    // reported before anything connects.
    QString statement(const QCommandLineParser& parser) const override {
        // The order of checks sets which error is reported first: the selection, then the margins,
        // then the start label. The margin and start-label results are discarded here.
        const QString composed = folder_labels::folderLabelStatement(criteria(parser));
        margins(parser);
        startLabel(parser, folder_labels::labelsPerSheet);
        return composed;
    }

    // As the window prints: the query opens on the selection, then the margins are checked
    // and set, then the sheet is paginated.
    void prepare(const QCommandLineParser& parser, data::Connection& connection,
                 const std::function<void(engine::Report&)>& lay) const override {
        const QString composed = folder_labels::folderLabelStatement(criteria(parser));
        folder_labels::FolderLabelReport labels(connection);
        // The query is set to forward-only before it opens.
        labels.query().setForwardOnly(true);
        labels.openQuery(composed);
        labels.setMargins(margins(parser));
        labels.setStartLabel(startLabel(parser, folder_labels::labelsPerSheet));
        lay(labels.report());
    }

private:
    // checkedMargins takes the left margin before the top one, which is the reverse of the option
    // order.
    static folder_labels::SheetMargins margins(const QCommandLineParser& parser) {
        return folder_labels::checkedMargins(parser.value(leftMarginOption),
                                             parser.value(topMarginOption));
    }

    static FolderLabelCriteria criteria(const QCommandLineParser& parser) {
        // This throws when both --matriculas and --matriculas-arquivo are given, before the name
        // options are looked at.
        const bool byNumber = registrationNumbersGiven(parser, numbersOption);
        // Unset name options do not count, so defaults never trigger this refusal.
        if (byNumber && (parser.isSet(initialNameOption) || parser.isSet(finalNameOption)))
            throw RefusedInput(
                QStringLiteral("Use apenas uma das formas de escolha: --matriculas (ou "
                               "--matriculas-arquivo) ou --nome-inicial/--nome-final."));
        FolderLabelCriteria criteria;
        // This command takes at most 15 digits for the unit.
        criteria.unitId = wholeNumberOption(parser, unitOption, {.maxDigits = 15});
        if (byNumber) {
            // By number, the name options are left empty in the criteria; by name, the list is
            // left empty.
            criteria.page = SelectionPage::ByRegistrationNumber;
            criteria.registrationNumbers = registrationNumbers(parser, numbersOption);
        } else {
            criteria.page = SelectionPage::ByName;
            // Names are passed as typed; a missing one comes through as empty text.
            criteria.initialName = parser.value(initialNameOption);
            criteria.finalName = parser.value(finalNameOption);
        }
        return criteria;
    }
};

}  // namespace

std::unique_ptr<ExportCommand> makeFolderLabelExport() {
    // Each call gives a new command that the caller owns.
    return std::make_unique<FolderLabelExport>();
}

}  // namespace koru::reports
