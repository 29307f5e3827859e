// Shows one document in the viewer on a real display and copies its formulas as a
// student would, on request, holding the clipboard between requests so that another
// program can paste.
//
//   kalvento-formula-clipboard DOCUMENT.rtf
//
// Reads commands from its standard input, one a line, and ends when it closes:
//   keys N   selects the document's formula N (from 0) and presses Ctrl+C
//   menu N   opens the context menu on formula N's picture and takes "Kopiuj wzór"
// and answers each with "copied N", or "failed N: why".

#include "platform/core/MemoryStream.h"
#include "platform/richedit/FormulaMimeData.h"
#include "platform/richedit/PictureFormat.h"
#include "platform/richedit/RxRichEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int Fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    return 2;
}

// Formulas are the pictures that carry their LaTeX, counted in document order.
int FormulaPosition(const QTextDocument& document, const QString& text, int index)
{
    for (qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter); at >= 0;
         at = text.indexOf(QChar::ObjectReplacementCharacter, at + 1)) {
        if (IsFormulaAt(document, static_cast<int>(at)) && index-- == 0) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

bool CopyThroughTheMenu(TRxRichEdit& viewer, int position)
{
    viewer.SetSelStart(position);  // brings the picture into view
    QTextCursor cursor(viewer.Document());
    cursor.setPosition(position);
    const QPoint onPicture = viewer.View()->cursorRect(cursor).center() + QPoint(4, 0);
    const std::unique_ptr<QMenu> menu = viewer.View()->ContextMenuAt(onPicture);
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Kopiuj wzór")) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void CopyWithTheKeys(TRxRichEdit& viewer, int position)
{
    viewer.SetSelStart(position);
    viewer.SetSelLength(1);
    viewer.View()->setFocus();
    QTest::keyClick(viewer.View(), Qt::Key_C, Qt::ControlModifier);
}

QString Copy(TRxRichEdit& viewer, const QString& command)
{
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    const int position = words.size() == 2 ? FormulaPosition(*viewer.Document(), viewer.Text(), words[1].toInt()) : -1;
    if (position < 0) {
        return QStringLiteral("no such formula");
    }
    QApplication::clipboard()->clear();
    if (words[0] == u"menu") {
        if (!CopyThroughTheMenu(viewer, position)) {
            return QStringLiteral("the menu on the formula has no \"Kopiuj wzór\"");
        }
    } else {
        CopyWithTheKeys(viewer, position);
    }
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    return copied != nullptr && copied->hasFormat(kFormulaEmbedSourceMimeType) ? QString()
                                                                               : QStringLiteral("nothing to paste");
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        return Fail("usage: kalvento-formula-clipboard DOCUMENT.rtf (commands on standard input)");
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail("cannot read the document");
    }
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    viewer.View()->resize(800, 600);
    viewer.View()->show();
    TMemoryStream stream(file.readAll());
    viewer.Lines().LoadFromStream(&stream);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            application.quit();
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString command = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            const QString failure = Copy(viewer, command);
            const QString number = command.section(u' ', 1, 1);
            const QString answer = failure.isEmpty() ? u"copied "_qs + number : u"failed "_qs + number + u": "_qs + failure;
            std::printf("%s\n", answer.toUtf8().constData());
            std::fflush(stdout);
        }
    });
    return application.exec();
}
