#include "WaitWindow.h"

#include <QApplication>
#include <QProgressDialog>

#include "ErrorDisplay.h"

namespace koru::shell {

WaitWindow::WaitWindow() = default;

WaitWindow::~WaitWindow() { done(); }

void WaitWindow::waiting(const QString& what, int seconds) {
    if (!dialog_) {
        dialog_ = std::make_unique<QProgressDialog>(QApplication::activeWindow());
        dialog_->setObjectName(QStringLiteral("WaitWindow"));
        dialog_->setWindowTitle(applicationTitle());
        dialog_->setCancelButton(nullptr);
        dialog_->setRange(0, 0);
        dialog_->setMinimumDuration(0);
        dialog_->setWindowModality(Qt::ApplicationModal);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dialog_->show();
    }
    dialog_->setLabelText(
        QStringLiteral("%1… (%2 s)\nO programa desiste sozinho se o servidor não responder.")
            .arg(what)
            .arg(seconds));
    // Only drawing goes on: the user's input and the windows' timers wait for the answer,
    // so that nothing else starts while the database is busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
}

void WaitWindow::done() {
    if (!dialog_) return;
    dialog_.reset();
    QApplication::restoreOverrideCursor();
}

}  // namespace koru::shell
