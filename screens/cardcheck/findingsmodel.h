// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardcheck/finding.h"

#include <QAbstractTableModel>
#include <QVector>

// The card check's findings as a table: severity, file, line, text. The
// model owns its copy of the findings. kSortRole gives each column's sort
// key: errors before warnings before information, lines as numbers.
class FindingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { SeverityColumn, FileColumn, LineColumn, TextColumn, ColumnCount };
    static constexpr int kSortRole = Qt::UserRole;

    FindingsModel(QVector<Finding> findings, QObject *parent);

    const QVector<Finding> &findings() const { return m_findings; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant sortKey(const Finding &finding, int column) const;
    QVariant shown(const Finding &finding, int column) const;

    QVector<Finding> m_findings;
};
