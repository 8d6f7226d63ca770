#pragma once

#include <QByteArray>
#include <QString>

// The private print server that scripts/test starts: queues whose jobs land as PDF files.
//   "Escritorio"  the default queue: Letter (its default), A4 and other standard papers,
//                 two-sided printing; not the folder sheet's 210 × 310 mm
//   "Etiquetas"   the same, plus the folder sheet's 210 × 310 mm
namespace print_server {

inline const QString officeQueue = QStringLiteral("Escritorio");
inline const QString labelQueue = QStringLiteral("Etiquetas");

// Whether scripts/test started the server; the reason in `why` when not.
bool isRunning(QString& why);
// The file the queue's jobs land in.
QString printedFile(const QString& queue);
// Removes what the queue printed before, so that a wait sees only the next job.
void forgetPrinted(const QString& queue);
// Waits until the queue has no job left and its file is there; false with the server's
// log in `why` when it is not done within a minute.
bool waitUntilPrinted(const QString& queue, QString& why);
// Jobs the queue has taken so far, finished or not.
int jobsTaken(const QString& queue);
// The printer commands the queue put before the PDF (PJL: paper, two-sided, job name).
QByteArray jobHeader(const QString& queue);

}  // namespace print_server
