#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallPolishQtTranslations(QCoreApplication& application)
{
    // The translator is owned by the application. If qtbase_pl cannot be loaded, it is deleted and
    // nothing is installed.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
