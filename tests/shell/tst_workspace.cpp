// The report windows in the main window's workspace at every size, headless, over the sandbox
// database: their designed size where there is room, every control within reach when the
// workspace is small or the windows are arranged, a minimised window restored from the
// "&Janela" list, and a control's hint in the status bar. The suite runs twice, the second
// time at twice the scale, where the same screen holds half as many pixels.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>
#include <memory>
#include <optional>

#include "TestDatabase.h"
#include "app/ReportEntries.h"
#include "data/DataModule.h"
#include "shell/ErrorDisplay.h"
#include "shell/MainWindow.h"

using namespace koru::shell;

namespace {

enum class Arrangement { AsOpened, Cascade, TileOneAboveTheOther, TileSideBySide };

// The controls a user presses or types into.
QList<QWidget*> controlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            controls << w;
    return controls;
}

QString describe(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const QWidget* window = control;
    while (window->parentWidget() && !qobject_cast<const QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    return QStringLiteral("%1 %2 of %3")
        .arg(QString::fromLatin1(control->metaObject()->className()),
             button ? button->text() : control->objectName(), window->objectName());
}

}  // namespace

class TestWorkspace : public QObject {
    Q_OBJECT
    std::unique_ptr<koru::data::TDM> dm_;
    std::unique_ptr<TForm_Principal> main_;
    QStringList messages_;

    // The main window with the three report windows open, the folder-label window active.
    TForm_Principal& openAllThree() {
        main_->actFichaCadastral->trigger();
        main_->actMalaDireta->trigger();
        main_->actEtqPendular->trigger();
        return *main_;
    }
    QRect workspaceRect() const { return main_->workspace()->viewport()->rect(); }

    // Scrolls `control` into its window's view as a user would with the scroll bars; returns
    // the middle of what then shows of it, in the main window's coordinates, or nothing when
    // no part of it shows.
    std::optional<QPoint> scrollIntoView(QWidget* control) {
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up))
                area->ensureWidgetVisible(control, 0, 0);
        const QRegion shown = control->visibleRegion();
        if (shown.isEmpty()) return std::nullopt;
        return control->mapTo(main_.get(), shown.begin()->center());
    }
    // Whether the mouse reaches `control` once it is scrolled into view: the main window finds
    // it, not another window or the workspace, under the point.
    bool reachable(QWidget* control) {
        const std::optional<QPoint> point = scrollIntoView(control);
        if (!point) return false;
        QWidget* hit = main_->childAt(*point);
        return hit && (hit == control || control->isAncestorOf(hit));
    }

private slots:
    void initTestCase() {
        koru::testing::loadFixtureFile("data/lookups.sql");
        setMessageRecorder([this](MessageKind, const QString& text) { messages_ << text; });
    }
    void init() {
        messages_.clear();
        dm_ = std::make_unique<koru::data::TDM>(
            [this](const koru::data::DatabaseError& error) { messages_ << error.message(); });
        main_ = std::make_unique<TForm_Principal>(koru::app::reportEntries());
    }
    void cleanup() {
        main_.reset();
        dm_.reset();
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('\n')));
    }
    void cleanupTestCase() { setMessageRecorder({}); }

    void windowsKeepTheirDesignedSizeWithRoom() {
        main_->resize(1600, 1100);
        main_->show();
        TForm_Principal& w = openAllThree();
        const QList<QMdiSubWindow*> subs = w.workspace()->subWindowList();
        QCOMPARE(subs.size(), 3);
        for (QMdiSubWindow* sub : subs) {
            QWidget* window = sub->widget();
            QCOMPARE(window->size(), window->sizeHint());
            QVERIFY(workspaceRect().contains(sub->geometry()));
            // In front, every control shows whole, with nothing scrolled.
            w.workspace()->setActiveSubWindow(sub);
            for (QWidget* control : controlsOf(window)) {
                if (!control->isVisibleTo(sub)) continue;
                QTRY_VERIFY2(control->visibleRegion() == QRegion(control->rect()),
                             qPrintable(describe(control)));
            }
        }
        // Every caption shows whole at the designed size: its text, wrapped where the label
        // wraps, fits the label's box.
        for (QMdiSubWindow* sub : subs) {
            for (QLabel* label : sub->widget()->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(sub) || label->text().isEmpty()) continue;
                QString text = label->text();
                text.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString());
                const QRect box = label->contentsRect();
                const int flags =
                    int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QRect needed = label->fontMetrics().boundingRect(box, flags, text);
                QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
                         qPrintable(QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5 of %6")
                                        .arg(text)
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(box.width())
                                        .arg(box.height())
                                        .arg(sub->widget()->objectName())));
            }
        }
        // Cascaded with room to spare, they keep it too.
        w.WindowCascade1->trigger();
        for (QMdiSubWindow* sub : subs) QCOMPARE(sub->widget()->size(), sub->widget()->sizeHint());
    }

    void everyControlIsWithinReach_data() {
        QTest::addColumn<Arrangement>("arrangement");
        QTest::addColumn<QSize>("mainWindow");  // invalid: maximised on the screen
        const std::pair<const char*, Arrangement> arrangements[] = {
            {"as opened", Arrangement::AsOpened},
            {"cascaded", Arrangement::Cascade},
            {"tiled one above the other", Arrangement::TileOneAboveTheOther},
            {"tiled side by side", Arrangement::TileSideBySide}};
        for (const auto& [name, arrangement] : arrangements) {
            QTest::addRow("%s, maximised", name) << arrangement << QSize();
            // Too small for either label window at its designed size.
            QTest::addRow("%s, 640 x 480", name) << arrangement << QSize(640, 480);
        }
    }
    void everyControlIsWithinReach() {
        QFETCH(Arrangement, arrangement);
        QFETCH(QSize, mainWindow);
        if (mainWindow.isValid()) {
            main_->resize(mainWindow);
            main_->show();
        } else {
            main_->showMaximized();
        }
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        TForm_Principal& w = openAllThree();
        switch (arrangement) {
            case Arrangement::AsOpened:
                break;
            case Arrangement::Cascade:
                w.WindowCascade1->trigger();
                break;
            case Arrangement::TileOneAboveTheOther:
                w.WindowTileHorizontal1->trigger();
                break;
            case Arrangement::TileSideBySide:
                w.WindowTileVertical1->trigger();
                break;
        }
        const QList<QMdiSubWindow*> subs = w.workspace()->subWindowList();
        QCOMPARE(subs.size(), 3);
        for (QMdiSubWindow* sub : subs) {
            QVERIFY2(workspaceRect().contains(sub->geometry()), qPrintable(sub->windowTitle()));
            // A window behind others comes forward when the user clicks it.
            w.workspace()->setActiveSubWindow(sub);
            const QList<QWidget*> controls = controlsOf(sub->widget());
            QVERIFY(controls.size() >= 5);
            for (QWidget* control : controls) {
                if (!control->isVisibleTo(sub)) continue;  // on a page or box not shown now
                QVERIFY2(reachable(control), qPrintable(describe(control)));
            }
        }
        // And the buttons take the click: "&Fechar" of each window closes it.
        for (QMdiSubWindow* sub : subs) {
            QPointer<QMdiSubWindow> frame(sub);
            w.workspace()->setActiveSubWindow(sub);
            QPushButton* close = nullptr;
            for (auto* button : sub->widget()->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("&Fechar")) close = button;
            QVERIFY(close);
            QVERIFY(reachable(close));
            QTest::mouseClick(close, Qt::LeftButton);
            QTRY_VERIFY(frame.isNull());
        }
        QVERIFY(w.workspace()->subWindowList().isEmpty());
    }

    // The keyboard reaches the last button too: Tab moves through the controls in their
    // order, never stopping elsewhere, and scrolls each one into view.
    void tabReachesTheLastButtonInASmallWindow() {
        main_->resize(640, 480);
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        TForm_Principal& w = openAllThree();
        w.WindowTileVertical1->trigger();
        QMdiSubWindow* folder = w.workspace()->activeSubWindow();
        QCOMPARE(folder->widget(), w.FrmRelEtqPendular.data());
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        const QList<QWidget*> controls = controlsOf(folder->widget());
        QWidget* last = controls.last();  // "&Fechar", at the window's foot
        QCOMPARE(qobject_cast<QPushButton*>(last)->text(), QStringLiteral("&Fechar"));
        QVERIFY(last->visibleRegion().isEmpty());
        for (int stop = 0; stop < 20 && QApplication::focusWidget() != last; ++stop) {
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now && folder->widget()->isAncestorOf(now));
            QVERIFY2(controls.contains(now) || qobject_cast<QAbstractItemView*>(now) ||
                         qobject_cast<QTabBar*>(now) || qobject_cast<QAbstractSpinBox*>(now),
                     now->metaObject()->className());
            QTest::keyClick(now, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), last);
        QVERIFY(!last->visibleRegion().isEmpty());
        // And on round to the unit list, the window's first stop.
        QTest::keyClick(last, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DBlcbUnidade"));
    }

    void cascadeLeavesTheActiveWindowInFront() {
        main_->showMaximized();
        TForm_Principal& w = openAllThree();
        QMdiSubWindow* mailing = w.workspace()->subWindowList()[1];
        w.workspace()->setActiveSubWindow(mailing);
        w.WindowCascade1->trigger();
        QCOMPARE(w.workspace()->activeSubWindow(), mailing);
        QCOMPARE(w.workspace()->subWindowList(QMdiArea::StackingOrder).last(), mailing);
        // Each one a title bar down from the one behind it.
        const QList<QMdiSubWindow*> stacked = w.workspace()->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = 1; i < stacked.size(); ++i)
            QVERIFY(stacked[i]->y() > stacked[i - 1]->y());
    }

    void minimisedWindowComesBackFromTheWindowList() {
        main_->resize(1200, 900);
        main_->show();
        TForm_Principal& w = openAllThree();
        w.WindowMinimizeAll1->trigger();
        const QList<QMdiSubWindow*> subs = w.workspace()->subWindowList();
        for (QMdiSubWindow* sub : subs) QVERIFY(sub->isMinimized());

        emit w.Window1->aboutToShow();
        QAction* mailingItem = nullptr;
        for (QAction* item : w.Window1->actions())
            if (item->text().endsWith(QStringLiteral("ETIQUETAS PARA MALA DIRETA")))
                mailingItem = item;
        QVERIFY(mailingItem);
        mailingItem->trigger();
        QMdiSubWindow* mailing = subs[1];
        QVERIFY(!mailing->isMinimized());
        QCOMPARE(w.workspace()->activeSubWindow(), mailing);
        QVERIFY(mailing->widget()->isVisible());
        QCOMPARE(mailing->widget()->size(), mailing->widget()->sizeHint());
        // The others stay as they were.
        QVERIFY(subs[0]->isMinimized());
        QVERIFY(subs[2]->isMinimized());
    }

    void hoveringAControlShowsItsHintInTheStatusBar() {
        main_->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        main_->actFichaCadastral->trigger();
        QWidget* sheet = main_->FormRelFichaCadastral;
        QRadioButton* byName = nullptr;
        for (auto* button : sheet->findChildren<QRadioButton*>())
            if (button->text() == QStringLiteral("Por Nome")) byName = button;
        QVERIFY(byName);
        QTest::mouseClick(byName, Qt::LeftButton, {}, QPoint(6, byName->height() / 2));
        auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("EditNomeInicial"));
        QVERIFY(name && name->isVisible());
        const QString hint = QStringLiteral("Digite o nome ou parte do nome do Servidor");
        QCOMPARE(name->toolTip(), hint);

        QVERIFY(reachable(name));
        QVERIFY(reachable(byName));
        main_->StatusBar->showMessage(QStringLiteral("antes"));
        QTest::mouseMove(main_.get(), *scrollIntoView(byName));
        QTest::mouseMove(main_.get(), *scrollIntoView(name));
        QTRY_COMPARE(main_->StatusBar->currentMessage(), hint);
        // Leaving it empties the status bar again; a control without a hint shows nothing.
        QTest::mouseMove(main_.get(), *scrollIntoView(byName));
        QTRY_COMPARE(main_->StatusBar->currentMessage(), QString());
    }
};

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
