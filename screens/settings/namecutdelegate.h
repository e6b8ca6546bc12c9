// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

// Draws a tree node's text cut to its first `limit` characters and, for a
// longer text, asks for the node itself to be cut: the request is queued to
// `context`, so the model never changes while the view paints. Its in-place
// editor takes no more than `limit` characters, so what is typed is what is kept.
class NameCutDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using CutRequest = std::function<void(const QPersistentModelIndex &)>;

    NameCutDelegate(int limit, QObject *context, CutRequest cut, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_limit;
    QObject *m_context;
    CutRequest m_cut;
};
