/*
 * At the start of each mix, moves the voices that add() queued into the audio thread's list and
 * lets each newcomer enforce its sound's cap on older voices. It then sums every voice into
 * doubles for the limiter, dropping voices that ran out or finished fading. Policies sit under
 * their own mutex and are copied into a voice when it is added.
 */
#include "framework/media/Mixer.h"

#include <algorithm>

namespace framework::media {

// Never destroyed: at exit the audio thread may still be mixing while static objects go away.
Mixer& Mixer::shared() {
  static Mixer* mixer = new Mixer;
  return *mixer;
}

void Mixer::setPolicy(const std::string& id, VoicePolicy policy) {
  std::lock_guard<std::mutex> lock(policyMutex_);
  policies_[id] = policy;
}

VoicePolicy Mixer::policy(const std::string& id) const {
  std::lock_guard<std::mutex> lock(policyMutex_);
  auto it = policies_.find(id);
  return it == policies_.end() ? VoicePolicy{} : it->second;
}

void Mixer::add(Samples samples, const std::string& id) {
  if (!samples || samples->empty()) return;
  const VoicePolicy p = policy(id);
  std::list<Voice> node;
  node.push_back(Voice{std::move(samples), id, p.gain, p.maxVoices});
  std::lock_guard<std::mutex> lock(pendingMutex_);
  pending_.splice(pending_.end(), node);
}

// Over the cap, the oldest voice of the same sound that still plays on gives way: one that has not
// been heard yet drops at once, one that has fades out.
void Mixer::giveWay(std::list<Voice>::iterator newcomer) {
  if (newcomer->maxVoices == 0) return;
  size_t playing = 0;
  auto oldest = voices_.end();
  for (auto it = voices_.begin(); it != newcomer; ++it) {
    if (it->fade != 0 || it->id != newcomer->id) continue;
    // Voices already fading are not counted; the first match is the oldest because voices_ runs
    // oldest first.
    if (playing++ == 0) oldest = it;
  }
  if (playing < newcomer->maxVoices) return;
  if (oldest->position == 0) {
    voices_.erase(oldest);
  } else {
    oldest->fade = GIVE_WAY_SAMPLES;
  }
}

size_t Mixer::mix(std::span<int16_t> out) {
  auto first = voices_.end();
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    // Splice keeps iterators valid, so first now marks the oldest newcomer inside voices_. Each
    // newcomer then counts earlier newcomers of its own batch.
    if (!pending_.empty()) first = pending_.begin();
    voices_.splice(voices_.end(), pending_);
  }
  for (auto it = first; it != voices_.end(); ++it) giveWay(it);

  sum_.assign(out.size(), 0.0);
  for (auto it = voices_.begin(); it != voices_.end();) {
    const std::vector<int16_t>& s = *it->samples;
    size_t n = std::min(out.size(), s.size() - it->position);
    if (it->fade != 0) n = std::min(n, it->fade);
    for (size_t i = 0; i < n; ++i) {
      double level = it->gain;
      // The ramp carries on across buffers because fade shrinks by n each call: 132/133 on its
      // first sample, down to 1/133 on its last.
      if (it->fade != 0) level *= double(it->fade - i) / double(GIVE_WAY_SAMPLES + 1);
      sum_[i] += level * s[it->position + i];
    }
    it->position += n;
    bool ended = it->position >= s.size();
    if (it->fade != 0) {
      it->fade -= n;
      ended = ended || it->fade == 0;
    }
    it = ended ? voices_.erase(it) : std::next(it);
  }
  limiter_.process(sum_, out);
  return voices_.size();
}

void Mixer::reset() {
  std::list<Voice> dropped;
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    // The dropped voices are freed when the function returns, after the lock is released.
    dropped.splice(dropped.end(), pending_);
  }
  voices_.clear();
  limiter_.reset();
}

}  // namespace framework::media
