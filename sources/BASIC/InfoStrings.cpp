// Look-ups in info strings.
//
// An item begins at the start of the text or right after a ':'. A key K is present
// when an item begins with K and K is followed by the end, ':' or '='; so "stat" is
// not present in "statistics=on". K has a value when an item begins with "K=". The
// last item that fits decides: a text joins the words of a run in the order they
// were applied (the strategy's, then the user's), so a later word overrides an
// earlier one, as it does for every other kind of option.
#include "BASIC/InfoStrings.h"

#include <cstdarg>
#include <cstring>

#include "BASIC/SpeicherVerwaltung.h"

// The character after key if the item at item begins with key, else null.
static const char *is_NachSchluessel(const char *key, const char *item) {
  const size_t length = std::strlen(key);
  return std::strncmp(item, key, length) == 0 ? item + length : nullptr;
}

// The last item of text that fits: present (valued = false) or with a value
// (valued = true); returns the character after the key, or null.
static const char *is_Suchen(const char *key, const char *text, bool valued) {
  if (text == nullptr) return nullptr;
  const char *found = nullptr;
  for (const char *item = text;;) {
    if (const char *after = is_NachSchluessel(key, item)) {
      if (*after == '=' || (!valued && (*after == '\0' || *after == ':'))) found = after;
    }
    item = std::strchr(item, ':');
    if (item == nullptr) return found;
    item++;
  }
}

int IS_IsIn(const char *key, const char *text) { return is_Suchen(key, text, false) != nullptr; }

char *IS_ValueOf(const char *key, const char *text) {
  const char *after = is_Suchen(key, text, true);
  if (after == nullptr) return nullptr;
  const char *value = after + 1;
  const size_t length = std::strcspn(value, ":=");
  char *copy = static_cast<char *>(our_alloc(length + 1));
  std::memcpy(copy, value, length);
  copy[length] = '\0';
  return copy;
}

// The number of the key whose last fitting item of text comes last (of two keys that
// fit the same item, the earlier argument), or -1.
static int is_LetzterSchluessel(const char *text, bool valued, int n, va_list keys) {
  int found = -1;
  const char *at = nullptr;
  va_list k;
  va_copy(k, keys);
  for (int i = 0; i < n; i++) {
    const char *key = va_arg(k, const char *);
    const char *after = is_Suchen(key, text, valued);
    if (after == nullptr) continue;
    const char *item = after - std::strlen(key);
    if (at == nullptr || item > at) {
      found = i;
      at = item;
    }
  }
  va_end(k);
  return found;
}

static int is_Finden(const char *defaultText, const char *userText, bool valued, int n,
                     va_list keys) {
  if (defaultText == nullptr && userText == nullptr) return -1;
  const int found = is_LetzterSchluessel(userText, valued, n, keys);
  return found >= 0 ? found : is_LetzterSchluessel(defaultText, valued, n, keys);
}

int IS_FindOption(const char *defaultText, const char *userText, int n, ...) {
  va_list keys;
  va_start(keys, n);
  const int found = is_Finden(defaultText, userText, false, n, keys);
  va_end(keys);
  return found;
}

int IS_FindValuedOption(const char *defaultText, const char *userText, int n, ...) {
  va_list keys;
  va_start(keys, n);
  const int found = is_Finden(defaultText, userText, true, n, keys);
  va_end(keys);
  return found;
}

char *IS_ValueOfOption(const char *defaultText, const char *userText, const char *key) {
  if (defaultText == nullptr && userText == nullptr) return nullptr;
  if (char *value = IS_ValueOf(key, userText)) return value;
  return IS_ValueOf(key, defaultText);
}
