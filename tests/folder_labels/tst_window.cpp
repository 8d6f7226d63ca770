// The folder label window driven headless over the real database: its controls, the shared
// unit list, both selection pages, the refused lists and margins, the preview its print
// button opens and what it shows, database failures and closing.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>

#include "LabelPages.h"
#include "PreviewRecorder.h"
#include "TestDatabase.h"
#include "data/DataModule.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/ReportWindows.h"
#include "reports/folder_labels/FolderLabelExport.h"
#include "reports/folder_labels/FolderLabelReport.h"
#include "reports/folder_labels/FolderLabelWindow.h"
#include "reports/folder_labels/SheetMargins.h"
#include "shell/ErrorDisplay.h"

using namespace koru::reports::folder_labels;
using namespace label_pages;
using koru::engine::PreviewDialog;

namespace {

// The upper name boxes of a page, in the order of the labels (across, then down).
QStringList namesOn(const koru::engine::Page& page, double left = 15, double top = 15) {
    // Reads each slot's upper name box for as many slots as labelCount reports, four labels to a
    // row: slot % 4 is the column and slot / 4 the row, so slot 5 is column 1, row 1. The default
    // margins of 15 and 15 match what the window's margin edits hold when it is created.
    QStringList names;
    for (int slot = 0; slot < labelCount(page); ++slot)
        names << textIn(page, upperNameBox(labelOrigin(left, top, slot % 4, slot / 4)));
    return names;
}

}  // namespace

// Shared fixture for every test below. messages_ and errors_ gather what the shell's message
// recorder and the data module's error callback report, and shown_ gathers every preview the print
// button opens. dm_ lives for the whole run, so the lookups' open state and current row carry over
// from one test to the next.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAsDesigned();
    void showingBringsTheNamePageAndFocusesTheUnits();
    void unitListIsTheSharedLookup();
    void printByNameWithUnit();
    void printByRegistrationNumbers();
    void refusedListPrintsNothing_data();
    void refusedListPrintsNothing();
    void refusedMarginPrintsNothing_data();
    void refusedMarginPrintsNothing();
    void marginsReachTheSheet();
    void topMarginWithoutRoomIsReported();
    void databaseFailureEndsThePrint();
    void exporterRendersThePreviewsPages();
    void closeButtonFreesTheWindow();

private:
    // Kept in a QPointer so that cleanup deletes exactly the window this test made. If the window
    // has already been destroyed, the pointer reads null, and deleting null does nothing.
    TFrmRelEtqPendular* newWindow() {
        auto* window = new TFrmRelEtqPendular;
        window_ = window;
        window->show();
        return window;
    }
    // Clicks the centre of the row's rectangle in the viewport, so the choice goes through the
    // same mouse path a user takes. visualRect only gives a usable point once the window has been
    // shown.
    void chooseUnit(TFrmRelEtqPendular* window, int row) {
        const QModelIndex index = window->DBlcbUnidade->model()->index(row, 0);
        QTest::mouseClick(window->DBlcbUnidade->viewport(), Qt::LeftButton, {},
                          window->DBlcbUnidade->visualRect(index).center());
    }
    // The preview this click opens is counted and kept in shown_ by the recorder that initTestCase
    // installs.
    void print(TFrmRelEtqPendular* window) {
        QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    }

    // Owned here and built once in initTestCase, so every window in the run shares its lookups and
    // its connection.
    std::unique_ptr<koru::data::TDM> dm_;
    QPointer<TFrmRelEtqPendular> window_;
    // Each list is filled by its own recorder and emptied by init before every test.
    QStringList messages_;
    QStringList errors_;
    koru::testing::ShownPreview shown_;
};

// The fixture rows are loaded before the data module is built. Shell messages and database errors
// are split into separate lists by their kind, and database errors land in the same errors_ list
// as shell errors. Both lambdas capture this, which is why cleanupTestCase removes the message
// recorder.
void WindowTest::initTestCase() {
    koru::testing::loadFixtureFile(QStringLiteral("folder_labels/servants.sql"));
    koru::shell::setMessageRecorder([this](koru::shell::MessageKind kind, const QString& text) {
        (kind == koru::shell::MessageKind::Message ? messages_ : errors_) << text;
    });
    dm_ = std::make_unique<koru::data::TDM>(
        [this](const koru::data::DatabaseError& error) { errors_ << error.message(); });
    koru::testing::recordPreviews(shown_);
}

// Resetting shown_ sets the preview count back to zero, so every test counts only the previews it
// opened itself.
void WindowTest::init() {
    messages_.clear();
    errors_.clear();
    shown_ = {};
}

// The window is deleted before errors are checked. Any recorded error fails the test, unless the
// test has already failed or is one of the two tests that expect an error. The collected errors,
// one per line, become the failure text.
void WindowTest::cleanup() {
    delete window_.data();
    const QByteArray test = QTest::currentTestFunction();
    QVERIFY2(errors_.isEmpty() || QTest::currentTestFailed() ||
                 test == "topMarginWithoutRoomIsReported" || test == "databaseFailureEndsThePrint",
             qPrintable(errors_.join('\n')));
}

// Clears the recorder with an empty function, so that nothing still calls the lambda that captures
// this test object.
void WindowTest::cleanupTestCase() {
    koru::testing::stopRecordingPreviews();
    koru::shell::setMessageRecorder({});
}

// Built through the same factory the shell uses, and never shown, so this checks the window
// exactly as it is created. Setting window_ lets cleanup delete it.
void WindowTest::windowAsDesigned() {
    QWidget* created = koru::reports::newFolderLabelWindow();
    auto* window = qobject_cast<TFrmRelEtqPendular*>(created);
    QVERIFY(window);
    window_ = window;
    QCOMPARE(window->windowTitle(), QStringLiteral("Imprime Etiqueta Pendular"));
    QCOMPARE(window->size(), QSize(502, 648));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->GroupBox1->title(), QStringLiteral("UNIDADE:"));
    QCOMPARE(window->DBlcbUnidade->size(), QSize(433, 95));
    QCOMPARE(window->PageControl2->count(), 2);
    QCOMPARE(window->PageControl2->tabText(window->PageControl2->indexOf(window->tsNome)),
             QStringLiteral("Por Nome"));
    QCOMPARE(window->PageControl2->tabText(window->PageControl2->indexOf(window->tsMatriculaGrupo)),
             QStringLiteral("Por Matrícula"));
    // As designed, before it is shown, the registration-number page is in front.
    QCOMPARE(window->PageControl2->currentWidget(), window->tsMatriculaGrupo);
    QCOMPARE(window->GroupBoxNome->title(), QStringLiteral("NOME DO SERVIDOR"));
    QVERIFY(window->GroupBoxNome->font().bold());
    QCOMPARE(window->GroupBoxNomeInicial->title(), QStringLiteral("Nome Inicial"));
    QCOMPARE(window->GroupBoxNomeFinal->title(), QStringLiteral("Nome Final"));
    QVERIFY(window->EditNomeInicial->text().isEmpty());
    QVERIFY(window->EditNomeFinal->text().isEmpty());
    QCOMPARE(window->Label2->text(),
             QStringLiteral("INFORME OS NÚMEROS DAS MATRÍCULAS, COLOCANDO-AS ENTRE '"));
    QCOMPARE(window->Label3->text(),
             QStringLiteral("E SEPARANDO-AS POR ,. Exemplo: '123456','999999'"));
    QVERIFY(window->Label2->font().bold() && window->Label3->font().bold());
    QCOMPARE(window->MemoMatriculas->size(), QSize(482, 89));
    QVERIFY(window->MemoMatriculas->toPlainText().isEmpty());
    QCOMPARE(window->GroupBox2->title(), QStringLiteral("Formulário de Etiqueta:"));
    QVERIFY(window->GroupBox2->font().bold());
    QCOMPARE(window->GroupBox2->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    QCOMPARE(window->GroupBox5->title(), QStringLiteral("Margens:"));
    QCOMPARE(window->LabelMargemSuperior->text(), QStringLiteral("Margem Superior:"));
    QCOMPARE(window->LabelMargemEsquerda->text(), QStringLiteral("Margem Esquerda:"));
    QCOMPARE(window->edtMargemSuperior->text(), QStringLiteral("15"));
    QCOMPARE(window->edtMargemEsquerda->text(), QStringLiteral("15"));
    QCOMPARE(window->Panel2->height(), 57);
    QCOMPARE(window->BitBtnImprimir->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(window->BitBtn2->text(), QStringLiteral("&Fechar"));
    QVERIFY(!window->BitBtnImprimir->icon().isNull());
    QVERIFY(!window->BitBtn2->icon().isNull());
    // Before any print, both the kept original statement and the query's current text equal the
    // statement as designed.
    QCOMPARE(window->sqlOriginal(), folderLabelStatementAsDesigned());
    QCOMPARE(window->labels().query().commandText(), folderLabelStatementAsDesigned());
}

// Focus only lands once the window is active, so the test waits for activation before checking it.
void WindowTest::showingBringsTheNamePageAndFocusesTheUnits() {
    auto* window = newWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->PageControl2->currentWidget(), window->tsNome);
    QVERIFY(window->DBlcbUnidade->hasFocus());
    // Showing it again later changes nothing.
    window->PageControl2->setCurrentWidget(window->tsMatriculaGrupo);
    window->hide();
    window->show();
    QCOMPARE(window->PageControl2->currentWidget(), window->tsMatriculaGrupo);
}

// Both lookups are closed before the window is created, to show that creating the window is what
// opens them.
void WindowTest::unitListIsTheSharedLookup() {
    koru::data::Dataset& units = dm_->QryUnidades;
    units.close();
    dm_->QrySituacao.close();
    auto* window = newWindow();
    // Created with the lookups closed: both are opened, the unit lookup on its "all" row.
    QVERIFY(units.isOpen());
    QVERIFY(dm_->QrySituacao.isOpen());
    QCOMPARE(units.currentRow(), 0);
    QCOMPARE(window->criteria().unitId, -1);
    QStringList shownNames;
    for (int row = 0; row < window->DBlcbUnidade->model()->rowCount(); ++row)
        shownNames << window->DBlcbUnidade->model()->index(row, 0).data().toString();
    QCOMPARE(shownNames,
             QStringList({"TODAS AS UNIDADES", "CAMPUS CENTRO", "CAMPUS NORTE", "REITORIA"}));

    // Picking a line moves the shared lookup; moving the lookup elsewhere is seen here.
    chooseUnit(window, 2);
    QCOMPARE(units.currentRow(), 2);
    QCOMPARE(window->criteria().unitId, 12);
    units.moveTo(3);
    QCOMPARE(window->criteria().unitId, 20);
    QCOMPARE(window->DBlcbUnidade->currentIndex().row(), 3);

    // A second window finds the lookup open and leaves its current row alone.
    {
        // A second window made on the stack and never shown. It is destroyed at the end of the
        // block.
        TFrmRelEtqPendular second;
        QCOMPARE(units.currentRow(), 3);
        QCOMPARE(second.criteria().unitId, 20);
    }
    // The unit lookup belongs to dm_, so it is put back on the "all" row for the tests that
    // follow.
    units.moveTo(0);
}

void WindowTest::printByNameWithUnit() {
    auto* window = newWindow();
    chooseUnit(window, 1);  // CAMPUS CENTRO, id 10
    QTest::keyClicks(window->EditNomeInicial, QStringLiteral(" BRUNO "));
    print(window);
    QCOMPARE(shown_.previews, 1);
    QVERIFY(shown_.modal);
    QVERIFY(!shown_.maximised);
    QVERIFY(shown_.thumbnails && shown_.outline && shown_.search);
    QCOMPARE(shown_.searchText, QStringLiteral("<Texto a localizar>"));
    QCOMPARE(shown_.title, QStringLiteral("Report"));
    QCOMPARE(shown_.windowTitle, QStringLiteral("Visualização - Etiqueta Pendular"));
    QCOMPARE(shown_.pages.size(), std::size_t(1));
    QCOMPARE(namesOn(shown_.pages[0]),
             QStringList({"BRUNO D'OURO", "CARLA SEM ENDERECO", "HELENA CEDIDA"}));
    // Fifteen cells: the 12 characters of "BRUNO D'OURO" followed by three empty cells.
    QCOMPARE(stripAt(shown_.pages[0], labelOrigin(15, 15, 0, 0)),
             QStringList({"B", "R", "U", "N", "O", " ", "D", "'", "O", "U", "R", "O", "", "", ""}));
    QCOMPARE(window->labels().query().commandText(),
             QString(window->sqlOriginal())
                 .replace("/* where */",
                          "\r AND unidadeorganizacional.id = 10\r"
                          "and pessoa.NOME >= 'BRUNO'\rorder by pessoa.NOME"));
    // The query stays open after the preview closes.
    QVERIFY(window->labels().query().isOpen());

    // Every unit, only an upper bound: the statement starts again from the one as designed.
    chooseUnit(window, 0);
    window->EditNomeInicial->clear();
    QTest::keyClicks(window->EditNomeFinal, QStringLiteral("C"));
    print(window);
    QCOMPARE(namesOn(shown_.pages[0]),
             QStringList({"ÁGUA CLARA SOUSA", "ANA LUZ", "BRUNO D'OURO"}));
    QCOMPARE(window->labels().query().commandText(),
             QString(window->sqlOriginal())
                 .replace("/* where */", "\rand pessoa.NOME <= 'C'\rorder by pessoa.NOME"));
    QVERIFY(messages_.isEmpty());
}

// The memo text, including its newline and a mix of quoted and unquoted numbers, is placed inside
// IN (...) as it stands.
void WindowTest::printByRegistrationNumbers() {
    auto* window = newWindow();
    window->PageControl2->setCurrentWidget(window->tsMatriculaGrupo);
    QTest::keyClicks(window->MemoMatriculas, QStringLiteral("'482',"));
    QTest::keyClick(window->MemoMatriculas, Qt::Key_Return);
    QTest::keyClicks(window->MemoMatriculas, QStringLiteral("'3003', 99"));
    print(window);
    QCOMPARE(shown_.previews, 1);
    // In the order of the registration numbers as stored.
    QCOMPARE(namesOn(shown_.pages[0]),
             QStringList({"HELENA CEDIDA", "CARLA SEM ENDERECO", "ANA LUZ"}));
    QCOMPARE(window->labels().query().commandText(),
             QString(window->sqlOriginal())
                 .replace("/* where */",
                          " AND cast(MATRICULA as int) IN ('482',\n'3003', 99)"
                          " order by MATRICULA"));

    // With a unit chosen, the unit condition goes right after the statement's 'f' condition and
    // before the IN list, leaving only ANA LUZ.
    chooseUnit(window, 2);  // CAMPUS NORTE, id 12
    print(window);
    QCOMPARE(namesOn(shown_.pages[0]), QStringList({"ANA LUZ"}));
    QVERIFY(window->labels().query().commandText().endsWith(
        "'f'\r\n AND unidadeorganizacional.id = 12 AND cast(MATRICULA as int) IN ('482',\n"
        "'3003', 99) order by MATRICULA"));
    // Puts the shared unit lookup back on "all" for the later tests.
    chooseUnit(window, 0);
    QVERIFY(messages_.isEmpty());
}

// Every row is a list the window refuses. The expected message comes from
// registrationNumberListProblem, so the wording is not repeated here.
void WindowTest::refusedListPrintsNothing_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("empty") << "";
    QTest::newRow("a quote left open") << "'482";
    QTest::newRow("a closing parenthesis") << "482) or (1 = 1";
    QTest::newRow("a trailing comma") << "482,";
}

// Focus is moved to the print button first, so that finding focus back in the memo shows the
// refusal moved it there. The query staying closed shows the list is refused before anything is
// opened.
void WindowTest::refusedListPrintsNothing() {
    QFETCH(QString, list);
    auto* window = newWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->PageControl2->setCurrentWidget(window->tsMatriculaGrupo);
    window->MemoMatriculas->setPlainText(list);
    window->BitBtnImprimir->setFocus();
    print(window);
    QCOMPARE(messages_, QStringList{registrationNumberListProblem(list)});
    QCOMPARE(shown_.previews, 0);
    QVERIFY(!window->labels().query().isOpen());
    QVERIFY(window->MemoMatriculas->hasFocus());
    // The same text on the name page is not looked at.
    window->PageControl2->setCurrentWidget(window->tsNome);
    print(window);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(messages_.size(), 1);
}

// leftRefused tells which edit gets the message and the focus. "2147483648" is one past the
// largest int. In "2147483513", adding three 45 mm column steps (135) reaches 2147483648, so only
// the fourth column leaves the range. When both margins are wrong, the left one is reported.
// "-2147483649" is one below the smallest int.
void WindowTest::refusedMarginPrintsNothing_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("leftRefused");
    QTest::newRow("left empty") << ""
                                << "15" << true;
    QTest::newRow("left letters") << "abc"
                                  << "15" << true;
    QTest::newRow("left fraction") << "1.5"
                                   << "15" << true;
    QTest::newRow("left out of range") << "2147483648"
                                       << "15" << true;
    QTest::newRow("left whose fourth column leaves the range") << "2147483513"
                                                               << "15" << true;
    QTest::newRow("both wrong: only the left") << "x"
                                               << "y" << true;
    QTest::newRow("top empty") << "15"
                               << "" << false;
    QTest::newRow("top letters") << "15"
                                 << "quinze" << false;
    QTest::newRow("top fraction") << "15"
                                  << "15,5" << false;
    QTest::newRow("top out of range") << "15"
                                      << "-2147483649" << false;
}

// The first print sets the sheet to left 20 and top 30, so the checks after the refused print can
// tell that the sheet was left unchanged.
void WindowTest::refusedMarginPrintsNothing() {
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(bool, leftRefused);
    auto* window = newWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // A first print with margins 20 and 30 sets the sheet.
    window->edtMargemEsquerda->setText("20");
    window->edtMargemSuperior->setText("30");
    print(window);
    QCOMPARE(shown_.previews, 1);

    // Narrows the selection to names up to 'B'. The query is reopened on it, with 2 rows, before
    // the margins are refused, which shows the query opens before the margins are checked.
    QTest::keyClicks(window->EditNomeFinal, QStringLiteral("B"));
    window->edtMargemEsquerda->setText(left);
    window->edtMargemSuperior->setText(top);
    window->BitBtnImprimir->setFocus();
    print(window);
    QCOMPARE(messages_,
             QStringList{leftRefused ? "Margem esquerda inválida!" : "Margem superior inválida!"});
    QCOMPARE(shown_.previews, 1);
    QVERIFY((leftRefused ? window->edtMargemEsquerda : window->edtMargemSuperior)->hasFocus());
    // The query is already open on the new selection; the sheet keeps its settings.
    QVERIFY(window->labels().query().isOpen());
    QVERIFY(window->labels().query().commandText().contains("and pessoa.NOME <= 'B'"));
    QCOMPARE(window->labels().query().rowCount(), 2);
    const koru::engine::Report& report = window->labels().report();
    QCOMPARE(report.pageSetup().topMargin().toMm(), 30.0);
    // Columns are 45 mm apart, so column 3 starts at 20 + 3 × 45 = 155.
    QCOMPARE(report.columnLeft(0).toMm(), 20.0);
    QCOMPARE(report.columnLeft(3).toMm(), 155.0);
}

// A negative left margin is accepted: the columns start at -5, 40, 85 and 130.
void WindowTest::marginsReachTheSheet() {
    auto* window = newWindow();
    window->edtMargemEsquerda->setText("-5");
    window->edtMargemSuperior->setText("31");
    print(window);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(namesOn(shown_.pages[0], -5, 31).mid(0, 5),
             QStringList({"ÁGUA CLARA SOUSA", "ANA LUZ", "BRUNO D'OURO", "CARLA SEM ENDERECO",
                          QStringLiteral("EDUARDO MUITOS DEPENDENTES DE OLIVEIRA")}));
    const koru::engine::Report& report = window->labels().report();
    for (int column = 0; column < 4; ++column)
        QCOMPARE(report.columnLeft(column).toMm(), -5.0 + 45 * column);

    // A negative top margin passes, but the page keeps its top margin.
    window->edtMargemEsquerda->setText("15");
    window->edtMargemSuperior->setText("-3");
    print(window);
    QCOMPARE(shown_.previews, 2);
    QCOMPARE(report.pageSetup().topMargin().toMm(), 31.0);
    QCOMPARE(textIn(shown_.pages[0], upperNameBox(labelOrigin(15, 31, 0, 0))),
             "ÁGUA CLARA SOUSA");
    QVERIFY(messages_.isEmpty());
}

// A top margin of 276 leaves 34 mm, less than one 35 mm row. This is reported through errors_, not
// messages_, and no preview opens; cleanup allows the error for this test.
void WindowTest::topMarginWithoutRoomIsReported() {
    auto* window = newWindow();
    window->edtMargemSuperior->setText("276");
    print(window);
    QCOMPARE(shown_.previews, 0);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(errors_.size(), 1);
    QCOMPARE(errors_[0], QStringLiteral("Cada fileira de etiquetas (35 mm de altura) não "
                                        "cabe na página: com essas margens sobram só 34 mm. "
                                        "Diminua as margens e imprima de novo."));
}

// The left margin is left invalid on purpose, to show that the database failure is reported
// instead of the margin. The table is renamed back straight after the print, before any check that
// could end the test early and leave the fixture broken for later tests.
void WindowTest::databaseFailureEndsThePrint() {
    auto* window = newWindow();
    window->edtMargemEsquerda->setText("errada");
    koru::testing::runSql("ALTER TABLE setor RENAME TO setor_renomeado");
    print(window);
    koru::testing::runSql("ALTER TABLE setor_renomeado RENAME TO setor");
    // The server's message in the error box; the margins are never looked at.
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_[0].startsWith("O banco de dados não tem uma tabela ou coluna"),
             qPrintable(errors_[0]));
    QVERIFY2(koru::shell::lastErrorDetail().contains("setor"),
             qPrintable(koru::shell::lastErrorDetail()));
    QVERIFY(messages_.isEmpty());
    QCOMPARE(shown_.previews, 0);
    QVERIFY(!window->labels().query().isOpen());
    // The connection goes on: the next print works.
    errors_.clear();
    window->edtMargemEsquerda->setText("15");
    print(window);
    QCOMPARE(shown_.previews, 1);
}

// The exporter is given the same unit and margins as the window's print, so its pages must match
// the preview's texts page by page. Choosing row 0 after the print only resets the shared lookup;
// the recorded pages are already kept.
void WindowTest::exporterRendersThePreviewsPages() {
    auto* window = newWindow();
    chooseUnit(window, 1);
    window->edtMargemEsquerda->setText("10");
    window->edtMargemSuperior->setText("40");
    print(window);
    chooseUnit(window, 0);
    QCOMPARE(shown_.previews, 1);

    const auto command = koru::reports::makeFolderLabelExport();
    QCommandLineParser parser;
    command->addOptions(parser);
    QVERIFY(parser.parse({"koru-exportar", "--unidade", "10", "--margem-esquerda", "10",
                          "--margem-superior", "40"}));
    const koru::engine::Document document = command->render(parser, dm_->ADOConexao);
    QCOMPARE(document.pageCount(), int(shown_.pages.size()));
    QCOMPARE(document.title(), QStringLiteral("Report"));
    for (int page = 0; page < document.pageCount(); ++page)
        QCOMPARE(document.page(page).describeTexts(),
                 shown_.pages[static_cast<std::size_t>(page)].describeTexts());
    // The first page holds four labels for unit 10 with margins 10 and 40.
    QCOMPARE(namesOn(document.page(0), 10, 40).size(), 4);
}

// The window sits in an MDI frame that deletes itself on close. window_ is never set here, so
// cleanup deletes nothing. QTRY_VERIFY keeps the event loop turning until both pointers clear,
// because the deletion may happen after the click returns.
void WindowTest::closeButtonFreesTheWindow() {
    QMdiArea area;
    auto* window = qobject_cast<TFrmRelEtqPendular*>(koru::reports::newFolderLabelWindow());
    QVERIFY(window);
    QMdiSubWindow* frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    frame->show();
    QPointer<TFrmRelEtqPendular> watched(window);
    QPointer<QMdiSubWindow> watchedFrame(frame);
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(watched.isNull());
    QTRY_VERIFY(watchedFrame.isNull());
    // The shared lookups stay open for the other windows.
    QVERIFY(dm_->QryUnidades.isOpen());
}

// QtTest runs the private slots in the order they are declared. This is why tests that move the
// shared unit lookup put it back on row 0.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
