#pragma once

#include <QDialog>
#include <functional>

#include "engine/preview/Calibration.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPrintDialog;
class QPrinter;

namespace koru::engine {

// "Calibrar impressora…": the correction of one printer, chosen in the dialog, typed from
// the measures of its calibration page, printed from here and kept when saved.
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // Stands in for printing the calibration page (a test sends it to a file).
    using PrintHook = std::function<void(QPrinter&)>;

    CalibrationDialog(const QString& printerName, QWidget* parent = nullptr);

    QString printerName() const;
    void setPrinterName(const QString& name);
    // The values as typed.
    PrinterCalibration calibration() const;
    void setCalibration(const PrinterCalibration& calibration);

    // Keeps the typed correction for the chosen printer.
    void save();
    // Prints the calibration page on the chosen printer with the typed correction.
    void printCalibrationPage();
    static void setPrintHook(PrintHook hook);

private:
    void load();

    QComboBox* printer_ = nullptr;
    QDoubleSpinBox* offsetX_ = nullptr;
    QDoubleSpinBox* offsetY_ = nullptr;
    QDoubleSpinBox* scaleX_ = nullptr;
    QDoubleSpinBox* scaleY_ = nullptr;
};

// Adds to the system's print dialog the one line that says whether a correction is in
// force for the printer chosen there.
void addCalibrationLine(QPrintDialog& dialog);

}  // namespace koru::engine
