// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journalcell.h"
#include "journals/journaltexts.h"

#include <array>
#include <initializer_list>
#include <memory>

// What a row records: the filters and the event page's colours tell rows apart by it.
enum class RowKind : quint8 {
    SystemEvent,       // the telephone switched on or its clock set
    SensorSignal,
    ConcentratorFault,
    OutgoingCall,
    IncomingCall,
    UndirectedCall,    // a call whose log line gives no direction
};

// A journal as the pages, the command line and the CSV see it: rows of nine
// cells, in the order the logs wrote them, from 0. The event and the call
// journal are its two kinds; their assemblies fill them, and once filled
// they are only read, from any thread. The titles belong to whoever shows
// the journal (kEventTitles, kCallTitles), not to its rows.
class Journal
{
public:
    static constexpr int kColumns = 9;

    virtual ~Journal() = default;

    virtual int rowCount() const = 0;
    virtual RowKind rowKind(int row) const = 0;
    // An event not ended within the interval; no call is.
    virtual bool isOpen(int /*row*/) const { return false; }
    // A signal, fault or call that no acknowledgement reached: its delay
    // shows "0" as one acknowledged within its first second does.
    virtual bool isUnacknowledged(int row) const = 0;
    // The cell at row and column; an empty cell outside the journal.
    virtual JournalCell cell(int row, int column) const = 0;
    // All nine cells of a row at once, for scans over every row (the
    // export): the row is looked up once.
    using RowCells = std::array<JournalCell, kColumns>;
    virtual RowCells cells(int row) const = 0;
    // The kinds of cell a column holds (JournalCell::bit of each), so that
    // a scan can pass over the columns none of whose cells could do.
    virtual quint32 columnKinds(int column) const = 0;
    // The texts a row shows: its cells that are texts, and its times shown
    // as their log wrote them. For a search that can only find a text, the
    // row looked up once. Gives how many it wrote into texts.
    using RowTexts = std::array<JournalTexts::Id, kColumns>;
    virtual int rowTexts(int row, RowTexts &texts) const = 0;
    // Bytes held, for measuring the journal against its logs.
    virtual qint64 storageBytes() const = 0;

    const JournalTexts &texts() const { return *m_texts; }
    // The number of a text as rows hold it, kept when new: for writing rows.
    JournalTexts::Id textId(QStringView text);
    // The cell's text as the grid shows it, decoded: for a few cells at a
    // time (a scan over the rows formats through one CellFormat).
    QString cellText(int row, int column) const;

protected:
    Journal();
    Journal(const Journal &) = default; // the texts shared: neither copy adds any
    Journal &operator=(const Journal &) = delete;
    Journal(Journal &&) noexcept = default;
    Journal &operator=(Journal &&) noexcept = default;

    JournalTexts &writableTexts() { return *m_texts; }
    // Writes ids into texts, giving their count (rowTexts): the empty text
    // among them is found by no search.
    static int putTexts(RowTexts &texts, std::initializer_list<JournalTexts::Id> ids);

private:
    std::shared_ptr<JournalTexts> m_texts;
};
