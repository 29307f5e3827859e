// The program entry: the application, its title, the main window read from the
// program's resource, and the message loop until the main window closes.
#include "PlatformChoice.h"
#include "QtTranslations.h"
#include "window/KodMenu.h"

#include "AfterFirstPaint.h"
#include "ApplicationIcon.h"
#include "CommandLine.h"
#include "FindCommand.h"
#include "NoDisplay.h"
#include "ProgramIdentity.h"
#include "platform/controls/Application.h"
#include "platform/os/ResidentPages.h"
#include "resource/ProgramResources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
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
    QApplication::setWindowIcon(icon ? IconFromIconFile(*icon) : QIcon());
}

}  // namespace

int main(int argc, char* argv[])
{
    // Answered before Qt starts, so that they work without a display.
    const TMessageLanguage language = MessageLanguageFromEnvironment();
    if (const auto reply = CommandLineReply({argv + 1, argv + argc}, language)) {
        std::fputs(reply->c_str(), stdout);
        return 0;
    }
    if (const std::optional<std::string> query = FindQueryArgument({argv + 1, argv + argc})) {
        // Documents are read as the viewer reads them, which wants fonts, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int noArguments = 1;
        QGuiApplication qt(noArguments, argv);
        const auto form = FindResource(ProgramResources(), TResourceType::RCData, u"TMENUGL");
        return RunFind(form.value_or(QByteArrayView()), QString::fromLocal8Bit(*query), stdout, stderr,
                       MessageLanguageFromEnvironment() == TMessageLanguage::mlPolish);
    }
    ChooseDefaultPlatform(argc, argv);
    std::optional<NoDisplayGuard> noDisplay(std::in_place, language);
    QApplication qt(argc, argv);
    noDisplay.reset();
    QGuiApplication::setDesktopFileName(QStringLiteral(KALVENTO_DESKTOP_ID));
    TApplication application;
    application.SetTitle(QStringLiteral("Kalvento"));
    // Neither Qt's own Polish texts nor every size of the window icon is drawn by the
    // first paint: decoding and loading them waits until the window is on the screen.
    const auto unseenAtFirst = [&qt] {
        InstallPolishQtTranslations(qt);
        SetApplicationIcon();
    };
    TMenuGL* MenuGL = nullptr;
    try {
        application.CreateForm(MenuGL);
    } catch (const Exception& error) {
        unseenAtFirst();
        return ShowApplicationError(error, error.Message());
    } catch (const std::exception& error) {
        unseenAtFirst();
        return ShowApplicationError(error, QString::fromLocal8Bit(error.what()));
    }
    // Reading the window walked past every stored document, which mapped nearly all of
    // them; none but the first topic, expanded by now, is read before the user opens it.
    if (const auto form = FindResource(ProgramResources(), TResourceType::RCData, u"TMENUGL")) {
        ReleaseResidentPages(*form);
    }
    AfterFirstPaint(unseenAtFirst);
    return application.Run();
}
