// SPDX-License-Identifier: GPL-3.0-or-later
#include "cataloguepage.h"
#include "generalsettingspage.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// "Общие настройки" and "Служебные файлы" at their designed size place every
// control where the design has it; a larger page gives its room to the tree
// (and the hints' width) while choices and buttons keep their size and corner.
namespace {

constexpr QSize kDesignSize(844, 529);
constexpr QSize kGrowth(300, 200);

enum class Follows { TopLeft, BottomLeft, BottomRight, Both, Width };

struct Placed
{
    const char *name;
    QRect design;
    Follows follows;
};

// Where a control placed at `design` stands once the page grew by kGrowth.
QRect grown(const Placed &placed)
{
    const QRect r = placed.design;
    switch (placed.follows) {
    case Follows::TopLeft:
        return r;
    case Follows::BottomLeft:
        return r.translated(0, kGrowth.height());
    case Follows::BottomRight:
        return r.translated(kGrowth.width(), kGrowth.height());
    case Follows::Both:
        return r.adjusted(0, 0, kGrowth.width(), kGrowth.height());
    case Follows::Width:
        return QRect(r.x(), r.y() + kGrowth.height(), r.width() + kGrowth.width(), r.height());
    }
    return r;
}

struct PageCase
{
    const char *title;
    std::unique_ptr<QWidget> (*make)();
    std::vector<Placed> controls;
};

void expectPlaced(const QWidget &page, const std::vector<Placed> &controls, bool afterGrowth)
{
    for (const Placed &placed : controls) {
        SCOPED_TRACE(placed.name);
        const auto *control = page.findChild<QWidget *>(QLatin1String(placed.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), afterGrowth ? grown(placed) : placed.design);
    }
}

} // namespace

TEST(SettingsPagesLayout, DesignedPlacesAtTheDesignSizeAndOnlyTheTextsGrow)
{
    const PageCase cases[] = {
        {"Общие настройки",
         [] { return std::unique_ptr<QWidget>(new GeneralSettingsPage); },
         {{"sensitivityChoice", QRect(312, 53, 145, 22), Follows::TopLeft},
          {"returnToNormalChoice", QRect(312, 96, 145, 22), Follows::TopLeft},
          {"checkCardButton", QRect(16, 479, 145, 25), Follows::BottomLeft},
          {"saveGeneralButton", QRect(725, 479, 107, 25), Follows::BottomRight}}},
        {"Служебные файлы",
         [] { return std::unique_ptr<QWidget>(new CataloguePage([] { return 0; })); },
         {{"catalogueKindChoice", QRect(200, 24, 169, 22), Follows::TopLeft},
          {"catalogueTree", QRect(24, 64, 808, 294), Follows::Both},
          {"hintsText", QRect(24, 364, 808, 100), Follows::Width},
          {"saveCatalogueButton", QRect(608, 479, 224, 25), Follows::BottomRight}}},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.title);
        const std::unique_ptr<QWidget> page = c.make();
        page->resize(kDesignSize);
        page->show();
        expectPlaced(*page, c.controls, false);
        page->resize(kDesignSize + kGrowth);
        expectPlaced(*page, c.controls, true);
    }
}
