#pragma once

#include <QWidget>

class TfrmConcSet : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmConcSet(QWidget *parent = nullptr);

    void AfterCreate();
    void AfterShow();

    // Items of the concentrator list: the settings page restricts catalogue edits while there are any.
    int concentratorCount() const;
};
