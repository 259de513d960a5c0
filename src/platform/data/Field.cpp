/*
 * Turns the raw value the data set holds for its current record into a Variant, and that into
 * display text, bytes, lines or a picture. The type the driver delivered decides first; the
 * field's own type then refines integers, doubles and text, since a database may deliver dates,
 * Booleans or money in those forms. Date and money text is parsed here, and text that cannot be
 * parsed is passed on as a string. The blob methods all go through blobBytes, which checks the
 * field's type.
 */
#include "platform/data/Field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetError.h"
#include "platform/graphics/Picture.h"

namespace fr {
namespace {

double daysOf(QDate date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

double dayFraction(QTime time) {
    // 18:00 is 64800000 ms, which gives 0.75.
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// The platform's date-time: whole days since 1899-12-30, the time of day as a fraction away
// from zero (so before 1899 too the whole part is the day).
double dateTimeValue(QDate date, QTime time) {
    const double days = daysOf(date);
    // 1899-12-29 06:00 is day -1 with fraction 0.25 and gives -1.25; adding would give -0.75.
    return days < 0 ? days - dayFraction(time) : days + dayFraction(time);
}

// The number of n digits at text[at], or -1.
int digitsAt(QStringView text, qsizetype at, int n) {
    if (at + n > text.size()) return -1;
    int value = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        if (!text[i].isDigit()) return -1;
        value = value * 10 + text[i].digitValue();
    }
    return value;
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.fff..." from text[at] to its end.
std::optional<QTime> isoTime(QStringView text, qsizetype at) {
    const int hour = digitsAt(text, at, 2);
    const int minute =
        text.size() > at + 2 && text[at + 2] == u':' ? digitsAt(text, at + 3, 2) : -1;
    if (hour < 0 || minute < 0) return std::nullopt;
    int second = 0;
    int msec = 0;
    qsizetype end = at + 5;
    if (end < text.size() && text[end] == u':') {
        second = digitsAt(text, end + 1, 2);
        if (second < 0) return std::nullopt;
        end += 3;
        if (end < text.size() && text[end] == u'.') {
            // Digits after the third add nothing, as scale has fallen to 0: ".5" gives 500 ms and
            // ".1239" gives 123.
            int scale = 100;
            for (++end; end < text.size() && text[end].isDigit(); ++end, scale /= 10)
                msec += text[end].digitValue() * scale;
        }
    }
    QTime time(hour, minute, second, msec);
    // The time must reach the end of the text, so a trailing zone is left to the caller's other
    // way of reading.
    if (end != text.size() || !time.isValid()) return std::nullopt;
    return time;
}

// ISO text as SQLite keeps dates and times: "YYYY-MM-DD", with " hh:mm..." or "Thh:mm..."
// after it, or a time alone. Read here, as it comes in every record: Qt's reading of a
// date-time consults the time zone each time. Anything else (a zone, other forms) goes to
// Qt.
std::optional<double> parseDateTime(const QString& text, TFieldType type) {
    const QStringView view = QStringView(text).trimmed();
    std::optional<QDate> date;
    std::optional<QTime> time;
    const int year = digitsAt(view, 0, 4);
    if (year >= 0 && view.size() >= 10 && view[4] == u'-' && view[7] == u'-') {
        // digitsAt gives -1 for a month or day that is not two digits, which makes the QDate
        // invalid.
        QDate day(year, digitsAt(view, 5, 2), digitsAt(view, 8, 2));
        if (day.isValid()) date = day;
        if (date && view.size() > 10) {
            time = (view[10] == u' ' || view[10] == u'T') ? isoTime(view, 11) : std::nullopt;
            // A date whose rest cannot be read is dropped as well, so that Qt gets the whole text;
            // otherwise "2024-01-02 10:00:00+02:00" would lose its time.
            if (!time) date.reset();
        }
    } else {
        time = isoTime(view, 0);
    }
    if (!date && !time) {
        const QDateTime dateTime = QDateTime::fromString(view.toString(), Qt::ISODateWithMs);
        if (!dateTime.isValid()) return std::nullopt;
        // A text with a zone is shifted to local time before it is split, which can change the
        // day.
        const QDateTime local = dateTime.toLocalTime();
        date = local.date();
        time = local.time();
    }
    // The field's type picks the part: a date field drops the time, a time field drops the date,
    // and a missing part counts as 0.
    if (type == ftDate) return date ? daysOf(*date) : 0.0;
    if (type == ftTime) return time ? dayFraction(*time) : 0.0;
    return dateTimeValue(date.value_or(QDate(1899, 12, 30)), time.value_or(QTime(0, 0)));
}

// Money as PostgreSQL writes it under its monetary locale: "$1,234.56", "-$1.00",
// "($1.00)", "1.234,56 €". The last separator followed by other than three digits is the
// decimal one; the rest group thousands.
std::optional<double> parseMoney(const QString& text) {
    std::string digits;
    std::optional<std::size_t> separatorAt;
    bool negative = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += static_cast<char>('0' + c.digitValue());
        } else if (c == u'.' || c == u',') {
            // Each separator overwrites the one before, so the last one stays, as the number of
            // digits ahead of it.
            separatorAt = digits.size();
        } else if (c == u'-' || c == u'(') {
            negative = true;
        }
    }
    if (digits.empty()) return std::nullopt;
    // "1.234,56 €" leaves the digits 123456 and separator 4; two digits follow, so it becomes
    // 1234.56. In "$1,234" three follow, so it is 1234. A separator with nothing after it is
    // ignored.
    if (separatorAt && digits.size() - *separatorAt != 3 && *separatorAt < digits.size())
        digits.insert(*separatorAt, 1, '.');
    // Not strtod: the process's numeric locale may want a comma.
    double value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

// Gives Integer where 32 bits are enough and Int64 beyond, so the Variant's type depends on the
// value and not on the column.
Variant integer(qint64 value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(value));
    return Variant(static_cast<std::int64_t>(value));
}

bool isDateType(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime;
}

}  // namespace

Field::Field(DataSet& dataSet, int index, std::string name, TFieldType type)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type) {}

QVariant Field::raw() const {
    return dataSet_.rawValue(index_);
}

bool Field::isNull() const {
    return raw().isNull();
}

Variant Field::value() const {
    const QVariant raw = this->raw();
    if (raw.isNull()) return Variant::null();
    switch (raw.typeId()) {
        case QMetaType::Bool:
            return Variant(raw.toBool());
        case QMetaType::ULongLong:
            // Above the signed 64-bit maximum only a double can hold the size, with its low digits
            // rounded; smaller values join the other integers below.
            if (raw.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                return Variant(raw.toDouble());
            [[fallthrough]];
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: {
            const qint64 value = raw.toLongLong();
            // An integer in a Boolean field becomes a Boolean, so 1 reads as True; in a float or
            // currency field it becomes a Double.
            if (type_ == ftBoolean) return Variant(value != 0);
            if (type_ == ftFloat || type_ == ftCurrency) return Variant(static_cast<double>(value));
            return integer(value);
        }
        case QMetaType::Float:
        case QMetaType::Double:
            if (type_ == ftBoolean) return Variant(raw.toDouble() != 0);
            return Variant(raw.toDouble());
        case QMetaType::QDate:
            return Variant::date(daysOf(raw.toDate()));
        case QMetaType::QTime:
            return Variant::date(dayFraction(raw.toTime()));
        case QMetaType::QDateTime: {
            QDateTime local = raw.toDateTime();
            // Date and time are taken apart in local time, so a value in UTC or another zone is
            // converted first.
            if (local.timeSpec() != Qt::LocalTime) local = local.toLocalTime();
            return Variant::date(dateTimeValue(local.date(), local.time()));
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = raw.toByteArray();
            // The length is passed along, so zero bytes inside a blob are kept; no code page
            // conversion takes place.
            return Variant(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        default:
            break;
    }
    const QString text = raw.toString();
    if (isDateType(type_)) {
        if (std::optional<double> days = parseDateTime(text, type_)) return Variant::date(*days);
    } else if (type_ == ftCurrency) {
        if (std::optional<double> money = parseMoney(text)) return Variant(*money);
    }
    return Variant(CodePage::ansi().fromUnicode(text));
}

std::string Field::displayText() const {
    // A handler replaces the default text entirely; it starts from an empty string, not from the
    // field's value.
    if (onGetText) {
        std::string text;
        onGetText(*this, text, true);
        return text;
    }
    return VarToStr(value());
}

std::string Field::blobBytes() const {
    if (!IsBlobType(type_) && !IsTextType(type_)) {
        throw DataSetError(dataSet_.Name,
                           "the field \"" + CodePage::ansi().toUtf8(name_) + "\" holds no blob");
    }
    const Variant value = this->value();
    // Null has to be tested first, as toString raises on it; a null blob counts as empty.
    return value.isNull() ? std::string() : value.toString();
}

void Field::saveToStream(Stream& stream) const {
    const std::string bytes = blobBytes();
    stream.write(bytes.data(), bytes.size());
}

void Field::assignToStrings(StringList& lines) const {
    lines.setText(blobBytes());
}

void Field::assignToPicture(Picture& picture, GraphicKind kind) const {
    // Made before the bytes are read, so an unsupported kind raises even when the field is null.
    std::unique_ptr<Graphic> graphic = Picture::makeGraphic(kind);
    if (!graphic) {
        throw DataSetError(dataSet_.Name,
                           "the field \"" + CodePage::ansi().toUtf8(name_) +
                               "\" can become a bitmap, a JPEG image, an icon or a metafile, "
                               "no other kind of picture");
    }
    const std::string bytes = blobBytes();
    // A null or empty blob clears the picture, so that the previous record's image does not stay.
    if (bytes.empty()) {
        picture.clear();
        return;
    }
    // The picture takes over the graphic only after loading; if loading throws, it keeps what it
    // had.
    graphic->loadFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    picture.setGraphic(std::move(graphic));
}

}  // namespace fr
