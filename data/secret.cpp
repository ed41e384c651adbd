/*
 * Turns a secret into one line of text and checks typed text against such a line. hashSecret()
 * joins marker, salt and derived key; verifySecret() splits them, derives a key from the typed
 * text with the same salt and compares. Neither the iteration count nor the key length is stored,
 * so changing either makes existing hashes fail.
 */
#include "data/secret.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace veltran {

namespace {

constexpr int kIterations = 100000;
// Must be a multiple of 4, as the salt is filled in 32-bit words: 16 / 4 = 4.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 18;
const auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray derive(const QString& secret, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt,
                                              kIterations, kHashBytes);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff = static_cast<unsigned char>(diff | (static_cast<unsigned char>(a[i]) ^
                                                  static_cast<unsigned char>(b[i])));
    }
    return diff == 0;
}

}  // namespace

QString hashSecret(const QString& secret) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / 4);
    // Unpadded Base64 turns 16 bytes into 22 characters and 18 into 24, so the result has 5 + 22 +
    // 1 + 24 = 52.
    return QString::fromLatin1(kSecretMarker) + QString::fromLatin1(salt.toBase64(kBase64)) +
           QLatin1Char('$') + QString::fromLatin1(derive(secret, salt).toBase64(kBase64));
}

bool isHashedSecret(const QString& stored) {
    return stored.startsWith(QLatin1String(kSecretMarker));
}

bool verifySecret(const QString& typed, const QString& stored) {
    if (!isHashedSecret(stored)) return typed == stored;
    const QString body = stored.mid(static_cast<qsizetype>(sizeof(kSecretMarker) - 1));
    const qsizetype dollar = body.indexOf(QLatin1Char('$'));
    // Base64 has no "$", so the first one ends the salt. Here -1 means no separator and 0 an empty
    // salt; both are refused.
    if (dollar <= 0) return false;
    const QByteArray salt = QByteArray::fromBase64(body.left(dollar).toLatin1(), kBase64);
    const QByteArray expected = QByteArray::fromBase64(body.mid(dollar + 1).toLatin1(), kBase64);
    if (salt.isEmpty() || expected.size() != kHashBytes) return false;
    return constantTimeEquals(derive(typed, salt), expected);
}

}  // namespace veltran
