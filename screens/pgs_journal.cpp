/*
 * A bare widget: the parent goes to QWidget, AfterCreate() does nothing.
 */
#include "pgs_journal.h"

TfrmPGSJournal::TfrmPGSJournal(QWidget *parent)
    : QWidget(parent)
{
}

void TfrmPGSJournal::AfterCreate()
{
}
