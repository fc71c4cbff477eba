// The schedule in plain numbers: the CSV file's bytes and the clipboard's tab-separated
// text, read back field by field and compared with the texts the grid shows; the CSV file's
// progress as it is saved.

#include "core/files/saveprogress.h"
#include "core/schedule/clipboardtext.h"
#include "core/schedule/csv.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

using namespace calverdon;

namespace {

using Record = std::vector<std::string>;

// Reads CSV as RFC 4180 has it: records ended by CR LF, fields separated by commas, a field
// in double quotes may hold commas, line breaks and doubled quotes. Throws on anything else
// (a lone LF or CR, a quote inside an unquoted field, a file not ended by CR LF).
std::vector<Record> ReadCsv(const std::string& bytes)
{
    std::vector<Record> records;
    Record record;
    std::string field;
    std::size_t k = 0;
    auto endOfRecord = [&] { return bytes.compare(k, 2, "\r\n") == 0; };
    while (k < bytes.size()) {
        field.clear();
        if (bytes[k] == '"') {
            for (++k;; ++k) {
                if (k >= bytes.size())
                    throw std::runtime_error("a quoted field is not closed");
                if (bytes[k] == '"') {
                    if (k + 1 < bytes.size() && bytes[k + 1] == '"') {
                        field += '"';
                        ++k;
                        continue;
                    }
                    ++k;
                    break;
                }
                field += bytes[k];
            }
        } else {
            while (k < bytes.size() && bytes[k] != ',' && !endOfRecord()) {
                if (bytes[k] == '"' || bytes[k] == '\r' || bytes[k] == '\n')
                    throw std::runtime_error("a stray quote or line break at byte " + std::to_string(k));
                field += bytes[k++];
            }
        }
        record.push_back(field);
        if (k < bytes.size() && bytes[k] == ',') {
            ++k;
            continue;
        }
        if (!endOfRecord())
            throw std::runtime_error("a record not ended by CR LF at byte " + std::to_string(k));
        k += 2;
        records.push_back(record);
        record.clear();
    }
    return records;
}

// Tab-separated text: lines ended by LF, fields separated by tabs.
std::vector<Record> ReadTabText(const std::string& text)
{
    if (!text.empty() && text.back() != '\n')
        throw std::runtime_error("the last line has no end");
    std::vector<Record> records;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        Record record;
        std::size_t from = start;
        for (std::size_t tab; (tab = text.find('\t', from)) < end; from = tab + 1)
            record.push_back(text.substr(from, tab - from));
        record.push_back(text.substr(from, end - from));
        records.push_back(record);
        start = end + 1;
    }
    return records;
}

// A cell as the grid shows it, written plainly: the locale's group separators dropped and
// its decimal separator made ".".
std::string Plain(const std::string& shown, const NumberLocale& locale)
{
    std::string plain;
    for (std::size_t k = 0; k < shown.size();) {
        if (!locale.group.empty() && shown.compare(k, locale.group.size(), locale.group) == 0) {
            k += locale.group.size();
        } else if (shown.compare(k, locale.decimal.size(), locale.decimal) == 0) {
            plain += '.';
            k += locale.decimal.size();
        } else {
            plain += shown[k++];
        }
    }
    return plain;
}

const Record kHeader = {"Period",       "Present Value", "Payment/Deposit", "Interest This Period",
                        "Future Value", "Total Interest"};

struct Schedule {
    ScheduleTerms terms;
    NumberLocale locale;
    ScheduleRows rows;
};

// "PV|PMT|rate|Periods/Year|Periods|Begin or End|locale" (locale: en or fr).
Schedule Build(const QString& description)
{
    const QStringList parts = description.split('|');
    Schedule s;
    if (parts[6] == "fr")
        s.locale = NumberLocale{"\u202f", ","};
    s.terms = ReadBackTerms(parts[0].toDouble(), 0, parts[1].toDouble(), parts[4].toDouble(), parts[3].toDouble(),
                            parts[2].toDouble(), parts[5] == "Begin", s.locale);
    if (!BuildScheduleRows(s.terms, ScheduleRowCount(s.terms.Periods), s.locale, s.rows))
        qFatal("the schedule was not built");
    return s;
}

// The records expected for rows `indexes` of the schedule: the header, then the grid's cells.
std::vector<Record> Expected(const Schedule& s, const std::vector<std::size_t>& indexes)
{
    std::vector<Record> records{kHeader};
    for (const std::size_t index : indexes) {
        Record record;
        for (const std::string& cell : s.rows.Texts(index))
            record.push_back(Plain(cell, s.locale));
        records.push_back(record);
    }
    return records;
}

std::vector<std::size_t> AllRows(const Schedule& s)
{
    std::vector<std::size_t> indexes(s.rows.size());
    for (std::size_t k = 0; k < indexes.size(); ++k)
        indexes[k] = k;
    return indexes;
}

QString Show(const std::vector<Record>& records)
{
    QStringList lines;
    for (const Record& record : records) {
        QStringList fields;
        for (const std::string& field : record)
            fields << QString::fromStdString(field);
        lines << fields.join('|');
    }
    return lines.join('\n');
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    void schedules()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<int>("rows");
        QTest::newRow("the typical loan") << "10000|-1027.71|6|12|10|End|en" << 10;
        QTest::newRow("the typical loan, Begin mode") << "10000|-1027.71|6|12|10|Begin|en" << 10;
        QTest::newRow("periods 2.5: three rows") << "1000|-10|6|12|2.5|End|en" << 3;
        QTest::newRow("amounts over a million") << "2500000|-15000|5|12|12|End|en" << 12;
        QTest::newRow("a balance that turns negative") << "1000|-600|6|12|4|End|en" << 4;
        QTest::newRow("a French locale writes the same plain numbers") << "2500000|-15000|5|12|12|End|fr" << 12;
    }

private slots:
    void csv_file_reads_back_as_the_grid_data() { schedules(); }
    void csv_file_reads_back_as_the_grid()
    {
        QFETCH(QString, schedule);
        QFETCH(int, rows);
        const Schedule s = Build(schedule);
        QCOMPARE(s.rows.size(), std::size_t(rows));
        const std::string bytes = test::Written([&](SaveBuffer& out) { WriteCsv(out, ScheduleTable(s.rows)); });
        QVERIFY(bytes.starts_with(
            "Period,Present Value,Payment/Deposit,Interest This Period,Future Value,Total Interest\r\n"));
        std::vector<Record> records;
        try {
            records = ReadCsv(bytes);
        } catch (const std::runtime_error& error) {
            QFAIL(error.what());
        }
        QCOMPARE(Show(records), Show(Expected(s, AllRows(s))));
        // Numbers any spreadsheet reads: two decimals after ".", the period an integer.
        for (std::size_t r = 1; r < records.size(); ++r) {
            QCOMPARE(records[r][0], std::to_string(r));
            for (std::size_t f = 1; f < records[r].size(); ++f) {
                const std::string& field = records[r][f];
                double value = 0;
                const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
                QVERIFY2(error == std::errc() && end == field.data() + field.size(), field.c_str());
                QCOMPARE(field.substr(field.size() - 3, 1), std::string("."));
            }
        }
    }

    void tab_text_reads_back_as_the_grid_data() { schedules(); }
    void tab_text_reads_back_as_the_grid()
    {
        QFETCH(QString, schedule);
        const Schedule s = Build(schedule);
        const ScheduleTable table(s.rows);

        // Every row, and the first and last rows on their own.
        std::string all;
        QVERIFY(AppendTabText(all, table, std::vector<RowSpan>{{0, s.rows.size()}}));
        QCOMPARE(Show(ReadTabText(all)), Show(Expected(s, AllRows(s))));
        std::string ends;
        const std::size_t last = s.rows.size() - 1;
        QVERIFY(AppendTabText(ends, table, MergeRowSpans({{last, 1}, {0, 1}})));
        QCOMPARE(Show(ReadTabText(ends)),
                 Show(Expected(s, last == 0 ? std::vector<std::size_t>{0} : std::vector<std::size_t>{0, last})));
    }

    void csv_fields_are_quoted_where_they_must_be_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain text as it is") << "Payment/Deposit"
                                             << "Payment/Deposit";
        QTest::newRow("a comma") << "Totals, by year"
                                 << "\"Totals, by year\"";
        QTest::newRow("a quote, doubled") << "the \"end\" balance"
                                          << "\"the \"\"end\"\" balance\"";
        QTest::newRow("a line break") << "Total\r\nInterest"
                                      << "\"Total\r\nInterest\"";
    }
    void csv_fields_are_quoted_where_they_must_be()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        std::string out;
        AppendCsvField(out, text.toStdString());
        QCOMPARE(QString::fromStdString(out), field);
        QCOMPARE(ReadCsv(out + "\r\n").at(0), Record{text.toStdString()});
    }

    void csv_progress_is_the_reports()
    {
        // Ten rows: progress after every row, as the report draws it, and 1 at the end.
        const Schedule s = Build("10000|-1027.71|6|12|10|End|en");
        const ScheduleTable table(s.rows);
        std::vector<float> drawn;
        SaveWithProgress(
            folder.filePath("progress.csv").toStdString(), table.RowCount(),
            [&](SaveBuffer& out, const SaveSteps& steps) { WriteCsv(out, table, steps); },
            [&](float fraction) { drawn.push_back(fraction); });
        // The full bar is drawn again every 10 ms while the disk takes the file: once counts.
        drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
        QCOMPARE(drawn.size(), std::size_t(11));
        QCOMPARE(drawn.front(), 1.0F / 11.0F);
        QCOMPARE(drawn[9], 10.0F / 11.0F);
        QCOMPARE(drawn.back(), 1.0F);
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
