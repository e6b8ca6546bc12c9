// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardgen.h"

#include "card/cp1251.h"
#include "journals/lognames.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kWavHeaderSize = 44;
constexpr quint32 kByteRate = 16000; // 8 kHz, 16-bit mono

// The share of a day's lines each kind of event takes, in lines per thousand.
constexpr int kCallLinesPerMille = 60;
constexpr int kFaultLinesPerMille = 15;

// sensorEvent() and call() pass the lengths of these two lists as the literals 8 and 7, so a text
// added or removed here needs those numbers changed too.
const char *const kAddresses[] = {"Кв.12", "Кв.47", "Под.3", "Под.1", "Лифт№2", "ЩР-5", "Кв.108", "Тех.этаж"};
const char *const kChannels[] = {"Дверь шахты лифта", "Вход в подвал", "Затопление", "Пожарная сигнализация",
                                 "Дверь машинного помещения", "Чердак", "Электрощитовая"};

// splitmix64: small, fast and the same everywhere.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};

// second is the sort key and is kept unclamped, while text already carries the clamped clock time.
struct Line
{
    int second;
    QString text;
};

// A follow-up can fall past midnight but still belongs to this day's log, so the time stops at the
// last second: 86390 + 60 = 86450 becomes 86399, "23:59:59".
QString clock(int second)
{
    second = std::clamp(second, 0, kSecondsPerDay - 1);
    return QString::asprintf("%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
}

// Collects one day's lines in memory in the order they are drawn; save() then sorts and writes
// them. Call it once, after the last event, because it adds the whole day to the card's totals.
// The generator is shared by reference between days, so each day continues the sequence where the
// previous one stopped.
class DayWriter
{
public:
    DayWriter(const QString &folder, const QDate &day, Random &random)
        : m_folder(folder), m_day(day), m_random(random)
    {
    }

    void sensorEvent();
    void faultEvent();
    void call();
    void systemEvents();
    qint64 save(GeneratedCard &card);

private:
    void add(int second, const QString &rest) { m_lines.push_back({second, clock(second) + u' ' + rest}); }
    int someSecond() { return m_random.below(kSecondsPerDay); }
    QString concChannel(int channels)
    {
        return QString::asprintf("%d %d", 2 + m_random.below(10), 1 + m_random.below(channels));
    }
    QString someText(const char *const *texts, int count) { return QString::fromUtf8(texts[m_random.below(count)]); }
    void writeRecording(const QString &relative);

    QString m_folder;
    QDate m_day;
    Random &m_random;
    std::vector<Line> m_lines;
    int m_recordings = 0;
};

// Of 100 draws, 0 to 2 give a lone end, 3 to 5 a lone start and the other 94 all three lines,
// about 2.9 lines on average. The " 2 2" line comes 5 to 124 seconds after the start and the end
// 60 to 1859, so the end may come first.
void DayWriter::sensorEvent()
{
    const QString where = concChannel(5);
    const QString tail = QStringLiteral(" %1 %2").arg(someText(kAddresses, 8), someText(kChannels, 7));
    const int start = someSecond();
    const int kind = m_random.below(100);
    if (kind < 3) { // ended, started before the log
        add(start, where + QStringLiteral(" 2 0") + tail);
        return;
    }
    add(start, where + QStringLiteral(" 2 1") + tail);
    if (kind < 6) // still open
        return;
    add(start + 5 + m_random.below(120), where + QStringLiteral(" 2 2") + tail);
    add(start + 60 + m_random.below(1800), where + QStringLiteral(" 2 0") + tail);
}

// The states run opposite to a sensor's: here 0 starts and 1 ends. Three lines plus a repeat in
// 20% of cases make the 3.2 that generateCard() divides by.
void DayWriter::faultEvent()
{
    const QString where = QString::number(2 + m_random.below(10)) + QStringLiteral(" 0 5 ");
    const int start = someSecond();
    add(start, where + u'0');
    add(start + 3 + m_random.below(60), where + u'2');
    const int end = start + 60 + m_random.below(7200);
    add(end, where + u'1');
    if (m_random.chance(20))
        add(end + 1, where + u'1'); // the telephone repeats an end now and then
}

void DayWriter::call()
{
    const int at = someSecond();
    const QString where = concChannel(3);
    // The running number keeps names apart when two calls share a second: the day's third call, at
    // 10:00:05 on 18 January 2015, gives Rec\150118\100005_2.wav.
    const QString name = QStringLiteral("Rec\\%1\\%2_%3.wav")
                             .arg(m_day.toString(QStringLiteral("yyMMdd")), clock(at).remove(u':'),
                                  QString::number(m_recordings));
    const int direction = m_random.below(2);
    add(at, QStringLiteral("%1 1 %2 %3 %4 %5")
                .arg(where, QString::number(direction), name, someText(kAddresses, 8), someText(kChannels, 7)));
    if (m_random.chance(85))
        add(at + 2 + m_random.below(40), where + QStringLiteral(" 1 2"));
    if (!m_random.chance(5)) // a few recordings are lost
        writeRecording(name);
    ++m_recordings;
}

void DayWriter::systemEvents()
{
    if (m_random.chance(10))
        add(someSecond(), QStringLiteral("0 0 4 0"));
    if (m_random.chance(5))
        add(someSecond(), QStringLiteral("0 0 3 0 10:00:00 -> 10:02:13"));
}

void DayWriter::writeRecording(const QString &relative)
{
    // The log keeps backslashes and "Rec", while on disk the folder is "REC" with forward slashes.
    const QString path = m_folder + QString(relative).replace(u'\\', u'/').replace(QStringLiteral("Rec/"), QStringLiteral("REC/"));
    QDir().mkpath(path.section(u'/', 0, -2));
    // The length is explicit because the literal holds zero bytes, at the first of which a plain C
    // string would end.
    QByteArray header("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
    // The bytes added are uninitialized; the writes below fill 24 to 43 without a gap.
    header.resize(kWavHeaderSize);
    // Declares 5 to 304 seconds of sound, though only the header is written.
    const quint32 dataSize = kByteRate * (5 + quint32(m_random.below(300)));
    qToLittleEndian<quint32>(kByteRate / 2, header.data() + 24);
    qToLittleEndian<quint32>(kByteRate, header.data() + 28);
    qToLittleEndian<quint16>(2, header.data() + 32);
    qToLittleEndian<quint16>(16, header.data() + 34);
    header.replace(36, 4, "data");
    qToLittleEndian<quint32>(dataSize, header.data() + 40);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        qFatal("cannot write %s", qPrintable(path));
}

qint64 DayWriter::save(GeneratedCard &card)
{
    // Events overlap in time, so their lines are interleaved here; those of the same second stay
    // in the order added.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const Line &a, const Line &b) { return a.second < b.second; });
    QByteArray bytes;
    for (const Line &line : m_lines) {
        bytes += Cp1251::encode(line.text);
        bytes += "\r\n";
    }
    QFile file(m_folder + logFileName(m_day));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    card.logBytes += bytes.size();
    card.lines += qint64(m_lines.size());
    card.recordings += m_recordings;
    return bytes.size();
}

} // namespace

GeneratedCard generateCard(const QString &folder, const QDate &firstDay, int days, int linesPerDay)
{
    // DayWriter joins paths by plain concatenation, so the slash must be there.
    const QString root = folder.endsWith(u'/') ? folder : folder + u'/';
    QDir().mkpath(root);
    // The fixed seed makes runs repeatable; changing the order or number of draws changes
    // everything generated after that point.
    Random random(20150101);
    GeneratedCard card;
    // A sensor event takes about 3 lines, a fault 3.2, a call 1.85.
    const int calls = linesPerDay * kCallLinesPerMille / 1000 * 100 / 185;
    const int faults = linesPerDay * kFaultLinesPerMille / 1000 * 10 / 32;
    // Sensor events fill what calls and faults leave. For 2000 lines: 120 call lines give 64
    // calls, 30 fault lines give 9 faults, and (2000 - 118 - 28) / 3 = 618 sensor events. Rounding
    // down leaves no calls below 34 lines a day and no faults below 267.
    const int sensors = (linesPerDay - calls * 185 / 100 - faults * 32 / 10) / 3;
    for (int d = 0; d < days; ++d) {
        DayWriter day(root, firstDay.addDays(d), random);
        day.systemEvents();
        for (int i = 0; i < sensors; ++i)
            day.sensorEvent();
        for (int i = 0; i < faults; ++i)
            day.faultEvent();
        for (int i = 0; i < calls; ++i)
            day.call();
        day.save(card);
    }
    return card;
}
