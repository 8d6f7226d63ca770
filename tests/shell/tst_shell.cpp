// The main window and the start-up sequence, headless, over the sandbox database.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QClipboard>
#include <QProcess>
#include <QtTest>

#include "TestDatabase.h"
#include "app/ReportEntries.h"
#include "app/icons/ProgramIcon.h"
#include "data/DataModule.h"
#include "shell/AboutBox.h"
#include "shell/ErrorDisplay.h"
#include "shell/MainWindow.h"
#include "shell/SourceCheckDialog.h"
#include "shell/Startup.h"
#include "shell/WaitWindow.h"
#include "data/DatabaseError.h"

using namespace koru::shell;

namespace {

// One message the shell would have shown, kept with its kind so a test can check that none came,
// or which came.
struct Recorded {
    MessageKind kind;
    QString text;
};

// The status bar after the mouse enters a toolbar button.
QString statusOverButton(TForm_Principal& w, QToolButton* button) {
    // A known text goes in first, so an empty result proves the button cleared the bar rather than
    // leaving it untouched.
    w.StatusBar->showMessage(QStringLiteral("antes"));
    // The enter event is sent straight to the button, which works headless without a real mouse;
    // the local, window and global points all lie at (2, 2) inside the button.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(button, &enter);
    return w.StatusBar->currentMessage();
}

// The status bar while a menu item is highlighted under the mouse.
QString statusOverMenuItem(TForm_Principal& w, QMenu* menu, QAction* item) {
    w.StatusBar->showMessage(QStringLiteral("antes"));
    // The menu needs a short wait to appear and lay itself out before the mouse can move over an
    // item; the second wait lets the highlighted item's hint reach the status bar.
    menu->popup(w.mapToGlobal(QPoint(10, 30)));
    QTest::qWait(20);
    QTest::mouseMove(menu, menu->actionGeometry(item).center());
    QTest::qWait(20);
    const QString text = w.StatusBar->currentMessage();
    // The menu is hidden again so that the next call can pop it up afresh.
    menu->hide();
    return text;
}

}  // namespace

// Each test gets a message recorder in init and loses it in cleanup, so the shell's message boxes
// land in `recorded` and nothing modal blocks the run.
class TestShell : public QObject {
    Q_OBJECT
    std::vector<Recorded> recorded;

private slots:
    // The fixture is loaded once for the whole suite.
    void initTestCase() { koru::testing::loadFixtureFile("data/lookups.sql"); }

    void init() {
        recorded.clear();
        // Replaced before every test so that each test sees only its own messages.
        setMessageRecorder([this](MessageKind k, const QString& t) { recorded.push_back({k, t}); });
    }
    void cleanup() { setMessageRecorder({}); }

    void normalRunShowsTheMaximisedWindowAndEndsWithZero() {
        bool ran = false;
        // runProgram calls the callback once start-up is done; closing the main window there ends
        // the run.
        const int code = runProgram(*qApp, koru::app::reportEntries(), [&](Program& p) {
            ran = true;
            QVERIFY(p.Form_Principal->isVisible());
            QVERIFY(p.Form_Principal->isMaximized());
            QVERIFY(!p.AboutBox->isVisible());
            QVERIFY(p.DM->ADOConexao.isOpen());
            QVERIFY(p.DM->Conexao.isOpen());
            // Lookups stay closed until a window needs them.
            QVERIFY(!p.DM->QryUnidades.isOpen());
            p.Form_Principal->close();
        });
        // Without `ran`, a run that never reached the callback would skip every check inside it
        // and still pass.
        QVERIFY(ran);
        QCOMPARE(code, 0);
        QVERIFY(recorded.empty());
        // After runProgram returns, the global data-module accessor gives null.
        QCOMPARE(koru::data::DM(), nullptr);
    }

    // Start-up with one data source missing or refusing the login, in a program of its own:
    // the ODBC driver manager reads the data sources once per process.
    void startUpFailures_data() {
        // An empty dataSource leaves both sources as they are; change holds a
        // ChangedDataSource::Change as an int.
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");
        using Change = koru::testing::ChangedDataSource::Change;
        // A broken query source is only an error: start-up goes on to "started" with exit code 0,
        // and the later retry fails with the same message.
        QTest::newRow("query source missing")
            << "PostgreSQL35W-consulta" << int(Change::Missing) << 0
            << "error: |não está configurada neste computador|Data source name not found\nstarted|"
               "\nretry: |não está configurada neste computador|Data source name not found\n|";
        QTest::newRow("query source wrong password")
            << "PostgreSQL35W-consulta" << int(Change::WrongPassword) << 0
            << "error: |recusou o usuário ou a senha|password authentication failed\nstarted|"
               "\nretry: |recusou o usuário ou a senha|password authentication failed\n|";
        // A broken second source is fatal: exit code 1 and no "started" line.
        QTest::newRow("second source missing")
            << "PostgreSQL35W" << int(Change::Missing) << 1
            << "fatal: Exception EDatabaseError in module koru_startup_probe: |A fonte de dados "
               "\"PostgreSQL35W\" não está configurada|Data source name not found\n|";
        QTest::newRow("second source wrong password")
            << "PostgreSQL35W" << int(Change::WrongPassword) << 1
            << "fatal: Exception EDatabaseError in module koru_startup_probe: |recusou o usuário "
               "ou a senha da fonte de dados \"PostgreSQL35W\"|password authentication failed\n|";
        // The final "|" stands for the empty text after the output's last newline.
        QTest::newRow("both there") << "" << 0 << 0 << "started|\nretry: ok|\n|";
    }
    void startUpFailures() {
        QFETCH(QString, dataSource);
        QFETCH(int, change);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        // Held for the whole test, so the change is in effect while the probe runs.
        std::unique_ptr<koru::testing::ChangedDataSource> changed;
        if (!dataSource.isEmpty())
            changed = std::make_unique<koru::testing::ChangedDataSource>(
                dataSource, koru::testing::ChangedDataSource::Change(change));
        // The probe writes one line per message box and step; its standard output is read only
        // after it ends.
        QProcess probe;
        probe.start(QCoreApplication::applicationDirPath() + "/koru_startup_probe");
        // The probe gets up to 60 seconds before the test fails.
        QVERIFY(probe.waitForFinished(60000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QCOMPARE(probe.exitCode(), exitCode);
        // Each expected line is "start|part|part...": the driver's messages carry more detail
        // (ports, users) than the test pins down.
        const QStringList got = out.split('\n');
        const QStringList want = expected.split('\n');
        // Counting lines first keeps got[i] in range; for "both there" both lists have three
        // entries: "started", "retry: ok" and the empty one after the last newline.
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            const QStringList parts = want[i].split('|');
            // parts[0] must open the line, and each later part may appear anywhere in it; for
            // "started|", parts are "started" and an empty part that any line contains.
            QVERIFY2(got[i].startsWith(parts[0]), qPrintable(out));
            for (qsizetype k = 1; k < parts.size(); ++k)
                QVERIFY2(got[i].contains(parts[k]), qPrintable(out));
        }
    }

    void menusAndToolbarCarryTheirCaptionsAndHints() {
        TForm_Principal w(koru::app::reportEntries());
        QCOMPARE(w.windowTitle(), QStringLiteral("Relatórios do KORU - GERÊNCIA DE "
                                                 "DESENVOLVIMENTO DE RECURSOS HUMANOS"));
        QStringList top;
        // Top-level captions keep their & accelerators and their order.
        for (QAction* a : w.menuBar()->actions()) top << a->text();
        QCOMPARE(top, QStringList({"&Relatórios", "&Janela", "&Sobre"}));
        QStringList items;
        for (QAction* a : w.Window1->actions()) items << a->text();
        QCOMPARE(items, QStringList({"&Cascata", "Tile &Horizontally", "Tile &Vertically",
                                     "&Minimize All", "&Arrange All"}));

        QStringList buttons;
        // Only buttons named "ToolButton…" are kept, so any other tool button inside the toolbar
        // is left out; the order is the order in which findChildren returns them.
        for (QToolButton* b : w.ToolBar2->findChildren<QToolButton*>())
            if (b->objectName().startsWith("ToolButton")) buttons << b->objectName();
        QCOMPARE(buttons, QStringList({"ToolButton9", "ToolButton1", "ToolButton2", "ToolButton8",
                                       "ToolButton10", "ToolButton11"}));
        QCOMPARE(w.toolButton("ToolButton9")->toolTip(), QStringLiteral("Imprime Ficha Cadastral"));
        QCOMPARE(w.toolButton("ToolButton1")->toolTip(),
                 QStringLiteral("Imprime etiquetas p/ Mala Direta"));
        QCOMPARE(w.toolButton("ToolButton8")->toolTip(), QStringLiteral("Cascade"));

        // Status bar: the long part of each hint; the folder-label button leaves it empty.
        w.show();
        // statusOverButton first writes "antes", so an empty result for ToolButton2 means the
        // button cleared the bar.
        QCOMPARE(statusOverButton(w, w.toolButton("ToolButton9")),
                 QStringLiteral("Imprime Ficha Cadastral"));
        QCOMPARE(statusOverButton(w, w.toolButton("ToolButton2")), QString());
        QCOMPARE(statusOverButton(w, w.toolButton("ToolButton10")),
                 QStringLiteral("Tile Horizontally"));
        QCOMPARE(statusOverMenuItem(w, w.Relatrio1, w.actFichaCadastral),
                 QStringLiteral("Imprimi Ficha Cadastral"));
        QCOMPARE(statusOverMenuItem(w, w.Relatrio1, w.actMalaDireta),
                 QStringLiteral("Imprime Mala Direta"));
        QCOMPARE(statusOverMenuItem(w, w.Help1, w.HelpAbout1),
                 QStringLiteral("Displays program information, version number, and copyright"));
        QCOMPARE(w.Window1->menuAction()->statusTip(), QStringLiteral("Window related commands"));

        // A tool tip shows the button's own hint; the folder-label button shows none.
        auto tipOf = [](QToolButton* button) {
            // Any tip left by an earlier call is hidden first, so isVisible reflects this event
            // alone.
            QToolTip::hideText();
            QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(button, &tip);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipOf(w.toolButton("ToolButton2")), QString());
        QCOMPARE(tipOf(w.toolButton("ToolButton9")), QStringLiteral("Imprime Ficha Cadastral"));
        // Hidden so that no tip stays up into later tests.
        QToolTip::hideText();
    }

    void openOrShowCreatesEachWindowOnce() {
        // The report windows open over this data module; its error callback is left empty.
        koru::data::TDM dm({});
        TForm_Principal w(koru::app::reportEntries());
        w.resize(1000, 700);
        w.show();
        // With no report window open, the window-arranging actions start disabled; opening one
        // enables them.
        QVERIFY(!w.WindowCascade1->isEnabled());
        QVERIFY(!w.WindowArrangeAll1->isEnabled());
        QVERIFY(!w.FormularioAberto(w.FormRelFichaCadastral));

        w.actEtqPendular->trigger();
        QPointer<QWidget> first = w.FrmRelEtqPendular;
        // The label stays on the workspace, behind the report window.
        QVERIFY(w.LabelKoru->isVisible());
        QVERIFY(w.FormularioAberto(first));
        QVERIFY(first->isVisible());
        QVERIFY(w.WindowTileVertical1->isEnabled());
        // A second trigger reuses the open window: same pointer, still one sub-window.
        w.actEtqPendular->trigger();
        QCOMPARE(w.FrmRelEtqPendular.data(), first.data());
        QCOMPARE(w.workspace()->subWindowList().size(), 1);

        // The three windows are independent.
        w.actMalaDireta->trigger();
        w.actFichaCadastral->trigger();
        QCOMPARE(w.workspace()->subWindowList().size(), 3);
        // The last window opened is active; triggering an open window's action brings it back to
        // the front.
        QCOMPARE(w.workspace()->activeSubWindow()->widget(), w.FormRelFichaCadastral.data());
        w.actEtqPendular->trigger();
        QCOMPARE(w.workspace()->activeSubWindow()->widget(), first.data());

        // The "&Janela" menu lists them, the active one checked.
        emit w.Window1->aboutToShow();
        // Only the checkable actions count, as the list entries are checkable and the fixed
        // commands above them are not.
        int checked = 0, listed = 0;
        for (QAction* a : w.Window1->actions()) {
            if (!a->isCheckable()) continue;
            ++listed;
            if (a->isChecked()) {
                ++checked;
                QVERIFY(a->text().endsWith(first->windowTitle()));
            }
        }
        QCOMPARE(listed, 3);
        QCOMPARE(checked, 1);

        // Closed windows are freed; the action then makes a new one.
        for (QMdiSubWindow* sub : w.workspace()->subWindowList()) sub->close();
        // The window may be freed later in the event loop, so QTRY polls until the guarded pointer
        // goes null.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!w.FormularioAberto(w.FrmRelEtqPendular));
        // With every window closed the arranging actions are disabled again; opening one enables
        // them once more.
        QTRY_VERIFY(!w.WindowCascade1->isEnabled());
        w.actEtqPendular->trigger();
        QVERIFY(w.FormularioAberto(w.FrmRelEtqPendular));
        QVERIFY(w.WindowMinimizeAll1->isEnabled());
    }

    void windowActionsArrangeTheChildren() {
        koru::data::TDM dm({});
        TForm_Principal w(koru::app::reportEntries());
        w.resize(1000, 700);
        w.show();
        w.actFichaCadastral->trigger();
        w.actMalaDireta->trigger();
        // Taken once, before arranging; tiling works within this rectangle.
        const QRect area = w.workspace()->viewport()->rect();
        // Tiled one above the other, the first takes the full width and the second starts where
        // the first ends.
        w.WindowTileHorizontal1->trigger();
        auto subs = w.workspace()->subWindowList();
        QCOMPARE(subs[0]->width(), area.width());
        QCOMPARE(subs[1]->y(), subs[0]->height());
        w.WindowTileVertical1->trigger();
        QCOMPARE(subs[0]->height(), area.height());
        QCOMPARE(subs[1]->x(), subs[0]->width());
        w.WindowMinimizeAll1->trigger();
        QVERIFY(subs[0]->isMinimized() && subs[1]->isMinimized());
        // Minimised windows are lined up along the workspace's bottom edge, each one just right of
        // the one before.
        w.WindowArrangeAll1->trigger();
        QCOMPARE(subs[0]->geometry().bottom(), area.bottom());
        QCOMPARE(subs[1]->x(), subs[0]->geometry().right() + 1);
        // Cascade runs last with no check after it.
        w.WindowCascade1->trigger();
    }

    void labelKoruStaysCentred_data() {
        QTest::addColumn<QSize>("size");
        // Odd sizes check that halving truncates rather than rounds.
        QTest::newRow("wide") << QSize(1201, 801);
        QTest::newRow("even") << QSize(1000, 700);
        QTest::newRow("narrower than the label") << QSize(220, 150);
    }
    void labelKoruStaysCentred() {
        QFETCH(QSize, size);
        TForm_Principal w(koru::app::reportEntries());
        w.show();
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        const QRect frame = w.frameGeometry();
        const QLabel* label = w.LabelKoru;
        // The label's position relative to the main window, less the menu bar's height, gives its
        // place within the area below the menu.
        const QPoint client = label->mapTo(&w, QPoint(0, 0)) - QPoint(0, w.menuBar()->height());
        // Truncates toward zero: 401 gives 200 and -51 gives -25.
        const auto half = [](int d) { return static_cast<int>(std::trunc(d / 2.0)); };
        QCOMPARE(client.x(), half(frame.width() - label->width()));
        // The vertical centring takes 16 pixels off the frame height before halving.
        QCOMPARE(client.y(), half(frame.height() - label->height() - 16));
        // When the window is narrower than the label, the label starts left of the window's edge.
        if (size.width() < label->width()) QVERIFY(client.x() < 0);
    }

    // One drawing at every size a desktop asks for: the sheet in the middle, a clear ground
    // in the corners.
    void programIconAtEverySize() {
        // Every listed size must be in the icon, and each rendered image must be exactly that
        // size.
        const QIcon icon = koru::app::programIcon();
        for (const int size : koru::app::programIconSizes()) {
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            const QImage image = koru::app::renderProgramIcon(size);
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            // At 32 pixels the opaque point checked is (12, 16), and the corner (0, 0) must be
            // fully transparent.
            QCOMPARE(qAlpha(image.pixel(size * 3 / 8, size / 2)), 255);
        }
        // The program's windows carry it: the main window and the report windows.
        QApplication::setWindowIcon(icon);
        koru::data::TDM dm({});
        TForm_Principal w(koru::app::reportEntries());
        w.show();
        w.actMalaDireta->trigger();
        // Equal cache keys show both windows carry this very icon, not just one that looks the
        // same.
        QCOMPARE(w.windowIcon().cacheKey(), icon.cacheKey());
        QCOMPARE(w.workspace()->subWindowList().value(0)->windowIcon().cacheKey(), icon.cacheKey());
        QApplication::setWindowIcon(QIcon());
    }

    // Below "&Sobre...", the data-source check the clerk copies for IT.
    void sourceCheckFromTheMenuCopiesItsReport() {
        TForm_Principal w(koru::app::reportEntries());
        // The Help menu holds exactly these two actions, About first.
        QCOMPARE(w.Help1->actions(), QList<QAction*>({w.HelpAbout1, w.actVerificarFontes}));
        w.show();
        w.actVerificarFontes->trigger();
        auto* dialog = w.findChild<SourceCheckDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        const QString text = dialog->report->toPlainText();
        QVERIFY2(text.contains("PostgreSQL35W-consulta (usuário koruconsulta)\n  ok     fonte de "
                               "dados: encontrada em "),
                 qPrintable(text));
        QVERIFY2(text.endsWith("Resultado: tudo o que o programa precisa está em ordem.\n"),
                 qPrintable(text));
        QTest::mouseClick(dialog->copyButton, Qt::LeftButton);
        // The copy button puts the report's whole text on the clipboard, unchanged.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTest::mouseClick(dialog->closeButton, Qt::LeftButton);
        // After Close the dialog is deleted, so findChild stops finding it.
        QTRY_VERIFY(!w.findChild<SourceCheckDialog*>());
        QVERIFY(recorded.empty());
    }

    void aboutBoxShowsItsCaptionsAndCloses() {
        TForm_Principal w(koru::app::reportEntries());
        TAboutBox about(&w);
        // The about box comes from here instead of being made by the window.
        w.setAboutBox(&about);
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(about.ProductName->text(), QStringLiteral("Product Name"));
        QCOMPARE(about.Comments->text(), QStringLiteral("Comments"));
        // Shown twice, so it must open again after OK has closed it.
        for (int time = 0; time < 2; ++time) {
            // trigger() does not return while the box is shown, so this zero timer runs inside the
            // box's event loop, checks focus, then presses Return on OK.
            QTimer::singleShot(0, &about, [&] {
                QVERIFY(about.isVisible());
                QCOMPARE(about.focusWidget(), static_cast<QWidget*>(about.OKButton));
                QTest::keyClick(about.OKButton, Qt::Key_Return);
            });
            w.HelpAbout1->trigger();
            QVERIFY(!about.isVisible());
        }
    }

    // The main window destroyed while report windows are open: once its own destructor has
    // begun, the workspace's signals (a window activated as the others go) no longer reach it.
    void destroyedWithWindowsOpenHearsNothingFromTheWorkspace() {
        // The derived destructor runs before TForm_Principal's, so the flag is set just as the
        // main window's destruction begins.
        struct Watched : TForm_Principal {
            bool* destroying;
            explicit Watched(bool* flag)
                : TForm_Principal(koru::app::reportEntries()), destroying(flag) {}
            ~Watched() override { *destroying = true; }
        };
        koru::data::TDM dm({});
        bool destroying = false;
        int reached = 0;
        auto* w = new Watched(&destroying);
        w->resize(1000, 700);
        w->show();
        w->actEtqPendular->trigger();
        w->actMalaDireta->trigger();
        w->actFichaCadastral->trigger();
        QCOMPARE(w->workspace()->subWindowList().size(), 3);
        // Closing the report windows can change this action's enabled state; any such signal after
        // the flag is set counts as reaching a main window that is being destroyed.
        connect(w->WindowCascade1, &QAction::enabledChanged, this, [&] {
            if (destroying) ++reached;
        });
        delete w;
        QVERIFY(destroying);
        QCOMPARE(reached, 0);
    }

    // The error box keeps the driver's text below the clerk's message, for the IT staff.
    void errorBoxShowsTheDriverTextAsDetail() {
        // With no recorder, showException shows a real message box instead of recording it.
        setMessageRecorder({});
        QString shownText, shownDetail, title;
        // The box is modal, so the check runs from a zero timer inside its event loop, reads the
        // box's texts and accepts it.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            shownText = box->text();
            shownDetail = box->detailedText();
            box->accept();
        });
        showException(koru::data::DatabaseError(QStringLiteral("O servidor caiu."),
                                                QStringLiteral("FATAL: terminating connection")));
        QCOMPARE(title, applicationTitle());
        QCOMPARE(shownText, QStringLiteral("O servidor caiu."));
        QCOMPARE(shownDetail, QStringLiteral("FATAL: terminating connection"));
    }

    // While the server is slow, a window says what the program waits for and for how long,
    // with the busy cursor; it goes when the wait ends.
    void waitWindowSaysWhatItWaitsFor() {
        TForm_Principal w(koru::app::reportEntries());
        w.show();
        WaitWindow wait;
        // The second argument is the seconds waited so far, shown in the label as "(2 s)".
        wait.waiting(QStringLiteral("Aguardando resposta do servidor do banco de dados"), 2);
        QVERIFY(wait.window());
        QVERIFY(wait.window()->isVisible());
        QCOMPARE(wait.window()->windowTitle(), applicationTitle());
        QVERIFY(wait.window()->labelText().startsWith(
            QStringLiteral("Aguardando resposta do servidor do banco de dados… (2 s)")));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // A second call updates the same window's count instead of opening another.
        wait.waiting(QStringLiteral("Aguardando resposta do servidor do banco de dados"), 3);
        QVERIFY(wait.window()->labelText().contains(QStringLiteral("(3 s)")));
        // done() removes the window and the busy cursor.
        wait.done();
        QVERIFY(!wait.window());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Creates the application object and runs every private slot in order, with init and cleanup
// around each.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
