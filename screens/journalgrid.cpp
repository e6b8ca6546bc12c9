#include "journalgrid.h"

#include "journaldelegate.h"
#include "journaltablemodel.h"
#include "uifont.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {
constexpr int kRowHeight = 18;
constexpr int kFontPixels = 11;
constexpr int kEmptyRowsAtStart = 4;
constexpr int kRestMargin = 35;
} // namespace

JournalGrid::JournalGrid(bool markSystemAddresses, QWidget *parent)
    : QTableView(parent)
{
    m_table.setRowCount(1 + kEmptyRowsAtStart);
    m_model = new JournalTableModel(m_table, this);
    setModel(m_model);
    setItemDelegate(new JournalDelegate(markSystemAddresses, this));

    setFont(UiFont(kFontPixels));
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(kRowHeight);

    QHeaderView *titles = horizontalHeader();
    titles->setFont(UiFont(kFontPixels));
    titles->setFixedHeight(kRowHeight);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSectionsMovable(false);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    connect(titles, &QHeaderView::sectionClicked, this, &JournalGrid::titleClicked);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JournalGrid::currentRowMoved);
}

void JournalGrid::rewrite(const std::function<void(JournalTable &)> &change)
{
    const QScopedValueRollback quiet(m_quiet, true);
    m_model->rewrite(change);
}

void JournalGrid::applyWidths(const QVector<int> &widths)
{
    int fixed = 0;
    for (int w : widths)
        fixed += qMax(0, w);
    const int rest = qMax(0, width() - fixed - kRestMargin);
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths[column] < 0 ? rest : widths[column]);
}

int JournalGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void JournalGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_rowAtPress = currentIndex().row();
    QTableView::mousePressEvent(event);
}

void JournalGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (!std::exchange(m_pressed, false))
        return;
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    if (onRow || currentIndex().row() != m_rowAtPress)
        emit rowChosen();
}

void JournalGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    m_pressed = false; // the click before it already chose the row
    emit gridDoubleClicked();
}

void JournalGrid::focusInEvent(QFocusEvent *event)
{
    // Taking the focus may make a first row current; that is no choice.
    const QScopedValueRollback quiet(m_quiet, true);
    QTableView::focusInEvent(event);
}

void JournalGrid::currentRowMoved()
{
    if (!m_quiet && !m_pressed)
        emit rowChosen();
}
