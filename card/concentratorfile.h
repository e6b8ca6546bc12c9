// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardfiles.h"
#include "card/cardpath.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One concentrator file, "1NN.dat" for concentrator NN: 19 lines of catalogue
// codes and sensor flags (name; PGS 1..3; sensors 1..5; then inversion and delay
// flags from sensor 5 down to sensor 1). Codes are resolved against the raw lines
// of the three catalogues as the editor page holds them.

// The file's lines, counted from 0.
constexpr int kConcFileLines = 19;
constexpr int kConcNameLine = 0;
constexpr int kConcFirstPgsLine = 1;
constexpr int kConcFirstSensorLine = 4;
// Sensor k (from 1): inversion on line 20 - 2k, delay on line 21 - 2k, counted from 1.
constexpr int concInversionLine(int k) { return 19 - 2 * k; }
constexpr int concDelayLine(int k) { return 20 - 2 * k; }

// A caption shown on the page and the catalogue code it stands for. An empty
// code means "look the caption up by name"; a code is kept from the load, or
// from the tree element chosen, so that a catalogue holding the same name
// twice still saves the entry the user sees.
struct CodedCaption
{
    QString text = kReserve;
    QString code;

    bool operator==(const CodedCaption &o) const { return text == o.text && code == o.code; }
    bool operator!=(const CodedCaption &o) const { return !(*this == o); }
};

struct SensorOptions
{
    bool inversion = false;
    bool delay = false;

    bool operator==(const SensorOptions &o) const { return inversion == o.inversion && delay == o.delay; }
    bool operator!=(const SensorOptions &o) const { return !(*this == o); }
};

// A sensor's caption and the options chosen for it. The options are held
// apart from the text, which is the catalogue name alone: a name is free text
// and may itself hold the words the shown caption adds ("Инв. склад"), so the
// options are never read back from text.
struct SensorCaption : CodedCaption
{
    SensorOptions options;

    bool operator==(const SensorCaption &o) const { return CodedCaption::operator==(o) && options == o.options; }
    bool operator!=(const SensorCaption &o) const { return !(*this == o); }
};

// What the concentrator editor shows and saves.
struct ConcentratorSettings
{
    int nameIndex = 0; // index into the name choices; -1 for none
    std::array<CodedCaption, 3> pgs;
    std::array<SensorCaption, 5> sensors;

    bool operator==(const ConcentratorSettings &o) const
    {
        return nameIndex == o.nameIndex && pgs == o.pgs && sensors == o.sensors;
    }
    bool operator!=(const ConcentratorSettings &o) const { return !(*this == o); }
};

struct CodeMatch
{
    int index = -1; // line of the list, -1 when no line has the code
    QString name;
};

enum class ConcentratorLoadResult { Loaded, NoFile, Damaged };

// The card's file (number + 100) + ".dat", spelled as the card spells it.
CardPath concentratorFile(const Card &card, const QString &number);

// The concentrator number of a file name: the part before its first "." as an
// integer, less 100 ("150.dat" gives 50); none when that part is no integer.
std::optional<qint32> concentratorNumberOf(QString fileName);

// The first line beginning with code + "-".
CodeMatch codeToName(const QString &code, const QStringList &list);

// The code of the first line whose name (after its first "-") is exactly the
// caption's first line; the empty name finds the first line holding "-".
// Throws CardError "Ошибка сохранения файла. Неверные настройки: " + name.
QString nameToCode(const QString &name, const QStringList &list);

QString optionsToText(bool inversion, bool delay); // "(Инв., 2мин.)" and the like
QString captionName(const QString &caption);        // the text before the first CR LF
// The caption as the sensor's button shows it: the name, and below it the
// options chosen; "Резерв" alone.
QString composeSensorCaption(const SensorCaption &sensor);

// Reads "dvx.dat", "ggs.dat" and "naimen.dat" (less its last line) as raw
// lines. Lists before a failing file are filled, the rest left empty.
void loadCatalogueLists(const Card &card, QStringList &sensorLines, QStringList &pgsLines, QStringList &nameLines);
QStringList nameChoices(const QStringList &nameLines);

// Fills state from the file of number; state must hold the reset values.
// Damaged (not 19 lines): nothing taken. A bad flag throws CardError naming
// the file (inFileError) with what was read before it kept in state.
ConcentratorLoadResult loadConcentrator(const Card &card, const QString &number, const QStringList &nameLines, const QStringList &pgsLines,
                        const QStringList &sensorLines, ConcentratorSettings &state);
// The same from a file's bytes in memory (never NoFile); path names it in errors.
ConcentratorLoadResult concentratorFromBytes(const QByteArray &bytes, const QString &path, const QStringList &nameLines,
                                             const QStringList &pgsLines, const QStringList &sensorLines,
                                             ConcentratorSettings &state);

// Checks the card is still the one opened (Card::checkForWriting), resolves
// every caption (CardError on the first that fails, nothing written), then
// replaces the file whole.
void saveConcentrator(const Card &card, const QString &number, const QStringList &nameLines, const QStringList &pgsLines,
              const QStringList &sensorLines, const ConcentratorSettings &state);
// The bytes saveConcentrator writes, refusing what it refuses but for the card
// folder's check.
QByteArray concentratorBytes(const QStringList &nameLines, const QStringList &pgsLines, const QStringList &sensorLines,
                             const ConcentratorSettings &state);
