#pragma once
// Handler slots of components. A slot is empty until something binds a handler to it:
// code assigns a callable, and the form stream binds one of its root's invokable
// methods by name, after checking that the method takes the event's parameters.

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class TPersistent;

// What the form stream reader sees of any handler slot.
class TEventSlot {
public:
    virtual ~TEventSlot() = default;
    // Binds the target's method; false, and the slot unchanged, when its parameters
    // differ from the event's.
    virtual bool BindMethod(QObject* target, const QMetaMethod& method) = 0;
    virtual void Unbind() = 0;
    virtual bool IsBound() const = 0;
};

namespace EventDetail {

// The parameter type as moc spells it in a normalized signature: "TPersistent*",
// "QString&", and plain "T" for a const reference or a value.
template <typename T>
QByteArray ParameterTypeName()
{
    using Bare = std::remove_cvref_t<T>;
    QByteArray name(QMetaType::fromType<Bare>().name());
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>) {
        name += '&';
    }
    return name;
}

}  // namespace EventDetail

template <typename... Args>
class TEvent : public TEventSlot {
public:
    using Handler = std::function<void(Args...)>;

    TEvent() = default;
    TEvent& operator=(Handler handler)
    {
        handler_ = std::move(handler);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(Args... args) const { handler_(std::forward<Args>(args)...); }

    bool BindMethod(QObject* target, const QMetaMethod& method) override
    {
        const QList<QByteArray> expected = {EventDetail::ParameterTypeName<Args>()...};
        if (target == nullptr || method.parameterTypes() != expected) {
            return false;
        }
        const int index = method.methodIndex();
        QPointer<QObject> receiver(target);
        handler_ = [receiver, index](Args... args) {
            if (receiver.isNull()) {
                return;
            }
            void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
            QMetaObject::metacall(receiver.data(), QMetaObject::InvokeMetaMethod, index, argv);
        };
        return true;
    }

    void Unbind() override { handler_ = nullptr; }
    bool IsBound() const override { return static_cast<bool>(handler_); }

private:
    Handler handler_;
};

// A plain notification carrying only its sender.
using TNotifyEvent = TEvent<TPersistent*>;
