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
#include <string>

#include "BASIC/SpeicherVerwaltung.h"

// The character after key if the item at item begins with key, else null.
static const char *is_NachSchluessel(const char *key, const char *item) {
  const size_t length = std::strlen(key);
  return std::strncmp(item, key, length) == 0 ? item + length : nullptr;
}

enum is_ArtT { IS_VORHANDEN, IS_MIT_WERT, IS_BLANK };

// The first item of text that fits key as kind asks; returns the character after the
// key, or null.
static const char *is_Suchen(const char *key, const char *text, is_ArtT kind) {
  if (text == nullptr) return nullptr;
  for (const char *item = text;;) {
    if (const char *after = is_NachSchluessel(key, item)) {
      const bool ends = *after == '\0' || *after == ':';
      if (kind == IS_BLANK ? ends : *after == '=' || (kind == IS_VORHANDEN && ends)) return after;
    }
    item = std::strchr(item, ':');
    if (item == nullptr) return nullptr;
    item++;
  }
}

int IS_IsIn(const char *key, const char *text) { return is_Suchen(key, text, IS_VORHANDEN) != nullptr; }

int IS_IsBare(const char *key, const char *text) { return is_Suchen(key, text, IS_BLANK) != nullptr; }

char *IS_ValueOf(const char *key, const char *text) {
  const char *after = is_Suchen(key, text, IS_MIT_WERT);
  if (after == nullptr) return nullptr;
  const char *value = after + 1;
  const size_t length = std::strcspn(value, ":=");
  char *copy = static_cast<char *>(our_alloc(length + 1));
  std::memcpy(copy, value, length);
  copy[length] = '\0';
  return copy;
}

static int is_Finden(const char *defaultText, const char *userText, is_ArtT kind, int n,
                     va_list keys) {
  if (defaultText == nullptr && userText == nullptr) return -1;
  for (const char *text : {userText, defaultText}) {
    va_list k;
    va_copy(k, keys);
    for (int i = 0; i < n; i++) {
      if (is_Suchen(va_arg(k, const char *), text, kind) != nullptr) {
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
  const int found = is_Finden(defaultText, userText, IS_VORHANDEN, n, keys);
  va_end(keys);
  return found;
}

int IS_FindValuedOption(const char *defaultText, const char *userText, int n, ...) {
  va_list keys;
  va_start(keys, n);
  const int found = is_Finden(defaultText, userText, IS_MIT_WERT, n, keys);
  va_end(keys);
  return found;
}

char *IS_ValueOfOption(const char *defaultText, const char *userText, const char *key) {
  if (defaultText == nullptr && userText == nullptr) return nullptr;
  if (char *value = IS_ValueOf(key, userText)) return value;
  return IS_ValueOf(key, defaultText);
}

// Whether text gives what the item at item gives: its key (the item up to the first
// '=', ':' or the end) with a value if the item has one, else the key at all.
static bool is_Ueberdeckt(const char *item, const char *text) {
  const size_t keyLength = std::strcspn(item, "=:");
  const std::string key(item, keyLength);
  return is_Suchen(key.c_str(), text, item[keyLength] == '=' ? IS_MIT_WERT : IS_VORHANDEN) != nullptr;
}

char *IS_Ueberlagern(const char *lower, const char *upper) {
  const size_t upperLength = upper != nullptr ? std::strlen(upper) : 0;
  const size_t lowerLength = lower != nullptr ? std::strlen(lower) : 0;
  char *text = static_cast<char *>(our_alloc(upperLength + lowerLength + 2));
  char *end = text;
  if (upperLength > 0) {
    std::memcpy(end, upper, upperLength);
    end += upperLength;
  }
  for (const char *item = lower; item != nullptr && lowerLength > 0;) {
    const char *next = std::strchr(item, ':');
    const size_t length = next != nullptr ? static_cast<size_t>(next - item) : std::strlen(item);
    if (!is_Ueberdeckt(item, upper)) {
      if (end != text) *end++ = ':';
      std::memcpy(end, item, length);
      end += length;
    }
    item = next != nullptr ? next + 1 : nullptr;
  }
  *end = '\0';
  return text;
}
