#pragma once

#include "platform/CommandEdge.h"

#include <QMetaMethod>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Connections, timer steps and queued calls whose slot is a command's edge: it runs through
// CommandEdge, so a failure it throws is told and stops the command there instead of unwinding
// through Qt's code. Written as their Qt counterparts are; as with QObject::connect, a slot may
// take fewer arguments than the signal gives (the first ones).

namespace CommandConnectDetail {

template <typename Signal>
struct SignalArguments;
template <typename Class, typename Result, typename... Arguments>
struct SignalArguments<Result (Class::*)(Arguments...)> {
    using Tuple = std::tuple<Arguments...>;
};
template <typename Class, typename Result, typename... Arguments>
struct SignalArguments<Result (Class::*)(Arguments...) const> {
    using Tuple = std::tuple<Arguments...>;
};

template <typename Callable, typename Tuple, std::size_t... Index>
constexpr bool acceptsFirst(std::index_sequence<Index...>)
{
    return std::is_invocable_v<Callable &, std::tuple_element_t<Index, Tuple>...>;
}

// How many of the signal's first arguments the slot takes: the most it accepts.
template <typename Callable, typename Tuple, std::size_t Count = std::tuple_size_v<Tuple>>
constexpr std::size_t acceptedCount()
{
    if constexpr (acceptsFirst<Callable, Tuple>(std::make_index_sequence<Count>{})) {
        return Count;
    } else if constexpr (Count == 0) {
        static_assert(Count != 0, "The slot accepts none of the signal's first arguments.");
        return 0;
    } else {
        return acceptedCount<Callable, Tuple, Count - 1>();
    }
}

template <typename Tuple, std::size_t... Index>
auto firstOf(std::index_sequence<Index...>) -> std::tuple<std::tuple_element_t<Index, Tuple>...> *;
template <typename Tuple, std::size_t Count>
using FirstArguments = decltype(firstOf<Tuple>(std::make_index_sequence<Count>{}));

// A member function called on its object, taking what the member takes.
template <typename Receiver, typename Member>
struct MemberCall {
    Receiver *receiver;
    Member member;

    template <typename... Arguments>
        requires std::is_invocable_v<Member, Receiver *, Arguments...>
    void operator()(Arguments &&...arguments) const
    {
        std::invoke(member, receiver, std::forward<Arguments>(arguments)...);
    }
};

template <typename Receiver, typename Slot>
auto callableOf(const Receiver *receiver, Slot slot)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return MemberCall<Receiver, Slot>{const_cast<Receiver *>(receiver), slot};
    else
        return slot;
}

// Takes exactly the arguments its callable takes, so that Qt passes those.
template <typename Callable, typename... Arguments>
auto slotTaking(CommandEdge::Slot identity, Callable callable, std::tuple<Arguments...> *)
{
    return [identity, callable = std::move(callable)](Arguments... arguments) mutable {
        CommandEdge::runSlot(identity, [&] { std::invoke(callable, std::forward<Arguments>(arguments)...); });
    };
}

template <typename Sender, typename Signal, typename Callable>
auto commandSlot(const Sender *sender, Signal signal, Callable callable)
{
    using Arguments = typename SignalArguments<Signal>::Tuple;
    constexpr std::size_t taken = acceptedCount<Callable, Arguments>();
    const CommandEdge::Slot identity{sender, QMetaMethod::fromSignal(signal).methodIndex(),
                                     CommandEdge::nextConnectionOrder()};
    return slotTaking(identity, std::move(callable), FirstArguments<Arguments, taken>{});
}

template <typename Callable>
auto commandStep(Callable callable)
{
    return [callable = std::move(callable)]() mutable { CommandEdge::run([&] { std::invoke(callable); }); };
}

} // namespace CommandConnectDetail

// QObject::connect with the slot (a member function of the receiver or a functor run in the
// context's thread) as a command's edge.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connectCommand(const Sender *sender, Signal signal, const Receiver *receiver, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(sender, signal, receiver,
                            CommandConnectDetail::commandSlot(sender, signal,
                                                              CommandConnectDetail::callableOf(receiver, slot)),
                            type);
}

// QObject::connect of a functor without a context object, the functor as a command's edge.
template <typename Sender, typename Signal, typename Functor>
QMetaObject::Connection connectCommand(const Sender *sender, Signal signal, Functor functor)
{
    return QObject::connect(sender, signal, CommandConnectDetail::commandSlot(sender, signal, std::move(functor)));
}

// QTimer::singleShot with the step (a member function of the context or a functor) as a command's
// edge.
template <typename Context, typename Step>
void singleShotCommand(int milliseconds, const Context *context, Step step)
{
    QTimer::singleShot(milliseconds, context,
                       CommandConnectDetail::commandStep(CommandConnectDetail::callableOf(context, step)));
}

// QMetaObject::invokeMethod with the call (a member function of the context or a functor) as a
// command's edge.
template <typename Context, typename Call>
bool invokeCommand(Context *context, Call call, Qt::ConnectionType type = Qt::AutoConnection)
{
    return QMetaObject::invokeMethod(context,
                                     CommandConnectDetail::commandStep(CommandConnectDetail::callableOf(context, call)),
                                     type);
}
