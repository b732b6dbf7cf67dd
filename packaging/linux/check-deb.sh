#!/usr/bin/env bash
# Installs the .deb into a copy of a clean Debian 12 root with apt (which brings its declared
# dependencies) and starts what it installed: kavrin-pdv --version, kavrin-fiscal --help, and the
# program itself for a few seconds on the offscreen platform, which must still be running then.
# Usage: packaging/linux/check-deb.sh <kavrin-pdv_x.y.z_amd64.deb> [clean root]
# The clean root is made once with debootstrap (Debian's package) when missing:
#   debootstrap --variant=minbase bookworm <root> http://deb.debian.org/debian
set -euo pipefail
deb=$(realpath "$1")
clean=${2:-/work/cache-windows/debian12-root}
if [ ! -x "$clean/bin/sh" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
    debootstrap --variant=minbase bookworm "$clean" http://deb.debian.org/debian
fi
root=$(mktemp -d "${TMPDIR:-/tmp}/kavrin-deb-root.XXXXXX")
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
cp -a "$clean/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb")" >"$root/install.log" 2>&1 ||
    { tail -20 "$root/install.log"; exit 1; }
chroot "$root" kavrin-pdv --version
chroot "$root" kavrin-fiscal --help >/dev/null
test -f "$root/usr/lib/kavrin-pdv/data/assets/dlls/SAT_EMULADOR.so"
test -f "$root/usr/share/applications/kavrin-pdv.desktop"
chroot "$root" env QT_QPA_PLATFORM=offscreen HOME=/root sh -c \
    'cd /usr/lib/kavrin-pdv && (kavrin-pdv >/tmp/program.log 2>&1 & echo $! >/tmp/program.pid); sleep 5;
     kill -0 "$(cat /tmp/program.pid)" && kill "$(cat /tmp/program.pid)"' ||
    { cat "$root/tmp/program.log"; exit 1; }
echo "kavrin-pdv .deb: instalado e iniciado num Debian 12 limpo"
