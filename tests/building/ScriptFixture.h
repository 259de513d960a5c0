#pragma once
// Templates built in a test and made current, and a script interpreter that reads, writes
// and calls what scripts name through the objects' and pages' property model, as the
// engine's binding does: a property the object lists, else the interpreter's own answer.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "building/ScriptProperties.h"
#include "document/CurrentState.h"
#include "document/DesignerHooks.h"
#include "document/ReportLibraryFixture.h"
#include "document/TemplatePages.h"
#include "document/TfrGlobals.h"
#include "document/TfrObject.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "document/TfrView.h"
#include "platform/MemoryStream.h"
#include "platform/script/TfrInterpretator.h"

namespace fr::test {

class NameBinding : public TfrInterpretator {
public:
    void ReadVariable(const std::string& name, Variant& value) override {
        if (!QueryNamedProperty(name, value)) TfrInterpretator::ReadVariable(name, value);
    }
    void WriteVariable(const std::string& name, const Variant& value) override {
        AssignNamedProperty(name, value);
    }
    void CallScriptFunction(const std::string& name, const Variant& p1, const Variant& p2,
                            const Variant& p3, Variant& value) override {
        const ResolvedProperty method = ResolveObjectProperty(name);
        if (!method.Object) return TfrInterpretator::CallScriptFunction(name, p1, p2, p3, value);
        value = method.Object->InvokeMethod(method.PropertyName, p1, p2, p3);
    }
};

// The names and type words of object's property list, registered anew.
using PropertyEntries = std::vector<std::pair<std::string, int>>;
inline PropertyEntries PropertyListOf(TfrObject& object) {
    object.RegisterProperties();
    PropertyEntries entries;
    for (const auto& record : object.PropertyList)
        entries.emplace_back(record->Name, record->TypeWord);
    return entries;
}

class ScriptTest : public ReportLibraryTest {
protected:
    void TearDown() override {
        if (saved_) ScriptInterpreter = saved_;
        CurrentObject = nullptr;
        CurrentPage = nullptr;
        DocumentMode = 0;
        MemoEditorHook = {};
        ReportLibraryTest::TearDown();
    }

    // ScriptInterpreter answers names through the property model until the test ends.
    void bindNames() {
        if (!saved_) saved_ = ScriptInterpreter;
        ScriptInterpreter = &binding_;
    }

    // A report read from report's template, made current.
    static std::unique_ptr<TfrReport> reloaded(TfrReport& report) {
        MemoryStream stream;
        report.SaveTemplate(stream);
        stream.setPosition(0);
        auto back = std::make_unique<TfrReport>();
        EXPECT_EQ(back->ReadTemplate(stream), "");
        CurrentReport = back.get();
        return back;
    }

    static Variant read(const std::string& name) {
        Variant value = "unread";
        EXPECT_TRUE(QueryNamedProperty(name, value)) << name;
        return value;
    }

private:
    NameBinding binding_;
    TfrInterpretator* saved_ = nullptr;
};

}  // namespace fr::test
