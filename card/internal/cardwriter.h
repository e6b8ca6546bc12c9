// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"
#include "card/cardpath.h"
#include "card/cardtext.h"
#include "fileops.h" // the system's calls, as the build chose them

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Writes one file whole, so that it either ends up complete on its medium or
// fails with the reason and leaves the old file as it was: the one writer of
// every file the program writes (card files, the CSV export, the copy of a
// recording).
//
// The bytes go unbuffered, every system call checked (FileOps), to a
// temporary file beside the target named "~cw.<target>.<8 hex digits>.tmp".
// Its data is synced (fdatasync; FlushFileBuffers on Windows), and it stays
// open and locked (on Windows: shared with no one who would delete it) until
// a rename has put it in the target's place, so that no other instance's
// clean-up takes it for debris; then the new file (on FAT its directory
// entry) and its folder are synced, and only then closed. A target the card
// handed out is written only while its folder is that card as opened
// (Card::saveFailure, and the folder it opens compared again) and only when
// its real path lies in the card's folder; a link is followed to its target. An existing
// target must be a regular file the user may write, with a write bit set (a
// read-only file is refused, not replaced, even for root); the new file takes
// its mode, owner and group where the user may give them (an ordinary user
// keeps the group only if a member of it, and cannot give the file away) and
// where the file system keeps them at all (FAT under FUSE has no owners). On
// Windows read-only is the read-only attribute, and the new file takes the
// replaced one's attributes.
//
// A full, pulled or read-only card is part of normal flow: open(), write() and
// commit() give the failure once something has failed, naming the step and
// giving the system's reason, and the temporary file has been removed then.
// A writer destroyed without a successful commit removes its temporary file
// and leaves the target as it was.
// The steps on the card's folder as a failure names them (in CardText, translated
// where the failure is made); the concentrator rename (savefile.h) takes the
// same steps on the same folder.
namespace FolderStep {
inline constexpr const char *kOpen = QT_TRANSLATE_NOOP("CardText", "открытие папки");
inline constexpr const char *kSync = QT_TRANSLATE_NOOP("CardText", "сброс папки на носитель");
inline constexpr const char *kClose = QT_TRANSLATE_NOOP("CardText", "закрытие папки");
} // namespace FolderStep

// The steps on the file as a failure names them.
namespace WriteStep {
inline constexpr const char *kInspect = QT_TRANSLATE_NOOP("CardText", "проверка файла");
inline constexpr const char *kCreate = QT_TRANSLATE_NOOP("CardText", "создание временного файла");
inline constexpr const char *kLock = QT_TRANSLATE_NOOP("CardText", "блокировка временного файла");
inline constexpr const char *kWrite = QT_TRANSLATE_NOOP("CardText", "запись");
inline constexpr const char *kKeepAccess = QT_TRANSLATE_NOOP("CardText", "перенос прав доступа");
inline constexpr const char *kSyncData = QT_TRANSLATE_NOOP("CardText", "сброс данных на носитель");
inline constexpr const char *kClose = QT_TRANSLATE_NOOP("CardText", "закрытие файла");
inline constexpr const char *kRename = QT_TRANSLATE_NOOP("CardText", "замена файла");
inline constexpr const char *kSyncFile = QT_TRANSLATE_NOOP("CardText", "сброс файла на носитель");
} // namespace WriteStep

class CardWriter
{
public:
    explicit CardWriter(const CardPath &path);
    ~CardWriter();
    CardWriter(const CardWriter &) = delete;
    CardWriter &operator=(const CardWriter &) = delete;

    FileFailure open();
    FileFailure write(QByteArrayView bytes);
    // Makes the temporary file complete and durable, the target untouched:
    // the first step of commit, for replacing several files all or nothing.
    FileFailure finish();
    // A failure with the old file kept when the data could not be made durable
    // or the rename failed. A failure too when the new file took the target's
    // place but the medium did not confirm it (a sync after the rename failed):
    // the reason then says "файл заменён, но носитель не подтвердил запись (…)",
    // for the card must not be taken for safe to pull.
    FileFailure commit();

    // The target's name in name when name is one this writer gives its
    // temporary files ("~cw.<target>.<8 hex digits>.tmp"); empty otherwise.
    // A temporary file is locked (flock) while its writer has it open.
    static QString temporaryTarget(const QString &name);

private:
    static constexpr int kCreateAttempts = 8; // names already taken are tried again
    // "~cw.<target>.<8 hex digits>.tmp", within one name's length.
    static QString newTemporaryName(const QString &target);

    FileOps &ops() const { return FileOps::current(); }
    FileFailure outcome(bool ok) const;
    bool openTarget();
    void noteSaved() const;
    void removeStaleTemporaries(const QString &folder) const;
    bool fail(const QString &reason);
    bool failStep(const char *step); // with the system's reason (FileOps::lastError)
    bool check(bool ok, const char *step);
    // Why the folder open now, on the device (volume) given, is not the card
    // opened: the card's own folder compared whole, a folder within it by device.
    FileFailure openedCardFailure(const QString &folder, quint64 device) const;

    // The steps on the system's files, one implementation per system.
    bool openFolder(const QString &folder, quint64 &device);
    bool checkTarget();
    bool createTemporary();
    bool writeAll(QByteArrayView bytes);
    bool finishTemporary();
    bool replaceTarget();
    bool confirm();
    void discard();

    CardPath m_target;
    QString m_requestedName; // the name the target was asked for by
    QString m_name;          // the target's name in its folder, a link followed
    QString m_temporary;
    bool m_finished = false; // the temporary file complete and synced, still open
    QString m_folderPath;      // the target's folder, its real path
    std::optional<FileOps::Kept> m_replaced; // of the existing target
    FileOps::Handle m_folder = FileOps::kNoHandle;
    FileOps::Handle m_file = FileOps::kNoHandle;
    bool m_keepsWritten = false; // a configuration file of the card
    QByteArray m_written;
    QString m_error;
};
