// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The lines of a message as a message box shows them: joined by CR LF, the
// line break the telephone's tools have always put in their messages. Texts
// are made line by line, never with a line break inside.
inline QString messageLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Every modal thing the program shows goes through here, so that tests can
// replace the real Qt dialogs (QtDialogs) with scripted answers. The program
// makes one and hands it down: to the window, the pages it makes and what
// they use. Nothing reaches for a global one, so each window under test has
// its own. Message boxes are modal, have no owner window and take the
// application title as caption.
class Dialogs
{
    Q_DECLARE_TR_FUNCTIONS(Dialogs)

public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    // True when the user pressed OK. With OkCancel, Cancel is the default.
    virtual bool message(const QString &text, Icon icon, Buttons buttons = Buttons::Ok) = 0;
    // The input prompt: false when cancelled; value holds the preset entry and
    // receives the text entered, unchanged. The field takes no more than
    // maxLength characters when it is above 0.
    virtual bool askText(const QString &caption, const QString &prompt, QString &value, int maxLength = 0) = 0;
    // Question icon with "Да", "Нет" and "Отмена", "Отмена" the default.
    virtual Answer askYesNoCancel(const QString &text) = 0;
    // Empty when cancelled.
    virtual QString openFileName(const QString &filter) = 0;
    // proposed: the file the dialog starts with, in its usual folder when the
    // path is relative; none when empty. Every caller calls through a
    // Dialogs &, so the default argument is always this one.
    virtual QString saveFileName(const QString &filter, const QString &defaultSuffix,
                                 const QString &proposed = QString()) = 0;
    virtual QString folderName(const QString &caption) = 0;
};

// "Сохранено": how every save and export confirms it is done. buttons as
// message() takes them (the concentrator page's confirmation has Cancel too).
void confirmSaved(Dialogs &dialogs, Dialogs::Buttons buttons = Dialogs::Buttons::Ok);

// The executable's file name up to its first ".", letters after the first in
// lower case: the caption of every message box.
QString applicationTitle();
