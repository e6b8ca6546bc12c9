// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/localeencoder.h"
#include "programrun.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kMessage = QStringLiteral("Нет папки или файла «a» — №1.");

// The message in the bytes of an encoding, spelled out.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// A locale of glibc made from the system's locale sources into folder, for LOCPATH.
bool makeLocale(const QString &folder, const QString &name, const QString &charmap)
{
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"), charmap, folder + u'/' + name});
    return localedef.waitForFinished() && localedef.exitStatus() == QProcess::NormalExit && localedef.exitCode() == 0;
}

} // namespace

TEST(LocaleEncoder, MessagesTakeTheLocalesEncodingAndUtf8WhereItHasNoCyrillic)
{
    const QByteArray utf8 = kMessage.toUtf8();
    const struct
    {
        const char *codeset;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", utf8},
        {"utf8", utf8},
#ifdef Q_OS_WIN
        // Windows names its encodings by code page: KOI8-R, ISO-8859-5, a console's.
        {"CP20866", hex("eec5d420d0c1d0cbc920c9ccc920c6c1caccc120226122202d204e312e")},
        {"CP28595", hex("bdd5e220dfd0dfdad820d8dbd820e4d0d9dbd020226122202d20f0312e")},
        // A Russian cmd.exe's: the numero sign but no guillemets or dash.
        {"CP866", hex("8da5e220afa0afaaa820a8aba820e4a0a9aba020226122202d20fc312e")},
        {"CP65001", utf8},
#else
        // KOI8-R has neither guillemets nor the numero sign: plain stand-ins.
        {"KOI8-R", hex("eec5d420d0c1d0cbc920c9ccc920c6c1caccc120226122202d204e312e")},
        {"ISO-8859-5", hex("bdd5e220dfd0dfdad820d8dbd820e4d0d9dbd020226122202d20f0312e")},
#endif
        {"CP1251", hex("cde5f220efe0efeae820e8ebe820f4e0e9ebe020ab61bb209720b9312e")},
        // The C locale's ASCII, an empty or an unknown name: UTF-8 rather than question marks.
        {"ANSI_X3.4-1968", utf8},
        {"", utf8},
        {"no-such-encoding", utf8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_EQ(LocaleEncoder(c.codeset).encode(kMessage).toHex(), c.bytes.toHex());
    }
}

TEST(LocaleEncoder, TheProgramWritesItsMessagesInTheLocalesEncoding)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no locales made by localedef: its encoding is the console's code page";
#endif
    QTemporaryDir locales;
    ASSERT_TRUE(makeLocale(locales.path(), QStringLiteral("ru_RU.KOI8-R"), QStringLiteral("KOI8-R")));
    ASSERT_TRUE(makeLocale(locales.path(), QStringLiteral("ru_RU.CP1251"), QStringLiteral("CP1251")));
    const QString message = QStringLiteral("Нет папки или файла «/nowhere».\nСправка: mirtan --help\n");
    const struct
    {
        const char *locale;
        QByteArray bytes;
    } cases[] = {
        {"ru_RU.KOI8-R", LocaleEncoder("KOI8-R").encode(message)},
        {"ru_RU.CP1251", LocaleEncoder("CP1251").encode(message)},
        {"C.UTF-8", message.toUtf8()},
        {"C", message.toUtf8()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const ProgramRun run = runProgram({QStringLiteral("events"), QStringLiteral("/nowhere")},
                                          {{QStringLiteral("LOCPATH"), locales.path()},
                                           {QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale)}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.toHex(), c.bytes.toHex());
    }
    EXPECT_NE(LocaleEncoder("KOI8-R").encode(message), message.toUtf8());
}
