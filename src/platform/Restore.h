#pragma once
// Puts a value back when the scope ends, also when the code in between raises.

namespace fr {

template <typename T>
class Restore {
public:
    explicit Restore(T& value) : value_(value), saved_(value) {}
    ~Restore() { value_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& value_;
    T saved_;
};

}  // namespace fr
