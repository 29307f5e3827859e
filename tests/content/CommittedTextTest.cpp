// The committed documents read for their text alone, as the search reads every topic:
// each gives the text that the viewer's document of it holds, pictures taken in or not.

#include "platform/core/MemoryStream.h"
#include "platform/richedit/RxRichEdit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

TEST(CommittedText, ReadAloneIsWhatTheShownDocumentHolds)
{
    const QDir documents(QStringLiteral(KALVENTO_DOCUMENTS_DIR));
    const QStringList names = documents.entryList(QDir::Files);
    ASSERT_EQ(names.size(), 18);
    for (const QString& name : names) {
        QFile file(documents.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        for (const bool objects : {true, false}) {
            TRxRichEdit viewer;
            viewer.SetAllowObjects(objects);
            TMemoryStream stream(bytes);
            viewer.Lines().LoadFromStream(&stream);
            const QString alone = viewer.Text();
            viewer.Document();
            EXPECT_EQ(alone, viewer.Text()) << name.toStdString() << (objects ? " with pictures" : " without");
            EXPECT_GT(alone.size(), 100) << name.toStdString();
        }
    }
}

}  // namespace
