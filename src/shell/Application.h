#pragma once

#include <QApplication>
#include <QTranslator>

namespace koru::shell {

// The application object: whatever an event handler lets escape is shown by the
// application's error display, and the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTranslator_;
};

}  // namespace koru::shell
