// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Takes the field before the first delimiter off the front of input: gives
// the text before it and leaves input holding what follows it; without a
// delimiter gives the whole input and leaves input empty. Every parser of
// card files and log names rests on it.
QString takeField(QString &input, QStringView delimiter);
