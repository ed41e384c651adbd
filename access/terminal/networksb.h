// SbTerminal over the terminal protocol. The connections live in
// SbConnections, keyed by machine number, which app/ creates once and hands
// to every SMACKBIO instance: a terminal connected through one instance is
// reached through any other.
#pragma once

#include <QStringList>
#include <map>
#include <memory>

#include "access/terminal/protocol.h"
#include "access/terminal/sbterminal.h"

namespace veltran::access::terminal {

class SbConnections {
public:
    explicit SbConnections(TerminalNetwork& network) : network_(network) {}

    struct Session {
        std::unique_ptr<TerminalLink> link;
        QList<QStringList> records, entries;
        qsizetype nextRecord = 0, nextEntry = 0;
    };

    bool connect(int machine, const QString& address, int port);
    void disconnectAll() { sessions_.clear(); }
    Session* session(int machine);
    // The reply, or nothing when the machine is not connected or silent (a
    // silent terminal's connection is dropped).
    std::optional<Reply> call(int machine, const QStringList& request);

private:
    TerminalNetwork& network_;
    std::map<int, Session> sessions_;
};

class NetworkSbTerminal final : public SbTerminal {
public:
    explicit NetworkSbTerminal(SbConnections& connections) : connections_(connections) {}

    bool sbConnectNetwork(int machine, const QString& address, int port, int extra) override;
    void sbDisconnect() override;
    bool sbLoadLog(int machine) override;
    bool sbNextRecord(int machine, SbLogRecord& record) override;
    bool sbDoor(int machine, int value) override;
    bool sbLoadUsers(int machine) override;
    bool sbNextUser(int machine, int& user, int& enrollMachine, int& dataIndex, int& privilege,
                    bool& enabled) override;
    bool sbGetData(int machine, int user, int enrollMachine, int dataIndex, int& privilege,
                   QVariant& data, QString& password) override;
    bool sbSetData(int machine, int user, int enrollMachine, int dataIndex, int privilege,
                   const QVariant& data, const QString& password) override;
    bool sbSetCard(int machine, int user, int dataIndex, int privilege, QVariant& work,
                   qint64 card) override;
    bool sbSetName(int machine, int user, const QString& name) override;
    bool sbSetPrivilege(int machine, int user, int enrollMachine, int dataIndex,
                        int privilege) override;
    bool sbDeleteData(int machine, int user, int enrollMachine, int dataIndex) override;
    bool sbClearAll(int machine) override;

private:
    bool command(int machine, const QStringList& request);

    SbConnections& connections_;
};

}  // namespace veltran::access::terminal
