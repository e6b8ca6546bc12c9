// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardidentity.h"

#include "card/cardfiles.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Sha256;
} // namespace

QByteArray CardIdentity::digestOf(QByteArrayView bytes, qint64 size)
{
    QCryptographicHash hash(kDigest);
    // The smaller of the two is taken because first() must not be asked for more bytes than the
    // view has.
    hash.addData(bytes.first(std::min<qint64>(bytes.size(), kComparedBytes)));
    // The size is hashed after the contents, so two files that agree in all the compared bytes but
    // differ in length still get different digests.
    hash.addData(QByteArray::number(size));
    return hash.result();
}

QByteArray CardIdentity::unreadableDigest()
{
    // Ten bytes long, while a SHA-256 digest has 32, so it can equal no real one.
    return QByteArrayLiteral("unreadable");
}

// The folder's configuration files found as spelled, then, when some are
// not (a case-sensitive file system holding "GGS.DAT"), by one listing.
QList<CardIdentity::FileDigest> CardIdentity::digestsIn(FileOps::Handle folder, const QString &realPath)
{
    QList<FileDigest> digests;
    QStringList missing;
    // Reads the file under entry, its spelling in the folder, but records it under name, the
    // lower-case form that the other methods search by.
    const auto take = [folder, &realPath, &digests](const QString &name, const QString &entry) {
        const std::optional<QByteArray> digest = fileDigest(folder, realPath, entry);
        if (digest)
            digests << FileDigest{name, *digest};
        return digest.has_value();
    };
    for (const QString &name : kConfigurationFiles) {
        if (!take(name, name))
            missing << name;
    }
    if (missing.isEmpty())
        return digests;
    for (const QString &entry : configurationEntries(folder, realPath)) {
        const QString name = entry.toLower();
        // removeOne succeeds once per name: files already found are passed over, and of "GGS.DAT"
        // and "Ggs.dat" only the first listed is read.
        if (missing.removeOne(name))
            take(name, entry);
    }
    return digests;
}

CardIdentity::Comparison CardIdentity::compare(const CardIdentity &now) const
{
    Comparison comparison;
    // An empty identity matches nothing, not even another empty one. Two absent serials count as
    // equal; one present and one absent do not.
    comparison.sameFolder = !isEmpty() && m_realPath == now.m_realPath && m_device == now.m_device
        && m_inode == now.m_inode && m_volumeSerial == now.m_volumeSerial;
    // Runs over the remembered files only: one that has vanished counts as changed, one that is
    // new in now goes unreported.
    for (const FileDigest &file : m_files) {
        const auto current = std::find_if(now.m_files.begin(), now.m_files.end(),
                                          [&file](const FileDigest &other) { return other.name == file.name; });
        if (current == now.m_files.end() || current->digest != file.digest)
            comparison.changedFiles << file.name;
    }
    return comparison;
}

void CardIdentity::remember(const FileDigest &file)
{
    // Replacing in place keeps one digest per name, as the searches in compare and acceptFiles
    // stop at the first match.
    for (FileDigest &known : m_files) {
        if (known.name == file.name) {
            known = file;
            return;
        }
    }
    m_files << file;
}

void CardIdentity::noteSaved(const QString &name, QByteArrayView bytes)
{
    const QString lower = name.toLower();
    // Hashes the bytes handed in instead of reading the file again; names outside the
    // configuration files are ignored.
    if (kConfigurationFiles.contains(lower))
        remember(FileDigest{lower, digestOf(bytes, bytes.size())});
}

void CardIdentity::acceptFiles(const CardIdentity &now, const QStringList &names)
{
    for (const QString &name : names) {
        // The names must be in lower case, as compare gives them in changedFiles, or they match no
        // stored entry.
        const auto current = std::find_if(now.m_files.begin(), now.m_files.end(),
                                          [&name](const FileDigest &file) { return file.name == name; });
        if (current != now.m_files.end())
            remember(*current);
        else
            m_files.removeIf([&name](const FileDigest &file) { return file.name == name; }); // gone: not compared
    }
}

QString CardIdentity::persistentKey() const
{
    if (isEmpty())
        return QString();
    // The serial is padded to eight hex digits, so 0x1A2B is appended as "|00001a2b"; without a
    // serial the path alone is the key.
    return m_volumeSerial ? m_realPath + QStringLiteral("|%1").arg(*m_volumeSerial, 8, 16, QLatin1Char('0')) : m_realPath;
}
