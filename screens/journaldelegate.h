// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a journal grid's cells: the standard drawing, then the
// plainly selected cells (the selected row but the focused current cell) in
// medium grey and, on the event page, the system's own rows' address cells in
// sky blue, their text drawn again at 2 pixels in from the corner.
class JournalDelegate : public QStyledItemDelegate
{
public:
    JournalDelegate(bool markSystemAddresses, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static const QColor kMedGray;
    static const QColor kSkyBlue;

private:
    bool markedAddress(int column, const QString &text) const;

    bool m_markSystemAddresses;
};
