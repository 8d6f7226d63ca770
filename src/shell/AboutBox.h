#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace koru::shell {

// The about box: laid out at 120 pixels per inch and scaled to the screen when created.
// Nothing fills its labels at run time; they show their captions as they stand.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
};

}  // namespace koru::shell
