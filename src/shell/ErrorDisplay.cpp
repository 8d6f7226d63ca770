/*
 * Reports errors and messages either in message boxes or, once a recorder function is set, by
 * handing each to that recorder with its kind and showing no box. The last error detail is kept in
 * a function-local static whichever way it is shown. runHandler and showException turn a
 * std::exception thrown by a handler into an error report.
 */
#include "ErrorDisplay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "data/DatabaseError.h"

namespace koru::shell {

namespace {

MessageRecorder& recorder() {
    static MessageRecorder instance;
    return instance;
}

QWidget* boxParent() { return QApplication::activeWindow(); }

QString& lastDetail() {
    static QString detail;
    return detail;
}

}  // namespace

QString applicationTitle() {
    const QString path = QCoreApplication::applicationFilePath();
    // The executable's name without its last suffix, e.g. "koru.bin" gives "koru"; the fixed name
    // is used when Qt reports no path.
    return path.isEmpty() ? QStringLiteral("koru-relatorios") : QFileInfo(path).completeBaseName();
}

QString lastErrorDetail() { return lastDetail(); }

void showError(const QString& message, const QString& detail) {
    // Stored before the recorder check, so lastErrorDetail gives the detail even when no box is
    // shown.
    lastDetail() = detail;
    if (recorder()) {
        recorder()(MessageKind::Error, message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok,
                    boxParent());
    box.setDetailedText(detail);
    box.exec();
}

void showMessage(const QString& text) {
    if (recorder()) {
        recorder()(MessageKind::Message, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, boxParent());
    box.exec();
}

void showFatal(const QString& text, const QString& detail) {
    lastDetail() = detail;
    if (recorder()) {
        recorder()(MessageKind::Fatal, text);
        return;
    }
    // No parent and application modal, so it blocks every window even with none active.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDetailedText(detail);
    box.exec();
}

void setMessageRecorder(MessageRecorder r) { recorder() = std::move(r); }

void showException(const std::exception& error) {
    // Explained errors carry their own message and detail; any other exception shows only its
    // what() text, read as UTF-8.
    if (const auto* explained = dynamic_cast<const data::ExplainedError*>(&error))
        showError(explained->message(), explained->detail());
    else
        showError(QString::fromUtf8(error.what()));
}

void runHandler(const std::function<void()>& handler) {
    try {
        // Only std::exception is caught; anything else thrown leaves this function.
        handler();
    } catch (const std::exception& e) {
        showException(e);
    }
}

}  // namespace koru::shell
