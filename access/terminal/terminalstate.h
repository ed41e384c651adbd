// What one emulated terminal holds: its users, its attendance log and the
// gate, door and voice signals it was sent. The simulator program and the
// in-process fake of the tests share this model, so both behave alike.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace veltran {
class Clock;
}

namespace veltran::access::terminal {

enum class Family { Zk, Smackbio };

QString familyName(Family family);                    // "zk" / "smackbio"
std::optional<Family> parseFamily(const QString& text);
int defaultPort(Family family);                       // 4370 / 5005

// Data indexes of a user: 0 to 9 finger templates; 10 and 11 are the
// SMACKBIO password and card entries.
constexpr int kFingerCount = 10;
constexpr int kPasswordIndex = 10;
constexpr int kCardIndex = 11;
constexpr int kDataIndexCount = 12;

struct TerminalUser {
    QString number;
    QString name;
    QString password;
    int privilege = 0;
    bool enabled = true;
    QString card;
    int enrollMachine = 1;
    QMap<int, QString> data;  // data index -> template / value
};

struct LogRecord {
    QString user;
    int verify = 1;
    int inout = 0;
    QDateTime at;
    int workCode = 0;
    int machine = 1;
    int enrollMachine = 1;
};

class TerminalState {
public:
    explicit TerminalState(Family family, QString name = {}, int machine = 1);

    Family family() const { return family_; }
    const QString& name() const { return name_; }
    int machine() const { return machine_; }

    // Log. ZK terminals keep every record until clearLog(); SMACKBIO
    // terminals hand out only the records not fetched before.
    void present(const QString& user, int inout, int verify, const QDateTime& at);
    std::vector<LogRecord> fetchLog();
    void clearLog();
    const std::vector<LogRecord>& log() const { return log_; }

    // Users, in the order they were first stored.
    const std::vector<TerminalUser>& users() const { return users_; }
    const TerminalUser* user(const QString& number) const;
    TerminalUser& userFor(const QString& number);  // creates an empty user
    bool removeUser(const QString& number);
    void clearAll();  // no users, no records

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Signals in the order they arrived, as "voice 0", "gate 3 1", "door 2 2".
    void recordSignal(const QString& text);
    const QStringList& receivedSignals() const { return signals_; }
    // When each signal of receivedSignals() arrived, by the signal clock;
    // invalid while no clock is set. Only the state keeps these: the
    // protocol's signal list stays as it is.
    const std::vector<QDateTime>& signalTimes() const { return signalTimes_; }
    // The clock that stamps the signals from now on (nullptr: none). It
    // must outlive the state.
    void setSignalClock(const Clock* clock) { signalClock_ = clock; }

private:
    Family family_;
    QString name_;
    int machine_;
    bool enabled_ = true;
    std::vector<TerminalUser> users_;
    std::vector<LogRecord> log_;
    size_t fetched_ = 0;  // SMACKBIO: records [0, fetched_) were handed out
    QStringList signals_;
    std::vector<QDateTime> signalTimes_;
    const Clock* signalClock_ = nullptr;
};

}  // namespace veltran::access::terminal
