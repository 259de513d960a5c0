// frprint-build: builds a report template from its data into prepared pages, written to a
// file or shown in the preview window. See UsageText for the command line.
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "BuildHost.h"
#include "BuildOptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/StandardDialogs.h"
#include "preview/ReportLibraryUnits.h"

namespace {

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    fr::build::BuildOptions options;
    try {
        options = fr::build::ParseBuildOptions(arguments);
    } catch (const fr::build::UsageError& wrong) {
        std::fprintf(stderr, "frprint-build: %s\n\n%s", wrong.what(), fr::build::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(fr::build::UsageText(), stdout);
        return 0;
    }
    // Without a display the build runs offscreen: it needs fonts and pages, no window. A
    // platform the user chose stays.
    if (!environmentHas("QT_QPA_PLATFORM") && !environmentHas("DISPLAY") &&
        !environmentHas("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fr::Application application(argc, argv);
    // A window nobody can see would wait for ever to be closed.
    if (options.show && !fr::DialogsHaveDisplay()) {
        std::fprintf(stderr, "frprint-build: --show needs a display, and there is none\n");
        return 1;
    }
    fr::ReportLibraryUnits units;
    return fr::build::BuildHost(std::move(options), stderr).run();
}
