// A random operation sequence for the general k-dimensional heaps, run against a
// reference list of the live elements: after every step the heap holds exactly the
// reference's elements, in heap order, with every observer holding its element's
// index, and every minimum it reports is not greater than any live element.
//
// An adapter A gives the heap's element type and operations over "keys": the test's
// own record {id, three small numbers}, carried inside the element.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

struct HeapSchluessel {
  int64_t id;
  int64_t a, b, c;
};

template <class A>
class AllgHeapLauf {
 public:
  using E = typename A::Element;

  AllgHeapLauf(uint32_t k, unsigned seed, uint64_t around) : k_(k), rng_(seed), around_(around) {
    heap_ = A::Make(k);
  }
  ~AllgHeapLauf() { A::Del(heap_); }

  void Run(int steps) {
    for (int step = 0; step < steps; step++) {
      SCOPED_TRACE(::testing::Message() << "step " << step << ", k " << k_);
      Step();
      Check();
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
    }
  }

 private:
  uint32_t k_;
  std::mt19937 rng_;
  uint64_t around_;
  typename A::Heap *heap_;
  std::map<int64_t, HeapSchluessel> live_;  // by id
  std::map<int64_t, uint64_t> observers_;    // stable words; ids with an observer
  int64_t next_ = 1;

  int Zahl(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  HeapSchluessel Neu() {
    HeapSchluessel s{next_++, Zahl(-3, 8), Zahl(-3, 8), Zahl(-3, 8)};
    if (Zahl(0, 19) == 0) s.a = A::kInfinite;
    return s;
  }

  std::vector<int64_t> Observed() const {
    std::vector<int64_t> ids;
    for (const auto &[id, word] : observers_)
      if (live_.count(id)) ids.push_back(id);
    return ids;
  }

  void ExpectMinimal(uint32_t x, const HeapSchluessel &got, int answer) {
    ASSERT_TRUE(live_.count(got.id)) << "not a live element";
    for (const auto &[id, key] : live_)
      ASSERT_FALSE(A::Greater(x, got, key)) << "dimension " << x << ": " << got.id << " above " << id;
    EXPECT_EQ(answer, A::Infinite(x, got) ? 0 : 1);
  }

  void Step() {
    const int r = Zahl(0, 999);
    const uint64_t n = A::Size(heap_);
    const bool grow = n < around_ ? r < 500 : r < 300;
    if (n == 0 || grow) {
      const HeapSchluessel s = Neu();
      uint64_t *observer = nullptr;
      if (Zahl(0, 3) != 0) observer = &(observers_[s.id] = UINT64_MAX);
      live_[s.id] = s;
      A::Insert(heap_, s, observer);
      return;
    }
    const uint32_t x = static_cast<uint32_t>(Zahl(0, static_cast<int>(k_) - 1));
    if (r < 600) {
      HeapSchluessel got{};
      const int answer = A::GetMin(heap_, &got, x);
      ExpectMinimal(x, got, answer);
    } else if (r < 720) {
      HeapSchluessel got{};
      const int answer = A::DeleteMin(heap_, &got, x);
      ExpectMinimal(x, got, answer);
      live_.erase(got.id);
    } else if (r < 820) {
      const std::vector<int64_t> ids = Observed();
      if (ids.empty()) return;
      const int64_t id = ids[Zahl(0, static_cast<int>(ids.size()) - 1)];
      const HeapSchluessel got = A::DeleteElement(heap_, observers_[id]);
      ASSERT_EQ(got.id, id);
      live_.erase(id);
    } else if (r < 930) {
      const std::vector<int64_t> ids = Observed();
      if (ids.empty()) return;
      const int64_t id = ids[Zahl(0, static_cast<int>(ids.size()) - 1)];
      HeapSchluessel s = live_[id];
      s.a = Zahl(-3, 8);
      s.b = Zahl(-3, 8);
      A::Rekey(heap_, observers_[id], s);
      live_[id] = s;
      A::HeapifyElement(heap_, observers_[id]);
    } else if (r < 960) {
      // Several keys changed behind the heap's back, then the whole order rebuilt.
      for (int i = 0; i < 4; i++) {
        const uint64_t index = static_cast<uint64_t>(Zahl(0, static_cast<int>(A::Size(heap_)) - 1));
        HeapSchluessel s = A::KeyAt(heap_, index);
        s.c = Zahl(-3, 8);
        s.a = Zahl(-3, 8);
        A::Rekey(heap_, index, s);
        live_[s.id] = s;
      }
      A::Heapify(heap_);
    } else if (r < 998) {
      Walk();
    } else {
      A::Clear(heap_);
      live_.clear();
    }
  }

  // The callback is a plain function: it reaches the run through a static.
  static AllgHeapLauf *&Current() {
    static AllgHeapLauf *current = nullptr;
    return current;
  }
  std::vector<int> answers_;
  size_t answerAt_ = 0;

  void Walk() {
    answers_.clear();
    for (uint64_t i = 0; i < A::Size(heap_) + 2; i++) {
      const int r = Zahl(0, 19);
      answers_.push_back(r < 12 ? 0 : r < 16 ? 1 : r < 19 ? 3 : 2);
    }
    answerAt_ = 0;
    Current() = this;
    A::Walkthrough(heap_, [](E *e) -> int {
      AllgHeapLauf *self = Current();
      const int answer = self->answers_[self->answerAt_++];
      HeapSchluessel s = A::KeyOf(*e);
      if (answer == 1 || answer == 2) {
        s.b = self->Zahl(-3, 8);
        A::SetKey(*e, s);
        self->live_[s.id] = s;
      } else if (answer == 3) {
        self->live_.erase(s.id);
      }
      return answer;
    });
  }

  void Check() {
    const uint64_t n = A::Size(heap_);
    ASSERT_EQ(n, live_.size());
    ASSERT_EQ(A::IsEmpty(heap_), n == 0 ? 1 : 0);
    ASSERT_EQ(A::Depth(heap_), n == 0 ? 0u : 63u - static_cast<uint32_t>(__builtin_clzll(n)));
    std::map<int64_t, HeapSchluessel> seen;
    for (uint64_t p = 1; p <= n; p++) {
      const HeapSchluessel s = A::KeyOf(A::Items(heap_)[p]);
      seen[s.id] = s;
      const uint64_t *w = A::Observer(A::Items(heap_)[p]);
      if (w != nullptr) {
        ASSERT_EQ(*w, p - 1) << "observer of position " << p;
      }
      const uint32_t dim = (63u - static_cast<uint32_t>(__builtin_clzll(p))) % k_;
      std::vector<uint64_t> todo{2 * p, 2 * p + 1};
      while (!todo.empty()) {
        const uint64_t q = todo.back();
        todo.pop_back();
        if (q > n) continue;
        ASSERT_FALSE(A::Greater(dim, s, A::KeyOf(A::Items(heap_)[q])))
            << "position " << p << " above " << q << " in dimension " << dim;
        todo.push_back(2 * q);
        todo.push_back(2 * q + 1);
      }
    }
    ASSERT_EQ(seen.size(), live_.size());
    for (const auto &[id, key] : live_) {
      ASSERT_TRUE(seen.count(id)) << id;
      ASSERT_EQ(seen[id].a, key.a);
      ASSERT_EQ(seen[id].b, key.b);
      ASSERT_EQ(seen[id].c, key.c);
    }
  }
};

// The owner order of the tests: dimension d compares the keys (a, b, c) rotated by
// d mod 3, ascending for even d and descending for odd d, ties left as ties; a key
// with a = kInfinite is "none" in every dimension.
inline int HeapTestVergleich(uint32_t d, const HeapSchluessel &x, const HeapSchluessel &y) {
  const int64_t kx[3] = {x.a, x.b, x.c}, ky[3] = {y.a, y.b, y.c};
  for (int i = 0; i < 3; i++) {
    const int64_t u = kx[(d + i) % 3], v = ky[(d + i) % 3];
    if (u != v) return (u > v ? 1 : -1) * (d % 2 == 0 ? 1 : -1);
  }
  return 0;
}
