#pragma once
// A message a screen reader speaks where it stands, without moving the focus: an
// unseen widget whose role is a notification, shown anew with each message (readers
// speak a notification when it shows). Qt 6.4 has no announcement of its own, and a
// focused control's description change reaches readers without its text.

#include <QWidget>

class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    void Say(const QString& message);
};

// Makes Qt describe every notice as a notification; once per program is enough.
void InstallSpokenNoticeAccessibility();
