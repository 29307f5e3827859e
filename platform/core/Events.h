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

// Whether the method's parameter i is of type T. Values compare by meta-type, so
// aliases and namespaces do not matter; Qt keeps no meta-type for a parameter passed
// by non-const reference, so those compare by the name moc wrote down.
template <typename T>
bool ParameterIs(const QMetaMethod& method, int i)
{
    using Bare = std::remove_cvref_t<T>;
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>) {
        return method.parameterTypeName(i) == QByteArray(QMetaType::fromType<Bare>().name()) + '&';
    } else {
        return !method.parameterTypeName(i).endsWith('&') && method.parameterMetaType(i) == QMetaType::fromType<Bare>();
    }
}

template <typename... Args, std::size_t... I>
bool ParametersAre(const QMetaMethod& method, std::index_sequence<I...>)
{
    return method.parameterCount() == static_cast<int>(sizeof...(Args)) && (ParameterIs<Args>(method, int(I)) && ...);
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
        if (target == nullptr ||
            !EventDetail::ParametersAre<Args...>(method, std::index_sequence_for<Args...>{})) {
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
