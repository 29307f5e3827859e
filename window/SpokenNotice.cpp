/*
 * Speaks messages through an unseen 1×1 widget. A factory, installed once, gives that widget the
 * notification role. Say sets the message as its accessible name and shows the widget anew.
 */
#include "SpokenNotice.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* DescribeNotice(const QString&, QObject* object)
{
    // Other objects get null and are described as Qt otherwise would.
    if (auto* notice = qobject_cast<SpokenNotice*>(object)) {
        return new QAccessibleWidget(notice, QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    InstallSpokenNoticeAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void SpokenNotice::Say(const QString& message)
{
    setAccessibleName(message);
    // Shown again, so that the reader hears it again, however often it is said.
    hide();
    // An empty message, or a parent that is not visible, leaves the notice hidden and unspoken.
    if (!message.isEmpty() && parentWidget() != nullptr && parentWidget()->isVisible()) {
        show();
    }
}

void InstallSpokenNoticeAccessibility()
{
    // The static initialiser runs once, so many notices register the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(DescribeNotice);
        return true;
    }();
    (void)installed;
}
