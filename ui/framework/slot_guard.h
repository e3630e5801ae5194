#pragma once

#include "core/util/exception_report.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The guard every slot and event handler of the windows runs through: no
// exception crosses the event loop. What the user sees of a failure (the
// message of an EZQError, a generic text for anything else, the detail in
// the log) is decided by zq::util::reportCurrentException.
//
//   zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmX::DoSearch);
//   if (!zq::ui::runGuarded([&] { answer = AskSaveChanges(); })) ...

namespace zq::ui {

// Runs the action; true when it ran through, false when it failed (and the
// failure was reported).
template <typename Action> bool runGuarded(Action&& action) noexcept {
    try {
        std::invoke(std::forward<Action>(action));
        return true;
    } catch (...) {
        zq::util::reportCurrentException();
        return false;
    }
}

// The same, and then, when it failed, onFailure(shown) with the text the
// user was shown (empty for a silent abort): for a caller that must also end
// something, such as an unattended run.
template <typename Action, typename OnFailure>
bool runGuarded(Action&& action, OnFailure&& onFailure) noexcept {
    QString shown;
    try {
        std::invoke(std::forward<Action>(action));
        return true;
    } catch (...) {
        shown = zq::util::reportCurrentException();
    }
    runGuarded([&] { std::invoke(std::forward<OnFailure>(onFailure), std::as_const(shown)); });
    return false;
}

namespace guard_detail {

template <typename... T> struct Types {};

template <std::size_t N, typename... T> using Nth = std::tuple_element_t<N, std::tuple<T...>>;

template <typename Slot, typename Receiver, typename... A> constexpr bool slotTakes() {
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return std::is_invocable_v<Slot, Receiver*, A...>;
    else
        return std::is_invocable_v<Slot&, A...>;
}

template <typename Slot, typename Receiver, typename... A, std::size_t... I>
constexpr bool slotTakesFirst(Types<A...>, std::index_sequence<I...>) {
    return slotTakes<Slot, Receiver, Nth<I, A...>...>();
}

// Like Qt's own connect, a slot may take fewer arguments than the signal
// gives: the most leading arguments it accepts. (A private signal's tag
// argument is never among them.)
template <typename Slot, typename Receiver, std::size_t N, typename... A>
constexpr std::size_t slotArity(Types<A...> args) {
    if constexpr (slotTakesFirst<Slot, Receiver>(args, std::make_index_sequence<N>{}))
        return N;
    else if constexpr (N == 0)
        return std::size_t(-1);
    else
        return slotArity<Slot, Receiver, N - 1>(args);
}

template <typename Receiver, typename Slot, typename Args, typename Index> struct GuardedSlot;

template <typename Receiver, typename Slot, typename... A, std::size_t... I>
struct GuardedSlot<Receiver, Slot, Types<A...>, std::index_sequence<I...>> {
    Receiver* receiver;
    Slot slot;

    void operator()(Nth<I, A...>... args) {
        runGuarded([&] {
            if constexpr (std::is_member_function_pointer_v<Slot>)
                std::invoke(slot, receiver, std::forward<Nth<I, A...>>(args)...);
            else
                std::invoke(slot, std::forward<Nth<I, A...>>(args)...);
        });
    }
};

} // namespace guard_detail

// QObject::connect with the slot run through runGuarded. The slot is a
// member function of context or a callable with a fixed parameter list (not
// a generic lambda: its arity could not be told); context ends the
// connection when it is destroyed, as with Qt's connect.
template <typename Sender, typename SignalOwner, typename... SignalArgs, typename Receiver, typename Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, void (SignalOwner::*signal)(SignalArgs...),
                                       Receiver* context, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection) {
    static_assert(std::is_base_of_v<QObject, Receiver>, "the context is a QObject");
    using Args = guard_detail::Types<SignalArgs...>;
    constexpr std::size_t arity = guard_detail::slotArity<Slot, Receiver, sizeof...(SignalArgs)>(Args{});
    static_assert(arity != std::size_t(-1), "the slot does not take the signal's arguments");
    using Call = guard_detail::GuardedSlot<Receiver, Slot, Args,
                                           std::make_index_sequence<arity == std::size_t(-1) ? 0 : arity>>;
    return QObject::connect(sender, signal, context, Call{context, std::move(slot)}, type);
}

} // namespace zq::ui
