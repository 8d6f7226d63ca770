/*
 * Lets the user pick a printer, type its correction, print the calibration page with it and keep
 * it. The spin boxes are bounded by PrinterCalibration's limits, so what calibration() returns
 * from them stays within those limits. Changing the printer's text reloads that printer's saved
 * values, replacing whatever was typed. Nothing reaches the settings until Save: "Sem correção"
 * only resets the boxes, and the calibration page is printed with the typed values. The print hook
 * is one static shared by every dialog.
 */
#include "engine/preview/CalibrationDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/preview/CalibrationPage.h"
#include "engine/preview/Printing.h"

namespace koru::engine {

namespace {

// A function-local static, so a hook can be set before any dialog exists; left empty, the page
// goes to the real printer unchanged.
CalibrationDialog::PrintHook& printHook() {
    static CalibrationDialog::PrintHook hook;
    return hook;
}

QDoubleSpinBox* numberBox(QWidget* parent, double min, double max, int decimals,
                          const QString& suffix) {
    auto* box = new QDoubleSpinBox(parent);
    box->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    box->setRange(min, max);
    box->setDecimals(decimals);
    // One decimal is the millimetre boxes, stepping 0.1 mm; two decimals is the percentage boxes,
    // stepping 0.01 %.
    box->setSingleStep(decimals == 1 ? 0.1 : 0.01);
    box->setSuffix(suffix);
    return box;
}

}  // namespace

CalibrationDialog::CalibrationDialog(const QString& printerName, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calibrar impressora"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    printer_ = new QComboBox(this);
    // Editable, so a printer missing from the list can still be typed; printerName() trims what is
    // typed.
    printer_->setEditable(true);
    printer_->addItems(QPrinterInfo::availablePrinterNames());
    form->addRow(QStringLiteral("Impressora:"), printer_);
    const double offset = PrinterCalibration::maxOffsetMm;
    offsetX_ = numberBox(this, -offset, offset, 1, QStringLiteral(" mm"));
    offsetY_ = numberBox(this, -offset, offset, 1, QStringLiteral(" mm"));
    scaleX_ = numberBox(this, PrinterCalibration::minScalePercent,
                        PrinterCalibration::maxScalePercent, 2, QStringLiteral(" %"));
    scaleY_ = numberBox(this, PrinterCalibration::minScalePercent,
                        PrinterCalibration::maxScalePercent, 2, QStringLiteral(" %"));
    form->addRow(QStringLiteral("Deslocamento horizontal:"), offsetX_);
    form->addRow(QStringLiteral("Deslocamento vertical:"), offsetY_);
    form->addRow(QStringLiteral("Escala horizontal:"), scaleX_);
    form->addRow(QStringLiteral("Escala vertical:"), scaleY_);
    layout->addLayout(form);
    auto* help = new QLabel(
        QStringLiteral("Imprima a página de calibração, meça as cruzes com uma régua e digite as "
                       "correções. Elas valem para tudo o que for impresso nesta impressora, "
                       "nunca para arquivos PDF nem para a visualização."),
        this);
    help->setWordWrap(true);
    layout->addWidget(help);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Salvar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QPushButton* page = buttons->addButton(QStringLiteral("Imprimir página de calibração"),
                                           QDialogButtonBox::ActionRole);
    QPushButton* none =
        buttons->addButton(QStringLiteral("Sem correção"), QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);
    connect(page, &QPushButton::clicked, this, &CalibrationDialog::printCalibrationPage);
    // Only the boxes go back to the identity; the saved entry changes when Save is pressed.
    connect(none, &QPushButton::clicked, this, [this] { setCalibration({}); });
    // The correction is written before the dialog closes, so whoever opened it reads the new
    // values.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before setPrinterName, so choosing the initial printer loads its values. The
    // explicit load() that follows covers an empty name or a text that did not change, when no
    // signal fires.
    connect(printer_, &QComboBox::currentTextChanged, this, &CalibrationDialog::load);

    setPrinterName(printerName);
    load();
}

QString CalibrationDialog::printerName() const { return printer_->currentText().trimmed(); }

void CalibrationDialog::setPrinterName(const QString& name) {
    if (name.isEmpty()) return;
    printer_->setCurrentText(name);
}

PrinterCalibration CalibrationDialog::calibration() const {
    return {Length::mm(offsetX_->value()), Length::mm(offsetY_->value()), scaleX_->value(),
            scaleY_->value()};
}

void CalibrationDialog::setCalibration(const PrinterCalibration& calibration) {
    offsetX_->setValue(calibration.offsetX.toMm());
    offsetY_->setValue(calibration.offsetY.toMm());
    scaleX_->setValue(calibration.scaleXPercent);
    scaleY_->setValue(calibration.scaleYPercent);
}

void CalibrationDialog::load() { setCalibration(savedCalibration(printerName())); }

void CalibrationDialog::save() { saveCalibration(printerName(), calibration()); }

void CalibrationDialog::setPrintHook(PrintHook hook) { printHook() = std::move(hook); }

void CalibrationDialog::printCalibrationPage() {
    const Document page = calibrationPage(printerName());
    QPrinter printer(QPrinter::HighResolution);
    configurePrinter(page.pageSetup(), printer);
    // With no name typed, the QPrinter keeps the system's default printer.
    if (!printerName().isEmpty()) printer.setPrinterName(printerName());
    // The hook runs after the printer is configured, so whatever it changes, such as sending the
    // output to a file, is not overwritten.
    if (printHook()) printHook()(printer);
    try {
        // The typed, unsaved correction is passed directly, so the page shows its effect before it
        // is kept. A failure is shown to the user instead of escaping the button's slot.
        printDocument(page, printer, calibration());
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

// The label goes before the layout's last item; std::max keeps the index at 0 for an empty layout.
// A dialog whose layout is not a box layout gets the label hidden.
void addCalibrationLine(QPrintDialog& dialog) {
    auto* line = new QLabel(calibrationLine(dialog.printer()->printerName()), &dialog);
    line->setObjectName(QStringLiteral("calibracao"));
    // The system's dialog lays itself out in one column ending with its buttons; the line
    // goes just above them. Its printer list is the combo box named "printers".
    if (auto* column = qobject_cast<QBoxLayout*>(dialog.layout()))
        column->insertWidget(std::max(0, column->count() - 1), line);
    else
        line->hide();
    // Without that combo box the line keeps the text for the printer the dialog opened with.
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
        QObject::connect(printers, &QComboBox::currentTextChanged, line,
                         [line](const QString& name) { line->setText(calibrationLine(name)); });
}

}  // namespace koru::engine
