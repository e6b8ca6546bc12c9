// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio server whose only output is a null sink, so that the
// tests play recordings for real on a machine without a sound card. Start it
// before the first use of Qt Multimedia; the process's audio then goes there.
// The server ends with the object.
class NullAudioServer
{
public:
    NullAudioServer() = default;
    ~NullAudioServer();

    // Empty when the server runs; otherwise why it does not.
    QString start();

private:
    QTemporaryDir m_dir;
    QProcess m_server;
};

// The process's one null audio server, started by the first test that calls
// this and ended after the last test. Empty when it runs; otherwise why not.
QString ensureNullAudio();
