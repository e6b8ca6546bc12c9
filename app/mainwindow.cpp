#include "mainwindow.h"

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Системный телефон диспетчера МИРТАН"));
    resize(860, 585);
}
