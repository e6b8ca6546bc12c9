// SPDX-License-Identifier: GPL-3.0-or-later
// Recording names from the logs resolved in a card holding folders, a link
// looping back to the card, links leading out of it and a link to a file out
// of it: a name resolves to nothing or to a path in the card whose real path
// stays in the card, the lookup lists no more than the card's folders, and
// the duration of what it names has its form.
#include "card/card.h"
#include "card/cp1251.h"
#include "fuzzfile.h"
#include "journals/folderindex.h"
#include "journals/recording.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>

namespace {

constexpr qsizetype kCardFolders = 3; // the card folder, REC and REC/150118

void makeCard()
{
    const FuzzCard &card = FuzzCard::instance();
    QDir(card.dir()).mkpath(QStringLiteral("REC/150118"));
    const uint8_t header[44] = {'R', 'I', 'F', 'F'};
    card.write(QStringLiteral("REC/150118/a.wav"), header, sizeof(header));
    QFile::link(QStringLiteral("."), card.dir() + QStringLiteral("loop"));
    QFile::link(QStringLiteral(".."), card.dir() + QStringLiteral("REC/up"));
    QFile::link(QStringLiteral("/etc"), card.dir() + QStringLiteral("far"));
    QFile::link(QStringLiteral("/etc/hostname"), card.dir() + QStringLiteral("REC/x.wav"));
    QFile::link(QStringLiteral("../.."), card.dir() + QStringLiteral("REC/150118/out"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool made = (makeCard(), true);
    static const QRegularExpression form(QStringLiteral("^(\\?\\?:\\?\\?|\\d+:\\d\\d)$"));
    (void)made;
    const QString name = Cp1251::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const Card &card = FuzzCard::instance().card();
    FolderIndex index(card);
    const CardPath path = index.recordingPath(name);
    if (!path.path().isEmpty()) {
        if (path.card() == nullptr)
            std::abort();
        const QString real = QFileInfo(path.path()).canonicalFilePath();
        if (!real.isEmpty() && !card.containsRealPath(real))
            std::abort();
    }
    if (index.listedFolders() > 2 * kCardFolders) // each under its path and its real path at most
        std::abort();
    if (!form.match(recordingLengthText(recordingLength(path))).hasMatch())
        std::abort();
    return 0;
}
