/*
 * Keeps the records fetched from a terminal in a file with one JSON object per line, so that work
 * on them can resume after a stop. begin() writes a header line and the records; markDone() and
 * markCleared() then append a line per step, and load() rebuilds each batch by reading those lines
 * in order. The JournalBatch in memory and its file advance together, linked by `batch.file`:
 * while that path is empty, marks change memory only. Once a mark leaves the batch finished, the
 * file is deleted instead of extended.
 */
#include "access/passjournal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

namespace veltran::access {

namespace {

// load() lists only names with this ending, which keeps the ".tmp" files that begin() is still
// writing out of its sight.
const QString kSuffix = QStringLiteral(".gunluk");

// Both steps are needed: flush() hands Qt's buffer to the kernel, and fsync() waits until the
// kernel has put it on the disk. fsync() alone would miss bytes still in the buffer.
bool syncFile(QFile& file) {
    if (!file.flush()) return false;
    return ::fsync(file.handle()) == 0;
}

// Makes a rename or a new file in the folder durable.
void syncFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // On Linux, syncing a file does not by itself secure its directory entry, so the folder is
    // opened and synced as well. This is a best effort: a failure is not reported.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// parse() compares with "zk" and takes every other text as SmackBio, so a new family needs a
// change in both places.
QString familyText(JournalFamily family) {
    return family == JournalFamily::Zk ? QStringLiteral("zk") : QStringLiteral("smackbio");
}

// Compact JSON holds no raw line break, since one inside a string is escaped. One object is thus
// exactly one line, and the closing '\n' tells parse() that the line is complete.
QByteArray jsonLine(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The "batch" key marks the header. The header also carries "cleared", which on a line of its own
// is a later mark, so parse() must test for "batch" first.
QJsonObject batchObject(const JournalBatch& batch) {
    QJsonObject terminal{{QStringLiteral("slot"), batch.terminal.slot},
                         {QStringLiteral("name"), batch.terminal.name},
                         {QStringLiteral("machineNo"), batch.terminal.machineNo},
                         {QStringLiteral("direction"), batch.terminal.direction},
                         {QStringLiteral("readerType"), batch.terminal.readerType},
                         {QStringLiteral("marker"), batch.terminal.marker}};
    return QJsonObject{{QStringLiteral("batch"), batch.id},
                       {QStringLiteral("family"), familyText(batch.family)},
                       {QStringLiteral("terminal"), terminal},
                       {QStringLiteral("cleared"), batch.cleared}};
}

// Qt::ISODate writes whole seconds, so a record read back has lost any milliseconds.
QJsonObject recordObject(size_t index, const JournalRecord& record) {
    return QJsonObject{{QStringLiteral("record"), static_cast<qint64>(index)},
                       {QStringLiteral("user"), record.user},
                       {QStringLiteral("verify"), record.verify},
                       {QStringLiteral("inOut"), record.inOut},
                       {QStringLiteral("at"), record.at.toString(Qt::ISODate)},
                       {QStringLiteral("workCode"), record.workCode}};
}

// Gives nothing when the file cannot be opened, has no header with an id, or has records out of
// sequence. A complete line that is not a JSON object is skipped.
std::optional<JournalBatch> parse(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    JournalBatch batch;
    batch.file = path;
    bool headerSeen = false;
    // Collected first and applied after the loop, because `done` gets its size only when all the
    // records are known.
    std::vector<size_t> doneMarks;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.endsWith('\n')) break;  // cut short by a crash
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (!document.isObject()) continue;
        const QJsonObject object = document.object();
        if (object.contains(QStringLiteral("batch"))) {
            headerSeen = true;
            batch.id = object.value(QStringLiteral("batch")).toString();
            batch.family = object.value(QStringLiteral("family")).toString() == QLatin1String("zk")
                               ? JournalFamily::Zk
                               : JournalFamily::SmackBio;
            batch.cleared = object.value(QStringLiteral("cleared")).toBool();
            const QJsonObject terminal = object.value(QStringLiteral("terminal")).toObject();
            batch.terminal.slot = terminal.value(QStringLiteral("slot")).toInt();
            batch.terminal.name = terminal.value(QStringLiteral("name")).toString();
            batch.terminal.machineNo = terminal.value(QStringLiteral("machineNo")).toInt();
            batch.terminal.direction = terminal.value(QStringLiteral("direction")).toString();
            batch.terminal.readerType = terminal.value(QStringLiteral("readerType")).toString();
            batch.terminal.marker = terminal.value(QStringLiteral("marker")).toString();
        } else if (object.contains(QStringLiteral("record"))) {
            const auto index = static_cast<size_t>(object.value(QStringLiteral("record")).toInteger());
            // After records 0 and 1 the next index must be 2. A gap rejects the whole file,
            // because the position is part of recordId() and is what the done marks refer to;
            // shifted records would take over each other's marks.
            if (index != batch.records.size()) return std::nullopt;  // records are written in order
            JournalRecord record;
            record.user = object.value(QStringLiteral("user")).toString();
            record.verify = object.value(QStringLiteral("verify")).toInt();
            record.inOut = object.value(QStringLiteral("inOut")).toInt();
            record.at = QDateTime::fromString(object.value(QStringLiteral("at")).toString(), Qt::ISODate);
            record.workCode = object.value(QStringLiteral("workCode")).toInt();
            batch.records.push_back(record);
        } else if (object.contains(QStringLiteral("done"))) {
            doneMarks.push_back(static_cast<size_t>(object.value(QStringLiteral("done")).toInteger()));
        } else if (object.contains(QStringLiteral("cleared"))) {
            // Written by markCleared(); coming after the header, it replaces the value read there.
            batch.cleared = object.value(QStringLiteral("cleared")).toBool();
        }
    }
    if (!headerSeen || batch.id.isEmpty()) return std::nullopt;
    batch.done.assign(batch.records.size(), false);
    for (size_t index : doneMarks) {
        // A mark for a record that is not in the file is ignored, which also keeps the write
        // inside the vector.
        if (index < batch.done.size()) batch.done[index] = true;
    }
    return batch;
}

}  // namespace

// Id and position both come back from the file, so a replay gets the same text and can find the
// row stored under it. The id has 36 characters, so index 2 gives 36 + 1 + 1 = 38, within the 64
// of GECISGUNLUK.KAYITNO.
QString JournalBatch::recordId(size_t index) const { return id + QLatin1Char('/') + QString::number(index); }

// A batch without records counts as all done.
bool JournalBatch::allDone() const {
    for (bool mark : done) {
        if (!mark) return false;
    }
    return true;
}

QString PassJournal::folderFor(const QString& dataDir) { return QDir(dataDir).filePath(QStringLiteral("Gunluk")); }

// Returns a usable batch even when the file could not be written. `file` is then empty, which is
// how the caller can tell, and later marks succeed without touching the disk.
JournalBatch PassJournal::begin(JournalFamily family, const TerminalEntry& terminal,
                                std::vector<JournalRecord> records, bool cleared, QString* error) {
    JournalBatch batch;
    batch.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    batch.family = family;
    batch.terminal = terminal;
    batch.cleared = cleared;
    batch.records = std::move(records);
    // Sized from `batch.records`, because `records` has just been moved from.
    batch.done.assign(batch.records.size(), false);

    if (!QDir().mkpath(folder_)) {
        if (error) *error = QStringLiteral("Günlük klasörü oluşturulamadı: %1").arg(folder_);
        return batch;
    }
    // The leading time makes name order follow creation order as the clock gives it, which load()
    // relies on; the id keeps two batches of the same millisecond apart.
    const QString name =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) + QLatin1Char('-') + batch.id;
    const QString path = QDir(folder_).filePath(name + kSuffix);
    const QString temporary = QDir(folder_).filePath(name + QStringLiteral(".tmp"));
    QByteArray content = jsonLine(batchObject(batch));
    for (size_t i = 0; i < batch.records.size(); ++i) content += jsonLine(recordObject(i, batch.records[i]));

    QFile file(temporary);
    // The content is synced before the rename, so the final name does not appear ahead of its data
    // even if the machine loses power. The chain stops at the first step that fails.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(content) == content.size() && syncFile(file);
    file.close();
    if (!written || !QFile::rename(temporary, path)) {
        if (error) *error = QStringLiteral("Günlük dosyası yazılamadı: %1 (%2)").arg(path, file.errorString());
        QFile::remove(temporary);
        return batch;
    }
    syncFolder(folder_);
    // Set only after the rename succeeded; from here on marks are appended to this file and
    // remove() deletes it.
    batch.file = path;
    return batch;
}

// With `sync` a true result means the line has reached the disk, without it only the kernel. A
// batch without a file has nothing to write and counts as success.
bool PassJournal::append(JournalBatch& batch, const QByteArray& line, bool sync, QString* error) {
    if (batch.file.isEmpty()) return true;
    QFile file(batch.file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() ||
        !(sync ? syncFile(file) : file.flush())) {
        if (error) *error = QStringLiteral("Günlük dosyasına yazılamadı: %1 (%2)").arg(batch.file, file.errorString());
        return false;
    }
    return true;
}

// An index outside the batch returns false and leaves `error` untouched. The mark in memory is set
// before the file is written and stays set if the append fails.
bool PassJournal::markDone(JournalBatch& batch, size_t index, QString* error) {
    if (index >= batch.done.size()) return false;
    batch.done[index] = true;
    // The mark that finishes the batch is not written, because the file holding it goes away.
    if (batch.finished()) {
        remove(batch);
        return true;
    }
    // Not synced: the line reaches the kernel at once, so it survives the
    // program stopping; only a machine that loses power may lose it, and then
    // the replay finds the record's row by its mark in GECISGUNLUK.
    return append(batch, jsonLine(QJsonObject{{QStringLiteral("done"), static_cast<qint64>(index)}}), false,
                  error);
}

bool PassJournal::markCleared(JournalBatch& batch, QString* error) {
    batch.cleared = true;
    if (batch.finished()) {
        remove(batch);
        return true;
    }
    // Synced, unlike the done mark: no row in the database carries this fact, so the journal line
    // is its only record here.
    return append(batch, jsonLine(QJsonObject{{QStringLiteral("cleared"), true}}), true, error);
}

// Clearing the path makes a second call do nothing and turns later appends into successes without
// a write.
void PassJournal::remove(JournalBatch& batch) {
    if (batch.file.isEmpty()) return;
    QFile::remove(batch.file);
    batch.file.clear();
}

std::vector<JournalBatch> PassJournal::load(QString* error) const {
    std::vector<JournalBatch> batches;
    const QDir dir(folder_);
    // A missing folder is the normal state before the first begin(), so it gives an empty list and
    // no error.
    if (!dir.exists()) return batches;
    const QStringList names = dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name);
    QStringList unreadable;
    for (const QString& name : names) {
        std::optional<JournalBatch> batch = parse(dir.filePath(name));
        if (batch) {
            batches.push_back(std::move(*batch));
        } else {
            // One unreadable file does not hold back the others. It stays in the folder and is
            // named in `error`, so a message and loaded batches can come back together.
            unreadable << name;
        }
    }
    if (error && !unreadable.isEmpty())
        *error = QStringLiteral("Okunamayan günlük dosyaları: %1").arg(unreadable.join(QStringLiteral(", ")));
    return batches;
}

}  // namespace veltran::access
