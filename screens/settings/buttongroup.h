// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVector>
#include <QWidget>

// A column of buttons of equal height with their numbers, "1" up, beside them,
// at most one shown as selected. Each button draws its caption itself: one
// line centred on the button, or two lines (split at CR LF) centred as a
// block. Sizes follow the font: a button is wide enough for a name of the
// card's 20 characters and, by its design, lines of text high; in a layout
// the group grows in height to half as much again and shrinks no lower than
// two lines of caption per button. A screen reader calls each button by what
// it stands for, its number and its caption on one line: "Датчик 3: Дверь
// шахты (Инв.)".
class ButtonGroup : public QWidget
{
    Q_OBJECT

public:
    // buttonKind: what each button stands for, "Датчик" or "Канал";
    // buttonLines: the height its design gives a button, in lines of text.
    ButtonGroup(int count, int buttonLines, const QString &buttonKind, QWidget *parent);

    int count() const { return int(m_buttons.size()); }
    QString caption(int index) const;
    void setCaption(int index, const QString &caption);

    int selected() const { return m_selected; } // -1 when none
    void setSelected(int index);

    QAbstractButton *button(int index) const;
    QLabel *number(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user pressed a button; it is already shown as selected.
    void buttonClicked(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    QSize buttonSize() const; // as designed, in the group's font
    int numberWidth() const;
    void fitToFont();

    int m_buttonLines;
    QString m_buttonKind;
    QVector<QPushButton *> m_buttons;
    QVector<QLabel *> m_numbers;
    int m_selected = -1;
};

// A button of the group: the style draws the button, the caption is drawn here.
class CaptionButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CaptionButton(QWidget *parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};
