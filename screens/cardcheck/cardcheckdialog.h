// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "cardcheck/finding.h"

#include <QDialog>
#include <QVector>

class Dialogs;
class QSortFilterProxyModel;
class QTableView;

// The card check's findings in a table that sorts by a click on a column
// title (errors first at the start), with "Сохранить отчёт" writing them,
// in the order shown, as a text file the user names through dialogs.
class CardCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // card: the card checked, named in the summary and the report.
    CardCheckDialog(const Card &card, QVector<Finding> findings, Dialogs &dialogs, QWidget *parent = nullptr);

    // "Сохранить отчёт": asks for the file; throws CardError when it cannot be written.
    void saveReport();

    // The findings in the order the table shows them.
    QVector<Finding> shownFindings() const;

private:
    QString m_folder; // of the card checked
    Dialogs &m_dialogs;
    QSortFilterProxyModel *m_sorted = nullptr;
    QTableView *m_table = nullptr;
};

// "Проверить карту": checks card under the wait cursor and opens the
// dialog window-modal over parent without waiting for it; the dialog goes
// when it is closed. Throws CardError when the card folder is gone.
void showCardCheck(const Card &card, Dialogs &dialogs, QWidget *parent);
