// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>

// A date edit that refuses a typed date that does not exist (31.02) instead
// of turning it into another date: the text stays as typed, framed as an
// error with a tool tip saying why, and the date is not taken; Enter or
// leaving the field puts back the last date taken. Owned by its parent.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    bool namesNoDate(const QString &text) const; // every field typed, yet no such day
    void showTypedText(const QString &text);
};
