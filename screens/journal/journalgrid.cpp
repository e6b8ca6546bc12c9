// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/journalgrid.h"

#include "journals/eventjournal.h"
#include "screens/common/backgroundtask.h"
#include "screens/journal/journaldelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace {
// Above and below a row's text.
constexpr int kRowPadding = 2;
constexpr int kEmptyRowsAtStart = 4;
const char *const kEmptyHint = QT_TRANSLATE_NOOP("JournalGrid", "Выберите даты и нажмите «Обновить» (F5)");

// Shows text as a tool tip over area when it is wider than width, on one
// line and as plain text whatever it holds; hides any tip otherwise.
void showTipIfCut(const QHelpEvent *event, const QString &text, const QFontMetrics &metrics, int width,
                  QWidget *widget, const QRect &area)
{
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width) {
        QToolTip::hideText();
        return;
    }
    // A tip that looks like markup would be taken for it.
    const QString tip = Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
    QToolTip::showText(event->globalPos(), tip, widget, area);
}

// The rows before the first journal: empty rows of a journal without any
// (either kind of journal would do).
JournalTableModel::Content emptyRows()
{
    return {std::make_shared<const EventJournal>(),
            std::make_shared<const QVector<int>>(kEmptyRowsAtStart, JournalTableModel::kEmptyRow), {}};
}
} // namespace

JournalGrid::JournalGrid(bool markSystemAddresses, const QStringList &titles, const QStringList &samples,
                         const QVector<int> &textColumns, QWidget *parent)
    : QTableView(parent), m_model(new JournalTableModel(titles, emptyRows(), this)),
      m_emptyHint(new QLabel(tr(kEmptyHint), viewport())), m_designTitles(titles), m_samples(samples),
      m_textColumns(textColumns)
{
    m_emptyHint->setObjectName(QStringLiteral("emptyHint"));
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    setModel(m_model);
    setItemDelegate(new JournalDelegate(markSystemAddresses, this));

    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(0);
    fitRowHeight();

    QHeaderView *header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->viewport()->installEventFilter(this);
    showSort({});
    connect(header, &QHeaderView::sectionClicked, this, &JournalGrid::titleClicked);
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_fitting)
            m_resizedByUser.insert(column);
    });
    fitColumns();

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &JournalGrid::currentRowMoved);
}

const Journal &JournalGrid::journal() const
{
    return m_model->journal();
}

const std::shared_ptr<const Journal> &JournalGrid::sharedJournal() const
{
    return m_model->content().journal;
}

const QStringList &JournalGrid::titles() const
{
    return m_model->titles();
}

const JournalRows &JournalGrid::shownRows() const
{
    return m_model->content().rows;
}

bool JournalGrid::isAddingRows() const
{
    return m_model->isAddingRows();
}

void JournalGrid::showJournal(std::shared_ptr<const Journal> journal, JournalRows rows, const JournalSort &sort)
{
    const QScopedValueRollback quiet(m_quiet, true);
    if (journal != sharedJournal()) {
        m_journalShown = true; // a journal now, if an empty one
        m_emptyHint->hide();
    }
    const bool retitled = !(sort == m_model->content().sort);
    showSort(sort);
    JournalTableModel::Content shown = m_model->show({std::move(journal), std::move(rows), sort});
    releaseOffThread(std::move(shown.journal), std::move(shown.rows));
    if (retitled)
        fitColumns(); // a sort mark widens its title
}

// The header's sort indicator says the sort to assistive technology; the
// eye reads the title's mark, so no indicator is drawn beside it. (A click
// on a title turns the indicator at once; the sort shown stays the model's
// until the sort asked for is done.)
void JournalGrid::showSort(const JournalSort &sort)
{
    horizontalHeader()->setSortIndicator(sort.column, sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void JournalGrid::setHintShown(bool shown)
{
    m_emptyHint->setVisible(shown && !m_journalShown);
}

void JournalGrid::fitColumns()
{
    if (m_fitting) {
        m_refit = true; // a scroll bar came or went
        return;
    }
    const QScopedValueRollback fitting(m_fitting, true);
    do {
        m_refit = false;
        layOutColumns();
    } while (m_refit);
}

void JournalGrid::fitRowHeight()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * kRowPadding);
}

void JournalGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRowHeight();
        fitColumns();
    }
}

void JournalGrid::layOutColumns()
{
    QVector<int> sharing;
    int taken = 0;
    for (int column = 0; column < m_samples.size(); ++column) {
        if (m_resizedByUser.contains(column)) {
            taken += columnWidth(column);
            continue;
        }
        const int least = leastWidth(column);
        if (m_textColumns.contains(column))
            sharing << column;
        else
            setColumnWidth(column, least);
        taken += least;
    }
    // What the text columns get beyond their least width: first what their
    // rows on screen need to be shown whole, the smallest need first and none
    // more than an equal share of what is left; then the rest in equal shares.
    int rest = qMax(0, viewport()->width() - taken);
    const int count = int(sharing.size());
    QVector<int> need(count);
    for (int i = 0; i < count; ++i)
        need[i] = qMax(0, shownTextWidth(sharing[i]) - leastWidth(sharing[i]));
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&need](int a, int b) { return need[a] < need[b]; });
    QVector<int> extra(count);
    for (int k = 0; k < count; ++k) {
        const int i = order[k];
        extra[i] = qMin(need[i], rest / (count - k));
        rest -= extra[i];
    }
    for (int i = 0; i < count; ++i) {
        const int share = rest / (count - i);
        setColumnWidth(sharing[i], leastWidth(sharing[i]) + extra[i] + share);
        rest -= share;
    }
}

// The width the widest text of column in the rows on screen takes, margins
// included. The rows on screen are found by arithmetic, as in doItemsLayout().
int JournalGrid::shownTextWidth(int column) const
{
    const QHeaderView *rows = verticalHeader();
    const int rowCount = m_model->rowCount();
    if (rowCount == 0)
        return 0;
    const int first = qMin(rows->offset() / rows->defaultSectionSize(), rowCount - 1);
    const int last = qMin((rows->offset() + viewport()->height() - 1) / rows->defaultSectionSize(), rowCount - 1);
    int widest = 0;
    for (int row = first; row <= last; ++row)
        widest = qMax(widest, fontMetrics().horizontalAdvance(m_model->index(row, column).data().toString()));
    return widest + 2 * cellMargin();
}

int JournalGrid::leastWidth(int column) const
{
    const QString &sample = m_samples[column];
    if (sample.isEmpty())
        return 0;
    const QHeaderView *header = horizontalHeader();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The title as shown, its sort mark included, is never cut.
    const QFontMetrics metrics = header->fontMetrics();
    const int title = qMax(metrics.horizontalAdvance(m_designTitles.value(column)),
                           metrics.horizontalAdvance(titles().value(column)));
    // No section is narrower than the header allows (the Windows style's
    // least is wider than a three-digit column).
    return std::max({fontMetrics().horizontalAdvance(sample) + 2 * cellMargin(), title + 2 * margin,
                     header->minimumSectionSize()});
}

// The standard drawing's text lies within this margin on either side.
int JournalGrid::cellMargin() const
{
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

int JournalGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->journalRow(current.row()) : JournalTableModel::kEmptyRow;
}

void JournalGrid::doItemsLayout()
{
    const int addedFrom = std::exchange(m_addedFrom, kNothingAdded);
    // By arithmetic, for rows are of one height and none is hidden: rowAt()
    // would have the header add up the heights of all the rows again, at
    // every slice of a long journal.
    const QHeaderView *rows = verticalHeader();
    const int bottomRow = (rows->offset() + viewport()->height() - 1) / rows->defaultSectionSize();
    if (addedFrom == kNothingAdded || addedFrom <= bottomRow) {
        QTableView::doItemsLayout();
        if (addedFrom != kNothingAdded)
            fitColumns(); // other rows on screen: the text columns share by their texts
        return;
    }
    updateGeometries();
}

void JournalGrid::rowsInserted(const QModelIndex &parent, int start, int end)
{
    m_addedFrom = std::min(m_addedFrom, start);
    QTableView::rowsInserted(parent, start, end);
}

void JournalGrid::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    m_addedFrom = 0;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void JournalGrid::reset()
{
    m_addedFrom = 0;
    QTableView::reset();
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


bool JournalGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        showCellTip(static_cast<QHelpEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        m_emptyHint->setGeometry(QRect(QPoint(), resize->size()));
        if (resize->size().width() != resize->oldSize().width())
            fitColumns();
    }
    return QTableView::viewportEvent(event);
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
    const int margin = cellMargin();
    const QString text = index.data().toString();
    // A cut text's tip shows it whole; otherwise the delegate may tell about the row.
    if (fontMetrics().horizontalAdvance(text) <= cell.width() - 2 * margin && index.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        if (itemDelegateForIndex(index)->helpEvent(event, this, option, index))
            return;
    }
    showTipIfCut(event, text, fontMetrics(), cell.width() - 2 * margin, viewport(), cell);
}

void JournalGrid::showTitleTip(QHelpEvent *event)
{
    QHeaderView *header = horizontalHeader();
    const int column = header->logicalIndexAt(event->pos());
    if (column < 0) {
        QToolTip::hideText();
        return;
    }
    const QRect title(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    showTipIfCut(event, titles().value(column), header->fontMetrics(), title.width() - 2 * margin,
                 header->viewport(), title);
}

void JournalGrid::currentRowMoved()
{
    if (!m_quiet && !m_pressed)
        emit rowChosen();
}
