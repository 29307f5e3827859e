// The program entry: the application, its title, the main window read from the
// program's resource, and the message loop until the main window closes.
#include "window/KodMenu.h"

#include "platform/controls/Application.h"
#include "resource/ProgramResources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString TypeName(const std::exception& error)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(error).name());
}

// The last resort for a window that cannot even be built from its resource.
int ShowApplicationError(const std::exception& error, const QString& message)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QString text = QStringLiteral("Exception %1 in module %2 at %3.\n%4")
                       .arg(TypeName(error), module, QStringLiteral("00000000"), message);
    if (!message.isEmpty() && !message.endsWith(u'.')) {
        text += u'.';
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return 1;
}

void SetApplicationIcon()
{
    const std::optional<QByteArrayView> icon = FindResource(ProgramResources(), TResourceType::GroupIcon, u"MAINICON");
    QIcon windowIcon;
    QImage image;
    if (icon && image.loadFromData(*icon, "ICO")) {
        windowIcon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(windowIcon);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication qt(argc, argv);
    TApplication application;
    application.SetTitle(QStringLiteral("Kalvento"));
    SetApplicationIcon();
    TMenuGL* MenuGL = nullptr;
    try {
        application.CreateForm(MenuGL);
    } catch (const Exception& error) {
        return ShowApplicationError(error, error.Message());
    } catch (const std::exception& error) {
        return ShowApplicationError(error, QString::fromLocal8Bit(error.what()));
    }
    return application.Run();
}
