// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/cardcheck/findingsmodel.h"

#include <QBrush>
#include <QColor>

#include <utility>

namespace {

// Serves a fixed list of findings to a table view, one finding a row. data picks the finding by
// its row and lets the role decide: shown gives what is displayed, sortKey what the order goes by.
// sortKey falls back on shown where the text itself is the key.
const QColor kErrorColor(160, 0, 0);

} // namespace

FindingsModel::FindingsModel(QVector<Finding> findings, QObject *parent)
    : QAbstractTableModel(parent), m_findings(std::move(findings))
{
}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_findings.size());
}

int FindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_findings.size())
        return {};
    const Finding &finding = m_findings[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return shown(finding, index.column());
    case Qt::ToolTipRole:
        // The whole text as a tooltip helps where the column is too narrow for it.
        return index.column() == TextColumn ? QVariant(finding.text) : QVariant();
    case Qt::ForegroundRole:
        return finding.severity == Severity::Error ? QVariant(QBrush(kErrorColor)) : QVariant();
    case kSortRole:
        return sortKey(finding, index.column());
    default:
        return {};
    }
}

QVariant FindingsModel::shown(const Finding &finding, int column) const
{
    switch (column) {
    case SeverityColumn:
        return severityText(finding.severity);
    case FileColumn:
        return finding.file;
    case LineColumn:
        return finding.line > 0 ? QVariant(finding.line) : QVariant();
    default:
        return finding.text;
    }
}

QVariant FindingsModel::sortKey(const Finding &finding, int column) const
{
    switch (column) {
    case SeverityColumn:
        return int(finding.severity);
    case LineColumn:
        return finding.line;
    default:
        return shown(finding, column);
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SeverityColumn:
        return tr("Важность");
    case FileColumn:
        return tr("Файл");
    case LineColumn:
        return tr("Строка");
    default:
        return tr("Замечание");
    }
}
