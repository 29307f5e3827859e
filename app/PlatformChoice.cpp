/*
 * Chooses xcb as Qt's platform by setting QT_QPA_PLATFORM before QApplication starts.
 * ChooseDefaultPlatform gathers the user's own choice and whether an X server answers into a
 * PlatformRequest, and DefaultPlatform decides from it.
 */
#include "PlatformChoice.h"

#include <xcb/xcb.h>

#include <cstring>

QByteArray DefaultPlatform(const PlatformRequest& request)
{
    // A QT_QPA_PLATFORM made only of spaces counts as unset: with " " and a reachable X server,
    // the result is "xcb".
    if (!request.environment.trimmed().isEmpty() || request.commandLine || !request.xServerReachable) {
        return {};
    }
    return QByteArrayLiteral("xcb");
}

bool XServerReachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return false;
    }
    // A null display name makes xcb use DISPLAY. The connection only tests reachability and is
    // closed at once.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

void ChooseDefaultPlatform(int argc, char** argv)
{
    PlatformRequest request;
    request.environment = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        // Only a separate "-platform" or "--platform" argument counts as the user's choice.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            request.commandLine = true;
        }
    }
    // Asking the X server costs a connection; only worth it when the answer matters.
    if (request.environment.trimmed().isEmpty() && !request.commandLine) {
        request.xServerReachable = XServerReachable();
    }
    const QByteArray platform = DefaultPlatform(request);
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
}
