// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/datepicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QToolTip>

namespace {

const char *const kNoSuchDate = QT_TRANSLATE_NOOP("DatePicker", "Такой даты нет: %1");
const QColor kRefusedBase(255, 208, 208);

// The day, month and year fields of a display format, in its order.
QRegularExpressionMatchIterator formatFields(const QString &format)
{
    static const QRegularExpression field(QStringLiteral("d+|M+|y+"));
    return field.globalMatch(format);
}

// The display format as a pattern of digits: one- or two-digit fields where
// the format lets them be either, fixed widths elsewhere; each field is
// captured in the order the format names them.
QRegularExpression completePattern(const QString &format)
{
    QString pattern;
    qsizetype from = 0;
    for (auto fields = formatFields(format); fields.hasNext();) {
        const QRegularExpressionMatch match = fields.next();
        pattern += QRegularExpression::escape(format.mid(from, match.capturedStart() - from));
        const qsizetype width = match.capturedLength();
        pattern += width == 1 ? QStringLiteral("(\\d{1,2})") : QStringLiteral("(\\d{%1})").arg(width);
        from = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(format.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Which capture of completePattern() holds the day, 0 when the format has none.
int dayCapture(const QString &format)
{
    int capture = 0;
    for (auto fields = formatFields(format); fields.hasNext();) {
        ++capture;
        if (fields.next().captured().startsWith(QLatin1Char('d')))
            return capture;
    }
    return 0;
}

QChar typedDigit(const QKeyEvent *event)
{
    const QString text = event->text();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && text.size() == 1 && text.at(0).isDigit() ? text.at(0) : QChar();
}

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &DatePicker::showTypedText);
    // Putting back the last date does not tell the line edit's watchers.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { showTypedText(lineEdit()->text()); });
}

QDate DatePicker::takeDate()
{
    interpretText();
    showTypedText(lineEdit()->text());
    return date();
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    if (completesSkippedDay(event)) {
        const QString typed = withDay(lineEdit()->text(), QString(m_skippedDayDigit) + typedDigit(event));
        m_skippedDayDigit = QChar();
        setDate(m_dateBeforeDay);
        {
            // Told of the new text, Qt would put its own date back.
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(typed);
        }
        showTypedText(typed);
        setSelectedSection(QDateTimeEdit::MonthSection);
        event->accept();
        return;
    }
    // The day's first digit replaces the selected day; Qt leaving the day
    // after it, rather than after a second digit, has skipped a day the
    // month lacks.
    const bool firstInDay = currentSection() == QDateTimeEdit::DaySection && lineEdit()->hasSelectedText();
    const QChar digit = typedDigit(event);
    const QDate before = date();
    QDateEdit::keyPressEvent(event);
    const bool jumped = firstInDay && currentSection() != QDateTimeEdit::DaySection;
    m_skippedDayDigit = jumped && digit >= QLatin1Char('1') && digit <= QLatin1Char('3') ? digit : QChar();
    m_textAfterSkip = lineEdit()->text();
    m_dateBeforeDay = before;
}

void DatePicker::focusOutEvent(QFocusEvent *event)
{
    m_skippedDayDigit = QChar();
    QDateEdit::focusOutEvent(event);
}

bool DatePicker::completesSkippedDay(const QKeyEvent *event) const
{
    return !m_skippedDayDigit.isNull() && !typedDigit(event).isNull()
        && lineEdit()->text() == m_textAfterSkip && dayCapture(displayFormat()) > 0;
}

// The text with its day field replaced, or unchanged when the text does not
// have the display format's shape.
QString DatePicker::withDay(const QString &text, const QString &day) const
{
    const QRegularExpressionMatch match = completePattern(displayFormat()).match(text);
    if (!match.hasMatch())
        return text;
    const int capture = dayCapture(displayFormat());
    QString replaced = text;
    return replaced.replace(match.capturedStart(capture), match.capturedLength(capture), day);
}

bool DatePicker::namesNoDate(const QString &text) const
{
    return completePattern(displayFormat()).match(text).hasMatch() && !QDate::fromString(text, displayFormat()).isValid();
}

// Qt would move the day into the month or clamp it silently: such a text stays
// as typed, not yet a date.
QValidator::State DatePicker::validate(QString &input, int &pos) const
{
    if (namesNoDate(input))
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

// Left alone, so that the last date taken comes back rather than a near one.
void DatePicker::fixup(QString &input) const
{
    if (!namesNoDate(input))
        QDateEdit::fixup(input);
}

void DatePicker::showTypedText(const QString &text)
{
    const bool refused = namesNoDate(text);
    const bool wasRefused = !toolTip().isEmpty();
    QPalette shown = lineEdit()->palette();
    shown.setColor(QPalette::Base, refused ? kRefusedBase : palette().color(QPalette::Base));
    lineEdit()->setPalette(shown);
    setToolTip(refused ? tr(kNoSuchDate).arg(text) : QString());
    if (refused && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
    else if (wasRefused)
        QToolTip::hideText();
}
