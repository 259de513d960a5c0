#pragma once
// Running the scripts of objects and bands while a report is built: they are in the script
// interpreter's prepared form already (the page preparation prepared them in place).

namespace fr {

class StringList;

// Runs script with ScriptInterpreter; nothing for a script without lines. Raises what the
// script raises, and Exception when the interpreter has not been started.
void RunPreparedScript(const StringList& script);

}  // namespace fr
