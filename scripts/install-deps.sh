#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Idempotent: when everything is present it prints one line and touches
# nothing (no apt-get update). Otherwise it updates the package lists once and
# installs only the missing packages, without prompts and without starting
# any system service (the tests run their own private Firebird server).
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ pkgconf
  qt6-base-dev qt6-serialport-dev fonts-dejavu-core
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libxml2-dev libxmlsec1-dev xmlsec1 libcurl4-openssl-dev libssl-dev zlib1g-dev
  # the build makes the demo's publisher key with it (posting/payments_camt)
  openssl
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  socat poppler-utils python3-aiosmtpd python3-pyftpdlib python3-openssl clang-format
  libpcsclite-dev pcscd vsmartcard-vpcd
  libzint-dev zbar-tools
  libcups2-dev cups-ipp-utils
  # the fuzz targets (scripts/fuzz.sh): clang and its libFuzzer runtime
  clang libclang-rt-14-dev
)

is_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" == installed ]]
}

missing=()
for pkg in "${packages[@]}"; do
  is_installed "$pkg" || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages are installed"
  exit 0
fi

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: not root and no sudo; please install as root:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"

# A policy-rc.d that answers 101 keeps invoke-rc.d from starting the system
# Firebird service (or any other) during the installation. One that was
# already there belongs to someone else and stays untouched.
policy=/usr/sbin/policy-rc.d
own_policy=0
remove_policy() {
  if ((own_policy)); then
    "${as_root[@]}" rm -f "$policy"
  fi
}
trap remove_policy EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
if [[ ! -e "$policy" ]]; then
  own_policy=1
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$policy" >/dev/null
  "${as_root[@]}" chmod 755 "$policy"
fi

# The server package asks whether to enable the service; the answer is no.
echo 'firebird3.0-server shared/firebird/enabled boolean false' |
  "${as_root[@]}" debconf-set-selections

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"

still_missing=()
for pkg in "${missing[@]}"; do
  is_installed "$pkg" || still_missing+=("$pkg")
done
if ((${#still_missing[@]} > 0)); then
  echo "install-deps: still missing after installation: ${still_missing[*]}" >&2
  exit 1
fi
