// SPDX-License-Identifier: GPL-3.0-or-later
#include "datepicker.h"

#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QToolTip>

namespace {

const QString kNoSuchDate = QStringLiteral("Такой даты нет: %1");
const QColor kRefusedBase(255, 208, 208);

// The display format as a pattern of digits: one- or two-digit fields where
// the format lets them be either, fixed widths elsewhere.
QRegularExpression completePattern(const QString &format)
{
    static const QRegularExpression field(QStringLiteral("d+|M+|y+"));
    QString pattern;
    qsizetype from = 0;
    for (auto fields = field.globalMatch(format); fields.hasNext();) {
        const QRegularExpressionMatch match = fields.next();
        pattern += QRegularExpression::escape(format.mid(from, match.capturedStart() - from));
        const qsizetype width = match.capturedLength();
        pattern += width == 1 ? QStringLiteral("\\d{1,2}") : QStringLiteral("\\d{%1}").arg(width);
        from = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(format.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &DatePicker::showTypedText);
    // Putting back the last date does not tell the line edit's watchers.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { showTypedText(lineEdit()->text()); });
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
    setToolTip(refused ? kNoSuchDate.arg(text) : QString());
    if (refused && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
    else if (wasRefused)
        QToolTip::hideText();
}
