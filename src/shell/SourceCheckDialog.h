#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace koru::shell {

// The data-source check for the clerk to send to IT: the report of both data sources as the
// program uses them, with a button that copies it to the clipboard.
class SourceCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit SourceCheckDialog(QWidget* parent = nullptr);

    // Checks both data sources again and shows the new report.
    void runCheck();

    QPlainTextEdit* report = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* againButton = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace koru::shell
