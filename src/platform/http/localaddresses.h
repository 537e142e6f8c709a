#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// What the address list needs of one network interface.
struct NetInterfaceInfo {
    QString name;
    bool up = false;
    bool loopback = false;
    bool pci = false; // a physical card on the PCI bus (Ethernet, Wi-Fi)
    QStringList ipv4;
};

// The machine's interfaces; "pci" when /sys/class/net/<name>/device leads to a PCI device.
QList<NetInterfaceInfo> SystemNetInterfaces();

// IPv4 addresses of up, non-loopback interfaces, those of PCI devices first, otherwise in the given order.
QStringList GetLocalAddresses(const QList<NetInterfaceInfo>& interfaces);

// "http://<address>", with ":<port>" unless the port is 80.
QStringList PreviewAddressTexts(const QStringList& addresses, int port);

} // namespace platform
