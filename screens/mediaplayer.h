#pragma once

#include <QStyle>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;

// The page's player of call recordings: one WAV file at a time on the default
// audio output, with Play, Pause and Stop buttons. Lengths and positions are
// in milliseconds. A disabled player ignores the user.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit MediaPlayer(QWidget *parent);

    void setFileName(const QString &fileName); // what the next open() opens

    // Opens the named file at its start. Throws CardError with the player's
    // reason when it cannot; the player is closed then.
    void open();
    void close(); // stops the sound; nothing when no file is open

    void play();  // from the position; from the start when it stands at the end
    void pause(); // pauses playing, resumes paused
    void stop();  // stops and keeps the position
    void setPosition(qint64 ms);

    qint64 length() const;
    qint64 position() const;

private:
    void waitUntilLoaded();
    void addButton(QStyle::StandardPixmap icon, const QString &tip, void (MediaPlayer::*action)());

    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    QString m_fileName;
    bool m_open = false;
    bool m_atEnd = false;    // played to the end by itself
    bool m_paused = false;   // paused by the pause button, which resumes it
};
