// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripteddialogs.h"

// Answers dialogs from queues in place of a user. Each call first records what it was asked, so a
// prompt without a queued answer still leaves a trace, then takes one answer from the front of its
// queue. A message with only an Ok button takes none, so messageAnswers must not count it.
bool ScriptedDialogs::message(const QString &text, Icon icon, Buttons buttons)
{
    shown.append(Shown{text, icon, buttons});
    if (buttons == Buttons::Ok)
        return true;
    return messageAnswers.isEmpty() ? false : messageAnswers.dequeue();
}

bool ScriptedDialogs::askText(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    // value still holds the preset here; it is overwritten only when an answer is accepted.
    asked.append(Asked{caption, prompt, value, maxLength});
    if (inputs.isEmpty())
        return false;
    const std::optional<QString> answer = inputs.dequeue();
    if (!answer)
        return false;
    // With maxLength 3, "abcd" becomes "abc"; with 0 the answer stays whole.
    value = maxLength > 0 ? answer->left(maxLength) : *answer;
    return true;
}

Dialogs::Answer ScriptedDialogs::askYesNoCancel(const QString &text)
{
    shown.append(Shown{text, Icon::Question, Buttons::OkCancel});
    return yesNoCancelAnswers.isEmpty() ? Answer::Cancel : yesNoCancelAnswers.dequeue();
}

QString ScriptedDialogs::openFileName(const QString &filter)
{
    filters.append(filter);
    return openFiles.isEmpty() ? QString() : openFiles.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString &filter, const QString &defaultSuffix, const QString &proposed)
{
    // Filter and suffix share one entry: "*.txt" and "txt" are recorded as "*.txt txt".
    filters.append(filter + QStringLiteral(" ") + defaultSuffix);
    proposedSaves.append(proposed);
    return saveFiles.isEmpty() ? QString() : saveFiles.dequeue();
}

QString ScriptedDialogs::folderName(const QString &caption)
{
    filters.append(caption);
    return folders.isEmpty() ? QString() : folders.dequeue();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result.append(s.text);
    return result;
}
