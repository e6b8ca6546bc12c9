/*
 * Shows a journal table through its own model and delegate, and turns mouse, keyboard and focus
 * events into a few signals for the page. showTable() passes new content to the model, which the
 * accessors read back. A chosen row is announced from two places: the mouse release for clicks,
 * and the selection model's row change for other moves. m_pressed keeps one click from being
 * announced by both, and m_quiet silences changes the user did not make. Tool tips for cells and
 * titles appear only where the text is cut off.
 */
#include "journalgrid.h"

#include "journaldelegate.h"
#include "journaltablemodel.h"
#include "uifont.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QToolTip>

namespace {
constexpr int kRowHeight = 18;
constexpr int kFontPixels = 11;
constexpr int kEmptyRowsAtStart = 4;
constexpr int kRestMargin = 35;

// Shows text as a tool tip over area when it is wider than width, on one
// line and as plain text whatever it holds; hides any tip otherwise.
void showTipIfCut(const QHelpEvent *event, const QString &text, const QFontMetrics &metrics, int width,
                  QWidget *widget, const QRect &area)
{
    // Empty text also stands for a pointer over no cell, so a tip left from the cell before
    // disappears there.
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width) {
        QToolTip::hideText();
        return;
    }
    // A tip that looks like markup would be taken for it.
    const QString tip = Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
    QToolTip::showText(event->globalPos(), tip, widget, area);
}

// Gives the model a table to show from the start, so that it has one before the first showTable().
// It has 1 + 4 = 5 rows set.
std::shared_ptr<const JournalTable> titlesOverEmptyRows(const QStringList &titles)
{
    auto table = std::make_shared<JournalTable>();
    table->setTitles(titles);
    table->setRowCount(1 + kEmptyRowsAtStart);
    return table;
}
} // namespace

JournalGrid::JournalGrid(bool markSystemAddresses, const QStringList &titles, const QVector<int> &widths,
                         QWidget *parent)
    : QTableView(parent), m_model(new JournalTableModel(titlesOverEmptyRows(titles), titles, this)), m_widths(widths)
{
    setModel(m_model);
    setItemDelegate(new JournalDelegate(markSystemAddresses, this));

    setFont(uiFont(kFontPixels));
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(kRowHeight);

    QHeaderView *header = horizontalHeader();
    header->setFont(uiFont(kFontPixels));
    header->setFixedHeight(kRowHeight);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // Tool tip events over the titles go to the header's viewport rather than to the header
    // itself, so the filter must sit there for eventFilter() to see them.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &JournalGrid::titleClicked);

    // Must come after setModel(), which gives the view a new selection model; a connection made
    // earlier would be to another object.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JournalGrid::currentRowMoved);
}

const JournalTable &JournalGrid::table() const
{
    return m_model->table();
}

const std::shared_ptr<const JournalTable> &JournalGrid::sharedTable() const
{
    return m_model->sharedTable();
}

const QStringList &JournalGrid::titles() const
{
    return m_model->titles();
}

const QVector<int> &JournalGrid::shownRows() const
{
    return m_model->shownRows();
}

void JournalGrid::showTable(std::shared_ptr<const JournalTable> table, const QStringList &titles, QVector<int> rows)
{
    // Replacing the rows may move the current row, which is not the user's choice. The rollback
    // restores the former value on leaving, so nested quiet scopes work too.
    const QScopedValueRollback quiet(m_quiet, true);
    m_model->show(std::move(table), titles, std::move(rows));
}

// A negative width marks a column that takes what the fixed ones leave. With widths 100, -1 and 60
// in a grid 500 wide, fixed is 160 and the middle column gets 500 - 160 - 35 = 305. In a grid too
// narrow for the fixed columns the rest is 0, not negative.
void JournalGrid::applyWidths()
{
    int fixed = 0;
    for (int w : m_widths)
        fixed += qMax(0, w);
    const int rest = qMax(0, width() - fixed - kRestMargin);
    for (int column = 0; column < m_widths.size(); ++column)
        setColumnWidth(column, m_widths[column] < 0 ? rest : m_widths[column]);
}

int JournalGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->tableRow(current.row()) : 0;
}

void JournalGrid::mousePressEvent(QMouseEvent *event)
{
    // Both are set before the base handler, which may move the current row: currentRowMoved() then
    // stays silent until the release, and m_rowAtPress still holds the row from before the click.
    m_pressed = true;
    m_rowAtPress = currentIndex().row();
    QTableView::mousePressEvent(event);
}

void JournalGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // A release without a press of its own, such as the one ending a double click, chooses
    // nothing.
    if (!std::exchange(m_pressed, false))
        return;
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    // Clicking the row that is already current counts as a choice again. A release off the rows
    // counts only if the press moved the current row, say from 5 to 3.
    if (onRow || currentIndex().row() != m_rowAtPress)
        emit rowChosen();
}

void JournalGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler may treat a double click as another press and call mousePressEvent(), so
    // m_pressed has to be cleared after it, not before.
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

void JournalGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Columns the user dragged keep their widths when only the height changes; a new grid width
    // lays all of them out again.
    if (event->size().width() != event->oldSize().width())
        applyWidths();
}

bool JournalGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    showCellTip(static_cast<QHelpEvent *>(event));
    return true;
}

bool JournalGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
        showTitleTip(static_cast<QHelpEvent *>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void JournalGrid::showCellTip(QHelpEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    const QRect cell = visualRect(index);
    // The standard drawing's text lies within these margins.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The margin counts on both sides: with a margin of 3, a cell 60 wide has room for 54 pixels
    // of text before a tip is needed.
    showTipIfCut(event, index.data().toString(), fontMetrics(), cell.width() - 2 * margin, viewport(), cell);
}

void JournalGrid::showTitleTip(QHelpEvent *event)
{
    QHeaderView *header = horizontalHeader();
    const int column = header->logicalIndexAt(event->pos());
    if (column < 0) {
        QToolTip::hideText();
        return;
    }
    // In the viewport's coordinates, so the area follows the title when the grid is scrolled
    // sideways.
    const QRect title(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    showTipIfCut(event, titles().value(column), header->fontMetrics(), title.width() - 2 * margin,
                 header->viewport(), title);
}

void JournalGrid::currentRowMoved()
{
    // Lets through moves by keyboard or by code outside a quiet scope; a move during a mouse press
    // is left to the release.
    if (!m_quiet && !m_pressed)
        emit rowChosen();
}
