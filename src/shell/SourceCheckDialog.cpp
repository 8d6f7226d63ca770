/*
 * Shows the data-source check report in a read-only, unwrapped, fixed-width text box. The
 * constructor builds the layout and runs the first check; "Verificar de novo" runs it again in
 * place, "Copiar" puts the shown text on the clipboard, and "Fechar" rejects the dialog through
 * the button box.
 */
#include "SourceCheckDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/SourceCheck.h"

namespace koru::shell {

SourceCheckDialog::SourceCheckDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SourceCheckDialog"));
    setWindowTitle(QStringLiteral("Verificação das fontes de dados"));
    report = new QPlainTextEdit(this);
    report->setReadOnly(true);
    report->setLineWrapMode(QPlainTextEdit::NoWrap);
    report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    report->setMinimumSize(720, 360);

    auto* buttons = new QDialogButtonBox(this);
    copyButton = buttons->addButton(QStringLiteral("&Copiar"), QDialogButtonBox::ActionRole);
    copyButton->setToolTip(QStringLiteral("Copia o relatório para enviar ao suporte"));
    againButton =
        buttons->addButton(QStringLiteral("&Verificar de novo"), QDialogButtonBox::ActionRole);
    // RejectRole makes the button box emit rejected, which the connection below turns into reject.
    closeButton = buttons->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    connect(copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(report->toPlainText()); });
    connect(againButton, &QPushButton::clicked, this, &SourceCheckDialog::runCheck);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report);
    layout->addWidget(buttons);
    runCheck();
}

void SourceCheckDialog::runCheck() {
    // The check runs synchronously, so the wait cursor stays up until the report text is built,
    // and it is restored before the text is shown.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = data::checkReport(data::checkProgramDataSources());
    QGuiApplication::restoreOverrideCursor();
    report->setPlainText(text);
}

}  // namespace koru::shell
