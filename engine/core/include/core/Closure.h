#pragma once

// A context pointer and a plain function that receives it first, followed by
// the call's own arguments. Listeners, change callbacks and the event hub keep
// closures by value; the closure owns nothing and the context must outlive it.
// A closure without a function does nothing when called.

#include <type_traits>

namespace ZOR {

template <typename Signature>
struct Closure;

template <typename R, typename... Args>
struct Closure<R(Args...)> {
    using Function = R (*)(void* context, Args...);

    void* context = nullptr;
    Function function = nullptr;

    constexpr Closure() = default;
    constexpr Closure(void* ctx, Function fn) : context(ctx), function(fn) {}

    explicit operator bool() const { return function != nullptr; }

    R operator()(Args... args) const
    {
        if (function == nullptr) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return function(context, args...);
    }
};

namespace detail {

template <auto Method, typename MethodType>
struct MemberThunk;

template <auto Method, typename T, typename R, typename... Args>
struct MemberThunk<Method, R (T::*)(Args...)> {
    using Object = T;
    using ClosureType = Closure<R(Args...)>;
    static R Call(void* context, Args... args)
    {
        return (static_cast<T*>(context)->*Method)(args...);
    }
};

} // namespace detail

// Binds a member function to an object: MakeClosure<&Panel::OnStockEmpty>(this).
template <auto Method, typename T>
auto MakeClosure(T* object)
{
    using Thunk = detail::MemberThunk<Method, decltype(Method)>;
    static_assert(std::is_base_of_v<typename Thunk::Object, T>,
                  "the object must be of the method's class");
    typename Thunk::Object* base = object;
    return typename Thunk::ClosureType(base, &Thunk::Call);
}

} // namespace ZOR
