/*
 * Checks that components are found by name through their owner and globally, and that the links
 * between owner and component come apart cleanly whichever is destroyed first. The first test
 * changes the process-wide code page and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/CodePage.h"
#include "platform/data/ApplicationModule.h"
#include "platform/data/Component.h"

namespace fr {
namespace {

TEST(ComponentTest, OwnersFindTheirComponentsByNameWithoutRegardToCase) {
    // In code page 1252 the bytes F6 and D6 are the small and capital o with umlaut, which the
    // lookup below must treat as equal.
    CodePage::setAnsi(1252);
    ApplicationModule form("Form1");
    Component orders(&form);
    orders.Name = "Orders";
    Component size(&form);
    // The literal is split because a hex escape swallows every hex digit after it, so an "e"
    // directly behind \xDF would become part of the escape.
    size.Name =
        "Gr\xF6\xDF"
        "e";
    Component unnamed(&form);

    EXPECT_EQ(FindGlobalComponent("FORM1"), &form);
    EXPECT_EQ(FindGlobalComponent("Form2"), nullptr);
    EXPECT_EQ(FindGlobalComponent(""), nullptr);
    EXPECT_EQ(form.FindComponent("orders"), &orders);
    EXPECT_EQ(form.FindComponent("GR\xD6\xDF"
                                 "E"),
              &size);
    EXPECT_EQ(form.FindComponent(""), nullptr) << "the empty name names nothing";
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(orders.Owner(), &form);
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

TEST(ComponentTest, EitherSideMayGoFirst) {
    auto form = std::make_unique<ApplicationModule>("Form1");
    auto kept = std::make_unique<Component>(form.get());
    kept->Name = "Kept";
    {
        Component gone(form.get());
        gone.Name = "Gone";
        ComponentPtr<Component> watch = &gone;
        EXPECT_EQ(watch.get(), &gone);
        EXPECT_EQ(form->ComponentCount(), 2);
    }
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->FindComponent("Gone"), nullptr);

    // The watching pointer does not own its target: it reads null once the form is gone. The
    // component outlives its owner and merely loses it.
    ComponentPtr<ApplicationModule> watch = form.get();
    form.reset();
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_FALSE(watch);
    EXPECT_EQ(kept->Owner(), nullptr);
    EXPECT_EQ(FindGlobalComponent("Form1"), nullptr);
}

}  // namespace
}  // namespace fr
