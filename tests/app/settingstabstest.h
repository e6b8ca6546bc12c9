// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixture of the tests of "Общие настройки" and "Служебные файлы": the
// whole window on a card with two names, two PGS groups, two discrete-signal
// groups and "pb.dat", driven as the user drives it.

#include "card/cp1251.h"
#include "screens/settings/cataloguetreemodel.h"
#include "startedwindow.h"
#include "tempcard.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

// Writes a small card, opens the real window on it with scripted dialogs, and gives tests short
// calls to drive the catalogue tree and read it back. The constructor only writes the files;
// start() has to run before the other helpers, since the window, the view and the model are null
// until then. catalogueText() and outline() share one notation, so a test can compare the tree
// with the groups it wrote.
inline const QString kNames = QStringLiteral("naimen.dat");
inline const QString kPgs = QStringLiteral("ggs.dat");
inline const QString kDiscrete = QStringLiteral("dvx.dat");
inline const QString kGlobal = QStringLiteral("pb.dat");
inline const QString kSaved = QStringLiteral("Сохранено");

// Card text as the card holds it: code page 1251 with CR LF.
inline QByteArray cardBytes(QString text)
{
    // Expects bare LF: a CR LF already in the text would come out as CR CR LF.
    return Cp1251::encode(text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

inline QString nameCatalogue(const QStringList &names)
{
    QString text = QStringLiteral("0-___\n");
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("%1-%2\n").arg(i + 1).arg(names[i]);
    return text + QStringLiteral("\n255-Удалить\n");
}

// Groups "name:element,element"; codes by position, closed by "255-Резерв".
inline QString catalogueText(const QStringList &groups)
{
    QString text;
    for (int g = 0; g < groups.size(); ++g) {
        const QStringList parts = groups[g].split(u':');
        // A group has 32 codes and takes the first itself: "Диспетчер:Лифт" as group 1 gives
        // 32-Диспетчер and 33-Лифт. A 32nd element would land on the next group's code.
        text += QStringLiteral("%1-%2\n").arg(g * 32).arg(parts[0]);
        // Without a colon there are no elements, but "Двери:" gives one with an empty name.
        const QStringList elements = parts.size() > 1 ? parts[1].split(u',') : QStringList();
        for (int k = 0; k < elements.size(); ++k)
            text += QStringLiteral("%1-%2\n").arg(g * 32 + k + 1).arg(elements[k]);
    }
    return text + QStringLiteral("255-Резерв");
}

class SettingsTabsTest : public ::testing::Test
{
protected:
    SettingsTabsTest()
    {
        card.writeText(kNames, nameCatalogue({QStringLiteral("Склад"), QStringLiteral("Котельная")}));
        card.writeText(kPgs, catalogueText({QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}));
        card.writeText(kDiscrete, catalogueText({QStringLiteral("Шкафы:Шкаф 2,Шкаф 1"), QStringLiteral("Двери:Дверь")}));
        card.writeText(kGlobal, QStringLiteral("3\n2\n"));
    }

    void start()
    {
        form = std::make_unique<MainWindow>(dialogs);
        startUp(*form, dialogs, card.path(kNames));
        // A failed assertion leaves only start(), not the calling test, and the tree and model are
        // then still null.
        ASSERT_TRUE(form->isVisible());
        startMessages = dialogs.texts().mid(1); // after "Следует выбрать диск SD-карты"
        dialogs.shown.clear();
        catalogueTree = control<QTreeView>("catalogueTree");
        model = qobject_cast<CatalogueTreeModel *>(catalogueTree->model());
    }

    // Controls of the settings tabs first: other pages use the same names.
    template <typename Control>
    Control *control(const char *name) const
    {
        // The tabs are searched in this order, then the whole window; a name found nowhere, or
        // only on another type, gives null.
        for (const char *tab : {"catalogueTab", "generalSettingsTab"}) {
            if (auto *found = form->findChild<QWidget *>(QLatin1String(tab))->findChild<Control *>(QLatin1String(name)))
                return found;
        }
        return form->findChild<Control *>(QLatin1String(name));
    }

    void chooseKind(CatalogueKind kind) { pickCatalogueKind(*form, kind); }

    void select(NodeRef ref) { catalogueTree->setCurrentIndex(model->indexFor(ref)); }
    void press(Qt::Key key) { QTest::keyClick(catalogueTree, key); }
    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void settle() const
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Groups as "name:element,element", as catalogueText takes them.
    QStringList outline() const
    {
        // A group with no elements is written without the colon, the form catalogueText() reads as
        // having none.
        QStringList groups;
        for (const CatalogueGroup &g : model->tree().groups()) {
            QStringList elements;
            for (const CatalogueNode &e : g.elements)
                elements << e.text;
            groups << (elements.isEmpty() ? g.node.text : g.node.text + u':' + elements.join(u','));
        }
        return groups;
    }

    QList<bool> menuStates() const
    {
        return {control<QAction>("addGroupAction")->isEnabled(), control<QAction>("addChildAction")->isEnabled(),
                control<QAction>("deleteNodeAction")->isEnabled()};
    }

    // An empty box gives one empty string, not an empty list.
    QStringList hints() const { return control<QPlainTextEdit>("hintsText")->toPlainText().split(u'\n'); }

    // Members are destroyed in reverse order, so the window goes before the dialogs it was given.
    TempCard card;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
    QStringList startMessages;
    QTreeView *catalogueTree = nullptr;
    CatalogueTreeModel *model = nullptr;
};
