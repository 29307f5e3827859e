#pragma once
// Qt's own texts (the viewer's context menu, standard buttons) in Polish, from the
// translations the system's Qt ships, whatever the user's language: the program
// speaks only Polish.

class QCoreApplication;

// Installs them into the application; false when the system has none.
bool InstallPolishQtTranslations(QCoreApplication& application);
