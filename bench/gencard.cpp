// SPDX-License-Identifier: GPL-3.0-or-later
// gencard <folder> <days> [lines per day]: writes a synthetic card whose logs
// start on 1 January 2015, for trying the journal pages on a long history.

#include "cardgen.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool daysOk = false;
    bool linesOk = true;
    const int days = args.value(2).toInt(&daysOk);
    const int lines = args.size() > 3 ? args[3].toInt(&linesOk) : 2000;
    if (args.size() < 3 || !daysOk || !linesOk || days <= 0 || lines <= 0) {
        std::fprintf(stderr, "usage: gencard <folder> <days> [lines per day]\n");
        return 2;
    }
    const GeneratedCard card = generateCard(args[1], QDate(2015, 1, 1), days, lines);
    std::printf("%lld lines, %lld bytes of logs, %d recordings\n", card.lines, card.logBytes, card.recordings);
    return 0;
}
