// kalvento-icons ICO OUTDIR: writes every image of an icon file as OUTDIR/<size>x<size>.png,
// the hicolor icons the desktop shows for the program.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: kalvento-icons ICO OUTDIR\n";
        return 2;
    }
    QImageReader reader(args[1], "ICO");
    QDir().mkpath(args[2]);
    int written = 0;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (image.isNull()) {
            continue;
        }
        const QString size = QStringLiteral("%1x%1").arg(image.width());
        written += image.save(QDir(args[2]).filePath(size + QStringLiteral(".png"))) ? 1 : 0;
    }
    if (written == 0) {
        QTextStream(stderr) << "kalvento-icons: no image could be read from " << args[1] << '\n';
        return 1;
    }
    return 0;
}
