/*
 * Checks binding an event slot to a method found by name through Qt's meta-object system. The
 * bound method runs with the event's arguments, and reference parameters write back to the caller.
 * A method whose parameters differ is refused, and a slot bound to a released object does nothing
 * when fired. HandlerHost marks its handlers Q_INVOKABLE, which puts them in the meta-object that
 * MethodNamed searches.
 */
#include "platform/core/Events.h"
#include "platform/core/Persistent.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A form-like target whose handlers are found by name.
class HandlerHost : public TPersistent {
    Q_OBJECT
public:
    TPersistent* lastSender = nullptr;
    int calls = 0;

    Q_INVOKABLE void FormCreate(TPersistent* Sender)
    {
        lastSender = Sender;
        ++calls;
    }
    Q_INVOKABLE void BeforeExtract(TPersistent*, QString& Path, QString&, bool& CanExtract)
    {
        Path = QStringLiteral("changed");
        CanExtract = false;
    }
    Q_INVOKABLE void TakesAnInt(int) {}
};

// Returns the first method with that name, counting inherited ones, or an invalid QMetaMethod when
// none matches.
QMetaMethod MethodNamed(const QObject& object, const char* name)
{
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == name) {
            return meta->method(i);
        }
    }
    return {};
}

TEST(Events, ABoundMethodIsCalledWithTheEventsArguments)
{
    HandlerHost host;
    TNotifyEvent event;
    EXPECT_FALSE(event.IsBound());
    ASSERT_TRUE(event.BindMethod(&host, MethodNamed(host, "FormCreate")));
    TPersistent sender;
    event(&sender);
    EXPECT_EQ(host.calls, 1);
    EXPECT_EQ(host.lastSender, &sender);
}

TEST(Events, ReferenceParametersCarryTheHandlersChangesBack)
{
    HandlerHost host;
    // The event's parameter types match those of BeforeExtract, references included.
    TEvent<TPersistent*, QString&, QString&, bool&> event;
    ASSERT_TRUE(event.BindMethod(&host, MethodNamed(host, "BeforeExtract")));
    QString path = QStringLiteral("a");
    QString file = QStringLiteral("b");
    bool canExtract = true;
    event(nullptr, path, file, canExtract);
    EXPECT_EQ(path, QStringLiteral("changed"));
    EXPECT_FALSE(canExtract);
}

TEST(Events, AMethodWithOtherParametersIsRefusedAndLeavesTheSlotAsItWas)
{
    HandlerHost host;
    TNotifyEvent event;
    int assigned = 0;
    event = [&](TPersistent*) { ++assigned; };
    EXPECT_FALSE(event.BindMethod(&host, MethodNamed(host, "TakesAnInt")));
    // BeforeExtract takes four parameters, while the notify event takes one.
    EXPECT_FALSE(event.BindMethod(&host, MethodNamed(host, "BeforeExtract")));
    // Both refusals keep the lambda assigned before, so it runs exactly once.
    event(nullptr);
    EXPECT_EQ(assigned, 1);
}

TEST(Events, AHandlerOfAReleasedTargetIsNotCalled)
{
    TNotifyEvent event;
    {
        HandlerHost host;
        ASSERT_TRUE(event.BindMethod(&host, MethodNamed(host, "FormCreate")));
    }
    event(nullptr);  // must not touch the released target
    SUCCEED();
}

}  // namespace

#include "EventsTest.moc"
