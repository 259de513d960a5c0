// The platform data set on each database: every field kind read forwards and backwards,
// nulls, movement, field lookup, text in the code page, blob copies and the errors.
#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QTime>
#include <cstdint>

#include "platform/CodePage.h"
#include "platform/MemoryStream.h"
#include "platform/StringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetError.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Picture.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"
#include "support/RaisedMessage.h"
#include "support/TestDatabases.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using test::DatabaseTest;

class DataSetTest : public DatabaseTest {
protected:
    // A data set on the test's database.
    std::unique_ptr<DataSet> query(const QString& sql, const char* name = "Orders") {
        // Only configures the data set; nothing is opened until a test opens or first uses it. The
        // name matters because error messages quote it, as in: Data set "Orders": the query gives
        // no records.
        auto data = std::make_unique<DataSet>();
        data->Name = name;
        data->setConnectionName(database().connectionName());
        data->setSql(sql);
        return data;
    }
};

QByteArray bytes(const std::vector<std::uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()),
                      static_cast<qsizetype>(data.size()));
}

// The length is passed explicitly, so a zero byte does not end the text and binary blobs can be
// compared as strings.
std::string text(const QByteArray& data) {
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// 2024-03-05 is day 45356 after 1899-12-30; 14:30 is 29/48 of a day.
constexpr double kDay = 45356;
constexpr double kHalfPastTwo = 29.0 / 48;

// Builds a table with one column for each field kind, stores a row of nulls between two rows of
// values, and walks it forwards and back. Passing from values to nulls and back to values would
// expose anything a field still held from the neighbouring record.
TEST_P(DataSetTest, EveryFieldKindReadsForwardsAndBackwards) {
    const bool lite = GetParam() == test::TestDatabaseKind::SQLite;
    // The explicit length of 4 keeps the final zero byte, which a conversion from a C string would
    // drop.
    const QByteArray blob("\x01\x02\xff\x00", 4);
    const QByteArray photo = bytes(test::writeBmp(test::quadrants(2, 2)));
    // Column types and resulting kinds are given per database because they differ: nvarchar yields
    // ftWideString on SQLite while its varchar counterpart on PostgreSQL yields ftString, and a
    // graphic column on SQLite is a plain bytea, and so ftBlob, on PostgreSQL.
    struct Column {
        const char* name;
        const char* sqliteType;
        const char* postgresType;
        TFieldType sqliteKind;
        TFieldType postgresKind;
        QVariant stored[2];  // rows 1 and 3; row 2 is null
        Variant expected[2];
    };
    // Before day 0 the time of day counts away from zero: 1899-12-29 06:00 is day -1 with a
    // quarter day, written -1.25 and not -0.75. A date alone has no fraction, and a time alone
    // lies on day 0, so midnight is 0. The default-constructed QByteArray stored as the third
    // row's photo is expected to read as null.
    const std::vector<Column> columns = {
        {"name",
         "varchar(20)",
         "varchar(20)",
         ftString,
         ftString,
         {"Smith", "Jones"},
         {"Smith", "Jones"}},
        {"wide", "nvarchar(20)", "varchar(20)", ftWideString, ftString, {"a", "b"}, {"a", "b"}},
        {"notes",
         "memo",
         "text",
         ftMemo,
         ftMemo,
         {"line 1\r\nline 2", ""},
         {"line 1\r\nline 2", ""}},
        {"small", "smallint", "smallint", ftSmallint, ftSmallint, {7, -7}, {7, -7}},
        {"whole", "integer", "integer", ftInteger, ftInteger, {42, 43}, {42, 43}},
        {"big",
         "bigint",
         "bigint",
         ftLargeint,
         ftLargeint,
         {qint64(5000000000), qint64(-1)},
         {std::int64_t(5000000000), -1}},
        {"flag", "boolean", "boolean", ftBoolean, ftBoolean, {true, false}, {true, false}},
        {"ratio", "double", "double precision", ftFloat, ftFloat, {1.5, -0.25}, {1.5, -0.25}},
        {"price", "numeric(10,2)", "numeric(10,2)", ftFloat, ftFloat, {3.25, 100.5}, {3.25, 100.5}},
        {"amount", "money", "money", ftCurrency, ftCurrency, {12.34, -1234.5}, {12.34, -1234.5}},
        {"day",
         "date",
         "date",
         ftDate,
         ftDate,
         {QDate(2024, 3, 5), QDate(1899, 12, 30)},
         {Variant::date(kDay), Variant::date(0)}},
        {"clock",
         "time",
         "time",
         ftTime,
         ftTime,
         {QTime(14, 30), QTime(0, 0)},
         {Variant::date(kHalfPastTwo), Variant::date(0)}},
        {"stamp",
         "datetime",
         "timestamp",
         ftDateTime,
         ftDateTime,
         {QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
         {Variant::date(kDay + kHalfPastTwo), Variant::date(-1.25)}},
        {"bytes", "blob", "bytea", ftBlob, ftBlob, {blob, QByteArray("x")}, {text(blob), "x"}},
        {"photo",
         "graphic",
         "bytea",
         ftGraphic,
         ftBlob,
         {photo, QByteArray()},
         {text(photo), Variant::null()}},
    };
    QString create = "CREATE TABLE kinds (id integer";
    QString columnNames = "id";
    QString marks = "?";
    // The three strings grow in step, so that the column list, the select list and the
    // placeholders keep one order. The id comes first in each, which is why column i is read below
    // as field i + 1.
    for (const Column& column : columns) {
        create +=
            QString(", %1 %2").arg(column.name, lite ? column.sqliteType : column.postgresType);
        columnNames += QString(", ") + column.name;
        marks += ", ?";
    }
    database().exec(create + ")");
    for (int row : {1, 2, 3}) {
        QVariantList values{row};
        for (const Column& column : columns)
            values << (row == 2 ? QVariant() : column.stored[row == 1 ? 0 : 1]);
        database().exec("INSERT INTO kinds VALUES (" + marks + ")", values);
    }

    auto data = query("SELECT " + columnNames + " FROM kinds ORDER BY id");
    data->open();
    ASSERT_EQ(data->fieldCount(), static_cast<int>(columns.size()) + 1);
    // Checks the kinds before any value, as they come from the declared column types and not from
    // the record that is current.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(data->field(static_cast<int>(i) + 1).dataType(),
                  lite ? columns[i].sqliteKind : columns[i].postgresKind)
            << columns[i].name;
    }
    // Compares the id as well as the columns, so a failure shows whether the wrong record is
    // current or a single field was converted wrongly. For the null row both isNull and value have
    // to agree.
    auto expectRow = [&](int row, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_VARIANT_EQ(data->field(0).value(), Variant(row));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Field& field = data->field(static_cast<int>(i) + 1);
            if (row == 2) {
                EXPECT_TRUE(field.isNull()) << columns[i].name;
                EXPECT_VARIANT_EQ(field.value(), Variant::null()) << columns[i].name;
            } else {
                EXPECT_VARIANT_EQ(field.value(), columns[i].expected[row == 1 ? 0 : 1])
                    << columns[i].name;
            }
        }
    };
    expectRow(1, "first");
    EXPECT_TRUE(data->bof());
    data->next();
    expectRow(2, "second");
    data->next();
    expectRow(3, "third");
    // Standing on the last record is not yet the end. eof turns true only when next finds no
    // further record, and row 3 stays current then, so the prior that follows leads to row 2 and
    // not to row 3 again.
    EXPECT_FALSE(data->eof());
    data->next();
    EXPECT_TRUE(data->eof());
    expectRow(3, "the last stays current at the end");
    data->prior();
    expectRow(2, "back to the second");
    data->prior();
    expectRow(1, "back to the first");
    // The start mirrors the end: arriving at the first record through prior leaves bof false, and
    // only a prior that cannot move sets it. Right after opening, bof was already true.
    EXPECT_FALSE(data->bof());
    data->prior();
    EXPECT_TRUE(data->bof());
    expectRow(1, "the first stays current at the start");
    data->close();
}

TEST_P(DataSetTest, OpensWhenFirstUsedAndMovesAsThePlatformsDataSets) {
    database().exec("CREATE TABLE items (n integer)");
    for (int n : {10, 20, 30})
        database().exec("INSERT INTO items VALUES (?)", {n});
    auto data = query("SELECT n FROM items ORDER BY n");
    EXPECT_FALSE(data->isActive());
    // Asking for the field names is enough to open the data set, and opening places it on record
    // 0.
    EXPECT_EQ(data->fieldNames(), StringList({"n"}));
    EXPECT_TRUE(data->isActive());
    EXPECT_EQ(data->recordIndex(), 0);

    data->next();
    data->next();
    EXPECT_EQ(data->recordIndex(), 2);
    EXPECT_TRUE(data->moveTo(1));
    EXPECT_VARIANT_EQ(data->fieldByName("N").value(), Variant(20));
    // Indexes count from 0, so the three records are 0 to 2 and a move to 3 has to be refused.
    EXPECT_FALSE(data->moveTo(3));
    EXPECT_EQ(data->recordIndex(), 1) << "a failed move changes nothing";
    data->first();
    EXPECT_VARIANT_EQ(data->fieldByName("n").value(), Variant(10));
    EXPECT_FALSE(data->moveTo(5));
    EXPECT_EQ(data->recordIndex(), 0) << "reading past the end keeps the record";
    EXPECT_VARIANT_EQ(data->fieldByName("n").value(), Variant(10));
    EXPECT_TRUE(data->moveTo(2));
    EXPECT_TRUE(data->moveTo(0));
    EXPECT_VARIANT_EQ(data->fieldByName("n").value(), Variant(10));

    data->close();
    EXPECT_FALSE(data->isActive());
    data->next();  // opens again on the first record, then moves
    EXPECT_VARIANT_EQ(data->fieldByName("n").value(), Variant(20));

    // With no records bof and eof hold together and the index is -1. Fields can still be looked up
    // and read as null, so a caller need not test for records first, and moving either way has no
    // effect and raises nothing.
    auto empty = query("SELECT n FROM items WHERE n > 100");
    empty->first();
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
    EXPECT_EQ(empty->recordIndex(), -1);
    EXPECT_TRUE(empty->fieldByName("n").isNull());
    empty->next();
    empty->prior();
    EXPECT_TRUE(empty->eof());
}

// Going back past the kept records runs a SQLite query again, which sees rows written
// meanwhile; a server's result is the one fetched at the start, scrolled back in.
TEST_P(DataSetTest, GoingBackRunsASqliteQueryAgainAndScrollsAServersResult) {
    const bool sqlite = GetParam() == test::TestDatabaseKind::SQLite;
    database().exec("CREATE TABLE items (n integer)");
    for (int n : {1, 2, 3})
        database().exec("INSERT INTO items VALUES (?)", {n});
    auto data = query("SELECT n FROM items ORDER BY n");
    // The empty body is intended: walking to eof reads the result through before the extra row is
    // written.
    for (data->first(); !data->eof(); data->next()) {
    }
    // The new 0 sorts before the others. A query run again gives 0, 1, 2, 3, so index 0 holds 0
    // and index 1 holds 1; the result fetched earlier stays 1, 2, 3, so the same indexes hold 1
    // and 2.
    database().exec("INSERT INTO items VALUES (?)", {0});
    data->first();
    EXPECT_VARIANT_EQ(data->fieldByName("n").value(), Variant(sqlite ? 0 : 1));
    // Moves forward, back to the start and forward again, so that stepping on from a position
    // reached by going back is checked too.
    EXPECT_TRUE(data->moveTo(2));
    EXPECT_TRUE(data->moveTo(0));
    EXPECT_TRUE(data->moveTo(1));
    EXPECT_VARIANT_EQ(data->fieldByName("n").value(), Variant(sqlite ? 1 : 2));
}

// A record that fails to read while the query runs again leaves no record current, rather
// than the values of another.
TEST_P(DataSetTest, AReadThatFailsGoingBackLeavesNoRecordCurrent) {
    if (GetParam() != test::TestDatabaseKind::SQLite) GTEST_SKIP() << "SQLite runs again";
    database().exec("CREATE TABLE items (n integer, v integer)");
    for (int n : {0, 1, 2, 3})
        database().exec("INSERT INTO items VALUES (?, ?)", {n, n});
    // Unordered, so that SQLite computes each row as it reads it.
    auto data = query("SELECT n, abs(v) FROM items");
    data->first();
    ASSERT_TRUE(data->moveTo(3));
    // Taken before the update, so the failure expected below can come only from the later move to
    // 1.
    ASSERT_TRUE(data->moveTo(2));
    // This is the smallest 64-bit integer. Its absolute value, 9223372036854775808, is one above
    // the largest, so SQLite's abs raises an error instead of giving a row. Record 0 still reads,
    // so the failure strikes partway through the repeated query.
    database().exec("UPDATE items SET v = -9223372036854775807 - 1 WHERE n = 1");
    EXPECT_THROW(data->moveTo(1), DataSetError);  // abs overflows
    // The state after the failure is that of an empty result: index -1, null fields and eof. A
    // loop that runs until eof therefore stops.
    EXPECT_EQ(data->recordIndex(), -1);
    EXPECT_TRUE(data->fieldByName("n").isNull());
    EXPECT_TRUE(data->eof());
}

TEST_P(DataSetTest, TextArrivesInTheCodePageAndNamesIgnoreCase) {
    database().exec("CREATE TABLE texts (\"Größe\" varchar(20), title varchar(20))");
    database().exec("INSERT INTO texts VALUES (?, ?)", {"€ 5 😀", "中文报表"});
    // The title shows the difference between the pages: its four characters become eight bytes in
    // 936 and four question marks in 1252. The euro sign is byte 80 in both, so the size text
    // comes out alike.
    struct Case {
        int codePage;
        const char* sizeName;  // the column's name in the code page
        const char* size;
        const char* title;
    };
    // A character the code page lacks is "?" (one for the two halves of the emoji).
    for (const Case& c : {Case{936, "Gr??e", "\x80 5 ?", "\xD6\xD0\xCE\xC4\xB1\xA8\xB1\xED"},
                          Case{1252,
                               "Gr\xF6\xDF"
                               "e",
                               "\x80 5 ?", "????"}}) {
        SCOPED_TRACE(c.codePage);
        // The code page is a process-wide setting, so it is chosen before the data set is opened,
        // and a new data set is made for each page.
        CodePage::setAnsi(c.codePage);
        auto data = query("SELECT * FROM texts");
        EXPECT_VARIANT_EQ(data->fieldByName("TITLE").value(), Variant(c.title));
        EXPECT_EQ(data->fieldByName("title").displayText(), c.title);
        EXPECT_EQ(data->field(0).fieldName(), c.sizeName);
        EXPECT_VARIANT_EQ(data->field(0).value(), Variant(c.size));
        // Only this page has the two special letters of the column name. Under 936 they are
        // already question marks, so there is no capital form to look up. The capital spelling
        // changes F6 to D6 and leaves DF as it is.
        if (c.codePage == 1252) {
            EXPECT_EQ(data->findField("GR\xD6\xDF"
                                      "E"),
                      &data->field(0));
        }
    }
    // Puts the setting back for the tests that run later in the same process.
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

TEST_P(DataSetTest, BlobsBecomePicturesTextsAndStreams) {
    const QImage image = test::quadrants(4, 2);
    const std::vector<std::uint8_t> wmf =
        test::WmfWriter({0, 0, 100, 50}, 1440).rectangle({0, 0, 100, 50}).finish();
    // Hides fr::Picture inside this test, which is why the class is written with its namespace
    // further down.
    struct Picture {
        const char* name;
        GraphicKind kind;
        std::vector<std::uint8_t> stored;
    };
    const std::vector<Picture> pictures = {
        {"bitmap", GraphicKind::Bitmap, test::writeBmp(image)},
        {"jpeg", GraphicKind::Jpeg, test::writeJpeg(image)},
        {"icon", GraphicKind::Icon, test::writeIco({{image}})},
        {"metafile", GraphicKind::Metafile, wmf},
    };
    database().exec(database().pick("CREATE TABLE blobs (id integer, kind varchar(10), b blob)",
                                    "CREATE TABLE blobs (id integer, kind varchar(10), b bytea)"));
    // The rows get ids 1 to 6 in the order they are inserted, and the query sorts by id. The loop
    // over the pictures depends on this, since it advances the data set once per entry.
    int id = 0;
    for (const Picture& picture : pictures)
        database().exec("INSERT INTO blobs VALUES (?, ?, ?)",
                        {++id, picture.name, bytes(picture.stored)});
    database().exec("INSERT INTO blobs VALUES (?, ?, ?)", {++id, "text", QByteArray("one\r\ntwo")});
    database().exec("INSERT INTO blobs VALUES (?, ?, ?)", {++id, "null", QVariant()});

    auto data = query("SELECT b, kind FROM blobs ORDER BY id");
    // This one reference serves for the whole test. A field follows the current record of its data
    // set, so its content changes with each next and first while the reference stays valid.
    Field& field = data->fieldByName("b");
    for (const Picture& expected : pictures) {
        SCOPED_TRACE(expected.name);
        fr::Picture picture;
        field.assignToPicture(picture, expected.kind);
        EXPECT_EQ(picture.kind(), expected.kind);
        ASSERT_NE(picture.graphic(), nullptr);
        // The graphic must hold the very bytes that were stored, not a newly encoded image, which
        // for a JPEG could differ from them.
        EXPECT_EQ(picture.graphic()->bytes(), expected.stored);
        // The metafile is not made from the 4 by 2 image, so those dimensions do not apply to it.
        if (expected.kind != GraphicKind::Metafile) {
            EXPECT_EQ(picture.width(), 4);
            EXPECT_EQ(picture.height(), 2);
        }
        data->next();
    }

    // The text row: into lines and a stream; as a picture it is damage, and the picture
    // keeps what it held.
    StringList lines{"old"};
    // The list starts with an entry to show that assigning replaces the content instead of adding
    // to it. The line break separates the two entries and is in neither, whereas the stream
    // receives the raw bytes with the break included.
    field.assignToStrings(lines);
    EXPECT_EQ(lines, StringList({"one", "two"}));
    MemoryStream stream;
    field.saveToStream(stream);
    EXPECT_EQ(stream.bytes(),
              std::vector<std::uint8_t>({'o', 'n', 'e', '\r', '\n', 't', 'w', 'o'}));
    data->first();
    fr::Picture kept;
    field.assignToPicture(kept, GraphicKind::Bitmap);
    // Starting at the bitmap, four steps pass the JPEG, the icon and the metafile and end on the
    // text row.
    for (int i = 0; i < 4; ++i)
        data->next();
    EXPECT_THROW(field.assignToPicture(kept, GraphicKind::Bitmap), InvalidGraphic);
    // Still the bitmap loaded from the first row, so damaged data must be detected before the old
    // graphic is given up.
    EXPECT_EQ(kept.graphic()->bytes(), pictures[0].stored);

    // Null: no picture, no lines, no bytes.
    data->next();
    // The kind asked for does not matter when the field is null: the bitmap held until now is
    // dropped and the picture ends up with kind None.
    field.assignToPicture(kept, GraphicKind::Jpeg);
    EXPECT_EQ(kept.kind(), GraphicKind::None);
    field.assignToStrings(lines);
    EXPECT_TRUE(lines.empty());
    MemoryStream none;
    field.saveToStream(none);
    EXPECT_EQ(none.size(), 0);

    // None is no format to load, so asking for it is an error even though the current field is
    // null and a valid kind has just succeeded on it.
    EXPECT_NE(test::raisedMessage<DataSetError>([&] {
                  field.assignToPicture(kept, GraphicKind::None);
              }).find("a bitmap, a JPEG image, an icon or a metafile"),
              std::string::npos);
    // An integer column cannot be read as a blob. The second data set has its own name, which
    // shows that the message takes the name from the set the field belongs to.
    auto numbers = query("SELECT id FROM blobs", "Numbers");
    EXPECT_EQ(test::raisedMessage<DataSetError>([&] { numbers->field(0).assignToStrings(lines); }),
              "Data set \"Numbers\": the field \"id\" holds no blob");
}

TEST_P(DataSetTest, ErrorsNameTheDataSetAndCarryTheDatabasesMessage) {
    database().exec("CREATE TABLE items (n integer)");
    auto nowhere = query("SELECT n FROM items");
    // Setting an unknown connection name raises nothing by itself; the name is looked up when the
    // data set opens.
    nowhere->setConnectionName("no such connection");
    EXPECT_EQ(test::raisedMessage<DataSetError>([&] { nowhere->open(); }),
              "Data set \"Orders\": there is no database connection named \"no such connection\"");

    auto broken = query("SELECT n FROM items");
    broken->setConnectionName(database().addBrokenConnection());
    const std::string refused = test::raisedMessage<DataSetError>([&] { broken->first(); });
    // rfind limited to position 0 returns 0 only if the text starts with the given words. What
    // follows is the driver's own wording, so just a telling fragment of it is looked for.
    EXPECT_EQ(refused.rfind("Data set \"Orders\": cannot connect to the database: ", 0), 0u)
        << refused;
    EXPECT_NE(
        refused.find(
            database().pick("unable to open database file", "no_such_database").toStdString()),
        std::string::npos)
        << refused;

    auto wrong = query("SELECT nothing FROM items");
    const std::string failed = test::raisedMessage<DataSetError>([&] { wrong->open(); });
    EXPECT_EQ(failed.rfind("Data set \"Orders\": the query failed: ", 0), 0u) << failed;
    // The unknown column's name can only come from the database, which proves that its message was
    // passed on.
    EXPECT_NE(failed.find("nothing"), std::string::npos) << failed;
    // A failed open must leave the data set closed and not half open.
    EXPECT_FALSE(wrong->isActive());

    // An UPDATE is a valid statement but yields no result set. That is reported as an error,
    // unlike a SELECT that finds no rows, which opens as an empty data set.
    auto statement = query("UPDATE items SET n = 1");
    EXPECT_EQ(test::raisedMessage<DataSetError>([&] { statement->open(); }),
              "Data set \"Orders\": the query gives no records");

    auto data = query("SELECT n FROM items");
    // The two lookups differ in how they treat a missing field: findField answers with a null
    // pointer the caller has to test, while fieldByName raises and so can return a reference.
    EXPECT_EQ(data->findField("amount"), nullptr);
    EXPECT_EQ(test::raisedMessage<DataSetError>([&] { data->fieldByName("amount"); }),
              "Data set \"Orders\": there is no field named \"amount\"");
}

FR_INSTANTIATE_DATABASE_TESTS(DataSetTest);

// SQLite keeps dates and times as text, in the forms its own date functions write too, and
// money as whatever a host wrote.
class SqliteTextTest : public DataSetTest {};

TEST_P(SqliteTextTest, DateTextBecomesDatesOfTheColumnsKind) {
    database().exec("CREATE TABLE t (id integer, day date, clock time, stamp datetime)");
    struct Case {
        const char* text;
        Variant day, clock, stamp;
    };
    // 14:30:05.5 is 52205.5 seconds after midnight, about 0.60423 of a day.
    const double andFiveSeconds = (14 * 3600 + 30 * 60 + 5.5) / 86400;
    // One text goes into all three columns, and the declared type decides which part counts:
    // "2024-03-05 14:30" gives 45356 as a date, 29/48 as a time and their sum as a datetime. A
    // part the text lacks counts as 0, and spaces around it are ignored. A text with an impossible
    // part, such as February 30 or hour 25, comes back unchanged as a string in all three, even
    // where the other part is valid.
    const Case cases[] = {
        {"2024-03-05 14:30", Variant::date(kDay), Variant::date(kHalfPastTwo),
         Variant::date(kDay + kHalfPastTwo)},
        {"2024-03-05T14:30:05.5", Variant::date(kDay), Variant::date(andFiveSeconds),
         Variant::date(kDay + andFiveSeconds)},
        {" 2024-03-05 ", Variant::date(kDay), Variant::date(0), Variant::date(kDay)},
        {"14:30", Variant::date(0), Variant::date(kHalfPastTwo), Variant::date(kHalfPastTwo)},
        {"2024-02-30", "2024-02-30", "2024-02-30", "2024-02-30"},
        {"2024-03-05 25:00", "2024-03-05 25:00", "2024-03-05 25:00", "2024-03-05 25:00"},
        {"soon", "soon", "soon", "soon"},
    };
    int id = 0;
    for (const Case& c : cases)
        database().exec("INSERT INTO t VALUES (?, ?, ?, ?)", {++id, c.text, c.text, c.text});
    auto data = query("SELECT day, clock, stamp FROM t ORDER BY id");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_VARIANT_EQ(data->field(0).value(), c.day);
        EXPECT_VARIANT_EQ(data->field(1).value(), c.clock);
        EXPECT_VARIANT_EQ(data->field(2).value(), c.stamp);
        data->next();
    }
}

TEST_P(SqliteTextTest, MoneyTextBecomesANumberAndAnythingElseStaysText) {
    database().exec("CREATE TABLE t (id integer, amount money)");
    // 400 nines lie far beyond the largest double, about 1.8e308, so this amount has to stay text
    // instead of becoming infinity. The string must outlive the table below, which keeps only a
    // pointer to its characters.
    const std::string huge = "$" + std::string(400, '9');
    // A leading minus and surrounding parentheses both mean a negative amount. Either mark can be
    // the decimal one: the point in "$1,234.56", the comma in "1.234,56 €". A lone comma before
    // three digits, as in "¥1,234", groups thousands and gives 1234.
    const std::pair<const char*, Variant> cases[] = {
        {"$1,234.56", 1234.56}, {"-$1.00", -1.0},     {"(12.50)", -12.5}, {"1.234,56 €", 1234.56},
        {"¥1,234", 1234.0},     {huge.c_str(), huge}, {"free", "free"},
    };
    int id = 0;
    for (const auto& [text, expected] : cases)
        database().exec("INSERT INTO t VALUES (?, ?)", {++id, QString::fromUtf8(text)});
    auto data = query("SELECT amount FROM t ORDER BY id");
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_VARIANT_EQ(data->field(0).value(), expected);
        data->next();
    }
}

// A derived fixture forms a suite of its own, so the instantiation of DataSetTest does not cover
// it. Listing SQLite alone keeps these cases away from databases with real date and money types.
INSTANTIATE_TEST_SUITE_P(Databases, SqliteTextTest,
                         ::testing::Values(test::TestDatabaseKind::SQLite), test::databaseKindName);

}  // namespace
}  // namespace fr
