// SPDX-License-Identifier: Apache-2.0
#pragma once
// Row storage of the worksheet: a gap buffer. The document passes walk down the
// sheet inserting and deleting whole rows near where they stand, so keeping the
// free space at the last edit point makes each such edit cost the distance from
// the previous one instead of the length of the sheet.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace korvet::excel::detail {

template <class T>
class GapBuffer {
 public:
  std::size_t size() const { return buf_.size() - gapLength(); }

  T& operator[](std::size_t i) { return buf_[i < gapStart_ ? i : i + gapLength()]; }
  const T& operator[](std::size_t i) const { return buf_[i < gapStart_ ? i : i + gapLength()]; }

  // `count` default-constructed elements before position `pos` (pos <= size()).
  void insert(std::size_t pos, std::size_t count) {
    if (count == 0) return;
    moveGap(pos);
    reserveGap(count);
    for (std::size_t i = gapStart_; i < gapStart_ + count; ++i) buf_[i] = T{};
    gapStart_ += count;
  }

  // Elements [pos, pos + count) removed (pos + count <= size()).
  void erase(std::size_t pos, std::size_t count) {
    if (count == 0) return;
    moveGap(pos);
    for (std::size_t i = gapEnd_; i < gapEnd_ + count; ++i) buf_[i] = T{};  // release their memory now
    gapEnd_ += count;
  }

  void resize(std::size_t n) {
    const std::size_t s = size();
    if (n > s) {
      insert(s, n - s);
    } else if (n < s) {
      erase(n, s - n);
    }
  }

  // Puts the gap at the end so that [begin, begin + size()) is contiguous.
  T* contiguous() {
    moveGap(size());
    return buf_.data();
  }

 private:
  std::size_t gapLength() const { return gapEnd_ - gapStart_; }

  void moveGap(std::size_t pos) {
    // An empty gap has nothing to carry; moving elements "across" it would assign
    // each one to itself, which empties a moved-from vector.
    if (gapStart_ == gapEnd_) {
      gapStart_ = gapEnd_ = pos;
      return;
    }
    if (pos < gapStart_) {
      const std::size_t n = gapStart_ - pos;
      std::move_backward(buf_.begin() + static_cast<std::ptrdiff_t>(pos),
                         buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                         buf_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
      gapStart_ -= n;
      gapEnd_ -= n;
    } else if (pos > gapStart_) {
      const std::size_t n = pos - gapStart_;
      std::move(buf_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
                buf_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + n),
                buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
      gapStart_ += n;
      gapEnd_ += n;
    }
  }

  void reserveGap(std::size_t count) {
    if (gapLength() >= count) return;
    const std::size_t capacity = std::max(buf_.size() * 2, buf_.size() + count + 64);
    std::vector<T> grown(capacity);
    std::move(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grown.begin());
    const std::size_t tail = buf_.size() - gapEnd_;
    std::move(buf_.begin() + static_cast<std::ptrdiff_t>(gapEnd_), buf_.end(),
              grown.end() - static_cast<std::ptrdiff_t>(tail));
    gapEnd_ = capacity - tail;
    buf_.swap(grown);
  }

  std::vector<T> buf_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
};

}  // namespace korvet::excel::detail
