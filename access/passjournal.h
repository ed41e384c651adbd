// The pass journal: terminal records that were fetched but not yet turned
// into passage rows, kept on disk so that none is lost.
//
// A ZK terminal forgets its records when the pass clears its log, right
// after fetching them, and a SMACKBIO terminal hands out every record once.
// A pass that ends on a database error (or a program that stops) in the
// middle of a fetch would lose the rest. So every fetch is written here
// first, one file per fetch, made durable (written, flushed, synced, then
// renamed into place) before the ZK log is cleared or the first SMACKBIO
// record is handled. Each record is marked done (an appended line) once its
// row is committed, or once it was reported as unknown; a file is removed
// when all its records are done. The next pass handles the records still
// open before it fetches anything new.
//
// A record's id (batch id + "/" + index) goes into GECISGUNLUK with its row
// (passagestore.h), so a crash between the commit and the done mark stores
// nothing twice: the replay of a record looks its id up first. That is why
// a done mark is not synced to the disk (a sync per record would cost more
// than the record's own commit): it is in the kernel once written, so the
// program stopping at any point keeps it, and a machine that loses power
// loses at most marks whose rows the lookup then finds. An unknown user is
// marked done before it is reported: it is reported at most once (after a
// power loss perhaps once more), and a record that writes no row loses
// nothing. The clear mark stays synced: a lost one would make the next
// fetch of the slot leave out records like those of the batch.
//
// A ZK fetch whose clear failed stays after all its records are done: the
// terminal may still hold them, so the next fetch of that slot leaves out
// the records such a file holds; the files go once a clear of the slot
// succeeds.
//
// Files: <folder>/<yyyyMMdd-HHmmsszzz>-<uuid>.gunluk, UTF-8 lines of JSON:
// the batch line (terminal, family, cleared), one line per record, then
// {"done": i} and {"cleared": true} lines. A line cut short by a crash is
// ignored (an unfinished done mark counts as not done).
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "access/terminalentries.h"

namespace veltran::access {

enum class JournalFamily { Zk, SmackBio };

struct JournalRecord {
    QString user;     // user number as the terminal delivered it (SMACKBIO: its digits)
    int verify = 0;
    int inOut = 0;    // ZK only
    QDateTime at;
    int workCode = 0;
    bool operator==(const JournalRecord& other) const = default;
};

struct JournalBatch {
    QString id;             // uuid without braces
    QString file;           // empty: not on disk (the journal could not be written)
    JournalFamily family = JournalFamily::Zk;
    TerminalEntry terminal; // slot, name, machine number, direction as fetched
    bool cleared = true;    // ZK: the clear after the fetch was confirmed
    std::vector<JournalRecord> records;
    std::vector<bool> done;

    QString recordId(size_t index) const;
    bool allDone() const;
    bool finished() const { return allDone() && cleared; }
};

class PassJournal {
public:
    explicit PassJournal(QString folder) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }

    // <data folder>/Gunluk
    static QString folderFor(const QString& dataDir);

    // A new batch for the records; written durably when possible. When the
    // journal cannot be written the batch lives in memory only (`file`
    // empty) and `error` tells why.
    JournalBatch begin(JournalFamily family, const TerminalEntry& terminal, std::vector<JournalRecord> records,
                       bool cleared, QString* error);

    // Marks record `index` done; removes the file when the batch is finished.
    bool markDone(JournalBatch& batch, size_t index, QString* error);
    // Records the confirmed clear; removes the file when the batch is finished.
    bool markCleared(JournalBatch& batch, QString* error);
    // Deletes the batch's file.
    void remove(JournalBatch& batch);

    // Every batch on disk, oldest first; unreadable files are passed over
    // (named in `error`).
    std::vector<JournalBatch> load(QString* error) const;

private:
    bool append(JournalBatch& batch, const QByteArray& line, bool sync, QString* error);
    QString folder_;
};

}  // namespace veltran::access
