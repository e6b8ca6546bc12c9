// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaldelegate.h"

#include "eventjournal.h"
#include "journaltablemodel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// Fills that paint() lays over the standard drawing. They are fixed colours, so they stay the same
// whatever palette the application uses.
const QColor JournalDelegate::kMedGray(160, 160, 164);
const QColor JournalDelegate::kSkyBlue(166, 202, 240);
const QColor JournalDelegate::kOpenAmber(255, 224, 140);
const QString JournalDelegate::kOpenTip = QStringLiteral("открыто");

namespace {
constexpr int kTextInset = 2;

// Covers the whole cell, text included, with fill and writes the text again, since the fill hides
// what the standard drawing put there.
void repaint(QPainter *painter, const QStyleOptionViewItem &option, const QColor &fill, const QString &text)
{
    const bool selected = option.state & QStyle::State_Selected;
    // The view draws its other cells with the same painter, so the clip, font and pen set below
    // must not outlive this call.
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, fill);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Only the left and top edges move: a cell at (100, 36) of 80 by 18 gives a text area at (102,
    // 38) of 78 by 16.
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
    // The order of the branches is the precedence: grey hides a row's blue or amber while it is
    // selected. The focused current cell fails this first test, so it can still take a mark's
    // colour, and otherwise keeps the standard drawing.
    if (selected && !focusedCurrent)
        repaint(painter, option, kMedGray, text);
    else if (markedAddress(index))
        repaint(painter, option, kSkyBlue, text);
    else if (index.column() == EventColumn::End && openEvent(index))
        repaint(painter, option, kOpenAmber, text);
}

bool JournalDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (!openEvent(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), kOpenTip, view, view->visualRect(index));
    return true;
}

// A sensor's signal or a concentrator's fault not ended within the interval.
bool JournalDelegate::openEvent(const QModelIndex &index) const
{
    // Without marking the model is not asked at all, so no cell of such a page turns amber.
    return m_markSystemAddresses && index.data(JournalTableModel::OpenRole).toBool();
}

bool JournalDelegate::markedAddress(const QModelIndex &index) const
{
    if (!m_markSystemAddresses || index.column() != EventColumn::Address)
        return false;
    // A row shown empty has no kind. The validity check below matters because toInt() of an
    // invalid variant is 0, which could pass for a real kind.
    const QVariant kind = index.data(JournalTableModel::RowKindRole);
    return kind.isValid()
        && (kind.toInt() == int(RowKind::SystemEvent) || kind.toInt() == int(RowKind::ConcentratorFault));
}
