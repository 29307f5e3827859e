#include "ApplicationIcon.h"

#include "platform/os/Resources.h"
#include "resource/ProgramResources.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPixmap>

namespace {

QByteArrayView MainIcon()
{
    const std::optional<QByteArrayView> icon = FindResource(ProgramResources(), TResourceType::GroupIcon, u"MAINICON");
    return icon.value_or(QByteArrayView());
}

TEST(ApplicationIcon, CarriesEveryImageOfTheProgramsIconAtItsOwnSize)
{
    const QIcon icon = IconFromIconFile(MainIcon());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(48, 48)}));
    // The 48-pixel picture is the icon file's own, not the 32-pixel one enlarged.
    const QImage large = icon.pixmap(48).toImage();
    const QImage enlarged = icon.pixmap(32).toImage().scaled(48, 48);
    ASSERT_EQ(large.size(), QSize(48, 48));
    EXPECT_NE(large.convertToFormat(QImage::Format_ARGB32), enlarged.convertToFormat(QImage::Format_ARGB32));
    // The masks' see-through pixels stay see-through: the corners of both pictures.
    for (const int size : {32, 48}) {
        EXPECT_EQ(qAlpha(icon.pixmap(size).toImage().pixel(0, 0)), 0) << size;
    }
}

TEST(ApplicationIcon, DamagedIconFilesGiveWhatCanBeReadAndNeverFail)
{
    const QByteArray whole = MainIcon().toByteArray();
    // The directory names both images; the first image's bytes end before the second's.
    const QByteArray firstImageOnly = whole.left(6 + 2 * 16 + 2216);
    EXPECT_EQ(IconFromIconFile(firstImageOnly).availableSizes(), QList<QSize>{QSize(32, 32)});
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not an icon"), whole.left(6), whole.left(30),
                                    QByteArray(whole.size(), '\xff')}) {
        EXPECT_LE(IconFromIconFile(bytes).availableSizes().size(), 1) << bytes.size();
    }
}

}  // namespace
