#include "doctor/service_findings.h"

#include <gtest/gtest.h>

namespace notewick {
namespace {

TEST(ServiceFindings, AnAddressIsToldAsFarAsItNamesTheMachine) {
  EXPECT_EQ(aboutAddress("https://velk.example:8443/teams/ada?t=s3cr3t"),
            fine("https://velk.example:8443"));
  EXPECT_EQ(aboutAddress("https://ada:s3cr3t@velk.example/"), fine("https://velk.example"));
  EXPECT_EQ(aboutAddress("http://127.0.0.1:8080"), fine("http://127.0.0.1:8080"));
}

TEST(ServiceFindings, AnAddressThatCannotBeUsedIsToBeCorrected) {
  EXPECT_EQ(
      aboutAddress("http://ada@velk.example"),
      toDo("http://velk.example is not secure. Let VELKBaseURL begin with https in the settings."));
  for (const char* base : {"", "ada@velk.example", "file:///home/ada", "https://velk test"}) {
    EXPECT_EQ(aboutAddress(base), toDo("is no web address. Correct VELKBaseURL in the settings."));
  }
}

TEST(ServiceFindings, AProxyIsToldWithoutUserAndPassword) {
  EXPECT_EQ(aboutProxy({ProxyKind::none, "", 0, "the environment"}), fine("none"));
  EXPECT_EQ(aboutProxy({ProxyKind::http, "proxy.example", 3128, "the environment"}),
            fine("HTTP at proxy.example:3128, named by the environment"));
  EXPECT_EQ(aboutProxy({ProxyKind::socks5, "::1", 1080, "the desktop's settings"}),
            fine("SOCKS5 at ::1:1080, named by the desktop's settings"));
  EXPECT_EQ(aboutProxy({ProxyKind::unusable, "", 0, "the environment"}),
            toDo("cannot be used. Correct the address that the environment names."));
}

TEST(ServiceFindings, AServiceThatAsksForATokenIsWell) {
  EXPECT_EQ(aboutService({401, "", std::nullopt}), fine("answers with 401"));
  EXPECT_EQ(aboutService({401, "", CertificateEnd{"2027-03-01", 90}}),
            fine("answers with 401, its certificate ends on 2027-03-01"));
  EXPECT_EQ(aboutService({503, "", CertificateEnd{"2027-03-01", 90}}),
            toDo("answers with 503, its certificate ends on 2027-03-01. Try again later, and ask "
                 "whoever runs the service."));
  EXPECT_EQ(aboutService({429, "", std::nullopt}),
            toDo("answers with 429. Try again later, and ask whoever runs the service."));
  for (const int other : {200, 302, 404}) {
    EXPECT_EQ(aboutService({other, "", std::nullopt}),
              toDo("answers with " + std::to_string(other) +
                   ", not as VELK does. Correct VELKBaseURL in the settings."));
  }
}

TEST(ServiceFindings, ACertificateIsRenewedTwoWeeksBeforeItsEnd) {
  EXPECT_TRUE(aboutService({401, "", CertificateEnd{"2027-03-01", 14}}).ok);
  EXPECT_EQ(
      aboutService({401, "", CertificateEnd{"2027-03-01", 13.9}}),
      toDo("answers with 401, its certificate ends on 2027-03-01. Ask whoever runs the service "
           "to renew the certificate."));
}

TEST(ServiceFindings, AServiceThatWasNotReachedSaysWhy) {
  EXPECT_EQ(
      aboutService({std::nullopt, "The server could not be found.", std::nullopt}),
      toDo("was not reached. The server could not be found. Check the network, and ask whoever "
           "runs the service."));
  EXPECT_EQ(
      aboutService({std::nullopt, "A secure connection could not be made.",
                    CertificateEnd{"2026-03-01", -1}}),
      toDo("was not reached, its certificate ended on 2026-03-01. A secure connection could not "
           "be made. Check the network, and ask whoever runs the service."));
}

}  // namespace
}  // namespace notewick
