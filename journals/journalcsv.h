#pragma once

#include <QString>

class JournalTable;

// Writes the shown rows, titles first, as ";"-separated lines with CR LF in
// code page 1251. A cell holding ";", a double quote, CR or LF is quoted with
// inner quotes doubled. Throws CardError when the file cannot be written.
void SaveJournalCsv(const JournalTable &table, const QString &path);
