#include "regularfile.h"

#include "carddir.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString kNotRegularFile = QStringLiteral("это не обычный файл");
const QString kOutsideCard = QStringLiteral("файл лежит вне папки карты");

namespace {

QString systemReason()
{
    return qt_error_string(errno);
}

} // namespace

QString OpenRegularFile(QFile &file, const QString &path)
{
    QString target = path;
    int noLinks = 0;
    if (IsCardPath(path)) {
        const QString real = QFileInfo(path).canonicalFilePath(); // empty when nothing is there
        if (!real.isEmpty() && !LiesInCard(real))
            return kOutsideCard;
        if (!real.isEmpty()) {
            target = real;
            noLinks = O_NOFOLLOW; // a link swapped in meanwhile is not followed
        }
    }
    const QByteArray name = QFile::encodeName(target);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return systemReason();
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noLinks);
    if (fd < 0)
        return systemReason();
    QString reason;
    if (::fstat(fd, &info) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) // reads block again
        reason = systemReason();
    else if (!S_ISREG(info.st_mode))
        reason = kNotRegularFile;
    if (!reason.isEmpty()) {
        ::close(fd);
        return reason;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString(); // the file closes the descriptor
    return QString();
}
