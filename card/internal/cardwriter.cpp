// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardwriter.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cardtext.h"
#include "card/regularfile.h"
#include "cardidentity.h"
#include "staletemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const QString kTemporaryPrefix = QStringLiteral("~cw.");
const QString kTemporarySuffix = QStringLiteral(".tmp");
constexpr int kMaxNameBytes = 255; // of one name, on FAT, exFAT and ext4 alike

QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

constexpr int kTailBytes = 1 + 8 + 4; // ".<8 hex digits>.tmp"

// The target's part of its temporary files' names: the target's name,
// shortened to keep the whole within one name's length.
QString temporaryMiddle(const QString &target)
{
    QString middle = target;
    while (!middle.isEmpty() && encoded(kTemporaryPrefix + middle).size() + kTailBytes > kMaxNameBytes)
        middle.chop(1);
    return middle;
}

} // namespace

QString CardWriter::newTemporaryName(const QString &target)
{
    return kTemporaryPrefix + temporaryMiddle(target)
        + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')) + kTemporarySuffix;
}

QString CardWriter::temporaryTarget(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^%1(.+)\\.[0-9a-f]{8}%2$")
                                                .arg(QRegularExpression::escape(kTemporaryPrefix),
                                                     QRegularExpression::escape(kTemporarySuffix)));
    return pattern.match(name).captured(1);
}

CardWriter::CardWriter(const CardPath &path) : m_target(path) {}

CardWriter::~CardWriter()
{
    discard();
}

FileFailure CardWriter::open()
{
    return outcome(openTarget());
}

FileFailure CardWriter::write(QByteArrayView bytes)
{
    if (m_keepsWritten)
        m_written += bytes;
    return outcome(writeAll(bytes));
}

FileFailure CardWriter::finish()
{
    return outcome(finishTemporary());
}

FileFailure CardWriter::commit()
{
    return outcome(finishTemporary() && replaceTarget());
}

FileFailure CardWriter::outcome(bool ok) const
{
    if (ok)
        return std::nullopt;
    return m_error;
}

bool CardWriter::openTarget()
{
    if (m_target.path().isEmpty())
        return fail(CardText::tr("не задано имя файла"));
    const Card *card = m_target.card();
    QFileInfo target(m_target.path());
    m_requestedName = target.fileName();
    if (card) {
        if (FileFailure notTheCard = card->saveFailure(m_requestedName))
            return fail(*notTheCard);
    }
    const QString real = target.canonicalFilePath(); // a link followed; empty when there is no file yet
    if (!real.isEmpty())
        target = QFileInfo(real);
    m_name = target.fileName();
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty() && card && !card->containsRealPath(folder + u'/' + m_name))
        return fail(CardText::tr(kOutsideCard));
    quint64 device = 0;
    if (!openFolder(folder, device))
        return false;
    m_folderPath = folder;
    if (card) {
        // Another card may have slipped in since the check.
        if (const FileFailure notTheCard = openedCardFailure(folder, device))
            return fail(*notTheCard);
    }
    if (!checkTarget())
        return false;
    if (!card)
        removeStaleTemporaries(folder);
    // The bytes of a configuration file are what the card is known by after
    // the save; they are small.
    m_keepsWritten = card
        && (kConfigurationFiles.contains(m_requestedName, Qt::CaseInsensitive)
            || kConfigurationFiles.contains(m_name, Qt::CaseInsensitive));
    return createTemporary();
}

// What an earlier save of this target left when it was cut short. The card
// folder is cleared of such files when the card is opened; any other folder
// (an export's) is cleared target by target.
void CardWriter::removeStaleTemporaries(const QString &folder) const
{
    const QString middle = temporaryMiddle(m_name);
    removeUnheldTemporaries(folder, [&middle](const QString &target) { return target == middle; });
}

// A configuration file just written keeps the card what it was opened as,
// under the name it was saved by and, for a link, the name of the file written.
void CardWriter::noteSaved() const
{
    if (!m_keepsWritten)
        return;
    const Card &card = *m_target.card();
    card.noteFileSaved(m_requestedName, m_written);
    if (m_name != m_requestedName)
        card.noteFileSaved(m_name, m_written);
}

FileFailure CardWriter::openedCardFailure(const QString &folder, quint64 device) const
{
    const Card &card = *m_target.card();
    const CardIdentity opened = card.identity();
    if (folder == opened.realPath())
        return card.saveFailureIn(CardIdentity::ofOpenFolder(m_folder, folder), m_requestedName);
    if (device != opened.device())
        return card.goneError().message();
    return std::nullopt;
}

// Records the first failure: step and the system's text.
bool CardWriter::check(bool ok, const char *step)
{
    if (!ok && m_error.isEmpty())
        m_error = CardText::tr(step) + QStringLiteral(": ") + FileOps::lastError();
    return ok;
}

bool CardWriter::failStep(const char *step)
{
    check(false, step);
    discard();
    return false;
}

bool CardWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    discard();
    return false;
}
