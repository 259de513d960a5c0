#pragma once
// The script interpreter the start-up objects make: the building engine's binding, defined
// beside it, so that document code never includes a header of the engine.

#include <memory>

namespace fr {

class TfrInterpretator;

std::unique_ptr<TfrInterpretator> CreateScriptInterpreter();

}  // namespace fr
