#pragma once
// The script interpreter as reports use it: scripts read names and call functions exactly as
// expressions do (through the callbacks the build put into ExpressionParser), and their
// assignments set report variables, dictionary variables, object properties, the print
// position, a dialog's result and the progress window's second line.

#include <string>

#include "platform/script/TfrInterpretator.h"

namespace fr {

class TInterpretator : public TfrInterpretator {
public:
    // Loops end once the terminate flag of CurrentReport or OuterReport is set.
    TInterpretator();

    // ExpressionParser's value callback; without one, "Undefined symbol".
    void ReadVariable(const std::string& name, Variant& value) override;
    // The first that applies: a report variable of that name; a dictionary variable of
    // CurrentReport; "MODALRESULT" (a dialog page's window), "CURY" (the print position,
    // kept over breaks the band asked for before), "PROGRESS" (the progress window's second
    // line), compared without regard to case; a property an object lists; else a new report
    // variable. A value that does not convert to the integer these take raises.
    void WriteVariable(const std::string& name, const Variant& value) override;
    // ExpressionParser's function callback; without one, "Undefined symbol".
    void CallScriptFunction(const std::string& name, const Variant& p1, const Variant& p2,
                            const Variant& p3, Variant& value) override;
};

}  // namespace fr
