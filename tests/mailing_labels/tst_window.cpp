// The mailing label window driven headless over the real database: its controls, the shared
// lookups it shows, the tabs, the label types, the preview its print button opens and what it
// shows, refused number lists, database errors, the export command and closing.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCommandLineParser>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>
#include <algorithm>

#include "LabelPages.h"
#include "PreviewRecorder.h"
#include "TestDatabase.h"
#include "data/DataModule.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/ReportWindows.h"
#include "reports/mailing_labels/MailingLabelExport.h"
#include "reports/mailing_labels/MailingLabelReport.h"
#include "reports/mailing_labels/MailingLabelWindow.h"
#include "shell/ErrorDisplay.h"

using namespace koru::reports::mailing_labels;
using namespace label_pages;
using koru::engine::PreviewDialog;
using koru::shell::MessageKind;

namespace {

// Rows of the lookups, in their order (the all-rows entry, then by name).
constexpr int campusCentro = 1;  // id 10
// Row numbers, not ids: row 0 of each lookup is its all-rows entry, and the id in each comment is
// what the criteria report for that row.
constexpr int campusNorte = 2;   // id 12
constexpr int aposentado = 1;    // id 2
constexpr int ativo = 2;         // id 1
constexpr int cedido = 3;        // id 3

// Appended in place of the statement's where marker when no condition is added; the carriage
// return matches how the window writes its clauses.
const QString orderByName = QStringLiteral("\rorder by pessoa.NOME");

// Takes a copy and sorts it, for prints whose labels do not come in a fixed name order.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// The situation grid hides column 0, whose visual rect would be empty, so clicks on a table with
// that column hidden go to column 1; other views use column 0.
void clickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {}) {
    auto* table = qobject_cast<QTableView*>(view);
    const QModelIndex index = view->model()->index(row, table && table->isColumnHidden(0) ? 1 : 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(index).center());
}

// Clicks the middle of the tab's rectangle on the bar, so the change comes through the mouse as a
// user's would.
void clickTab(QTabWidget* tabs, int index) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

}  // namespace

// Every test shares one TDM with its lookups, one message list and one preview record; init clears
// the record and cleanup frees the windows and puts the lookups back on their first row.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowAsDesigned();
    void tabsMoveTheFocusAndResetTheCategory();
    void printWithDefaultsPreviewsEveryAddressMaximised();
    void previewShowsPageOneWhileTheRowsAreStillRead_data();
    void previewShowsPageOneWhileTheRowsAreStillRead();
    void labelTypeChoosesTheSheet_data();
    void labelTypeChoosesTheSheet();
    void startLabelLeavesPositionsEmptyOnceAndFollowsTheSheet();
    void secondPrintHasOnlyItsOwnConditions();
    void numberTabIgnoresTheNameCriteria();
    void refusedListsPrintNothing_data();
    void refusedListsPrintNothing();
    void onlyTheCurrentSituationRowCounts();
    void unitChoiceIsSharedWithAnotherLabelWindow();
    void databaseFailureIsShownAndNothingPrints();
    void exporterRendersThePreviewsPages();
    void closeButtonFreesTheWindow();

private:
    // Windows made here are kept in windows_ so cleanup deletes them; they are shown so clicks and
    // focus checks reach them.
    TFormEtqMalaDireta* newWindow() {
        auto* window = new TFormEtqMalaDireta;
        windows_ << window;
        window->show();
        return window;
    }
    // Reads column 0 then column 1 of each page in turn, which is the order the labels are laid
    // down; the 8 x 2 default matches the window's default sheet.
    QStringList shownNames(const SheetGeometry& sheet = sheet8x2) const {
        QStringList names;
        for (const auto& page : shown_.pages)
            for (int column = 0; column < 2; ++column) names += columnNames(page, sheet, column);
        return names;
    }

    // Holds the unit and situation lookups that every label window shows and moves together.
    std::unique_ptr<koru::data::TDM> dm_;
    // QPointer goes null when a window deletes itself on close, so cleanup does not delete it
    // twice.
    QList<QPointer<TFormEtqMalaDireta>> windows_;
    // Every message and database error, in order; cleanup fails a test that leaves any it did not
    // expect.
    QList<std::pair<MessageKind, QString>> messages_;
    // What the previews showed, filled by the recorder and reset before each test.
    koru::testing::ShownPreview shown_;
    // All 27 names with no condition, in name order.
    QStringList everyone_;
};

// The fixture is loaded before the TDM opens its connection, and the recorders are set before any
// window can show a message or a preview.
void WindowTest::initTestCase() {
    koru::testing::loadFixtureFile(QStringLiteral("mailing_labels/servants.sql"));
    koru::shell::setMessageRecorder([this](MessageKind kind, const QString& text) {
        messages_.append({kind, text});
    });
    dm_ = std::make_unique<koru::data::TDM>([this](const koru::data::DatabaseError& error) {
        const QString& text = error.message();
        messages_.append({MessageKind::Error, text});
    });
    koru::testing::recordPreviews(shown_);
    everyone_ = QStringList{"ANA",          "ANA LUZ PEREIRA",  "BRUNO D'OURO",
                            "BRUNO D'OURO", "CARLA SEM NUMERO", "DORA BRANCOS"};
    // Zero-padded to two digits so that name order matches number order: "LOTE 09" sorts before
    // "LOTE 10".
    for (int n = 1; n <= 21; ++n)
        everyone_ << QStringLiteral("LOTE %1").arg(n, 2, 10, QLatin1Char('0'));
}

void WindowTest::init() {
    messages_.clear();
    shown_ = {};
}

void WindowTest::cleanup() {
    // A window that closed itself reads as null here, and deleting null does nothing.
    for (const auto& window : windows_) delete window.data();
    windows_.clear();
    // Back to the all-rows entries for the next test.
    if (dm_->QryUnidades.isOpen()) dm_->QryUnidades.first();
    if (dm_->QrySituacao.isOpen()) dm_->QrySituacao.first();
    // Only these two tests expect messages; in any other the first message becomes the failure
    // text, unless the test has already failed.
    const bool expected =
        QByteArray(QTest::currentTestFunction()) == "refusedListsPrintNothing" ||
        QByteArray(QTest::currentTestFunction()) == "databaseFailureIsShownAndNothingPrints";
    QVERIFY2(messages_.isEmpty() || expected || QTest::currentTestFailed(),
             qPrintable(messages_.value(0).second));
}

void WindowTest::cleanupTestCase() {
    koru::testing::stopRecordingPreviews();
    koru::shell::setMessageRecorder({});
}

void WindowTest::windowAsDesigned() {
    // Built through the same factory the application uses, and only shown at the end so the focus
    // check sees the first show.
    QWidget* created = koru::reports::newMailingLabelWindow();
    auto* window = qobject_cast<TFormEtqMalaDireta*>(created);
    QVERIFY(window);
    windows_ << window;
    QCOMPARE(window->metaObject()->className(),
             "koru::reports::mailing_labels::TFormEtqMalaDireta");
    QCOMPARE(window->windowTitle(), QStringLiteral("ETIQUETAS PARA MALA DIRETA"));
    QCOMPARE(window->size(), QSize(396, 574));
    QCOMPARE(window->sizeHint(), QSize(396, 574));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // The statement the window puts back before each print and after a refused list.
    QCOMPARE(window->sqlOriginal(), mailingStatementAsDesigned());
    // Opening a window opens the shared lookups.
    QVERIFY(dm_->QryUnidades.isOpen());
    QVERIFY(dm_->QrySituacao.isOpen());

    QCOMPARE(window->GroupBox1->title(), QStringLiteral("UNIDADE:"));
    QCOMPARE(window->GroupBox1->height(), 118);
    QCOMPARE(window->DBlcbUnidade->size(), QSize(380, 95));
    const QAbstractItemModel* units = window->DBlcbUnidade->model();
    // The all-rows entry plus three units.
    QCOMPARE(units->rowCount(), 4);
    QCOMPARE(units->index(0, 0).data().toString(), QStringLiteral("TODAS AS UNIDADES"));
    QCOMPARE(units->index(campusNorte, 0).data().toString(), QStringLiteral("CAMPUS NORTE"));
    QCOMPARE(window->DBlcbUnidade->currentIndex().row(), 0);

    QCOMPARE(window->RadioGroupTipoEtiqueta->title(), QStringLiteral("Tipo da Etiqueta"));
    QCOMPARE(window->RadioGroupTipoEtiqueta->height(), 40);
    QVERIFY(window->RadioGroupTipoEtiqueta->font().bold());
    QCOMPARE(window->RadioGroupTipoEtiqueta->palette().color(QPalette::WindowText),
             QColor(0x80, 0, 0));
    QCOMPARE(window->RadioGroupItems->button(0)->text(), QStringLiteral("Etiqueta 7 x 2"));
    QCOMPARE(window->RadioGroupItems->button(1)->text(), QStringLiteral("Etiqueta 8 x 2"));
    QCOMPARE(window->RadioGroupItems->button(2)->text(), QStringLiteral("Etiqueta 10 x 2"));
    // tipoEtiqueta is the index of the checked radio item, and item 1 is the 8 x 2 sheet.
    QCOMPARE(window->tipoEtiqueta(), 1);
    QCOMPARE(window->labelType(), LabelType::Sheet8x2);

    QCOMPARE(window->PageControl1->count(), 2);
    QCOMPARE(window->PageControl1->tabText(0), QStringLiteral("POR MATRÍCULA"));
    QCOMPARE(window->PageControl1->tabText(1), QStringLiteral("POR NOME"));
    // The window opens on the second tab, "POR NOME", not the first.
    QCOMPARE(window->PageControl1->currentWidget(), window->TabSheetPorNome);
    QCOMPARE(window->GroupBoxMatricula->title(),
             QStringLiteral("NÚMEROS DA MATRÍCULA DOS SERVIDORES"));
    QVERIFY(window->GroupBoxMatricula->font().bold());
    QVERIFY(window->EditMatricula->font().bold());
    QVERIFY(window->EditMatricula->text().isEmpty());
    QCOMPARE(window->Label2->text(),
             QStringLiteral("coloque todas as matrículas separadas por vírgula"));
    QVERIFY(window->Label2->font().bold());
    QCOMPARE(window->Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(window->Label2->alignment() & Qt::AlignHCenter);

    QCOMPARE(window->GroupBoxCategoria->title(), QString());
    QCOMPARE(window->GroupBoxCategoria->height(), 191);
    QCOMPARE(window->Label69->text(), QStringLiteral("Categoria Servidor:"));
    QStringList categories;
    for (int i = 0; i < window->cbCategServidor->count(); ++i)
        categories << window->cbCategServidor->itemText(i);
    QCOMPARE(categories,
             QStringList({"<< Todas as Categorias >>", "Docente", "Técnico Administrativo"}));
    QCOMPARE(window->cbCategServidor->currentText(), QStringLiteral("<< Todas as Categorias >>"));

    QTableView* grid = window->DBGrid1;
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(grid->horizontalHeader()->isHidden());
    QVERIFY(!grid->verticalHeader()->isHidden());
    // The situation name is in column 1, which is why clickRow and the checks here read that
    // column.
    QVERIFY(grid->isColumnHidden(0));
    QVERIFY(!grid->isColumnHidden(1));
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("TODAS AS SITUAÇÕES"));
    QCOMPARE(grid->model()->index(cedido, 1).data().toString(), QStringLiteral("CEDIDO"));

    QCOMPARE(window->GroupBoxNome->title(), QStringLiteral("NOME DO SERVIDOR"));
    QVERIFY(window->GroupBoxNome->font().bold());
    QCOMPARE(window->GroupBoxNomeInicial->title(), QStringLiteral("Nome Inicial"));
    QCOMPARE(window->GroupBoxNomeFinal->title(), QStringLiteral("Nome Final"));
    QVERIFY(window->EditNomeInicial->text().isEmpty());
    QVERIFY(window->EditNomeFinal->text().isEmpty());
    QCOMPARE(window->BitBtnImprimir->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(window->BitBtn2->text(), QStringLiteral("&Fechar"));
    QVERIFY(window->BitBtnImprimir->x() < window->BitBtn2->x());
    QCOMPARE(window->Panel1->height(), 57);
    // Bottom 573 with a height of 574 puts the panel flush with the window's lower edge.
    QCOMPARE(window->Panel1->geometry().bottom(), 573);

    // Shown, the focus is on the unit list.
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), window->DBlcbUnidade);
}

void WindowTest::tabsMoveTheFocusAndResetTheCategory() {
    auto* window = newWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Going to the number tab moves the focus to the number list; coming back to the name tab
    // moves it to the initial name and puts the category back on its first entry.
    clickTab(window->PageControl1, 0);
    QCOMPARE(window->PageControl1->currentWidget(), window->TabSheetPorMatricula);
    QCOMPARE(QApplication::focusWidget(), window->EditMatricula);
    window->cbCategServidor->setCurrentIndex(2);
    clickTab(window->PageControl1, 1);
    QCOMPARE(window->cbCategServidor->currentIndex(), 0);
    QCOMPARE(window->cbCategServidor->currentText(), allCategories);
    QCOMPARE(QApplication::focusWidget(), window->EditNomeInicial);
    // A typed category goes back to the first entry too.
    clickTab(window->PageControl1, 0);
    window->cbCategServidor->setEditText(QStringLiteral("Outra"));
    clickTab(window->PageControl1, 1);
    QCOMPARE(window->cbCategServidor->currentText(), allCategories);
}

void WindowTest::printWithDefaultsPreviewsEveryAddressMaximised() {
    auto* window = newWindow();
    // The wait cursor from the click, while the query runs, until the preview shows.
    bool busyWhileQuerying = false;
    // Looked at when the query has just opened, so it sees the cursor while the rows are being
    // read, before the preview shows.
    connect(&window->labels().query(), &koru::data::Dataset::afterOpen, this, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busyWhileQuerying = cursor && cursor->shape() == Qt::WaitCursor;
    });
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QVERIFY(busyWhileQuerying);
    // No wait cursor stays up while the preview is on screen, nor after it closes.
    QVERIFY(!shown_.busyCursor);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(shown_.maximised);
    QVERIFY(shown_.modal);
    QVERIFY(shown_.thumbnails);
    QVERIFY(!shown_.outline);
    QVERIFY(!shown_.search);
    QCOMPARE(shown_.windowTitle, QStringLiteral("Visualização - Mala Direta"));
    QCOMPARE(shown_.title, QStringLiteral("ppReport9"));  // the print job's name
    const QString base = mailingStatementAsDesigned();
    const auto& query = window->labels().query();
    QVERIFY(query.isOpen());  // stays open after the preview
    // With no condition the statement is the designed one with its where marker cut off and the
    // name order added.
    QCOMPARE(query.commandText(), base.left(base.size() - whereMarker.size()) + orderByName);
    // 27 labels on the 8 x 2 sheet, in name order down each column.
    QCOMPARE(shown_.paper, QStringLiteral("A4"));
    // 27 labels at 16 per 8 x 2 sheet need two sheets.
    QCOMPARE(shown_.pages.size(), std::size_t(2));
    QCOMPARE(shownNames(), everyone_);
    // The block in column 0, row 1 is the second name in order; '|' is compared as a space.
    QCOMPARE(textIn(shown_.pages[0], sheet8x2.memoBox(0, 1)).replace('|', ' '),
             QStringLiteral(
                 "Endereco: RUA 1, 20 - CASA 2 - Bairro: BAIRRO 3 - Cidade: Teresina/PI - CEP: "
                 "64000-000"));
    // Null district, city, state and postal code; complement of blanks kept.
    QCOMPARE(textIn(shown_.pages[0], sheet8x2.memoBox(0, 5)).replace('|', ' '),
             QStringLiteral("Endereco: TRAVESSA A, 5 -     - Bairro:  - Cidade: / - CEP: "));
    // No house number: street and number empty; empty complement left out.
    QCOMPARE(textIn(shown_.pages[0], sheet8x2.memoBox(0, 4)).replace('|', ' '),
             QStringLiteral("Endereco:  - Bairro: FÁTIMA - Cidade: Teresina/PI - CEP: 64049-000"));
}

void WindowTest::previewShowsPageOneWhileTheRowsAreStillRead_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("pagination goes on") << false;
    QTest::newRow("Cancelar") << true;
}

// The preview paints page 1 while the query has read only the blocks page 1 needed; the rest
// are read as pagination goes on, and the server cursor is let go when it ends or is stopped.
void WindowTest::previewShowsPageOneWhileTheRowsAreStillRead() {
    QFETCH(bool, cancel);
    auto* window = newWindow();
    koru::data::Dataset& query = window->labels().query();
    // Reading four rows a block means page 1's 16 labels take four blocks, and at most one more
    // may already be read, hence 16 to 20.
    query.setBlockRows(4, 4);
    // A second dataset on the same connection counts the open server cursors in PostgreSQL's
    // pg_cursors view.
    koru::data::Dataset cursors(dm_->ADOConexao);
    cursors.setCommandText(QStringLiteral("select count(*) as n from pg_cursors"));
    // Reopened on each call so the count is read fresh.
    const auto openCursors = [&cursors] {
        cursors.close();
        cursors.open();
        return cursors.value(QStringLiteral("n")).toInt();
    };
    bool shown = false;
    // The hook stands in for the recorder; hold(true) stops pagination after page 1 so the state
    // can be looked at while the rest is unread.
    koru::engine::PreviewDialog::setShowHook([&](koru::engine::PreviewDialog& dialog) {
        shown = true;
        koru::engine::PageSource& pages = dialog.pageSource();
        pages.hold(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(dialog.paintedPages() > 0);
        // Page 1 of the 8 x 2 sheet holds 16 of the 27 labels.
        QCOMPARE(pages.pageCount(), 1);
        QVERIFY2(query.rowsFetched() >= 16 && query.rowsFetched() <= 20,
                 qPrintable(QString::number(query.rowsFetched())));
        // The rows are counted once pagination goes on, page 1 shown.
        QCOMPARE(query.rowCount(), -1);
        QCOMPARE(openCursors(), 1);
        QVERIFY2(dialog.progressText().startsWith(QStringLiteral("Páginas prontas: 1 ·")) &&
                     !dialog.progressText().contains(QStringLiteral(" de ")),
                 qPrintable(dialog.progressText()));
        // Cancelling lets the cursor go, reads no more rows and leaves the document at its one
        // page, marked incomplete.
        if (cancel) {
            const int fetched = query.rowsFetched();
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
            QVERIFY(pages.isIncomplete());
            QCOMPARE(openCursors(), 0);
            QCOMPARE(query.rowsFetched(), fetched);
            QCOMPARE(pages.pageCount(), 1);
        } else {
            // Let go, pagination reads the remaining rows, counts all 27, makes the second page
            // and closes the cursor.
            pages.hold(false);
            QTRY_VERIFY(pages.isFinished());
            QVERIFY(!pages.isIncomplete());
            QCOMPARE(pages.pageCount(), 2);
            QCOMPARE(query.rowsFetched(), 27);
            QCOMPARE(query.rowCount(), 27);
            QCOMPARE(openCursors(), 0);
        }
        dialog.close();
    });
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // Setting the show hook replaced the recorder, so recording is turned back on for the tests
    // that follow.
    koru::testing::recordPreviews(shown_);
    QVERIFY(shown);
}

void WindowTest::labelTypeChoosesTheSheet_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("rows");
    QTest::newRow("Etiqueta 7 x 2") << 0 << "Carta" << 7;
    QTest::newRow("Etiqueta 8 x 2") << 1 << "A4" << 8;
    QTest::newRow("Etiqueta 10 x 2") << 2 << "A4" << 10;
}

void WindowTest::labelTypeChoosesTheSheet() {
    QFETCH(int, item);
    QFETCH(QString, paper);
    QFETCH(int, rows);
    auto* window = newWindow();
    QTest::mouseClick(window->RadioGroupItems->button(item), Qt::LeftButton);
    QCOMPARE(window->tipoEtiqueta(), item);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(shown_.paper, paper);
    const SheetGeometry& sheet = geometry(labelTypeForItem(item));
    QCOMPARE(sheet.rows, rows);
    // Ceiling of 27 over two columns of rows: 7 x 2 gives 40 / 14 = 2, 10 x 2 gives 46 / 20 = 2.
    QCOMPARE(shown_.pages.size(), std::size_t((27 + 2 * rows - 1) / (2 * rows)));
    // The first column holds the first rows-many names, the second column the next.
    QCOMPARE(columnNames(shown_.pages[0], sheet, 0), everyone_.mid(0, rows));
    QCOMPARE(shownNames(sheet), everyone_);
}

// "Começar na etiqueta": 1 to the chosen sheet's labels, 1 when the window opens and again
// after each print.
void WindowTest::startLabelLeavesPositionsEmptyOnceAndFollowsTheSheet() {
    auto* window = newWindow();
    QCOMPARE(window->SpinInicio->value(), 1);
    // The maximum is the sheet's label count: 16 for 8 x 2, 14 for 7 x 2, 20 for 10 x 2.
    QCOMPARE(window->SpinInicio->maximum(), 16);
    QCOMPARE(window->LabelInicio->text(), QStringLiteral("Começar na etiqueta"));
    QTest::mouseClick(window->RadioGroupItems->button(0), Qt::LeftButton);
    QCOMPARE(window->SpinInicio->maximum(), 14);
    QTest::mouseClick(window->RadioGroupItems->button(2), Qt::LeftButton);
    QCOMPARE(window->SpinInicio->maximum(), 20);
    // On 10 x 2, starting at 12 leaves 11 positions empty, all 10 of column 0 and row 0 of column
    // 1, so 9 labels fit on page 1 and 18 go to page 2.
    window->SpinInicio->setValue(12);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    // Eleven positions empty: the first column and the top of the second; 27 labels then
    // need a second sheet.
    QVERIFY(columnNames(shown_.pages[0], sheet10x2, 0).isEmpty());
    QCOMPARE(columnNames(shown_.pages[0], sheet10x2, 1).size(), 9);
    QCOMPARE(labelsOn(shown_.pages[0], sheet10x2).front().row, 1);
    QCOMPARE(labelsOn(shown_.pages[0], sheet10x2).front().name, everyone_[0]);
    QCOMPARE(shown_.pages.size(), std::size_t(2));
    QCOMPARE(shownNames(sheet10x2), everyone_);
    // Printing puts the start back on 1, so the next print fills from the first position.
    QCOMPARE(window->SpinInicio->value(), 1);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(columnNames(shown_.pages[0], sheet10x2, 0), everyone_.mid(0, 10));
}

// The first print finds only one Docente named from "B" on; the second must carry only the
// final-name condition, not the category or initial name of the first.
void WindowTest::secondPrintHasOnlyItsOwnConditions() {
    auto* window = newWindow();
    window->cbCategServidor->setCurrentIndex(1);  // Docente
    QTest::keyClicks(window->EditNomeInicial, QStringLiteral("B"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shownNames(), QStringList{"CARLA SEM NUMERO"});

    window->cbCategServidor->setCurrentIndex(0);
    window->EditNomeInicial->clear();
    QTest::keyClicks(window->EditNomeFinal, QStringLiteral("ANA LUZ PEREIRA"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 2);
    QCOMPARE(shownNames(), QStringList({"ANA", "ANA LUZ PEREIRA"}));
    const QString base = mailingStatementAsDesigned();
    QCOMPARE(window->labels().query().commandText(), base.left(base.size() - whereMarker.size()) +
                                                         "\rand pessoa.NOME <= 'ANA LUZ PEREIRA'" +
                                                         orderByName);
}

void WindowTest::numberTabIgnoresTheNameCriteria() {
    auto* window = newWindow();
    // Criteria of the other tab that would exclude everyone.
    window->cbCategServidor->setCurrentIndex(1);
    QTest::keyClicks(window->EditNomeInicial, QStringLiteral("Z"));
    clickRow(window->DBGrid1, cedido);
    clickTab(window->PageControl1, 0);
    QTest::keyClicks(window->EditMatricula, QStringLiteral("0123, 1001 ,9021"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(sorted(shownNames()),
             QStringList({"ANA LUZ PEREIRA", "BRUNO D'OURO", "BRUNO D'OURO", "LOTE 21"}));
    // The list goes into the statement as typed, spaces and leading zero included, compared after
    // casting the number to int.
    QVERIFY(window->labels().query().commandText().endsWith(
        QStringLiteral("\r\n AND cast(MATRICULA as int) IN (0123, 1001 ,9021)")));
    // The unit still applies.
    clickRow(window->DBlcbUnidade, campusCentro);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shownNames(), QStringList({"BRUNO D'OURO", "BRUNO D'OURO"}));
}

void WindowTest::refusedListsPrintNothing_data() {
    QTest::addColumn<QString>("list");
    // Each case is refused: empty, a letter in a number, a separator other than the comma, an
    // empty entry, and text that would close the IN list.
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "12a";
    QTest::newRow("semicolon") << "1;2";
    QTest::newRow("empty between commas") << "1,,2";
    QTest::newRow("closing the parenthesis") << "123) OR (1=1";
}

void WindowTest::refusedListsPrintNothing() {
    QFETCH(QString, list);
    auto* window = newWindow();
    clickTab(window->PageControl1, 0);
    // A first valid print leaves the query open with a changed statement, so the refused list must
    // close it and put the statement back.
    QTest::keyClicks(window->EditMatricula, QStringLiteral("123"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);

    window->EditMatricula->setText(list);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].first, MessageKind::Message);
    // The expected text comes from the same function the exporter's check is compared with below.
    QCOMPARE(messages_[0].second, registrationNumberListProblem(list));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!window->labels().query().isOpen());
    QCOMPARE(window->labels().query().commandText(), window->sqlOriginal());

    // The exporter refuses the same list with the same message.
    const auto command = koru::reports::makeMailingLabelExport();
    QCommandLineParser parser;
    command->addOptions(parser);
    QVERIFY(parser.parse({"koru-exportar", "--matriculas", list}));
    try {
        command->statement(parser);
        QFAIL("the exporter let the list through");
    } catch (const koru::reports::RefusedInput& refused) {
        QCOMPARE(refused.message(), messages_[0].second);
    }
}

void WindowTest::onlyTheCurrentSituationRowCounts() {
    auto* window = newWindow();
    // The condition comes from the lookup's current row, which the click moves.
    clickRow(window->DBGrid1, aposentado);
    QCOMPARE(dm_->QrySituacao.currentRow(), aposentado);
    // Marking more rows leaves the row with the cursor as it is.
    const QModelIndex cedidoRow = window->DBGrid1->model()->index(cedido, 1);
    window->DBGrid1->selectionModel()->select(
        cedidoRow, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(window->DBGrid1->selectionModel()->selectedRows(1).size(), 2);
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shownNames(), QStringList({"BRUNO D'OURO", "BRUNO D'OURO"}));
    // Row 1 of the grid is the situation with id 2, so the condition is on 2 alone although a
    // second row is also marked.
    QVERIFY(window->labels().query().commandText().endsWith("\rand servidor.situacao_id =2" +
                                                            orderByName));

    // "TODAS AS SITUAÇÕES" with the cursor: no condition, whatever is marked.
    clickRow(window->DBGrid1, 0);
    clickRow(window->DBGrid1, ativo, Qt::ControlModifier);
    clickRow(window->DBGrid1, 0, Qt::ControlModifier);
    QCOMPARE(dm_->QrySituacao.currentRow(), 0);
    window->DBGrid1->selectionModel()->select(
        window->DBGrid1->model()->index(ativo, 1),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(!window->DBGrid1->selectionModel()->selectedRows(1).isEmpty());
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shownNames(), everyone_);
}

void WindowTest::unitChoiceIsSharedWithAnotherLabelWindow() {
    auto* first = newWindow();
    auto* second = newWindow();
    // Both windows show the one shared unit lookup, so a click in one moves the other, and its
    // criteria report the campus id 12.
    clickRow(first->DBlcbUnidade, campusNorte);
    QCOMPARE(dm_->QryUnidades.currentRow(), campusNorte);
    QCOMPARE(second->DBlcbUnidade->currentIndex().row(), campusNorte);
    QCOMPARE(second->criteria().unitId, 12);
    QTest::mouseClick(second->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shownNames(), QStringList({"ANA", "ANA LUZ PEREIRA"}));

    // A window opened now keeps the chosen unit and situation.
    clickRow(second->DBGrid1, cedido);
    auto* third = newWindow();
    QCOMPARE(dm_->QryUnidades.currentRow(), campusNorte);
    QCOMPARE(third->DBlcbUnidade->currentIndex().row(), campusNorte);
    QCOMPARE(third->DBGrid1->currentIndex().row(), cedido);
    QCOMPARE(first->criteria().situationId, 3);

    // Moving it in the newest window moves it in the others.
    clickRow(third->DBlcbUnidade, 0);
    QCOMPARE(first->DBlcbUnidade->currentIndex().row(), 0);
    // On the all-rows entry the unit id is -1, meaning no unit condition.
    QCOMPARE(first->criteria().unitId, -1);
}

void WindowTest::databaseFailureIsShownAndNothingPrints() {
    // A servant whose number is not numeric makes the cast to int fail, so the database refuses
    // the number-tab query.
    koru::testing::runSql(QStringLiteral(
        "INSERT INTO pessoa (id, nome, excluido) VALUES (90, 'HUGO MATRICULA TEXTO', false);"
        "INSERT INTO servidor (funcionario_ptr_id, matricula, setor_exercicio_id, "
        "cargo_emprego_id, "
        "situacao_id) VALUES (90, 'X-90', 101, 200, 1);"
        "INSERT INTO comum_pessoaendereco (id, pessoa_id, logradouro) VALUES (90, 90, 'RUA');"));
    auto* window = newWindow();
    clickTab(window->PageControl1, 0);
    QTest::keyClicks(window->EditMatricula, QStringLiteral("123"));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    // The row is removed straight after the click so the following prints and tests see only the
    // fixture.
    koru::testing::runSql(
        QStringLiteral("DELETE FROM comum_pessoaendereco WHERE id = 90;"
                       "DELETE FROM servidor WHERE funcionario_ptr_id = 90;"
                       "DELETE FROM pessoa WHERE id = 90;"));
    QCOMPARE(shown_.previews, 0);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].first, MessageKind::Error);
    QVERIFY2(messages_[0].second.startsWith(QStringLiteral("O banco de dados recusou a consulta.")),
             qPrintable(messages_[0].second));
    // The detail kept by the shell names the failed integer cast, while the message shown is the
    // general refusal.
    QVERIFY2(koru::shell::lastErrorDetail().contains(QStringLiteral("integer")),
             qPrintable(koru::shell::lastErrorDetail()));
    QVERIFY(!window->labels().query().isOpen());

    // The next print starts again from the statement as designed.
    messages_.clear();
    // With the row gone the same list prints, and the cast appears once, so the failed statement
    // was not built upon.
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.previews, 1);
    QCOMPARE(shownNames(), QStringList{"ANA LUZ PEREIRA"});
    QCOMPARE(window->labels().query().commandText().count(QStringLiteral("MATRICULA as int")), 1);
    QVERIFY(messages_.isEmpty());
}

void WindowTest::exporterRendersThePreviewsPages() {
    auto* window = newWindow();
    QTest::mouseClick(window->RadioGroupItems->button(2), Qt::LeftButton);
    window->cbCategServidor->setCurrentIndex(2);  // Técnico Administrativo
    clickRow(window->DBlcbUnidade, campusCentro);
    // The initial name goes in with its surrounding spaces, the same text the exporter gets below.
    QTest::keyClicks(window->EditNomeInicial, QStringLiteral(" BRUNO D'OURO "));
    QTest::mouseClick(window->BitBtnImprimir, Qt::LeftButton);
    QCOMPARE(shown_.pages.size(), std::size_t(1));
    QCOMPARE(shownNames(sheet10x2), QStringList({"BRUNO D'OURO", "BRUNO D'OURO", "DORA BRANCOS"}));

    const auto command = koru::reports::makeMailingLabelExport();
    QCOMPARE(command->name(), QStringLiteral("mala-direta"));
    QCommandLineParser parser;
    command->addOptions(parser);
    // Unit 10 is the campus picked in the window, so these options describe the same print.
    QVERIFY(parser.parse({"koru-exportar", "--unidade", "10", "--etiqueta", "10x2", "--categoria",
                          "Técnico Administrativo", "--nome-inicial", " BRUNO D'OURO "}));
    // The exporter builds the window's exact statement, and its rendered page carries the same
    // texts as the preview's.
    QCOMPARE(command->statement(parser), window->labels().query().commandText());
    const auto document = command->render(parser, dm_->ADOConexao);
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.page(0).describeTexts(), shown_.pages[0].describeTexts());
    QCOMPARE(document.pageSetup().paper().name, QStringLiteral("A4"));

    // The defaults: "POR NOME" on the 8 x 2 sheet with no condition.
    QCommandLineParser defaults;
    command->addOptions(defaults);
    QVERIFY(defaults.parse({"koru-exportar"}));
    const QString base = mailingStatementAsDesigned();
    // With no options the exporter prints everyone on the 8 x 2 sheet, the two pages the window
    // makes by default.
    QCOMPARE(command->statement(defaults),
             base.left(base.size() - whereMarker.size()) + orderByName);
    QCOMPARE(command->render(defaults, dm_->ADOConexao).pageCount(), 2);

    // Options of the two tabs together, or a sheet that does not exist, are refused.
    for (const QStringList& arguments :
         {QStringList{"koru-exportar", "--matriculas", "1", "--situacao", "2"},
          QStringList{"koru-exportar", "--etiqueta", "9x2"},
          QStringList{"koru-exportar", "--situacao", "dois"}}) {
        // Each set is refused when the statement is built: a number list with a situation mixes
        // the two tabs, 9 x 2 is no sheet, and the situation must be a number.
        QCommandLineParser wrong;
        command->addOptions(wrong);
        QVERIFY(wrong.parse(arguments));
        QVERIFY_THROWS_EXCEPTION(koru::reports::RefusedInput, command->statement(wrong));
    }
}

void WindowTest::closeButtonFreesTheWindow() {
    // Inside an MDI area the close button must take down the subwindow frame as well, since the
    // frame deletes itself on close.
    QMdiArea area;
    auto* window = new TFormEtqMalaDireta;
    auto* frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    frame->show();
    QPointer<TFormEtqMalaDireta> watchedWindow(window);
    QPointer<QMdiSubWindow> watchedFrame(frame);
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    // Deletion happens after the click returns, so the pointers are waited on.
    QTRY_VERIFY(watchedFrame.isNull());
    QVERIFY(watchedWindow.isNull());
    QVERIFY(area.subWindowList().isEmpty());
    // The shared lookups stay open for the other windows.
    QVERIFY(dm_->QryUnidades.isOpen());
    QVERIFY(dm_->QrySituacao.isOpen());

    // A window shown on its own frees itself when closed too.
    QPointer<TFormEtqMalaDireta> alone(newWindow());
    QTest::mouseClick(alone->BitBtn2, Qt::LeftButton);
    QTRY_VERIFY(alone.isNull());
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
