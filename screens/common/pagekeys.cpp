// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/pagekeys.h"

#include "screens/common/journalcontrols.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {

// The translation context of the keys' descriptions.
class PageKeys
{
    Q_DECLARE_TR_FUNCTIONS(PageKeys)
};

QShortcut *addKey(QWidget *widget, const QKeySequence &key, const QString &action)
{
    auto *shortcut = new QShortcut(key, widget);
    const QString line = QStringLiteral("%1 — %2").arg(action, key.toString(QKeySequence::NativeText));
    widget->setToolTip(widget->toolTip().isEmpty() ? line : widget->toolTip() + u'\n' + line);
    return shortcut;
}

} // namespace

void addSaveKey(QPushButton *save)
{
    QShortcut *key = addKey(save, QKeySequence(Qt::CTRL | Qt::Key_S), PageKeys::tr("Сохранить"));
    QObject::connect(key, &QShortcut::activated, save, &QPushButton::click);
}

// Each key presses the button only while it reads the key's caption, so that
// F5 never cancels and Esc never starts the work.
void addRefreshKeys(QPushButton *refresh)
{
    for (const auto &[key, caption] : {std::pair(Qt::Key_F5, refreshButtonText()), std::pair(Qt::Key_Escape, cancelButtonText())}) {
        QShortcut *shortcut = addKey(refresh, QKeySequence(key), caption);
        QObject::connect(shortcut, &QShortcut::activated, refresh, [refresh, caption = caption] {
            if (refresh->text() == caption)
                refresh->click();
        });
    }
}

void addSearchKey(QLineEdit *search)
{
    QShortcut *key = addKey(search, QKeySequence(Qt::CTRL | Qt::Key_F), PageKeys::tr("Поиск"));
    QObject::connect(key, &QShortcut::activated, search, [search] {
        search->setFocus(Qt::ShortcutFocusReason);
        search->selectAll();
    });
}
