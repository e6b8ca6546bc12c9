// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journalfilter.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// The filter above a journal grid: "Поиск" (a text some cell contains),
// "Конц." ("Все" or a concentrator of the journal), the page's own choice of
// kinds (event page) or directions (call page), an exact address when one
// was asked for (a button that shows it and, pressed, drops it), and
// "Показано N из M".
// Tells of a change at once for a choice, after a pause for typing.
class JournalFilterBar : public QWidget
{
    Q_OBJECT

public:
    enum class Choice { Kinds, Directions };

    JournalFilterBar(Choice choice, QWidget *parent);

    JournalFilter filter() const;

    // Shows exactly the rows of address: empties "Поиск", sets the other
    // choices to all, shows the address, and tells of the change at once.
    void showAddress(const QString &address);
    // The concentrators "Конц." offers besides "Все"; a chosen one stays
    // chosen, offered or not, so that a new journal keeps the filter.
    void setConcentrators(const QStringList &numbers);
    void showCount(int shown, int total);

signals:
    void filterChanged();

private:
    QLineEdit *m_search;
    QComboBox *m_concentrator;
    QComboBox *m_choice;
    QToolButton *m_address; // shown while m_exactAddress is set
    QString m_exactAddress;
    QLabel *m_count;
    QTimer *m_typing;
    Choice m_choiceKind;
};
