// One-way storage of passwords and codes: PBKDF2-HMAC-SHA256 with a fresh
// random salt. The stored form starts with a marker so that it is never
// mistaken for a clear-text value kept by older installations.
#pragma once

#include <QString>

namespace veltran {

inline constexpr char kSecretMarker[] = "$vp1$";

// Stored form of `secret`, at most 60 characters.
QString hashSecret(const QString& secret);

// True when `stored` is in the hashed form of hashSecret().
bool isHashedSecret(const QString& stored);

// Whether `typed` matches `stored`; a stored value without the marker is
// compared as clear text (values written before hashing existed).
bool verifySecret(const QString& typed, const QString& stored);

}  // namespace veltran
