// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies the demo card and takes snapshots of folders for tests to compare. copyDemoCard() is
// built on folderSnapshot(): it reads the whole card into memory, then writes each file under the
// same relative path. A file that cannot be read or written ends the test program through
// qFatal(), so no test goes on with half a card.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

} // namespace

void copyDemoCard(const QString &folder)
{
    const QDir source(QStringLiteral(MIRTAN_EXAMPLE_CARD));
    const QMap<QString, QByteArray> files = folderSnapshot(source.path());
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString target = QDir(folder).filePath(it.key());
        // QFile does not create missing folders, so the parent comes first. Empty folders of the
        // card are not copied, as the snapshot lists files only.
        QDir().mkpath(QFileInfo(target).path());
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            qFatal("cannot write %s", qPrintable(target));
    }
}

QMap<QString, QByteArray> folderSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(root.relativeFilePath(path), readAll(path));
    }
    return files;
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
