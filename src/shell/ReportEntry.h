#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QWidget;

namespace koru::shell {

// What the main window needs to offer one report window: its action's caption and hint, the
// hint of its toolbar button (empty: the button takes the action's), the pictogram of action
// and button, and the factory of the window. The factory returns a new window each
// time; the main window puts it in its workspace and the window frees itself when closed.
struct ReportEntry {
    QString caption;
    QString hint;
    QString buttonHint;
    QIcon pictogram;
    std::function<QWidget*()> create;
};

// The three report windows the main window opens, one action each, in menu and toolbar order.
struct ReportEntries {
    ReportEntry registrationSheet;  // actFichaCadastral
    ReportEntry mailingLabels;      // actMalaDireta
    ReportEntry folderLabels;       // actEtqPendular
};

}  // namespace koru::shell
