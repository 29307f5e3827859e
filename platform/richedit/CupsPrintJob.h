#pragma once
// Hands a printed PDF to the default CUPS queue ourselves: Qt 6.4's CUPS printing
// reports neither a failure nor a time-out (a queue that rejected the job, a full temp
// folder, a print service that never answered, all passed in silence or froze the
// window for two minutes). Each wait gives up after kNoProgressSeconds without
// progress; a slow service that keeps making progress is waited for.
//
// CUPS_SERVER, PRINTER, LPDEST and the user's lpoptions choose the server and the
// default queue, as they do for every CUPS program.

#include <QByteArray>
#include <QString>

inline constexpr double kNoProgressSeconds = 10.0;

// The default queue's name; fails with "There is no default printer currently
// selected" when there is none or no print service to ask.
QString DefaultCupsQueue();

// Sends the PDF to the queue as one job named title (the print command's is empty).
// Fails with CUPS's own message when the job is refused, or with a time-out message
// when the service stops answering.
void SubmitPdf(const QString& queue, const QString& title, const QByteArray& pdf);
