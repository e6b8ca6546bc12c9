/*
 * Declares a QWidget subclass with one public method besides its constructor.
 */
#pragma once

#include <QWidget>

class TfrmPGSJournal : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPGSJournal(QWidget *parent = nullptr);

    void AfterCreate();
};
