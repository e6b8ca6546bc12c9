// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardwriter.h"

#include "carddir.h"
#include "carderror.h"
#include "cardfiles.h"
#include "cardidentity.h"
#include "fileops.h"
#include "regularfile.h"
#include "staletemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

const QString kTemporaryPrefix = QStringLiteral("~cw.");
const QString kTemporarySuffix = QStringLiteral(".tmp");
constexpr int kMaxNameBytes = 255; // of one name, on FAT, exFAT and ext4 alike
constexpr int kCreateAttempts = 8; // names already taken are tried again
constexpr mode_t kNewFileMode = 0666; // less the umask, as for any new file

constexpr mode_t kWriteBits = 0222;
constexpr mode_t kPermissionBits = 07777;

const QString kNoName = QStringLiteral("не задано имя файла");
const QString kReadOnly = QStringLiteral("файл только для чтения");
const QString kInspectStep = QStringLiteral("проверка файла");
const QString kCreateStep = QStringLiteral("создание временного файла");
const QString kLockStep = QStringLiteral("блокировка временного файла");
const QString kWriteStep = QStringLiteral("запись");
const QString kKeepAccessStep = QStringLiteral("перенос прав доступа");
const QString kSyncDataStep = QStringLiteral("сброс данных на носитель");
const QString kCloseStep = QStringLiteral("закрытие файла");
const QString kRenameStep = QStringLiteral("замена файла");
const QString kSyncFileStep = QStringLiteral("сброс файла на носитель");

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

constexpr int kTailBytes = 1 + 8 + 4; // ".<8 hex digits>.tmp"

// The target's part of its temporary files' names: the target's name,
// shortened to keep the whole within one name's length.
QString temporaryMiddle(const QString &target)
{
    QString middle = target;
    while (!middle.isEmpty() && encoded(kTemporaryPrefix + middle).size() + kTailBytes > kMaxNameBytes)
        middle.chop(1);
    return middle;
}

// "~cw.<target>.<8 hex digits>.tmp".
QString temporaryName(const QString &target)
{
    return kTemporaryPrefix + temporaryMiddle(target)
        + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')) + kTemporarySuffix;
}

FileOps &ops()
{
    return FileOps::current();
}

} // namespace

QString CardWriter::temporaryTarget(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^%1(.+)\\.[0-9a-f]{8}%2$")
                                                .arg(QRegularExpression::escape(kTemporaryPrefix),
                                                     QRegularExpression::escape(kTemporarySuffix)));
    return pattern.match(name).captured(1);
}

CardWriter::CardWriter(const QString &path) : m_path(path) {}

CardWriter::~CardWriter()
{
    discard();
}

FileFailure CardWriter::open()
{
    return outcome(openTarget());
}

FileFailure CardWriter::write(QByteArrayView bytes)
{
    if (m_keepsWritten)
        m_written += bytes;
    return outcome(writeAll(bytes));
}

FileFailure CardWriter::finish()
{
    return outcome(finishTemporary());
}

FileFailure CardWriter::commit()
{
    return outcome(finishTemporary() && replaceTarget());
}

FileFailure CardWriter::outcome(bool ok) const
{
    if (ok)
        return std::nullopt;
    return m_error;
}

bool CardWriter::openTarget()
{
    if (m_path.isEmpty())
        return fail(kNoName);
    m_onCard = isCardPath(m_path);
    QFileInfo target(m_path);
    m_requestedName = target.fileName();
    if (m_onCard) {
        if (FileFailure notTheCard = cardSaveFailure(m_requestedName))
            return fail(*notTheCard);
    }
    const QString real = target.canonicalFilePath(); // a link followed; empty when there is no file yet
    if (!real.isEmpty())
        target = QFileInfo(real);
    m_name = target.fileName();
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (!openFolder(folder) || !checkTarget())
        return false;
    if (!m_onCard)
        removeStaleTemporaries(folder);
    // The bytes of a configuration file are what the card is known by after
    // the save; they are small.
    m_keepsWritten = m_onCard
        && (kConfigurationFiles.contains(m_requestedName, Qt::CaseInsensitive)
            || kConfigurationFiles.contains(m_name, Qt::CaseInsensitive));
    return createTemporary();
}

// What an earlier save of this target left when it was cut short. The card
// folder is cleared of such files when the card is opened; any other folder
// (an export's) is cleared target by target.
void CardWriter::removeStaleTemporaries(const QString &folder) const
{
    const QString middle = temporaryMiddle(m_name);
    removeUnheldTemporaries(folder, [&middle](const QString &target) { return target == middle; });
}

bool CardWriter::openFolder(const QString &folder)
{
    if (folder.isEmpty()) {
        errno = ENOENT;
        return failStep(FolderStep::kOpen);
    }
    if (m_onCard && !liesInCard(folder + u'/' + m_name))
        return fail(kOutsideCard);
    m_folder = ops().openAt(AT_FDCWD, encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (m_folder < 0)
        return failStep(FolderStep::kOpen);
    struct stat info = {};
    if (ops().stat(m_folder, &info) != 0)
        return failStep(FolderStep::kOpen);
    if (!m_onCard)
        return true;
    // Another card may have slipped in since the check.
    const FileFailure notTheCard = openedCardFailure(folder, info);
    return !notTheCard || fail(*notTheCard);
}

// Why the folder open now is not the card opened: the card's own folder is
// compared whole (device, inode, configuration files); a folder within it by
// device.
FileFailure CardWriter::openedCardFailure(const QString &folder, const struct stat &info) const
{
    const CardIdentity &card = cardDirIdentity();
    if (folder == card.realPath())
        return cardSaveFailureIn(CardIdentity::ofOpenFolder(m_folder, folder), m_requestedName);
    if (info.st_dev != card.device())
        return cardGoneError().message();
    return std::nullopt;
}

// An existing target must be a regular file the user may write; it is looked
// at, never opened. A file with no write bit at all is refused even to root:
// that is FAT's read-only attribute, which Windows honours for everyone.
bool CardWriter::checkTarget()
{
    struct stat info = {};
    if (ops().statAt(m_folder, encoded(m_name).constData(), &info) != 0)
        return errno == ENOENT || failStep(kInspectStep);
    if (!S_ISREG(info.st_mode))
        return fail(kNotRegularFile);
    if ((info.st_mode & kWriteBits) == 0)
        return fail(kReadOnly);
    if (ops().accessAt(m_folder, encoded(m_name).constData(), W_OK) != 0)
        return failStep(kInspectStep);
    m_replaced = Access{info.st_mode & kPermissionBits, info.st_uid, info.st_gid};
    return true;
}

bool CardWriter::createTemporary()
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QString name = temporaryName(m_name);
        m_file = ops().openAt(m_folder, encoded(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (m_file >= 0) {
            m_temporary = name;
            // Held until the file is closed after the rename, so that another
            // instance opening the card meanwhile never takes it for debris.
            return ops().lock(m_file, LOCK_EX) == 0 || failStep(kLockStep);
        }
        if (errno != EEXIST)
            break;
    }
    return failStep(kCreateStep);
}

bool CardWriter::writeAll(QByteArrayView bytes)
{
    if (m_file < 0)
        return false;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ops().write(m_file, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0) // nothing taken and no reason given: the medium is full
                errno = ENOSPC;
            return failStep(kWriteStep);
        }
        data += written;
        left -= written;
    }
    return true;
}

bool CardWriter::finishTemporary()
{
    if (m_finished)
        return true;
    if (m_file < 0 || !keepAccess())
        return false;
    // A sync that failed once is never tried again: the kernel may drop the
    // failed pages and report success the second time.
    if (ops().syncData(m_file) != 0)
        return failStep(kSyncDataStep);
    m_finished = true;
    return true;
}

bool CardWriter::replaceTarget()
{
    if (m_temporary.isEmpty())
        return false;
    if (ops().renameAt(m_folder, encoded(m_temporary).constData(), encoded(m_name).constData()) != 0)
        return failStep(kRenameStep);
    m_temporary.clear();
    noteSaved();
    return confirm();
}

// The new file gets the replaced one's owner, group and mode, as far as
// anyone may keep them. Refusals are the user's limits, not failures: an
// ordinary user cannot give a file away, and keeps its group only as a member
// of it. A file system without owners or modes (FAT through FUSE answers
// ENOSYS) has nothing to keep. The mode comes last, for a change of owner
// clears the set-user-ID bits.
bool CardWriter::keepAccess()
{
    if (!m_replaced)
        return true;
    const auto notKept = [] { return errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP; };
    const uid_t unchanged = uid_t(-1);
    if (ops().changeOwner(m_file, m_replaced->owner, m_replaced->group) != 0) {
        if (!notKept())
            return failStep(kKeepAccessStep);
        // Without owners on the file system there is no group to keep either.
        if (errno == EPERM && ops().changeOwner(m_file, unchanged, m_replaced->group) != 0 && !notKept())
            return failStep(kKeepAccessStep);
    }
    if (ops().changeMode(m_file, m_replaced->mode) != 0 && !notKept())
        return failStep(kKeepAccessStep);
    return true;
}

// The rename is pushed to the medium through the descriptor kept open across
// it: the new file is synced (FAT keeps its directory entry with it), then
// the folder (the temporary name's removal); then both are closed.
bool CardWriter::confirm()
{
    bool ok = check(ops().sync(m_file) == 0, kSyncFileStep);
    ok = ok && check(ops().sync(m_folder) == 0, FolderStep::kSync);
    ok = check(ops().close(std::exchange(m_file, -1)) == 0, kCloseStep) && ok;
    ok = check(ops().close(std::exchange(m_folder, -1)) == 0, FolderStep::kClose) && ok;
    if (!ok)
        m_error = QStringLiteral("файл заменён, но носитель не подтвердил запись (%1)").arg(m_error);
    return ok;
}

// A configuration file just written keeps the card what it was opened as,
// under the name it was saved by and, for a link, the name of the file written.
void CardWriter::noteSaved() const
{
    if (!m_keepsWritten)
        return;
    noteCardFileSaved(m_requestedName, m_written);
    if (m_name != m_requestedName)
        noteCardFileSaved(m_name, m_written);
}

// Records the first failure: step and errno's text.
bool CardWriter::check(bool ok, const QString &step)
{
    if (!ok && m_error.isEmpty())
        m_error = step + QStringLiteral(": ") + qt_error_string(errno);
    return ok;
}

bool CardWriter::failStep(const QString &step)
{
    check(false, step);
    discard();
    return false;
}

bool CardWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    discard();
    return false;
}

// Closes what is open and removes the temporary file; results are not looked
// at, the first failure being the one reported.
void CardWriter::discard()
{
    if (m_file >= 0)
        ops().close(std::exchange(m_file, -1));
    if (!m_temporary.isEmpty())
        ops().unlinkAt(m_folder, encoded(std::exchange(m_temporary, QString())).constData());
    if (m_folder >= 0)
        ops().close(std::exchange(m_folder, -1));
}
