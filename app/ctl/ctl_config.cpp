/*
 * Lists, shows and writes single settings. Values are printed through Settings::describe, also in
 * the echo after a write, so a password just typed is not shown back raw. A std::invalid_argument
 * from any action ends with its message and 1; an unknown action or a missing key falls through to
 * the usage text and 2.
 */
#include <stdexcept>

#include "app/ctl/ctl_internal.h"

namespace veltran::ctl {

int runConfig(const Arguments& args, Settings& settings, Io io) {
    const QString action = args.words.value(1);
    const QString key = args.words.value(2);
    try {
        if (action == QLatin1String("list")) {
            for (const QString& name : Settings::keys()) io.out << name << " = " << settings.describe(name) << "\n";
            io.out << "(ayar dosyası: " << settings.path() << ")\n";
            return 0;
        }
        if (action == QLatin1String("get") && !key.isEmpty()) {
            io.out << settings.describe(key) << "\n";
            return 0;
        }
        if (action == QLatin1String("set") && !key.isEmpty()) {
            // Checked before the value is read, so a mistyped key fails at once instead of waiting
            // on standard input.
            if (!Settings::isKnownKey(key)) throw std::invalid_argument(QStringLiteral("Bilinmeyen ayar: %1").arg(key).toStdString());
            QString value;
            if (args.words.size() > 3) {
                // Words after the key are joined with one space: "config set KEY a b" stores "a
                // b".
                value = args.words.mid(3).join(QLatin1Char(' '));
            } else {
                // Secrets are read from standard input so that they stay out of the shell history.
                value = io.in.readLine();
            }
            settings.setValue(key, value);
            io.out << key << " = " << settings.describe(key) << "\n";
            return 0;
        }
    } catch (const std::invalid_argument& error) {
        io.err << QString::fromStdString(error.what()) << "\n";
        return 1;
    }
    io.err << "Kullanım: veltranctl config get|set|list ANAHTAR [DEĞER]\n"
              "Anahtarlar: " << Settings::keys().join(QStringLiteral(", ")) << "\n";
    return 2;
}

}  // namespace veltran::ctl
