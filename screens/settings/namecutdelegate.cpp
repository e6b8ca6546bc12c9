// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/namecutdelegate.h"

#include <QLineEdit>

// Holds stored names to m_limit: initStyleOption shortens only the drawn text, while paint tests
// the model's full string and queues m_cut for the stored one.
NameCutDelegate::NameCutDelegate(int limit, QObject *context, CutRequest cut, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_limit(limit)
    , m_context(context)
    , m_cut(std::move(cut))
{
}

void NameCutDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(Qt::DisplayRole).toString().size() > m_limit) {
        // The request runs on a later turn of the event loop, when rows may have moved: a
        // persistent index follows its node and turns invalid if that is removed. Each paint
        // before the cut queues another request.
        const QPersistentModelIndex node(index);
        QMetaObject::invokeMethod(m_context, [cut = m_cut, node] { cut(node); }, Qt::QueuedConnection);
    }
}

QWidget *NameCutDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(m_limit);
    return editor;
}

void NameCutDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = option->text.left(m_limit);
}
