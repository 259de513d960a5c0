/*
 * Builds one option list in two passes over the same vector. The scheduler's IPP attributes are
 * read first, then the PPD's options are appended, leaving out those already represented by an IPP
 * entry; the second pass therefore depends on the first being complete. Both passes drop a setting
 * with fewer than two usable choices and, when no listed choice is the default, put an
 * empty-valued one in front. A PPD that cannot be fetched or opened leaves the IPP options
 * standing alone.
 */
#include "platform/printing/CupsPrinterOptions.h"

#include <unistd.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/printing/CupsDestination.h"

// libcups marks its PPD interface deprecated in favour of the IPP one, which knows nothing
// of a PPD's own options; it is the only way to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace fr {
namespace {

// Apart from the job- prefix, names are matched whole: "media-source" is held back, while
// "media-type" passes and can be offered as an option.
bool isOwnedByThePrint(std::string_view name) {
    static constexpr std::array<std::string_view, 9> owned{"copies",
                                                           "media",
                                                           "media-col",
                                                           "media-source",
                                                           "orientation-requested",
                                                           "multiple-document-handling",
                                                           "page-ranges",
                                                           "finishings-col",
                                                           "ipp-attribute-fidelity"};
    return name.starts_with("job-") || std::find(owned.begin(), owned.end(), name) != owned.end();
}

// Value i of an attribute as a job names it; empty for a kind of value no list can hold.
std::string valueText(ipp_attribute_t* attribute, int i) {
    // The tag belongs to the attribute, so its values are all read the same way. Ranges,
    // collections and other kinds end in the default branch, and the caller skips the empty text.
    switch (ippGetValueTag(attribute)) {
        case IPP_TAG_KEYWORD:
        case IPP_TAG_NAME: {
            const char* text = ippGetString(attribute, i, nullptr);
            return text ? text : "";
        }
        case IPP_TAG_ENUM:
        case IPP_TAG_INTEGER:
            return std::to_string(ippGetInteger(attribute, i));
        case IPP_TAG_RESOLUTION: {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(attribute, i, &y, &units);
            const char* unit = units == IPP_RES_PER_CM ? "dpcm" : "dpi";
            // Equal resolutions are written once: 600 by 600 gives "600dpi", 1200 by 600 gives
            // "1200x600dpi".
            return x == y ? std::to_string(x) + unit
                          : std::to_string(x) + "x" + std::to_string(y) + unit;
        }
        default:
            return {};
    }
}

// The keyword a value is shown by: an enum's name, else the value itself.
std::string valueKeyword(ipp_attribute_t* attribute, const char* name, int i) {
    // Used only to look up the label; the job still gets the number. For print-quality 4 the
    // keyword is "normal" while the choice's value stays "4".
    if (ippGetValueTag(attribute) == IPP_TAG_ENUM)
        return ippEnumString(name, ippGetInteger(attribute, i));
    return valueText(attribute, i);
}

// The printer has no default to show: the first choice keeps it.
void addPrinterDefault(PrinterOption& option) {
    // The empty value can't clash with a real choice, as both passes leave an option's default
    // empty only when no listed choice matched it.
    if (!option.defaultValue.empty()) return;
    option.choices.insert(option.choices.begin(), {"", "Printer default"});
}

std::vector<PrinterOption> ippOptions(const CupsDestination& destination) {
    std::vector<PrinterOption> options;
    // Without this attribute the count is 0 and the loop adds nothing, leaving the list to the
    // PPD.
    ipp_attribute_t* creatable = destination.supported("job-creation-attributes");
    const int count = creatable ? ippGetCount(creatable) : 0;
    for (int n = 0; n < count; ++n) {
        const char* name = ippGetString(creatable, n, nullptr);
        if (!name || isOwnedByThePrint(name)) continue;
        ipp_attribute_t* supported = destination.supported(name);
        if (!supported || ippGetCount(supported) < 2) continue;
        PrinterOption option;
        option.name = name;
        option.label = destination.optionLabel(name);
        for (int i = 0; i < ippGetCount(supported); ++i) {
            std::string value = valueText(supported, i);
            if (value.empty()) continue;
            const std::string keyword = valueKeyword(supported, name, i);
            option.choices.push_back({value, destination.valueLabel(name, keyword.c_str())});
        }
        // Counted again because values without a text were skipped above, and before the "Printer
        // default" entry is added, so that entry can't make a single-valued setting look like a
        // choice.
        if (option.choices.size() < 2) continue;
        // The default is taken over only if it is among the choices, so defaultValue is either a
        // listed value or empty.
        if (ipp_attribute_t* preset = destination.defaultValue(name)) {
            const std::string value = valueText(preset, 0);
            if (std::any_of(option.choices.begin(), option.choices.end(),
                            [&](const PrinterOption::Choice& c) { return c.value == value; }))
                option.defaultValue = value;
        }
        addPrinterDefault(option);
        options.push_back(std::move(option));
    }
    return options;
}

// PPD options that are the print's own, or that the scheduler maps onto an IPP attribute
// (offered in its place when the printer lists that attribute).
bool standsForAnotherSetting(std::string_view keyword, const std::vector<PrinterOption>& ipp) {
    static constexpr std::array<std::string_view, 4> owned{"PageSize", "PageRegion", "InputSlot",
                                                           "ManualFeed"};
    if (std::find(owned.begin(), owned.end(), keyword) != owned.end()) return true;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> mapped{{
        {"Duplex", "sides"},
        {"ColorModel", "print-color-mode"},
        {"cupsPrintQuality", "print-quality"},
        {"Resolution", "printer-resolution"},
        {"OutputBin", "output-bin"},
        {"MediaType", "media-type"},
    }};
    // The answer depends on what this printer listed: Duplex is dropped when "sides" is among the
    // IPP options, and otherwise offered under its PPD name.
    for (const auto& entry : mapped) {
        if (entry.first != keyword) continue;
        return std::any_of(ipp.begin(), ipp.end(),
                           [&](const PrinterOption& o) { return o.name == entry.second; });
    }
    return false;
}

void addPpdGroup(const ppd_group_t& group, bool latin1, const std::vector<PrinterOption>& ipp,
                 std::vector<PrinterOption>& options) {
    // Installable options describe the printer's hardware to its administrator.
    if (std::strcmp(group.name, "InstallableOptions") == 0) return;
    // Only labels are converted to UTF-8; option and choice keywords keep their original bytes,
    // since they are the names a job uses.
    auto text = [latin1](const char* bytes) {
        return latin1 ? QString::fromLatin1(bytes).toStdString() : std::string(bytes);
    };
    for (int n = 0; n < group.num_options; ++n) {
        const ppd_option_t& ppdOption = group.options[n];
        if (standsForAnotherSetting(ppdOption.keyword, ipp)) continue;
        PrinterOption option;
        option.name = ppdOption.keyword;
        option.label = *ppdOption.text ? text(ppdOption.text) : option.name;
        for (int i = 0; i < ppdOption.num_choices; ++i) {
            const ppd_choice_t& choice = ppdOption.choices[i];
            // A custom value is typed, not chosen.
            if (std::strcmp(choice.choice, "Custom") == 0) continue;
            option.choices.push_back(
                {choice.choice, *choice.text ? text(choice.text) : choice.choice});
            // Compared after the Custom choice was skipped, so a PPD whose default is Custom
            // leaves defaultValue empty and gets the "Printer default" entry.
            if (option.choices.back().value == ppdOption.defchoice)
                option.defaultValue = ppdOption.defchoice;
        }
        if (option.choices.size() < 2) continue;
        addPrinterDefault(option);
        options.push_back(std::move(option));
    }
    // Subgroups nest, so each is walked the same way and its options land in the same flat list.
    for (int n = 0; n < group.num_subgroups; ++n)
        addPpdGroup(group.subgroups[n], latin1, ipp, options);
}

void addPpdOptions(const std::string& printer, std::vector<PrinterOption>& options) {
    // An empty path makes cupsGetPPD3 create a temporary file and write its name here; removing
    // that file is left to this function.
    char path[1024] = "";
    time_t modified = 0;
    const http_status_t status =
        cupsGetPPD3(CUPS_HTTP_DEFAULT, printer.c_str(), &modified, path, sizeof path);
    if (status != HTTP_STATUS_OK) {
        if (*path) unlink(path);
        return;
    }
    ppd_file_t* ppd = ppdOpenFile(path);
    // ppdOpenFile has read everything into memory by now, so the file can go, and removing it
    // before the null test also covers a PPD that fails to parse.
    unlink(path);
    if (!ppd) return;
    const bool latin1 = !ppd->lang_encoding || std::strcmp(ppd->lang_encoding, "UTF-8") != 0;
    // A copy, because addPpdGroup appends to options while testing against this list; it must hold
    // the IPP entries only.
    const std::vector<PrinterOption> ipp = options;
    for (int n = 0; n < ppd->num_groups; ++n)
        addPpdGroup(ppd->groups[n], latin1, ipp, options);
    // Frees the groups and their strings; the options built from them hold their own copies.
    ppdClose(ppd);
}

}  // namespace

std::vector<PrinterOption> readCupsPrinterOptions(const std::string& printer) {
    const CupsDestination destination(printer);
    if (!destination.valid()) return {};
    std::vector<PrinterOption> options = ippOptions(destination);
    addPpdOptions(printer, options);
    return options;
}

}  // namespace fr

#pragma GCC diagnostic pop
