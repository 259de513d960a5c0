/*
 * Registers one mime_apps_list seed, a text with two sections, mixed line endings, padded keys and
 * a comment line.
 */
#include <string_view>

#include "FuzzSeeds.h"

FRPRINT_FUZZ_SEEDS(mime_apps_list) {
    std::string_view text =
        "[Added Associations]\napplication/x-frp=viewer.desktop;\n"
        "[Default Applications]\r\ntext/plain=ed.desktop\n"
        " application/x-frp = viewer.desktop;frprint.desktop;\n# comment\n";
    return {fr::fuzz::Bytes(text.begin(), text.end())};
}
