// The benchmarks' entry. Windows are measured as users meet them: on the xcb platform
// of a private X server that this process starts (unless the environment names a
// platform), exposed and really painted.
#include "PrivateXServer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<PrivateXServer> server;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        server = PrivateXServer::Start();
        if (server) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else {
            std::fprintf(stderr, "kalvento-bench: no Xvfb, measuring offscreen; window figures mean little\n");
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    // The application goes before the server it talks to.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
