#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QProcessEnvironment>
#include <QUrl>
#include <optional>
#include <tl/expected.hpp>

#include "platform/http_session.h"

namespace notewick {

/// The way to a server: an HTTP proxy, a SOCKS5 proxy, or QNetworkProxy::NoProxy. An error where a
/// proxy is named that cannot be used; going without it is not what the user asked for.
using ProxyChoice = tl::expected<QNetworkProxy, TransportError>;

/// What the environment says; absent where it says nothing about this address, and the desktop's
/// settings count.
///
/// The first of https_proxy, all_proxy and http_proxy that is set names the proxy, in small letters
/// before capitals: "http://user:password@host:port", also with socks5, socks5h or socks, or
/// without a scheme. Without a port it is 80 (SOCKS: 1080). An empty variable counts as one that is
/// not set.
///
/// no_proxy lists what needs none, whoever names the proxy: "*", a domain and everything below it
/// (with or without a leading "." or "*."), an address, a network such as 10.0.0.0/8; a host also
/// with a port.
[[nodiscard]] std::optional<ProxyChoice> proxyOfEnvironment(const QUrl& url,
                                                            const QProcessEnvironment& environment);

/// The first of the desktop's proxies that can be used, where there is none no proxy.
[[nodiscard]] QNetworkProxy proxyOfDesktop(const QList<QNetworkProxy>& proxies);

}  // namespace notewick
