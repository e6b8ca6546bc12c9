// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

// With Qt's catalogues installed, the standard dialogs speak the program's
// Russian: the file dialog's captions and the standard buttons.
TEST(QtTranslations, StandardDialogsSpeakRussian)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_ru.qm")))
        GTEST_SKIP() << "Qt's Russian catalogues are not installed (qt6-translations-l10n)";
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault() changes it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator translator;
    ASSERT_TRUE(loadQtTranslations(translator));
    QApplication::installTranslator(&translator);
    // Runs when the test body is left, also through a failed ASSERT below. Being declared after
    // the translator, it removes the translator before that object is destroyed.
    const auto restore = qScopeGuard([&] {
        QApplication::removeTranslator(&translator);
        QLocale::setDefault(before);
    });

    const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QFileDialog files;
    // A native dialog has no Qt child widgets, so the label could not be found in it.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto *lookIn = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_TRUE(lookIn);
    EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
    // One Cyrillic letter is enough, so the exact wording of Qt's catalogue is not fixed here.
    EXPECT_TRUE(lookIn->text().contains(QRegularExpression(QStringLiteral("[А-Яа-я]")))) << lookIn->text().toStdString();
}
