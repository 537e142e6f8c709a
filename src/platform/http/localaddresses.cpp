/*
 * Finds the IPv4 addresses under which other devices may reach this machine and writes them as
 * http texts. SystemNetInterfaces gathers the facts, and GetLocalAddresses filters and orders them
 * from its argument alone, so it also works on a made-up list.
 */
#include "platform/http/localaddresses.h"

#include <QFileInfo>
#include <QNetworkInterface>

namespace platform {

QList<NetInterfaceInfo> SystemNetInterfaces()
{
    QList<NetInterfaceInfo> list;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        NetInterfaceInfo info;
        info.name = interface.name();
        info.up = interface.flags().testFlag(QNetworkInterface::IsUp);
        info.loopback = interface.flags().testFlag(QNetworkInterface::IsLoopBack);
        // The link resolves to the folder of the device's bus. An interface without a device entry
        // gives an empty path, so pci stays false.
        const QString subsystem
            = QFileInfo(QStringLiteral("/sys/class/net/%1/device/subsystem").arg(info.name)).canonicalFilePath();
        info.pci = subsystem.endsWith(QLatin1String("/bus/pci"));
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                info.ipv4 << entry.ip().toString();
        }
        list << info;
    }
    return list;
}

QStringList GetLocalAddresses(const QList<NetInterfaceInfo>& interfaces)
{
    // Two lists instead of a sort keep the given order within each group.
    QStringList physical;
    QStringList others;
    for (const NetInterfaceInfo& info : interfaces) {
        if (!info.up || info.loopback)
            continue;
        for (const QString& address : info.ipv4) {
            if (address.startsWith(QLatin1String("127.")))
                continue;
            (info.pci ? physical : others) << address;
        }
    }
    return physical + others;
}

QStringList PreviewAddressTexts(const QStringList& addresses, int port)
{
    QStringList texts;
    for (const QString& address : addresses) {
        QString text = QStringLiteral("http://") + address;
        // 80 is the default port of http and can be left out; 8080 adds ":8080".
        if (port != 80)
            text += QLatin1Char(':') + QString::number(port);
        texts << text;
    }
    return texts;
}

} // namespace platform
