// The program entry. The main window is not built yet: until it is, the program only
// says so and ends, so that the start command already exercises the build.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kalvento"));
    QTextStream(stdout) << "Kalvento: the document store is built; the main window is not yet.\n";
    return 0;
}
