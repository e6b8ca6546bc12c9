// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"
#include <QStyle>
#include <QWidget>

class Dialogs;
class PcmPlayback;
class QMediaPlayer;
class QToolButton;

// The page's player of call recordings: one WAV file at a time on the default
// audio output, with Play, Pause and Stop buttons; Play stays down while it
// plays, Pause while it is paused. Lengths and positions are in milliseconds.
// A disabled player ignores the user. Each recording opens in a player of
// its own, so one that cannot be opened or played says nothing of the next.
// Tab goes from the player to its buttons in turn; Space on Play or Pause
// pauses and resumes (playOrPause()), on Stop it stops.
// Where the platform's back end lacks the decoders (Windows), a recording in
// a layout the program decodes (recordingdecoder.h) is decoded whole into
// PCM in memory when it opens, and plays from there straight to the audio
// output (PcmPlayback): lengths and positions stay the recording's.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    // dialogs, the page's, shows the errors of the user's presses on its buttons.
    MediaPlayer(Dialogs &dialogs, QWidget *parent);

    void setFile(const CardPath &file); // what the next open() opens
    // Whether open() decodes what it can itself rather than leave it to the
    // back end: the platform's choice (PlatformDecoding) unless set.
    void setDecodesItself(bool decodes) { m_decodesItself = decodes; }
    const QString &fileName() const { return m_file.path(); }

    // Opens the named file at its start. Throws CardError saying in Russian
    // why it cannot, naming the format and the package of its decoder when
    // the system has none (only the format where no package has it), with the media back end's own words on a line of
    // details; the player is closed then.
    void open();
    void close(); // stops the sound; nothing when no file is open

    // From the position; from the start when it stands at the end. Throws
    // CardError saying why when the open recording cannot be played: no
    // sound in it, no audio output.
    void play();
    void pause(); // pauses playing, resumes paused
    void stop();  // stops and returns to the start
    void playOrPause(); // pauses playing, plays otherwise: the Space key
    void setPosition(qint64 ms);

    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    qint64 length() const;
    qint64 position() const;

signals:
    void positionSet(); // by setPosition(), stop() among its callers

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renewPlayer();
    void openDecoded(); // throws CardError as open() does
    void pausePlayback();
    void waitUntilLoaded();
    QString openFailure() const;
    QString openFailureReason() const;
    QToolButton *addButton(QStyle::StandardPixmap icon, const QString &name, const QString &objectName,
                           void (MediaPlayer::*action)());
    void showState();
    [[noreturn]] void cannotPlay(const QString &reason, const QString &details = QString()) const;

    Dialogs &m_dialogs;
    QMediaPlayer *m_player = nullptr; // owns its audio output
    PcmPlayback *m_decoded = nullptr; // plays instead of m_player a recording decoded here
    QString m_loadError;              // the first error of loading its source
    QToolButton *m_play;
    QToolButton *m_pause;
    CardPath m_file{QString()};
    bool m_open = false;
    bool m_atEnd = false;    // played to the end by itself
    bool m_paused = false;   // paused by the pause button, which resumes it
    bool m_decodesItself;
};
