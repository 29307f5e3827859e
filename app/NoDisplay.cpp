/*
 * A process-wide Qt message handler and three globals carry state from NoDisplayGuard to
 * HoldMessage. While a guard lives, messages are queued. A fatal message naming the platform
 * plugin becomes the one-line notice and an immediate _Exit. Any other fatal message first prints
 * the queue and then goes to the previous handler. A second guard built while one lives would save
 * HoldMessage itself as previousHandler.
 */
#include "NoDisplay.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;
TMessageLanguage guardedLanguage = TMessageLanguage::mlEnglish;
QStringList heldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The match is on the message text: a fatal message without "Qt platform plugin" takes the
    // ordinary path.
    if (type == QtFatalMsg && message.contains(u"Qt platform plugin")) {
        std::fputs(NoDisplayText(guardedLanguage).c_str(), stderr);
        std::fflush(stderr);
        // Qt is half started: nothing of it may run on, not even its exit handlers.
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        for (const QString& held : std::as_const(heldMessages)) {
            // Messages held so far come out before the fatal one goes on, which keeps their order.
            std::fprintf(stderr, "%s\n", qPrintable(held));
        }
        if (previousHandler != nullptr) {
            previousHandler(type, context, message);
        }
        return;
    }
    // Each message is formatted at once with its context, because the context is only valid during
    // this call.
    heldMessages << qFormatLogMessage(type, context, message);
}

}  // namespace

std::string NoDisplayText(TMessageLanguage language)
{
    return language == TMessageLanguage::mlPolish
               ? "kalvento: nie znaleziono ekranu graficznego (X11 ani Wayland).\n"
               : "kalvento: no graphical display was found (neither X11 nor Wayland).\n";
}

NoDisplayGuard::NoDisplayGuard(TMessageLanguage language)
{
    guardedLanguage = language;
    heldMessages.clear();
    // The handler it replaces is kept, for fatal messages and for the destructor to put back.
    previousHandler = qInstallMessageHandler(HoldMessage);
}

NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    // Held messages are printed in arrival order, once the earlier handler is installed again.
    for (const QString& held : std::as_const(heldMessages)) {
        std::fprintf(stderr, "%s\n", qPrintable(held));
    }
    heldMessages.clear();
}
