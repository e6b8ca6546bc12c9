// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/qtdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Room a window manager's title bar takes beside the caption: icon, buttons
// and the caption's bolder type.
constexpr int kTitleBarButtonsWidth = 160;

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

// Where the file dialogs open: the folder the program was started in, as a
// terminal user expects; but where it was started in its own folder, as the
// Windows Start menu starts it, the user's documents, for no export belongs
// beside the program.
QString startFolder()
{
    const QString current = QDir::currentPath();
    if (QDir(current) != QDir(QCoreApplication::applicationDirPath()))
        return current;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

bool QtDialogs::message(const QString &text, Icon icon, Buttons buttons)
{
    QMessageBox box(toQt(icon), applicationTitle(), text);
    if (buttons == Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Ok;
}

bool QtDialogs::askText(const QString &caption, const QString &prompt, QString &value, int maxLength)
{
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    // Wide enough for the title bar to show the caption whole beside its buttons.
    dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(caption) + kTitleBarButtonsWidth);
    dialog.setTextValue(value); // makes the dialog's line edit
    if (auto *field = dialog.findChild<QLineEdit *>(); field && maxLength > 0)
        field->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

Dialogs::Answer QtDialogs::askYesNoCancel(const QString &text)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(tr("Да"));
    box.button(QMessageBox::No)->setText(tr("Нет"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtDialogs::openFileName(const QString &filter)
{
    return QFileDialog::getOpenFileName(nullptr, QString(), startFolder(), filter);
}

QString QtDialogs::saveFileName(const QString &filter, const QString &defaultSuffix, const QString &proposed)
{
    QFileDialog dialog(nullptr, QString(), startFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed); // an absolute path takes the dialog to its folder
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::folderName(const QString &caption)
{
    return QFileDialog::getExistingDirectory(nullptr, caption, startFolder());
}
