#pragma once

#include <QString>

class QFile;

// Opens path for reading into file, only when it is a regular file: a FIFO,
// a socket, a device or a folder is refused before it is opened, and the open
// does not wait on one swapped in meanwhile (it is non-blocking, and the
// opened descriptor is checked again). A path in the card folder is read only
// when the real path of the file opened, links followed, lies in the card
// folder too.
// Empty on success, else the reason: "это не обычный файл", "файл лежит вне
// папки карты", or the system's text. file owns the descriptor it gets.
QString openRegularFile(QFile &file, const QString &path);

// The first size bytes (fewer when the file is shorter) of the file at path
// into head and its size into fileSize, checked as openRegularFile checks it
// but in fewer system calls: for reading thousands of recording headers.
// Empty on success, else the reason as openRegularFile gives it.
QString readRegularFileHead(const QString &path, qint64 size, QByteArray &head, qint64 &fileSize);

// The reason openRegularFile gives for a path that is no regular file.
extern const QString kNotRegularFile;
// The reason given for a card path whose real path leaves the card folder.
extern const QString kOutsideCard;
