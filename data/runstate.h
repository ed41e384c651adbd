// Values the program holds while it runs and hands from screen to screen:
// who is logged in, which club is selected, which member a child screen works
// on, and whether the terminal poll is paused. app/ creates one RunState and
// passes it to every screen.
#pragma once

#include <QString>

namespace veltran {

struct RunState {
    QString companyKey;       // BLGLKODU of the selected club, empty until chosen
    QString stationRole;      // "Server" or "Client"
    QString operatorLogin;    // KULLANICI of the operator
    QString operatorName;     // display name, "Admin" for the fallback login
    QString operatorKey;      // SIRA of the operator, as text
    QString selectedMemberKey;
    QString ownerMemberKey;
    QString smsPhone;
    QString smsFirstName;
    QString smsLastName;
    double smsAmount = 0;
    QString smsText;
    int screenMode = 0;
    QString attendanceMode;   // "Geldi", "Gelmedi" or empty
    QString screenKind;
    QString direction;        // "Giriş" or "Çıkış"
    int terminalFamily = 0;   // 0 paused, 1 ZK family, 2 SMACKBIO, 3/4 recognised, never polled
    bool loginAccepted = false;
    int receiptMemberKey = 0;
    QString firmKey;
    QString firmTitle;
    QString companyEmail;     // sender address of member e-mails
};

}  // namespace veltran
