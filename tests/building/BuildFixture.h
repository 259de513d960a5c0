#pragma once
// A report on a form, made current with its callbacks in the expression parser as a build
// puts them there, under the invariant format settings; the build's globals are cleared
// again afterwards.

#include <string>

#include "building/ScriptFixture.h"
#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "platform/StringList.h"
#include "platform/data/ApplicationModule.h"
#include "platform/rtl/TFormatSettings.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr::test {

class BuildTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        TFormatSettings::current() = TFormatSettings::invariant();
        CurrentReport = &report;
        ExpressionParser->OnGetValue = [this](const std::string& name, Variant& value) {
            report.GetVariableValue(name, value);
        };
        ExpressionParser->OnFunction =
            [this](const std::string& name, const Variant& p1, const Variant& p2, const Variant& p3,
                   Variant& value) { report.CallFunction(name, p1, p2, p3, value); };
    }
    void TearDown() override {
        CurrentBand = nullptr;
        OuterReport = nullptr;
        AggregatePrepass = 0;
        AggregateDataBand = nullptr;
        BuildPageIndex = 0;
        TotalPageCount = 0;
        TFormatSettings::current() = saved_;
        ScriptTest::TearDown();
    }

    // text as the page building prepares scripts.
    static StringList prepared(const std::string& text) {
        StringList source;
        source.setText(text);
        StringList script;
        StringList work;
        ScriptInterpreter->Prepare(source, script, work);
        return script;
    }
    static void run(const std::string& text) { ScriptInterpreter->Run(prepared(text)); }

    // Reports live on a form, where their texts find data sets by name.
    ApplicationModule form{"Form1"};
    TfrReport report{&form};

private:
    TFormatSettings saved_ = TFormatSettings::current();
};

}  // namespace fr::test
