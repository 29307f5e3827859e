// kalvento-form: look into form streams and make them.
//   kalvento-form dump FILE           the tree as readable text
//   kalvento-form stats FILE          counts, and whether the walk ends at the last byte
//   kalvento-form compile TEXT OUT    the text form compiled into a form stream
//   kalvento-form check FILE          every stored item opened; exit 1 at the first failure
//   kalvento-form scan FILE ITEM      every single-byte change of one item opened; exit 1
//                                     if any opens as another document
#include "StoredItemCheck.h"
#include "StoredItemScan.h"

#include "resource/FormCompiler.h"
#include "resource/FormText.h"
#include "resource/FormWalker.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A file that cannot be opened throws, and main reports it as "kalvento-form: …" with exit code 1.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Exception(QStringLiteral("cannot read '%1'").arg(path));
    }
    return file.readAll();
}

void Dump(const QString& path)
{
    const QByteArray bytes = ReadAll(path);
    QTextStream(stdout) << DumpFormText(WalkForm(bytes).root);
}

void Stats(const QString& path)
{
    const QByteArray bytes = ReadAll(path);
    const FormWalk walk = WalkForm(bytes);
    const FormStats stats = CountForm(walk.root);
    QTextStream out(stdout);
    out << "bytes: " << bytes.size() << '\n'
        << "records: " << stats.records << '\n'
        << "values: " << stats.values << '\n';
    // Only tags that occur are listed, from 0 up to kValueTypeCount − 1.
    for (int tag = 0; tag < kValueTypeCount; ++tag) {
        if (stats.valuesByTag[tag] != 0) {
            out << "  tag " << tag << ": " << stats.valuesByTag[tag] << '\n';
        }
    }
    out << "collection items: " << stats.collectionItems << '\n'
        << "binary values: " << stats.binaryValues << '\n'
        << "walk ends at: " << walk.endOffset << (walk.endOffset == bytes.size() ? " (the last byte)\n" : " (before the end)\n");
}

void Compile(const QString& textPath, const QString& outPath)
{
    const QString text = QString::fromUtf8(ReadAll(textPath));
    // The second argument is the absolute directory holding the text file, not the working
    // directory.
    const QByteArray bytes = CompileFormText(text, QFileInfo(textPath).absolutePath());
    QFile out(outPath);
    // A short write counts as a failure just as a failed open does.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        throw Exception(QStringLiteral("cannot write '%1'").arg(outPath));
    }
}

int Check(const QString& path)
{
    QTextStream out(stdout);
    // The exit code is 0 only when every item opened, and a form with no stored items also gives
    // 0.
    return CheckStoredItems(ReadAll(path), out) ? 0 : 1;
}

int Scan(const QString& path, const QString& name)
{
    // The first item whose name matches exactly is scanned; later items of the same name are
    // ignored.
    for (const FormStoredItem& item : FindStoredItems(ReadAll(path))) {
        if (item.name == name) {
            const StoredItemScan scan = ScanStoredItem(item);
            QTextStream(stdout) << name << ": " << scan.changes << " changes, " << scan.refused << " refused, "
                                << scan.sameDocument << " the same document, " << scan.otherDocument
                                << " another document\n";
            // Only a change that opens as another document fails the scan; refusals and changes
            // that leave the same document do not.
            return scan.otherDocument == 0 ? 0 : 1;
        }
    }
    // Throwing here lets main print the message and exit with 1.
    throw Exception(QStringLiteral("no stored item '%1'").arg(name));
}

int Usage()
{
    QTextStream(stderr) << "usage: kalvento-form dump FILE | stats FILE | compile TEXT OUT | check FILE | scan FILE ITEM\n";
    // Exit code 2 keeps usage errors apart from the code 1 of a command that failed.
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Dropping the program name puts the command in args[0].
    const QStringList args = QCoreApplication::arguments().mid(1);
    try {
        // The argument count must match exactly: "dump a b" falls through to Usage.
        if (args.size() == 2 && args[0] == u"dump") {
            Dump(args[1]);
        } else if (args.size() == 2 && args[0] == u"stats") {
            Stats(args[1]);
        } else if (args.size() == 3 && args[0] == u"compile") {
            Compile(args[1], args[2]);
        } else if (args.size() == 2 && args[0] == u"check") {
            return Check(args[1]);
        } else if (args.size() == 3 && args[0] == u"scan") {
            return Scan(args[1], args[2]);
        } else {
            return Usage();
        }
    } catch (const Exception& error) {
        // Any command's Exception ends here with exit code 1; dump, stats and compile reach the
        // final return 0 on success.
        QTextStream(stderr) << "kalvento-form: " << error.Message() << '\n';
        return 1;
    }
    return 0;
}
