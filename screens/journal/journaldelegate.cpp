// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/journaldelegate.h"

#include "journals/eventjournal.h"
#include "screens/journal/journaltablemodel.h"

#include <QPainter>

// Draws a journal cell in two steps: the style paints it as usual, then paint may cover it with a
// fill and text of its own. The choice rests on the cell's selection and focus, its column and
// what the model answers for its roles. Blue and amber appear only where the delegate was made
// with markSystemAddresses.
const QColor JournalDelegate::kMedGray(160, 160, 164);
const QColor JournalDelegate::kSkyBlue(166, 202, 240);
const QColor JournalDelegate::kOpenAmber(255, 224, 140);

namespace {
constexpr int kTextInset = 2;

void repaint(QPainter *painter, const QStyleOptionViewItem &option, const QColor &fill, const QString &text,
             bool faint = false)
{
    const bool selected = option.state & QStyle::State_Selected;
    // The clip, font and pen set below are undone by restore, as the view goes on to draw other
    // cells with this painter.
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, fill);
    QFont font = option.font;
    font.setItalic(faint);
    painter->setFont(font);
    const QPalette::ColorGroup group = faint ? QPalette::Disabled : QPalette::Normal;
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Only the left and top edges move: a cell of 100 by 20 leaves 98 by 18 for the text.
    const QRect textRect = option.rect.adjusted(kTextInset, kTextInset, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}
} // namespace

JournalDelegate::JournalDelegate(bool markSystemAddresses, QObject *parent)
    : QStyledItemDelegate(parent), m_markSystemAddresses(markSystemAddresses)
{
}

void JournalDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const bool selected = option.state & QStyle::State_Selected;
    const bool focusedCurrent = option.state & QStyle::State_HasFocus;
    const QString text = index.data(Qt::DisplayRole).toString();
    // The "0" of a delay no acknowledgement gave is faint and slanted: it
    // is not one given within the first second.
    const bool faint =
        index.column() == JournalTableModel::kAckColumn && index.data(JournalTableModel::UnacknowledgedRole).toBool();
    // The first match wins: a selected address that would be blue turns grey, save in the focused
    // cell, where it stays blue. A cell that matches nothing keeps what the style drew.
    if (selected && !focusedCurrent)
        repaint(painter, option, kMedGray, text, faint);
    else if (markedAddress(index))
        repaint(painter, option, kSkyBlue, text);
    else if (index.column() == EventColumn::End && openEvent(index))
        repaint(painter, option, kOpenAmber, text);
    else if (faint && !selected)
        repaint(painter, option, option.palette.color(QPalette::Base), text, true);
}

// A sensor's signal or a concentrator's fault not ended within the interval.
bool JournalDelegate::openEvent(const QModelIndex &index) const
{
    return m_markSystemAddresses && index.data(JournalTableModel::OpenRole).toBool();
}

bool JournalDelegate::markedAddress(const QModelIndex &index) const
{
    if (!m_markSystemAddresses || index.column() != EventColumn::Address)
        return false;
    // toInt gives 0 for an invalid variant, which could pass for a kind numbered 0, so validity is
    // tested first.
    const QVariant kind = index.data(JournalTableModel::RowKindRole);
    return kind.isValid()
        && (kind.toInt() == int(RowKind::SystemEvent) || kind.toInt() == int(RowKind::ConcentratorFault));
}
