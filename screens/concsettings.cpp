#include "concsettings.h"

TfrmConcSet::TfrmConcSet(QWidget *parent)
    : QWidget(parent)
{
}

void TfrmConcSet::AfterCreate()
{
}

void TfrmConcSet::AfterShow()
{
}

int TfrmConcSet::concentratorCount() const
{
    return 0;
}
