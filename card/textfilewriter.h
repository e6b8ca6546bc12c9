#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes a card text file in code page 1251 ("?" for what it cannot hold).
// The text goes to a temporary file beside the target, which replaces the
// target only in commit(): a writer destroyed without a successful commit
// (an error on the way, a full or pulled card) leaves the old file as it was.
// Every failing step throws CardError with the system's reason.
class TextFileWriter
{
public:
    explicit TextFileWriter(const QString &path);

    void write(const QString &text);
    void writeLineEnd();
    void writeLine(const QString &text)
    {
        write(text);
        writeLineEnd();
    }

    void commit();

private:
    QSaveFile m_file;
    QByteArray m_bytes;
};
