/*
 * Adds the exporter's "mala-direta" command, which prints mailing labels from the command line
 * with the same choices as the window. `addOptions` declares the options under the shared name
 * constants. `criteria` and `labelType` read them back into a `LabelCriteria` and a sheet.
 * `statement` composes the statement and shows it. `prepare` composes the same statement, opens it
 * in a local `MailingLabelReport`, sets the start label and passes the chosen sheet to the
 * caller's `lay` callback. Mixing registration-number options with name options is refused, and so
 * is an unknown sheet text.
 */
#include "reports/mailing_labels/MailingLabelExport.h"

#include "messages/ShownValue.h"
#include "reports/common/ExportOptions.h"
#include "reports/mailing_labels/LabelSheetLayout.h"
#include "reports/mailing_labels/MailingLabelReport.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

namespace koru::reports {

namespace {

using mailing_labels::LabelCriteria;
using mailing_labels::LabelType;
using mailing_labels::SelectionTab;

// Each name is used both to declare its option and to read it back, so declaring and reading can
// never disagree on an option's name.
const QString unitOption = QStringLiteral("unidade");
const QString sheetOption = QStringLiteral("etiqueta");
const QString numbersOption = QStringLiteral("matriculas");
const QString categoryOption = QStringLiteral("categoria");
const QString initialNameOption = QStringLiteral("nome-inicial");
const QString finalNameOption = QStringLiteral("nome-final");
const QString situationOption = QStringLiteral("situacao");

// The exporter's "mala-direta" command: the mailing labels of the servants chosen as in the
// window, on the chosen sheet.
class MailingLabelExport : public ExportCommand {
public:
    QString name() const override { return QStringLiteral("mala-direta"); }

    QString description() const override {
        return QStringLiteral(
            "Etiquetas para mala direta, por matrículas ou por categoria, nome e situação, "
            "em folhas de 7 x 2, 8 x 2 ou 10 x 2 etiquetas.");
    }

    void addOptions(QCommandLineParser& parser) const override {
        parser.addOption({unitOption,
                          QStringLiteral("Id da unidade organizacional (-1: todas as unidades)."),
                          QStringLiteral("ID"), QStringLiteral("-1")});
        parser.addOption({sheetOption, QStringLiteral("Tipo da etiqueta: 7x2, 8x2 ou 10x2."),
                          QStringLiteral("TIPO"), QStringLiteral("8x2")});
        parser.addOption({numbersOption,
                          QStringLiteral("Imprime por matrícula: números separados por vírgula."),
                          QStringLiteral("LISTA")});
        parser.addOption(
            {categoryOption,
             QStringLiteral("Categoria na impressão por nome (\"%1\", \"%2\", \"%3\").")
                 .arg(mailing_labels::allCategories, mailing_labels::teachingCategory,
                      mailing_labels::administrativeCategory),
             QStringLiteral("TEXTO"), mailing_labels::allCategories});
        parser.addOption({initialNameOption, QStringLiteral("Nome inicial da faixa de nomes."),
                          QStringLiteral("TEXTO")});
        parser.addOption({finalNameOption, QStringLiteral("Nome final da faixa de nomes."),
                          QStringLiteral("TEXTO")});
        addNumbersFileOption(parser, numbersOption);
        // Only the help text lists the ranges; `statement` and `prepare` pass the bound from
        // `labelsPerSheet` of the chosen sheet when they read the start label.
        addStartLabelOption(parser, QStringLiteral("1 a 14, 16 ou 20, conforme a etiqueta"));
        parser.addOption({situationOption,
                          QStringLiteral("Id da situação do servidor (-1: todas as situações)."),
                          QStringLiteral("ID"), QStringLiteral("-1")});
    }

    QString statement(const QCommandLineParser& parser) const override {
        // The start label's value is discarded here. Calling it still makes the start label be
        // read against the sheet's label count, and `labelType` throws `RefusedInput` for an
        // unknown `--etiqueta`, before the statement is composed.
        startLabel(parser, mailing_labels::labelsPerSheet(labelType(parser)));
        return mailing_labels::mailingStatement(criteria(parser));
    }

    // The window's combo adds no condition for a text that is not an entry, case included.
    QStringList warnings(const QCommandLineParser& parser) const override {
        // Only an explicitly given category is checked, since the default `allCategories` is an
        // entry of the list.
        if (!parser.isSet(categoryOption)) return {};
        return categoryWarning(parser.value(categoryOption),
                               {mailing_labels::allCategories, mailing_labels::teachingCategory,
                                mailing_labels::administrativeCategory},
                               QStringLiteral("as etiquetas saem de todas as categorias."));
    }

    void prepare(const QCommandLineParser& parser, data::Connection& connection,
                 const std::function<void(engine::Report&)>& lay) const override {
        const LabelType type = labelType(parser);
        // `criteria` may throw `RefusedInput` for mixed options or a bad number list, so that
        // happens before any query is run.
        const QString composed = mailing_labels::mailingStatement(criteria(parser));
        mailing_labels::MailingLabelReport labels(connection);
        // Set before `openQuery`, so the query is opened forward-only.
        labels.query().setForwardOnly(true);
        labels.openQuery(composed);
        labels.setStartLabel(startLabel(parser, mailing_labels::labelsPerSheet(type)));
        // `labels` is local, so the report that `lay` receives exists only during this call; `lay`
        // must finish all its use of it before returning.
        lay(labels.report(type));
    }

private:
    // The comparison is exact and case-sensitive, so "8X2" or " 8x2" is refused; without the
    // option the default "8x2" applies.
    static LabelType labelType(const QCommandLineParser& parser) {
        const QString text = parser.value(sheetOption);
        if (text == QLatin1String("7x2")) return LabelType::Sheet7x2;
        if (text == QLatin1String("8x2")) return LabelType::Sheet8x2;
        if (text == QLatin1String("10x2")) return LabelType::Sheet10x2;
        throw RefusedInput(
            QStringLiteral("--etiqueta: '%1' não é um tipo de etiqueta (7x2, 8x2 ou 10x2).")
                .arg(messages::shownValue(text)));
    }

    static LabelCriteria criteria(const QCommandLineParser& parser) {
        // Being set is what counts, not the value: `--situacao -1` together with `--matriculas` is
        // still refused as a mix of both ways of choosing.
        const bool byName = parser.isSet(categoryOption) || parser.isSet(initialNameOption) ||
                            parser.isSet(finalNameOption) || parser.isSet(situationOption);
        const bool byNumber = registrationNumbersGiven(parser, numbersOption);
        if (byNumber && byName)
            throw RefusedInput(QStringLiteral(
                "Use --matriculas (ou --matriculas-arquivo) ou as opções da escolha por nome "
                "(--categoria, --nome-inicial, --nome-final, --situacao), não ambas."));
        LabelCriteria criteria;
        // The unit applies in both modes; -1 (the default) adds no unit condition.
        criteria.unitId = wholeNumberOption(parser, unitOption);
        if (byNumber) {
            criteria.tab = SelectionTab::ByRegistrationNumber;
            criteria.registrationNumbers = registrationNumbers(parser, numbersOption);
        } else {
            // With no selection option at all the choice is by name with every default: all
            // categories, empty name bounds and situation -1. That adds only the ordering by name.
            criteria.tab = SelectionTab::ByName;
            criteria.category = parser.value(categoryOption);
            criteria.initialName = parser.value(initialNameOption);
            criteria.finalName = parser.value(finalNameOption);
            criteria.situationId = wholeNumberOption(parser, situationOption);
        }
        return criteria;
    }
};

}  // namespace

// The only way to get the command, since the class itself is in an unnamed namespace.
std::unique_ptr<ExportCommand> makeMailingLabelExport() {
    return std::make_unique<MailingLabelExport>();
}

}  // namespace koru::reports
