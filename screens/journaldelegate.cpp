// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaldelegate.h"

#include "eventjournal.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

const QColor JournalDelegate::kMedGray(160, 160, 164);
const QColor JournalDelegate::kSkyBlue(166, 202, 240);
const QColor JournalDelegate::kOpenAmber(255, 224, 140);
const QString JournalDelegate::kOpenTip = QStringLiteral("открыто");

namespace {
constexpr int kTextInset = 2;

void repaint(QPainter *painter, const QStyleOptionViewItem &option, const QColor &fill, const QString &text)
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, fill);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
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
    if (selected && !focusedCurrent)
        repaint(painter, option, kMedGray, text);
    else if (markedAddress(index.column(), text))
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

// A sensor's signal or a concentrator's fault not ended within the interval:
// its row has a start and a running duration but no end. The system's own
// rows have no duration.
bool JournalDelegate::openEvent(const QModelIndex &index) const
{
    const auto cell = [&index](int column) { return index.siblingAtColumn(column).data().toString(); };
    return m_markSystemAddresses && !cell(EventColumn::Start).isEmpty() && cell(EventColumn::End).isEmpty()
        && !cell(EventColumn::Duration).isEmpty();
}

bool JournalDelegate::markedAddress(int column, const QString &text) const
{
    return m_markSystemAddresses && column == EventColumn::Address
        && (text == kSystemAddress || text == kConcentratorAddress);
}
