// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/cardcheck/cardcheckdialog.h"

#include "card/card.h"
#include "card/savefile.h"
#include "cardcheck/cardcheck.h"
#include "screens/cardcheck/findingsmodel.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"
#include "screens/common/waitcursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Runs the card check and shows its findings in a sortable table that can be saved as a text
// report. showCardCheck gathers the findings and passes them to the dialog, which moves them into
// a FindingsModel behind a sorting proxy. A click on a title reorders the proxy and leaves the
// model as it was, so the report first maps the proxy's rows back to the model to get the order on
// screen.
constexpr QSize kDialogSize(860, 480);
const int kColumnWidths[] = {120, 110, 60}; // the text takes the rest
constexpr int kRowPadding = 6;

QString summaryText(const QVector<Finding> &findings)
{
    // An empty list gets a sentence of its own instead of three zeros.
    if (findings.isEmpty())
        return CardCheckDialog::tr("Замечаний нет.");
    const auto count = [&findings](Severity severity) {
        return std::count_if(findings.begin(), findings.end(),
                             [severity](const Finding &f) { return f.severity == severity; });
    };
    return CardCheckDialog::tr("Ошибок: %1, предупреждений: %2, сведений: %3.")
        .arg(count(Severity::Error))
        .arg(count(Severity::Warning))
        .arg(count(Severity::Info));
}

QTableView *makeTable(QAbstractItemModel *model, QWidget *parent)
{
    auto *table = new QTableView(parent);
    table->setObjectName(QStringLiteral("findingsTable"));
    // The model has to be set before the widths below: without it the header has no columns to
    // size.
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Row height follows the font: a font 16 pixels high gives rows of 22.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + kRowPadding);
    for (int column = 0; column < int(std::size(kColumnWidths)); ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section, so the starting order is set
    // after it.
    table->sortByColumn(FindingsModel::SeverityColumn, Qt::AscendingOrder);
    return table;
}

} // namespace

// The dialog keeps a copy of the folder's name but a reference to dialogs, which must outlive it.
CardCheckDialog::CardCheckDialog(const Card &card, QVector<Finding> findings, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent)
    , m_folder(card.folder())
    , m_dialogs(dialogs)
{
    if (parent)
        setFont(parent->window()->font()); // a window of its own does not inherit it
    setWindowTitle(tr("Проверка карты"));
    resize(kDialogSize);
    auto *summary = new QLabel(QStringList{tr("Карта: %1").arg(m_folder), summaryText(findings)}.join(u'\n'), this);
    summary->setObjectName(QStringLiteral("summaryLabel"));
    m_sorted = new QSortFilterProxyModel(this);
    // The findings are moved away here, so the summary had to be made from them earlier.
    m_sorted->setSourceModel(new FindingsModel(std::move(findings), this));
    // Makes the proxy compare sort keys instead of shown texts; otherwise severities would be
    // ordered by their words.
    m_sorted->setSortRole(FindingsModel::kSortRole);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_sorted->setSortLocaleAware(true);
    m_table = makeTable(m_sorted, this);

    auto *save = new QPushButton(tr("Сохранить отчёт"), this);
    save->setObjectName(QStringLiteral("saveReportButton"));
    onUserAction(m_dialogs, save, &QPushButton::clicked, this, [this] { saveReport(); });
    auto *close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
}

QVector<Finding> CardCheckDialog::shownFindings() const
{
    // The cast holds because the constructor gives the proxy a FindingsModel as its source;
    // another proxy in between would break it.
    const auto &source = static_cast<const FindingsModel *>(m_sorted->sourceModel())->findings();
    QVector<Finding> shown;
    // Walks the rows as shown: if the top row stands for source row 5, source[5] is appended
    // first.
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        shown.append(source[m_sorted->mapToSource(m_sorted->index(row, 0)).row()]);
    return shown;
}

void CardCheckDialog::saveReport()
{
    const QString path = m_dialogs.saveFileName(tr("Текстовые файлы (*.txt)"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    const QVector<Finding> shown = shownFindings();
    // The heading, the summary, an empty line, then the findings.
    const QString text =
        QStringList{tr("Проверка карты %1").arg(m_folder), summaryText(shown), QString(), findingsText(shown)}.join(u'\n');
    // A failed write throws, which skips the confirmation below.
    replaceFile(CardPath(path), text.toUtf8());
    confirmSaved(m_dialogs);
}

void showCardCheck(const Card &card, Dialogs &dialogs, QWidget *parent)
{
    QVector<Finding> findings;
    {
        // The block restores the cursor before the dialog opens; findings is declared outside it
        // to last until the move.
        const WaitCursor wait;
        findings = checkCard(card);
    }
    auto *dialog = new CardCheckDialog(card, std::move(findings), dialogs, parent);
    // No pointer to the dialog is kept, so it has to delete itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
