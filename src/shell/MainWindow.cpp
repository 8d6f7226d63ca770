/*
 * Builds the MDI main window from three report entries and keeps its window commands in step with
 * the workspace. The constructor makes the actions first, then the menus and toolbar that add
 * those same actions, so createActions must run before the other two. Report actions go through
 * runHandler to openOrShow. That method creates a report window once through its entry's factory
 * and wraps it in a self-deleting subwindow; later calls only bring it forward while the stored
 * QPointer is live. The five window actions are enabled only while the workspace holds a
 * subwindow, and LabelKoru is re-centred on every resize and show.
 */
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QStatusTipEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <utility>

#include "AboutBox.h"
#include "ErrorDisplay.h"
#include "Hint.h"
#include "Pictograms.h"
#include "SourceCheckDialog.h"

namespace koru::shell {

namespace {

// A button without a hint shows no tool tip, and pointing at it leaves the status bar empty.
class NoHint : public QObject {
public:
    using QObject::QObject;
    // Swallowing ToolTip stops the button's tip, which would otherwise fall back to the action's
    // caption. On Enter an empty status-tip event is sent to the button; it travels up to the main
    // window, which clears its status bar. Returning false lets the button still handle Enter
    // itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) return true;
        if (event->type() == QEvent::Enter) {
            QStatusTipEvent empty{QString()};
            QCoreApplication::sendEvent(watched, &empty);
        }
        return false;
    }
};

// (difference) / 2 as an exact quotient truncated toward zero.
int halfTowardZero(int difference) { return static_cast<int>(std::trunc(difference / 2.0)); }

// The families are tried in the listed order, so Liberation Sans or Arial stand in where Arial
// Black is missing; a pixel size keeps the label the same size at any screen resolution.
QFont labelKoruFont() {
    // Arial Black has no free twin: the heaviest weight of the Arial-compatible face.
    QFont font(QStringLiteral("Arial Black"));
    font.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setWeight(QFont::Black);
    font.setBold(true);
    font.setPixelSize(120);
    return font;
}

}  // namespace

// The activation signal is connected after the actions exist, and the one update at the end
// disables the window actions while the workspace is still empty.
TForm_Principal::TForm_Principal(ReportEntries reports, QWidget* parent)
    : QMainWindow(parent), reports_(std::move(reports)) {
    setObjectName(QStringLiteral("Form_Principal"));
    setWindowTitle(
        QStringLiteral("Relatórios do KORU - GERÊNCIA DE DESENVOLVIMENTO DE RECURSOS HUMANOS"));
    QFont windowFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    windowFont.setPixelSize(11);
    setFont(windowFont);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("workspace"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);

    // The label stands on the workspace, behind every report window.
    LabelKoru = new QLabel(QStringLiteral("KORU"), mdiArea_->viewport());
    LabelKoru->setObjectName(QStringLiteral("LabelKoru"));
    LabelKoru->setFont(labelKoruFont());
    QPalette labelPalette = LabelKoru->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0, 128, 128));
    LabelKoru->setPalette(labelPalette);
    // adjustSize fits the label to its text, so FormResize can centre it by its own width and
    // height; lower puts it beneath its siblings on the viewport, so subwindows cover it.
    LabelKoru->adjustSize();
    LabelKoru->lower();

    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(19);

    createActions();
    createMenus();
    createToolBar();

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { updateWindowActions(); });
    updateWindowActions();
}

TForm_Principal::~TForm_Principal() {
    // The workspace and its windows are destroyed after this window has stopped being a
    // TForm_Principal: from here on their signals must not reach it.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) sub->disconnect(this);
    mdiArea_->disconnect(this);
}

void TForm_Principal::createActions() {
    // Only images 15, 16 and 17 are used here; the report actions take their pictograms from the
    // entries.
    const std::vector<QIcon> images = makeImageList1();
    auto make = [this](const char* name, const QString& caption, const QString& hint) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        const Hint parts = splitHint(hint);
        action->setStatusTip(parts.longPart);
        action->setToolTip(parts.shortPart);
        return action;
    };
    WindowCascade1 = make("WindowCascade1", QStringLiteral("&Cascata"), QStringLiteral("Cascade"));
    WindowCascade1->setIcon(images[17]);
    WindowTileHorizontal1 = make("WindowTileHorizontal1", QStringLiteral("Tile &Horizontally"),
                                 QStringLiteral("Tile Horizontally"));
    WindowTileHorizontal1->setIcon(images[15]);
    WindowTileVertical1 = make("WindowTileVertical1", QStringLiteral("Tile &Vertically"),
                               QStringLiteral("Tile Vertically"));
    WindowTileVertical1->setIcon(images[16]);
    WindowMinimizeAll1 =
        make("WindowMinimizeAll1", QStringLiteral("&Minimize All"), QStringLiteral("Minimize All"));
    WindowArrangeAll1 =
        make("WindowArrangeAll1", QStringLiteral("&Arrange All"), QStringLiteral("Arrange All"));
    HelpAbout1 =
        make("HelpAbout1", QStringLiteral("&Sobre..."),
             QStringLiteral("About|Displays program information, version number, and copyright"));
    auto makeReport = [&make](const char* name, const ReportEntry& entry) {
        QAction* action = make(name, entry.caption, entry.hint);
        action->setIcon(entry.pictogram);
        return action;
    };
    actFichaCadastral = makeReport("actFichaCadastral", reports_.registrationSheet);
    actMalaDireta = makeReport("actMalaDireta", reports_.mailingLabels);
    actEtqPendular = makeReport("actEtqPendular", reports_.folderLabels);

    // Icons show only on the toolbar buttons; menu items show captions alone.
    for (QAction* action : {WindowCascade1, WindowTileHorizontal1, WindowTileVertical1,
                            WindowMinimizeAll1, WindowArrangeAll1, HelpAbout1, actFichaCadastral,
                            actMalaDireta, actEtqPendular})
        action->setIconVisibleInMenu(false);

    connect(WindowCascade1, &QAction::triggered, this, &TForm_Principal::cascade);
    connect(WindowTileHorizontal1, &QAction::triggered, this,
            &TForm_Principal::tileOneAboveTheOther);
    connect(WindowTileVertical1, &QAction::triggered, this, &TForm_Principal::tileSideBySide);
    connect(WindowMinimizeAll1, &QAction::triggered, this, &TForm_Principal::minimizeAll);
    connect(WindowArrangeAll1, &QAction::triggered, this, &TForm_Principal::arrangeIcons);
    // Through runHandler, anything the handler throws is shown in the error display.
    connect(HelpAbout1, &QAction::triggered, this, [this] { runHandler([this] { HelpAbout1Execute(); }); });
    actVerificarFontes =
        make("actVerificarFontes", QStringLiteral("&Verificar fontes de dados..."),
             QStringLiteral("Confere as fontes de dados do programa e mostra o relatório para "
                            "enviar ao suporte"));
    connect(actVerificarFontes, &QAction::triggered, this, [this] {
        runHandler([this] {
            // The dialog runs its first check in its constructor; open() shows it window-modal
            // without blocking, and WA_DeleteOnClose frees it once closed, so no pointer to it is
            // kept.
            auto* dialog = new SourceCheckDialog(this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        });
    });
    // Each report action hands openOrShow its own QPointer member by reference, so the new window
    // is stored there and the next trigger finds it open.
    connect(actFichaCadastral, &QAction::triggered, this, [this] {
        runHandler([this] { openOrShow(FormRelFichaCadastral, reports_.registrationSheet); });
    });
    connect(actMalaDireta, &QAction::triggered, this, [this] {
        runHandler([this] { openOrShow(FormEtqMalaDireta, reports_.mailingLabels); });
    });
    connect(actEtqPendular, &QAction::triggered, this, [this] {
        runHandler([this] { openOrShow(FrmRelEtqPendular, reports_.folderLabels); });
    });
}

void TForm_Principal::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));
    Relatrio1 = bar->addMenu(QStringLiteral("&Relatórios"));
    Relatrio1->setObjectName(QStringLiteral("Relatrio1"));
    Relatrio1->addAction(actFichaCadastral);
    Relatrio1->addAction(actMalaDireta);
    Relatrio1->addAction(actEtqPendular);

    Window1 = bar->addMenu(QStringLiteral("&Janela"));
    Window1->setObjectName(QStringLiteral("Window1"));
    Window1->menuAction()->setStatusTip(QStringLiteral("Window related commands"));
    for (QAction* action : {WindowCascade1, WindowTileHorizontal1, WindowTileVertical1,
                            WindowMinimizeAll1, WindowArrangeAll1})
        Window1->addAction(action);
    // The list of open windows is rebuilt each time the menu is about to open, so opening and
    // closing windows need not touch the menu.
    connect(Window1, &QMenu::aboutToShow, this, &TForm_Principal::updateWindowMenu);

    Help1 = bar->addMenu(QStringLiteral("&Sobre"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->menuAction()->setStatusTip(QStringLiteral("Help topics"));
    Help1->addAction(HelpAbout1);
    Help1->addAction(actVerificarFontes);
}

void TForm_Principal::createToolBar() {
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->setFixedHeight(37);
    ToolBar2->setContentsMargins(5, 1, 1, 1);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The object name set here is what toolButton looks up; every button gets the same fixed 30 x
    // 27 size.
    auto addButton = [this](const char* name, QAction* action) {
        ToolBar2->addAction(action);
        auto* button = qobject_cast<QToolButton*>(ToolBar2->widgetForAction(action));
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(30, 27);
        return button;
    };
    // A report button with a hint of its own, different from its action's hint, runs its
    // report action through a button action of its own.
    auto ownHint = [this](QAction* target, const QString& hint) {
        // The copy shares icon and caption but carries the button's own hint; triggering it
        // triggers the report action, and later enable changes of the report action are passed on
        // to it.
        auto* action = new QAction(target->icon(), target->text(), this);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::enabledChanged, action, &QAction::setEnabled);
        return action;
    };
    auto addReportButton = [&](const char* name, QAction* action, const ReportEntry& entry) {
        // With a non-empty buttonHint the button holds a forwarding copy showing that hint; with
        // an empty one it holds the report action itself and its split hint.
        QToolButton* button =
            addButton(name, entry.buttonHint.isEmpty() ? action : ownHint(action, entry.buttonHint));
        // Only when the entry has neither hint does NoHint go on the button; the filter is
        // parented to the button, so it is destroyed with it.
        if (entry.buttonHint.isEmpty() && entry.hint.isEmpty())
            button->installEventFilter(new NoHint(button));
    };
    addReportButton("ToolButton9", actFichaCadastral, reports_.registrationSheet);
    addReportButton("ToolButton1", actMalaDireta, reports_.mailingLabels);
    addReportButton("ToolButton2", actEtqPendular, reports_.folderLabels);
    QAction* separator = ToolBar2->addSeparator();
    separator->setObjectName(QStringLiteral("ToolButton7"));
    if (QWidget* w = ToolBar2->widgetForAction(separator)) w->setFixedWidth(8);
    addButton("ToolButton8", WindowCascade1);
    addButton("ToolButton10", WindowTileHorizontal1);
    addButton("ToolButton11", WindowTileVertical1);
}

QToolButton* TForm_Principal::toolButton(const QString& objectName) const {
    return ToolBar2->findChild<QToolButton*>(objectName);
}

// A window counts as open only if it is alive and was recorded by openOrShow, so a live widget
// from elsewhere gives false; destroyed entries stay in ownedWindows_ but their null pointers
// never match.
bool TForm_Principal::FormularioAberto(const QPointer<QWidget>& F) const {
    if (F.isNull()) return false;
    for (const QPointer<QWidget>& owned : ownedWindows_)
        if (!owned.isNull() && owned.data() == F.data()) return true;
    return false;
}

// Creates the window only when reference is not one of this window's live report windows; in both
// cases its subwindow is then restored, activated and raised.
void TForm_Principal::openOrShow(QPointer<QWidget>& reference, const ReportEntry& entry) {
    if (!FormularioAberto(reference)) {
        QWidget* window = entry.create();
        auto* sub = new QMdiSubWindow;
        sub->setWidget(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(window->windowTitle());
        // The program's icon in its title bar, as every window of the program has.
        sub->setWindowIcon(QApplication::windowIcon());
        mdiArea_->addSubWindow(sub);
        // Its designed size where the workspace has room, else the workspace's size (the
        // window scrolls its controls into reach); centred in the workspace.
        const QSize area = mdiArea_->viewport()->size();
        // Example: viewport 800 x 600 and size hint 1000 x 400 give 800 x 400 at (0, 100);
        // std::max keeps the corner at zero when a side fills the viewport.
        sub->resize(sub->sizeHint().boundedTo(area));
        sub->move(std::max(0, (area.width() - sub->width()) / 2),
                  std::max(0, (area.height() - sub->height()) / 2));
        // Storing the window both in reference and in ownedWindows_ is what makes FormularioAberto
        // true for it from now on.
        reference = window;
        ownedWindows_.emplace_back(window);
        // Deferred to the event loop so the subwindows are counted after the closed one is gone,
        // letting the window actions disable with the last close.
        connect(sub, &QObject::destroyed, this, [this] {
            QTimer::singleShot(0, this, [this] { updateWindowActions(); });
        });
    }
    QWidget* window = reference.data();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (sub) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
        mdiArea_->setActiveSubWindow(sub);
        sub->raise();
    }
    window->show();
    updateWindowActions();
}

void TForm_Principal::updateWindowActions() {
    // Any subwindow, even a minimised or hidden one, enables all five window actions.
    const bool any = !mdiArea_->subWindowList().isEmpty();
    for (QAction* action : {WindowCascade1, WindowTileHorizontal1, WindowTileVertical1,
                            WindowMinimizeAll1, WindowArrangeAll1})
        action->setEnabled(any);
}

// Below the window actions, one item per open report window, the active one checked.
void TForm_Principal::updateWindowMenu() {
    // deleteLater defers freeing the old items past the aboutToShow emission that called this.
    for (QAction* action : windowListActions_) {
        Window1->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    if (windows.isEmpty()) return;
    // The separator is kept with the items so the next rebuild removes it too; with no windows
    // nothing is added, not even the separator.
    windowListActions_.push_back(Window1->addSeparator());
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        QAction* item =
            Window1->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        item->setCheckable(true);
        item->setChecked(sub == mdiArea_->activeSubWindow());
        // The QPointer makes the item do nothing if its subwindow has been destroyed while the
        // item still exists.
        connect(item, &QAction::triggered, this, [this, guarded = QPointer<QMdiSubWindow>(sub)] {
            if (!guarded) return;
            if (guarded->isMinimized()) guarded->showNormal();
            mdiArea_->setActiveSubWindow(guarded);
        });
        windowListActions_.push_back(item);
    }
}

// Each window one title bar further down and right than the one before, at its designed
// size where that fits and cut to the workspace where not, so that no window reaches past the
// workspace's edges; back at the top left when the next step would leave too little room.
// The active window comes last, in front.
void TForm_Principal::cascade() {
    const QRect area = mdiArea_->viewport()->rect();
    QPoint corner = area.topLeft();
    // Example with an 800 x 600 viewport and a 20-pixel title bar: corners go (0,0), (20,20) and
    // onward; at (420,420) the room left is 380 x 180, under half the viewport, so that window
    // starts again at (0,0). Minimised and hidden windows are skipped and keep their place.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (sub->isMinimized() || !sub->isVisible()) continue;
        if (sub->isMaximized()) sub->showNormal();
        const auto roomFrom = [&area](QPoint point) {
            return QSize(area.right() + 1 - point.x(), area.bottom() + 1 - point.y());
        };
        if (roomFrom(corner).width() < area.width() / 2 ||
            roomFrom(corner).height() < area.height() / 2)
            corner = area.topLeft();
        // boundedTo cuts the designed size to the room right of and below the corner, so the
        // window stays inside the viewport.
        sub->setGeometry(QRect(corner, sub->sizeHint().boundedTo(roomFrom(corner))));
        sub->raise();
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        corner += QPoint(step, step);
    }
}

void TForm_Principal::tileOneAboveTheOther() {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (!sub->isMinimized() && sub->isVisible()) windows << sub;
    if (windows.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    // Integer division: three windows in a 600-pixel-high viewport get 200 each at tops 0, 200 and
    // 400; at 601 pixels the last row stays empty. Windows follow the list's default creation
    // order.
    const int height = area.height() / static_cast<int>(windows.size());
    int top = 0;
    for (QMdiSubWindow* sub : windows) {
        if (sub->isMaximized()) sub->showNormal();
        sub->setGeometry(0, top, area.width(), height);
        top += height;
    }
}

void TForm_Principal::tileSideBySide() {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (!sub->isMinimized() && sub->isVisible()) windows << sub;
    if (windows.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    // Same split across the width: 1000 pixels over three windows gives 333 each at left 0, 333
    // and 666, leaving one column empty.
    const int width = area.width() / static_cast<int>(windows.size());
    int left = 0;
    for (QMdiSubWindow* sub : windows) {
        if (sub->isMaximized()) sub->showNormal();
        sub->setGeometry(left, 0, width, area.height());
        left += width;
    }
}

void TForm_Principal::minimizeAll() {
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // Minimises from the newest window back to the oldest.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) (*it)->showMinimized();
}

// Lines the minimised windows up along the bottom of the workspace, left to right.
void TForm_Principal::arrangeIcons() {
    const QRect area = mdiArea_->viewport()->rect();
    int left = 0;
    // bottom is one past the viewport's last row, so each icon's lower edge sits on the viewport's
    // bottom edge.
    int bottom = area.bottom() + 1;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        const QSize size = sub->size();
        // An icon that would pass the right edge starts a new row one icon height higher; left > 0
        // keeps an icon wider than the viewport at the start of its row. Example: width 500, icons
        // 200 wide: left 0, 200, then 400 + 200 > 500 wraps the third to left 0.
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        sub->move(left, bottom - size.height());
        left += size.width();
    }
}

void TForm_Principal::HelpAbout1Execute() {
    // Does nothing until setAboutBox has been called; exec shows the box modally and returns when
    // it closes.
    if (aboutBox_) aboutBox_->exec();
}

void TForm_Principal::FormResize() {
    // Example: frame 1024 x 768 and label 400 x 150 give left 312 and top (768 - 150 - 16) / 2 =
    // 301; a frame narrower than the label gives a negative left, cutting the label equally on
    // both sides.
    const int left = halfTowardZero(frameGeometry().width() - LabelKoru->width());
    const int top = halfTowardZero(frameGeometry().height() - LabelKoru->height() - 16);
    // Client coordinates of the main window begin below the menu bar.
    const QPoint client(left, top + menuBar()->height());
    // The point is in main-window coordinates; mapFrom turns it into those of the viewport, the
    // label's parent.
    LabelKoru->move(LabelKoru->parentWidget()->mapFrom(this, client));
}

void TForm_Principal::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Centring on show places the label when the window first appears, before any later resize.
void TForm_Principal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormResize();
}

}  // namespace koru::shell
