#include "client/uri.h"

#include <gtest/gtest.h>

#include <string>

namespace notewick {
namespace {

TEST(Uri, TakesAddressesOfEveryForm) {
  for (const auto* const text :
       {"https://velk.example/api", "http://127.0.0.1:8080/", "https://[::1]:8443/case-notes",
        "https://user:secret@velk.example", "https://velk.example:/", "https://:80/",
        "https://AZaz09.example", "https://velk.example?q", "https://velk.example#f",
        "https:///api", "https://velk.example/a%2Fb%af%20c?c=d/e?f#g/h?i",
        "https://v-k_1.~example/;,=+$!*'()&@:"})
    EXPECT_TRUE(isUriReference(text)) << text;
}

TEST(Uri, TakesReferencesWithoutAHost) {
  for (const auto* const text : {"//velk.example/x", "/api/desktop", "api", "", "?q=1", "#top",
                                 "mailto:ada@velk.example", "a+b-c.d1:x", "./a:b"})
    EXPECT_TRUE(isUriReference(text)) << text;
}

TEST(Uri, RefusesCharactersOutsideTheGrammar) {
  using namespace std::string_literals;
  for (const auto& character :
       {" "s, "<"s, "\""s, "\\"s, "^"s, "`"s, "{"s, "|"s, "["s, "\n"s, "\x7f"s, "\0"s, "\u00e9"s}) {
    EXPECT_FALSE(isUriReference(character + "https://velk.example/")) << character;
    EXPECT_FALSE(isUriReference("https://velk" + character + "example/")) << character;
    EXPECT_FALSE(isUriReference("https://velk.example/" + character)) << character;
    EXPECT_FALSE(isUriReference("https://velk.example/?" + character)) << character;
    EXPECT_FALSE(isUriReference("https://velk.example/#" + character)) << character;
  }
}

TEST(Uri, RefusesPartsThatAreNotWellFormed) {
  for (const auto* const text :
       {"/%", "/%4", "/%zz", "/%4z", "/%41<", "http://[a@b/", "/#a#b", "http://[::1",
        "http://::1]/", "http://[]/", "http://[::1%25eth0]/", "http://[::1]x/",
        "http://velk.example:80a", "http://velk.example:80:80/", "http://a@b@c/",
        "1http://velk.example", "ht~tp://velk.example", ":x"})
    EXPECT_FALSE(isUriReference(text)) << text;
}

TEST(Uri, WhatFollowsTheTextDoesNotCount) {
  const std::string_view whole = "/%41";
  EXPECT_TRUE(isUriReference(whole));
  EXPECT_FALSE(isUriReference(whole.substr(0, 3))) << "%4 alone";
  EXPECT_FALSE(isUriReference(whole.substr(0, 2))) << "% alone";
  EXPECT_TRUE(isUriReference(whole.substr(0, 1)));
  EXPECT_TRUE(isUriReference(std::string_view("http://[::1]x").substr(0, 12)));
}

}  // namespace
}  // namespace notewick
