// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a journal grid's cells: the standard drawing, then the
// plainly selected cells (the selected row but the focused current cell) in
// medium grey and, on the event page, the system's own rows' address cells in
// sky blue, their text drawn again at 2 pixels in from the corner. On the
// event page a row whose event has not ended yet shows its empty end cell in
// amber, and its cells say "открыто" as their tool tip.
class JournalDelegate : public QStyledItemDelegate
{
public:
    JournalDelegate(bool markSystemAddresses, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    static const QColor kMedGray;
    static const QColor kSkyBlue;
    static const QColor kOpenAmber;
    static const QString kOpenTip;

private:
    bool markedAddress(int column, const QString &text) const;
    bool openEvent(const QModelIndex &index) const;

    bool m_markSystemAddresses;
};
