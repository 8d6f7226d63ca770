#include "Application.h"

#include "ErrorDisplay.h"
#include "data/DatabaseError.h"

namespace koru::shell {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const data::DatabaseError& e) {
        showError(e.message());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace koru::shell
