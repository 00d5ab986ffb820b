#include "BASIC/InfoStrings.h"

#include <gtest/gtest.h>

#include <string>

#include "BASIC/SpeicherVerwaltung.h"

namespace {

// The value as a string, "<null>" for none; frees the copy.
std::string Wert(char *value) {
  if (value == nullptr) return "<null>";
  std::string s = value;
  our_dealloc(value);
  return s;
}

TEST(InfoStrings, KeysMatchWholeItemsOnly) {
  const char pq[] = "heap:e1:domain=30:statistics=on";
  const struct {
    const char *key;
    const char *text;
    int present;
    const char *value;
  } cases[] = {
      {"domain", pq, 1, "30"},
      {"heap", pq, 1, "<null>"},
      {"stat", pq, 0, "<null>"},  // a prefix of a key is no key
      {"statistics", pq, 1, "on"},
      {"e1", pq, 1, "<null>"},
      {"e", pq, 0, "<null>"},
      {"on", pq, 0, "<null>"},     // a value is no item
      {"30", pq, 0, "<null>"},
      {"main", pq, 0, "<null>"},   // items begin at the start or after ':'
      {"k", "k=", 1, ""},          // the empty value counts as a value
      {"a", "a=b=c", 1, "b"},      // a value ends at the next '='
      {"k", "k:k=5", 1, "5"},      // only an item with a value gives it
      {"k", "k=5:k=6", 1, "6"},    // the last item wins: later words override earlier ones
      {"k", "k=5:k=6:k", 1, "6"},
      {"k", "x=1:k", 1, "<null>"},
      {"Heap", pq, 0, "<null>"},   // case matters
      {"k", "", 0, "<null>"},
      {"k", nullptr, 0, "<null>"},  // a null text is empty
      {"-", "-:s", 1, "<null>"},
      {"-", "-x", 0, "<null>"},
      {"mnf", "continue:mnf=re.fifo.500", 1, "re.fifo.500"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + (c.text ? c.text : "<null>"));
    EXPECT_EQ(IS_IsIn(c.key, c.text), c.present);
    EXPECT_EQ(Wert(IS_ValueOf(c.key, c.text)), c.value);
  }
}

TEST(InfoStrings, FindOptionPrefersTheUsersText) {
  const struct {
    const char *defaultText;
    const char *userText;
    int expected;
  } cases[] = {
      {"mixmost", "innermost", 1},
      {"mixmost", "", 2},
      {"mixmost", nullptr, 2},
      {nullptr, "outermost", 0},
      {"mixmost", "mixmost2", 2},      // mixmost2 is no mixmost: the default decides
      {"", "foo:bar", -1},
      {nullptr, nullptr, -1},
      {"innermost:outermost", "", 0},  // the key of the last item, not the first argument
      {"outermost", "mixmost:innermost", 1},
      {"", "outermost:innermost", 1},
      {"", "innermost:mixmost:outermost", 0},
      {"", "outermost:mixmost2:innermost=1:x", 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.defaultText ? c.defaultText : "<null>") + " / " +
                 (c.userText ? c.userText : "<null>"));
    EXPECT_EQ(IS_FindOption(c.defaultText, c.userText, 3, "outermost", "innermost", "mixmost"),
              c.expected);
  }
}

TEST(InfoStrings, FindValuedOptionCountsOnlyKeysWithValues) {
  const struct {
    const char *defaultText;
    const char *userText;
    int expected;
  } cases[] = {
      {"a=1", "b", 0},      // b has no value in the user's text
      {"a=1", "b=", 1},     // an empty value counts
      {"a=1:b=2", "a", 1},  // the last valued item of the default
      {"", "b=1:a:a=3", 0},
      {"", "a=1:b=2:a", 1},
      {"", "c:b", -1},
      {nullptr, nullptr, -1},
      {"b=2", "a=1", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.defaultText ? c.defaultText : "<null>") + " / " +
                 (c.userText ? c.userText : "<null>"));
    EXPECT_EQ(IS_FindValuedOption(c.defaultText, c.userText, 2, "a", "b"), c.expected);
  }
}

TEST(InfoStrings, ValueOfOptionFallsBackToTheDefault) {
  const struct {
    const char *defaultText;
    const char *userText;
    const char *expected;
  } cases[] = {
      {"start=50:slaves=0:jobs=1", "start=7", "7"},
      {"start=50:slaves=0:jobs=1", "jobs=3", "50"},
      {"start=50", "start", "50"},  // present without value in the user's text
      {"start=50", "start=", ""},
      {"start=50", "start=7:jobs=2:start=8", "8"},  // the user's last value
      {"start=50:start=60", "jobs=1", "60"},
      {"jobs=1", nullptr, "<null>"},
      {nullptr, "start=9", "9"},
      {nullptr, nullptr, "<null>"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.defaultText ? c.defaultText : "<null>") + " / " +
                 (c.userText ? c.userText : "<null>"));
    EXPECT_EQ(Wert(IS_ValueOfOption(c.defaultText, c.userText, "start")), c.expected);
  }
}

}  // namespace
