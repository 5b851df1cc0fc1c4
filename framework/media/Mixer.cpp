#include "framework/media/Mixer.h"

#include <algorithm>

namespace framework::media {

// Never destroyed: at exit the audio thread may still be mixing while static objects go away.
Mixer& Mixer::shared() {
  static Mixer* mixer = new Mixer;
  return *mixer;
}

void Mixer::add(Samples samples) {
  if (!samples || samples->empty()) return;
  std::list<Voice> node;
  node.push_back(Voice{std::move(samples), 0});
  std::lock_guard<std::mutex> lock(pendingMutex_);
  pending_.splice(pending_.end(), node);
}

size_t Mixer::mix(std::span<int16_t> out) {
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    voices_.splice(voices_.end(), pending_);
  }
  sum_.assign(out.size(), 0);
  for (auto it = voices_.begin(); it != voices_.end();) {
    const std::vector<int16_t>& s = *it->samples;
    size_t n = std::min(out.size(), s.size() - it->position);
    for (size_t i = 0; i < n; ++i) sum_[i] += s[it->position + i];
    it->position += n;
    it = it->position >= s.size() ? voices_.erase(it) : std::next(it);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int64_t>(sum_[i], INT16_MIN, INT16_MAX));
  }
  return voices_.size();
}

void Mixer::reset() {
  std::list<Voice> dropped;
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    dropped.splice(dropped.end(), pending_);
  }
  voices_.clear();
}

}  // namespace framework::media
