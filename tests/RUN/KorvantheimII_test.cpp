/*
 * Tests two start-up helpers on argument vectors built the way main builds them.
 * KV_ArgumenteUmbauen splices a strategy's words, split at every single blank, in after the
 * program name and before the user's words. FM_SpezifikationErkannt takes the last entry as the
 * specification path if that file can be read. The vectors come from our_alloc, have no
 * terminating null and may hold null entries left by a pre-scan. Each case frees its vector with
 * our_dealloc.
 */
#include "RUN/KorvantheimII.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BASIC/SpeicherVerwaltung.h"

namespace {

// A working vector as main builds it: our_alloc'ed, no terminating null.
char **Vektor(const std::vector<const char *> &words) {
  // our_alloc is used because KV_ArgumenteUmbauen gets the vector's address and the test later
  // releases whatever vector it finds there with our_dealloc. Only the pointers are stored, so the
  // words stay owned by the caller.
  char **v = static_cast<char **>(our_alloc(words.size() * sizeof(char *)));
  for (size_t i = 0; i < words.size(); i++) v[i] = const_cast<char *>(words[i]);
  return v;
}

std::vector<std::string> Inhalt(char **v, int n) {
  std::vector<std::string> words;
  // Null entries show as "<null>", so the expectations can say where gaps stand and that they keep
  // their place behind the strategy's words.
  for (int i = 0; i < n; i++) words.push_back(v[i] == nullptr ? "<null>" : v[i]);
  return words;
}

TEST(ArgumenteUmbauen, StrategyWordsComeBeforeTheUsersWords) {
  struct Fall {
    std::vector<const char *> user;
    const char *strategy;
    std::vector<std::string> expected;
  } cases[] = {
      {{"prog", "-gj", "on", nullptr}, "-ord kbo -gj",
       {"prog", "-ord", "kbo", "-gj", "-gj", "on", "<null>"}},
      {{"prog", nullptr, nullptr}, "-acg", {"prog", "-acg", "<null>", "<null>"}},
      {{"prog"}, "-a 1", {"prog", "-a", "1"}},
      // every single blank splits: a double blank gives an empty word
      {{"prog", "-v"}, "-x  y", {"prog", "-x", "", "y", "-v"}},
      {{"prog", "-v"}, "", {"prog", "", "-v"}},
  };
  for (const Fall &c : cases) {
    char **v = Vektor(c.user);
    // The result is the new word count. For "-ord kbo -gj" and the four user words it is 1 program
    // name + 3 strategy words + 3 remaining user entries (the null included) = 7.
    const int m = KV_ArgumenteUmbauen(&v, static_cast<int>(c.user.size()), c.strategy);
    EXPECT_EQ(m, static_cast<int>(c.expected.size())) << c.strategy;
    EXPECT_EQ(Inhalt(v, m), c.expected) << c.strategy;
    our_dealloc(v);
  }
}

TEST(ArgumenteUmbauen, ALaterRunStartsAgainFromThePristineCopy) {
  const std::vector<const char *> user = {"prog", "-gj", nullptr};
  char **v = Vektor(user);
  char **pristine = Vektor(user);
  int m = KV_ArgumenteUmbauen(&v, 3, "-clas add");
  EXPECT_EQ(Inhalt(v, m), (std::vector<std::string>{"prog", "-clas", "add", "-gj", "<null>"}));
  // Copying the user's three pointers back gives the second call only the user's words again, so
  // the first strategy's "-clas add" does not show up in the second result.
  std::memcpy(v, pristine, 3 * sizeof(char *));
  m = KV_ArgumenteUmbauen(&v, 3, "-nf mixmost -pq fifo");
  EXPECT_EQ(Inhalt(v, m), (std::vector<std::string>{"prog", "-nf", "mixmost", "-pq", "fifo", "-gj",
                                                    "<null>"}));
  our_dealloc(v);
  our_dealloc(pristine);
}

TEST(SpezifikationErkannt, TakesTheLastEntryIfReadable) {
  const std::string readable = std::string(KORV_PROBLEME) + "/ueq/GRP024-5.spec";
  struct Fall {
    std::vector<const char *> vector;
    bool found;
  } cases[] = {
      {{"prog"}, false},
      {{"prog", readable.c_str()}, true},
      {{"prog", "-tl", "5", readable.c_str()}, true},
      {{"prog", "/gibt/es/nicht.spec"}, false},
      {{"prog", nullptr}, false},  // the pre-scan consumed the last word
  };
  for (const Fall &c : cases) {
    char **v = Vektor(c.vector);
    const int n = static_cast<int>(c.vector.size());
    // The last entry is cleared whether or not the file was found. The n > 1 guard below skips the
    // case with only a program name, where there is no entry to consume.
    const char *name = FM_SpezifikationErkannt(n, v);
    EXPECT_EQ(name != nullptr, c.found);
    if (n > 1) {
      EXPECT_EQ(v[n - 1], nullptr);  // the entry is consumed either way
    }
    if (c.found) {
      EXPECT_STREQ(name, readable.c_str());
    }
    our_dealloc(v);
  }
}

}  // namespace
