// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/cataloguepage.h"
#include "screens/settings/generalsettingspage.h"
#include "scripteddialogs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// "Общие настройки" and "Служебные файлы" size themselves from their font: at
// their own size nothing is cut or overlaps; a larger page gives its room to
// the tree (and the hints' width) while choices and buttons keep their size
// and corner. So at the desktop's font and at half as large again (144 dpi).
namespace {

// Width and height differ, so a control that follows the wrong axis is noticed.
constexpr QSize kGrowth(300, 200);

// The corner a control keeps its distance to, or how it stretches: Both grows in both directions,
// Width moves down with the bottom edge and grows only sideways.
enum class Follows { TopLeft, BottomLeft, BottomRight, Both, Width };

struct Placed
{
    const char *name;
    Follows follows;
};

// Where a control at `own` stands once the page grew by kGrowth.
QRect grown(const QRect &own, Follows follows)
{
    // For a control at (10, 20) of 100x30, BottomRight gives (310, 220) at the same size, Both
    // gives (10, 20) with 400x230, and Width gives (10, 220) with 400x30.
    switch (follows) {
    case Follows::TopLeft:
        return own;
    case Follows::BottomLeft:
        return own.translated(0, kGrowth.height());
    case Follows::BottomRight:
        return own.translated(kGrowth.width(), kGrowth.height());
    case Follows::Both:
        return own.adjusted(0, 0, kGrowth.width(), kGrowth.height());
    case Follows::Width:
        return QRect(own.x(), own.y() + kGrowth.height(), own.width() + kGrowth.width(), own.height());
    }
    return own;
}

struct PageCase
{
    const char *title;
    // A plain function pointer, so the lambdas given for it can capture nothing and get the card
    // and dialogs as arguments.
    std::unique_ptr<QWidget> (*make)(const Card &card, Dialogs &dialogs);
    std::vector<Placed> controls;
};

} // namespace

TEST(SettingsPagesLayout, NothingCutAtTheirOwnSizeAndOnlyTheTextsGrow)
{
    const PageCase cases[] = {
        {"Общие настройки",
         [](const Card &card, Dialogs &dialogs) { return std::unique_ptr<QWidget>(new GeneralSettingsPage(card, dialogs)); },
         {{"sensitivityChoice", Follows::TopLeft},
          {"returnToNormalChoice", Follows::TopLeft},
          {"checkCardButton", Follows::BottomLeft},
          {"saveGeneralButton", Follows::BottomRight}}},
        {"Служебные файлы",
         [](const Card &card, Dialogs &dialogs) {
             return std::unique_ptr<QWidget>(new CataloguePage(card, [] { return 0; }, dialogs));
         },
         {{"catalogueKindChoice", Follows::TopLeft},
          {"catalogueTree", Follows::Both},
          {"hintsText", Follows::Width},
          {"saveCatalogueButton", Follows::BottomRight}}},
    };
    const Card card; // no card: the layout asks for none
    ScriptedDialogs dialogs;
    for (const PageCase &c : cases) {
        for (const qreal scale : {1.0, 1.5}) {
            SCOPED_TRACE(c.title);
            SCOPED_TRACE(scale);
            // A new page for each scale, so no size or font is carried over from the round before.
            const std::unique_ptr<QWidget> page = c.make(card, dialogs);
            QFont font = page->font();
            // Needs a font sized in points; 10 pt becomes 15 pt at 1.5. It is set before
            // sizeHint() is asked, as the page's own size follows from it.
            font.setPointSizeF(font.pointSizeF() * scale);
            page->setFont(font);
            page->resize(page->sizeHint());
            page->show();
            // Lets the pending show and layout events run; geometry read earlier might not be
            // final.
            QCoreApplication::processEvents();
            // own[k] belongs to controls[k]. The ASSERT below leaves the test at a missing
            // control, so the two never get out of step.
            std::vector<QRect> own;
            for (const Placed &placed : c.controls) {
                SCOPED_TRACE(placed.name);
                const auto *control = page->findChild<QWidget *>(QLatin1String(placed.name));
                ASSERT_NE(control, nullptr);
                EXPECT_GE(control->width(), control->minimumSizeHint().width());
                EXPECT_GE(control->height(), control->minimumSizeHint().height());
                // geometry() is relative to the parent widget, so this and the overlap check
                // expect controls placed directly on the page.
                EXPECT_TRUE(page->rect().contains(control->geometry()));
                // Comparing with the earlier ones only still covers each pair once.
                for (const QRect &before : own)
                    EXPECT_FALSE(before.intersects(control->geometry()));
                own.push_back(control->geometry());
            }
            for (const QLabel *label : page->findChildren<QLabel *>()) {
                // A hidden label is not laid out, so its size says nothing.
                if (label->isVisible()) {
                    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
                }
            }
            page->resize(page->size() + kGrowth);
            QCoreApplication::processEvents();
            for (size_t k = 0; k < c.controls.size(); ++k) {
                SCOPED_TRACE(c.controls[k].name);
                const auto *control = page->findChild<QWidget *>(QLatin1String(c.controls[k].name));
                // Compared to the pixel, position and size alike, so a control that should keep
                // its size may not stretch even slightly.
                EXPECT_EQ(control->geometry(), grown(own[k], c.controls[k].follows));
            }
        }
    }
}
