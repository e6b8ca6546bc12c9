/*
 * Puts questions to the user through modal Qt dialogs: message boxes, a text prompt and file
 * pickers. Each call blocks until its dialog closes and returns the answer directly, with no state
 * kept between calls. A cancelled prompt gives false and a cancelled file picker an empty string.
 * The pickers start in the process's current directory.
 */
#include "qtdialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool QtDialogs::message(const QString &text, Icon icon, Buttons buttons)
{
    QMessageBox box(toQt(icon), ApplicationTitle(), text);
    if (buttons == Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Enter pressed straight away then declines instead of confirming.
        box.setDefaultButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString entered = QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, value, &ok);
    // On cancel the caller's value stays as it was.
    if (ok)
        value = entered;
    return ok;
}

QString QtDialogs::openFileName(const QString &filter)
{
    return QFileDialog::getOpenFileName(nullptr, QString(), QDir::currentPath(), filter);
}

QString QtDialogs::saveFileName(const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(nullptr, QString(), QDir::currentPath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The dialog returns the name of an existing file without asking about overwriting it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
