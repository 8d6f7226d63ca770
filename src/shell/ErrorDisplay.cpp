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

}  // namespace

QString applicationTitle() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("koru-relatorios") : QFileInfo(path).completeBaseName();
}

void showError(const QString& message) {
    if (recorder()) {
        recorder()(MessageKind::Error, message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok,
                    boxParent());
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

void showFatal(const QString& text) {
    if (recorder()) {
        recorder()(MessageKind::Fatal, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void setMessageRecorder(MessageRecorder r) { recorder() = std::move(r); }

void showException(const std::exception& error) {
    if (const auto* database = dynamic_cast<const data::DatabaseError*>(&error))
        showError(database->message());
    else
        showError(QString::fromUtf8(error.what()));
}

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        showException(e);
    }
}

}  // namespace koru::shell
