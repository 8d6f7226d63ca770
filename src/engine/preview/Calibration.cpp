/*
 * Keeps one correction per printer name in the program's user settings and turns it into a painter
 * transform. savedCalibration reads the four numbers with identity defaults and drops any set
 * beyond the dialog's limits. saveCalibration rewrites the printer's group, leaves no group at all
 * for an identity correction, and throws if the settings cannot be written. calibrationFor picks
 * the correction for a print job, and applyCalibration composes it onto a painter already working
 * in millimetres.
 */
#include "engine/preview/Calibration.h"

#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <cmath>

namespace koru::engine {

namespace {

// Slack when comparing typed decimals.
constexpr double epsilon = 1e-9;

// The program's own settings file; one group per printer under "calibracao".
QSettings programSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("koru"),
                     QStringLiteral("koru"));
}

// The UTF-8 name is percent-encoded, so a slash becomes %2F and a space %20, and the group stays
// one level below calibracao.
QString groupFor(const QString& printerName) {
    // A printer name may hold characters that QSettings would read as a path.
    return QStringLiteral("calibracao/") +
           QString::fromLatin1(printerName.toUtf8().toPercentEncoding());
}

QString signedNumber(double value, int decimals) {
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    const QString text = locale.toString(value, 'f', decimals);
    return value >= 0.0 ? QLatin1Char('+') + text : text;
}

}  // namespace

bool PrinterCalibration::isIdentity() const {
    // The epsilon slack lets values read back from settings or spin boxes that differ only by
    // floating-point noise still count as no correction.
    return std::abs(offsetX.toMm()) < epsilon && std::abs(offsetY.toMm()) < epsilon &&
           std::abs(scaleXPercent - 100.0) < epsilon && std::abs(scaleYPercent - 100.0) < epsilon;
}

bool PrinterCalibration::isValid() const {
    const auto offsetOk = [](Length offset) {
        // A value typed exactly at a limit, such as 105 % or -10 mm, passes despite rounding.
        return std::abs(offset.toMm()) <= maxOffsetMm + epsilon;
    };
    const auto scaleOk = [](double percent) {
        return percent >= minScalePercent - epsilon && percent <= maxScalePercent + epsilon;
    };
    return offsetOk(offsetX) && offsetOk(offsetY) && scaleOk(scaleXPercent) &&
           scaleOk(scaleYPercent);
}

QTransform PrinterCalibration::transform() const {
    // Scales about the paper's corner, then translates: with 100.2 % across and +1.5 mm, x = 100
    // mm maps to 100 × 1.002 + 1.5 = 101.7 mm.
    return QTransform(scaleXPercent / 100.0, 0.0, 0.0, scaleYPercent / 100.0, offsetX.toMm(),
                      offsetY.toMm());
}

QString PrinterCalibration::describe() const {
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 mm, %2 mm, %3 %, %4 %")
        .arg(signedNumber(offsetX.toMm(), 1), signedNumber(offsetY.toMm(), 1),
             locale.toString(scaleXPercent, 'f', 2), locale.toString(scaleYPercent, 'f', 2));
}

PrinterCalibration savedCalibration(const QString& printerName) {
    PrinterCalibration calibration;
    if (printerName.isEmpty()) return calibration;
    QSettings settings = programSettings();
    settings.beginGroup(groupFor(printerName));
    calibration.offsetX =
        Length::mm(settings.value(QStringLiteral("deslocamentoXmm"), 0.0).toDouble());
    calibration.offsetY =
        Length::mm(settings.value(QStringLiteral("deslocamentoYmm"), 0.0).toDouble());
    calibration.scaleXPercent = settings.value(QStringLiteral("escalaX"), 100.0).toDouble();
    calibration.scaleYPercent = settings.value(QStringLiteral("escalaY"), 100.0).toDouble();
    // A value edited by hand beyond what the dialog allows is not applied.
    return calibration.isValid() ? calibration : PrinterCalibration{};
}

void saveCalibration(const QString& printerName, const PrinterCalibration& calibration) {
    if (printerName.isEmpty()) return;
    QSettings settings = programSettings();
    // Removing the whole group first leaves no stale keys, so an identity correction means no
    // entry at all.
    settings.remove(groupFor(printerName));
    if (!calibration.isIdentity()) {
        settings.beginGroup(groupFor(printerName));
        settings.setValue(QStringLiteral("deslocamentoXmm"), calibration.offsetX.toMm());
        settings.setValue(QStringLiteral("deslocamentoYmm"), calibration.offsetY.toMm());
        settings.setValue(QStringLiteral("escalaX"), calibration.scaleXPercent);
        settings.setValue(QStringLiteral("escalaY"), calibration.scaleYPercent);
        settings.endGroup();
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("Não foi possível gravar a calibração da impressora.");
}

PrinterCalibration calibrationFor(const QPrinter& printer) {
    // A PDF job, or a job sent to a file, gets the identity correction.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return {};
    return savedCalibration(printer.printerName());
}

void applyCalibration(QPainter& painter, const PrinterCalibration& calibration) {
    // With true the transforms combine: a page point goes through the correction first, then the
    // painter's existing millimetre-to-device transform. An identity correction skips the call.
    if (!calibration.isIdentity()) painter.setTransform(calibration.transform(), true);
}

QString calibrationLine(const QString& printerName) {
    const PrinterCalibration calibration = savedCalibration(printerName);
    if (calibration.isIdentity())
        return QStringLiteral("Calibração: nenhuma correção para esta impressora.");
    return QStringLiteral("Calibração em uso: %1.").arg(calibration.describe());
}

}  // namespace koru::engine
