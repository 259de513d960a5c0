/*
 * Answers calls to the standard functions by number and fills the function catalog shown to users.
 * Plain functions evaluate their argument texts through ExpressionParser and compute at once.
 * Aggregates work in two passes over shared state: while AggregatePrepass is set, a call registers
 * an accumulator in AggregateDataBand and links CurrentBand to it, and a later call rebuilds the
 * same key and reads the accumulator through that link. The prepass therefore has to come first,
 * with CurrentBand and CurrentObject set as they will be for the reading, or the key is not found
 * again.
 */
#include "building/TfrStdFunctionLibrary.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "document/TfrPage.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatMaskText.h"
#include "platform/rtl/StrToNumber.h"
#include "platform/rtl/Trim.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrParser.h"
#include "platform/ui/StandardDialogs.h"

namespace fr {
namespace {

// Function numbers: indexes of kFunctionNames.
enum Function {
    // The order must match kFunctionNames entry for entry: fnAvg is 0 and stands for "AVG",
    // fnYearOf is 20 and stands for "YEAROF". A name added to one list alone shifts the later
    // functions onto their neighbours' code.
    fnAvg,
    fnCount,
    fnDayOf,
    fnFormatDateTime,
    fnFormatFloat,
    fnFormatText,
    fnInput,
    fnLength,
    fnLowerCase,
    fnMax,
    fnMaxNum,
    fnMessageBox,
    fnMin,
    fnMinNum,
    fnMonthOf,
    fnNameCase,
    fnPos,
    fnSum,
    fnTrim,
    fnUpperCase,
    fnYearOf,
};

constexpr const char* kFunctionNames[] = {
    "AVG",        "COUNT",      "DAYOF",  "FORMATDATETIME", "FORMATFLOAT",
    "FORMATTEXT", "INPUT",      "LENGTH", "LOWERCASE",      "MAX",
    "MAXNUM",     "MESSAGEBOX", "MIN",    "MINNUM",         "MONTHOF",
    "NAMECASE",   "POS",        "SUM",    "TRIM",           "UPPERCASE",
    "YEAROF",
};

// Catalog categories (string-table ids).
constexpr std::int32_t kAggregates = 55349;
constexpr std::int32_t kDates = 55350;
constexpr std::int32_t kTexts = 55351;
constexpr std::int32_t kOther = 55352;
constexpr std::int32_t kNumbers = 55353;
constexpr std::int32_t kBooleans = 55354;
constexpr std::int32_t kInterpreter = 55355;

// Both numbers are string-table ids, turned into text when the library is constructed. The order
// of the entries is free, since nothing indexes this table by function number.
struct Description {
    const char* name;
    std::int32_t category;
    std::int32_t description;
};

// Also the parser's own functions, the special variables and the script procedures.
constexpr Description kDescriptions[] = {
    {"AVG", kAggregates, 55360},
    {"COUNT", kAggregates, 55361},
    {"DAYOF", kDates, 55362},
    {"FORMATDATETIME", kTexts, 55363},
    {"FORMATFLOAT", kTexts, 55364},
    {"FORMATTEXT", kTexts, 55416},
    {"INPUT", kOther, 55365},
    {"LENGTH", kTexts, 55366},
    {"LOWERCASE", kTexts, 55367},
    {"MAX", kAggregates, 55368},
    {"MIN", kAggregates, 55369},
    {"MONTHOF", kDates, 55370},
    {"NAMECASE", kTexts, 55371},
    {"STRTODATE", kDates, 55372},
    {"STRTOTIME", kDates, 55373},
    {"SUM", kAggregates, 55374},
    {"TRIM", kTexts, 55375},
    {"UPPERCASE", kTexts, 55376},
    {"YEAROF", kDates, 55377},
    {"MAXNUM", kNumbers, 55412},
    {"MINNUM", kNumbers, 55413},
    {"POS", kTexts, 55414},
    {"MESSAGEBOX", kOther, 55415},
    {"IF", kOther, 55378},
    {"COPY", kTexts, 55379},
    {"MOD", kNumbers, 55380},
    {"STR", kTexts, 55381},
    {"NOT", kBooleans, 55382},
    {"AND", kBooleans, 55383},
    {"OR", kBooleans, 55384},
    {"ROUND", kNumbers, 55385},
    {"FRAC", kNumbers, 55386},
    {"INT", kNumbers, 55387},
    {"TRUE", kBooleans, 55388},
    {"FALSE", kBooleans, 55389},
    {"PAGE#", kOther, 55390},
    {"DATE", kDates, 55391},
    {"TIME", kDates, 55392},
    {"LINE#", kOther, 55393},
    {"LINETHROUGH#", kOther, 55394},
    {"COLUMN#", kOther, 55395},
    {"TOTALPAGES", kOther, 55396},
    {"MROK", kInterpreter, 55397},
    {"MRCANCEL", kInterpreter, 55398},
    {"CURY", kInterpreter, 55399},
    {"FREESPACE", kInterpreter, 55400},
    {"FINALPASS", kInterpreter, 55401},
    {"PAGEHEIGHT", kInterpreter, 55402},
    {"PAGEWIDTH", kInterpreter, 55403},
    {"PROGRESS", kInterpreter, 55404},
    {"MODALRESULT", kInterpreter, 55405},
    {"STOPREPORT", kInterpreter, 55406},
    {"NEWPAGE", kInterpreter, 55407},
    {"NEWCOLUMN", kInterpreter, 55408},
    {"SHOWBAND", kInterpreter, 55409},
    {"INC", kInterpreter, 55410},
    {"DEC", kInterpreter, 55411},
};

// The text of an argument: as written in the call.
std::string textOf(const Variant& argument) {
    // Aggregates use this text unevaluated, as band name, flag and part of the accumulator key, so
    // the same expression spelled differently gives a different key.
    return VarToStr(argument);
}

// The value of an argument: its text evaluated.
Variant valueOf(const Variant& argument) {
    // A call without a parser ends in an exception here, so the caller does not mistake the preset
    // "0" for a result.
    if (!ExpressionParser) throw Exception("No expression parser");
    return ExpressionParser->Evaluate(textOf(argument));
}

std::string stringOf(const Variant& argument) {
    return valueOf(argument).toString();
}

// A part of a date, as the date formatted with the pattern reads as a number.
std::int32_t datePart(const char* pattern, const Variant& argument) {
    // For 5 March 2024 the pattern "d" gives "5" and so 5, "m" gives 3 and "yyyy" gives 2024.
    return StrToInt(FormatDateTime(pattern, valueOf(argument).toDouble()));
}

// The first character in upper case, the rest in lower case.
std::string nameCase(const std::string& text) {
    // Everything is lowered first, then the first character is raised: "mcDONALD" becomes
    // "Mcdonald". That character may take two bytes, so its length comes from the code page; an
    // empty text returns before the length is asked for.
    const CodePage& codePage = CodePage::ansi();
    std::string result = codePage.lower(text);
    if (result.empty()) return result;
    const std::size_t first = codePage.charLength(result, 0);
    return codePage.upper(std::string_view(result).substr(0, first)) + result.substr(first);
}

// From 1; 0 when part does not occur, or is empty. A match never starts inside a
// double-byte character.
std::int32_t position(const std::string& part, const std::string& text) {
    if (part.empty()) return 0;
    const CodePage& codePage = CodePage::ansi();
    // The bound is written as a sum because the sizes are unsigned: text.size() - part.size()
    // would wrap to a huge number for a part longer than the text. The result counts bytes, so "C"
    // in "ABC" is found at 2 and reported as 3, and a double-byte character before the match adds
    // two.
    for (std::size_t at = 0; at + part.size() <= text.size(); at += codePage.charLength(text, at)) {
        if (text.compare(at, part.size(), part) == 0) return static_cast<std::int32_t>(at + 1);
    }
    return 0;
}

// The data band type whose records an aggregate without band name summarises when it is
// printed in a band of this type.
std::uint8_t dataBandFor(std::uint8_t bandType) {
    // Report summary, page footer and group footer all summarise master data. A band type not
    // listed gives kBandNone, so an aggregate printed there has to name its data band to be
    // registered.
    switch (bandType) {
        case kBandReportSummary:
        case kBandPageFooter:
        case kBandMasterFooter:
        case kBandGroupFooter:
            return kBandMasterData;
        case kBandDetailFooter:
            return kBandDetailData;
        case kBandSubDetailFooter:
            return kBandSubDetailData;
        case kBandCrossFooter:
            return kBandCrossData;
        default:
            return kBandNone;
    }
}

std::string aggregateKey(const std::string& prefix, AggregateCode code,
                         const std::string& expression, const std::string& flag) {
    // Each piece is followed by a separator, even an empty one. With | as separator, prefix
    // "Footer1", expression "[Qty]" and no flag give "Footer1|code|[Qty]||". Registering and
    // reading both build their keys here, so a change to the layout reaches both sides together.
    std::string key = prefix;
    for (const std::string& piece : {std::string(1, code), expression, flag}) {
        key += kKeySeparator;
        key += piece;
    }
    return key + kKeySeparator;
}

// Registers an accumulator in AggregateDataBand when the call belongs to it.
void registerAggregate(AggregateCode code, std::string bandName, const std::string& expression,
                       const std::string& flag) {
    // AggregateDataBand is the band being offered the call; CurrentBand is the one the call is
    // printed in. With either missing there is nothing to register.
    TfrBand* dataBand = AggregateDataBand;
    TfrBand* band = CurrentBand;
    if (!dataBand || !band) return;
    // Without a band name the types decide, and the data band's own name is taken over so that the
    // name test below passes. With a band name the types are not compared at all.
    if (bandName.empty()) {
        if (dataBand->BandType != dataBandFor(band->BandType)) return;
        bandName = dataBand->Name;
    }
    if (!CodePage::ansi().sameText(dataBand->Name, Trim(bandName))) return;
    // A call in a cross cell of the band (an object it shares with a cross band) keeps an
    // accumulator per cross column; the band's own objects and scripts read one for the band.
    const TfrView* object = CurrentObject;
    const bool inCell = object && object->OwnerBand != band &&
                        std::find(band->BandObjects.begin(), band->BandObjects.end(), object) !=
                            band->BandObjects.end();
    std::string prefix = band->Name;
    // The piece "0" holds the place where a cross cell puts its column number when reading. A
    // cross footer keeps its plain name as prefix, because it is read through the ordinary branch
    // of readAggregate.
    if (band->BandType != kBandCrossFooter && inCell)
        prefix = std::string("0") + kKeySeparator + prefix;
    // A minimum has to start above the values it is compared with: from 0, no positive value could
    // ever replace it.
    const Variant initial = code == kAggregateMin ? Variant(1e300) : Variant(0);
    dataBand->RegisterAccumulator(aggregateKey(prefix, code, expression, flag), initial);
    // Set only after the call has been accepted. This link is what readAggregate follows; without
    // it the read ends early and the value stays "0".
    band->AggregateBand = dataBand;
}

// The accumulator the call reads, when CurrentBand has one.
void readAggregate(AggregateCode code, const std::string& expression, const std::string& flag,
                   Variant& value) {
    // No linked band means that no aggregate was registered for this band, and value keeps what
    // CallByIndex put there.
    TfrBand* band = CurrentBand;
    if (!band || !band->AggregateBand) return;
    std::string prefix;
    const TfrBand* holder;
    // Two links are followed for a cross cell: from the cross band to the band it crosses, and
    // from there to the data band holding the accumulators. In column 3 of a crossed band
    // "Footer1" the prefix is "3", the separator and "Footer1".
    if (band->BandType == kBandCrossData) {
        // A cross cell reads the accumulator of its column in the data band of the band
        // being crossed.
        const TfrBand* crossed = band->AggregateBand;
        const std::int32_t column = CurrentPage ? CurrentPage->ColumnNumber : 0;
        prefix = std::to_string(column) + kKeySeparator + crossed->Name;
        holder = crossed->AggregateBand;
    } else {
        prefix = band->Name;
        holder = band->AggregateBand;
    }
    // The crossed band may have no data band linked, in which case holder is null and value is
    // left alone.
    if (holder) value = holder->AccumulatorValue(aggregateKey(prefix, code, expression, flag));
}

void aggregate(AggregateCode code, const Variant& p1, const Variant& p2, const Variant& p3,
               Variant& value) {
    // COUNT(band, flag) takes the band name and flag one place earlier.
    const bool count = code == kAggregateCount;
    // For SUM the texts are expression, band, flag. For COUNT the first text serves as both
    // expression and band name, so COUNT(Band1, 1) has "Band1" in its key and 1 as flag.
    const std::string expression = textOf(p1);
    const std::string bandName = count ? textOf(p1) : textOf(p2);
    const std::string flag = count ? textOf(p2) : textOf(p3);
    if (AggregatePrepass) {
        registerAggregate(code, bandName, expression, flag);
    } else {
        readAggregate(code, expression, flag, value);
    }
}

}  // namespace

TfrStdFunctionLibrary::TfrStdFunctionLibrary() {
    // The position at which a name is added is the number CallByIndex switches on, so the table
    // has to be added in its own order.
    for (const char* name : kFunctionNames)
        FunctionNames.add(name);
    for (const Description& entry : kDescriptions) {
        AddFunctionDescription(entry.name, ResourceString(entry.category),
                               ResourceString(entry.description));
    }
}

void TfrStdFunctionLibrary::CallByIndex(int index, const Variant& p1, const Variant& p2,
                                        const Variant& p3, Variant& value) {
    value = "0";
    switch (index) {
        case fnAvg:
            return aggregate(kAggregateAvg, p1, p2, p3, value);
        case fnCount:
            return aggregate(kAggregateCount, p1, p2, p3, value);
        case fnMax:
            return aggregate(kAggregateMax, p1, p2, p3, value);
        case fnMin:
            return aggregate(kAggregateMin, p1, p2, p3, value);
        case fnSum:
            return aggregate(kAggregateSum, p1, p2, p3, value);
        case fnDayOf:
            value = datePart("d", p1);
            return;
        case fnMonthOf:
            value = datePart("m", p1);
            return;
        case fnYearOf:
            value = datePart("yyyy", p1);
            return;
        case fnFormatDateTime: {
            // Evaluated in a statement of its own, so the pattern comes before the value. C++
            // leaves the order open between two arguments of one call, and evaluating an argument
            // may run functions with effects, such as INPUT.
            const std::string pattern = stringOf(p1);
            value = FormatDateTime(pattern, valueOf(p2).toDouble());
            return;
        }
        case fnFormatFloat: {
            const std::string pattern = stringOf(p1);
            value = FormatFloat(pattern, valueOf(p2).toDouble());
            return;
        }
        case fnFormatText: {
            // The added fields follow the mask syntax: 0 says the text comes without the mask's
            // literals, and the space is the character for blanks. The mask "(000) 000" turns
            // "123456" into "(123) 456".
            const std::string mask = stringOf(p1) + ";0; ";
            value = FormatMaskText(mask, stringOf(p2));
            return;
        }
        case fnInput: {
            // The prompt is evaluated before the second argument, which supplies the initial text.
            // The dialog opens at each evaluation of the call.
            const std::string prompt = stringOf(p1);
            value = InputBox("", prompt, stringOf(p2));
            return;
        }
        case fnMessageBox: {
            const std::string text = stringOf(p1);
            const std::string caption = stringOf(p2);
            // The third argument is evaluated to the integer of button and icon flags, and the
            // number of the chosen button becomes the result.
            value = MessageBox(text, caption, valueOf(p3).toInt());
            return;
        }
        case fnLength:
            // Counts bytes, as POS does, so a double-byte character has length 2.
            value = static_cast<std::int32_t>(stringOf(p1).size());
            return;
        case fnLowerCase:
            value = CodePage::ansi().lower(stringOf(p1));
            return;
        case fnUpperCase:
            value = CodePage::ansi().upper(stringOf(p1));
            return;
        case fnNameCase:
            value = nameCase(stringOf(p1));
            return;
        case fnTrim:
            value = Trim(stringOf(p1));
            return;
        case fnPos: {
            const std::string part = stringOf(p1);
            value = position(part, stringOf(p2));
            return;
        }
        case fnMaxNum:
        case fnMinNum: {
            Variant first = valueOf(p1);
            Variant second = valueOf(p2);
            // The comparison is strict, so equal values give the second one. MAXNUM of 3 and 7 has
            // a negative order and takes the second, 7; MINNUM takes the first, 3. The chosen
            // value keeps its own variant type.
            const int order = VarCompare(first, second);
            const bool takeFirst = index == fnMaxNum ? order > 0 : order < 0;
            value = takeFirst ? std::move(first) : std::move(second);
            return;
        }
        default:
            return;
    }
}

}  // namespace fr
