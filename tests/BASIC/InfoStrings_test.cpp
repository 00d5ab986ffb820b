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
      {"k", "k=5:k=6", 1, "5"},    // the first item decides
      {"k", "k:k=5:k=6", 1, "5"},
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
      {"innermost:outermost", "", 0},  // the first key in argument order, not in the text
      {"outermost", "mixmost:innermost", 1},
      {"", "outermost:innermost", 0},
      {"", "mixmost:innermost", 1},
      {"", "mixmost2:innermost=1:x", 1},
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
      {"a=1:b=2", "a", 0},  // the first key in argument order with a value
      {"", "b=1:a:a=3", 0},
      {"", "a:b=2", 1},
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
      {"start=50", "start=7:jobs=2:start=8", "7"},  // the user's first value
      {"start=50:start=60", "jobs=1", "50"},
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

TEST(InfoStrings, BareItemsAreKeysAlone) {
  const struct {
    const char *key;
    const char *text;
    int bare;
  } cases[] = {
      {"kbo", "kbo:empty=2", 1},
      {"empty", "kbo:empty=2", 0},  // a key with a value is no bare item
      {"cons", "lpo:prec=a.b:cons=3", 0},
      {"col3", "prec=col3.b:col3", 1},
      {"col", "col3", 0},
      {"kbo", "", 0},
      {"kbo", nullptr, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + (c.text ? c.text : "<null>"));
    EXPECT_EQ(IS_IsBare(c.key, c.text), c.bare);
  }
}

// Laying the user's items over a strategy's: a look-up answers from the user's items
// first and then from the strategy's in their own order, and a reader that applies the
// items one after the other ends as after the strategy's words and then the user's.
TEST(InfoStrings, OverlayKeepsTheLowerItemsTheUpperDoesNotGive) {
  const struct {
    const char *lower;
    const char *upper;
    const char *expected;
  } cases[] = {
      {"heuristic=gtweight:DEF=5:VAR=5:f=1", "DEF=3", "DEF=3:heuristic=gtweight:VAR=5:f=1"},
      {"interleave=1.100:interleave=1.50", "", "interleave=1.100:interleave=1.50"},
      {"interleave=1.100:interleave=1.50", "interleave=1.7", "interleave=1.7"},
      {"a:b=1", "a=2:b", "a=2:b:b=1"},  // a bare key covers no value
      {"a:b=1", "a=2:b=", "a=2:b="},
      {"ab=1:a", "a=2", "a=2:ab=1"},    // the key is the item up to its '='
      {"a:a", "a", "a"},
      {"", "x", "x"},
      {nullptr, nullptr, ""},
      {"x=1", nullptr, "x=1"},
      {"k=1:k=2", "j", "j:k=1:k=2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.lower ? c.lower : "<null>") + " under " + (c.upper ? c.upper : "<null>"));
    char *text = IS_Ueberlagern(c.lower, c.upper);
    EXPECT_STREQ(text, c.expected);
    our_dealloc(text);
  }
}

// Property: over random small texts, a value looked up in the overlay is the upper
// text's first value, else the lower text's first value.
TEST(InfoStrings, OverlayAnswersAsTheUpperTextThenTheLower) {
  const char *const keys[] = {"a", "b", "ab", "c"};
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  auto randomText = [&](std::string *text) {
    const unsigned items = next(4);
    for (unsigned i = 0; i < items; i++) {
      if (!text->empty()) *text += ':';
      *text += keys[next(4)];
      if (next(3) != 0) *text += "=" + std::to_string(next(10));
    }
  };
  for (int round = 0; round < 2000; round++) {
    std::string lower, upper;
    randomText(&lower);
    randomText(&upper);
    char *overlay = IS_Ueberlagern(lower.c_str(), upper.c_str());
    for (const char *key : keys) {
      SCOPED_TRACE(lower + " under " + upper + ", key " + key);
      EXPECT_EQ(Wert(IS_ValueOf(key, overlay)), Wert(IS_ValueOfOption(lower.c_str(), upper.c_str(), key)));
      EXPECT_EQ(IS_IsIn(key, overlay), IS_IsIn(key, lower.c_str()) | IS_IsIn(key, upper.c_str()));
    }
    our_dealloc(overlay);
  }
}

}  // namespace
