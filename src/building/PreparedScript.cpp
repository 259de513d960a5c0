/*
 * Hands a prepared script to the shared interpreter; an empty script returns before the
 * interpreter is even required to exist.
 */
#include "building/PreparedScript.h"

#include "document/TfrGlobals.h"
#include "platform/Exception.h"
#include "platform/StringList.h"
#include "platform/script/TfrInterpretator.h"

namespace fr {

void RunPreparedScript(const StringList& script) {
    if (script.empty()) return;
    if (!ScriptInterpreter) throw Exception("The script interpreter has not been started");
    ScriptInterpreter->Run(script);
}

}  // namespace fr
