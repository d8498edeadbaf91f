#pragma once

#include "data/TMessages.h"

#include <QObject>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ConnectGuardedDetail {

// A member function of the context as a callable that only accepts what the function takes.
template <typename Context, typename Handler> auto Callable(Context* context, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return [context,
                handler](auto&&... a) -> decltype(std::invoke(handler, context, std::forward<decltype(a)>(a)...)) {
            return std::invoke(handler, context, std::forward<decltype(a)>(a)...);
        };
    else
        return handler;
}

template <typename F, typename Tuple, std::size_t... I> constexpr bool TakesLeading(std::index_sequence<I...>)
{
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

template <typename F, typename Tuple, std::size_t... I> void CallWith(F& f, Tuple& args, std::index_sequence<I...>)
{
    std::invoke(f, std::get<I>(args)...);
}

// Calls f with the first N of the signal's arguments, N the most that f takes.
template <std::size_t N, typename F, typename Tuple> void CallWithLeading(F& f, Tuple& args)
{
    if constexpr (TakesLeading<F, Tuple>(std::make_index_sequence<N>())) {
        CallWith(f, args, std::make_index_sequence<N>());
    } else if constexpr (N > 0) {
        CallWithLeading<N - 1>(f, args);
    } else {
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
    }
}

} // namespace ConnectGuardedDetail

// Connects a user's action (a button's click, an action's trigger, a double click, a
// choice) to the program's own code. The handler runs through Guarded: an error raised
// inside is shown and ends that action only; no exception ever leaves the slot. The
// handler may be a callable or a member function of the context; it receives as many of
// the signal's leading arguments as it takes.
// Returns the sender, so that a new action can be made and connected in one expression.
// Connections to Qt's own slots (QDialog::reject, QWidget::close, QAction::trigger) do not
// run program code and may use plain connect.
template <typename Sender, typename Signal, typename Context, typename Handler>
Sender* ConnectGuarded(Sender* sender, Signal signal, Context* context, Handler handler)
{
    auto callable = ConnectGuardedDetail::Callable(context, std::move(handler));
    QObject::connect(sender, signal, context, [callable](auto&&... args) mutable {
        Guarded([&] {
            auto tuple = std::forward_as_tuple(args...);
            ConnectGuardedDetail::CallWithLeading<sizeof...(args)>(callable, tuple);
        });
    });
    return sender;
}
