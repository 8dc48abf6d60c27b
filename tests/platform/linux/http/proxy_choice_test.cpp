#include "platform/linux/http/proxy_choice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace notewick {
namespace {

using Variables = std::map<const char*, const char*>;

std::string described(const QNetworkProxy& proxy) {
  if (proxy.type() == QNetworkProxy::NoProxy) return "direct";
  const std::string scheme = proxy.type() == QNetworkProxy::Socks5Proxy ? "socks " : "http ";
  const QString user = proxy.user().isEmpty() ? "" : proxy.user() + "/" + proxy.password() + " at ";
  return scheme + user.toStdString() + proxy.hostName().toStdString() + " " +
         std::to_string(proxy.port());
}

/// "http host port" or "socks host port", "direct", "" where nothing is said, or the error.
std::string choice(const Variables& variables, const QString& url = "https://velk.example/api") {
  QProcessEnvironment environment;
  for (const auto& [name, value] : variables) environment.insert(name, value);
  const auto made = proxyOfEnvironment(QUrl(url), environment);
  if (!made) return "";
  return *made ? described(**made) : made->error().description;
}

bool isExempt(const char* list, const QString& url) {
  return choice({{"https_proxy", "http://proxy:1"}, {"no_proxy", list}}, url) == "direct";
}

TEST(ProxyChoiceTest, AnEmptyEnvironmentSaysNothing) {
  EXPECT_EQ(choice({}), "");
  EXPECT_EQ(choice({{"https_proxy", ""}, {"ALL_PROXY", ""}, {"no_proxy", "other.example"}}), "");
}

TEST(ProxyChoiceTest, EachVariableCountsInSmallLettersAndInCapitals) {
  for (const char* name :
       {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "http_proxy", "HTTP_PROXY"}) {
    EXPECT_EQ(choice({{name, "http://proxy:3128"}}), "http proxy 3128") << name;
  }
}

TEST(ProxyChoiceTest, TheNearestVariableCounts) {
  EXPECT_EQ(choice({{"https_proxy", "http://a:1"}, {"HTTPS_PROXY", "http://b:1"}}), "http a 1");
  EXPECT_EQ(choice({{"HTTPS_PROXY", "http://a:1"}, {"all_proxy", "http://b:1"}}), "http a 1");
  EXPECT_EQ(choice({{"all_proxy", "http://a:1"}, {"http_proxy", "http://b:1"}}), "http a 1");
  EXPECT_EQ(choice({{"https_proxy", ""}, {"all_proxy", "http://a:1"}}), "http a 1");
}

TEST(ProxyChoiceTest, AnAddressMayLeaveOutItsSchemeAndItsPortAndHaveAPassword) {
  for (const auto& [address, chosen] :
       {std::pair("proxy:3128", "http proxy 3128"), std::pair("proxy", "http proxy 80"),
        std::pair(" HTTP://Proxy:3128/path ", "http proxy 3128"),
        std::pair("http://[fd00::1]:3128", "http fd00::1 3128"),
        std::pair("socks5://proxy", "socks proxy 1080"),
        std::pair("socks5h://proxy:9", "socks proxy 9"),
        std::pair("socks://proxy:9", "socks proxy 9"),
        std::pair("http://ann:p%40ss%3A%25@proxy:1", "http ann/p@ss:% at proxy 1"),
        std::pair("ann:secret@proxy:1", "http ann/secret at proxy 1")}) {
    EXPECT_EQ(choice({{"https_proxy", address}}), chosen);
  }
}

TEST(ProxyChoiceTest, AProxyThatCannotBeUsedIsNotPassedBy) {
  for (const char* address : {"https://proxy:1", "socks4://proxy:1", "ftp://proxy:1", "http://",
                              "not an address", "://x"}) {
    EXPECT_EQ(choice({{"https_proxy", address}}), "The proxy's address is not valid.") << address;
  }
}

TEST(ProxyChoiceTest, ADomainIsExemptWithAllBelowIt) {
  for (const char* list :
       {"velk.example", ".velk.example", "*.velk.example", "VELK.Example", "other, velk.example",
        "other velk.example", "example", "velk.example."}) {
    EXPECT_TRUE(isExempt(list, "https://velk.example/")) << list;
    EXPECT_TRUE(isExempt(list, "https://a.velk.example:8443/")) << list;
    EXPECT_FALSE(isExempt(list, "https://myvelk.example.net/")) << list;
  }
  EXPECT_FALSE(isExempt("velk.example", "https://myvelk.example/"));
  EXPECT_TRUE(isExempt("velk.example", "https://velk.example./"));
  EXPECT_EQ(choice({{"NO_PROXY", "velk.example"}}), "direct") << "whoever names the proxy";
}

TEST(ProxyChoiceTest, EverythingAPortAnAddressOrANetworkMayBeExempt) {
  for (const auto& [list, url, exempt] :
       std::initializer_list<std::tuple<const char*, const char*, bool>>{
           {"*", "https://velk.example/", true},
           {"*", "https://10.1.2.3/", true},
           {" , ,", "https://velk.example/", false},
           {".", "https://velk.example/", false},
           {"velk.example:443", "https://velk.example/", true},
           {"velk.example:8443", "https://velk.example:8443/", true},
           {"velk.example:8443", "https://velk.example/", false},
           {"10.1.2.3:8443", "https://10.1.2.3:8443/", true},
           {"[fd00::1]:8443", "https://[fd00::1]/", false},
           {"10.1.2.3", "https://10.1.2.3/", true},
           {"1.2.3", "https://10.1.2.3/", false},
           {"10.0.0.0/8", "https://10.1.2.3/", true},
           {"11.0.0.0/8", "https://10.1.2.3/", false}}) {
    EXPECT_EQ(isExempt(list, url), exempt) << list << " " << url;
  }
  for (const char* list : {"fd00::1", "[fd00::1]", "fd00:0::1", "fd00::/16"}) {
    EXPECT_TRUE(isExempt(list, "https://[fd00::1]/")) << list;
    EXPECT_FALSE(isExempt(list, "https://[fe00::1]/")) << list;
  }
}

TEST(ProxyChoiceTest, TheDesktopsFirstUsefulProxyCounts) {
  const QNetworkProxy direct(QNetworkProxy::NoProxy);
  const QNetworkProxy ftp(QNetworkProxy::FtpCachingProxy, "ftp", 21);
  const QNetworkProxy http(QNetworkProxy::HttpProxy, "web", 3128, "ann", "secret");
  const QNetworkProxy socks(QNetworkProxy::Socks5Proxy, "socks", 0);
  EXPECT_EQ(described(proxyOfDesktop({ftp, http, socks, direct})), "http ann/secret at web 3128");
  EXPECT_EQ(described(proxyOfDesktop({socks, direct})), "socks socks 1080");
  EXPECT_EQ(described(proxyOfDesktop({direct, http})), "direct");
  EXPECT_EQ(described(proxyOfDesktop({ftp})), "direct");
  EXPECT_EQ(described(proxyOfDesktop({})), "direct");
}

}  // namespace
}  // namespace notewick
