// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyle>
#include <QWidget>

class QMediaPlayer;
class QToolButton;

// The page's player of call recordings: one WAV file at a time on the default
// audio output, with Play, Pause and Stop buttons; Play stays down while it
// plays, Pause while it is paused. Lengths and positions are in milliseconds.
// A disabled player ignores the user. Each recording opens in a player of
// its own, so one that cannot be opened or played says nothing of the next.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit MediaPlayer(QWidget *parent);

    void setFileName(const QString &fileName); // what the next open() opens

    // Opens the named file at its start. Throws CardError with the player's
    // reason when it cannot, naming the format and the package of its
    // decoder when the system has none; the player is closed then.
    void open();
    void close(); // stops the sound; nothing when no file is open

    // From the position; from the start when it stands at the end. Throws
    // CardError saying why when the open recording cannot be played: no
    // sound in it, no audio output.
    void play();
    void pause(); // pauses playing, resumes paused
    void stop();  // stops and keeps the position
    void setPosition(qint64 ms);

    qint64 length() const;
    qint64 position() const;

private:
    void renewPlayer();
    void waitUntilLoaded();
    QString openFailure() const;
    QToolButton *addButton(QStyle::StandardPixmap icon, const QString &tip, void (MediaPlayer::*action)());
    void showState();
    [[noreturn]] void cannotPlay(const QString &reason) const;

    QMediaPlayer *m_player = nullptr; // owns its audio output
    QString m_loadError;              // the first error of loading its source
    QToolButton *m_play;
    QToolButton *m_pause;
    QString m_fileName;
    bool m_open = false;
    bool m_atEnd = false;    // played to the end by itself
    bool m_paused = false;   // paused by the pause button, which resumes it
};
