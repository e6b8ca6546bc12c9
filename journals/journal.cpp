#include "journal.h"

#include "carddir.h"
#include "carderror.h"
#include "cutfield.h"
#include "folderindex.h"
#include "intconv.h"
#include "loglinefields.h"
#include "regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

const QString kUnknownDuration = QStringLiteral("??:??");

namespace {

constexpr qint64 kMSecsPerDay = 86400000;
const qint64 kJulianDayOfYear1 = QDate(1, 1, 1).toJulianDay();
constexpr qint64 kMarchOfYear0ToYear1 = 306; // 1 March of year 0 to 1 January of year 1
constexpr int kWavHeaderSize = 44;
constexpr int kWavByteRateOffset = 28;
constexpr int kWavDataSizeOffset = 40;
constexpr int kFirstCountedYear = 2015; // older names are the telephone's unset clock
constexpr int kFirstLogYear = 2000;      // log names count years from it, in two digits
constexpr int kLastLogYear = 2099;

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QStringView trimmedLeft(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlankOrControl(text[i]))
        ++i;
    return text.mid(i);
}

QStringView trimmed(QStringView text)
{
    text = trimmedLeft(text);
    qsizetype n = text.size();
    while (n > 0 && isBlankOrControl(text[n - 1]))
        --n;
    return text.left(n);
}

// cutField at one blank, on a view. Fields are short: a plain scan beats a search call.
QStringView cutAtBlank(QStringView &rest)
{
    qsizetype pos = 0;
    while (pos < rest.size() && rest[pos] != u' ')
        ++pos;
    if (pos == rest.size())
        pos = -1;
    QStringView field = pos < 0 ? rest : rest.left(pos);
    rest = pos < 0 ? QStringView() : rest.mid(pos + 1);
    return field;
}

quint8 lowByteOf(QStringView field)
{
    // Nearly every kind and state is one digit.
    if (field.size() == 1 && field[0].unicode() >= u'0' && field[0].unicode() <= u'9')
        return quint8(field[0].unicode() - u'0');
    return quint8(tryStrToInt(field).value_or(0));
}

// Reads 1 to maxDigits decimal digits at pos.
std::optional<int> readNumber(QStringView text, qsizetype &pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos].unicode() >= u'0'
           && text[pos].unicode() <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || (pos < text.size() && text[pos].isDigit()))
        return std::nullopt;
    return value;
}

bool skipChar(QStringView text, qsizetype &pos, char16_t c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

qsizetype skipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    return pos;
}

std::optional<int> readYear(QStringView text, qsizetype &pos)
{
    const qsizetype start = pos;
    const auto year = readNumber(text, pos, 4);
    if (!year)
        return std::nullopt;
    const qsizetype digits = pos - start;
    if (digits <= 2)
        return kFirstLogYear + *year;
    if (digits == 4)
        return *year;
    return std::nullopt;
}

// "h:m" or "h:m:s" at pos, in milliseconds of the day.
std::optional<qint64> readTime(QStringView text, qsizetype &pos)
{
    const auto hours = readNumber(text, pos, 2);
    if (!hours || !skipChar(text, pos, u':'))
        return std::nullopt;
    const auto minutes = readNumber(text, pos, 2);
    if (!minutes)
        return std::nullopt;
    std::optional<int> seconds = 0;
    if (skipChar(text, pos, u':'))
        seconds = readNumber(text, pos, 2);
    if (!seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return ((qint64(*hours) * 60 + *minutes) * 60 + *seconds) * 1000;
}

// Gregorian calendar arithmetic without QDate: the sort and the assemblies
// read hundreds of thousands of times.
bool isValidDay(int year, int month, int day)
{
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Days from 1 January of year 1 (days-from-civil, counting years from March).
qint64 daysSinceYear1(int year, int month, int day)
{
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = y / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - kMarchOfYear0ToYear1;
}

} // namespace

LogLineFields LogLineFields::parse(QStringView line)
{
    LogLineFields r;
    QStringView rest = line;
    r.time = cutAtBlank(rest);
    r.concentrator = cutAtBlank(rest);
    r.concentratorChannel = cutAtBlank(rest);
    r.type = RecordType(lowByteOf(cutAtBlank(rest)));
    r.signal = cutAtBlank(rest);
    r.signalState = SignalState(lowByteOf(r.signal));
    r.direction = CallDirection(r.signalState);
    switch (r.type) {
    case RecordType::Call:
        r.recording = cutAtBlank(rest);
        rest = trimmedLeft(rest);
        r.address = cutAtBlank(rest);
        r.channel = trimmed(rest);
        break;
    case RecordType::Sensor:
        r.address = cutAtBlank(rest);
        r.channel = trimmed(rest);
        break;
    case RecordType::TimeChange:
        r.note = rest;
        break;
    default:
        break;
    }
    return r;
}

void appendTwoDigits(QString &out, int value)
{
    out += QChar(u'0' + value / 10 % 10);
    out += QChar(u'0' + value % 10);
}

char16_t *writeDecimal(char16_t *out, quint64 value, int minDigits)
{
    if (minDigits == 2 && value < 100) { // the parts of every time text
        out[0] = char16_t(u'0' + value / 10);
        out[1] = char16_t(u'0' + value % 10);
        return out + 2;
    }
    char16_t reversed[20];
    int digits = 0;
    do {
        reversed[digits++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (; minDigits > digits; --minDigits)
        *out++ = u'0';
    while (digits > 0)
        *out++ = reversed[--digits];
    return out;
}

// "hh:mm:ss", the form the telephone writes, read without the general parser.
std::optional<qint64> fixedTimeOfDayMSecs(QStringView field)
{
    if (field.size() != 8 || field[2] != u':' || field[5] != u':')
        return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const char16_t tens = field[i * 3].unicode();
        const char16_t ones = field[i * 3 + 1].unicode();
        if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
            return std::nullopt;
        parts[i] = (tens - u'0') * 10 + (ones - u'0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return ((qint64(parts[0]) * 60 + parts[1]) * 60 + parts[2]) * 1000;
}

std::optional<qint64> timeOfDayMSecs(QStringView field)
{
    if (const auto fixed = fixedTimeOfDayMSecs(field))
        return fixed;
    qsizetype pos = 0;
    const auto time = readTime(field, pos);
    if (!time || pos != field.size())
        return std::nullopt;
    return time;
}

QString dayPrefix(const QDate &day)
{
    QString prefix;
    prefix.reserve(9);
    appendTwoDigits(prefix, day.day());
    prefix += u'.';
    appendTwoDigits(prefix, day.month());
    prefix += u'.';
    appendTwoDigits(prefix, day.year() % 100);
    prefix += u' ';
    return prefix;
}

void LogRecord::create(const QDate &day, const QString &line)
{
    const LogLineFields r = LogLineFields::parse(line);
    timeText = dayPrefix(day);
    timeText += r.time;
    concentrator = r.concentrator.toString();
    concentratorChannel = r.concentratorChannel.toString();
    type = r.type;
    signal = r.signal.toString();
    signalState = r.signalState;
    direction = r.direction;
    switch (type) {
    case RecordType::Call:
        recording = r.recording.toString();
        address = r.address.toString();
        channel = r.channel.toString();
        break;
    case RecordType::Sensor:
        address = r.address.toString();
        channel = r.channel.toString();
        break;
    case RecordType::TimeChange:
        note = r.note.toString();
        break;
    default:
        break;
    }
}

std::optional<qint64> dateTimeTextToMSecs(QStringView text)
{
    qsizetype pos = skipBlanks(text, 0);
    const auto day = readNumber(text, pos, 2);
    if (!day || !skipChar(text, pos, u'.'))
        return std::nullopt;
    const auto month = readNumber(text, pos, 2);
    if (!month || !skipChar(text, pos, u'.'))
        return std::nullopt;
    const auto year = readYear(text, pos);
    if (!year || !isValidDay(*year, *month, *day))
        return std::nullopt;
    qint64 timeOfDay = 0;
    const qsizetype afterDate = pos;
    pos = skipBlanks(text, pos);
    if (pos < text.size()) {
        if (pos == afterDate)
            return std::nullopt;
        const auto time = readTime(text, pos);
        if (!time)
            return std::nullopt;
        timeOfDay = *time;
        pos = skipBlanks(text, pos);
    }
    if (pos != text.size())
        return std::nullopt;
    return daysSinceYear1(*year, *month, *day) * kMSecsPerDay + timeOfDay;
}

qint64 currentMSecs()
{
    const QDateTime now = QDateTime::currentDateTime();
    return (now.date().toJulianDay() - kJulianDayOfYear1) * kMSecsPerDay
        + now.time().msecsSinceStartOfDay();
}

qint64 dateToMSecs(const QDate &day)
{
    return (day.toJulianDay() - kJulianDayOfYear1) * kMSecsPerDay;
}

QString CardLogs::logFileName(const QDate &T1)
{
    return QString::asprintf("%.2d-%.2d-%.2d.log", T1.year() - kFirstLogYear, T1.month(), T1.day());
}

std::optional<QDate> CardLogs::tryLogNameToDate(const QString &fname)
{
    QString rest = QFileInfo(fname).fileName();
    const auto year = tryStrToInt(cutField(rest, QStringLiteral("-")));
    const auto month = tryStrToInt(cutField(rest, QStringLiteral("-")));
    const auto day = tryStrToInt(rest);
    // The telephone writes two-digit years: 2000 to 2099.
    if (!year || !month || !day || *year < 0 || *year > kLastLogYear - kFirstLogYear)
        return std::nullopt;
    const QDate date(kFirstLogYear + *year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate CardLogs::logNameToDate(const QString &fname)
{
    if (const auto date = tryLogNameToDate(fname))
        return *date;
    throw CardError(QStringLiteral("Имя файла журнала \"%1\" не читается как дата").arg(fname));
}

int CardLogs::logSpan(QDate &T1, QDate &T2) const
{
    T1 = QDate(2980, 1, 18);
    T2 = QDate(2000, 1, 18);
    int result = -1;
    const QStringList names =
        QDir(cardDir()).entryList({QStringLiteral("*.log")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!name.contains(u'-'))
            continue;
        QString rest = name;
        const auto day = tryLogNameToDate(cutField(rest, QStringLiteral(".")));
        if (!day || day->year() < kFirstCountedYear)
            continue;
        T1 = std::min(T1, *day);
        T2 = std::max(T2, *day);
        result = 0;
    }
    return result;
}

void CardLogs::presetInterval(QDate &T1, QDate &T2) const
{
    if (logSpan(T1, T2) < 0) {
        T1 = QDate::currentDate();
        T2 = T1;
    }
}

QString CardLogs::recordingDuration(const QString &fname) const
{
    QByteArray header;
    qint64 fileSize = 0;
    if (fname.isEmpty() || !readRegularFileHead(fname, kWavHeaderSize, header, fileSize).isEmpty()
        || header.size() < kWavHeaderSize)
        return kUnknownDuration;
    const quint32 byteRate = qFromLittleEndian<quint32>(header.constData() + kWavByteRateOffset);
    const quint32 claimed = qFromLittleEndian<quint32>(header.constData() + kWavDataSizeOffset);
    if (byteRate == 0)
        return kUnknownDuration;
    // No more audio than the file holds after its header, whatever the header claims.
    const quint64 dataSize = qMin<quint64>(claimed, quint64(fileSize - kWavHeaderSize));
    const quint64 seconds = dataSize * 1000 / byteRate / 1000;
    return QString::asprintf("%llu:%.2llu", seconds / 60, seconds % 60);
}

QString CardLogs::recordingPath(const QString &nameWav)
{
    FolderIndex index;
    return index.recordingPath(nameWav);
}
