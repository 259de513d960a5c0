#pragma once
// A visitor made of lambdas, for std::visit over canvas records.

namespace fr {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace fr
