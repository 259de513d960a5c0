// Stand-ins for the entries of the band engine that the expression callbacks call, until the
// band engine itself defines them: showing a band by name does nothing, the data set of the
// band being built is that band's own, and a text object expands its lines. This file goes
// when the band engine comes.
#include <string>

#include "building/DataAccess.h"
#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

// Every bracketed expression of text replaced by its text; what a value brings in is not
// scanned again.
void ExpandBrackets(std::string& text) {
    if (!CurrentReport) return;
    std::size_t i = 0;
    for (;;) {
        while (i + 1 < text.size() && text[i] != '[')
            ++i;
        const TfrParser::BracketGroup group = TfrParser::ScanBrackets(text, i);
        if (!group.found()) return;
        const std::string value = CurrentReport->FormatExpression(std::string(group.inside));
        text.replace(i, group.end - i + 1, value);
        i += value.size();
    }
}

}  // namespace

void TfrPage::ShowBandByName(const std::string& name) {
    (void)name;
}

void TfrMemoView::ExpandText() {
    WorkingText.clear();
    for (std::string line : Memo.lines()) {
        if (!line.empty() && !(Flags & kFlagTextOnly)) ExpandBrackets(line);
        if (line.empty()) {
            WorkingText.add(std::string());
            continue;
        }
        StringList lines;
        lines.setText(line);
        for (const std::string& part : lines.lines())
            WorkingText.add(part);
    }
}

DataSet* BandDataSet() {
    TfrDataset* dataSet = CurrentBand && CurrentBand->DataSet ? CurrentBand->DataSet
                          : CurrentReport                     ? CurrentReport->Dataset
                                                              : nullptr;
    const auto* database = dynamic_cast<TfrDBDataSet*>(dataSet);
    return database ? database->GetDataSet() : nullptr;
}

}  // namespace fr
