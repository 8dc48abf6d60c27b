#include "client/uri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace notewick {
namespace {

TEST(Uri, TakesReferencesOfEveryForm) {
  for (const auto* const text :
       {"https://velk.example/api",
        "http://127.0.0.1:8080/",
        "https://[::1]:8443/case-notes",
        "https://user:secret@velk.example",
        "https://velk.example:/",
        "/api/desktop",
        "api",
        "",
        "?q=1",
        "#top",
        "//velk.example/x",
        "https:///api",
        "mailto:ada@velk.example",
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility",
        "https://velk.example/a%20b?c=d/e?f#g/h?i",
        "https://v-k_1.~example/;,=+$!*'()&@:",
        "urn:a:b",
        "a+b-c.d1:x",
        "./a:b",
        "https://velk.example?q",
        "https://velk.example#f"})
    EXPECT_TRUE(isUriReference(text)) << text;
}

TEST(Uri, RefusesWhatTheGrammarRefuses) {
  for (const auto* const text : {"https://velk example",
                                 "https://velk.example/a b",
                                 "https://velk.example/<>",
                                 "https://velk.example/\"",
                                 "https://velk.example/\\",
                                 "https://velk.example/^",
                                 "https://velk.example/`",
                                 "https://velk.example/{}",
                                 "https://velk.example/|",
                                 "https://velk.example/[",
                                 "https://velk.example/%",
                                 "https://velk.example/%4",
                                 "https://velk.example/%zz",
                                 "https://velk.example/?[",
                                 "https://velk.example/#a#b",
                                 "http://[::1",
                                 "http://::1]/",
                                 "http://[]/",
                                 "http://[::1%25eth0]/",
                                 "http://velk.example:80a",
                                 "http://[::1]x/",
                                 "http://a@b@c/",
                                 "1http://velk.example",
                                 "ht~tp://velk.example",
                                 ":x",
                                 "https://v\u00e9lk.example",
                                 "https://velk.example/\u00e9",
                                 " https://velk.example",
                                 "https://velk.example\n",
                                 "https://velk.example/\x7f",
                                 "http://velk.example:80:80/"})
    EXPECT_FALSE(isUriReference(text)) << text;
}

TEST(Uri, RefusesAZeroByte) {
  EXPECT_FALSE(isUriReference(std::string_view("https://velk.example/\0", 22)));
}

/// Asked about a copy that nothing follows, so that a sanitizer sees every byte read beyond it.
bool isUriReferenceByItself(std::string_view text) {
  const auto copy = std::make_unique<char[]>(text.size());
  std::ranges::copy(text, copy.get());
  return isUriReference({copy.get(), text.size()});
}

TEST(Uri, ReadsNoByteBeyondTheText) {
  const std::string whole = "https://ada:x%20@[::1]:8443/a%20b;c/?d=%7E&e#f%41";
  ASSERT_TRUE(isUriReferenceByItself(whole));
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::string start = whole.substr(0, length);
    EXPECT_EQ(isUriReferenceByItself(start), isUriReference(start)) << start;
  }
}

TEST(Uri, WhatFollowsTheTextDoesNotCount) {
  const std::string_view whole = "https://velk.example/%41:80";
  EXPECT_FALSE(isUriReference(whole.substr(0, 23))) << "%4 alone";
  EXPECT_FALSE(isUriReference(whole.substr(0, 22))) << "% alone";
  EXPECT_TRUE(isUriReference(whole.substr(0, 21)));
  EXPECT_TRUE(isUriReference(std::string_view("http://[::1]x").substr(0, 12)));
  EXPECT_TRUE(isUriReference(std::string_view("a b").substr(0, 1)));
}

}  // namespace
}  // namespace notewick
