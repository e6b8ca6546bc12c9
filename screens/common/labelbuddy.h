// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QWidget;

// The label goes with the control: its mnemonic moves the focus there, and a
// screen reader calls the control by the label's text. Qt reads a buddy's
// label for some controls but on Linux gives a combo box its value instead,
// and an edit field inside a group box the box's title.
void labelFor(QLabel *label, QWidget *control);
