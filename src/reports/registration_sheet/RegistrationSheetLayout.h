#pragma once

#include <QImage>
#include <QString>

namespace koru::engine {
class Pipeline;
class Report;
}  // namespace koru::engine

namespace koru::reports::registration_sheet {

// Names of the sheet's components that the window's handlers reach while the report runs.
inline const QString firstTelephoneBox = QStringLiteral("PPLFone1");
inline const QString secondTelephoneBox = QStringLiteral("PPLFone2");
inline const QString dependantsSubReport = QStringLiteral("ppSubReport2");

// Builds the registration sheet ("FICHA CADASTRAL") into an empty report: A4 landscape, the
// header with the logo and title, the ruled detail band of eleven rows of cells with the
// dependants' heading and list, and the dated footer. The detail band reads the report's own
// pipeline (one sheet per servant row); the dependants' list reads `dependants`.
void buildRegistrationSheet(engine::Report& report, engine::Pipeline* dependants);

// The institution's emblem printed in the header's picture box.
const QImage& institutionLogo();

}  // namespace koru::reports::registration_sheet
