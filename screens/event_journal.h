#pragma once

#include <QWidget>

class TfrmEvent : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmEvent(QWidget *parent = nullptr);

    void AfterCreate();
};
