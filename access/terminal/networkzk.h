// ZkTerminal over the terminal protocol: a TCP network in the program, a
// fake network in tests.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "access/terminal/protocol.h"
#include "access/terminal/zkterminal.h"

namespace veltran::access::terminal {

// Holds one link at a time together with the rows loaded through it. A link lost during a request
// does not clear those rows; zkDisconnect does. The machine arguments do not choose a connection,
// since the link already stands for a single terminal.
class NetworkZkTerminal final : public ZkTerminal {
public:
    // Keeps just a reference, so the network must outlive this object.
    explicit NetworkZkTerminal(TerminalNetwork& network) : network_(network) {}

    void setCommPort(int port) override { commPort_ = port; }
    bool zkConnectNetwork(const QString& address, int port) override;
    bool zkConnectSerial(int port, int machine, int baudRate) override;
    void zkDisconnect() override;
    bool zkEnableTerminal(int machine, bool enable) override;
    bool zkRefresh(int machine) override;
    // Reading the code does not reset it.
    void zkLastError(int& code) override { code = lastError_; }
    bool zkParameter(int machine, int parameter, int value) override;
    bool zkLoadLog(int machine) override;
    bool zkClearLog(int machine) override;
    bool zkNextRecord(int machine, ZkLogRecord& record) override;
    bool zkGate(int machine, int value) override;
    bool zkVoice(int prompt) override;
    bool zkLoadUsers(int machine) override;
    bool zkLoadTemplates(int machine) override;
    bool zkNextUser(int machine, QString& user, QString& name, QString& password, int& privilege,
                    bool& enabled) override;
    bool zkGetCard(QString& card) override;
    bool zkSetCard(const QString& card) override;
    bool zkSetUser(int machine, const QString& user, const QString& name, const QString& password,
                   int privilege, bool enabled) override;
    bool zkGetFinger(int machine, const QString& user, int finger, QString& templ,
                     int& length) override;
    bool zkSetFinger(int machine, const QString& user, int finger, int flag,
                     const QString& templ) override;
    bool zkDeleteUserData(int machine, const QString& user, int kind) override;
    bool zkClearAll(int machine) override;
    bool zkReadValue(int machine, int& value) override;

    // Error codes zkLastError reports.
    static constexpr int kNoError = 0;
    static constexpr int kNotConnected = -1;
    // The link has been dropped by the time this is reported, so later requests give kNotConnected
    // until a new connect.
    static constexpr int kNoAnswer = -2;
    // The terminal answered with an error; the link stays usable.
    static constexpr int kRefused = -3;
    static constexpr int kNoSerialPort = -4;

private:
    std::optional<Reply> call(const QStringList& request);
    // True only when a reply arrived and its status was OK.
    bool command(const QStringList& request);

    TerminalNetwork& network_;
    // Null means not connected.
    std::unique_ptr<TerminalLink> link_;
    int commPort_ = 0;
    // Result of the last request or connect attempt. Operations that work on local data, such as
    // zkNextRecord and zkSetCard, do not touch it.
    int lastError_ = kNoError;
    QList<QStringList> records_, users_;
    // Index of the next row to deliver. It goes back to 0 whenever its list is cleared.
    qsizetype nextRecord_ = 0, nextUser_ = 0;
    QString lastCard_;
    // Set by zkSetCard and used up by the next zkSetUser. It is optional because an empty card is
    // a value of its own, distinct from no card given.
    std::optional<QString> pendingCard_;
};

}  // namespace veltran::access::terminal
