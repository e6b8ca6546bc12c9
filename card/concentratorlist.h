// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/carderror.h"

#include <QString>
#include <QStringList>

// The configured concentrators: one item per concentrator file, the text of
// its number. Numbers are compared by value, so "05" and "5" are one number.
// The list asks nothing: the page asks the user for a number, has it checked
// by checkNewNumber, and runs the operation with it. Each operation that can
// fail returns what happened; the page then mirrors items() and runs its
// selection behaviour. On a card folder that is gone or is no longer the card
// opened, each operation throws Card::checkForWriting's error before it
// touches a file or the list: the card may have been swapped while the user
// answered.
class ConcentratorList
{
public:
    explicit ConcentratorList(Card card) : m_card(std::move(card)) {}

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

    // What a number the user gave for a new concentrator comes to.
    struct NewNumber
    {
        enum class Problem
        {
            None,
            NotANumber, // not an integer, or outside kMinNumber..kMaxNumber
            Taken,      // a listed concentrator has its value
        };
        Problem problem = Problem::None;
        QString number; // in plain decimal form, when there is no problem
    };
    NewNumber checkNewNumber(const QString &entry) const;

    // What an operation on files did: whether the list (and the selection)
    // changed, and the reason in the user's words when a file operation
    // failed. A rename may have changed both: the file renamed, the card
    // not confirming it.
    struct Change
    {
        bool changed = false;
        FileFailure failure;
    };

    // The operations take a number that checkNewNumber found free. Each selects
    // the concentrator it leaves; copy, rename and remove act on the one
    // selected and change nothing without a selection.
    void add(const QString &number); // the file comes with the first save
    Change copy(const QString &number); // appended unsorted, until the next sort
    Change rename(const QString &number);
    Change remove(); // after the user confirmed it; selects the first left

private:
    int indexOfValue(qint32 value) const;
    void appendSorted(const QString &number); // and selects it

    Card m_card;
    QStringList m_items;
    int m_selected = -1;
};
