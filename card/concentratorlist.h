// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the concentrator set operations ask and tell the user; the page
// supplies it over its dialogs.
class ConcentratorListPrompts
{
public:
    virtual ~ConcentratorListPrompts() = default;
    // The input prompt; false when cancelled. entry holds the preset text.
    virtual bool askNumber(const QString &caption, const QString &label, QString &entry) = 0;
    virtual void showError(const QString &message) = 0;
    // Question icon, OK and Cancel with Cancel the default; true for OK.
    virtual bool confirm(const QString &question) = 0;
};

// The configured concentrators: one item per concentrator file, the text of
// its number. Numbers are compared by value, so "05" and "5" are one number.
// Each operation returns true when it changed the list and selection; the
// page then mirrors items() and runs its selection behaviour. On a card folder
// that is gone or is no longer the card opened, each throws checkCardForWriting's
// error before asking anything, and again before it touches a file.
class ConcentratorList
{
public:
    static constexpr int kMinNumber = 2; // the numbers a user may give
    static constexpr int kMaxNumber = 11;

    // Files "1??.dat" of the card folder in listing order; names that do not
    // read as a number are skipped.
    void loadListing();

    const QStringList &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int selected() const { return m_selected; }
    void setSelected(int index) { m_selected = index; }
    QString selectedNumber() const;

    QString proposedNumber() const; // empty for an empty list
    QString firstFreeNumber() const; // the least number not listed; empty when all are
    void sortByNumber();
    static int compareAsNumbers(const QString &a, const QString &b);

    bool add(ConcentratorListPrompts &prompts);
    bool copy(ConcentratorListPrompts &prompts);
    bool rename(ConcentratorListPrompts &prompts);
    bool remove(ConcentratorListPrompts &prompts);

private:
    int indexOfValue(qint32 value) const;
    // The prompt, then the checks every new number passes; the number in plain
    // decimal form, or none after a cancel or an error shown.
    std::optional<QString> askFreeNumber(ConcentratorListPrompts &prompts, const QString &caption,
                                         const QString &label, const QString &preset) const;
    void appendSorted(const QString &number); // and selects it

    // Copy and Rename: the new number and the files of the selected and the new.
    struct Transfer
    {
        QString number;
        QString source;
        QString target;
    };
    // None without a selection or after a cancel or an error shown. Checks the
    // card folder before asking and again after the answer.
    // caption names the operation and holds the selected number as "%1".
    std::optional<Transfer> askTransfer(ConcentratorListPrompts &prompts, const QString &caption,
                                        const QString &preset) const;

    QStringList m_items;
    int m_selected = -1;
};
