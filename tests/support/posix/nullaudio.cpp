// SPDX-License-Identifier: GPL-3.0-or-later
#include "nullaudio.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs a private PulseAudio server with a null sink for the tests of one process. The first
// ensureNullAudio() starts it through the global test environment; later calls in the run get the
// stored result, a failure included. Once the server's socket exists, PULSE_SERVER and
// PULSE_COOKIE point this process at it, so the call must come before an audio client connects.
// GoogleTest's TearDown ends the server.
constexpr int kStartTimeoutMs = 10000;

// The server itself; the process's audio goes there once it has started. It
// ends with the object.
class NullAudioServer
{
public:
    NullAudioServer() = default;
    ~NullAudioServer();

    // Empty when the server runs; otherwise why it does not.
    QString start();

private:
    // Declared before m_server, so the folder is removed only after the process object is gone.
    QTemporaryDir m_dir;
    QProcess m_server;
};

class AudioEnvironment : public ::testing::Environment
{
public:
    QString ensureStarted()
    {
        // The pointer is set before start() runs, so a failed start is not tried again: its error
        // is returned at once instead of after another timeout.
        if (!m_server) {
            m_server = std::make_unique<NullAudioServer>();
            m_error = m_server->start();
        }
        return m_error;
    }
    void TearDown() override { m_server.reset(); }

private:
    std::unique_ptr<NullAudioServer> m_server;
    QString m_error;
};

// GoogleTest owns the environment and deletes it; this pointer only borrows it.
AudioEnvironment *const g_audio =
    static_cast<AudioEnvironment *>(::testing::AddGlobalTestEnvironment(new AudioEnvironment));

NullAudioServer::~NullAudioServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    // The server gets 3 seconds to end by itself before it is killed.
    if (!m_server.waitForFinished(3000))
        m_server.kill();
    m_server.waitForFinished(1000);
}

QString NullAudioServer::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path()); // its cookie and state stay in here
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "-n" skips the default script, so only the modules named here are loaded; the idle time of
    // -1 keeps the server up while no client is connected.
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                    QStringLiteral("--load=module-null-sink"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!m_server.waitForStarted(kStartTimeoutMs))
        return QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
    QElapsedTimer waited;
    waited.start();
    // A started process does not listen yet: clients can connect only once the socket is there.
    // The wait has its own timeout, counted from here, and ends early if the server exits.
    while (!QFileInfo::exists(socket)) {
        if (m_server.state() == QProcess::NotRunning || waited.elapsed() > kStartTimeoutMs)
            return QStringLiteral("pulseaudio did not open its socket");
        QThread::msleep(20);
    }
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    qputenv("PULSE_COOKIE", m_dir.filePath(QStringLiteral("cookie")).toLocal8Bit());
    return QString();
}

} // namespace

QString ensureNullAudio()
{
    return g_audio->ensureStarted();
}
