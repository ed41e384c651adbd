// The operations the program uses on a SMACKBIO-family terminal. Every
// operation names its terminal by machine number: a connection made for a
// machine number (held by the shared SbConnections) serves later calls
// through any instance. Calls are synchronous with short timeouts.
#pragma once

#include <QString>
#include <QVariant>

namespace veltran::access::terminal {

// One log record as sbNextRecord delivers it.
struct SbLogRecord {
    int machine = 0;
    int user = 0;
    int enrollMachine = 0;
    int verify = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class SbTerminal {
public:
    virtual ~SbTerminal() = default;

    virtual bool sbConnectNetwork(int machine, const QString& address, int port, int extra) = 0;
    virtual void sbDisconnect() = 0;
    virtual bool sbLoadLog(int machine) = 0;
    virtual bool sbNextRecord(int machine, SbLogRecord& record) = 0;
    virtual bool sbDoor(int machine, int value) = 0;
    virtual bool sbLoadUsers(int machine) = 0;
    virtual bool sbNextUser(int machine, int& user, int& enrollMachine, int& dataIndex,
                            int& privilege, bool& enabled) = 0;
    virtual bool sbGetData(int machine, int user, int enrollMachine, int dataIndex,
                           int& privilege, QVariant& data, QString& password) = 0;
    virtual bool sbSetData(int machine, int user, int enrollMachine, int dataIndex,
                           int privilege, const QVariant& data, const QString& password) = 0;
    virtual bool sbSetCard(int machine, int user, int dataIndex, int privilege, QVariant& work,
                           qint64 card) = 0;
    virtual bool sbSetName(int machine, int user, const QString& name) = 0;
    virtual bool sbSetPrivilege(int machine, int user, int enrollMachine, int dataIndex,
                                int privilege) = 0;
    virtual bool sbDeleteData(int machine, int user, int enrollMachine, int dataIndex) = 0;
    virtual bool sbClearAll(int machine) = 0;
};

}  // namespace veltran::access::terminal
