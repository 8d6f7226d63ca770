// The registration sheet window driven headless over the real database: its controls, the
// unit list it copies, the print types, the preview its buttons open and what it shows, the
// errors it reports and closing.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "../engine/PdfText.h"
#include "PreviewRecorder.h"
#include "SheetPages.h"
#include "TestDatabase.h"
#include "data/DataModule.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/ReportWindows.h"
#include "reports/registration_sheet/RegistrationSheetExport.h"
#include "reports/registration_sheet/RegistrationSheetReport.h"
#include "reports/registration_sheet/RegistrationSheetWindow.h"
#include "shell/ErrorDisplay.h"

using namespace koru::reports::registration_sheet;
using koru::engine::PreviewDialog;
using namespace sheet_pages;

namespace {

// Both regions come from sheet_pages and are read back with textIn, so a test can tell which
// servant a page belongs to without comparing the whole page: nameBox holds the servant's name and
// phone1Box holds the first telephone.
const QRectF nameBox = detailBox(3.7, 7.7, 112.2, 5.0);
const QRectF phone1Box = detailBox(209.3, 45.0, 31.2, 5.0);

}  // namespace

// Each test keeps at most one window in window_, and cleanup deletes it. Every shell message and
// data-module error goes into messages_, and every preview that would have opened is recorded in
// shown_ instead.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAsDesigned();
    void unitListIsACopyThatLeavesTheSharedLookupAlone();
    void printTypesShowTheirControls();
    void printByNumberPreviewsMaximisedWithThumbnails();
    void printByNameWithUnitAndCategory();
    void blankSheetAfterRealPrint();
    void previewPrintsThroughThePrintDialog();
    void exporterRendersThePreviewsPages();
    void databaseFailureIsShownAndNothingPrints();
    void closeButtonFreesTheWindow();

private:
    // The window is stored in window_ before any check runs, so cleanup frees it even when a check
    // fails halfway. It is shown so that the focus and visibility checks see it as a user would.
    TFormRelFichaCadastral* newWindow() {
        auto* window = new TFormRelFichaCadastral;
        window_ = window;
        window->show();
        return window;
    }

    // Built once for the whole run. Its error callback appends to messages_, so database errors
    // and shell messages end up in the one list that cleanup inspects.
    std::unique_ptr<koru::data::TDM> dm_;
    // A QPointer turns null when a window deletes itself on close, so cleanup's delete of data()
    // then deletes nullptr, which does nothing.
    QPointer<TFormRelFichaCadastral> window_;
    // Cleared before each test. Any text still here at cleanup fails the test, unless the test
    // already failed or expects a database error.
    QStringList messages_;
    // Reset to a default value before each test, so counts such as previews start at zero and the
    // pages are only those from the current test.
    koru::testing::ShownPreview shown_;
};

void WindowTest::initTestCase() {
    // The fixture is loaded before TDM is built, so the data module and every window read the same
    // servants and units.
    koru::testing::loadFixtureFile(QStringLiteral("registration_sheet/servants.sql"));
    koru::shell::setMessageRecorder(
        [this](koru::shell::MessageKind, const QString& text) { messages_ << text; });
    dm_ = std::make_unique<koru::data::TDM>(
        [this](const koru::data::DatabaseError& error) { messages_ << error.message(); });
    // From here on, preview dialogs report into shown_ rather than waiting on a user. shown_ is a
    // member, so it outlives every test.
    koru::testing::recordPreviews(shown_);
}

void WindowTest::init() {
    messages_.clear();
    shown_ = {};
}

void WindowTest::cleanup() {
    // Deleting the window here covers tests that stop early on a failed check.
    delete window_.data();
    // On failure the collected messages are printed, which shows what went wrong.
    QVERIFY2(
        messages_.isEmpty() || QTest::currentTestFailed() ||
            QByteArray(QTest::currentTestFunction()) == "databaseFailureIsShownAndNothingPrints",
        qPrintable(messages_.join('\n')));
}

void WindowTest::cleanupTestCase() {
    // Both hooks capture this, so they are removed before the test object is destroyed.
    koru::testing::stopRecordingPreviews();
    koru::shell::setMessageRecorder({});
}

void WindowTest::windowAsDesigned() {
    // The report factory must return exactly this window class. It is stored in window_ so that
    // cleanup frees it.
    QWidget* created = koru::reports::newRegistrationSheetWindow();
    auto* window = qobject_cast<TFormRelFichaCadastral*>(created);
    QVERIFY(window);
    window_ = window;
    QCOMPARE(window->windowTitle(), QStringLiteral("IMPRIME A FICHA CADASTRAL DO SERVIDOR"));
    QCOMPARE(window->sizeHint(), QSize(377, 350));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->GroupBox1->title(), QStringLiteral("UNIDADE:"));
    QCOMPARE(window->RadioGroupTipoImpressao->title(), QStringLiteral("TIPO DE IMPRESSÃO"));
    QCOMPARE(window->RadioGroupItems->button(0)->text(), QStringLiteral("Por Matrícula"));
    QCOMPARE(window->RadioGroupItems->button(1)->text(), QStringLiteral("Por Nome"));
    // Type 0 is the "Por Matrícula" button, the default selection.
    QCOMPARE(window->tipoImpressao(), 0);
    QCOMPARE(window->LabelCategoria->text(), QStringLiteral("Categoria Servidor:"));
    QCOMPARE(window->GroupBoxCategoria->title(), QString());
    QVERIFY(window->cbCategServidor->isEditable());
    QStringList categories;
    for (int i = 0; i < window->cbCategServidor->count(); ++i)
        categories << window->cbCategServidor->itemText(i);
    // The category combo is editable but offers exactly these three entries, and the first one is
    // the default.
    QCOMPARE(categories, QStringList({"Ambas Categorias", "docente", "tecnico Administrativo"}));
    QCOMPARE(window->cbCategServidor->currentText(), QStringLiteral("Ambas Categorias"));
    QCOMPARE(window->GroupBoxMatricula->title(), QStringLiteral("NÚMERO DA MATRÍCULA DO SERVIDOR"));
    QVERIFY(window->GroupBoxMatricula->font().bold());
    QCOMPARE(window->GroupBoxNome->title(), QStringLiteral("NOME DO SERVIDOR"));
    QVERIFY(window->GroupBoxNome->font().bold());
    // The two boxes share one geometry, and the print type decides which one is visible.
    QCOMPARE(window->GroupBoxNome->geometry(), window->GroupBoxMatricula->geometry());
    QCOMPARE(window->GroupBoxNomeParte->title(), QStringLiteral("Nome ou parte do nome"));
    QVERIFY(!window->GroupBoxNomeParte->font().bold());
    QVERIFY(!window->EditNomeInicial->font().bold());
    QVERIFY(!window->EditMatricula->font().bold());
    QCOMPARE(window->EditNomeInicial->toolTip(),
             QStringLiteral("Digite o nome ou parte do nome do Servidor"));
    QCOMPARE(window->BitBtnImprimir->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(window->Button1->text(), QStringLiteral("Ficha em &Branco"));
    QCOMPARE(window->BitBtn2->text(), QStringLiteral("&Fechar"));
    QVERIFY(!window->BitBtnImprimir->icon().isNull());
    QVERIFY(!window->BitBtn2->icon().isNull());
    // Later tests build their expected query text from this designed statement.
    QCOMPARE(window->sqlOriginal(), servantStatementAsDesigned());
    // Before it is shown, the category and name boxes are hidden.
    QVERIFY(window->GroupBoxCategoria->isHidden());
    QVERIFY(window->GroupBoxNome->isHidden());
}

void WindowTest::unitListIsACopyThatLeavesTheSharedLookupAlone() {
    // Both lookups are closed first, so the first window finds the units lookup closed and has to
    // open it itself.
    auto& units = dm_->QryUnidades;
    units.close();
    dm_->QrySituacao.close();
    {
        // Created with the lookup closed: it is opened and copied.
        TFormRelFichaCadastral first;
        // Four entries: an "all units" entry with id -1 placed ahead of the lookup's three units.
        // Index 1 is CAMPUS CENTRO with id 10, index 2 is CAMPUS NORTE with id 12 and index 3 is
        // REITORIA.
        QCOMPARE(first.units().size(), std::size_t(4));
        QCOMPARE(first.units()[0].id, -1);
        QCOMPARE(first.units()[0].nome, QStringLiteral("TODAS AS UNIDADES"));
        QCOMPARE(first.units()[2].id, 12);
        QCOMPARE(first.units()[2].nome, QStringLiteral("CAMPUS NORTE"));
        QCOMPARE(first.units()[3].nome, QStringLiteral("REITORIA"));
        QCOMPARE(first.DBLookupComboBoxUnidades->currentText(),
                 QStringLiteral("TODAS AS UNIDADES"));
        // With nothing chosen, the criteria carry -1, which adds no unit clause to the query.
        QCOMPARE(first.criteria().unitId, -1);
        QStringList shownNames;
        for (int i = 0; i < first.DBLookupComboBoxUnidades->count(); ++i)
            shownNames << first.DBLookupComboBoxUnidades->itemText(i);
        QCOMPARE(shownNames,
                 QStringList({"TODAS AS UNIDADES", "CAMPUS CENTRO", "CAMPUS NORTE", "REITORIA"}));
        first.close();
    }
    // A label window's list stays filled and keeps its chosen unit while this window comes
    // and goes; the situation lookup is not touched.
    QVERIFY(units.isOpen());
    // The shared cursor is moved to row 2, CAMPUS NORTE, to check that the second window neither
    // moves it nor follows it.
    units.moveTo(2);
    {
        TFormRelFichaCadastral second;
        QCOMPARE(second.units().size(), std::size_t(4));
        QCOMPARE(units.currentRow(), 2);
        // Index 1 of the window's own copy gives id 10, while the shared lookup stays on row 2.
        second.DBLookupComboBoxUnidades->setCurrentIndex(1);
        QCOMPARE(second.criteria().unitId, 10);
        QCOMPARE(units.currentRow(), 2);
        second.close();
    }
    QVERIFY(units.isOpen());
    QCOMPARE(units.currentRow(), 2);
    QCOMPARE(units.value(QStringLiteral("nome")).toString(), QStringLiteral("CAMPUS NORTE"));
    // The situation lookup was closed above and is still closed, so no window opened it.
    QVERIFY(!dm_->QrySituacao.isOpen());
}

void WindowTest::printTypesShowTheirControls() {
    auto* window = newWindow();
    // Focus only goes to the active window, so hasFocus would be meaningless before activation.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->GroupBoxMatricula->isVisible());
    QVERIFY(!window->GroupBoxNome->isVisible());
    QVERIFY(!window->GroupBoxCategoria->isVisible());
    QVERIFY(window->EditMatricula->hasFocus());

    // The number is typed before switching types, to show later that it survives the switch.
    QTest::keyClicks(window->EditMatricula, QStringLiteral("482"));
    QTest::mouseClick(window->RadioGroupItems->button(1), Qt::LeftButton);
    QCOMPARE(window->tipoImpressao(), 1);
    QVERIFY(!window->GroupBoxMatricula->isVisible());
    QVERIFY(window->GroupBoxNome->isVisible());
    QVERIFY(window->GroupBoxCategoria->isVisible());
    QVERIFY(window->EditNomeInicial->hasFocus());

    // Switching to "Por Nome" always resets the category; the typed texts stay.
    window->cbCategServidor->setCurrentIndex(1);
    window->cbCategServidor->setEditText(QStringLiteral("qualquer coisa"));
    QTest::keyClicks(window->EditNomeInicial, QStringLiteral("luz"));
    QTest::mouseClick(window->RadioGroupItems->button(0), Qt::LeftButton);
    QVERIFY(window->EditMatricula->hasFocus());
    QTest::mouseClick(window->RadioGroupItems->button(1), Qt::LeftButton);
    QCOMPARE(window->cbCategServidor->currentText(), QStringLiteral("Ambas Categorias"));
    QCOMPARE(window->cbCategServidor->currentIndex(), 0);
    QCOMPARE(window->EditMatricula->text(), QStringLiteral("482"));
    QCOMPARE(window->EditNomeInicial->text(), QStringLiteral("luz"));
    // The criteria follow the visible controls: ByName, the name part as typed, and the category
    // text.
    const SheetCriteria criteria = window->criteria();
    QCOMPARE(criteria.printType, PrintType::ByName);
    QCOMPARE(criteria.namePart, QStringLiteral("luz"));
    QCOMPARE(criteria.category, QStringLiteral("Ambas Categorias"));
}

void WindowTest::printByNumberPreviewsMaximisedWithThumbnails() {
    auto* window = newWindow();
    QTest::keyClicks(window->EditMatricula, QStringLiteral("482"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QVERIFY(shown_.maximised);
    QVERIFY(shown_.modal);
    QVERIFY(shown_.thumbnails);
    QVERIFY(!shown_.outline);
    QVERIFY(!shown_.search);
    QCOMPARE(shown_.windowTitle, QStringLiteral("Visualização - Ficha Cadastral"));
    // The dialog's title is the print job's name, not its window title.
    QCOMPARE(shown_.title, QStringLiteral("Report"));  // the print job's name
    QCOMPARE(shown_.pages.size(), std::size_t(1));
    QCOMPARE(textIn(shown_.pages[0], nameBox), QStringLiteral("ANA LUZ PEREIRA"));
    QCOMPARE(textIn(shown_.pages[0], phone1Box), QStringLiteral("(86) 3222-0001"));
    QCOMPARE(window->sheet().servants().commandText(),
             QString(window->sqlOriginal())
                 .replace(QStringLiteral("/* where */"), QStringLiteral(" AND MATRICULA = '482'")));
    // The servant query stays open after the preview closes.
    QVERIFY(window->sheet().servants().isOpen());

    // The same number in another unit finds nobody: one empty sheet, no lists.
    window->DBLookupComboBoxUnidades->setCurrentIndex(1);  // CAMPUS CENTRO, id 10
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 2);
    QCOMPARE(shown_.pages.size(), std::size_t(1));
    QCOMPARE(textIn(shown_.pages[0], nameBox), QString());
    QCOMPARE(textIn(shown_.pages[0], phone1Box), QString());
    QVERIFY(dependantNames(shown_.pages[0]).isEmpty());
    // The unit clause comes before the number filter. The \r\n and \r separators belong to the
    // generated text, so the comparison is exact.
    QVERIFY(window->sheet().servants().commandText().endsWith(
        QStringLiteral("\r\n AND unidadeorganizacional.id = 10\r AND MATRICULA = '482'")));
}

void WindowTest::printByNameWithUnitAndCategory() {
    auto* window = newWindow();
    QTest::mouseClick(window->RadioGroupItems->button(1), Qt::LeftButton);
    // Index 2 is "tecnico Administrativo", which appears in the SQL as 'tecnico_administrativo'.
    window->cbCategServidor->setCurrentIndex(2);  // "tecnico Administrativo"
    // The leading and trailing spaces and the upper case are typed on purpose: the like clause
    // receives '%ouro%', trimmed and in lower case.
    QTest::keyClicks(window->EditNomeInicial, QStringLiteral(" OURO "));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(shown_.pages.size(), std::size_t(2));
    // Both pages of the result carry the same name in the name box.
    for (const auto& page : shown_.pages)
        QCOMPARE(textIn(page, nameBox), QStringLiteral("BRUNO D'OURO"));
    QVERIFY(window->sheet().servants().commandText().endsWith(
        QStringLiteral("\r\n\rand grupo_cargo_emprego.categoria = 'tecnico_administrativo'"
                       "\rand lower(pessoa.NOME) like '%ouro%'\rorder by pessoa.NOME")));

    // Everything at its default: every servant, in name order, each with its own lists.
    window->EditNomeInicial->clear();
    window->cbCategServidor->setCurrentIndex(0);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // With no filters there are six pages in name order. Each page shows only its own servant's
    // telephone and dependants: page 0 has no first telephone, page 1 is servant 482 with four
    // dependants, and page 2 has another telephone and no dependants.
    QCOMPARE(shown_.pages.size(), std::size_t(6));
    QCOMPARE(textIn(shown_.pages[0], phone1Box), QString());
    QCOMPARE(textIn(shown_.pages[1], phone1Box), QStringLiteral("(86) 3222-0001"));
    QCOMPARE(dependantNames(shown_.pages[1]).size(), 4);
    QCOMPARE(textIn(shown_.pages[2], phone1Box), QStringLiteral("(86) 3215-1001"));
    QVERIFY(dependantNames(shown_.pages[2]).isEmpty());
}

void WindowTest::blankSheetAfterRealPrint() {
    auto* window = newWindow();
    QTest::keyClicks(window->EditMatricula, QStringLiteral("482"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // A real print runs first, so the blank sheet follows a query that held a servant with four
    // dependants.
    QCOMPARE(dependantNames(shown_.pages[0]).size(), 4);

    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QCOMPARE(shown_.previews, 2);
    QVERIFY(shown_.maximised);
    QCOMPARE(shown_.pages.size(), std::size_t(1));
    const auto& page = shown_.pages[0];
    QCOMPARE(textIn(page, nameBox), QString());
    QCOMPARE(textIn(page, phone1Box), QString());
    QVERIFY(dependantNames(page).isEmpty());
    // The blank sheet keeps the printed labels, such as the dependant heading, but has no data in
    // the fields.
    QVERIFY(shows(page, QStringLiteral("NOME DO DEPENDENTE")));
    // The blank statement is sqlOriginal with " and 0 = 1" appended, which returns no rows. It
    // starts from the designed text, not from the last filtered query.
    QCOMPARE(window->sheet().servants().commandText(),
             window->sqlOriginal() + QStringLiteral(" and 0 = 1"));

    // And a real print again afterwards starts from the statement as designed.
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // The query is rebuilt from sqlOriginal, not from the blank statement, so the real servant
    // appears again.
    QCOMPARE(textIn(shown_.pages[0], nameBox), QStringLiteral("ANA LUZ PEREIRA"));
}

void WindowTest::previewPrintsThroughThePrintDialog() {
    // The temporary directory, and the PDF inside it, is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    // This hook stands in for the print dialog: it counts calls, sends the output to a PDF in the
    // temporary directory and returns true, as if the user had accepted.
    PreviewDialog::setPrintDialogHook([&](QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // Printing waits for the last page; here, with no event loop, every page is laid out first.
    PreviewDialog::setShowHook([](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        dialog.print();
    });
    auto* window = newWindow();
    QTest::keyClicks(window->EditMatricula, QStringLiteral("482"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // The print hook is cleared and the recorder reinstalled right after the click, so the
    // following tests record previews again instead of printing.
    PreviewDialog::setPrintDialogHook({});
    koru::testing::recordPreviews(shown_);
    QCOMPARE(dialogs, 1);
    const auto sizes = readPdfPageSizes(path);
    QCOMPARE(sizes.size(), std::size_t(1));
    // One page with a width of 297 mm, give or take 0.5.
    QVERIFY(near(sizes[0].widthMm, 297.0, 0.5));
    bool found = false;
    // "LUZ" is the second word of the name, so its left edge is only near the name box's left
    // edge; hence the loose tolerance of 12.
    for (const auto& word : readPdfWords(path))
        if (word.text == QStringLiteral("LUZ") && near(word.rect.left(), nameBox.left(), 12.0))
            found = true;
    QVERIFY(found);
}

void WindowTest::exporterRendersThePreviewsPages() {
    auto* window = newWindow();
    QTest::mouseClick(window->RadioGroupItems->button(1), Qt::LeftButton);
    window->DBLookupComboBoxUnidades->setCurrentIndex(1);  // CAMPUS CENTRO, id 10
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // By name, for unit 10, with no name part, the preview shows three pages.
    QCOMPARE(shown_.texts.size(), std::size_t(3));

    // The export command given the same unit must render those three pages with identical text,
    // page by page.
    const auto command = koru::reports::makeRegistrationSheetExport();
    QCommandLineParser parser;
    command->addOptions(parser);
    QVERIFY(parser.parse({"koru-exportar", "--unidade", "10"}));
    const auto document = command->render(parser, dm_->ADOConexao);
    QCOMPARE(document.pageCount(), 3);
    for (int page = 0; page < document.pageCount(); ++page)
        QCOMPARE(document.page(page).describeTexts(), shown_.texts[std::size_t(page)]);

    // The window's blank sheet and the export's "--em-branco" option must both give one page with
    // the same text.
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QCommandLineParser blank;
    command->addOptions(blank);
    QVERIFY(blank.parse({"koru-exportar", "--em-branco"}));
    const auto blankDocument = command->render(blank, dm_->ADOConexao);
    QCOMPARE(blankDocument.pageCount(), 1);
    QCOMPARE(blankDocument.page(0).describeTexts(), shown_.texts[0]);
}

void WindowTest::databaseFailureIsShownAndNothingPrints() {
    auto* window = newWindow();
    QTest::keyClicks(window->EditMatricula, QStringLiteral("482"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // A first print succeeds, which confirms that the window and the data work before the failure
    // is set up.
    QCOMPARE(shown_.previews, 1);

    // The telephone list can no longer be read: opening the servant query fails in its
    // refresh, the error is shown and no preview opens; the window stays usable.
    koru::testing::runSql(
        QStringLiteral("REVOKE SELECT ON comum_pessoatelefone FROM koruconsulta;"));
    // The permission is restored straight after the click, before any check, so a failed QCOMPARE,
    // which returns from the test, cannot leave the table unreadable for later tests.
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    koru::testing::runSql(QStringLiteral("GRANT SELECT ON comum_pessoatelefone TO koruconsulta;"));
    QCOMPARE(shown_.previews, 1);
    // Exactly one message, the user-facing text. The table name appears only in the error detail.
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0], QStringLiteral("O usuário do banco de dados não tem permissão para "
                                          "ler estes dados. Avise o suporte de informática."));
    QVERIFY2(koru::shell::lastErrorDetail().contains(QStringLiteral("comum_pessoatelefone")),
             qPrintable(koru::shell::lastErrorDetail()));

    // The message list is cleared so that the last check sees only what the retry produces.
    messages_.clear();
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 2);
    QCOMPARE(textIn(shown_.pages[0], phone1Box), QStringLiteral("(86) 3222-0001"));
    QVERIFY(messages_.isEmpty());
}

void WindowTest::closeButtonFreesTheWindow() {
    // The area lives on the stack. The window lives inside a frame that deletes itself on close.
    QMdiArea area;
    auto* window = new TFormRelFichaCadastral;
    auto* frame = new QMdiSubWindow;
    frame->setWidget(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(frame);
    area.show();
    frame->show();
    QPointer<TFormRelFichaCadastral> watchedWindow(window);
    QPointer<QMdiSubWindow> watchedFrame(frame);
    // The close button must take the frame down with it, and the window is freed along with the
    // frame.
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    // QTRY_VERIFY waits, because the deletion happens through the event loop.
    QTRY_VERIFY(watchedFrame.isNull());
    QVERIFY(watchedWindow.isNull());
    QVERIFY(area.subWindowList().isEmpty());

    // Outside a workspace the window closes and frees itself.
    QPointer<TFormRelFichaCadastral> alone(newWindow());
    QTest::mouseClick(alone->BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(alone.isNull());
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
