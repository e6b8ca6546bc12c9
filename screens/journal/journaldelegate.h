// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a journal grid's cells: the standard drawing, then the
// plainly selected cells (the selected row but the focused current cell) in
// medium grey and, on the event page, the address cells of the system's own
// rows ("СИСТЕМА") and of concentrator faults ("КОНЦЕНТРАТОР") in sky blue,
// their text drawn again at 2 pixels in from the corner. On the event page a
// row whose event has not ended yet shows its empty end cell in amber, and
// its cells say "открыто" as their tool tip (the model's). The "0" of a
// delay no acknowledgement gave is drawn faint and slanted. Rows are told
// apart by what they record (JournalTableModel's roles), not by their texts.
class JournalDelegate : public QStyledItemDelegate
{
public:
    JournalDelegate(bool markSystemAddresses, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static const QColor kMedGray;
    static const QColor kSkyBlue;
    static const QColor kOpenAmber;

private:
    bool markedAddress(const QModelIndex &index) const;
    bool openEvent(const QModelIndex &index) const;

    bool m_markSystemAddresses;
};
