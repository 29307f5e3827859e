// Shows one document in the viewer on a real display, copies one of its formulas as
// a student would, and holds the clipboard until its standard input closes, so that
// another program can paste it.
//
//   kalvento-formula-clipboard DOCUMENT.rtf FORMULA_INDEX keys|menu
//
// keys: the formula selected, then Ctrl+C; menu: the context menu's "Kopiuj wzór"
// opened on the picture. Prints "copied" once the clipboard holds the formula.

#include "platform/core/MemoryStream.h"
#include "platform/richedit/FormulaMimeData.h"
#include "platform/richedit/RxRichEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int Fail(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    return 2;
}

int FormulaPosition(const QString& text, int index)
{
    qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter);
    for (int i = 0; i < index && at >= 0; ++i) {
        at = text.indexOf(QChar::ObjectReplacementCharacter, at + 1);
    }
    return static_cast<int>(at);
}

bool CopyThroughTheMenu(TRxRichEdit& viewer, int position)
{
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

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 4) {
        return Fail("usage: kalvento-formula-clipboard DOCUMENT.rtf FORMULA_INDEX keys|menu");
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
    const int position = FormulaPosition(viewer.Text(), QString::fromLocal8Bit(argv[2]).toInt());
    if (position < 0) {
        return Fail("the document has no such formula");
    }
    if (qstrcmp(argv[3], "menu") == 0) {
        if (!CopyThroughTheMenu(viewer, position)) {
            return Fail("the menu on the formula has no \"Kopiuj wzór\"");
        }
    } else {
        CopyWithTheKeys(viewer, position);
    }
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    if (copied == nullptr || !copied->hasFormat(kFormulaEmbedSourceMimeType)) {
        return Fail("the clipboard does not hold the formula");
    }
    std::printf("copied\n");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            application.quit();
        }
    });
    return application.exec();
}
