#!/usr/bin/env bash
# First start of the desktop program under Xvfb with new data and config
# folders: it creates its database, asks for the club's name, shows the
# login window with the fallback login pre-filled, then the club selection
# and the main window. Windows are found by their captions.
set -euo pipefail
veltran=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

wait_window() {  # caption, seconds
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    if xdotool search --name "^$1\$" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "window not shown: '$1'" >&2
  xdotool search --name '.' getwindowname %@ 2>/dev/null | sed 's/^/  open: /' >&2 || true
  return 1
}

"$veltran" >"$work/out.log" 2>&1 &
pid=$!

wait_window "Kulüp Tanımı" 30
xdotool type --delay 20 "Deneme Spor"
xdotool key Return

wait_window "Veltran Üye Takip Geçiş Kontrol Programı" 20
xdotool key Return   # Kullanıcı → Parola
xdotool key Return   # Parola acts as Tamam

wait_window "Kurum / Firma Seçimi " 20
xdotool key Return

wait_window "VELTRAN ÜYE TAKİP PROGRAMI - Deneme Spor " 20
test -f "$XDG_DATA_HOME/Zentira/MAVIKO.GDB"
echo "first start reached the main window"
