#pragma once

#include "journaltable.h"

#include <QTableView>
#include <QVector>

#include <functional>

class JournalTableModel;

// The grid of both journal pages: holds the journal row table and shows it
// through a model, titles in the header. Whole rows are selected, nothing is
// edited; the user resizes columns. Until the first refresh it shows four
// empty rows.
class JournalGrid : public QTableView
{
    Q_OBJECT

public:
    // markSystemAddresses: the event page's sky-blue "СИСТЕМА" cells.
    JournalGrid(bool markSystemAddresses, QWidget *parent);

    const JournalTable &table() const { return m_table; }
    // Changes the table and shows the result; the current row number stays
    // and choosing it is not signalled.
    void rewrite(const std::function<void(JournalTable &)> &change);

    // Column widths from a page's table; the one negative entry takes what the
    // others leave of the grid's width, less 35 pixels.
    void applyWidths(const QVector<int> &widths);

    int currentRow() const; // data row of the table (from 1), 0 when none

signals:
    void titleClicked(int column);
    void rowChosen();      // a data row clicked, or the keyboard moved the current row
    void gridDoubleClicked(); // anywhere on the grid

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void currentRowMoved();

    JournalTable m_table;
    JournalTableModel *m_model;
    bool m_quiet = false; // the row moved by the program, not the user
    bool m_pressed = false; // a press that a release makes a click
    int m_rowAtPress = -1;
};
