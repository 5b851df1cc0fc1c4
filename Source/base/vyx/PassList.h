// An ordered list that may change while a pass walks it. Every element present when a pass starts
// and still present at its turn is visited exactly once; a removal never makes the pass miss
// another element; an element added behind the one being visited is visited in that pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vyx {

template <class T>
class PassList {
  struct Slot {
    T value;
    bool alive;
    uint64_t id;
  };

  // Where a pass stands. After a sort moved the elements under it, the pass starts over from the
  // front and skips what it has visited.
  struct Cursor {
    size_t pos = 0;
    uint64_t startId = 0;    // elements with a smaller id were there when the pass started
    uint64_t currentId = 0;  // the element being visited
    bool restart = false;
    std::unique_ptr<std::unordered_set<uint64_t>> visited;
  };

 public:
  PassList() = default;
  PassList(std::initializer_list<T> items) {
    for (auto& item : items) push_back(item);
  }

  size_t size() const { return slots_.size() - dead_; }
  bool empty() const { return size() == 0; }

  void push_back(T value) { slots_.push_back(Slot{std::move(value), true, nextId_++}); }

  // Inserts before the element at live position pos (at the end when pos >= size()).
  void insert(size_t pos, T value) {
    size_t raw = rawIndex(pos);
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(raw), Slot{std::move(value), true, nextId_++});
    for (auto* cursor : cursors_) {
      if (!cursor->restart && raw <= cursor->pos) ++cursor->pos;
    }
  }

  // Removes the first element equal to value; false when there is none.
  bool remove(const T& value) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].alive && slots_[i].value == value) {
        eraseRaw(i);
        return true;
      }
    }
    return false;
  }

  void removeAt(size_t pos) {
    size_t raw = rawIndex(pos);
    if (raw < slots_.size()) eraseRaw(raw);
  }

  template <class Pred>
  size_t removeIf(Pred pred) {
    size_t removed = 0;
    for (size_t i = 0; i < slots_.size();) {
      if (slots_[i].alive && pred(slots_[i].value)) {
        bool erased = eraseRaw(i);
        ++removed;
        if (erased) continue;
      }
      ++i;
    }
    return removed;
  }

  void clear() {
    if (cursors_.empty()) {
      slots_.clear();
      dead_ = 0;
      return;
    }
    for (auto& slot : slots_) {
      if (slot.alive) {
        slot.alive = false;
        ++dead_;
      }
    }
  }

  bool contains(const T& value) const {
    for (const auto& slot : slots_) {
      if (slot.alive && slot.value == value) return true;
    }
    return false;
  }

  // Live element at position pos; pos must be below size().
  T& operator[](size_t pos) { return slots_[rawIndex(pos)].value; }
  const T& operator[](size_t pos) const { return slots_[rawIndex(pos)].value; }

  std::vector<T> toVector() const {
    std::vector<T> out;
    out.reserve(size());
    for (const auto& slot : slots_) {
      if (slot.alive) out.push_back(slot.value);
    }
    return out;
  }

  // A stable sort of the live elements. A pass in progress still visits every element it started
  // with exactly once, and an element added during it only when the sort puts it behind the one
  // being visited: the pass remembers what it has passed and goes on from the front of the new order.
  template <class Less>
  void stableSort(Less less) {
    compactIfIdle();
    if (cursors_.empty() && sortedButLast(less)) {
      // An element appended to a list in order: it goes where the stable sort would put it,
      // behind every element that does not come after it, without sorting the rest again.
      auto last = slots_.end() - 1;
      auto place = std::upper_bound(slots_.begin(), last, *last, [&](const Slot& a, const Slot& b) {
        return static_cast<bool>(less(a.value, b.value));
      });
      std::rotate(place, last, slots_.end());
      return;
    }
    for (auto* cursor : cursors_) {
      if (!cursor->visited) cursor->visited = std::make_unique<std::unordered_set<uint64_t>>();
      if (cursor->restart) continue;
      for (size_t i = 0; i <= cursor->pos && i < slots_.size(); ++i) cursor->visited->insert(slots_[i].id);
      cursor->restart = true;
    }
    // Removed elements keep their place by value, so the sort's order does not depend on them.
    std::stable_sort(slots_.begin(), slots_.end(),
                     [&](const Slot& a, const Slot& b) { return static_cast<bool>(less(a.value, b.value)); });
    for (auto* cursor : cursors_) {
      for (size_t i = 0; i < slots_.size() && slots_[i].id != cursor->currentId; ++i) {
        if (slots_[i].id >= cursor->startId) cursor->visited->insert(slots_[i].id);
      }
    }
  }

  // One pass over the list; fn receives a copy of each element, so it may change the list freely.
  template <class Fn>
  void forEach(Fn fn) {
    Cursor cursor;
    cursor.startId = nextId_;
    cursors_.push_back(&cursor);
    struct Guard {
      PassList* list;
      ~Guard() {
        list->cursors_.pop_back();
        list->compactIfIdle();
      }
    } guard{this};
    while (cursor.pos < slots_.size()) {
      const Slot& slot = slots_[cursor.pos];
      if (slot.alive && !(cursor.visited && !cursor.visited->insert(slot.id).second)) {
        cursor.currentId = slot.id;
        T item = slot.value;
        fn(item);
      }
      if (cursor.restart) {
        cursor.restart = false;
        cursor.pos = 0;
      } else {
        ++cursor.pos;
      }
    }
  }

  class const_iterator {
   public:
    const_iterator(const std::vector<Slot>* slots, size_t i) : slots_(slots), i_(i) { skip(); }
    const T& operator*() const { return (*slots_)[i_].value; }
    const T* operator->() const { return &(*slots_)[i_].value; }
    const_iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    void skip() {
      while (i_ < slots_->size() && !(*slots_)[i_].alive) ++i_;
    }
    const std::vector<Slot>* slots_;
    size_t i_;
  };
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

 private:
  // Every element but the last already in order (none removed, so every slot is live).
  template <class Less>
  bool sortedButLast(Less& less) const {
    if (dead_ != 0 || slots_.empty()) return false;
    for (size_t i = 1; i + 1 < slots_.size(); ++i) {
      if (less(slots_[i].value, slots_[i - 1].value)) return false;
    }
    return true;
  }

  size_t rawIndex(size_t pos) const {
    if (dead_ == 0) return pos < slots_.size() ? pos : slots_.size();
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].alive) {
        if (pos == 0) return i;
        --pos;
      }
    }
    return slots_.size();
  }

  // Returns true when the slot was erased outright (no pass running), false when only marked.
  bool eraseRaw(size_t raw) {
    if (cursors_.empty()) {
      slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(raw));
      return true;
    }
    slots_[raw].alive = false;
    ++dead_;
    return false;
  }

  void compactIfIdle() {
    if (!cursors_.empty() || dead_ == 0) return;
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.alive; }), slots_.end());
    dead_ = 0;
  }

  std::vector<Slot> slots_;
  size_t dead_ = 0;
  uint64_t nextId_ = 0;
  std::vector<Cursor*> cursors_;
};

}  // namespace vyx
