#!/usr/bin/env bash
# Installs the Debian packages that the build, the app and the tests need, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  # The development build's compiler and linker: Clang compiles the sanitised build in well under half
  # of GCC's time.
  clang lld libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libicu-dev
  qt6-base-dev qt6-declarative-dev qt6-websockets-dev qt6-httpserver-dev qt6-svg-dev
  qt6-declarative-dev-tools qt6-5compat-dev qt6-shader-baker qt6-shadertools-dev qtkeychain-qt6-dev libqt6opengl6-dev
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtquick-window
  # The file dialogs through which photos and logos are picked; where the desktop offers no dialog
  # of its own, Qt's drawn one lists folders through the folder list model (without it, it crashes).
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qttest qml6-module-qt5compat-graphicaleffects
  # Qt's own texts of its standard controls in the catalog's languages.
  qt6-translations-l10n
  fonts-inter libgl1-mesa-dri xvfb xauth
  g++-mingw-w64-x86-64-posix wine wine64
  postgresql-15 libpq-dev nodejs
  # The stand-in's restart test asks the restarted server over HTTP.
  curl
  # Match exports: the Linux video encoder (libav), and poppler's tools that read the PDFs back in tests.
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev poppler-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# Debian's node comes without npm; a node that brings its own keeps it.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The note fonts have no Debian package: they come from npm into the ignored cache folder, from where
# the build bundles them into the resources.
fonts_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/.cache/npm-fonts"
if [ ! -d "$fonts_dir/node_modules/@fontsource/source-serif-4/files" ] || [ ! -d "$fonts_dir/node_modules/@fontsource/caveat/files" ]; then
  echo "Fetching the note fonts (Source Serif 4, Caveat) from npm"
  mkdir -p "$fonts_dir"
  npm install --silent --no-audit --no-fund --prefix "$fonts_dir" @fontsource/source-serif-4@5 @fontsource/caveat@5
fi

# The backend platform's JavaScript clients at the versions their lockfiles name (the pinned one and
# the current release, and the WebSocket package they both use on Debian's node), for the stand-in's
# conformance test; installed again when a lockfile is newer than what npm last installed from it.
conformance="$(dirname "$0")/../tests/tools/backend/conformance"
for folder in "$conformance" "$conformance/current"; do
  installed="$folder/node_modules/.package-lock.json"
  if [ ! -f "$installed" ] || [ "$folder/package-lock.json" -nt "$installed" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
done
