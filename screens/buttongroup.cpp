// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttongroup.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
constexpr int kSelectionFrame = 2; // the selected button is outlined in the highlight colour
constexpr int kTextMargin = 4;
constexpr int kGrowthPercent = 150; // the tallest a group grows, against its design height

} // namespace

ButtonGroup::ButtonGroup(int count, QSize buttonSize, const QString &buttonKind, QWidget *parent)
    : QWidget(parent)
    , m_buttonSize(buttonSize)
    , m_buttonKind(buttonKind)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Ten buttons 30 high may grow to 10 * 30 * 150 / 100 = 450.
    setMaximumHeight(count * buttonSize.height() * kGrowthPercent / 100);
    for (int i = 0; i < count; ++i) {
        auto *button = new CaptionButton(this);
        button->setCheckable(true);
        // A click toggles a checkable button, so pressing the selected one would clear it;
        // setSelected() checks it again, and runs before the signal so that listeners find the new
        // selection in place.
        connect(button, &QPushButton::clicked, this, [this, i] {
            setSelected(i);
            emit buttonClicked(i);
        });
        m_buttons.append(button);
        // Gives the button its spoken name from the start; it must be in m_buttons by now, as
        // setCaption() finds it there.
        setCaption(i, QString());
    }
    layoutButtons();
}

QString ButtonGroup::caption(int index) const
{
    // The cast holds because the constructor puts only CaptionButtons in the list.
    return static_cast<CaptionButton *>(m_buttons[index])->caption();
}

void ButtonGroup::setCaption(int index, const QString &caption)
{
    auto *button = static_cast<CaptionButton *>(m_buttons[index]);
    button->setCaption(caption);
    const QString number = QStringLiteral("%1 %2").arg(m_buttonKind).arg(index + 1);
    QString spoken = caption;
    spoken.replace(kLineBreak, QStringLiteral(" "));
    button->setAccessibleName(spoken.isEmpty() ? number : number + QStringLiteral(": ") + spoken);
}

// An index with no button, such as -1, clears them all.
void ButtonGroup::setSelected(int index)
{
    m_selected = index;
    for (int i = 0; i < count(); ++i)
        m_buttons[i]->setChecked(i == index);
}

// Integer division leaves spare pixels under the last button: three in a height of 100 are 33
// each, with 1 over.
QRect ButtonGroup::buttonRect(int index) const
{
    const int h = buttonHeight();
    return QRect(0, index * h, width(), h);
}

QAbstractButton *ButtonGroup::button(int index) const
{
    return m_buttons[index];
}

QSize ButtonGroup::sizeHint() const
{
    return QSize(m_buttonSize.width(), count() * m_buttonSize.height());
}

// Room for a caption of two lines on every button.
QSize ButtonGroup::minimumSizeHint() const
{
    const int twoLines = 2 * fontMetrics().lineSpacing() + 2 * kTextMargin;
    // A design height below two lines wins, so the minimum does not exceed sizeHint().
    return QSize(m_buttonSize.width(), count() * qMin(twoLines, m_buttonSize.height()));
}

void ButtonGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void ButtonGroup::layoutButtons()
{
    for (int i = 0; i < count(); ++i)
        m_buttons[i]->setGeometry(buttonRect(i));
}

CaptionButton::CaptionButton(QWidget *parent)
    : QPushButton(parent)
{
}

// The caption is kept apart from QPushButton's own text, so update() is needed to have it drawn
// anew.
void CaptionButton::setCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = caption;
    shown.replace(kLineBreak, QStringLiteral("\n"));
    setToolTip(shown);
    update();
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With no text the style draws the button's face alone; the caption is painted over it at the
    // end.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (isChecked()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kSelectionFrame));
        // Drawn inset by the pen's width so that the outline stays inside the button.
        painter.drawRect(rect().adjusted(kSelectionFrame, kSelectionFrame, -kSelectionFrame, -kSelectionFrame));
    }

    // The block of one or two lines is centred on the button: its top lies
    // half a button below the top, less half a line per line.
    const int lineCount = m_caption.contains(u'\r') ? 2 : 1;
    const int lineHeight = fontMetrics().height();
    QRect text = rect();
    // With a height of 40 and lines of 15, 15 / 2 gives 7: one line starts at 13, two at 6.
    text.setTop(text.top() + height() / 2 - (lineHeight / 2) * lineCount);
    // A line wider than the button ends in an ellipsis; the tool tip holds it whole.
    QStringList lines = m_caption.split(kLineBreak);
    // Each line is cut on its own, to a width that leaves kTextMargin free on either side.
    for (QString &line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideRight, width() - 2 * kTextMargin);
    const QString shown = lines.join(u'\n');
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, shown);
}
