// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/buttongroup.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
constexpr int kSelectionFrame = 2; // the selected button is outlined in the highlight colour
constexpr int kTextMargin = 4;
// A sample of the longest name the card holds, of letters wider than most.
const QString kWidestName(20, u'Д');
constexpr int kGrowthPercent = 150; // the tallest a group grows, against its design height

} // namespace

ButtonGroup::ButtonGroup(int count, int buttonLines, const QString &buttonKind, QWidget *parent)
    : QWidget(parent)
    , m_buttonLines(buttonLines)
    , m_buttonKind(buttonKind)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(QMargins());
    grid->setVerticalSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto *number = new QLabel(QString::number(i + 1), this);
        number->setObjectName(QStringLiteral("number%1").arg(i + 1));
        number->setAlignment(Qt::AlignCenter);
        auto *button = new CaptionButton(this);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, [this, i] {
            setSelected(i);
            emit buttonClicked(i);
        });
        grid->addWidget(number, i, 0);
        grid->addWidget(button, i, 1);
        grid->setRowStretch(i, 1);
        m_numbers.append(number);
        m_buttons.append(button);
        setCaption(i, QString());
    }
    fitToFont();
}

QString ButtonGroup::caption(int index) const
{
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

void ButtonGroup::setSelected(int index)
{
    m_selected = index;
    for (int i = 0; i < count(); ++i)
        m_buttons[i]->setChecked(i == index);
}

QAbstractButton *ButtonGroup::button(int index) const
{
    return m_buttons[index];
}

QLabel *ButtonGroup::number(int index) const
{
    return m_numbers[index];
}

QSize ButtonGroup::buttonSize() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(kWidestName) + 2 * (kTextMargin + kSelectionFrame),
                 m_buttonLines * metrics.lineSpacing() + 2 * kTextMargin);
}

int ButtonGroup::numberWidth() const
{
    return 3 * fontMetrics().horizontalAdvance(u'0'); // two digits with room about them
}

QSize ButtonGroup::sizeHint() const
{
    return QSize(numberWidth() + buttonSize().width(), count() * buttonSize().height());
}

// Room for a caption of two lines on every button.
QSize ButtonGroup::minimumSizeHint() const
{
    const int twoLines = 2 * fontMetrics().lineSpacing() + 2 * kTextMargin;
    return QSize(sizeHint().width(), count() * qMin(twoLines, buttonSize().height()));
}

void ButtonGroup::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void ButtonGroup::fitToFont()
{
    setMaximumHeight(sizeHint().height() * kGrowthPercent / 100);
    for (QLabel *number : m_numbers)
        number->setFixedWidth(numberWidth());
    updateGeometry();
}

CaptionButton::CaptionButton(QWidget *parent)
    : QPushButton(parent)
{
}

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
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (isChecked()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), kSelectionFrame));
        painter.drawRect(rect().adjusted(kSelectionFrame, kSelectionFrame, -kSelectionFrame, -kSelectionFrame));
    }

    // The block of one or two lines is centred on the button: its top lies
    // half a button below the top, less half a line per line.
    const int lineCount = m_caption.contains(u'\r') ? 2 : 1;
    const int lineHeight = fontMetrics().height();
    QRect text = rect();
    text.setTop(text.top() + height() / 2 - (lineHeight / 2) * lineCount);
    // A line wider than the button ends in an ellipsis; the tool tip holds it whole.
    QStringList lines = m_caption.split(kLineBreak);
    for (QString &line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideRight, width() - 2 * kTextMargin);
    const QString shown = lines.join(u'\n');
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, shown);
}
