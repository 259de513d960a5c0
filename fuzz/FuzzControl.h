#pragma once
// The add-in class the template fuzz target registers and its seeds write: a window-control
// object with a class name of its own.

#include <memory>

#include "document/ObjectFactory.h"
#include "document/TfrControl.h"

namespace fr::fuzz {

class FuzzControl : public TfrControl {
public:
    const char* className() const override { return "TfrFuzzControl"; }
};

inline void RegisterFuzzControl() {
    RegisterAddInClass("TfrFuzzControl", []() -> std::unique_ptr<TfrView> {
        return std::make_unique<FuzzControl>();
    });
}

}  // namespace fr::fuzz
