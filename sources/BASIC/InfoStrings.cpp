// Look-ups in info strings.
//
// An item begins at the start of the text or right after a ':'. A key K is present
// when an item begins with K and K is followed by the end, ':' or '='; so "stat" is
// not present in "statistics=on". K has a value when an item begins with "K=". The
// first item that fits decides; later items with the same key are not looked at.
#include "BASIC/InfoStrings.h"

#include <cstdarg>
#include <cstring>
#include <initializer_list>

#include "BASIC/SpeicherVerwaltung.h"

// The character after key if the item at item begins with key, else null.
static const char *is_NachSchluessel(const char *key, const char *item) {
  const size_t length = std::strlen(key);
  return std::strncmp(item, key, length) == 0 ? item + length : nullptr;
}

// The first item of text that fits: present (valued = false) or with a value
// (valued = true); returns the character after the key, or null.
static const char *is_Suchen(const char *key, const char *text, bool valued) {
  if (text == nullptr) return nullptr;
  for (const char *item = text;;) {
    if (const char *after = is_NachSchluessel(key, item)) {
      if (*after == '=') return after;
      if (!valued && (*after == '\0' || *after == ':')) return after;
    }
    item = std::strchr(item, ':');
    if (item == nullptr) return nullptr;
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

// The test of IS_FindOption or IS_FindValuedOption for one key in one text. The
// valued test leaves its copies to the allocator: nothing keeps or frees them.
static bool is_Gefunden(const char *key, const char *text, bool valued) {
  return valued ? IS_ValueOf(key, text) != nullptr : IS_IsIn(key, text) != 0;
}

static int is_Finden(const char *defaultText, const char *userText, bool valued, int n,
                     va_list keys) {
  if (defaultText == nullptr && userText == nullptr) return -1;
  for (const char *text : {userText, defaultText}) {
    va_list k;
    va_copy(k, keys);
    for (int i = 0; i < n; i++) {
      const char *key = va_arg(k, const char *);
      if (is_Gefunden(key, text, valued)) {
        va_end(k);
        return i;
      }
    }
    va_end(k);
  }
  return -1;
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
