// The operations the program uses on a ZK-family terminal (one instance per
// terminal slot or screen; a connection belongs to its instance). Calls are
// synchronous and give up after a few seconds when the terminal is silent.
#pragma once

#include <QString>

namespace veltran::access::terminal {

// One attendance record as zkNextRecord delivers it.
struct ZkLogRecord {
    QString user;
    int verify = 0;
    int inout = 0;  // 0 = in
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int workCode = 0;
};

class ZkTerminal {
public:
    virtual ~ZkTerminal() = default;

    virtual void setCommPort(int port) = 0;
    virtual bool zkConnectNetwork(const QString& address, int port) = 0;
    virtual bool zkConnectSerial(int port, int machine, int baudRate) = 0;
    virtual void zkDisconnect() = 0;
    virtual bool zkEnableTerminal(int machine, bool enable) = 0;
    virtual bool zkRefresh(int machine) = 0;
    virtual void zkLastError(int& code) = 0;
    virtual bool zkParameter(int machine, int parameter, int value) = 0;

    virtual bool zkLoadLog(int machine) = 0;
    virtual bool zkClearLog(int machine) = 0;
    virtual bool zkNextRecord(int machine, ZkLogRecord& record) = 0;

    virtual bool zkGate(int machine, int value) = 0;
    virtual bool zkVoice(int prompt) = 0;

    virtual bool zkLoadUsers(int machine) = 0;
    virtual bool zkLoadTemplates(int machine) = 0;
    virtual bool zkNextUser(int machine, QString& user, QString& name, QString& password,
                            int& privilege, bool& enabled) = 0;
    virtual bool zkGetCard(QString& card) = 0;
    virtual bool zkSetCard(const QString& card) = 0;
    virtual bool zkSetUser(int machine, const QString& user, const QString& name,
                           const QString& password, int privilege, bool enabled) = 0;
    virtual bool zkGetFinger(int machine, const QString& user, int finger, QString& templ,
                             int& length) = 0;
    virtual bool zkSetFinger(int machine, const QString& user, int finger, int flag,
                             const QString& templ) = 0;
    virtual bool zkDeleteUserData(int machine, const QString& user, int kind) = 0;
    virtual bool zkClearAll(int machine) = 0;
    virtual bool zkReadValue(int machine, int& value) = 0;
};

}  // namespace veltran::access::terminal
