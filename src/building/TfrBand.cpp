#include "building/TfrBand.h"

#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "platform/script/TfrParser.h"

namespace fr {

void TfrBand::SetDataSource(std::string_view text) {
    if (BandType == kBandGroupHeader) {
        SetGroupCondition(text);
    } else {
        DataSource = text;
    }
}

void TfrBand::SetGroupCondition(std::string_view text) {
    // Any text is its own prepared form; the parser only compiles it ahead.
    GroupCondition = ExpressionParser ? ExpressionParser->Prepare(text) : std::string(text);
}

}  // namespace fr
