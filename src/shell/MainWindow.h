#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "ReportEntry.h"

class QAction;
class QIcon;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace koru::shell {

class TAboutBox;

// The MDI main window: menu, toolbar, status bar with the long part of hints, the window
// actions, and the open-or-show rule of the three report windows.
class TForm_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Principal(ReportEntries reports, QWidget* parent = nullptr);
    ~TForm_Principal() override;

    // The about box the "&Sobre..." action shows; start-up creates it after this window.
    void setAboutBox(TAboutBox* box) { aboutBox_ = box; }

    // True while F is one of the live report windows this window created.
    bool FormularioAberto(const QPointer<QWidget>& F) const;

    QMdiArea* workspace() const { return mdiArea_; }
    QLabel* LabelKoru = nullptr;
    QStatusBar* StatusBar = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QMenu* Relatrio1 = nullptr;
    QMenu* Window1 = nullptr;
    QMenu* Help1 = nullptr;

    QAction* WindowCascade1 = nullptr;
    QAction* WindowTileHorizontal1 = nullptr;
    QAction* WindowTileVertical1 = nullptr;
    QAction* WindowMinimizeAll1 = nullptr;
    QAction* WindowArrangeAll1 = nullptr;
    QAction* HelpAbout1 = nullptr;
    // Below "&Sobre...": the data-source check for IT.
    QAction* actVerificarFontes = nullptr;
    QAction* actFichaCadastral = nullptr;
    QAction* actMalaDireta = nullptr;
    QAction* actEtqPendular = nullptr;

    QPointer<QWidget> FormRelFichaCadastral;
    QPointer<QWidget> FormEtqMalaDireta;
    QPointer<QWidget> FrmRelEtqPendular;

    // The toolbar's buttons, in order (the separator is not a button).
    QToolButton* toolButton(const QString& objectName) const;

    void FormResize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void updateWindowActions();
    void updateWindowMenu();
    void openOrShow(QPointer<QWidget>& reference, const ReportEntry& entry);
    void HelpAbout1Execute();
    void cascade();
    void tileOneAboveTheOther();
    void tileSideBySide();
    void minimizeAll();
    void arrangeIcons();

    ReportEntries reports_;
    QMdiArea* mdiArea_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    std::vector<QPointer<QWidget>> ownedWindows_;
    std::vector<QAction*> windowListActions_;
};

}  // namespace koru::shell
