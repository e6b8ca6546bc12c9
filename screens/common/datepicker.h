// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>

// A date edit that refuses a typed date that does not exist (31.02) instead
// of turning it into another date: the text stays as typed, framed as an
// error with a tool tip saying why, and the date is not taken; Enter or
// leaving the field puts back the last date taken. Owned by its parent.
//
// Qt also jumps to the month after a first day digit that no day of the shown
// month continues ("3" in February), so the "1" of "31" would land in the
// month; here that digit completes the day instead, and the day is refused.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    // The date for work started now, maybe by a shortcut with the focus still
    // here: a refused text is put back first, as Enter does, so that the
    // field shows the date the work uses.
    QDate takeDate();

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool completesSkippedDay(const QKeyEvent *event) const;
    QString withDay(const QString &text, const QString &day) const;
    bool namesNoDate(const QString &text) const; // every field typed, yet no such day
    void showTypedText(const QString &text);

    QChar m_skippedDayDigit;   // the day digit after which Qt jumped to the month
    QString m_textAfterSkip;   // what the field showed right after that jump
    QDate m_dateBeforeDay;     // the date that digit replaced
};
