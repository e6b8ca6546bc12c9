// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QPushButton;

// The keys of the pages. A key answers while its widget is shown and enabled,
// so of the pages on the window's tabs only the one shown does; the widget's
// tool tip names the key ("Обновить — F5"), a line per key. The shortcuts are
// the widget's children.

// Ctrl+S presses "Сохранить".
void addSaveKey(QPushButton *save);

// F5 presses "Обновить" while it reads so, and Esc while it reads "Отмена",
// the caption it takes while the work it started runs.
void addRefreshKeys(QPushButton *refresh);

// Ctrl+F puts the focus into "Поиск", its text selected for a new one.
void addSearchKey(QLineEdit *search);
