// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the tests' recordings play: started by the first test that calls
// this, before its first use of Qt Multimedia, and ended after the last
// test. Empty when the recordings can play; otherwise why not.
//
// On Linux a private PulseAudio server whose only output is a null sink, so
// that the tests play for real on a machine without a sound card. Under
// Windows the system's own audio is used as it is: on a machine without a
// sound card the runner of the tests gives wine a null output of its own.
QString ensureNullAudio();
