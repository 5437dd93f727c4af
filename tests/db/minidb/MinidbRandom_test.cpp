/*
 * Feeds TMiniDB with generated input in three ways: arbitrary bytes that are only read, arbitrary
 * bytes that are changed once, and valid tables that go through long chains of changes. For
 * arbitrary bytes the checks are limited to what follows from the separators; for valid tables a
 * plain list model takes each change alongside the table and must match it byte for byte. All
 * input comes from the Random class, whose draws depend on their order.
 */
#include "db/Minidb.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <limits>

// Random tables with a fixed seed, so that every run, sanitized or not, sees the same inputs.
namespace {

// Each test adds its own offset, so the three draw different sequences.
constexpr quint32 Seed = 20240611;
constexpr int RandomTexts = 20000;

// Every draw advances the one generator, so adding, removing or moving a draw changes all inputs
// that follow it in that test.
class Random {
public:
    explicit Random(quint32 seed) : m_generator(seed) {}

    // Yields 0 to bound - 1, so bound must be at least 1.
    int below(int bound) { return static_cast<int>(m_generator.bounded(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    // Half of the bytes are separators or bytes that often trip byte handling.
    char anyByte()
    {
        static const char tricky[] = {GroupSeperator, RecordSeperator, UnitSeperator, '\0', '\xff', '\r', '\n', 'a'};
        // sizeof equals the number of elements here because they are single chars. Separators come
        // up in about 19 of 100 bytes: 3 of 8 in the one half, 3 of 256 in the other.
        return chance(50) ? tricky[below(sizeof tricky)] : static_cast<char>(below(256));
    }

    // Replaces separators with 'v', so a value cannot split into further values or records and the
    // model's lists stay valid.
    char valueByte()
    {
        char byte = anyByte();
        return byte == GroupSeperator || byte == RecordSeperator || byte == UnitSeperator ? 'v' : byte;
    }

    // The length runs from 0 to maxLength inclusive; pick is the member function that supplies the
    // single bytes.
    QByteArray bytes(int maxLength, char (Random::*pick)())
    {
        QByteArray result;
        for (int length = below(maxLength + 1); length > 0; --length)
            result.append((this->*pick)());
        return result;
    }

    QByteArrayList list(qsizetype count, char (Random::*pick)())
    {
        QByteArrayList result;
        for (; count > 0; --count)
            result.append(bytes(5, pick));
        return result;
    }

    // Around the valid range, beyond it on both sides, and the extremes.
    qsizetype index(qsizetype count)
    {
        // Two draws in ten give the extremes. The others run from -2 to count + 2: with 3 records,
        // below(8) - 2 yields -2 to 5.
        switch (below(10)) {
        case 0:
            return std::numeric_limits<qsizetype>::min();
        case 1:
            return std::numeric_limits<qsizetype>::max();
        default:
            return below(static_cast<int>(count) + 5) - 2;
        }
    }

    // The field count, or one more or less.
    qsizetype valueCount(qsizetype fieldCount) { return qMax<qsizetype>(0, fieldCount + below(3) - 1); }

private:
    QRandomGenerator m_generator;
};

// An empty list gives the record separator alone, the same byte as a list with one empty value.
QByteArray recordBytes(const QByteArrayList &values)
{
    return values.join(UnitSeperator) + RecordSeperator;
}

TEST(MiniDbRandom, ArbitraryBytesAreReadWithoutFault)
{
    Random random(Seed);
    for (int run = 0; run < RandomTexts; ++run) {
        const QByteArray data = random.bytes(48, &Random::anyByte);
        SCOPED_TRACE(testing::Message() << "run " << run);
        TMiniDB table;
        table.WriteRawData(data);
        ASSERT_EQ(table.RawData(), data);
        ASSERT_EQ(table.GetSize(), data.size());

        const qsizetype count = table.GetRecordCount();
        // Every record separator counts, even one in front of the header's end.
        ASSERT_EQ(count, data.count(RecordSeperator));
        const qsizetype headerEnd = data.indexOf(GroupSeperator);
        // Without a group separator there are no names, while the field count still counts unit
        // separators, so the two agree only when a header exists.
        if (headerEnd >= 0) {
            const QByteArrayList names = table.GetFieldNames();
            ASSERT_EQ(names.size(), table.GetFieldCount());
            // The names must rebuild the header exactly: for "A|B#1;" headerEnd is 3 and the first
            // 4 bytes are "A|B#".
            ASSERT_EQ(names.join(UnitSeperator) + GroupSeperator, data.first(headerEnd + 1));
        }
        for (qsizetype i = -1; i <= count + 1; ++i) {
            const QByteArrayList values = table.GetRecord(i);
            // In arbitrary data a record may be closed by a group separator that stays in its last
            // value, so the check asks only that the values are a connected piece of the data.
            ASSERT_TRUE(values.isEmpty() || data.contains(values.join(UnitSeperator)));
        }
    }
}

// Whatever the data, a change that the rules refuse leaves every byte where it was.
TEST(MiniDbRandom, ChangesOfArbitraryBytesKeepTheRules)
{
    Random random(Seed + 1);
    for (int run = 0; run < RandomTexts; ++run) {
        const QByteArray data = random.bytes(48, &Random::anyByte);
        SCOPED_TRACE(testing::Message() << "run " << run);
        TMiniDB table;
        table.WriteRawData(data);
        const qsizetype fields = table.GetFieldCount();
        const qsizetype count = table.GetRecordCount();
        const qsizetype index = random.index(count);
        // The values may contain separators themselves, so an accepted change can add more records
        // than one.
        const QByteArrayList values = random.list(random.valueCount(fields), &Random::anyByte);
        const bool fits = values.size() == fields;

        switch (random.below(5)) {
        case 0:
            table.InsertRecord(index, values);
            if (fits && index >= 0 && index <= count) {
                ASSERT_EQ(table.GetSize(), data.size() + recordBytes(values).size());
            } else {
                ASSERT_EQ(table.RawData(), data);
            }
            break;
        case 1:
            table.EditRecord(index, values);
            // Only a refusal has a result that can be foretold from index and value count alone.
            if (!fits || index < 0 || index >= count) {
                ASSERT_EQ(table.RawData(), data);
            }
            break;
        case 2:
            table.DelteRecord(index);
            if (index < 0 || index >= count) {
                ASSERT_EQ(table.RawData(), data);
            } else {
                // Less or equal, because an index below the count may still find no record:
                // without a header, "x;y;" counts two records but has nothing at index 1.
                ASSERT_LE(table.GetSize(), data.size());
            }
            break;
        case 3:
            table.NewRecord(values);
            // Appending checks neither the value count nor the data in front.
            ASSERT_EQ(table.RawData(), data + recordBytes(values));
            break;
        default:
            // Moves the position behind the header, or to the end if there is none. The write then
            // overwrites and extends from there, so the size cannot shrink.
            table.GetFieldNames();
            table.WriteRawData(values.join(UnitSeperator));
            ASSERT_GE(table.GetSize(), data.size());
            break;
        }
        table.GetRecord(index);
    }
}

// What a well-formed table must hold: names and records as plain lists.
struct Model {
    QByteArrayList names;
    QList<QByteArrayList> records;

    // Builds the stored form independently of TMiniDB: the header closed by a group separator,
    // then each record closed by its own separator.
    QByteArray bytes() const
    {
        QByteArray result = names.join(UnitSeperator) + GroupSeperator;
        for (const QByteArrayList &record : records)
            result += recordBytes(record);
        return result;
    }
};

// No values and one empty value are the same bytes, and read back as one empty value.
QByteArrayList asRead(const QByteArrayList &values)
{
    return values.isEmpty() ? QByteArrayList{""} : values;
}

void expectSameTable(const TMiniDB &table, const Model &model)
{
    ASSERT_EQ(table.RawData(), model.bytes());
    ASSERT_EQ(table.GetFieldNames(), model.names);
    ASSERT_EQ(table.GetFieldCount(), model.names.size());
    ASSERT_EQ(table.GetRecordCount(), model.records.size());
    for (qsizetype i = 0; i < model.records.size(); ++i)
        ASSERT_EQ(table.GetRecord(i), model.records[i]);
    // The index just behind the last record must find nothing.
    ASSERT_TRUE(table.GetRecord(model.records.size()).isEmpty());
}

// Applies one change to both sides. The model repeats the table's acceptance rules, so a change of
// those rules in TMiniDB has to be made here too.
void applyRandomChange(Random &random, TMiniDB &table, Model &model)
{
    const qsizetype count = model.records.size();
    const qsizetype index = random.index(count);
    const QByteArrayList values = random.list(random.valueCount(model.names.size()), &Random::valueByte);
    // Judged before asRead(): in a table with one field an empty list counts as 0 values and is
    // refused, although its bytes would equal one empty value.
    const bool fits = values.size() == model.names.size();
    switch (random.below(6)) {
    case 0:
        table.NewRecord(values);
        model.records.append(asRead(values));
        break;
    case 1:
        table.InsertRecord(index, values);
        // The range check also keeps the extreme indexes away from QList, which must not be given
        // them. Inserting at count appends.
        if (fits && index >= 0 && index <= count)
            model.records.insert(index, asRead(values));
        break;
    case 2:
        table.EditRecord(index, values);
        if (fits && index >= 0 && index < count)
            model.records[index] = asRead(values);
        break;
    case 3:
        table.Put(index, values);
        if (fits && index >= 0 && index < count)
            model.records[index] = asRead(values);
        break;
    case 4:
        table.DelteRecord(index);
        if (index >= 0 && index < count)
            model.records.removeAt(index);
        break;
    default:
        // Only about one step in 60 starts a new table, so records can pile up over the 80 steps.
        if (random.chance(10)) {
            const QByteArrayList names = random.list(random.below(5), &Random::valueByte);
            table.CreateDB(names);
            model = Model{asRead(names), {}};
        }
        break;
    }
}

TEST(MiniDbRandom, RandomEditsOfValidTablesMatchTheirLists)
{
    Random random(Seed + 2);
    for (int tableRun = 0; tableRun < 250; ++tableRun) {
        Model model{asRead(random.list(random.below(5), &Random::valueByte)), {}};
        TMiniDB table;
        table.CreateDB(model.names);
        for (int step = 0; step < 80; ++step) {
            SCOPED_TRACE(testing::Message() << "table " << tableRun << ", step " << step);
            applyRandomChange(random, table, model);
            // An assertion that fails in the helper returns only from the helper; this macro ends
            // the test as well, before later steps build on a table that has left its model.
            ASSERT_NO_FATAL_FAILURE(expectSameTable(table, model));
        }
        // The bytes alone must carry the whole table, so a new one filled with them has to read
        // the same.
        TMiniDB stored;
        stored.WriteRawData(table.RawData());
        ASSERT_NO_FATAL_FAILURE(expectSameTable(stored, model));
    }
}

} // namespace
