#include "cardopen.h"

#include "carddir.h"
#include "cardfiles.h"
#include "cardwriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// What an older build's saves left when cut short: a configuration file's
// name (a concentrator file's is "1??.dat"), a dot and six letters.
bool isOldTemporaryName(const QString &name)
{
    static const QRegularExpression pattern = [] {
        QStringList files{QStringLiteral("1..\\.dat")};
        for (const QString &file : kConfigurationFiles)
            files << QRegularExpression::escape(file);
        return QRegularExpression(QStringLiteral("^(%1)\\.[A-Za-z]{6}$").arg(files.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern.match(name).hasMatch();
}

bool isRegularFile(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void openCard(const QString &folder)
{
    setCardDir(folder);
    removeStaleTemporaries(cardDir());
}

int removeStaleTemporaries(const QString &folder)
{
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if ((CardWriter::isTemporaryName(name) || isOldTemporaryName(name)) && isRegularFile(path)
            && QFile::remove(path))
            ++removed;
    }
    return removed;
}
