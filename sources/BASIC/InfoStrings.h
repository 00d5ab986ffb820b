// Info strings: the sub-option texts of list options, items separated by ':', each
// item a key or key=value. Most look-ups consult a default text and the user's text,
// and the user's text wins; within one text the first item that fits decides. A null
// text counts as empty. Returned values are fresh copies from our_alloc that the
// caller owns.
#pragma once

// 1 if an item of text is key itself or begins with key followed by '='.
int IS_IsIn(const char *key, const char *text);

// 1 if an item of text is key itself: a bare word, not key=value.
int IS_IsBare(const char *key, const char *text);

// The value of the first item key=value of text (up to the next ':', '=' or the end),
// the empty text for "key="; null if no item gives key a value.
char *IS_ValueOf(const char *key, const char *text);

// The argument number (0-based) of the first of the n keys present in the user's
// text, else of the first present in the default text, else -1.
int IS_FindOption(const char *defaultText, const char *userText, int n, ...);

// As IS_FindOption, but a key counts only where it has a value.
int IS_FindValuedOption(const char *defaultText, const char *userText, int n, ...);

// The key's value in the user's text, else in the default text, else null.
char *IS_ValueOfOption(const char *defaultText, const char *userText, const char *key);

// A fresh text: the items of upper, then the items of lower that upper does not cover:
// an item key=value is covered by an item of upper with a value for key, a bare key by
// any item of upper with that key. A value or presence look-up in it answers as upper,
// else lower would; a reader that applies the valued items one after the other ends as
// it would after lower and then upper.
char *IS_Ueberlagern(const char *lower, const char *upper);
