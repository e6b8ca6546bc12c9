// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/common/dialogs.h"

#include <QQueue>
#include <QStringList>
#include <QVector>

#include <optional>

// Dialogs for tests: records every message and answers from queues filled by
// the test, which hands it to the window or page under test. An unexpected
// prompt (empty queue) is answered with Cancel and recorded, so a test can
// see it.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        Icon icon;
        Buttons buttons;
    };
    struct Asked
    {
        QString caption;
        QString prompt;
        QString preset;
        int maxLength; // 0: no limit
    };

    bool message(const QString &text, Icon icon, Buttons buttons) override;
    // An input longer than maxLength is cut to it, as the field takes no more.
    bool askText(const QString &caption, const QString &prompt, QString &value, int maxLength) override;
    Answer askYesNoCancel(const QString &text) override;
    QString openFileName(const QString &filter) override;
    QString saveFileName(const QString &filter, const QString &defaultSuffix, const QString &proposed) override;
    QString folderName(const QString &caption) override;

    QQueue<bool> messageAnswers;          // for OkCancel boxes; default true for Ok boxes
    QQueue<Answer> yesNoCancelAnswers;    // empty = Cancel; the question is recorded in shown
    QQueue<std::optional<QString>> inputs; // nullopt = Cancel
    QQueue<QString> openFiles;            // empty = Cancel
    QQueue<QString> saveFiles;            // empty = Cancel
    QQueue<QString> folders;              // empty = Cancel

    QVector<Shown> shown;
    QVector<Asked> asked;
    QStringList filters;
    QStringList proposedSaves; // what each save dialog proposed, empty for nothing

    QStringList texts() const;
};
