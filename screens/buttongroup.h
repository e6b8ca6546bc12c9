// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QStringList>
#include <QVector>
#include <QWidget>

// A column of full-width buttons, each as high as the group's height div the
// number of buttons, at most one of them shown as selected. Each button draws
// its caption itself: one line centred on the button, or two lines (split at
// CR LF) centred as a block. In a layout the group keeps the width of its
// buttons' design size and grows in height to half as much again; it shrinks
// no lower than two lines of caption per button. A screen reader calls each
// button by what it stands for, its number and its caption on one line:
// "Датчик 3: Дверь шахты (Инв.)".
class ButtonGroup : public QWidget
{
    Q_OBJECT

public:
    // buttonKind: what each button stands for, "Датчик" or "Канал".
    ButtonGroup(int count, QSize buttonSize, const QString &buttonKind, QWidget *parent);

    int count() const { return int(m_buttons.size()); }
    QString caption(int index) const;
    void setCaption(int index, const QString &caption);

    int selected() const { return m_selected; } // -1 when none
    void setSelected(int index);

    QRect buttonRect(int index) const; // in the group's own coordinates
    QAbstractButton *button(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user pressed a button; it is already shown as selected.
    void buttonClicked(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int buttonHeight() const { return height() / count(); }
    void layoutButtons();

    QSize m_buttonSize;
    QString m_buttonKind;
    QVector<QPushButton *> m_buttons;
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
