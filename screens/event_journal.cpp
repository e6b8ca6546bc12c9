/*
 * Builds the widget with its parent and leaves AfterCreate empty.
 */
#include "event_journal.h"

TfrmEvent::TfrmEvent(QWidget *parent)
    : QWidget(parent)
{
}

void TfrmEvent::AfterCreate()
{
}
