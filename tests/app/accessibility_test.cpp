// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds on each page of the real window opened on the
// demo card: every control it can reach has a name that says what it is for.
#include "cardfolder.h"
#include "startedwindow.h"

#include <QAccessible>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The tables of cells, trees and lists name their items by their contents:
// the walk names the view and leaves the items to it.
bool namesItsItems(QAccessible::Role role)
{
    return role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List
        || role == QAccessible::ComboBox;
}

// A combo box or an edit field whose name is only the value it holds says
// nothing of what it is for, so its own accessible name is what counts. Qt
// gives the value as a combo box's name on Linux whatever its own name.
QString spokenName(QAccessibleInterface *control)
{
    const auto *widget = qobject_cast<const QWidget *>(control->object());
    const QAccessible::Role role = control->role();
    if (widget && (role == QAccessible::ComboBox || role == QAccessible::EditableText || role == QAccessible::SpinBox))
        return widget->accessibleName();
    return control->text(QAccessible::Name);
}

QString describe(QAccessibleInterface *control)
{
    const QObject *object = control->object();
    if (!object)
        return QStringLiteral("an item of role %1").arg(int(control->role()));
    const QString named = QStringLiteral("%1 \"%2\"").arg(QLatin1String(object->metaObject()->className()), object->objectName());
    return object->objectName().isEmpty() && object->parent() ? named + QStringLiteral(" in ") + object->parent()->objectName() : named;
}

void collectUnnamed(QAccessibleInterface *control, QStringList &unnamed)
{
    const QAccessible::State state = control->state();
    if (state.invisible)
        return;
    if (state.focusable && spokenName(control).isEmpty())
        unnamed << describe(control);
    if (namesItsItems(control->role()))
        return;
    for (int i = 0; i < control->childCount(); ++i) {
        if (QAccessibleInterface *child = control->child(i))
            collectUnnamed(child, unnamed);
    }
}

struct DemoWindow
{
    DemoWindow()
    {
        copyDemoCard(card.dir());
        startUp(form, dialogs, card.path(QStringLiteral("pb.dat")));
    }

    void showTab(const char *tabs, int index)
    {
        form.findChild<QTabWidget *>(QLatin1String(tabs))->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    QString nameOf(const char *tab, const char *control) const
    {
        QWidget *page = form.findChild<QWidget *>(QLatin1String(tab));
        const auto *widget = page->findChild<QWidget *>(QLatin1String(control));
        return widget ? widget->accessibleName() : QStringLiteral("<no %1>").arg(QLatin1String(control));
    }

    TempCard card;
    ScriptedDialogs dialogs;
    MainWindow form{dialogs};
};

} // namespace

TEST(accessibility, EveryFocusableControlOfEveryPageHasAName)
{
    DemoWindow window;
    ASSERT_TRUE(window.form.isVisible());
    const std::pair<const char *, int> pages[] = {
        {"topTabs", kEventsTab},        {"topTabs", kCallsTab},           {"topTabs", kStatisticsTab},
        {"topTabs", kSettingsTab},      {"settingsTabs", kConcentratorsTab}, {"settingsTabs", kGeneralTab},
        {"settingsTabs", kServiceFilesTab},
    };
    for (const auto &[tabs, index] : pages) {
        SCOPED_TRACE(std::string(tabs) + " " + std::to_string(index));
        window.showTab(tabs, index);
        QStringList unnamed;
        collectUnnamed(QAccessible::queryAccessibleInterface(&window.form), unnamed);
        EXPECT_EQ(unnamed, QStringList());
    }
}

TEST(accessibility, ControlsAreNamedByWhatTheyAreFor)
{
    DemoWindow window;
    const struct
    {
        const char *tab;
        const char *control;
        QString name;
    } cases[] = {
        {"eventJournalTab", "fromDate", QStringLiteral("Начало интервала")},
        {"eventJournalTab", "toDate", QStringLiteral("Конец интервала")},
        {"callJournalTab", "fromDate", QStringLiteral("Начало интервала")},
        {"callJournalTab", "toDate", QStringLiteral("Конец интервала")},
        {"statisticsTab", "fromDate", QStringLiteral("Начало интервала")},
        {"statisticsTab", "toDate", QStringLiteral("Конец интервала")},
        {"eventJournalTab", "journalGrid", QStringLiteral("Журнал событий")},
        {"callJournalTab", "journalGrid", QStringLiteral("Журнал ПГС")},
        {"eventJournalTab", "concentratorFilter", QStringLiteral("Конц.")},
        {"eventJournalTab", "kindFilter", QStringLiteral("Вид событий")},
        {"callJournalTab", "directionFilter", QStringLiteral("Направление вызова")},
        {"eventJournalTab", "searchEdit", QStringLiteral("Поиск")},
        {"statisticsTab", "totalsLabel", QStringLiteral("Итоги")},
        {"concentratorsTab", "nameChoice", QStringLiteral("Название")},
        {"concentratorsTab", "concentratorList", QStringLiteral("Номера")},
        {"concentratorsTab", "elementTree", QStringLiteral("Шаблон")},
        {"catalogueTab", "catalogueKindChoice", QStringLiteral("Выберите файл шаблона")},
        {"catalogueTab", "catalogueTree", QStringLiteral("Шаблон")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.control);
        EXPECT_EQ(window.nameOf(c.tab, c.control), c.name);
    }
}

// A button of the concentrator page says what it stands for, its number and
// its caption on one line, the sensor's options as shown.
TEST(accessibility, ChannelAndSensorButtonsSayTheirNumberAndCaption)
{
    DemoWindow window;
    window.showTab("settingsTabs", kConcentratorsTab);
    auto *page = window.form.findChild<QWidget *>(QStringLiteral("concentratorsTab"));
    const std::pair<const char *, QStringList> groups[] = {
        {"pgsButtons",
         {QStringLiteral("Канал 1: Лифт 1, кабина"), QStringLiteral("Канал 2: Лифт 2, кабина"),
          QStringLiteral("Канал 3: Подъезд 1")}},
        {"sensorButtons",
         {QStringLiteral("Датчик 1: Дверь шахты"), QStringLiteral("Датчик 2: Дверь машинного зала (Инв.)"),
          QStringLiteral("Датчик 3: Пожар"), QStringLiteral("Датчик 4: Задымление (2мин.)"),
          QStringLiteral("Датчик 5: Резерв")}},
    };
    for (const auto &[group, names] : groups) {
        SCOPED_TRACE(group);
        QStringList spoken;
        for (const QPushButton *button : page->findChild<QWidget *>(QLatin1String(group))->findChildren<QPushButton *>())
            spoken << button->accessibleName();
        EXPECT_EQ(spoken, names);
    }
}
